#include "data/controle.h"

#include "data/bestandsopslag.h"

#include "data/fout.h"
#include "data/omzetten.h"
#include "data/recordset.h"
#include "data/reservekopie.h"
#include "data/tabellezer.h"
#include "data/verbinding.h"
#include "data/vooruitlezen.h"

#include <QHash>
#include <optional>
#include <sqlite3.h>

namespace Controle {

namespace {

// Each rule's query names the rows that break it, in the order they are reported. On a sound file one
// pass over each table first finds the rows that may break a rule (Gevonden), and each query reads only
// those, named where the query has %1 (kGevonden).

// Members whose count differs from their open loans, with those loans' items.
const QString kAantallen = QStringLiteral(
    "SELECT * FROM (SELECT l._rowid_ AS Rij, l.Lidnummer AS Lidnummer, l.Voornaam AS Voornaam, l.Naam AS "
    "Naam, "
    "l.AantalOntleend AS AantalOntleend, "
    "(SELECT COUNT(*) FROM tblTransacties t WHERE t.Lidnummer = l.Lidnummer AND t.Ingeleverd = 0) AS Open, "
    "(SELECT group_concat(t.Nummer, ', ') FROM tblTransacties t WHERE t.Lidnummer = l.Lidnummer "
    "AND t.Ingeleverd = 0) AS Items FROM tblLeden l%1) WHERE COALESCE(AantalOntleend, 0) <> Open "
    "ORDER BY Lidnummer");

// Items whose flag differs from having an open loan, with the borrowers of those loans.
const QString kVlaggen = QStringLiteral(
    "SELECT b._rowid_ AS Rij, b.Nummer AS Nummer, b.Titel AS Titel, "
    "COALESCE(b.Uitgeleend, 0) <> 0 AS Uitgeleend, "
    "(SELECT COUNT(*) FROM tblTransacties t WHERE t.Nummer = b.Nummer AND t.Ingeleverd = 0) AS Open, "
    "(SELECT group_concat(t.Lidnummer, ', ') FROM tblTransacties t WHERE t.Nummer = b.Nummer "
    "AND t.Ingeleverd = 0) AS Leden FROM tblBoeken b WHERE %1 ORDER BY b.Nummer");
// Without a pass, only two kinds of item can differ: one marked as lent without an open loan, and one
// with an open loan that is not marked. Each is found from its own side (the marked items, the open
// loans), so that the loans are not looked up for every item.
const QString kElkeVlag = QStringLiteral(
    "b._rowid_ IN (SELECT x._rowid_ FROM tblBoeken x WHERE COALESCE(x.Uitgeleend, 0) <> 0 AND NOT EXISTS "
    "(SELECT 1 FROM tblTransacties t WHERE t.Nummer = x.Nummer AND t.Ingeleverd = 0) "
    "UNION ALL SELECT y._rowid_ FROM tblTransacties t JOIN tblBoeken y ON y.Nummer = t.Nummer "
    "WHERE t.Ingeleverd = 0 AND COALESCE(y.Uitgeleend, 0) = 0)");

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
                                         "WHERE l.Schuld < 0%1 ORDER BY l.Lidnummer");

// The open loans counted per value of a member's or an item's number, as SQL's = pairs them with the
// rows. Both columns have text affinity: a value is a text, a blob or NULL. A text and a blob with the
// same bytes are not equal, so they are counted apart; NULL equals nothing, so it has no count.
class Tellingen {
public:
    struct Telling {
        int open = 0;
        bool gemerkt = false; // an item marked as lent has this number
    };
    // The count of the value in column `kolom` of the current row; null for NULL, or when there is
    // none and `maak` is false.
    Telling* zoek(sqlite3_stmt* st, int kolom, bool maak)
    {
        const int soort = sqlite3_column_type(st, kolom);
        if (soort == SQLITE_NULL)
            return nullptr;
        const bool tekst = soort == SQLITE_TEXT;
        const char* data = tekst ? reinterpret_cast<const char*>(sqlite3_column_text(st, kolom))
                                 : static_cast<const char*>(sqlite3_column_blob(st, kolom));
        // Looked up without a copy: a copy is made only for a new value.
        const QByteArray sleutel = QByteArray::fromRawData(data, sqlite3_column_bytes(st, kolom));
        QHash<QByteArray, Telling>& h = tekst ? m_teksten : m_blobs;
        auto it = h.find(sleutel);
        if (it == h.end()) {
            if (!maak)
                return nullptr;
            it = h.insert(QByteArray(sleutel.constData(), sleutel.size()), {});
        }
        return &it.value();
    }
    // f(tekst, value, count) for every value.
    template <typename F> void perWaarde(F&& f) const
    {
        for (auto it = m_teksten.cbegin(); it != m_teksten.cend(); ++it)
            f(true, it.key(), it.value());
        for (auto it = m_blobs.cbegin(); it != m_blobs.cend(); ++it)
            f(false, it.key(), it.value());
    }

private:
    QHash<QByteArray, Telling> m_teksten, m_blobs;
};

// The rows that may break a rule, found in one pass over each table: the open loans counted per member
// and per item, then every member against their count, and the items marked as lent against theirs.
// An item with an open loan that was not among those is looked up by its number: it is not marked, or
// it does not exist. Only on a file that passed the integrity check, whose indexes hold what the tables
// hold; the rules' queries then read only these rows.
struct Gevonden {
    QList<qint64> leden;    // members whose count may differ from their open loans
    QList<qint64> items;    // items whose flag differs from having an open loan
    QList<qint64> schulden; // members who owe less than nothing
    bool onbekendItem = false;
    bool dubbeleUitlening = false;
};

Gevonden zoek(Verbinding& v)
{
    Gevonden g;
    Tellingen perLid, perItem;
    Opdracht leningen(v, QStringLiteral("SELECT Lidnummer, Nummer FROM tblTransacties WHERE Ingeleverd = 0"));
    while (leningen.stap()) {
        if (Tellingen::Telling* t = perLid.zoek(leningen.stmt(), 0, true))
            ++t->open;
        if (Tellingen::Telling* t = perItem.zoek(leningen.stmt(), 1, true))
            g.dubbeleUitlening |= ++t->open > 1;
        else
            g.onbekendItem = true; // an item without a number never exists
    }

    Opdracht leden(v, QStringLiteral("SELECT _rowid_, Lidnummer, AantalOntleend, Schuld < 0 FROM tblLeden"));
    for (sqlite3_stmt* st = leden.stmt(); leden.stap();) {
        const Tellingen::Telling* t = perLid.zoek(st, 1, false);
        const int open = t ? t->open : 0;
        // A count equal to the loans is a whole number or, for none, empty; anything else differs.
        const int soort = sqlite3_column_type(st, 2);
        if (!(soort == SQLITE_INTEGER && sqlite3_column_int64(st, 2) == open) &&
            !(soort == SQLITE_NULL && open == 0))
            g.leden << sqlite3_column_int64(st, 0);
        if (sqlite3_column_int(st, 3) == 1)
            g.schulden << sqlite3_column_int64(st, 0);
    }

    Opdracht gemerkt(
        v, QStringLiteral("SELECT _rowid_, Nummer FROM tblBoeken WHERE COALESCE(Uitgeleend, 0) <> 0"));
    for (sqlite3_stmt* st = gemerkt.stmt(); gemerkt.stap();) {
        if (Tellingen::Telling* t = perItem.zoek(st, 1, false))
            t->gemerkt = true;
        else
            g.items << sqlite3_column_int64(st, 0);
    }
    Opdracht item(
        v, QStringLiteral("SELECT _rowid_ FROM tblBoeken WHERE Nummer = ? AND COALESCE(Uitgeleend, 0) = 0"));
    perItem.perWaarde([&](bool tekst, const QByteArray& nummer, const Tellingen::Telling& t) {
        if (t.gemerkt)
            return;
        sqlite3_stmt* st = item.stmt();
        sqlite3_reset(st);
        if (tekst)
            sqlite3_bind_text(st, 1, nummer.constData(), int(nummer.size()), SQLITE_STATIC);
        else
            sqlite3_bind_blob(st, 1, nummer.constData(), int(nummer.size()), SQLITE_STATIC);
        bool bestaat = false;
        for (; item.stap(); bestaat = true)
            g.items << sqlite3_column_int64(st, 0);
        g.onbekendItem |= !bestaat;
    });
    return g;
}

// A rule's query, over the rows the pass found or, without a pass, over every row. The rows go in as one
// parameter, a JSON array of rowids, however many there are.
const QString kGevonden = QStringLiteral("_rowid_ IN (SELECT value FROM json_each(?))");

QString json(const QList<qint64>& rijen)
{
    QStringList uit;
    uit.reserve(rijen.size());
    for (const qint64 rij : rijen)
        uit << QString::number(rij);
    return QLatin1Char('[') + uit.join(QLatin1Char(',')) + QLatin1Char(']');
}

Vraag aantallen(const std::optional<Gevonden>& g)
{
    if (!g)
        return {kAantallen.arg(QString()), {}};
    return {kAantallen.arg(QStringLiteral(" WHERE l.") + kGevonden), {json(g->leden)}};
}

Vraag vlaggen(const std::optional<Gevonden>& g)
{
    if (!g)
        return {kVlaggen.arg(kElkeVlag), {}};
    return {kVlaggen.arg(QStringLiteral("b.") + kGevonden), {json(g->items)}};
}

Vraag schulden(const std::optional<Gevonden>& g)
{
    if (!g)
        return {kSchulden.arg(QString()), {}};
    return {kSchulden.arg(QStringLiteral(" AND l.") + kGevonden), {json(g->schulden)}};
}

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

// Opens a rule's query, or leaves `rs` without rows when there is none: nothing it could report was found.
void lees(Recordset& rs, const std::optional<Vraag>& vraag)
{
    if (vraag)
        rs.open(vraag->sql, vraag->parameters, Recordset::AlleenLezen);
    else
        rs.close();
}

// The file's queries: over the rows the pass found, or over every row without one.
Regels regelsOpBestand(const std::optional<Gevonden>& g)
{
    Regels r;
    const auto als = [](bool nodig, Vraag v) { return nodig ? std::optional<Vraag>(std::move(v)) : std::nullopt; };
    r.aantallen = als(!g || !g->leden.isEmpty(), aantallen(g));
    r.vlaggen = als(!g || !g->items.isEmpty(), vlaggen(g));
    r.onbekendeItems = als(!g || g->onbekendItem, onbekendeItems());
    r.dubbeleUitleningen = als(!g || g->dubbeleUitlening, dubbeleUitleningen());
    r.schulden = als(!g || !g->schulden.isEmpty(), schulden(g));
    return r;
}

QString jaNee(bool ja)
{
    return ja ? QStringLiteral("ja") : QStringLiteral("nee");
}

} // namespace

