/*
 * Turns kinds, dates and prices into fine amounts and keeps no state between calls. Rates and
 * condition percentages are copied from the settings into arrays indexed by what aardIndex gives,
 * so the order of its list ties the lookups together. A day count from either dagenTeLaat and a
 * rate from tariefPerDag meet in lateBoete, while Percentages::voor supplies the percentage that
 * toestandBoete applies to the price.
 */
#include "circulation/boeteregels.h"

#include "data/instellingen.h"
#include "data/omzetten.h"

#include <QStringList>

namespace Boeteregels {

int aardIndex(const QString& aard)
{
    // The match is exact, capitals included: "boek" gives -1 and so ends up without a fine.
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
    const qint64 dagen = qMax<qint64>(0, uitleenDatum.daysTo(vandaag));
    // With a period of 21 days, an item lent on 1 March and seen on 25 March is 24 days out and 3
    // days late; day 21 itself is still on time.
    return dagen > uitleenTermijn ? int(dagen - uitleenTermijn) : 0;
}

int dagenTeLaat(const QDate& vervaldatum, const QDate& vandaag)
{
    if (!vervaldatum.isValid() || !vandaag.isValid())
        return 0;
    return int(qMax<qint64>(0, vervaldatum.daysTo(vandaag)));
}

Tarieven tarieven(const Instellingen& instellingen)
{
    Tarieven t{};
    for (int i = 0; i < 4; ++i)
        t[std::size_t(i)] = instellingen.boetePerDag(i);
    return t;
}

double tariefPerDag(const Tarieven& tarieven, const QString& aard)
{
    const int i = aardIndex(aard);
    // The test comes before the cast, because -1 as a size_t would index far outside the array.
    return i < 0 ? 0.0 : tarieven[std::size_t(i)];
}

double lateBoete(int dagenTeLaat, double tarief, bool statusBetaalt)
{
    return statusBetaalt ? dagenTeLaat * tarief : 0.0;
}

int Percentages::voor(int toestand, int aard) const
{
    // Catches the -1 of an unknown kind before it can index the arrays.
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

Percentages percentages(const Instellingen& instellingen)
{
    Percentages p;
    const char* const licht[] = {"BoeteB", "BoeteB2", "BoeteB3", "BoeteB4"};
    const char* const zwaar[] = {"BoeteC", "BoeteC2", "BoeteC3", "BoeteC4"};
    const char* const vermist[] = {"BoeteD", "BoeteD2", "BoeteD3", "BoeteD4"};
    for (int i = 0; i < 4; ++i) {
        p.licht[i] = instellingen.toestandProcent(QString::fromLatin1(licht[i]));
        p.zwaar[i] = instellingen.toestandProcent(QString::fromLatin1(zwaar[i]));
        p.vermist[i] = instellingen.toestandProcent(QString::fromLatin1(vermist[i]));
    }
    return p;
}

double toestandBoete(int percentage, double prijs)
{
    // For example, 25 percent of 12.50 is 3.125, an exact half, which becomes 3.12.
    return Omzetten::rondBankiers(percentage * prijs / 100.0, 2);
}

} // namespace Boeteregels
