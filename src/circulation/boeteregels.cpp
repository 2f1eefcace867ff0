/*
 * Works out the fines for late and for damaged or missing items. Item kinds and member statuses
 * are first turned into an index, and that index picks the rate or the percentage. The late fine
 * is days times rate; the condition fine is a percentage of the item's price.
 */
#include "circulation/boeteregels.h"

#include "data/omzetten.h"
#include "data/programma.h"

#include <QStringList>

namespace Boeteregels {

// The comparison is exact, capitals included. An unknown kind gives -1, which tariefPerDag and
// Percentages::voor both turn into 0.
int aardIndex(const QString& aard)
{
    static const QStringList soorten = {QStringLiteral("BOEK"), QStringLiteral("CD"), QStringLiteral("DVD"),
                                        QStringLiteral("Tijdschrift")};
    return int(soorten.indexOf(aard));
}

int statusIndex(const QString& status)
{
    static const QStringList statussen = {QStringLiteral("leerling"), QStringLiteral("student"),
                                          QStringLiteral("leerkracht"), QStringLiteral("ouder"),
                                          QStringLiteral("overige")};
    return int(statussen.indexOf(status));
}

int dagenTeLaat(const QDate& uitleenDatum, const QDate& vandaag, int uitleenTermijn)
{
    if (!uitleenDatum.isValid() || !vandaag.isValid())
        return 0;
    // With a term of 21 days, 30 days out gives 9 and exactly 21 gives 0. A loan date in the
    // future counts as 0 days.
    const qint64 dagen = qMax<qint64>(0, uitleenDatum.daysTo(vandaag));
    return dagen > uitleenTermijn ? int(dagen - uitleenTermijn) : 0;
}

double tariefPerDag(const QString& aard)
{
    switch (aardIndex(aard)) {
    case 0:
        return Programma::BoeteBoek;
    case 1:
        return Programma::BoeteCD;
    case 2:
        return Programma::BoeteDVD;
    case 3:
        return Programma::BoeteTijdschrift;
    default:
        return 0;
    }
}

double lateBoete(int dagenTeLaat, double tarief, bool statusBetaalt)
{
    return statusBetaalt ? dagenTeLaat * tarief : 0.0;
}

int Percentages::voor(int toestand, int aard) const
{
    if (aard < 0 || aard > 3)
        return 0;
    switch (toestand) {
    case LichtBeschadigd:
        return licht[aard];
    case ZwaarBeschadigd:
        return zwaar[aard];
    case Vermist:
        return vermist[aard];
    default:
        return 0;
    }
}

double toestandBoete(int percentage, double prijs)
{
    return Omzetten::rondBankiers(percentage * prijs / 100.0, 2);
}

} // namespace Boeteregels
