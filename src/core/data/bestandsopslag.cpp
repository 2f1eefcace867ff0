/*
 * Keeps the library's members, items, loans and payments in an SQLite file, through record sets on
 * one shared connection. Reads open a query and copy the current row into a plain struct that
 * carries its rowid; writes use that rowid to find the row again, set columns and call update().
 * New items and members go through a shared insert path that keeps its record sets open during a
 * transaction. Those sets are dropped at each transaction boundary, so begin, commit and rollback
 * should go through this class.
 */
#include "data/bestandsopslag.h"
#include "data/kolomsoort.h"

#include "data/omzetten.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"

#include <algorithm>
#include <iterator>
#include <sqlite3.h>
#include <string_view>

namespace {

const QString kLid = QStringLiteral("SELECT * FROM tblLeden WHERE [Lidnummer] = ?");
const QString kLidMetId = QStringLiteral("SELECT * FROM tblLeden WHERE _rowid_ = ?");
const QString kItem = QStringLiteral("SELECT * FROM tblBoeken WHERE [Nummer] = ?");
const QString kItemMetId = QStringLiteral("SELECT * FROM tblBoeken WHERE _rowid_ = ?");
const QString kLening = QStringLiteral("SELECT * FROM tblTransacties WHERE _rowid_ = ?");
// WHERE 0 matches no row but still gives the table's columns, so a set can be opened for adding
// without reading existing rows.
const QString kNieuweLening = QStringLiteral("SELECT * FROM tblTransacties WHERE 0");
const QString kNieuweBetaling = QStringLiteral("SELECT * FROM tblBetalingen WHERE 0");
const QString kNieuwItem = QStringLiteral("SELECT * FROM tblBoeken WHERE 0");
const QString kNieuwLid = QStringLiteral("SELECT * FROM tblLeden WHERE 0");
const QString kOpenVanItem = QStringLiteral(
    "SELECT * FROM tblTransacties WHERE [Nummer] = ? AND [Ingeleverd] = 0 ORDER BY _rowid_");
const QString kOpenVanLid = QStringLiteral(
    "SELECT * FROM tblTransacties WHERE [Lidnummer] = ? AND [Ingeleverd] = 0 ORDER BY [Nummer], _rowid_");
// Hyphens and case are ignored, so a typed ab12 finds a loan on AB-12. The comparison in ORDER BY
// gives 1 for an exact match and 0 otherwise, and DESC puts the exact one first.
const QString kOpenGetypt = QStringLiteral(
    "SELECT * FROM tblTransacties WHERE [Ingeleverd] = 0 AND "
    "upper(replace([Nummer], '-', '')) = upper(replace(?, '-', '')) ORDER BY [Nummer] = ? DESC");
// A loan without a return date is due on its lending date plus the term: lent on 2024-03-01 with a
// term of 14, it is due on 2024-03-15 and counts as late from 2024-03-16. date() reduces both to
// year-month-day text, which compares in date order. If neither date is usable the result is NULL
// and the loan is not counted.
const QString kTeLaatVanLid = QStringLiteral(
    "SELECT COUNT(*) AS Aantal FROM tblTransacties WHERE [Lidnummer] = ? AND [Ingeleverd] = 0 AND "
    "coalesce(date([DatumTerug]), date([UitleenDatum], printf('+%d days', ?))) < ?");

// Opens the rows of `sql`; false when there are none.
bool vind(Recordset& rs, const QString& sql, const QVariantList& parameters,
          Recordset::Slot slot = Recordset::AlleenLezen)
{
    // After a successful call the callers read the current row at once, without moving to it
    // first.
    rs.open(sql, parameters, slot);
    return rs.recordCount() > 0;
}

// A text column, empty (NULL) kept apart from an empty text.
QString tekst(const Recordset& rs, const char* kolom)
{
    const QString naam = QString::fromLatin1(kolom);
    return rs.isNull(rs.kolomIndex(naam)) ? QString() : rs.tekst(naam);
}

// Keeps an empty number apart from a stored 0, which toInt() alone would merge.
std::optional<int> geheel(const Recordset& rs, const char* kolom)
{
    const QVariant w = rs.waarde(QString::fromLatin1(kolom));
    if (w.isNull())
        return std::nullopt;
    return w.toInt();
}

double bedrag(const Recordset& rs, const char* kolom)
{
    return rs.waarde(QString::fromLatin1(kolom)).toDouble(); // empty counts as 0
}

// The counterpart of tekst() for writing: a null string becomes an empty variant, while an empty
// but non-null string stays a text.
QVariant alsWaarde(const QString& tekst)
{
    return tekst.isNull() ? QVariant() : QVariant(tekst);
}

LidRij lidUit(const Recordset& rs)
{
    LidRij l;
    // The rowid travels with the copy, so that a later write can find the same row even if its
    // number has been changed.
    l.id = rs.rowid();
    l.lidnummer = tekst(rs, "Lidnummer");
    l.naam = tekst(rs, "Naam");
    l.voornaam = tekst(rs, "Voornaam");
    l.status = tekst(rs, "Status");
    l.aantalOntleend = geheel(rs, "AantalOntleend");
    l.schuld = bedrag(rs, "Schuld");
    l.lidgeld = bedrag(rs, "Lidgeld");
    l.betaald = rs.waarde(QStringLiteral("Betaald")).toBool();
    l.betaald2 = rs.waarde(QStringLiteral("Betaald2")).toBool();
    l.datumVerlopen = rs.waarde(QStringLiteral("DatumVerlopen")).toDate();
    return l;
}

ItemRij itemUit(const Recordset& rs)
{
    ItemRij i;
    i.id = rs.rowid();
    i.nummer = tekst(rs, "Nummer");
    i.titel = tekst(rs, "Titel");
    i.aard = tekst(rs, "Aard");
    i.prijs = bedrag(rs, "Prijs");
    i.aantal = geheel(rs, "Aantal");
    i.uitgeleend = rs.waarde(QStringLiteral("Uitgeleend")).toBool();
    return i;
}

LeningRij leningUit(const Recordset& rs)
{
    LeningRij l;
    l.id = rs.rowid();
    l.nummer = tekst(rs, "Nummer");
    l.lidnummer = tekst(rs, "Lidnummer");
    l.naamLid = tekst(rs, "NaamLid");
    l.titel = tekst(rs, "Titel");
    l.aard = tekst(rs, "Aard");
    l.status = tekst(rs, "Status");
    l.uitleenDatum = rs.waarde(QStringLiteral("UitleenDatum")).toDate();
    l.datumTerug = rs.waarde(QStringLiteral("DatumTerug")).toDate();
    l.datumIngeleverd = rs.waarde(QStringLiteral("DatumIngeleverd")).toDate();
    l.ingeleverd = rs.waarde(QStringLiteral("Ingeleverd")).toBool();
    // An empty cell gives 0 here, as it gives false for the flags and an invalid date for the
    // dates.
    l.verlengd = rs.waarde(QStringLiteral("Verlengd")).toInt();
    return l;
}

std::vector<LeningRij> leningenUit(Recordset& rs)
{
    std::vector<LeningRij> uit;
    uit.reserve(std::size_t(rs.recordCount()));
    // Positions in a record set count from 1, unlike the row numbers that tekstOp() and waardeOp()
    // take. The loop leaves the set on its last row.
    for (int rij = 1; rij <= rs.recordCount(); ++rij) {
        rs.setAbsolutePosition(rij);
        uit.push_back(leningUit(rs));
    }
    return uit;
}

// The row of `sql` with that rowid, opened to be written; a row gone meanwhile is a failure of the
// step that read it.
void openOmTeSchrijven(Recordset& rs, const QString& sql, qint64 id)
{
    if (!vind(rs, sql, {id}, Recordset::Optimistisch))
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De rij bestaat niet meer."));
}

// Fills the row being edited or added; the caller still has to call update() to have it written.
void zet(Recordset& rs, const Kolomwaarden& waarden)
{
    for (const auto& [kolom, waarde] : waarden)
        rs.zetWaarde(kolom, waarde);
}

} // namespace

