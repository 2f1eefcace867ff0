#pragma once

#include <QDate>
#include <QString>
#include <array>

class Instellingen;

// The fine rules of returning an item.
namespace Boeteregels {

// "BOEK", "CD", "DVD", "Tijdschrift" -> 0..3; any other kind -> -1.
int aardIndex(const QString& aard);
// "leerling", "student", "leerkracht", "ouder", "overige" -> 0..4; any other status -> -1.
int statusIndex(const QString& status);

// Whole days beyond the loan period; a loan date in the future counts as 0 days.
int dagenTeLaat(const QDate& uitleenDatum, const QDate& vandaag, int uitleenTermijn);
// Whole days after the due date; none on or before it, and none without a date.
int dagenTeLaat(const QDate& vervaldatum, const QDate& vandaag);

// The late fine per day of each kind (BOEK, CD, DVD, Tijdschrift), as held since start-up.
using Tarieven = std::array<double, 4>;
Tarieven tarieven(const Instellingen& instellingen);
// The rate of a kind; 0 for an unknown kind.
double tariefPerDag(const Tarieven& tarieven, const QString& aard);

// Days late x rate when the status pays late fines; not rounded.
double lateBoete(int dagenTeLaat, double tarief, bool statusBetaalt);

// Condition codes of the returning screen.
enum Toestand { InOrde = 0, LichtBeschadigd = 1, ZwaarBeschadigd = 2, Vermist = 3 };

// The condition percentages of the settings row, per kind (BOEK, CD, DVD, Tijdschrift).
struct Percentages {
    int licht[4] = {0, 0, 0, 0};   // BoeteB .. BoeteB4
    int zwaar[4] = {0, 0, 0, 0};   // BoeteC .. BoeteC4
    int vermist[4] = {0, 0, 0, 0}; // BoeteD .. BoeteD4
    int voor(int toestand, int aard) const;
};
Percentages percentages(const Instellingen& instellingen); // from the stored settings row

// Percentage x price / 100, rounded to 2 decimals with an exact half to the even digit.
double toestandBoete(int percentage, double prijs);

} // namespace Boeteregels
