#pragma once

#include "common/uitkomst.h"

#include <QDate>
#include <QString>

class Verbinding;

// The desk refuses with the shared shape; `aantal` is the member's open loans at the maximum.
using BalieFout = Weigering;

// The desk: lending, returning and the payments at the desk. Each step reads and writes in one
// transaction and works from what the file holds at that moment, never from values a screen
// remembered earlier: a member's loan count is always the number of that member's open loans.
class Balie {
public:
    explicit Balie(Verbinding& v) : m_v(v) {}

    struct Uitlening {
        int aantalOntleend; // the member's open loans, this one included
    };
    // Lends an item: the loan row (with copies of the member's and the item's data), the item marked
    // as lent, and the member's count. Refuses an item on loan and a member at the maximum.
    Uitkomst<Uitlening> leen(const QString& lidnummer, const QString& itemnummer, const QDate& vandaag,
                             int maxAantal);

    // One open loan row as the returning screen shows it, with the member's and the item's stored
    // values. A loan that was returned already is refused. A loan of a member who was deleted since
    // is read all the same, without the member's values.
    struct Lening {
        qint64 id = 0;
        QString item, lid, naamLid, titel, aard, status;
        QDate uitleenDatum;
        QString aantalOntleend; // as stored; empty when the member has none stored
        double schuld = 0;      // the member's debt from earlier visits
        bool lidBestaat = true; // false: the member was deleted, the loan keeps the number
        QString aantal;         // the item's Aantal as text
        double prijs = 0;
    };
    Uitkomst<Lening> openLening(qint64 id);

    struct Inlevering {
        QString item, lid;
        int aantalOntleend;     // the member's open loans after this return
        bool lidBestaat = true; // false: no member row was there to store the count and the debt in
    };
    // Closes exactly that loan row and stores the member's debt. Refuses a loan that was returned
    // already and one whose item is on loan to someone else now. The loan of a deleted member is
    // closed and its item is present again; there is no member row to write then.
    Uitkomst<Inlevering> leverIn(qint64 lening, double schuld);

    struct LidgeldStand {
        double lidgeld = 0;
        bool betaald2 = false;
        QDate datumVerlopen;
    };
    // The fee is paid; a renewal moves the renewal date on by one fee year.
    Uitkomst<LidgeldStand> betaalLidgeld(const QString& lidnummer, bool vernieuwen);

    struct Betaald {
        double nogTeBetalen;
    };
    // Stores what the member still owes; nothing owed marks the fines as paid.
    Uitkomst<Betaald> betaalBoete(const QString& lidnummer, double nogTeBetalen);

private:
    Verbinding& m_v;
};
