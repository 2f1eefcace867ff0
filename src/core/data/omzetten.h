#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

// Conversions between what staff type and see (Dutch, Belgium) and stored values.
namespace Omzetten {

// The locale every number and date on screen uses: decimal comma, day/month/year.
QLocale locale();

// The one reader for a number typed or stored as text: the regional form first (decimal comma,
// "1.234,5"), then the C form with a decimal point ("0.2"), blanks around allowed. NaN and
// infinity are no numbers. Note that "1.234" is read as 1234: the regional form comes first.
std::optional<double> leesGetal(const QString& tekst);

// "is a number" in the regional format only: the whole text, blanks around it allowed.
std::optional<double> getal(const QString& tekst);

// An amount typed with a decimal comma ("0,2", "2,50"): the same reader as leesGetal.
inline std::optional<double> geld(const QString& tekst)
{
    return leesGetal(tekst);
}

// An amount in its shortest form with a decimal comma and at most 15 significant digits ("2,5", "0,12").
QString geldTekst(double bedrag);

// The longest leading numeric prefix, read with a point as decimal separator; none gives 0.
double getalVooraan(const QString& tekst);

// Round half to even on the decimal value (0,125 -> 0,12; 0,375 -> 0,38).
double rondBankiers(double waarde, int decimalen);

// A whole number as the old 16-bit conversions did it: round half to even, then range-checked.
std::optional<qint16> geheel16(double waarde);

// The one reader for a yes/no value written as text: Waar/Onwaar, Ja/Nee, True/False, Yes/No
// (any letter case, blanks around allowed) or a number, where any nonzero number is yes.
// Anything else is no yes/no value.
std::optional<bool> leesJaNee(const QString& tekst);

// The same, with anything not recognised counted as no.
bool jaNee(const QString& tekst);

// A date typed day/month/year ("01/01/2006", "1-1-2006") or stored ISO ("2006-01-01").
QDate datum(const QString& tekst);
QString datumKort(const QDate& d);   // "15/12/2026"
QString datumLang(const QDate& d);   // "dinsdag 15 december 2026"
QString datumOpslag(const QDate& d); // "2026-12-15", how a date sits in the file

} // namespace Omzetten
