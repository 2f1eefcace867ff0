#pragma once

#include <QDate>
#include <QStringList>

// The lines of the printed payment receipts, built as text so that they can be checked as text.
namespace Bonnen {

struct Kop {
    QString naam, adres, postcode, plaats, telefoon; // of the library
};

// The fee receipt: the member's name (surname, first name), the fee amount.
QStringList lidgeldBon(const Kop& kop, const QString& lid, const QDate& vandaag, double bedrag,
                       const QString& munt);

// The fine receipt: the name as stored with the loan, the total and the two fines of the last item.
// `vorigeSchuld` is the debt from an earlier visit that the total includes; it gets a line of its
// own when there is one.
QStringList boeteBon(const Kop& kop, const QString& lid, const QDate& vandaag, double totaal,
                     double lateBoete, double toestandBoete, const QString& munt, double vorigeSchuld = 0);

} // namespace Bonnen
