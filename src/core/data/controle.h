#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class Opslag;
class Recordset;
class Verbinding;

// The library's own rules, checked on the file as it stands: the engine's integrity check, and the
// counts and flags that lending and returning keep in step with the loans.
namespace Controle {

struct Bevinding {
    enum Soort {
        Integriteit,      // SQLite's integrity check
        AantalOntleend,   // a member's count differs from their open loans (derivable)
        Uitgeleend,       // an item's flag differs from having an open loan (derivable)
        OnbekendItem,     // an open loan of an item that does not exist
        DubbeleUitlening, // an item with more than one open loan
        NegatieveSchuld,  // a member owes less than nothing
    };
    Soort soort;
    QString tekst; // Dutch, naming the rows concerned
    bool herstelbaar() const { return soort == AantalOntleend || soort == Uitgeleend; }
};

// Every finding, in the order above; empty when the library is in order. Reads only. Throws Fout.
QList<Bevinding> voerUit(Verbinding& v);

struct Herstel {
    QString fout;            // Dutch; empty on success
    QString reservekopie;    // the copy made first
    QStringList wijzigingen; // what was changed, one line a row
};

// Sets every member's AantalOntleend and every item's Uitgeleend to what the open loans say, in one
// transaction, after a copy of the library in `map`. The other findings need a person: they stay.
// Refused on a library that fails the integrity check.
Herstel herstel(Verbinding& v, const QString& map, const QDateTime& moment);

// What each rule asks of a store: a query that gives the rows breaking it, in the order they are
// reported, or none when the store already knows nothing breaks it. A store words its own queries (the
// file: SQLite's, from one pass over the tables; a server: its own), the findings are worded here.
// The members' and items' queries give their row's id in the store as Rij and the open loans as Open.
struct Vraag {
    QString sql;
    QVariantList parameters;
};
struct Regels {
    std::optional<Vraag> aantallen, vlaggen, onbekendeItems, dubbeleUitleningen, schulden;
};

// The rules every store asks alike: open loans of items that do not exist, items with more than one
// open loan, members who owe less than nothing.
Vraag onbekendeItems();
Vraag dubbeleUitleningen();
Vraag negatieveSchulden();

// The findings of the rules, read through `rs` (a record set over the store), in the order above.
QList<Bevinding> meld(Recordset& rs, const Regels& regels);

// Inside a unit of work of `o`: each member's count and each item's flag that the queries find set to
// what the open loans say. One line per change, as the tool prints it.
QStringList herstelTellers(Opslag& o, Recordset& fout, const Regels& regels);

} // namespace Controle
