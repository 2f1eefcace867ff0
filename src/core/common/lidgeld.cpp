/*
 * Derives the status word from the fee, the payment flag and the renewal date, and the terms for a
 * new member from the status chosen. Colour and weight both follow moetBetalen().
 */
#include "common/lidgeld.h"

#include "circulation/boeteregels.h"
#include "data/instellingen.h"

namespace Lidgeld {

QString BepaalLidgeldStatus(double lidgeld, bool betaald2, const QDate& datumVerlopen, const QDate& vandaag)
{
    if (lidgeld > 0 && !betaald2)
        return NogNietBetaald;
    // The renewal date itself still counts as in order: with 1 June, the word changes on 2 June.
    if (lidgeld > 0 && datumVerlopen.isValid() && vandaag > datumVerlopen)
        return TeVernieuwen;
    return InOrde;
}

QColor kleur(const QString& woord)
{
    return moetBetalen(woord) ? QColor(192, 0, 0) : QColor(0, 0, 128);
}

bool vet(const QString& woord)
{
    return moetBetalen(woord);
}

bool moetBetalen(const QString& woord)
{
    return woord == NogNietBetaald || woord == TeVernieuwen;
}

QDate volgendeVervaldatum(const QDate& datumVerlopen)
{
    return datumVerlopen.addDays(365);
}

BijAansluiten bijAansluiten(bool vlagVanStatus, bool bekendeStatus, double lidgeldBedrag,
                            const QDate& vandaag)
{
    // An unknown status skips this exemption, whatever its flag says, and so owes the fee.
    if (bekendeStatus && !vlagVanStatus)
        return {false, 0.0, vandaag};
    return {true, lidgeldBedrag, vandaag.addDays(365)};
}

BijAansluiten bijStatusKeuze(const Instellingen& instellingen, const QString& status, const QDate& vandaag)
{
    const int index = Boeteregels::statusIndex(status);
    return bijAansluiten(instellingen.lidgeldVoorStatus(index), index >= 0, instellingen.lidgeld(), vandaag);
}

} // namespace Lidgeld
