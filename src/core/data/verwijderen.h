#pragma once

#include <QString>
#include <functional>

class Recordset;
class Verbinding;

// How a deletion ended. Nothing was written unless it is Verwijderd.
struct Verwijdering {
    enum Soort {
        Verwijderd,
        Geweigerd, // the row as the file holds it may not go (an item on loan)
        Verdwenen, // the row is no longer in the file
        Database,  // the file refused: number and description for the shared error box
    };
    Soort soort = Verwijderd;
    int nummer = 0;
    QString omschrijving;
    explicit operator bool() const { return soort == Verwijderd; }
};

// Removes one row of a library table, found by its identity (rowid), in one transaction. `weigert`
// sees the row as the file holds it inside that transaction, so a decision never rests on what a
// screen read earlier; it returns true when the row must stay. The table must be one of the library's.
Verwijdering VerwijderRij(Verbinding& v, const QString& tabel, qint64 rowid,
                          const std::function<bool(const Recordset& rij)>& weigert = {});