QList<Bevinding> voerUit(Verbinding& v)
{
    QList<Bevinding> uit;
    // One state of the file for the integrity check, the pass and the rules, in one read transaction:
    // the pass trusts what the check saw, and a statement run once for each of many rows (the look-up
    // of an item by its number) does not take and drop the file's lock each time.
    const TabelLezer::Leesmoment moment(v);
    // Everything is read here, much of it twice (the members' counts lie behind their photos):
    // in runs of pages rather than a page at a time.
    const Vooruitlezen::Venster vooruit(v.handle());
    Recordset rs(v);

    rs.open(QStringLiteral("PRAGMA integrity_check"), {}, Recordset::AlleenLezen);
    for (; !rs.eof(); rs.moveNext())
        if (rs.tekst(0) != QLatin1String("ok"))
            uit.append(
                {Bevinding::Integriteit, QStringLiteral("Integriteitscontrole van SQLite: ") + rs.tekst(0)});
    // The pass is trusted on a sound file only, where the indexes hold what the tables hold; on a
    // damaged one each rule's query looks at every row itself.
    std::optional<Gevonden> g;
    if (uit.isEmpty())
        g = zoek(v);
    uit << meld(rs, regelsOpBestand(g));
    return uit;
}

Vraag onbekendeItems()
{
    return {kOnbekendeItems, {}};
}