BestandsOpslag::BestandsOpslag(Verbinding& v) : m_v(v) {}

BestandsOpslag::~BestandsOpslag() = default;

void BestandsOpslag::begin()
{
    // Sets kept for adding belong to one transaction, so a new one starts without any.
    m_nieuw.clear();
    m_v.beginTrans();
}

void BestandsOpslag::commit()
{
    // The kept sets are closed before the transaction ends, so none of them is still open on the
    // connection during the commit. A rollback keeps the same order.
    m_nieuw.clear();
    m_v.commitTrans();
}

void BestandsOpslag::rollback()
{
    m_nieuw.clear();
    m_v.rollbackTrans();
}

// Adds one row and returns its rowid. Within a transaction the set opened for `leeg` is kept and
// used again, so adding a thousand items opens one set instead of a thousand. Outside a
// transaction the set lasts for this call alone. The query text is the key, so each table needs
// its own text.
qint64 BestandsOpslag::voegToe(const QString& leeg, const Kolomwaarden& waarden)
{
    Recordset* rs = nullptr;
    std::unique_ptr<Recordset> eenmalig;
    if (m_v.inTransactie()) {
        auto it =
            std::find_if(m_nieuw.begin(), m_nieuw.end(), [&](const auto& p) { return p.first == leeg; });
        if (it == m_nieuw.end()) {
            auto nieuw = std::make_unique<Recordset>(m_v);
            nieuw->open(leeg);
            m_nieuw.emplace_back(leeg, std::move(nieuw));
            it = std::prev(m_nieuw.end());
        }
        rs = it->second.get();
    } else {
        eenmalig = std::make_unique<Recordset>(m_v);
        eenmalig->open(leeg);
        rs = eenmalig.get();
    }
    try {
        rs->addNew();
        zet(*rs, waarden);
        rs->update();
        // The set starts without rows and grows by what is added, so its last row is the new one;
        // rowid() reads from there.
        rs->moveLast();
        return rs->rowid();
    } catch (...) {
        // A row refused halfway leaves the set in the middle of adding: the next one starts anew.
        m_nieuw.clear();
        // The set that rs points to may have been destroyed by the clear above, so nothing may use
        // rs from here on.
        throw;
    }
}

