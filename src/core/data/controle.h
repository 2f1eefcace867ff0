#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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

} // namespace Controle
