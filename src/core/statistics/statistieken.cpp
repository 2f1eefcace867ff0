#include "statistics/statistieken.h"

#include "data/recordset.h"

#include <algorithm>

namespace Statistieken {

namespace {

QVariantList grenzen(const Periode& p)
{
    return {p.van.toString(Qt::ISODate), p.tot.toString(Qt::ISODate)};
}

// The loans of the period, by their lending date as the file holds it (an ISO date).
const QString kInPeriode = QStringLiteral("date([UitleenDatum]) BETWEEN ? AND ?");

QList<Telling> tellingen(Verbinding& v, const QString& sql, const QVariantList& parameters)
{
    Recordset rs(v);
    rs.open(sql, parameters, Recordset::AlleenLezen);
    QList<Telling> uit;
    uit.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        uit.append({rs.tekstOp(r, 0), rs.tekstOp(r, 1), rs.waardeOp(r, 2).toInt()});
    return uit;
}

} // namespace

QStringList soorten()
{
    return {QStringLiteral("BOEK"), QStringLiteral("CD"), QStringLiteral("DVD"), QStringLiteral("Tijdschrift")};
}

QList<Maand> leningenPerMaand(Verbinding& v, const Periode& p)
{
    const QStringList s = soorten();
    QList<Maand> maanden;
    for (QDate d(p.van.year(), p.van.month(), 1); d <= p.tot; d = d.addMonths(1))
        maanden.append({d.toString(QStringLiteral("yyyy-MM")), QList<int>(s.size() + 1, 0), 0});
    if (maanden.isEmpty())
        return maanden;
    Recordset rs(v);
    rs.open(QStringLiteral("SELECT strftime('%Y-%m', [UitleenDatum]) AS Maand, [Aard], count(*) AS Aantal "
                           "FROM tblTransacties WHERE ") +
                kInPeriode + QStringLiteral(" GROUP BY Maand, [Aard]"),
            grenzen(p), Recordset::AlleenLezen);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QDate maand = QDate::fromString(rs.tekstOp(r, 0) + QStringLiteral("-01"), Qt::ISODate);
        const int plaats = (maand.year() - p.van.year()) * 12 + maand.month() - p.van.month();
        if (plaats < 0 || plaats >= maanden.size())
            continue;
        const qsizetype soort = s.indexOf(rs.tekstOp(r, 1));
        const int aantal = rs.waardeOp(r, 2).toInt();
        maanden[plaats].perSoort[soort < 0 ? s.size() : soort] += aantal;
        maanden[plaats].totaal += aantal;
    }
    return maanden;
}

QList<Telling> meestUitgeleend(Verbinding& v, const Periode& p, int hoeveel)
{
    QVariantList parameters = grenzen(p);
    parameters << hoeveel;
    // The title as the catalogue has it now, else as the loan recorded it.
    return tellingen(v,
                     QStringLiteral("SELECT t.[Nummer], coalesce(b.[Titel], max(t.[Titel])), count(*) AS Aantal "
                                    "FROM tblTransacties t LEFT JOIN tblBoeken b ON b.[Nummer] = t.[Nummer] "
                                    "WHERE ") +
                         kInPeriode +
                         QStringLiteral(" GROUP BY t.[Nummer] ORDER BY Aantal DESC, t.[Nummer] LIMIT ?"),
                     parameters);
}

QList<Telling> actiefsteLeden(Verbinding& v, const Periode& p, int hoeveel)
{
    QVariantList parameters = grenzen(p);
    parameters << hoeveel;
    return tellingen(v,
                     QStringLiteral("SELECT t.[Lidnummer], coalesce(l.[Naam] || ' ' || l.[Voornaam], "
                                    "max(t.[NaamLid])), count(*) AS Aantal "
                                    "FROM tblTransacties t LEFT JOIN tblLeden l ON l.[Lidnummer] = t.[Lidnummer] "
                                    "WHERE ") +
                         kInPeriode +
                         QStringLiteral(" GROUP BY t.[Lidnummer] ORDER BY Aantal DESC, t.[Lidnummer] LIMIT ?"),
                     parameters);
}

QList<Telling> perStatus(Verbinding& v, const Periode& p)
{
    return tellingen(v,
                     QStringLiteral("SELECT coalesce(nullif([Status], ''), '(geen)') AS S, '', count(*) AS Aantal "
                                    "FROM tblTransacties WHERE ") +
                         kInPeriode + QStringLiteral(" GROUP BY S ORDER BY Aantal DESC, S"),
                     grenzen(p));
}

QList<Telling> perGenre(Verbinding& v, const Periode& p)
{
    return tellingen(v,
                     QStringLiteral("SELECT CASE WHEN b.[Nummer] IS NULL THEN '(verwijderd)' "
                                    "ELSE coalesce(nullif(b.[Genre], ''), '(geen)') END AS G, '', "
                                    "count(*) AS Aantal "
                                    "FROM tblTransacties t LEFT JOIN tblBoeken b ON b.[Nummer] = t.[Nummer] "
                                    "WHERE ") +
                         kInPeriode + QStringLiteral(" GROUP BY G ORDER BY Aantal DESC, G"),
                     grenzen(p));
}

QList<Collectie> collectie(Verbinding& v)
{
    Recordset rs(v);
    rs.open(QStringLiteral(
                "SELECT coalesce(nullif([Aard], ''), '(geen)') AS S, coalesce(nullif([Genre], ''), '(geen)') AS G, "
                "count(*), sum([Uitgeleend] <> 0), "
                "sum(NOT EXISTS (SELECT 1 FROM tblTransacties t WHERE t.[Nummer] = b.[Nummer])) "
                "FROM tblBoeken b GROUP BY S, G"),
            {}, Recordset::AlleenLezen);
    QList<Collectie> uit;
    for (int r = 0; r < rs.recordCount(); ++r)
        uit.append({rs.tekstOp(r, 0), rs.tekstOp(r, 1), rs.waardeOp(r, 2).toInt(), rs.waardeOp(r, 3).toInt(),
                    rs.waardeOp(r, 4).toInt()});
    // The kinds in the charts' order, other kinds after them; genres alphabetically within a kind.
    const QStringList s = soorten();
    const auto plaats = [&s](const QString& soort) {
        const qsizetype i = s.indexOf(soort);
        return i < 0 ? s.size() : i;
    };
    std::stable_sort(uit.begin(), uit.end(), [&](const Collectie& a, const Collectie& b) {
        if (plaats(a.soort) != plaats(b.soort))
            return plaats(a.soort) < plaats(b.soort);
        if (a.soort != b.soort)
            return a.soort < b.soort;
        return QString::localeAwareCompare(a.genre, b.genre) < 0;
    });
    return uit;
}

} // namespace Statistieken
