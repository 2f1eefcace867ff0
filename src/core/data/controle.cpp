#include "data/controle.h"

#include "data/fout.h"
#include "data/omzetten.h"
#include "data/recordset.h"
#include "data/reservekopie.h"
#include "data/transactie.h"
#include "data/verbinding.h"

namespace Controle {

namespace {

// Members whose count differs from their open loans, with those loans' items.
const QString kAantallen = QStringLiteral(
    "SELECT * FROM (SELECT l._rowid_ AS Rij, l.Lidnummer AS Lidnummer, l.Voornaam AS Voornaam, l.Naam AS "
    "Naam, "
    "l.AantalOntleend AS AantalOntleend, "
    "(SELECT COUNT(*) FROM tblTransacties t WHERE t.Lidnummer = l.Lidnummer AND t.Ingeleverd = 0) AS Open, "
    "(SELECT group_concat(t.Nummer, ', ') FROM tblTransacties t WHERE t.Lidnummer = l.Lidnummer "
    "AND t.Ingeleverd = 0) AS Items FROM tblLeden l) WHERE COALESCE(AantalOntleend, 0) <> Open "
    "ORDER BY Lidnummer");

// Items whose flag differs from having an open loan, with the borrowers of those loans. Only two kinds
// of item can differ: one marked as lent without an open loan, and one with an open loan that is not
// marked. Each is found from its own side (the marked items, the open loans), so that the loans are
// not looked up for every item; the counts and borrowers are read for those found only.
const QString kVlaggen = QStringLiteral(
    "SELECT b._rowid_ AS Rij, b.Nummer AS Nummer, b.Titel AS Titel, "
    "COALESCE(b.Uitgeleend, 0) <> 0 AS Uitgeleend, "
    "(SELECT COUNT(*) FROM tblTransacties t WHERE t.Nummer = b.Nummer AND t.Ingeleverd = 0) AS Open, "
    "(SELECT group_concat(t.Lidnummer, ', ') FROM tblTransacties t WHERE t.Nummer = b.Nummer "
    "AND t.Ingeleverd = 0) AS Leden FROM tblBoeken b WHERE b._rowid_ IN ("
    "SELECT x._rowid_ FROM tblBoeken x WHERE COALESCE(x.Uitgeleend, 0) <> 0 AND NOT EXISTS "
    "(SELECT 1 FROM tblTransacties t WHERE t.Nummer = x.Nummer AND t.Ingeleverd = 0) "
    "UNION ALL SELECT y._rowid_ FROM tblTransacties t JOIN tblBoeken y ON y.Nummer = t.Nummer "
    "WHERE t.Ingeleverd = 0 AND COALESCE(y.Uitgeleend, 0) = 0) ORDER BY b.Nummer");

const QString kOnbekendeItems = QStringLiteral(
    "SELECT t.Nummer AS Nummer, t.Lidnummer AS Lidnummer, t.UitleenDatum AS UitleenDatum FROM tblTransacties "
    "t "
    "WHERE t.Ingeleverd = 0 AND NOT EXISTS (SELECT 1 FROM tblBoeken b WHERE b.Nummer = t.Nummer) "
    "ORDER BY t.Nummer, t.UitleenDatum");

const QString kDubbel = QStringLiteral(
    "SELECT t.Nummer AS Nummer, t.Lidnummer AS Lidnummer, t.UitleenDatum AS UitleenDatum FROM tblTransacties "
    "t "
    "WHERE t.Ingeleverd = 0 AND t.Nummer IN (SELECT Nummer FROM tblTransacties WHERE Ingeleverd = 0 "
    "GROUP BY Nummer HAVING COUNT(*) > 1) ORDER BY t.Nummer, t.UitleenDatum, t.Lidnummer");

const QString kSchulden = QStringLiteral("SELECT l.Lidnummer AS Lidnummer, l.Voornaam AS Voornaam, l.Naam AS "
                                         "Naam, l.Schuld AS Schuld FROM tblLeden l "
                                         "WHERE l.Schuld < 0 ORDER BY l.Lidnummer");

QString datum(const QString& opgeslagen)
{
    const QDate d = Omzetten::datum(opgeslagen);
    return d.isValid() ? Omzetten::datumKort(d) : QStringLiteral("een onbekende datum");
}

QString lidMetNaam(const Recordset& rs)
{
    const QString naam =
        (rs.tekst(QStringLiteral("Voornaam")) + QLatin1Char(' ') + rs.tekst(QStringLiteral("Naam")))
            .trimmed();
    return QStringLiteral("Lid ") + rs.tekst(QStringLiteral("Lidnummer")) +
           (naam.isEmpty() ? QString() : QStringLiteral(" (") + naam + QLatin1Char(')'));
}

QString openUitleningen(int aantal, const QString& wat)
{
    if (aantal == 0)
        return QStringLiteral("er staat geen uitlening open");
    if (aantal == 1)
        return QStringLiteral("er staat 1 uitlening open (%1)").arg(wat);
    return QStringLiteral("er staan %1 uitleningen open (%2)").arg(aantal).arg(wat);
}

QString aantalTekst(const Recordset& rs)
{
    return rs.isNull(rs.kolomIndex(QStringLiteral("AantalOntleend")))
               ? QStringLiteral("leeg")
               : rs.tekst(QStringLiteral("AantalOntleend"));
}

QString jaNee(bool ja)
{
    return ja ? QStringLiteral("ja") : QStringLiteral("nee");
}

} // namespace

QList<Bevinding> voerUit(Verbinding& v)
{
    QList<Bevinding> uit;
    Recordset rs(v);

    rs.open(QStringLiteral("PRAGMA integrity_check"), {}, Recordset::AlleenLezen);
    for (; !rs.eof(); rs.moveNext())
        if (rs.tekst(0) != QLatin1String("ok"))
            uit.append(
                {Bevinding::Integriteit, QStringLiteral("Integriteitscontrole van SQLite: ") + rs.tekst(0)});

    rs.open(kAantallen, {}, Recordset::AlleenLezen);
    for (; !rs.eof(); rs.moveNext())
        uit.append(
            {Bevinding::AantalOntleend, QStringLiteral("%1: AantalOntleend is %2, maar %3.")
                                            .arg(lidMetNaam(rs), aantalTekst(rs),
                                                 openUitleningen(rs.waarde(QStringLiteral("Open")).toInt(),
                                                                 rs.tekst(QStringLiteral("Items"))))});

    rs.open(kVlaggen, {}, Recordset::AlleenLezen);
    for (; !rs.eof(); rs.moveNext()) {
        const QString item = QStringLiteral("Item %1 (%2)")
                                 .arg(rs.tekst(QStringLiteral("Nummer")), rs.tekst(QStringLiteral("Titel")));
        const int open = rs.waarde(QStringLiteral("Open")).toInt();
        uit.append(
            {Bevinding::Uitgeleend,
             open == 0
                 ? QStringLiteral("%1 staat als uitgeleend, maar er staat geen uitlening open.").arg(item)
                 : QStringLiteral("%1 staat niet als uitgeleend, maar %2.")
                       .arg(item, openUitleningen(open, QStringLiteral("lid ") +
                                                            rs.tekst(QStringLiteral("Leden"))))});
    }

    rs.open(kOnbekendeItems, {}, Recordset::AlleenLezen);
    for (; !rs.eof(); rs.moveNext())
        uit.append({Bevinding::OnbekendItem,
                    QStringLiteral(
                        "De uitlening van item %1 aan lid %2 op %3 staat open, maar item %1 bestaat niet.")
                        .arg(rs.tekst(QStringLiteral("Nummer")), rs.tekst(QStringLiteral("Lidnummer")),
                             datum(rs.tekst(QStringLiteral("UitleenDatum"))))});

    rs.open(kDubbel, {}, Recordset::AlleenLezen);
    while (!rs.eof()) {
        const QString item = rs.tekst(QStringLiteral("Nummer"));
        QStringList leningen;
        for (; !rs.eof() && rs.tekst(QStringLiteral("Nummer")) == item; rs.moveNext())
            leningen << QStringLiteral("aan lid %1 op %2")
                            .arg(rs.tekst(QStringLiteral("Lidnummer")),
                                 datum(rs.tekst(QStringLiteral("UitleenDatum"))));
        uit.append(
            {Bevinding::DubbeleUitlening, QStringLiteral("Item %1 heeft %2 openstaande uitleningen: %3.")
                                              .arg(item)
                                              .arg(leningen.size())
                                              .arg(leningen.join(QStringLiteral(", ")))});
    }

    rs.open(kSchulden, {}, Recordset::AlleenLezen);
    for (; !rs.eof(); rs.moveNext())
        uit.append(
            {Bevinding::NegatieveSchuld,
             QStringLiteral("%1: de schuld is negatief (%2).")
                 .arg(lidMetNaam(rs), Omzetten::geldTekst(rs.waarde(QStringLiteral("Schuld")).toDouble()))});
    return uit;
}

Herstel herstel(Verbinding& v, const QString& map, const QDateTime& moment)
{
    Herstel h;
    if (!v.isOpen() || v.alleenLezen()) {
        h.fout = QStringLiteral("De bibliotheek is alleen-lezen geopend: er kan niets hersteld worden.");
        return h;
    }
    const QList<Bevinding> bevindingen = voerUit(v);
    const auto soort = [&](bool (*past)(const Bevinding&)) {
        return std::any_of(bevindingen.begin(), bevindingen.end(), past);
    };
    if (soort([](const Bevinding& b) { return b.soort == Bevinding::Integriteit; })) {
        h.fout =
            QStringLiteral("Het bestand zelf is beschadigd: er wordt niets hersteld. Zet een reservekopie "
                           "terug met 'lendix-tool terugzetten'.");
        return h;
    }
    if (!soort([](const Bevinding& b) { return b.herstelbaar(); }))
        return h;
    const Reservekopie::Uitkomst kopie = Reservekopie::maak(v, map, moment);
    if (!kopie.gelukt()) {
        h.fout = QStringLiteral("Er wordt niets hersteld zonder reservekopie. ") + kopie.fout;
        return h;
    }
    h.reservekopie = kopie.bestand;
    try {
        Transactie t(v);
        Recordset fout(v), rij(v);
        fout.open(kAantallen, {}, Recordset::AlleenLezen);
        for (; !fout.eof(); fout.moveNext()) {
            rij.open(QStringLiteral("SELECT * FROM tblLeden WHERE _rowid_ = ?"),
                     {fout.waarde(QStringLiteral("Rij"))});
            rij.zetWaarde(QStringLiteral("AantalOntleend"), fout.waarde(QStringLiteral("Open")).toInt());
            rij.update();
            h.wijzigingen << QStringLiteral("%1: AantalOntleend van %2 naar %3.")
                                 .arg(lidMetNaam(fout), aantalTekst(fout),
                                      fout.tekst(QStringLiteral("Open")));
        }
        fout.open(kVlaggen, {}, Recordset::AlleenLezen);
        for (; !fout.eof(); fout.moveNext()) {
            const bool uitgeleend = fout.waarde(QStringLiteral("Open")).toInt() > 0;
            rij.open(QStringLiteral("SELECT * FROM tblBoeken WHERE _rowid_ = ?"),
                     {fout.waarde(QStringLiteral("Rij"))});
            rij.zetWaarde(QStringLiteral("Uitgeleend"), uitgeleend);
            rij.update();
            h.wijzigingen << QStringLiteral("Item %1 (%2): Uitgeleend van %3 naar %4.")
                                 .arg(fout.tekst(QStringLiteral("Nummer")),
                                      fout.tekst(QStringLiteral("Titel")), jaNee(!uitgeleend),
                                      jaNee(uitgeleend));
        }
        t.commit();
    } catch (const Fout& f) {
        h.wijzigingen.clear();
        h.fout = QStringLiteral("Er werd niets hersteld: ") + f.omschrijving();
    }
    return h;
}

} // namespace Controle
