/*
 * Holds the rows of one SQL statement in memory and lets a caller walk, filter, sort, search and
 * change them there. Rows keep the number they got when read; the view m_zicht lists the numbers
 * of the rows to show, in order, and m_pos is an index into that view, not a row number. Changed
 * values wait in m_wijzigingen, in stored form, until update writes them and reads the row back.
 * Rows come from a Bladerbron when one was given, else from SQLite. Whoever loads rows anew must
 * rebuild the view, then emit weergaveGewijzigd, then set the position, as open and requery do.
 */
#include "data/recordset.h"
#include "data/kolomsoort.h"
#include "storage/bladerbron.h"

#include "data/fout.h"
#include "data/omzetten.h"
#include "data/verbinding.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace {

Fout geenHuidigRecord()
{
    return Fout(FoutGeenHuidigRecord,
                QStringLiteral("BOF of EOF is waar, of het huidige record werd verwijderd."));
}

Fout typeConflict(const QString& kolom)
{
    return Fout(FoutTypeConflict,
                QStringLiteral("De waarde past niet bij het soort van het veld '%1'.").arg(kolom));
}

// Amounts are kept as numbers with a decimal comma of at most 15 significant digits: above a
// thousand million the cents would no longer show.
constexpr double kGrootsteBedrag = 1e9;

