/*
 * Converts between text and numbers, yes/no values and dates. The optional readers and datum()
 * report unreadable text as no value or an invalid date, leaving the default to the caller.
 * leesGetal() also serves geld() and the numeric branch of leesJaNee(), so a change in it reaches
 * all three.
 */
#include "data/omzetten.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Omzetten {

QLocale locale()
{
    static const QLocale nl = [] {
        QLocale l(QLocale::Dutch, QLocale::Belgium);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return nl;
}

namespace {

// Group separators are allowed on input ("1.234,5"), as the regional format allows them.
const QLocale& regionaalInvoer()
{
    static const QLocale nl(QLocale::Dutch, QLocale::Belgium);
    return nl;
}

// Qt reads "nan" and "inf" as numbers, and an overflow as infinity: none of them is one here.
std::optional<double> leesIn(const QLocale& l, QStringView t)
{
    bool ok = false;
    const double v = l.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

std::optional<double> leesGetal(const QString& tekst)
{
    const QStringView t = QStringView(tekst).trimmed();
    // "2,50" is settled here. "0.2" is no valid regional number, because its point is a misplaced
    // group separator, and falls through to the C form.
    if (auto v = leesIn(regionaalInvoer(), t))
        return v;
    return leesIn(QLocale::c(), t);
}

std::optional<double> getal(const QString& tekst)
{
    return leesIn(regionaalInvoer(), QStringView(tekst).trimmed());
}

QString geldTekst(double bedrag)
{
    if (!std::isfinite(bedrag))
        return QString();
    // 15 significant digits first, so that 0,1 + 0,2 shows as 0,3.
    char buf[64];
    // One digit before the point and 14 after it make the 15. snprintf and strtod follow the same
    // C locale, so they agree on the decimal sign.
    std::snprintf(buf, sizeof buf, "%.14e", bedrag);
    const double afgerond = std::strtod(buf, nullptr);
    QString s = locale().toString(afgerond, 'f', QLocale::FloatingPointShortest);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

double getalVooraan(const QString& tekst)
{
    // Reading stops at the first character that does not fit: "12abc" gives 12 and "3,5" gives 3.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = re.match(tekst);
    if (!m.hasMatch())
        return 0;
    return QLocale::c().toDouble(m.captured(0).trimmed());
}

double rondBankiers(double waarde, int decimalen)
{
    // Work on the decimal text of the value, so that 0,125 counts as an exact half.
    const double factor = std::pow(10.0, decimalen);
    char buf[64];
    // 1.005 * 100 comes out just below 100.5 in binary. Twelve decimals restore the half, which
    // then goes to the even 100 and gives 1.
    std::snprintf(buf, sizeof buf, "%.12f", waarde * factor);
    const double geschaald = std::strtod(buf, nullptr);
    const double onder = std::floor(geschaald);
    const double rest = geschaald - onder;
    double heel;
    // The floor also works for negatives: -2.5 has floor -3, which is odd, so the result is -2.
    if (std::fabs(rest - 0.5) < 1e-9)
        heel = std::fmod(onder, 2.0) == 0.0 ? onder : onder + 1.0;
    else
        heel = std::round(geschaald);
    return heel / factor;
}

std::optional<qint16> geheel16(double waarde)
{
    const double r = rondBankiers(waarde, 0);
    // Tested after rounding, since that can cross the limit: 32767.4 becomes 32767 and fits,
    // 32767.5 becomes 32768 and does not.
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(r);
}

std::optional<bool> leesJaNee(const QString& tekst)
{
    static const char* const ja[] = {"waar", "ja", "true", "yes"};
    static const char* const nee[] = {"onwaar", "nee", "false", "no"};
    const QStringView t = QStringView(tekst).trimmed();
    for (const char* w : ja)
        if (t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    for (const char* w : nee)
        if (t.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return false;
    if (const auto v = leesGetal(tekst))
        return *v != 0;
    return std::nullopt;
}

bool jaNee(const QString& tekst)
{
    return leesJaNee(tekst).value_or(false);
}

QDate datum(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression dmj(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    // The pattern checks only the shape. QDate turns an impossible day such as 2006-02-31 into an
    // invalid date.
    if (auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (auto m = dmj.match(t); m.hasMatch()) {
        int jaar = m.captured(3).toInt();
        // 29 becomes 2029 and 30 becomes 1930; a four-digit year is taken as it stands.
        if (m.captured(3).size() == 2)
            jaar += jaar < 30 ? 2000 : 1900; // the old two-digit window
        return QDate(jaar, m.captured(2).toInt(), m.captured(1).toInt());
    }
    return {};
}

QString datumKort(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString datumLang(const QDate& d)
{
    // Day and month names come from the Dutch locale, whatever language the system uses.
    return d.isValid() ? locale().toString(d, QStringLiteral("dddd d MMMM yyyy")) : QString();
}

QString datumOpslag(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

} // namespace Omzetten
