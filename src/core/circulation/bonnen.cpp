/*
 * Builds each receipt as a list of text lines and neither prints nor stores it. Every receipt
 * starts with the lines of kopRegels, filled from a Kop that kop() copies out of the settings, and
 * its own lines are appended in printing order. Amounts appear as the caller worked them out;
 * nothing is added up or checked here.
 */
#include "circulation/bonnen.h"

#include "data/instellingen.h"
#include "data/omzetten.h"

namespace Bonnen {

namespace {

const QString kInspring = QStringLiteral("      ");

// The caller passes the same width that it gives its own closing rule, 52 or 64 dashes, so that
// the rules on one receipt line up.
QStringList kopRegels(const Kop& kop, int streepjes)
{
    return {QString(),
            QString(),
            QString(),
            kInspring + kop.naam,
            kInspring + kop.adres,
            kInspring + kop.postcode + QStringLiteral("  ") + kop.plaats,
            kInspring + kop.telefoon,
            kInspring + QString(streepjes, QLatin1Char('-'))};
}

QString bedrag(double b, const QString& munt)
{
    return Omzetten::geldTekst(b) + QStringLiteral("  ") + munt;
}

} // namespace

Kop kop(const Instellingen& i)
{
    return {i.naam(), i.adres(), i.postcode(), i.plaats(), i.telefoon()};
}

QStringList lidgeldBon(const Kop& kop, const QString& lid, const QDate& vandaag, double b,
                       const QString& munt)
{
    const QString lijn = kInspring + QString(52, QLatin1Char('-'));
    // The year printed is that of the payment day, not one taken from the member's renewal date.
    return kopRegels(kop, 52) +
           QStringList{kInspring + lid,
                       kInspring + QStringLiteral("betaalde op ") + Omzetten::datumKort(vandaag),
                       QString(),
                       kInspring + bedrag(b, munt),
                       lijn,
                       kInspring + QStringLiteral("Het lidgeld voor ") + QString::number(vandaag.year()) +
                           QStringLiteral(" werd afgerekend."),
                       lijn};
}

QStringList boeteBon(const Kop& kop, const Boetebetaling& b, const QString& munt)
{
    const QString lijn = kInspring + QString(64, QLatin1Char('-'));
    QStringList regels = kopRegels(kop, 64);
    regels << kInspring + b.naam << kInspring + QStringLiteral("betaalde op ") + Omzetten::datumKort(b.datum)
           << kInspring + QStringLiteral("in totaal ") + bedrag(b.totaal, munt) + QStringLiteral(" voor :");
    // Without its own line an earlier debt would make the total larger than the lines below it.
    if (b.vorigeSchuld > 0)
        regels << QString() << kInspring + QStringLiteral("* ") + bedrag(b.vorigeSchuld, munt)
               << kInspring + QStringLiteral("(vorige schuld)");
    // Both fine lines are printed even when their amount is 0. With an earlier debt of 2.00, late
    // fines of 1.50 and condition fines of 3.50, the three lines account for the 7.00 in the
    // heading. If 5.00 is then received, the caller passes 2.00 as still owed and the sentence
    // about settled fines is left out; if 10.00 is received, it passes 0 and that sentence closes
    // the receipt.
    regels << QString() << kInspring + QStringLiteral("* ") + bedrag(b.laat, munt)
           << kInspring + QStringLiteral("(boete(s) voor het te laat inleveren)") << QString()
           << kInspring + QStringLiteral("* ") + bedrag(b.toestand, munt)
           << kInspring + QStringLiteral("(boete(s) voor de toestand van het item bij inlevering)") << lijn
           << kInspring + QStringLiteral("ontvangen : ") + bedrag(b.ontvangen, munt);
    // Only a payment that leaves nothing owed settles the fines.
    if (b.nogTeBetalen > 0)
        regels << kInspring + QStringLiteral("nog te betalen : ") + bedrag(b.nogTeBetalen, munt) << lijn;
    else
        regels << lijn << kInspring + QStringLiteral("De bovenstaande boetes werden afgerekend.") << lijn;
    return regels;
}

// Items are printed in the order given. The closing sentence is written for an empty list too, so
// a caller checks first that something was renewed.
QStringList verlengBon(const Kop& kop, const QString& naam, const QDate& vandaag,
                       const QList<Verlengd>& items)
{
    const QString lijn = kInspring + QString(64, QLatin1Char('-'));
    QStringList regels = kopRegels(kop, 64);
    regels << kInspring + naam << kInspring + QStringLiteral("verlengde op ") + Omzetten::datumKort(vandaag);
    for (const Verlengd& v : items)
        regels << QString() << kInspring + v.item + QStringLiteral("  ") + v.titel
               << kInspring + QStringLiteral("in te leveren op ") + Omzetten::datumKort(v.datumTerug);
    regels << lijn << kInspring + QStringLiteral("De bovenstaande items werden verlengd.") << lijn;
    return regels;
}

} // namespace Bonnen
