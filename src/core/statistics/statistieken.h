#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Verbinding;

// The figures of the statistics screen, each view counted by SQLite in one grouped query over the
// library as it is now; nothing is loaded row by row. A period holds both its days.
namespace Statistieken {

struct Periode {
    QDate van, tot;
};

// The kinds in the order the charts show them; a loan of another kind counts under "Andere".
QStringList soorten();

// One month of the period ("2026-03"), with its loans per kind in the order of soorten() and the
// last place for any other kind. Every month of the period is there, also one without loans.
struct Maand {
    QString maand;
    QList<int> perSoort;
    int totaal = 0;
};
QList<Maand> leningenPerMaand(Verbinding& v, const Periode& p);

// A count with what it counts: an item (number, title), a member (number, name), a status, a genre.
struct Telling {
    QString sleutel;
    QString naam;
    int aantal = 0;
};
// The most lent items and the most active members of the period, most first, ties by number.
QList<Telling> meestUitgeleend(Verbinding& v, const Periode& p, int hoeveel = 20);
QList<Telling> actiefsteLeden(Verbinding& v, const Periode& p, int hoeveel = 20);
// Loans of the period per member status (as the loan recorded it) and per genre of the item (an item
// no longer in the catalogue counts under "(verwijderd)", one without a genre under "(geen)").
QList<Telling> perStatus(Verbinding& v, const Periode& p);
QList<Telling> perGenre(Verbinding& v, const Periode& p);

// The catalogue now, per kind and genre: how many items, how many on loan, how many never lent.
struct Collectie {
    QString soort;
    QString genre;
    int items = 0;
    int uitgeleend = 0;
    int nooitUitgeleend = 0;
};
QList<Collectie> collectie(Verbinding& v);

} // namespace Statistieken
