#pragma once

#include <QList>
#include <QPair>
#include <QString>

class Verbinding;
namespace Pg {
class Verbinding;
}

// Moves a library from its file to an empty database on a PostgreSQL server.
namespace NaarServer {

struct Uitkomst {
    QString fout;                             // in Dutch; empty when every row arrived
    QList<QPair<QString, qint64>> gekopieerd; // per table, the rows copied
    bool gelukt() const { return fout.isEmpty(); }
};

// Copies every row of every table of the open library `bestand` into `server`, whose database must
// hold no tables yet: the schema is made, the rows go over value for value (pictures byte for byte,
// the rowid of an item, a member or a loan as its key), and the row counts of both sides are
// compared, all in one server transaction, so that a failure leaves the database as empty as it was.
// The file is only read, in one read transaction, so the copy is one state of it.
Uitkomst kopieer(Verbinding& bestand, Pg::Verbinding& server);

} // namespace NaarServer
