#pragma once

#include <QDate>
#include <QMetaType>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Opslag;

// The figures of the statistics screen, each view counted by the store (the file or the server) in one
// grouped query over the library as it is now; nothing is loaded row by row. A period holds both its days.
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
QList<Maand> leningenPerMaand(Opslag& o, const Periode& p);

// A count with what it counts: an item (number, title), a member (number, name), a status, a genre.
struct Telling {
    QString sleutel;
    QString naam;
    int aantal = 0;
};
// The most lent items and the most active members of the period, most first, ties by number.
QList<Telling> meestUitgeleend(Opslag& o, const Periode& p, int hoeveel = 20);
QList<Telling> actiefsteLeden(Opslag& o, const Periode& p, int hoeveel = 20);
// Loans of the period per member status (as the loan recorded it) and per genre of the item (an item
// no longer in the catalogue counts under "(verwijderd)", one without a genre under "(geen)").
QList<Telling> perStatus(Opslag& o, const Periode& p);
QList<Telling> perGenre(Opslag& o, const Periode& p);

// The catalogue now, per kind and genre: how many items, how many on loan, how many never lent.
struct Collectie {
    QString soort;
    QString genre;
    int items = 0;
    int uitgeleend = 0;
    int nooitUitgeleend = 0;
};
QList<Collectie> collectie(Opslag& o);

// What the desk received in one month of the period ("2026-03"): fines and fees. Every month of the
// period is there, also one without payments.
struct Ontvangst {
    QString maand;
    double boetes = 0, lidgelden = 0;
    double totaal() const { return boetes + lidgelden; }
};
QList<Ontvangst> ontvangstenPerMaand(Opslag& o, const Periode& p);

// An amount of money in a table, shown as money ("2,5") rather than as a count or a share.
struct Bedrag {
    double waarde = 0;
};

// The periods the screen offers, up to `vandaag`: the school year (from 1 September), this month,
// the last twelve months (from the first day of the month eleven months back).
enum class Keuze { Schooljaar, DezeMaand, Laatste12Maanden };
Periode periode(Keuze k, const QDate& vandaag);
QString periodeTekst(const Periode& p); // "1 september 2026 - 15 december 2026"

// Each view as the table of its numbers: captions, and rows whose first columns name what is counted
// and whose columns from `getallenVanaf` on are counts (ints), shares (doubles, 0..1) or amounts (Bedrag).
enum class Weergave { PerMaand, MeestUitgeleend, ActiefsteLeden, PerStatus, PerGenre, Collectie, Ontvangsten };
QList<Weergave> weergaven();
QString titel(Weergave w);
struct Tabel {
    QString titel;
    QStringList koppen;
    QList<QVariantList> rijen;
    int getallenVanaf = 1;
};
Tabel tabel(Opslag& o, Weergave w, const Periode& p);
// A value as the table shows it: counts as they are, shares as percentages ("12,5 %"), amounts as money.
QString tekst(const QVariant& waarde);
// The table as a spreadsheet reads it: UTF-8 with a byte order mark, ';' between fields (as a
// Belgian spreadsheet expects), fields with a separator, quote or line break quoted.
QByteArray alsCsv(const Tabel& t);

} // namespace Statistieken

Q_DECLARE_METATYPE(Statistieken::Bedrag)