Vraag dubbeleUitleningen()
{
    return {kDubbel, {}};
}

Vraag negatieveSchulden()
{
    return schulden(std::nullopt);
}

QList<Bevinding> meld(Recordset& rs, const Regels& regels)
{
    QList<Bevinding> uit;
    lees(rs, regels.aantallen);
    for (; !rs.eof(); rs.moveNext())
        uit.append(
            {Bevinding::AantalOntleend, QStringLiteral("%1: AantalOntleend is %2, maar %3.")
                                            .arg(lidMetNaam(rs), aantalTekst(rs),
                                                 openUitleningen(rs.waarde(QStringLiteral("Open")).toInt(),
                                                                 rs.tekst(QStringLiteral("Items"))))});

    lees(rs, regels.vlaggen);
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

    lees(rs, regels.onbekendeItems);
    for (; !rs.eof(); rs.moveNext())
        uit.append({Bevinding::OnbekendItem,
                    QStringLiteral(
                        "De uitlening van item %1 aan lid %2 op %3 staat open, maar item %1 bestaat niet.")
                        .arg(rs.tekst(QStringLiteral("Nummer")), rs.tekst(QStringLiteral("Lidnummer")),
                             datum(rs.tekst(QStringLiteral("UitleenDatum"))))});

    lees(rs, regels.dubbeleUitleningen);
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

    lees(rs, regels.schulden);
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
        BestandsOpslag opslag(v);
        Eenheid e(opslag);
        Recordset fout(v);
        // Sought again inside the transaction, which nothing else writes in until it ends.
        h.wijzigingen = herstelTellers(opslag, fout, regelsOpBestand(zoek(v)));
        e.commit();
    } catch (const Fout& f) {
        h.wijzigingen.clear();
        h.fout = QStringLiteral("Er werd niets hersteld: ") + f.omschrijving();
    }
    return h;
}

