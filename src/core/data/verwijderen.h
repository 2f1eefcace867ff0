#pragma once

#include <QString>
#include <functional>

class Opslag;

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

// Removes one row of a library table, found by the store's id of it (on a file its rowid), in one
// unit of work. `weigert` runs inside that unit before the row goes, so a decision rests on what the
// store holds then (read it VoorWijziging), never on what a screen read earlier; it returns true when
// the row must stay, and does not refuse a row that is gone. The table must be one of the library's.
Verwijdering VerwijderRij(Opslag& o, const QString& tabel, qint64 id, const std::function<bool()>& weigert = {});