bool BestandsOpslag::inEenheid() const
{
    return m_v.inTransactie();
}

QHash<QString, QVariant> BestandsOpslag::instellingen()
{
    // One row, read at every start: straight from the statement, with the values a record set gives.
    // A record set would compile a second statement to leave the logo in the file, only to read it
    // back for the copy here.
    Opdracht q(m_v, Sql::InstellingenId1);
    if (!q.stap())
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De instellingen van de bibliotheek ontbreken."));
    sqlite3_stmt* st = q.stmt();
    QHash<QString, QVariant> rij;
    for (int k = 0; k < sqlite3_column_count(st); ++k) {
        CelWaarde c;
        switch (sqlite3_column_type(st, k)) {
        case SQLITE_INTEGER:
            c.type = Cel::Int;
            c.i = sqlite3_column_int64(st, k);
            break;
        case SQLITE_FLOAT:
            c.type = Cel::Real;
            c.d = sqlite3_column_double(st, k);
            break;
        case SQLITE_TEXT:
            c.type = Cel::Tekst;
            // This views SQLite's own memory, which lasts no longer than the current step of the
            // statement. It has to be converted before the statement moves on or ends.
            c.bytes = std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, k)),
                                       std::size_t(sqlite3_column_bytes(st, k)));
            break;
        case SQLITE_BLOB: {
            c.type = Cel::Blob;
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, k));
            // SQLite gives a null pointer for a blob of zero length, which becomes an empty view
            // here.
            c.bytes = p ? std::string_view(p, std::size_t(sqlite3_column_bytes(st, k))) : std::string_view();
            break;
        }
        // A NULL cell comes here and leaves the value as it was constructed.
        default:
            break;
        }
        // The declared type of the column decides the conversion along with the storage class,
        // because SQLite has no storage class of its own for dates or booleans.
        rij.insert(QString::fromUtf8(sqlite3_column_name(st, k)),
                   Recordset::vanOpslag(kolomVoorType(QString(), sqlite3_column_decltype(st, k)).soort, c));
    }
    return rij;
}

// The Lees argument has no name because it makes no difference here: this store reads the same way
// whichever is passed. The same holds for the other reads that take one.
std::optional<LidRij> BestandsOpslag::lid(const QString& lidnummer, Lees)
{
    Recordset rs(m_v);
    if (!vind(rs, kLid, {lidnummer}))
        return std::nullopt;
    return lidUit(rs);
}

std::optional<LidRij> BestandsOpslag::lidMetId(qint64 id, Lees)
{
    Recordset rs(m_v);
    if (!vind(rs, kLidMetId, {id}))
        return std::nullopt;
    return lidUit(rs);
}

std::optional<ItemRij> BestandsOpslag::item(const QString& nummer, Lees)
{
    Recordset rs(m_v);
    if (!vind(rs, kItem, {nummer}))
        return std::nullopt;
    return itemUit(rs);
}

