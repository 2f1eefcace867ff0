#pragma once

#include <QColor>
#include <QDate>
#include <QString>

class Instellingen;

// The membership fee: the status word every screen shows, and the fee of a new member.
namespace Lidgeld {

inline const QString NogNietBetaald = QStringLiteral("Nog niet betaald");
inline const QString TeVernieuwen = QStringLiteral("Te vernieuwen");
inline const QString InOrde = QStringLiteral("in orde");

// An empty fee counts as 0, an empty Betaald2 as not paid; an empty renewal date is never passed.
QString BepaalLidgeldStatus(double lidgeld, bool betaald2, const QDate& datumVerlopen, const QDate& vandaag);

// The colour and weight of a status word: dark red and bold while something is due, else navy.
QColor kleur(const QString& woord);
bool vet(const QString& woord);
bool moetBetalen(const QString& woord); // "Nog niet betaald" or "Te vernieuwen"

// A fee year is 365 days, counted from the renewal date.
QDate volgendeVervaldatum(const QDate& datumVerlopen);

// The fee of a member joining with a status: due when the status's flag is set (or the status is
// none of the five).
struct BijAansluiten {
    bool verschuldigd;
    double bedrag;
    QDate datumVerlopen;
};
BijAansluiten bijAansluiten(bool vlagVanStatus, bool bekendeStatus, double lidgeldBedrag,
                            const QDate& vandaag);

// The fee of a new member with the status the editor shows, picked or preset: the settings' fee
// amount and that status's flag as the settings hold them now.
BijAansluiten bijStatusKeuze(const Instellingen& instellingen, const QString& status, const QDate& vandaag);

} // namespace Lidgeld
