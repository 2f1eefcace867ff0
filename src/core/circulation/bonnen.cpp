#include "circulation/bonnen.h"

#include "data/omzetten.h"

namespace Bonnen {

namespace {

const QString kInspring = QStringLiteral("      ");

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

QStringList lidgeldBon(const Kop& kop, const QString& lid, const QDate& vandaag, double b,
                       const QString& munt)
{
    const QString lijn = kInspring + QString(52, QLatin1Char('-'));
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

QStringList boeteBon(const Kop& kop, const QString& lid, const QDate& vandaag, double totaal,
                     double lateBoete, double toestandBoete, const QString& munt, double vorigeSchuld)
{
    const QString lijn = kInspring + QString(64, QLatin1Char('-'));
    // Without its own line an earlier debt would make the total larger than the lines below it.
    QStringList schuld;
    if (vorigeSchuld > 0)
        schuld = {QString(), kInspring + QStringLiteral("* ") + bedrag(vorigeSchuld, munt),
                  kInspring + QStringLiteral("(vorige schuld)")};
    return kopRegels(kop, 64) +
           QStringList{
               kInspring + lid, kInspring + QStringLiteral("betaalde op ") + Omzetten::datumKort(vandaag),
               kInspring + QStringLiteral("in totaal ") + bedrag(totaal, munt) + QStringLiteral(" voor :")} +
           schuld +
           QStringList{QString(),
                       kInspring + QStringLiteral("* ") + bedrag(lateBoete, munt),
                       kInspring + QStringLiteral("(boete(s) voor het te laat inleveren)"),
                       QString(),
                       kInspring + QStringLiteral("* ") + bedrag(toestandBoete, munt),
                       kInspring + QStringLiteral("(boete(s) voor de toestand van het item bij inlevering)"),
                       lijn,
                       kInspring + QStringLiteral("De bovenstaande boetes werden afgerekend."),
                       lijn};
}

} // namespace Bonnen
