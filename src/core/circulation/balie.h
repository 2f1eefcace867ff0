#pragma once

#include "common/uitkomst.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Instellingen;
class Opslag;
struct LeningRij;

// The desk refuses with the shared shape; `aantal` is the member's open loans at the maximum.
using BalieFout = Weigering;

// The desk: lending, returning and the payments at the desk. Each step reads and writes in one
// unit of work of the store (a file or a server) and works from what the store holds at that moment, never from values a screen
// remembered earlier: a member's loan count is always the number of that member's open loans, a
// return adds its fines to the debt the file holds, and a payment takes what was received off it.
// The rules come from the settings as they stand when the step runs.
class Balie {
public:
    Balie(Opslag& opslag, const Instellingen& instellingen) : m_o(opslag), m_inst(instellingen) {}

    // --- Lending ---

    // A member as the desk shows them when chosen.
    struct Lid {
        QString lidnummer;
        QString naam; // surname, a blank, first name: as a loan stores it
        QString status;
        int aantalOntleend = 0; // open loans now
        int aantalTeLaat = 0;   // of those, past their due date on `vandaag`
        double schuld = 0;      // fines still owed
        double lidgeld = 0;     // the yearly fee; 0: pays none
        bool betaald2 = false;  // the fee was paid once
        QDate datumVerlopen;    // the fee must be paid again after this date
    };
    // By the picker's identity of the row, or by the member number.
    Uitkomst<Lid> lid(qint64 id, const QDate& vandaag);
    Uitkomst<Lid> lid(const QString& lidnummer, const QDate& vandaag);

    struct Item {
        QString nummer, titel, aard;
        bool uitgeleend = false; // on loan now: its flag or an open loan
    };
    Uitkomst<Item> item(qint64 id);

    struct Uitlening {
        int aantalOntleend; // the member's open loans, this one included
        QDate datumTerug;   // the due date the loan got
        qint64 lening = 0;  // the new loan row, as openLening and leverIn name it
    };
    // Lends an item: the loan row (with copies of the member's and the item's data, and its due date:
    // `vandaag` + the loan period now), the item marked as lent, and the member's count. Refuses an item on loan and a member at the settings' maximum.
    Uitkomst<Uitlening> leen(const QString& lidnummer, const QString& itemnummer, const QDate& vandaag);

    // --- Returning ---

    // One open loan row as the returning screen shows it, with the member's and the item's stored
    // values. A loan that was returned already is refused. A loan of a member who was deleted since
    // is read all the same, without the member's values.
    struct Lening {
        qint64 id = 0;
        QString item, lid, naamLid, titel, aard, status;
        QDate uitleenDatum;
        QDate datumTerug;       // the due date as stored; none in a loan made before due dates were kept
        int verlengd = 0;       // times renewed
        QString aantalOntleend; // as stored; empty when the member has none stored
        double schuld = 0;      // the member's debt as stored
        bool lidBestaat = true; // false: the member was deleted, the loan keeps the number
        QString aantal;         // the item's Aantal as text
        double prijs = 0;
    };
    Uitkomst<Lening> openLening(qint64 id);
    // The day the loan is due back: its stored due date, or for a loan without one the lending date
    // plus the loan period now.
    QDate vervaldatum(const Lening& lening) const;
    // The open loan of an item, found by the item's number as typed or scanned (capitals and the
    // dash do not matter): who has it now.
    Uitkomst<Lening> openLeningVanItem(const QString& itemnummer);

    // The fines of returning a loan on `datum` in condition `toestand` (Boeteregels::Toestand):
    // days past the due date up to that date, times the kind's rate when the loan's status pays
    // late fines; and the condition's percentage of the price.
    struct Boetes {
        int dagenTeLaat = 0;
        double laat = 0;
        double toestand = 0;
        double totaal() const { return laat + toestand; }
    };
    Boetes boetes(const Lening& lening, int toestand, const QDate& datum) const;

