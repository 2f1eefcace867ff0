#pragma once

#include <QDate>
#include <QStringList>

class Instellingen;

// The lines of the printed receipts (payments and renewals), built as text so that they can be checked as
// text.
namespace Bonnen {

struct Kop {
    QString naam, adres, postcode, plaats, telefoon; // of the library
};
// The library's name and address as the settings hold them now.
Kop kop(const Instellingen& instellingen);

// The fee receipt: the member's name (surname, first name), the fee amount.
QStringList lidgeldBon(const Kop& kop, const QString& lid, const QDate& vandaag, double bedrag,
                       const QString& munt);

// A payment of fines, as the receipt tells it: what was owed and why, what was received, and what
// is still owed. The lines add up: earlier debt + late fines + condition fines = total.
struct Boetebetaling {
    QString naam; // as stored with the loan
    QDate datum;
    double vorigeSchuld = 0; // owed before the returns below
    double laat = 0;         // late fines of the items returned since the last payment
    double toestand = 0;     // their condition fines
    double totaal = 0;       // owed when the money came in
    double ontvangen = 0;
    double nogTeBetalen = 0;
};
QStringList boeteBon(const Kop& kop, const Boetebetaling& betaling, const QString& munt);

// A renewal, as the receipt tells it: each item renewed with the day it is due back now.
struct Verlengd {
    QString item, titel;
    QDate datumTerug;
};
QStringList verlengBon(const Kop& kop, const QString& naam, const QDate& vandaag,
                       const QList<Verlengd>& items);

} // namespace Bonnen