std::optional<ItemRij> BestandsOpslag::itemMetId(qint64 id, Lees)
{
    Recordset rs(m_v);
    if (!vind(rs, kItemMetId, {id}))
        return std::nullopt;
    return itemUit(rs);
}

std::optional<LeningRij> BestandsOpslag::lening(qint64 id, Lees)
{
    Recordset rs(m_v);
    if (!vind(rs, kLening, {id}))
        return std::nullopt;
    return leningUit(rs);
}

// Gives a list because the query does not limit an item to one open loan; without open loans the
// list is empty.
std::vector<LeningRij> BestandsOpslag::openLeningenVanItem(const QString& nummer)
{
    Recordset rs(m_v);
    rs.open(kOpenVanItem, {nummer}, Recordset::AlleenLezen);
    return leningenUit(rs);
}

std::vector<LeningRij> BestandsOpslag::openLeningenVanLid(const QString& lidnummer, Lees)
{
    Recordset rs(m_v);
    rs.open(kOpenVanLid, {lidnummer}, Recordset::AlleenLezen);
    return leningenUit(rs);
}

std::optional<qint64> BestandsOpslag::openLeningVanGetypt(const QString& nummer)
{
    Recordset rs(m_v);
    // The number is bound twice, once for the loose match and once to rank the exact one. When
    // several loans match, the first row decides.
    if (!vind(rs, kOpenGetypt, {nummer, nummer}))
        return std::nullopt;
    return rs.rowid();
}

int BestandsOpslag::aantalOpen(const QString& lidnummer)
{
    Recordset rs(m_v);
    rs.open(Sql::AantalOpenVanLid, {lidnummer}, Recordset::AlleenLezen);
    return rs.waarde(QStringLiteral("Aantal")).toInt();
}

int BestandsOpslag::aantalTeLaat(const QString& lidnummer, int termijn, const QDate& vandaag)
{
    Recordset rs(m_v);
    // The values follow the order of the question marks. Today is passed as stored date text, to
    // compare with what date() returns.
    rs.open(kTeLaatVanLid, {lidnummer, termijn, Omzetten::datumOpslag(vandaag)}, Recordset::AlleenLezen);
    // A COUNT gives one row even when nothing matches, so there is no empty set to test for.
    return rs.waarde(QStringLiteral("Aantal")).toInt();
}

// Ingeleverd and Verlengd are not set, so they keep what a new row starts with; the queries for
// open loans look for Ingeleverd = 0.
qint64 BestandsOpslag::voegLeningToe(const LeningRij& l)
{
    Recordset rs(m_v);
    rs.open(kNieuweLening);
    rs.addNew();
    rs.zetWaarde(QStringLiteral("Nummer"), alsWaarde(l.nummer));
    rs.zetWaarde(QStringLiteral("Lidnummer"), alsWaarde(l.lidnummer));
    rs.zetWaarde(QStringLiteral("UitleenDatum"), l.uitleenDatum);
    // Without a valid date the column is left alone, and kTeLaatVanLid then reckons from the
    // lending date.
    if (l.datumTerug.isValid())
        rs.zetWaarde(QStringLiteral("DatumTerug"), l.datumTerug);
    rs.zetWaarde(QStringLiteral("NaamLid"), alsWaarde(l.naamLid));
    rs.zetWaarde(QStringLiteral("Titel"), alsWaarde(l.titel));
    rs.zetWaarde(QStringLiteral("Aard"), alsWaarde(l.aard));
    rs.zetWaarde(QStringLiteral("Status"), alsWaarde(l.status));
    rs.update();
    rs.moveLast();
    return rs.rowid();
}

// Changes the loan row alone. The item's flag and the member's count are written by
// zetUitgeleend() and wijzigLid(), so a caller that needs all three to agree puts them in one
// transaction.
void BestandsOpslag::sluitLening(qint64 id, const QDate& ingeleverd)
{
    Recordset rs(m_v);
    openOmTeSchrijven(rs, kLening, id);
    rs.zetWaarde(QStringLiteral("Ingeleverd"), true);
    rs.zetWaarde(QStringLiteral("DatumIngeleverd"), ingeleverd);
    rs.update();
}

// `verlengd` is the new total of renewals, written as given and not added to the stored one.
void BestandsOpslag::verlengLening(qint64 id, const QDate& datumTerug, int verlengd)
{
    Recordset rs(m_v);
    openOmTeSchrijven(rs, kLening, id);
    rs.zetWaarde(QStringLiteral("DatumTerug"), datumTerug);
    rs.zetWaarde(QStringLiteral("Verlengd"), verlengd);
    rs.update();
}

