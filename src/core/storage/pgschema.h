#pragma once

#include <QString>
#include <QStringList>

namespace Pg {
class Verbinding;
}

// The library's tables on a PostgreSQL server: the tables and columns of the file's version 2
// (data/schema.h), in the same order, with a key column where the file has only the rowid (items,
// members, loans) and a table that holds the version.
// Names are unquoted, so the server keeps them in lower case and the file's SQL finds them unchanged.
namespace PgSchema {

constexpr int Versie = 2;

// How a column's values travel: as text the server reads for the column's type, as a date
// (yyyy-mm-dd), or as bytes (pictures).
enum class Soort { Gewoon, Datum, Bytes };
Soort soort(const QString& tabel, const QString& kolom);

// The key column the server adds to a table of the file (ID of tblBoeken, tblLeden and tblTransacties,
// filled with the rowid); empty for the others.
QString sleutel(const QString& tabel);
// The column whose values the server gives a new row itself (an identity); empty when none.
QString teller(const QString& tabel);
// The table's columns on the server in their order, spelled as the file spells them (the server
// itself keeps them in lower case); the key last.
QStringList kolommen(const QString& tabel);

// Every table this program makes on a server, the version's own table included.
QStringList tabellen();
constexpr const char* VersieTabel = "tblVersie";

// Every change to a table of the library is told, at its commit, on this channel with the table's
// name, so that the other desks' browsers know to read again.
constexpr const char* Kanaal = "lendix";

// Makes the tables and indexes and notes the version, inside the caller's transaction. Throws Fout.
void maak(Pg::Verbinding& server);

} // namespace PgSchema
