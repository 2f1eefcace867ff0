#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Pg {
class Verbinding;
}

// Moves a library from a database on a PostgreSQL server back into a new library file.
namespace NaarBestand {

struct Uitkomst {
    QString fout;                             // in Dutch; empty when every row arrived
    QList<QPair<QString, qint64>> gekopieerd; // per table, the rows copied
    bool gelukt() const { return fout.isEmpty(); }
};

// Throws Fout with a Dutch message unless `server` holds a library of this program's version.
void controleerBibliotheek(Pg::Verbinding& server);

// Copies every row of every table of the library on `server` into the new file `doel`, which may not
// exist yet. The file is made as every new library is made, the rows go over value for value (pictures
// byte for byte, the server's key of a row as its rowid), and the row counts of both sides are compared.
// The server is read in one read-only snapshot and never written. The rows go into a file of this run
// beside `doel`, which takes that name only once it is complete and opens as any library opens, so a
// failure leaves no file behind.
Uitkomst kopieer(Pg::Verbinding& server, const QString& doel);

} // namespace NaarBestand