void BestandsOpslag::zetUitgeleend(qint64 itemId, bool uitgeleend)
{
    Recordset rs(m_v);
    openOmTeSchrijven(rs, kItemMetId, itemId);
    rs.zetWaarde(QStringLiteral("Uitgeleend"), uitgeleend);
    rs.update();
}

void BestandsOpslag::wijzigLid(qint64 lidId, const LidWijziging& w)
{
    Recordset rs(m_v);
    openOmTeSchrijven(rs, kLidMetId, lidId);
    // Each test asks whether a value was given, not what it is: a debt of 0 or a flag of false is
    // written, while an absent one leaves the column as it was.
    if (w.aantalOntleend)
        rs.zetWaarde(QStringLiteral("AantalOntleend"), *w.aantalOntleend);
    if (w.schuld)
        rs.zetWaarde(QStringLiteral("Schuld"), *w.schuld);
    if (w.betaald)
        rs.zetWaarde(QStringLiteral("Betaald"), *w.betaald);
    if (w.betaald2)
        rs.zetWaarde(QStringLiteral("Betaald2"), *w.betaald2);
    if (w.datumVerlopen)
        rs.zetWaarde(QStringLiteral("DatumVerlopen"), *w.datumVerlopen);
    rs.update();
}

void BestandsOpslag::voegBetalingToe(const BetalingRij& b)
{
    Recordset rs(m_v);
    rs.open(kNieuweBetaling);
    rs.addNew();
    // Written from year down to second with leading zeros, so that sorting the text also sorts by
    // time.
    rs.zetWaarde(QStringLiteral("Tijdstip"), b.tijdstip.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    rs.zetWaarde(QStringLiteral("Lidnummer"), alsWaarde(b.lidnummer));
    rs.zetWaarde(QStringLiteral("NaamLid"), alsWaarde(b.naamLid));
    rs.zetWaarde(QStringLiteral("Soort"), b.soort);
    rs.zetWaarde(QStringLiteral("Bedrag"), b.bedrag);
    rs.update();
}

qint64 BestandsOpslag::voegItemToe(const ItemGegevens& item)
{
    return voegToe(kNieuwItem, kolomwaarden(item));
}

void BestandsOpslag::wijzigItem(qint64 id, const ItemGegevens& item)
{
    Recordset rs(m_v);
    openOmTeSchrijven(rs, kItemMetId, id);
    zet(rs, kolomwaarden(item));
    rs.update();
}

qint64 BestandsOpslag::voegLidToe(const NieuwLid& lid)
{
    return voegToe(kNieuwLid, kolomwaarden(lid));
}

// Writes every column that kolomwaarden() gives for the member, whereas wijzigLid() touches just
// the ones its caller filled in.
void BestandsOpslag::wijzigLidGegevens(qint64 id, const LidGegevens& lid)
{
    Recordset rs(m_v);
    openOmTeSchrijven(rs, kLidMetId, id);
    zet(rs, kolomwaarden(lid));
    rs.update();
}

bool BestandsOpslag::verwijder(const QString& tabel, qint64 id)
{
    // The name goes into the SQL text, so only the library's own tables are accepted.
    if (!Schema::tabellen().contains(tabel))
        throw Fout(FoutOngeldigArgument, QStringLiteral("De tabel ") + tabel + QStringLiteral(" bestaat niet."));
    Recordset rs(m_v);
    // A row that is already gone gives false here, where the other writes by rowid throw.
    if (!vind(rs, QStringLiteral("SELECT * FROM %1 WHERE _rowid_ = ?").arg(tabel), {id}, Recordset::Optimistisch))
        return false;
    rs.deleteRecord();
    return true;
}

void BestandsOpslag::bewaarInstellingen(const Kolomwaarden& waarden)
{
    Recordset rs(m_v);
    // Settings are changed in the existing row and no row is created, so a missing one fails just
    // as it does in instellingen().
    if (!vind(rs, Sql::InstellingenId1, {}, Recordset::Optimistisch))
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De instellingen van de bibliotheek ontbreken."));
    // Columns that are not among the values given keep their contents.
    zet(rs, waarden);
    rs.update();
}

// The set is handed over unopened and belongs to the caller, who opens it with a query. It works
// on this store's connection, so it should be gone before that is.
std::unique_ptr<Recordset> BestandsOpslag::nieuweSet()
{
    return std::make_unique<Recordset>(m_v);
}