    struct Inlevering {
        QString item, lid;
        int aantalOntleend;     // the member's open loans after this return
        bool lidBestaat = true; // false: no member row was there to keep the count and the fines in
        Boetes boetes;          // as added to the member's debt
        double schuld = 0;      // the member's debt afterwards, as the file holds it
    };
    // Closes exactly that loan row (with `datum` as the day it came back) and adds its fines, worked out from the rows as they are now, to
    // the member's debt. Refuses a loan that was returned already and one whose item is on loan to
    // someone else now. The loan of a deleted member is closed and its item is present again; there
    // is no member row to write then.
    Uitkomst<Inlevering> leverIn(qint64 lening, int toestand, const QDate& datum);

    // --- Payments ---

    struct LidgeldBetaling {
        double lidgeld = 0;
        bool betaald2 = false;
        QDate datumVerlopen;
    };
    // Every payment is also kept with the payments (the cash book), at Klok::nu(), in the same unit of work.

    // The fee is paid. A fee never paid is marked paid; a fee paid before whose renewal date has
    // passed on `vandaag` moves that date on by one fee year. A member with nothing due is refused.
    Uitkomst<LidgeldBetaling> betaalLidgeld(const QString& lidnummer, const QDate& vandaag);

    struct Betaling {
        double schuldVoor = 0;   // the debt as the file held it when the money came in
        double ontvangen = 0;    // what was received
        double nogTeBetalen = 0; // what the member still owes; change is not kept
    };
    // Takes what was received off the member's debt; nothing left marks the fines as paid.
    // Refuses an amount below 0, and a member who owes nothing (paid at another desk meanwhile).
    Uitkomst<Betaling> betaalBoete(const QString& lidnummer, double ontvangen);

    // --- Renewing ---

    // A loan renewed: its new due date and how often it was renewed, this time included.
    struct Verlenging {
        qint64 id = 0;
        QString item, titel, aard;
        QDate datumTerug;
        int verlengd = 0;
    };
    // Renews exactly that open loan: its due date becomes `vandaag` + the loan period (as held since
    // start-up) and it counts one renewal more. Refuses, from the row as the file holds it now: a loan
    // past its due date on `vandaag` (it comes back and its fine is paid first), one renewed the
    // settings' maximum number of times, one whose due date would not move later (renewed at another
    // desk today, or a loan period shortened since), a loan returned meanwhile and the loan of a
    // member who was deleted.
    Uitkomst<Verlenging> verleng(qint64 lening, const QDate& vandaag);

    // A loan that "renew all" left as it was, and why.
    struct NietVerlengd {
        qint64 id = 0;
        QString item, titel;
        Weigering reden;
    };
    struct Verlengingen {
        QString lid, naam;
        QList<Verlenging> verlengd;    // in the order of the item numbers
        QList<NietVerlengd> geweigerd; // likewise
        // In Dutch, for staff: what was renewed until when, and each loan left as it was with why.
        QString samenvatting() const;
    };
    // Renews every open loan of the member that may be renewed, in one unit of work, and names each
    // loan it refused with the reason `verleng` would give: one late item does not keep the others
    // from being renewed, and nothing is half written. Refuses a member who does not exist or has no
    // open loans.
    Uitkomst<Verlengingen> verlengAlles(const QString& lidnummer, const QDate& vandaag);

private:
    Lid lidUit(const struct LidRij& rij, const QDate& vandaag);
    // Why the open loan row `lening` may not be renewed on `vandaag`; nothing when it may.
    std::optional<Weigering> waaromNietVerlengen(const LeningRij& lening, const QDate& vandaag) const;
    // Writes the renewal into the open loan row `lening` (inside the caller's unit of work).
    Verlenging verlengRij(const LeningRij& lening, const QDate& vandaag);

    Opslag& m_o;
    const Instellingen& m_inst;
};