// Bool is not among them: naarOpslag treats it apart, because true is stored as -1 and not as 1.
bool isGetalType(const QVariant& w)
{
    switch (w.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// "SELECT <columns> FROM <table> [WHERE ...]": a set over one table, which can write back.
const QRegularExpression& enkeleTabel()
{
    // Captures the column list, the table name (with its brackets, if any) and the tail: "select
    // Naam from [Leden] where Nr > 3" gives "Naam", "[Leden]" and " where Nr > 3". The tail must
    // be empty, a semicolon, or begin with WHERE or ORDER BY, so a join, a second table or an
    // alias right after the table name does not match.
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(.+?)\\s+from\\s+(\\[[A-Za-z_]\\w*\\]|[A-Za-z_]\\w*)(\\s+(?:where|"
                       "order\\s+by)\\b.*|\\s*;?\\s*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// Any word character: a tail after the table with one filters or orders the rows.
const QRegularExpression& woordteken()
{
    static const QRegularExpression re(QStringLiteral("\\w"));
    return re;
}

// A picture column's value as bytes: a picture as it is, a text as UTF-8, nothing as empty.
QByteArray alsBytes(const QVariant& w)
{
    return w.typeId() == QMetaType::QByteArray ? w.toByteArray() : w.toString().toUtf8();
}

// SQLite cannot write a ] inside a bracketed name, hence the check on it in luieSelectie.
QString haakjes(const QString& naam)
{
    return QLatin1Char('[') + naam + QLatin1Char(']');
}

// The columns a set reads in place of its pictures: each picture's size and whether it is one. Not
// possible (gaat false) when a name cannot stand in brackets or occurs twice.
struct LuieSelectie {
    bool gaat = true;
    QString selectie;      // lendix_rowid, the columns, then one flag per picture column
    std::vector<int> vlag; // per column: where its flag is read, -1 for others
};

// The result refers into the hash, where a later insert may move the entries: use or copy it
// before the next call on the same thread, as laad does.
const LuieSelectie& luieSelectie(const std::vector<Kolom>& kolommen)
{
    // Made once for each list of columns: a register opens the same few sets row after row.
    thread_local QHash<QString, LuieSelectie> gemaakt;
    // The sign after each name is also part of the key: it tells a picture column from another, so
    // the same names with other kinds get a selection of their own.
    QString sleutel;
    for (const Kolom& k : kolommen) {
        sleutel += k.naam;
        sleutel += k.soort == Soort::Afbeelding ? QChar(0x1e) : QChar(0x1f);
    }
    auto it = gemaakt.constFind(sleutel);
    if (it != gemaakt.constEnd())
        return *it;
    LuieSelectie lui;
    const int n = int(kolommen.size());
    lui.vlag.assign(std::size_t(n), -1);
    QStringList delen{QStringLiteral("[lendix_rowid]")}, vlaggen;
    QStringList gezien;
    for (int k = 0; k < n && lui.gaat; ++k) {
        const QString& naam = kolommen[std::size_t(k)].naam;
        // Names are compared without regard to case, as SQLite does; a name that occurs twice
        // would be ambiguous in the outer SELECT. A list that fails here is remembered too, with
        // gaat false.
        lui.gaat = !naam.contains(QLatin1Char(']')) && !gezien.contains(naam, Qt::CaseInsensitive);
        gezien << naam;
        if (kolommen[std::size_t(k)].soort != Soort::Afbeelding) {
            delen << haakjes(naam);
            continue;
        }
        // Only a blob is replaced by its length. A text or a null in a picture column comes
        // through as it is, and its flag of 0 tells leesRij that the value is not a size.
        delen
            << QStringLiteral("CASE WHEN typeof(%1) = 'blob' THEN length(%1) ELSE %1 END").arg(haakjes(naam));
        // Column 0 is the rowid, 1 to n are the columns, and the flags follow. With three columns
        // of which the last two are pictures, their flags are read at 4 and 5.
        lui.vlag[std::size_t(k)] = n + 1 + int(vlaggen.size());
        vlaggen << QStringLiteral("typeof(%1) = 'blob'").arg(haakjes(naam));
    }
    lui.selectie = (delen + vlaggen).join(QStringLiteral(", "));
    return *gemaakt.insert(sleutel, lui);
}

} // namespace

Recordset::Recordset(Verbinding& verbinding, QObject* parent) : QObject(parent), m_v(verbinding) {}

namespace {
// One connection, not opened here, that gives m_v something to refer to when the rows come from a
// Bladerbron. Code that reads or writes rows must test m_bron before it touches m_v.
Verbinding& zonderBestand()
{
    static Verbinding geen;
    return geen;
}
} // namespace

Recordset::Recordset(Bladerbron& bron, QObject* parent) : QObject(parent), m_v(zonderBestand()), m_bron(&bron) {}

Recordset::~Recordset() = default;

// First tries the statement with the rowid added in front, which is what makes writing back and
// late reading of pictures possible, and falls back to the statement as given. The set starts
// without filter or sorting, on its first row.
void Recordset::open(const QString& sql, const QVariantList& parameters, Slot slot)
{
    close();
    m_sql = sql;
    m_parameters = parameters;
    m_slot = slot;
    m_tabel.clear();
    m_kolomLijst.clear();
    m_staart.clear();
    m_sqlUitgevoerd = sql;
    const auto m = enkeleTabel().match(sql);
    m_heleTabel = false;
    // A parenthesis in the column list may be a function such as Count(*), whose result is not a
    // row of the table. Such a set gets no table name and is read as it was written.
    if (m.hasMatch() && !m.captured(1).contains(QLatin1Char('('))) {
        // True only when the rows are the whole table: no parameters and no word in the tail, so "
        // ; " still counts but " where Nr > 3" does not. werkBij depends on it, since it cannot
        // tell whether a written row belongs in a selection.
        m_heleTabel = parameters.isEmpty() && !m.captured(3).contains(woordteken());
        m_kolomLijst = m.captured(1);
        m_tabel = m.captured(2).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        m_staart = m.captured(3);
        // The alias matters: luieSelectie asks for lendix_rowid by name when this statement is
        // wrapped in another, and leesRij expects it as the first column.
        m_sqlUitgevoerd = QStringLiteral("SELECT _rowid_ AS lendix_rowid, ") + m_kolomLijst +
                          QStringLiteral(" FROM ") + haakjes(m_tabel) + m.captured(3);
    }
    try {
        laad();
    } catch (const Fout&) {
        // Without a table name the statement already ran as written, so a second try would only
        // fail in the same way.
        if (m_tabel.isEmpty())
            throw;
        // Not a plain table (a view, say): read it as it was written, without writing back.
        m_tabel.clear();
        m_heleTabel = false;
        m_sqlUitgevoerd = sql;
        laad();
    }
    // Set after a successful load, so a statement that throws leaves the set closed.
    m_open = true;
    m_filter.reset();
    m_filterTekst.clear();
    m_sort.clear();
    m_sortTekst.clear();
    herbouwZicht();
    emit weergaveGewijzigd();
    zetPos(0);
}

// Replaces columns and rows and drops pending changes, also those of a record being added. m_zicht
// still holds the old row numbers afterwards, so the caller has to call herbouwZicht before
// anything looks at a row.
void Recordset::laad()
{
    if (m_bron) {
        // Emptied first and filled in after the read: if reading throws, no stamp is left and the
        // next requery reads again. The stamp itself is taken before the read, so a change made
        // meanwhile is noticed.
        m_bronStand.reset();
        const std::optional<quint64> stand = m_bron->stand();
        vergeetGelezen();
        m_wijzigingen.clear();
        m_toevoegen = false;
        m_kolommen = m_bron->lees({m_sql, m_parameters, m_tabel, m_kolomLijst, m_staart}, m_rijen);
        m_bronStand = stand;
        m_geladenAantal = m_rijen.aantal();
        return;
    }
    // Taken before reading: a commit while the rows are read makes the next requery read again.
    m_geladen.reset();
    // Kept in locals until all rows are in. A throw on the way leaves m_geladen empty, which makes
    // the next requery read everything.
    const std::optional<Verbinding::Stand> stand = m_v.stand();
    const quint64 journaal = m_v.journaalPositie();
    Opdracht op(m_v, m_sqlUitgevoerd);
    op.bindAlle(m_parameters);
    sqlite3_stmt* st = op.stmt();
    // Column k of the set is column k + eerste of the statement: the rowid in front shifts
    // everything by one when there is a table.
    const int eerste = m_tabel.isEmpty() ? 0 : 1;
    const int n = sqlite3_column_count(st) - eerste;
    m_kolommen.assign(std::size_t(n), Kolom{});
    std::vector<bool> zonderType(std::size_t(n), false);
    for (int k = 0; k < n; ++k) {
        m_kolommen[std::size_t(k)].naam = QString::fromUtf8(sqlite3_column_name(st, k + eerste));
        // Names and declared types come from this statement even when the other one below delivers
        // the rows, because there a picture column is a CASE expression, which has no declared
        // type.
        const char* decl = sqlite3_column_decltype(st, k + eerste);
        zonderType[std::size_t(k)] = decl == nullptr;
        m_kolommen[std::size_t(k)] = kolomVoorType(m_kolommen[std::size_t(k)].naam, decl);
    }
    m_rijen.wis(n);
    vergeetGelezen();
    m_wijzigingen.clear();
    m_toevoegen = false;
    // SQLite loads a picture it hands back, page by page through its cache, even when only its size
    // is kept: ask for the size and the type instead, which it reads from the row's header.
    std::unique_ptr<Opdracht> zonderFotos;
    m_luiVlag.assign(std::size_t(n), -1);
    m_luieSelectie.clear();
    m_luiePosities.clear();
    // Without a rowid a picture could not be fetched later, so a set without a table keeps its
    // pictures in memory in full.
    if (eerste && std::any_of(m_kolommen.begin(), m_kolommen.end(),
                              [](const Kolom& k) { return k.soort == Soort::Afbeelding; })) {
        const LuieSelectie& lui = luieSelectie(m_kolommen);
        if (lui.gaat) {
            m_luiVlag = lui.vlag;
            try {
                // The whole statement becomes a subquery, so its parameters keep their numbers and
                // are bound in the same way.
                zonderFotos = std::make_unique<Opdracht>(m_v, QStringLiteral("SELECT ") + lui.selectie +
                                                                  QStringLiteral(" FROM (") +
                                                                  m_sqlUitgevoerd + QLatin1Char(')'));
                zonderFotos->bindAlle(m_parameters);
            } catch (const Fout&) {
                // The set does not fail on this: the plain statement then reads the rows, and
                // leesRij still keeps just the size of each picture.
                zonderFotos.reset();
            }
        }
        // Kept for reading one row back after a write, which then skips the pictures as well.
        if (zonderFotos) {
            m_luieSelectie = lui.selectie;
            m_luiePosities = m_luiVlag;
        }
    }
    // The plain statement has no flag columns, so leesRij must not look for them.
    if (!zonderFotos)
        m_luiVlag.clear();
    if (zonderFotos) {
        while (zonderFotos->stap())
            leesRij(zonderFotos->stmt(), eerste, std::nullopt);
    } else {
        while (op.stap())
            leesRij(st, eerste, std::nullopt);
    }
    m_luiVlag.clear();
    // An expression column (Voornaam || ' ' || Naam) has no declared type: judge it by its values.
    for (int k = 0; k < n; ++k) {
        if (!zonderType[std::size_t(k)])
            continue;
        // The first value that is not null decides for the whole column. A column with nothing but
        // nulls, or without rows, keeps the kind kolomVoorType gave it.
        for (std::uint32_t r = 0; r < m_rijen.aantal(); ++r) {
            const CelWaarde c = m_rijen.cel(r, k);
            if (c.type == Cel::Null)
                continue;
            m_kolommen[std::size_t(k)].soort =
                c.type == Cel::Int
                    ? Soort::Geheel
                    : (c.type == Cel::Real ? Soort::Getal
                                           : (c.type == Cel::Blob ? Soort::Afbeelding : Soort::Tekst));
            break;
        }
    }
    m_geladen = stand;
    m_journaalVanaf = journaal;
    m_geladenAantal = m_rijen.aantal();
    // Strictly rising rowids are what the binary search in zoekRowid needs. The test stops at the
    // first pair out of order; a set of one row or none counts as ordered.
    m_inRowidOrde = !m_tabel.isEmpty();
    for (std::uint32_t r = 1; r < m_geladenAantal && m_inRowidOrde; ++r)
        m_inRowidOrde = m_rijen.rowid(r - 1) < m_rijen.rowid(r);
}

// Stores the row the statement stands on, either at the end or in place of row `vervang`, which
// keeps its number so that the view stays right. Each column must put exactly one cell between
// begin and eind, a null included, or the later cells would shift.
void Recordset::leesRij(sqlite3_stmt* st, int eerste, std::optional<std::uint32_t> vervang)
{
    m_rijen.begin(eerste ? sqlite3_column_int64(st, 0) : 0);
    const int n = int(m_kolommen.size());
    const int* luiVlag = m_luiVlag.empty() ? nullptr : m_luiVlag.data();
    for (int k = 0; k < n; ++k) {
        const int c = k + eerste;
        // A flag other than 0 says that the column holds the size of the picture instead of the
        // picture, and only that size is stored.
        if (luiVlag && luiVlag[k] >= 0 && sqlite3_column_int(st, luiVlag[k]) != 0) {
            m_rijen.luiBlob(sqlite3_column_int64(st, c));
            continue;
        }
        // One look-up of the cell; each sqlite3_column_* call would look it up again.
        sqlite3_value* w = sqlite3_column_value(st, c);
        // The value's own type is followed, not the declared type of the column: SQLite lets a row
        // hold a text in a number column, and vanOpslag sorts that out when the value is read.
        switch (sqlite3_value_type(w)) {
        case SQLITE_INTEGER:
            m_rijen.geheel(sqlite3_value_int64(w));
            break;
        case SQLITE_FLOAT:
            m_rijen.getal(sqlite3_value_double(w));
            break;
        case SQLITE_TEXT: {
            // The text is asked for before its length: the call may convert the value to UTF-8,
            // and the length must be that of the converted text.
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(w));
            m_rijen.tekst(p, std::size_t(sqlite3_value_bytes(w)));
            break;
        }
        case SQLITE_BLOB:
            // A picture of a row we can find again by rowid is read only when it is asked for.
            if (eerste && m_kolommen[std::size_t(k)].soort == Soort::Afbeelding) {
                m_rijen.luiBlob(sqlite3_value_bytes(w));
            } else {
                const void* p = sqlite3_value_blob(w);
                m_rijen.blob(p, std::size_t(sqlite3_value_bytes(w)));
            }
            break;
        default:
            m_rijen.null();
        }
    }
    if (vervang) {
        // The picture kept from this row may be the one that was just overwritten.
        if (m_gelezen.rij == *vervang)
            vergeetGelezen();
        m_rijen.eindVervang(*vervang);
    } else
        m_rijen.eind();
}

// Can be called on a closed set, as open does each time it starts; the signal goes out only if
// there was something to close. Pending changes are dropped, not written.
void Recordset::close()
{
    const bool wasOpen = m_open;
    m_open = false;
    m_kolommen.clear();
    m_rijen.wis(0);
    vergeetGelezen();
    m_zicht.clear();
    m_zicht.shrink_to_fit();
    m_pos = -1;
    m_filter.reset();
    m_filterTekst.clear();
    m_sort.clear();
    m_sortTekst.clear();
    m_wijzigingen.clear();
    m_toevoegen = false;
    m_leesPositie.clear();
    if (wasOpen)
        emit weergaveGewijzigd();
}

// Also serves as the range check of methods that call it and ignore the name: a column outside 0
// to kolomAantal() - 1 throws.
QString Recordset::kolomNaam(int kolom) const
{
    if (kolom < 0 || kolom >= kolomAantal())
        throw Fout(FoutKolomNietGevonden, QStringLiteral("Er is geen veld op positie %1.").arg(kolom));
    return m_kolommen[std::size_t(kolom)].naam;
}

Soort Recordset::kolomSoort(int kolom) const
{
    kolomNaam(kolom);
    return m_kolommen[std::size_t(kolom)].soort;
}

int Recordset::kolomIndex(const QString& naam) const
{
    return zoekKolom(m_kolommen, naam);
}

// ---- values ----

QVariant Recordset::naarOpslag(Soort soort, const QVariant& w)
{
    // Null stays null for every kind, so a yes/no column can be emptied as well. A value that does
    // not fit does not throw here but comes back as an empty QVariant of type QVariantMap, which
    // naarKolom recognises and turns into an error.
    if (!w.isValid() || w.isNull())
        return QVariant();
    switch (soort) {
    case Soort::Tekst:
        if (w.typeId() == QMetaType::QDate)
            return Omzetten::datumKort(w.toDate());
        if (w.typeId() == QMetaType::Double)
            return Omzetten::geldTekst(w.toDouble());
        return w.toString();
    case Soort::Geheel:
    case Soort::Getal: {
        std::optional<double> v;
        if (w.typeId() == QMetaType::Bool)
            v = w.toBool() ? -1 : 0;
        else if (isGetalType(w))
            v = w.toDouble();
        else if (w.typeId() == QMetaType::QString)
            v = Omzetten::leesGetal(w.toString());
        // Catches text that is not a number, values of other types, and infinity or NaN, which
        // would have no sensible stored form.
        if (!v || !std::isfinite(*v))
            return QVariant(QMetaType(QMetaType::QVariantMap)); // marks "does not fit"
        if (soort == Soort::Getal)
            return *v;
        // A whole-number column holds 64 bits; beyond that the value does not fit.
        const double heel = Omzetten::rondBankiers(*v, 0);
        // The bound lies just below 2^63, about 9.22e18, because converting a larger double to a
        // 64-bit integer is undefined. The rounding goes to the even neighbour: 2.5 becomes 2 and
        // 3.5 becomes 4.
        if (heel < -9.2e18 || heel > 9.2e18)
            return QVariant(QMetaType(QMetaType::QVariantMap));
        return qlonglong(heel);
    }
    case Soort::Datum: {
        QDate d;
        if (w.typeId() == QMetaType::QDate)
            d = w.toDate();
        else if (w.typeId() == QMetaType::QDateTime)
            d = w.toDateTime().date();
        else if (w.typeId() == QMetaType::QString)
            d = Omzetten::datum(w.toString());
        if (!d.isValid())
            return QVariant(QMetaType(QMetaType::QVariantMap));
        return Omzetten::datumOpslag(d);
    }
    case Soort::JaNee: {
        // Any number but 0 counts as yes; NaN, infinity and text that leesJaNee cannot read leave
        // v empty and so do not fit. Stored is -1 for yes and 0 for no.
        std::optional<bool> v;
        if (w.typeId() == QMetaType::Bool)
            v = w.toBool();
        else if (!isGetalType(w))
            v = Omzetten::leesJaNee(w.toString());
        else if (std::isfinite(w.toDouble()))
            v = w.toDouble() != 0;
        if (!v)
            return QVariant(QMetaType(QMetaType::QVariantMap));
        return qlonglong(*v ? -1 : 0);
    }
    case Soort::Afbeelding:
        return w.toByteArray();
    }
    return QVariant();
}

// The way back from naarOpslag, but more lenient: the file may hold values of another type than
// the column's kind, and those are mostly shown as they stand instead of raising an error.
QVariant Recordset::vanOpslag(Soort soort, const CelWaarde& c)
{
    if (c.type == Cel::Null)
        return QVariant();
    const auto tekstVan = [&] { return QString::fromUtf8(c.bytes.data(), qsizetype(c.bytes.size())); };
    switch (soort) {
    case Soort::Tekst:
        if (c.type == Cel::Int)
            return QString::number(c.i);
        if (c.type == Cel::Real)
            return QString::number(c.d, 'g', 15);
        return tekstVan();
    case Soort::Geheel:
        // Callers get an int where the number fits one, and a 64-bit value otherwise: 12 comes
        // back as int, 3000000000 as qlonglong.
        if (c.type == Cel::Int)
            return c.i >= INT_MIN && c.i <= INT_MAX ? QVariant(int(c.i)) : QVariant(qlonglong(c.i));
        if (c.type == Cel::Real)
            return int(Omzetten::rondBankiers(c.d, 0));
        return tekstVan();
    case Soort::Getal:
        if (c.type == Cel::Int)
            return double(c.i);
        if (c.type == Cel::Real)
            return c.d;
        return tekstVan();
    case Soort::Datum: {
        if (c.type != Cel::Tekst)
            return c.type == Cel::Int ? QVariant(qlonglong(c.i)) : QVariant(c.d);
        const QString t = tekstVan();
        // Only the first ten characters are tried, so a time written after a ten-character date
        // does no harm. Text that is no date is handed back whole, so that the user can still see
        // it.
        const QDate d = Omzetten::datum(t.left(10));
        return d.isValid() ? QVariant(d) : QVariant(t);
    }
    case Soort::JaNee:
        // A value that is neither yes nor no reads as no. A null never gets this far and stays
        // null.
        return jaNeeVan(c).value_or(false);
    case Soort::Afbeelding:
        // A number in a picture column has no bytes to show and reads as an empty picture.
        if (c.type == Cel::Int || c.type == Cel::Real)
            return QByteArray();
        return QByteArray(c.bytes.data(), qsizetype(c.bytes.size()));
    }
    return QVariant();
}

QString Recordset::alsTekst(Soort soort, const QVariant& w)
{
    if (!w.isValid() || w.isNull())
        return QString();
    switch (soort) {
    case Soort::Getal:
        return w.typeId() == QMetaType::Double ? Omzetten::geldTekst(w.toDouble()) : w.toString();
    case Soort::Datum:
        return w.typeId() == QMetaType::QDate ? Omzetten::datumKort(w.toDate()) : w.toString();
    case Soort::JaNee:
        return w.toBool() ? QStringLiteral("Waar") : QStringLiteral("Onwaar");
    case Soort::Afbeelding:
        return QString();
    default:
        return w.toString();
    }
}

namespace {
// A stored-form value (as naarOpslag gives it) seen as a cell, to read it back like a row's value.
QVariant leesOpslag(Soort soort, const QVariant& opslag)
{
    CelWaarde c;
    // Declared outside the branches because c.bytes is only a view into it and is still used in
    // the last line.
    QByteArray bytes;
    if (!opslag.isValid() || opslag.isNull()) {
        c.type = Cel::Null;
    } else if (opslag.typeId() == QMetaType::LongLong) {
        c.type = Cel::Int;
        c.i = opslag.toLongLong();
    } else if (opslag.typeId() == QMetaType::Double) {
        c.type = Cel::Real;
        c.d = opslag.toDouble();
    } else if (opslag.typeId() == QMetaType::QByteArray) {
        bytes = opslag.toByteArray();
        c.type = Cel::Blob;
        c.bytes = std::string_view(bytes.constData(), std::size_t(bytes.size()));
    } else {
        bytes = opslag.toString().toUtf8();
        c.type = Cel::Tekst;
        c.bytes = std::string_view(bytes.constData(), std::size_t(bytes.size()));
    }
    return Recordset::vanOpslag(soort, c);
}
} // namespace

QVariant Recordset::waarde(int kolom) const
{
    kolomNaam(kolom);
    // The order counts: a pending change hides the stored value, and a new record has no stored
    // row yet, so its untouched columns are null until update has read the defaults back.
    if (auto it = m_wijzigingen.find(kolom); it != m_wijzigingen.end())
        return leesOpslag(m_kolommen[std::size_t(kolom)].soort, it->second);
    if (m_toevoegen)
        return QVariant();
    eisHuidigeRij();
    return celWaarde(huidig(), kolom);
}

QVariant Recordset::celWaarde(std::uint32_t rij, int kolom) const
{
    CelWaarde c = m_rijen.cel(rij, kolom);
    QByteArray bytes;
    // The cell of such a picture knows only its size; the bytes are fetched here and must live
    // until vanOpslag has made its own copy of them.
    if (c.lui) {
        bytes = leesUitBestand(rij, kolom);
        c.bytes = std::string_view(bytes.constData(), std::size_t(bytes.size()));
    }
    return vanOpslag(m_kolommen[std::size_t(kolom)].soort, c);
}

// Fetches one picture by its rowid and keeps the last one, so that reading it in pieces or
// painting it again runs no new query. Code that replaces or deletes a row has to call
// vergeetGelezen for it, or the old picture would be shown.
QByteArray Recordset::leesUitBestand(std::uint32_t rij, int kolom) const
{
    if (m_gelezen.rij == rij && m_gelezen.kolom == kolom)
        return m_gelezen.bytes;
    const QString naam = m_kolommen[std::size_t(kolom)].naam;
    if (m_bron) {
        m_gelezen = {rij, kolom, m_bron->leesAfbeelding(m_tabel, naam, m_rijen.rowid(rij))};
        return m_gelezen.bytes;
    }
    Opdracht lees(m_v,
                  QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?").arg(haakjes(naam), haakjes(m_tabel)));
    lees.bind(1, qlonglong(m_rijen.rowid(rij)));
    // The row was there when the set was read, but another writer can have deleted it since.
    if (!lees.stap())
        throw Fout(FoutGeenHuidigRecord,
                   QStringLiteral("Het veld '%1' kan niet gelezen worden: het record werd intussen "
                                  "verwijderd.")
                       .arg(naam));
    sqlite3_stmt* st = lees.stmt();
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
    // The bytes are copied here, as SQLite's pointer is no longer valid once the statement is
    // finished.
    m_gelezen = {rij, kolom, QByteArray(p, qsizetype(sqlite3_column_bytes(st, 0)))};
    return m_gelezen.bytes;
}

qint64 Recordset::rowid() const
{
    if (m_tabel.isEmpty())
        throw Fout(FoutAlleenLezen, QStringLiteral("Deze gegevens komen niet uit één tabel."));
    eisHuidigeRij();
    return m_rijen.rowid(huidig());
}

QString Recordset::tekst(int kolom) const
{
    return alsTekst(kolomSoort(kolom), waarde(kolom));
}

// Takes a position in the view and gives null for one outside it, where waarde throws. It does not
// move the current position, so a grid can ask for any cell while a record is being edited.
QVariant Recordset::waardeOp(int rij, int kolom) const
{
    if (rij < 0 || rij >= int(m_zicht.size()) || kolom < 0 || kolom >= kolomAantal())
        return QVariant();
    // Changes belong to the current row. While a record is added they belong to the new one, which
    // is not in the view yet, so the current row then shows its stored values.
    if (rij == m_pos && !m_toevoegen)
        if (auto it = m_wijzigingen.find(kolom); it != m_wijzigingen.end())
            return leesOpslag(m_kolommen[std::size_t(kolom)].soort, it->second);
    try {
        return celWaarde(m_zicht[std::size_t(rij)], kolom);
    } catch (const Fout&) {
        return QVariant(); // a grid paints what it can; the current row reports the fault
    }
}

// Gives the stored UTF-8 text without copying it. The result is a view into the rows and must not
// be kept past a change to them. No value means that there is no plain text to point at (another
// kind of column, a pending change, a null or a number); the caller can then take waardeOp.
std::optional<std::string_view> Recordset::opgeslagenTekstOp(int rij, int kolom) const
{
    if (rij < 0 || rij >= int(m_zicht.size()) || kolom < 0 || kolom >= kolomAantal() ||
        m_kolommen[std::size_t(kolom)].soort != Soort::Tekst)
        return std::nullopt;
    if (rij == m_pos && !m_toevoegen && m_wijzigingen.count(kolom))
        return std::nullopt;
    const CelWaarde c = m_rijen.cel(m_zicht[std::size_t(rij)], kolom);
    if (c.type != Cel::Tekst || c.lui)
        return std::nullopt;
    return c.bytes;
}

QString Recordset::tekstOp(int rij, int kolom) const
{
    if (kolom < 0 || kolom >= kolomAantal())
        return QString();
    return alsTekst(m_kolommen[std::size_t(kolom)].soort, waardeOp(rij, kolom));
}

void Recordset::zetWaarde(int kolom, const QVariant& w)
{
    kolomNaam(kolom);
    eisSchrijfbaar();
    if (!m_toevoegen)
        eisHuidigeRij();
    // The right side is evaluated first, so a value that does not fit throws before an entry is
    // made, and an earlier pending change stays as it was.
    m_wijzigingen[kolom] = naarKolom(m_kolommen[std::size_t(kolom)], w);
}

// Converts a value to stored form and checks it against the limits of the column, so that errors
// come up when the value is set and not when the record is written. A null passes every limit.
QVariant Recordset::naarKolom(const Kolom& k, const QVariant& w)
{
    const QVariant opslag = naarOpslag(k.soort, w);
    if (opslag.typeId() == QMetaType::QVariantMap)
        throw typeConflict(k.naam);
    // What the column takes, whoever writes: the screens stop typing there, the engines stop here.
    if (k.maxTekens > 0 && opslag.typeId() == QMetaType::QString && opslag.toString().size() > k.maxTekens)
        throw Fout(FoutTypeConflict, QStringLiteral("De tekst van het veld '%1' is langer dan %2 tekens.")
                                         .arg(k.naam)
                                         .arg(k.maxTekens));
    // Such a column takes 16 bits with a sign: 32767 still fits, 32768 does not.
    if (k.klein && opslag.typeId() == QMetaType::LongLong &&
        (opslag.toLongLong() < -32768 || opslag.toLongLong() > 32767))
        throw typeConflict(k.naam);
    if (k.soort == Soort::Getal && opslag.typeId() == QMetaType::Double &&
        std::abs(opslag.toDouble()) >= kGrootsteBedrag)
        throw typeConflict(k.naam);
    // A picture of exactly GrootsteAfbeelding bytes is still accepted; voegStukToe draws the line
    // at the same place.
    if (k.soort == Soort::Afbeelding && opslag.toByteArray().size() > GrootsteAfbeelding)
        throw Fout(FoutTypeConflict, afbeeldingTeGroot(opslag.toByteArray().size()));
    return opslag;
}

// ---- pictures ----

QString Recordset::afbeeldingTeGroot(qint64 grootte, const QString& bestand)
{
    // Rounded up, so that a picture just past the bound does not read as the bound itself.
    const QString mb = QString::number(std::ceil(double(grootte) * 10 / (1024 * 1024)) / 10, 'f', 1)
                           .replace(QLatin1Char('.'), QLatin1Char(','));
    // One byte more than 10 MB, 10485761, reads as "10,1". The numbers are filled in before the
    // parts are joined, so a file name that contains %1 is left alone.
    return (bestand.isEmpty() ? QStringLiteral("Deze afbeelding")
                              : QStringLiteral("De afbeelding '%1'").arg(bestand)) +
           QStringLiteral(" is %1 MB groot. Een afbeelding mag ten hoogste %2 MB groot zijn.")
               .arg(mb)
               .arg(GrootsteAfbeelding / (1024 * 1024));
}

qint64 Recordset::grootteOp(int rij, int kolom) const
{
    if (rij < 0 || rij >= int(m_zicht.size()) || kolom < 0 || kolom >= kolomAantal())
        return 0;
    // For a stored cell the size is known without reading the picture: c.i holds it when the
    // picture was left in the file. A null has size 0. Numbers, and changes still pending, go
    // through their value below and count the bytes of its text.
    if (rij != m_pos || m_toevoegen || !m_wijzigingen.count(kolom)) {
        const CelWaarde c = m_rijen.cel(m_zicht[std::size_t(rij)], kolom);
        if (c.lui)
            return c.i;
        if (c.type == Cel::Tekst || c.type == Cel::Blob || c.type == Cel::Null)
            return qint64(c.bytes.size());
    }
    return alsBytes(waardeOp(rij, kolom)).size();
}

qint64 Recordset::grootte(int kolom) const
{
    kolomNaam(kolom);
    if (m_toevoegen)
        return alsBytes(waarde(kolom)).size();
    eisHuidigeRij();
    return grootteOp(m_pos, kolom);
}

// Returns the next piece of a value and moves the reading position of that column along. A value
// of 250 bytes read by 100 gives 100, 100 and 50 bytes, and then an empty piece, which is the sign
// to stop.
QByteArray Recordset::leesStuk(int kolom, qint64 lengte)
{
    kolomNaam(kolom);
    QByteArray alles;
    if (m_wijzigingen.count(kolom) || m_toevoegen) {
        alles = alsBytes(waarde(kolom));
    } else {
        // Straight from the stored row, so that a large picture is not copied for every piece.
        eisHuidigeRij();
        const CelWaarde c = m_rijen.cel(huidig(), kolom);
        // The first piece brings the whole picture in from the file; later ones find it kept by
        // leesUitBestand.
        if (c.lui)
            alles = leesUitBestand(huidig(), kolom);
        else if (c.type == Cel::Tekst || c.type == Cel::Blob)
            alles = QByteArray::fromRawData(c.bytes.data(), qsizetype(c.bytes.size()));
    }
    // A column not read before starts at 0, as the map creates its entry with that. zetPos forgets
    // the positions, so each move to a row starts from the beginning again.
    qint64& vanaf = m_leesPositie[kolom];
    if (lengte <= 0 || vanaf >= alles.size())
        return QByteArray();
    QByteArray stuk = alles.mid(vanaf, lengte);
    stuk.detach(); // never hand out a view into the rows
    vanaf += stuk.size();
    return stuk;
}

// A negative position becomes 0. One past the end is accepted, and leesStuk then returns nothing.
void Recordset::leesVanaf(int kolom, qint64 positie)
{
    m_leesPositie[kolom] = qMax<qint64>(0, positie);
}

// Builds a picture or text from pieces as a pending change; nothing reaches the file before
// update.
void Recordset::voegStukToe(int kolom, const QByteArray& stuk)
{
    const Soort s = kolomSoort(kolom);
    if (s != Soort::Afbeelding && s != Soort::Tekst)
        throw typeConflict(m_kolommen[std::size_t(kolom)].naam);
    eisSchrijfbaar();
    if (!m_toevoegen)
        eisHuidigeRij();
    // The first piece after a move or a store replaces the value; the next ones are added to it.
    auto it = m_wijzigingen.find(kolom);
    // A pending value that is not a byte array, such as a text or null set with zetWaarde, is
    // replaced as well. Bytes set with zetWaarde are added to.
    const bool eerste = it == m_wijzigingen.end() || it->second.typeId() != QMetaType::QByteArray;
    // The size is read through a pointer to the bytes inside the QVariant, which leaves the
    // picture where it is. It is checked before the piece is added, so a picture in memory does
    // not grow past the bound.
    const qint64 totaal =
        stuk.size() + (eerste ? 0 : static_cast<const QByteArray*>(it->second.constData())->size());
    if (m_kolommen[std::size_t(kolom)].soort == Soort::Afbeelding && totaal > GrootsteAfbeelding) {
        // Nothing of it is stored: the column keeps the value it had.
        m_wijzigingen.erase(kolom);
        throw Fout(FoutTypeConflict, afbeeldingTeGroot(totaal));
    }
    if (eerste) {
        m_wijzigingen[kolom] = stuk;
        return;
    }
    // Appended where it lies: a copy taken out and put back would copy the whole picture for every
    // piece, which makes storing a photo take time in the square of its size.
    static_cast<QByteArray*>(it->second.data())->append(stuk);
}

// ---- position ----

int Recordset::absolutePosition() const
{
    if (m_zicht.empty())
        return PosOnbekend;
    // Callers count from 1 while m_pos counts from 0. With three rows m_pos runs from -1 (before
    // the first) to 3 (past the last), and 0 to 2 are reported as 1 to 3.
    if (m_pos < 0)
        return PosBOF;
    if (m_pos >= int(m_zicht.size()))
        return PosEOF;
    return m_pos + 1;
}

// Does no range check, as -1 and the size of the view are valid places too. The signal goes out
// even when the number stays the same, because another row may now stand there.
void Recordset::zetPos(int pos)
{
    m_pos = pos;
    m_leesPositie.clear();
    emit positieGewijzigd();
}

// Leaving a row stores its changes. When update throws, the move that called this does not happen,
// and the user stays on the row with the changes still pending.
void Recordset::bewaarVoorBeweging()
{
    if (isBewerkt())
        update();
}

void Recordset::eisHuidigeRij() const
{
    if (!m_open || m_zicht.empty() || m_pos < 0 || m_pos >= int(m_zicht.size()))
        throw geenHuidigRecord();
}

void Recordset::eisSchrijfbaar() const
{
    if (!m_open)
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De gegevens zijn niet geopend."));
    if (isAlleenLezen())
        throw Fout(FoutAlleenLezen, QStringLiteral("Deze gegevens kunnen niet gewijzigd worden."));
}

void Recordset::setAbsolutePosition(int positie)
{
    // Judged before the save, so a record that is still being added has no position that can be
    // asked for.
    if (positie < 1 || positie > int(m_zicht.size()))
        throw Fout(FoutOngeldigArgument, QStringLiteral("Er is geen record op positie %1.").arg(positie));
    bewaarVoorBeweging();
    zetPos(positie - 1);
}

void Recordset::moveFirst()
{
    if (m_zicht.empty())
        throw geenHuidigRecord();
    bewaarVoorBeweging();
    zetPos(0);
}

void Recordset::moveLast()
{
    if (m_zicht.empty())
        throw geenHuidigRecord();
    bewaarVoorBeweging();
    // The size is taken after the save: a record that was being added is in the view by then and
    // is the one moved to.
    zetPos(int(m_zicht.size()) - 1);
}

void Recordset::moveNext()
{
    // Stepping from the last row to the place past it is allowed; only a further step from there
    // throws. A loop can thus run until eof().
    if (eof())
        throw geenHuidigRecord();
    bewaarVoorBeweging();
    // m_pos is read after the save. Storing a new record puts the position on that record, at the
    // end of the view, so the next step goes past the last row.
    zetPos(m_pos + 1);
}

void Recordset::movePrevious()
{
    if (bof())
        throw geenHuidigRecord();
    bewaarVoorBeweging();
    zetPos(m_pos - 1);
}

// ---- writing ----

void Recordset::addNew()
{
    // Changes to the current row are stored first, since m_wijzigingen holds those of one record
    // at a time. The position stays on the old row until update, so cancelUpdate needs no move to
    // return to it.
    eisSchrijfbaar();
    bewaarVoorBeweging();
    m_toevoegen = true;
    m_wijzigingen.clear();
}

void Recordset::cancelUpdate()
{
    m_toevoegen = false;
    m_wijzigingen.clear();
}

void Recordset::herlaadRij(std::uint32_t rij, std::int64_t rowid)
{
    // Here a row that is gone is an error, as it was written a moment ago; werkBij calls leesTerug
    // itself because there it simply means deleted.
    if (!leesTerug(rij, rowid))
        throw geenHuidigRecord();
}

// Reads one row from the file into place `rij`, or adds it at the end when `rij` is the largest
// 32-bit number, (uint32_t)-1. False means that the row no longer exists, and then a row read from
// SQLite is left as it was.
bool Recordset::leesTerug(std::uint32_t rij, std::int64_t rowid)
{
    if (m_bron) {
        if (m_gelezen.rij == rij)
            vergeetGelezen();
        return m_bron->leesRij(m_tabel, m_kolommen, rowid, m_rijen,
                               rij == std::uint32_t(-1) ? std::nullopt : std::optional<std::uint32_t>(rij));
    }
    // The row just written, its pictures by size only as when the set was opened: reading a photo of
    // megabytes back after storing it would cost as much as storing it.
    const QString uitTabel = QStringLiteral("SELECT _rowid_ AS lendix_rowid, ") + m_kolomLijst +
                             QStringLiteral(" FROM ") + haakjes(m_tabel) + QStringLiteral(" WHERE _rowid_ = ?");
    // Filled by laad only when the statement with sizes could be prepared. Just the rowid selects
    // here: the WHERE of the set is not applied, so a changed row stays in the set even if it
    // would no longer be chosen.
    const bool lui = !m_luieSelectie.isEmpty();
    Opdracht lees(m_v, lui ? QStringLiteral("SELECT ") + m_luieSelectie + QStringLiteral(" FROM (") + uitTabel +
                                 QLatin1Char(')')
                           : uitTabel);
    lees.bind(1, qlonglong(rowid));
    if (!lees.stap())
        return false;
    m_luiVlag = m_luiePosities; // empty: this statement hands pictures back as they are
    if (rij == std::uint32_t(-1))
        leesRij(lees.stmt(), 1, std::nullopt);
    else
        leesRij(lees.stmt(), 1, rij);
    m_luiVlag.clear();
    return true;
}

std::optional<std::uint32_t> Recordset::zoekRowid(std::int64_t rowid) const
{
    // The rows as read are in rowid order; rows added since follow them.
    std::uint32_t laag = 0, hoog = m_geladenAantal;
    // Finds the first row whose rowid is not below the one sought. With rowids 2, 5, 9 and 5
    // sought, the range goes from 0-3 to 0-1 to 1-1, and row 1 is the answer. A row marked dead
    // can be found too, which is why werkBij asks for levend.
    while (laag < hoog) {
        const std::uint32_t midden = laag + (hoog - laag) / 2;
        if (m_rijen.rowid(midden) < rowid)
            laag = midden + 1;
        else
            hoog = midden;
    }
    if (laag < m_geladenAantal && m_rijen.rowid(laag) == rowid)
        return laag;
    for (std::uint32_t r = m_geladenAantal; r < m_rijen.aantal(); ++r)
        if (m_rijen.rowid(r) == rowid)
            return r;
    return std::nullopt;
}

// Brings the rows up to `nu` by reading just the rows noted as written since they were loaded.
// False means that this cannot be done and that the caller must load everything; no row has been
// touched then.
bool Recordset::werkBij(const Verbinding::Stand& nu)
{
    if (!m_heleTabel || !m_inRowidOrde || !m_geladen || nu.tijdperk != m_geladen->tijdperk ||
        nu.versie != m_geladen->versie)
        return false;
    const quint64 positie = m_v.journaalPositie();
    // The position in the journal is taken before this list, so what is written later stays for
    // the next time. With 80,000 rows the bound below is 4096 + 5000 = 9096 written rows.
    auto rowids = m_v.gewijzigd(m_tabel, m_journaalVanaf, nu.wijzigingen - m_geladen->wijzigingen);
    // Many rows written (an import, say): reading the table once is as quick.
    if (!rowids || rowids->size() > 4096 + m_rijen.aantal() / 16)
        return false;
    // A row written several times is read once, and rows new to the set are added in the order of
    // their rowids.
    std::sort(rowids->begin(), rowids->end());
    rowids->erase(std::unique(rowids->begin(), rowids->end()), rowids->end());
    vergeetGelezen();
    std::vector<std::uint32_t> geraakt;
    for (const qint64 rowid : *rowids) {
        const auto rij = zoekRowid(rowid);
        // A row not known yet was added by leesTerug at the end, so its number is the last one.
        if (leesTerug(rij.value_or(std::uint32_t(-1)), rowid))
            geraakt.push_back(rij ? *rij : m_rijen.aantal() - 1);
        else if (rij && m_rijen.levend(*rij)) {
            m_rijen.markeerDood(*rij);
            geraakt.push_back(*rij);
        }
    }
    // Moved on after all rows are in: a throw halfway keeps the old stamp and journal position,
    // and the next requery goes over the same rows again.
    m_geladen = nu;
    m_journaalVanaf = positie;
    // With a sorting, a changed value can move its row anywhere in the view.
    if (!m_sort.empty()) {
        herbouwZicht();
        return true;
    }
    // Unsorted, the rows seen are in the order they were read: each row written goes in or out there.
    for (const std::uint32_t r : geraakt) {
        // The view rises by row number here, so a binary search finds the place. When row 3 passes
        // the filter and the view is 0, 2, 5, it goes in before 5; when it no longer passes, it is
        // taken out.
        const auto plek = std::lower_bound(m_zicht.begin(), m_zicht.end(), r);
        const bool gezien = plek != m_zicht.end() && *plek == r;
        const bool past = m_rijen.levend(r) && (!m_filter || m_filter->past(m_rijen, r));
        if (past && !gezien)
            m_zicht.insert(plek, r);
        else if (!past && gezien)
            m_zicht.erase(plek);
    }
    return true;
}

// Writes only the columns that were set, then reads the row back. The pending changes are cleared
// last, so when a step throws they are still there to correct or cancel.
void Recordset::update()
{
    if (!isBewerkt())
        return;
    eisSchrijfbaar();
    if (m_bron) {
        schrijfNaarBron();
        return;
    }
    m_v.meldSchrijver(this);
    if (m_toevoegen) {
        QStringList namen, vraagtekens;
        QVariantList waarden;
        // Names, question marks and values are gathered in one pass and so stay in the same order.
        // A new record without any value needs a form of its own, as SQLite does not accept empty
        // lists.
        for (const auto& [k, w] : m_wijzigingen) {
            namen << haakjes(m_kolommen[std::size_t(k)].naam);
            vraagtekens << QStringLiteral("?");
            waarden << w;
        }
        const QString sql = namen.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(haakjes(m_tabel))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(haakjes(m_tabel), namen.join(QLatin1Char(',')),
                                           vraagtekens.join(QLatin1Char(',')));
        Opdracht op(m_v, sql);
        op.bindAlle(waarden);
        op.voerUit();
        // Has to follow the insert at once: SQLite gives the last insert on the connection,
        // whatever the table.
        const std::int64_t rowid = sqlite3_last_insert_rowid(m_v.handle());
        // Read the row back, so that defaults such as Uitgeleend = False are seen at once.
        herlaadRij(std::uint32_t(-1), rowid);
        m_toevoegen = false;
        m_wijzigingen.clear();
        // The new record goes at the end of the view whatever the filter and sorting say, so that
        // the user stays on what was just entered. It gets its proper place when the view is next
        // rebuilt.
        m_zicht.push_back(m_rijen.aantal() - 1);
        emit weergaveGewijzigd();
        zetPos(int(m_zicht.size()) - 1);
        return;
    }
    eisHuidigeRij();
    QStringList delen;
    QVariantList waarden;
    for (const auto& [k, w] : m_wijzigingen) {
        delen << haakjes(m_kolommen[std::size_t(k)].naam) + QStringLiteral(" = ?");
        waarden << w;
    }
    const std::uint32_t rij = huidig();
    // The rowid comes last in the list because its question mark stands last, as in "SET [Naam] =
    // ?, [Nr] = ? WHERE _rowid_ = ?".
    waarden << qlonglong(m_rijen.rowid(rij));
    Opdracht op(m_v, QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                         .arg(haakjes(m_tabel), delen.join(QStringLiteral(", "))));
    op.bindAlle(waarden);
    op.voerUit();
    // SQLite counts the rows matched, also when the values stay the same, so 0 means that the row
    // was deleted meanwhile.
    if (sqlite3_changes(m_v.handle()) == 0)
        throw geenHuidigRecord();
    // What the file now holds can differ from what was sent, as SQLite converts values to the type
    // of the column. The row keeps its place in the view, even if it no longer fits the filter or
    // the sorting.
    herlaadRij(rij, m_rijen.rowid(rij));
    m_wijzigingen.clear();
    m_leesPositie.clear();
    emit rijGewijzigd(m_pos);
}

// Does what update does, with names and values handed to the source in place of SQL; update has
// already checked that there is something to write and that it may be written.
void Recordset::schrijfNaarBron()
{
    Bladerbron::Waarden waarden;
    for (const auto& [k, w] : m_wijzigingen)
        waarden.emplace_back(m_kolommen[std::size_t(k)].naam, w);
    if (m_toevoegen) {
        const std::int64_t sleutel = m_bron->voegToe(m_tabel, waarden);
        // Read back, so that the store's defaults are seen at once.
        herlaadRij(std::uint32_t(-1), sleutel);
        m_toevoegen = false;
        m_wijzigingen.clear();
        m_zicht.push_back(m_rijen.aantal() - 1);
        emit weergaveGewijzigd();
        zetPos(int(m_zicht.size()) - 1);
        return;
    }
    eisHuidigeRij();
    const std::uint32_t rij = huidig();
    if (!m_bron->wijzig(m_tabel, m_rijen.rowid(rij), waarden))
        throw geenHuidigRecord();
    herlaadRij(rij, m_rijen.rowid(rij));
    m_wijzigingen.clear();
    m_leesPositie.clear();
    emit rijGewijzigd(m_pos);
}

void Recordset::deleteRecord()
{
    eisSchrijfbaar();
    // A record being added is not in the file yet, so deleting it is giving up the entry; the
    // current row is not touched.
    if (m_toevoegen) {
        cancelUpdate();
        return;
    }
    eisHuidigeRij();
    const std::uint32_t rij = huidig();
    if (m_bron) {
        if (!m_bron->verwijder(m_tabel, m_rijen.rowid(rij)))
            throw geenHuidigRecord();
    } else {
        m_v.meldSchrijver(this);
        Opdracht op(m_v, QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(haakjes(m_tabel)));
        op.bind(1, qlonglong(m_rijen.rowid(rij)));
        op.voerUit();
        if (sqlite3_changes(m_v.handle()) == 0)
            throw geenHuidigRecord();
    }
    m_wijzigingen.clear();
    // Marked instead of removed, so that the other rows keep their numbers and the view stays
    // valid.
    m_rijen.markeerDood(rij);
    if (m_gelezen.rij == rij)
        vergeetGelezen();
    m_zicht.erase(m_zicht.begin() + m_pos);
    emit weergaveGewijzigd();
    // The same number now points to the row after the deleted one. Deleting the last of three rows
    // leaves m_pos at 2 with two rows, which is past the end.
    zetPos(m_pos);
}

// Pending changes are dropped, not saved. Filter and sorting stay in force, and the position goes
// to the first row even when nothing had to be read.
void Recordset::requery()
{
    if (!m_open)
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De gegevens zijn niet geopend."));
    cancelUpdate();
    if (m_bron) {
        // Nobody changed the library since the rows were read: they are what the store holds.
        const std::optional<quint64> nu = m_bron->stand();
        // Without a stamp on either side nothing is known about changes, and the rows are read
        // again.
        if (!m_bronStand || m_bronStand != nu) {
            laad();
            herbouwZicht();
        }
        emit weergaveGewijzigd();
        zetPos(0);
        return;
    }
    // A screen refreshes right after it opens and whenever the user asks; reading every row again
    // when the file has not changed since would only give the same rows, and after the desk's own
    // writes only the rows written need reading.
    const std::optional<Verbinding::Stand> nu = m_v.stand();
    // A missing stamp, old or new, counts as changed. Only when both are known is the cheaper
    // werkBij tried first.
    if (!m_geladen || m_geladen != nu) {
        if (!nu || !werkBij(*nu)) {
            laad();
            herbouwZicht();
        }
    }
    emit weergaveGewijzigd();
    zetPos(0);
}

// After a rollback the rows in memory can hold values the file no longer has, so all of them are
// read again without looking at the stamps. A closed set is left alone, and a read that fails is
// not reported from here.
void Recordset::herlaadNaRollback()
{
    if (!m_open)
        return;
    const int pos = m_pos;
    cancelUpdate();
    try {
        laad();
    } catch (const Fout&) {
        return;
    }
    herbouwZicht();
    emit weergaveGewijzigd();
    // The position is kept as a number, not by rowid. If fewer rows are left than that, as with
    // position 7 and five rows, it goes to the first.
    zetPos(pos >= 0 && pos < int(m_zicht.size()) ? pos : 0);
}

// ---- filter, sort, find ----

void Recordset::herbouwZicht()
{
    // Fills the view with the numbers of the living rows that pass the filter, in the order read,
    // and then sorts them if asked. It sends no signal and leaves m_pos as it was, so callers do
    // both afterwards.
    m_zicht.clear();
    const std::uint32_t n = m_rijen.aantal();
    m_zicht.reserve(n);
    for (std::uint32_t r = 0; r < n; ++r)
        if (m_rijen.levend(r) && (!m_filter || m_filter->past(m_rijen, r)))
            m_zicht.push_back(r);
    if (!m_sort.empty())
        sorteer(m_zicht, m_rijen, m_kolommen, m_sort);
}

void Recordset::setFilter(const QString& criterium)
{
    if (!m_open)
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De gegevens zijn niet geopend."));
    std::optional<Criterium> nieuw;
    // Parsed before anything is changed: a criterion that throws leaves the old filter, the view
    // and the pending changes as they were. A blank text takes the filter away.
    if (!criterium.trimmed().isEmpty())
        nieuw = Criterium::ontleed(criterium, m_kolommen);
    // Unlike a move, this drops the pending changes instead of storing them.
    cancelUpdate();
    m_filter = nieuw;
    m_filterTekst = nieuw ? criterium : QString();
    herbouwZicht();
    emit weergaveGewijzigd();
    zetPos(0);
}

void Recordset::setSort(const QString& sortering)
{
    if (!m_open)
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De gegevens zijn niet geopend."));
    // Read first for the same reason as in setFilter. An empty list of keys brings back the order
    // in which the rows were read.
    auto sleutels = leesSortering(sortering, m_kolommen);
    cancelUpdate();
    m_sort = std::move(sleutels);
    m_sortTekst = m_sort.empty() ? QString() : sortering;
    herbouwZicht();
    emit weergaveGewijzigd();
    zetPos(0);
}

// Tells in which order the rows would stand under another sorting, as positions in the present
// view, which stays as it is.
std::vector<int> Recordset::volgorde(const QString& sortering) const
{
    const auto sleutels = leesSortering(sortering, m_kolommen);
    std::vector<std::uint32_t> rijen = m_zicht;
    sorteer(rijen, m_rijen, m_kolommen, sleutels);
    // Turns a row number back into its place in the view. With rows 4, 7, 9 in the view and 9, 4,
    // 7 after sorting, the result is 2, 0, 1.
    std::vector<int> plaats(m_rijen.aantal(), -1);
    for (std::size_t i = 0; i < m_zicht.size(); ++i)
        plaats[m_zicht[i]] = int(i);
    std::vector<int> uit;
    uit.reserve(rijen.size());
    for (std::uint32_t rij : rijen)
        uit.push_back(plaats[rij]);
    return uit;
}

// Searches forward from the current row, that row included, so to find the next match the caller
// first has to move on by one. Without a match the position ends past the last row, where eof()
// tells it.
void Recordset::find(const QString& criterium)
{
    const Criterium c = Criterium::ontleed(criterium, m_kolommen);
    bewaarVoorBeweging();
    const int n = int(m_zicht.size());
    // From before the first row the search starts at 0. If the save above stored a new record, the
    // position is on that record and the search starts there.
    for (int i = std::max(m_pos, 0); i < n; ++i)
        if (c.past(m_rijen, m_zicht[std::size_t(i)])) {
            zetPos(i);
            return;
        }
    zetPos(n);
}
