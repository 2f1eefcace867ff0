/*
 * Counts loans, items and payments with grouped queries and lays the results out as tables for the
 * screen and for CSV. tabel() calls the counting function that belongs to a view and fills rows in
 * which the type of a value carries its meaning: int for a count, double for a share, Bedrag for
 * money. tekst() picks the notation from that type, and alsCsv() sends its cells through tekst(),
 * so both outputs show the same text. The view of the catalogue takes no notice of the period. No
 * state is kept between calls.
 */
#include "statistics/statistieken.h"

#include "data/omzetten.h"
#include "data/recordset.h"
#include "storage/opslag.h"

#include <algorithm>

namespace Statistieken {

namespace {

// The two values for the '?' marks of kInPeriode, first day first. A query with more marks must
// bind them in the order in which they stand in the SQL.
QVariantList grenzen(const Periode& p)
{
    return {p.van.toString(Qt::ISODate), p.tot.toString(Qt::ISODate)};
}

// The loans of the period, by their lending date (an ISO date on the file, a date on the server).
const QString kInPeriode = QStringLiteral("date([UitleenDatum]) BETWEEN ? AND ?");

// Reads a result by position: column 0 is the key, 1 the name, 2 the count. A query that has no
// name must still select '' in second place, or the count would be read from the wrong column.
QList<Telling> tellingen(Opslag& o, const QString& sql, const QVariantList& parameters)
{
    const std::unique_ptr<Recordset> set = o.nieuweSet();
    Recordset& rs = *set;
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

QList<Maand> leningenPerMaand(Opslag& o, const Periode& p)
{
    const QStringList s = soorten();
    QList<Maand> maanden;
    // Starts at the first of the month, so that a month that is only partly in the period gets its
    // row too: 15 January to 3 March gives three rows. The rows are made before the query, because
    // GROUP BY returns nothing for a month without loans.
    for (QDate d(p.van.year(), p.van.month(), 1); d <= p.tot; d = d.addMonths(1))
        maanden.append({d.toString(QStringLiteral("yyyy-MM")), QList<int>(s.size() + 1, 0), 0});
    if (maanden.isEmpty())
        return maanden;
    const std::unique_ptr<Recordset> set = o.nieuweSet();
    Recordset& rs = *set;
    // The month cut from the date as ISO writes it, as every store can.
    rs.open(QStringLiteral("SELECT substr(CAST(date([UitleenDatum]) AS TEXT), 1, 7) AS Maand, [Aard], "
                           "count(*) AS Aantal "
                           "FROM tblTransacties WHERE ") +
                kInPeriode + QStringLiteral(" GROUP BY Maand, [Aard]"),
            grenzen(p), Recordset::AlleenLezen);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QDate maand = QDate::fromString(rs.tekstOp(r, 0) + QStringLiteral("-01"), Qt::ISODate);
        // The distance in months from the first row. With a period from November 2025, February
        // 2026 gives (2026 - 2025) * 12 + 2 - 11 = 3, the fourth row. A text that is no date has
        // year 0 and so a negative place, which the test below skips.
        const int plaats = (maand.year() - p.van.year()) * 12 + maand.month() - p.van.month();
        if (plaats < 0 || plaats >= maanden.size())
            continue;
        const qsizetype soort = s.indexOf(rs.tekstOp(r, 1));
        const int aantal = rs.waardeOp(r, 2).toInt();
        // A kind that soorten() doesn't know goes to the extra last place. Several such kinds can
        // occur in one month, each with its own result row, so the counts are added and not
        // assigned.
        maanden[plaats].perSoort[soort < 0 ? s.size() : soort] += aantal;
        maanden[plaats].totaal += aantal;
    }
    return maanden;
}

QList<Ontvangst> ontvangstenPerMaand(Opslag& o, const Periode& p)
{
    QList<Ontvangst> maanden;
    for (QDate d(p.van.year(), p.van.month(), 1); d <= p.tot; d = d.addMonths(1))
        maanden.append({d.toString(QStringLiteral("yyyy-MM"))});
    if (maanden.isEmpty())
        return maanden;
    // The moments are stored as "yyyy-mm-dd hh:mm:ss": the period runs up to the day after it.
    const std::unique_ptr<Recordset> set = o.nieuweSet();
    Recordset& rs = *set;
    // The bounds are compared with the moments as text. For a period up to 2026-03-31 the upper
    // bound is "2026-04-01": "2026-03-31 23:59:59" sorts before it and counts, while a BETWEEN
    // with the last day itself would drop that whole day's payments.
    rs.open(QStringLiteral("SELECT substr([Tijdstip], 1, 7) AS Maand, [Soort], sum([Bedrag]) AS Bedrag "
                           "FROM tblBetalingen WHERE [Tijdstip] >= ? AND [Tijdstip] < ? GROUP BY Maand, [Soort]"),
            {p.van.toString(Qt::ISODate), p.tot.addDays(1).toString(Qt::ISODate)}, Recordset::AlleenLezen);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QDate maand = QDate::fromString(rs.tekstOp(r, 0) + QStringLiteral("-01"), Qt::ISODate);
        const int plaats = (maand.year() - p.van.year()) * 12 + maand.month() - p.van.month();
        if (!maand.isValid() || plaats < 0 || plaats >= maanden.size())
            continue;
        const double bedrag = Omzetten::rondBankiers(rs.waardeOp(r, 2).toDouble(), 10);
        // Only "Lidgeld" is told apart; a payment of any other kind is added to the fines. That is
        // why the amounts are summed here too: more than one kind can end up in the same field.
        if (rs.tekstOp(r, 1) == QLatin1String("Lidgeld"))
            maanden[plaats].lidgelden += bedrag;
        else
            maanden[plaats].boetes += bedrag;
    }
    return maanden;
}

// The `hoeveel` keys of the loans (an item's or a member's number) with the most loans in the period,
// most first, ties by key; `naam` names each from the loan `t` or the row `koppeling` joins to it.
static QList<Telling> meeste(Opslag& o, const Periode& p, int hoeveel, const QString& sleutel, const QString& naam,
                             const QString& koppeling)
{
    // The limit comes last because its '?' stands after the two of the period.
    QVariantList parameters = grenzen(p);
    parameters << hoeveel;
    // kInPeriode names [UitleenDatum] without the alias t, so a table joined through `koppeling`
    // must not have a column of that name, or the query becomes ambiguous. Grouping is by key
    // alone, so `naam` has to be an aggregate such as max().
    return tellingen(o,
                     QStringLiteral("SELECT t.[%1], %2, count(*) AS Aantal FROM tblTransacties t %3 WHERE ")
                             .arg(sleutel, naam, koppeling) +
                         kInPeriode +
                         QStringLiteral(" GROUP BY t.[%1] ORDER BY Aantal DESC, t.[%1] LIMIT ?").arg(sleutel),
                     parameters);
}

QList<Telling> meestUitgeleend(Opslag& o, const Periode& p, int hoeveel)
{
    // The title as the catalogue has it now, else as the loan recorded it. An item number is unique,
    // so max() of the joined row is that row's value.
    return meeste(o, p, hoeveel, QStringLiteral("Nummer"),
                  QStringLiteral("coalesce(max(b.[Titel]), max(t.[Titel]))"),
                  QStringLiteral("LEFT JOIN tblBoeken b ON b.[Nummer] = t.[Nummer]"));
}

QList<Telling> actiefsteLeden(Opslag& o, const Periode& p, int hoeveel)
{
    // A member who is gone from tblLeden joins to nothing, and the name kept with the loan is
    // used. The same happens when [Naam] or [Voornaam] is NULL, since || with a NULL gives NULL.
    return meeste(o, p, hoeveel, QStringLiteral("Lidnummer"),
                  QStringLiteral("coalesce(max(l.[Naam] || ' ' || l.[Voornaam]), max(t.[NaamLid]))"),
                  QStringLiteral("LEFT JOIN tblLeden l ON l.[Lidnummer] = t.[Lidnummer]"));
}

QList<Telling> perStatus(Opslag& o, const Periode& p)
{
    // nullif turns an empty status into NULL, so that empty and missing ones fall together in the
    // group '(geen)'. The '' fills the name column that tellingen() expects.
    return tellingen(o,
                     QStringLiteral("SELECT coalesce(nullif([Status], ''), '(geen)') AS S, '', count(*) AS Aantal "
                                    "FROM tblTransacties WHERE ") +
                         kInPeriode + QStringLiteral(" GROUP BY S ORDER BY Aantal DESC, S"),
                     grenzen(p));
}

QList<Telling> perGenre(Opslag& o, const Periode& p)
{
    // The missing item is tested first: after the LEFT JOIN its genre is NULL as well, and without
    // the CASE its loans would be counted under '(geen)' with those of items that exist but have
    // no genre.
    return tellingen(o,
                     QStringLiteral("SELECT CASE WHEN b.[Nummer] IS NULL THEN '(verwijderd)' "
                                    "ELSE coalesce(nullif(b.[Genre], ''), '(geen)') END AS G, '', "
                                    "count(*) AS Aantal "
                                    "FROM tblTransacties t LEFT JOIN tblBoeken b ON b.[Nummer] = t.[Nummer] "
                                    "WHERE ") +
                         kInPeriode + QStringLiteral(" GROUP BY G ORDER BY Aantal DESC, G"),
                     grenzen(p));
}

QList<Collectie> collectie(Opslag& o)
{
    const std::unique_ptr<Recordset> set = o.nieuweSet();
    Recordset& rs = *set;
    // The last column counts items for which no loan exists at all, whatever its date. An item on
    // loan now is recognised by [Uitgeleend] being other than 0.
    rs.open(QStringLiteral(
                "SELECT coalesce(nullif([Aard], ''), '(geen)') AS S, coalesce(nullif([Genre], ''), '(geen)') AS G, "
                "count(*), sum(CASE WHEN [Uitgeleend] <> 0 THEN 1 ELSE 0 END), "
                "sum(CASE WHEN EXISTS (SELECT 1 FROM tblTransacties t WHERE t.[Nummer] = b.[Nummer]) "
                "THEN 0 ELSE 1 END) "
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
    // Unknown kinds share the place s.size(), so the place alone can't order them; the comparison
    // by name that follows keeps the rows of one kind together. Genres are sorted here and not in
    // the SQL, to follow the alphabet of the locale.
    std::stable_sort(uit.begin(), uit.end(), [&](const Collectie& a, const Collectie& b) {
        if (plaats(a.soort) != plaats(b.soort))
            return plaats(a.soort) < plaats(b.soort);
        if (a.soort != b.soort)
            return a.soort < b.soort;
        return QString::localeAwareCompare(a.genre, b.genre) < 0;
    });
    return uit;
}

Periode periode(Keuze k, const QDate& vandaag)
{
    switch (k) {
    case Keuze::Schooljaar: {
        // The school year that `vandaag` falls in: 15 March 2026 gives 1 September 2025, and 1
        // September 2026 gives that day itself.
        const int jaar = vandaag.month() >= 9 ? vandaag.year() : vandaag.year() - 1;
        return {QDate(jaar, 9, 1), vandaag};
    }
    case Keuze::DezeMaand:
        return {QDate(vandaag.year(), vandaag.month(), 1), vandaag};
    case Keuze::Laatste12Maanden:
        // Eleven months back, because the current month is the twelfth: 15 March 2026 gives 1
        // April 2025. Going to the first of the month before subtracting keeps the length of the
        // months out of it.
        return {QDate(vandaag.year(), vandaag.month(), 1).addMonths(-11), vandaag};
    }
    // Reached only for a value outside the enum: a period of one day.
    return {vandaag, vandaag};
}

QString periodeTekst(const Periode& p)
{
    return Omzetten::locale().toString(p.van, QStringLiteral("d MMMM yyyy")) + QStringLiteral(" - ") +
           Omzetten::locale().toString(p.tot, QStringLiteral("d MMMM yyyy"));
}

QList<Weergave> weergaven()
{
    return {Weergave::PerMaand, Weergave::MeestUitgeleend, Weergave::ActiefsteLeden,
            Weergave::PerStatus, Weergave::PerGenre,        Weergave::Collectie,
            Weergave::Ontvangsten};
}

QString titel(Weergave w)
{
    switch (w) {
    case Weergave::PerMaand:
        return QStringLiteral("Uitleningen per maand");
    case Weergave::MeestUitgeleend:
        return QStringLiteral("Meest uitgeleende items");
    case Weergave::ActiefsteLeden:
        return QStringLiteral("Actiefste leden");
    case Weergave::PerStatus:
        return QStringLiteral("Uitleningen per status");
    case Weergave::PerGenre:
        return QStringLiteral("Uitleningen per genre");
    case Weergave::Collectie:
        return QStringLiteral("De collectie");
    case Weergave::Ontvangsten:
        return QStringLiteral("Ontvangsten per maand");
    }
    return QString();
}

Tabel tabel(Opslag& opslag, Weergave w, const Periode& p)
{
    Tabel t;
    t.titel = titel(w);
    // Makes the table of a list of counts. With an empty `naam` there are two columns and numbers
    // start at column 1; otherwise there are three and they start at 2. The captions and the rows
    // must branch in the same way to stay aligned.
    const auto vanTellingen = [&t](const QString& wat, const QString& naam, const QList<Telling>& lijst) {
        t.koppen = naam.isEmpty() ? QStringList{wat, QStringLiteral("Uitleningen")}
                                  : QStringList{wat, naam, QStringLiteral("Uitleningen")};
        t.getallenVanaf = int(t.koppen.size()) - 1;
        for (const Telling& r : lijst)
            t.rijen.append(naam.isEmpty() ? QVariantList{r.sleutel, r.aantal}
                                          : QVariantList{r.sleutel, r.naam, r.aantal});
    };
    switch (w) {
    case Weergave::PerMaand: {
        const QList<Maand> maanden = leningenPerMaand(opslag, p);
        // The captions follow the layout of Maand::perSoort, with "Andere" over its last place,
        // and then the total. A kind added to soorten() therefore gets its column here without
        // further change.
        t.koppen = QStringList{QStringLiteral("Maand")} + soorten() << QStringLiteral("Andere")
                                                                     << QStringLiteral("Totaal");
        for (const Maand& m : maanden) {
            const QDate d = QDate::fromString(m.maand + QStringLiteral("-01"), Qt::ISODate);
            QVariantList rij{Omzetten::locale().toString(d, QStringLiteral("MMMM yyyy"))};
            for (int n : m.perSoort)
                rij << n;
            rij << m.totaal;
            t.rijen.append(rij);
        }
        break;
    }
    case Weergave::MeestUitgeleend:
        vanTellingen(QStringLiteral("Nummer"), QStringLiteral("Titel"), meestUitgeleend(opslag, p));
        break;
    case Weergave::ActiefsteLeden:
        vanTellingen(QStringLiteral("Lidnummer"), QStringLiteral("Naam"), actiefsteLeden(opslag, p));
        break;
    case Weergave::PerStatus:
        vanTellingen(QStringLiteral("Status"), QString(), perStatus(opslag, p));
        break;
    case Weergave::PerGenre:
        vanTellingen(QStringLiteral("Genre"), QString(), perGenre(opslag, p));
        break;
    case Weergave::Collectie:
        t.koppen = {QStringLiteral("Soort"),      QStringLiteral("Genre"),         QStringLiteral("Items"),
                    QStringLiteral("Uitgeleend"), QStringLiteral("Nu uitgeleend"), QStringLiteral("Nooit uitgeleend")};
        t.getallenVanaf = 2;
        // The share has to be a double, as tekst() knows a share by that type: 3 of 8 items on
        // loan gives 0.375, shown as 37,5 %. Without the conversion the division of two ints would
        // give 0.
        for (const Collectie& c : collectie(opslag))
            t.rijen.append({c.soort, c.genre, c.items, c.uitgeleend, c.items ? double(c.uitgeleend) / c.items : 0.0,
                            c.nooitUitgeleend});
        break;
    case Weergave::Ontvangsten:
        t.koppen = {QStringLiteral("Maand"), QStringLiteral("Boetes"), QStringLiteral("Lidgelden"),
                    QStringLiteral("Totaal")};
        // Amounts are wrapped in Bedrag because a bare double counts as a share: 2.5 would be
        // shown as 250 %. The total is rounded again after the addition, which can bring back a
        // small binary remainder.
        for (const Ontvangst& o : ontvangstenPerMaand(opslag, p)) {
            const QDate d = QDate::fromString(o.maand + QStringLiteral("-01"), Qt::ISODate);
            t.rijen.append({Omzetten::locale().toString(d, QStringLiteral("MMMM yyyy")),
                            QVariant::fromValue(Bedrag{o.boetes}), QVariant::fromValue(Bedrag{o.lidgelden}),
                            QVariant::fromValue(Bedrag{Omzetten::rondBankiers(o.totaal(), 10)})});
        }
        break;
    }
    return t;
}

QString tekst(const QVariant& waarde)
{
    // Bedrag and double are tested before the general conversion, which would show neither as
    // money nor as a percentage. Counts, names and month captions take the last line.
    if (waarde.typeId() == qMetaTypeId<Bedrag>())
        return Omzetten::geldTekst(waarde.value<Bedrag>().waarde);
    if (waarde.typeId() == QMetaType::Double)
        return Omzetten::locale().toString(waarde.toDouble() * 100, 'f', 1) + QStringLiteral(" %");
    return waarde.toString();
}

QByteArray alsCsv(const Tabel& t)
{
    // Quotes inside the text are doubled before the outer ones are put around it; the other way
    // round, the outer quotes would be doubled too. The text a;"b" becomes "a;""b""". A decimal
    // comma needs no quotes, as the separator is ';'.
    const auto veld = [](QString s) {
        if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')) ||
            s.contains(QLatin1Char('\r')))
            s = QLatin1Char('"') + s.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return s;
    };
    QStringList regels;
    QStringList kop;
    for (const QString& k : t.koppen)
        kop << veld(k);
    regels << kop.join(QLatin1Char(';'));
    for (const QVariantList& rij : t.rijen) {
        QStringList velden;
        for (const QVariant& w : rij)
            velden << veld(tekst(w));
        regels << velden.join(QLatin1Char(';'));
    }
    // Lines end in CR LF, the last one included. The byte order mark is added as raw bytes in
    // front of the encoded text and so stands before the first caption.
    return QByteArray("\xEF\xBB\xBF") + regels.join(QStringLiteral("\r\n")).toUtf8() + QByteArray("\r\n");
}

} // namespace Statistieken