QStringList herstelTellers(Opslag& o, Recordset& fout, const Regels& regels)
{
    QStringList wijzigingen;
    lees(fout, regels.aantallen);
    for (; !fout.eof(); fout.moveNext()) {
        LidWijziging w;
        w.aantalOntleend = fout.waarde(QStringLiteral("Open")).toInt();
        o.wijzigLid(fout.waarde(QStringLiteral("Rij")).toLongLong(), w);
        wijzigingen << QStringLiteral("%1: AantalOntleend van %2 naar %3.")
                           .arg(lidMetNaam(fout), aantalTekst(fout), fout.tekst(QStringLiteral("Open")));
    }
    lees(fout, regels.vlaggen);
    for (; !fout.eof(); fout.moveNext()) {
        const bool uitgeleend = fout.waarde(QStringLiteral("Open")).toInt() > 0;
        o.zetUitgeleend(fout.waarde(QStringLiteral("Rij")).toLongLong(), uitgeleend);
        wijzigingen << QStringLiteral("Item %1 (%2): Uitgeleend van %3 naar %4.")
                           .arg(fout.tekst(QStringLiteral("Nummer")), fout.tekst(QStringLiteral("Titel")),
                                jaNee(!uitgeleend), jaNee(uitgeleend));
    }
    return wijzigingen;
}

} // namespace Controle
