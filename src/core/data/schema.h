#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

// The tables of the library file, their columns in the order every screen relies on.
namespace Schema {

constexpr int Versie = 2;       // PRAGMA user_version of a file made by this program
constexpr int EersteVersie = 1; // the oldest version this program upgrades

// The column names in order; of the version this program makes unless another is asked.
QStringList kolommen(const QString& tabel, int versie = Versie);
// The declared types of the table's columns in this version ("VARCHAR(9)", "BOOLEAN", ...), in the
// order of kolommen(): how a store that is not a file types the file's values.
QStringList kolomTypen(const QString& tabel);
// tblInstellingen, tblBoeken, tblLeden, tblTransacties, and from version 2 tblBetalingen.
QStringList tabellen(int versie = Versie);

// One step of the upgrade, from `vanVersie` to the next, on a file of that version, inside the caller's
// transaction: `termijn` is the loan period in force, which gives the open loans their due date.
// False with the engine's message; the caller rolls back.
bool werkBij(sqlite3* db, int vanVersie, int termijn, QString& fout);

// How the columns found in a file differ from those of the table, as a Dutch sentence naming the
// first difference; empty when they are the same, in the same order and spelled exactly so.
QString verschil(const QString& tabel, const QStringList& gevonden, int versie = Versie);

// One object of a file's schema, as sqlite_master lists it.
struct Onderdeel {
    QString soort; // table, index, trigger, view
    QString naam;
    QString tabel;
    QString sql; // empty for the indexes SQLite makes itself
};
// How the objects of a file differ from exactly our tables and indexes, as a Dutch sentence naming
// the first difference: an object we did not make (a trigger, a view, a table, an index), one of ours
// missing, or one defined otherwise. Empty when they are the same. Only the text of the schema is
// compared: nothing in the file is run. Without `tabeldefinities` only objects that should not be
// there count, so that the column check (verschil) can name a missing table or column first; with
// it, every object must be there and match whole.
QString onderdelenVerschil(const QList<Onderdeel>& gevonden, bool tabeldefinities = true, int versie = Versie);

// Makes a new library file with the tables and the first settings row. Refuses an existing file.
// Returns an empty text on success, else a Dutch message. An older `versie` makes the file exactly as
// that release of the program made it (to test the upgrade).
QString maakDatabase(const QString& bestand, int versie = Versie);

} // namespace Schema
