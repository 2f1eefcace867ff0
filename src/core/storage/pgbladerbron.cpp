/*
 * Reads and writes the library's tables on a PostgreSQL server and hands the rows over in the form
 * SQLite would give them. lees runs a whole query and builds both the column descriptions and the
 * rows; leesRij and leesAfbeelding later fetch one row or one picture by its key. The methods that
 * work on a single row pass table and column names through eigenTabel and eigenKolom before these
 * enter the SQL text, while values travel as parameters. Table names found by oid and the fact
 * that listening has begun are remembered in the object.
 */
#include "storage/pgbladerbron.h"

#include "data/fout.h"
#include "data/kolomsoort.h"
#include "data/schema.h"
#include "storage/pgschema.h"
#include "storage/pgverbinding.h"

#include <QRegularExpression>
#include <cstdlib>
#include <libpq-fe.h>

namespace {

// pg_type's oids of the built-in types, fixed in every server.
enum : unsigned {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kFloat4 = 700,
    kFloat8 = 701,
    kNumeric = 1700
};

// Every table of the server has its key in ID: the file's rowid, where the file has no ID of its own.
const QString kSleutel = QStringLiteral("ID");
// The key is selected under a name of its own, so it stays apart from an ID column the caller may
// ask for as well.
const QString kSleutelAlias = QStringLiteral("lendix_sleutel");

Fout tabelOnbekend(const QString& tabel)
{
    return Fout(FoutDatabase, QStringLiteral("De tabel '%1' hoort niet bij de bibliotheek.").arg(tabel));
}

// A value as the server reads it for its column: numbers in full, a date as yyyy-mm-dd, a picture as
// its bytes. The values come as Recordset::naarOpslag made them for the file.
Pg::Waarde naarWaarde(const QVariant& w)
{
    if (!w.isValid() || w.isNull())
        return Pg::Waarde::null();
    switch (w.typeId()) {
    case QMetaType::QByteArray:
        return Pg::Waarde::bytes(w.toByteArray());
    case QMetaType::Double:
        // Seventeen significant digits are enough for any double to read back the same; 0.1 goes
        // out as 0.10000000000000001.
        return Pg::Waarde::utf8(QByteArray::number(w.toDouble(), 'g', 17));
    case QMetaType::Bool:
        // True is written as -1, so a condition on such a column must test for not 0 rather than
        // for 1.
        return Pg::Waarde::getal(w.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Pg::Waarde::getal(w.toLongLong());
    // A QDate that arrives as such also becomes yyyy-mm-dd through toString.
    default:
        return Pg::Waarde::tekst(w.toString());
    }
}

// One value into the row being built, in the form SQLite gives it for the file's column.
void voegCelToe(Rijen& rijen, const Pg::Resultaat& r, int rij, int kolom, bool lui)
{
    // Tested before the text is parsed, so NULL stays distinct from 0 and from an empty text.
    if (r.isNull(rij, kolom)) {
        rijen.null();
        return;
    }
    const char* p = r.ruw(rij, kolom);
    // For a lazy picture the query asked for octet_length, so the text is a size: 48213 means a
    // picture of 48213 bytes, not yet read. This must precede the switch, which would store the
    // size as an ordinary integer.
    if (lui) {
        rijen.luiBlob(std::strtoll(p, nullptr, 10));
        return;
    }
    switch (r.type(kolom)) {
    case kInt2:
    case kInt4:
    case kInt8:
        rijen.geheel(std::strtoll(p, nullptr, 10));
        break;
    case kFloat4:
    case kFloat8:
    // PostgreSQL gives the sum of a bigint column as numeric, so such a total arrives as a real
    // and not as an integer.
    case kNumeric:
        rijen.getal(std::strtod(p, nullptr));
        break;
    case kBool:
        // The server writes a boolean as t or f; SQLite has 1 and 0 for it.
        rijen.geheel(p[0] == 't' ? 1 : 0);
        break;
    case kBytea: {
        const QByteArray b = r.bytes(rij, kolom);
        rijen.blob(b.constData(), std::size_t(b.size()));
        break;
    }
    // Dates and other types without a case of their own keep the text the server wrote.
    default:
        rijen.tekst(p, std::size_t(r.lengte(rij, kolom)));
    }
}

// A computed column has no declared type: as the file's record sets do, it is judged by its first value.
void beoordeel(std::vector<Kolom>& kolommen, const std::vector<bool>& berekend, const Rijen& rijen)
{
    for (std::size_t k = 0; k < kolommen.size(); ++k) {
        if (!berekend[k])
            continue;
        // NULLs are passed over and the first real value decides: NULL, NULL, 12 makes the column
        // Geheel. A column with nothing but NULLs keeps the kind it had.
        for (std::uint32_t r = 0; r < rijen.aantal(); ++r) {
            const Cel c = rijen.cel(r, int(k)).type;
            if (c == Cel::Null)
                continue;
            kolommen[k].soort = c == Cel::Int    ? Soort::Geheel
                                : c == Cel::Real ? Soort::Getal
                                : c == Cel::Blob ? Soort::Afbeelding
                                                 : Soort::Tekst;
            break;
        }
    }
}

// The spelling of a name the server gave back in lower case, as the SQL text writes it.
QString gespeld(const QString& naam, const QString& sql)
{
    // A query with 'count(*) AS Aantal' comes back with the column aantal, and the search finds
    // Aantal again. The name is escaped because names such as ?column? hold pattern characters;
    // one that is not found is returned unchanged.
    const QRegularExpression re(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(naam)),
                                QRegularExpression::CaseInsensitiveOption);
    QString gevonden = naam;
    // The last one: an alias (AS Naam) stands after what it names.
    for (auto it = re.globalMatch(sql); it.hasNext();)
        gevonden = it.next().captured(0);
    return gevonden;
}

// Tells lees whether the tail already sorts, since a second ORDER BY behind it would be a syntax
// error.
bool heeftVolgorde(const QString& staart)
{
    static const QRegularExpression re(QStringLiteral("\\border\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    return re.match(staart).hasMatch();
}

} // namespace

PgBladerbron::PgBladerbron(Pg::Verbinding& server) : m_server(server) {}

// Rewrites the file's SQL in one pass: 'SELECT [Naam] FROM T WHERE Status = ? AND Geslacht = ?'
// becomes 'SELECT Naam FROM T WHERE Status = $1 AND Geslacht = $2'. Parameters are numbered from
// left to right, so the values must be given in that order.
QString PgBladerbron::naarServer(const QString& sql)
{
    QString uit;
    uit.reserve(sql.size() + 8);
    int parameter = 0;
    QChar aanhaling; // inside '...' or "...": copied as it is
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Between quotes a ? or [ is plain text. A doubled quote, as in 'foto''s', closes and
        // opens again at once, which copies it correctly.
        if (!aanhaling.isNull()) {
            uit += c;
            if (c == aanhaling)
                aanhaling = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aanhaling = c;
            uit += c;
        } else if (c == QLatin1Char('[')) {
            const qsizetype eind = sql.indexOf(QLatin1Char(']'), i + 1);
            if (eind < 0)
                throw Fout(FoutDatabase, QStringLiteral("Een naam tussen [ en ] wordt niet afgesloten."));
            // The name goes out without quotes, so the server folds it to lower case like the
            // names written without brackets.
            uit += sql.mid(i + 1, eind - i - 1);
            i = eind;
        } else if (c == QLatin1Char('?')) {
            uit += QLatin1Char('$') + QString::number(++parameter);
        } else {
            uit += c;
        }
    }
    while (!uit.isEmpty() && (uit.back().isSpace() || uit.back() == QLatin1Char(';')))
        uit.chop(1);
    return uit;
}

// Finds a table in any mix of capitals and gives the library's own spelling, or throws. A table
// name cannot be a bound parameter, so the SQL is built with this result instead of the caller's
// string.
QString PgBladerbron::eigenTabel(const QString& tabel)
{
    for (const QString& t : Schema::tabellen())
        if (t.compare(tabel, Qt::CaseInsensitive) == 0)
            return t;
    throw tabelOnbekend(tabel);
}

QString PgBladerbron::eigenKolom(const QString& tabel, const QString& kolom)
{
    for (const QString& k : PgSchema::kolommen(tabel))
        if (k.compare(kolom, Qt::CaseInsensitive) == 0)
            return k;
    throw Fout(FoutKolomNietGevonden, QStringLiteral("De tabel '%1' heeft geen kolom '%2'.").arg(tabel, kolom));
}

// Asks the server once per oid and keeps the answer, also when it is empty because no such table
// exists. A table of the library comes back in the library's spelling, another one as the server
// spells it.
QString PgBladerbron::tabelVanOid(unsigned oid)
{
    auto it = m_tabellen.find(oid);
    if (it == m_tabellen.end()) {
        const Pg::Resultaat r = m_server.voerUit(QStringLiteral("SELECT relname FROM pg_class WHERE oid = $1"),
                                                 {Pg::Waarde::getal(oid)});
        QString naam;
        if (r.rijen() == 1) {
            naam = r.tekst(0, 0);
            for (const QString& t : Schema::tabellen())
                if (t.compare(naam, Qt::CaseInsensitive) == 0)
                    naam = t;
        }
        it = m_tabellen.insert(oid, naam);
    }
    return it.value();
}

// Works in two ways. With vraag.tabel set, the SELECT is built here, with the key in front, and
// each row carries that key; without it vraag.sql is run and each row gets key 0.
std::vector<Kolom> PgBladerbron::lees(const Vraag& vraag, Rijen& rijen)
{
    QList<Pg::Waarde> waarden;
    for (const QVariant& w : vraag.parameters)
        waarden << naarWaarde(w);

    std::vector<Kolom> kolommen;
    // Both run parallel to kolommen: index k means the same column in all three, so they must be
    // extended together.
    std::vector<bool> lui, berekend;
    const bool metSleutel = !vraag.tabel.isEmpty();
    QString sql = vraag.sql;
    if (metSleutel) {
        const QString tabel = eigenTabel(vraag.tabel);
        QString lijst = vraag.kolommen;
        if (lijst.trimmed() == QLatin1String("*")) {
            // Named one by one, so that a picture comes as its size only and is read when a screen
            // shows it, and the server's own key does not show as a column of the file.
            QStringList delen;
            for (const QString& k : Schema::kolommen(tabel)) {
                const Kolom kolom = kolomVoorType(k, gedeclareerdType(tabel, k).constData());
                delen << (kolom.soort == Soort::Afbeelding ? QStringLiteral("octet_length(%1) AS %1").arg(k) : k);
                kolommen.push_back(kolom);
                lui.push_back(kolom.soort == Soort::Afbeelding);
                berekend.push_back(false);
            }
            lijst = delen.join(QStringLiteral(", "));
        }
        // The tail follows the table name directly and must bring its own leading blank. One arg
        // call fills all five places, so a %1 inside the tail is not taken for a marker.
        sql = QStringLiteral("SELECT %1 AS %2, %3 FROM %4%5").arg(kSleutel, kSleutelAlias, lijst, tabel, vraag.staart);
        // The file gives a table's rows in the order they were added; so does the key.
        if (!heeftVolgorde(vraag.staart))
            sql += QStringLiteral(" ORDER BY ") + kSleutel;
    }
    const Pg::Resultaat r = m_server.voerUit(naarServer(sql), waarden);
    const int eerste = metSleutel ? 1 : 0;
    const int n = r.kolommen() - eerste;
    // Empty unless the star was spelled out above. Columns described here are not lazy, so a
    // picture asked for by name is read in full.
    if (kolommen.empty()) {
        for (int k = 0; k < n; ++k) {
            const QString naam = gespeld(r.kolomNaam(k + eerste), vraag.sql);
            QByteArray decl;
            // An expression has no source table and yields oid 0; its decl stays empty, which
            // marks it as computed for beoordeel.
            if (const unsigned oid = r.bronTabel(k + eerste)) {
                const QString tabel = tabelVanOid(oid);
                const QStringList namen = PgSchema::kolommen(tabel);
                // The server counts a table's columns from 1, so its column 3 is namen[2]. This
                // holds as long as PgSchema::kolommen keeps the order in which the columns were
                // created. System columns have negative numbers and fall outside the range.
                const int plek = r.bronKolom(k + eerste) - 1;
                if (plek >= 0 && plek < namen.size())
                    decl = gedeclareerdType(tabel, namen[plek]);
            }
            kolommen.push_back(kolomVoorType(naam, decl.isEmpty() ? nullptr : decl.constData()));
            lui.push_back(false);
            berekend.push_back(decl.isEmpty());
        }
    }
    // Cleared only after the query has succeeded, so one that throws leaves the earlier rows in
    // place.
    rijen.wis(n);
    for (int rij = 0; rij < r.rijen(); ++rij) {
        rijen.begin(metSleutel ? std::strtoll(r.ruw(rij, 0), nullptr, 10) : 0);
        for (int k = 0; k < n; ++k)
            voegCelToe(rijen, r, rij, k + eerste, lui[std::size_t(k)]);
        rijen.eind();
    }
    // Needs the finished rows, because it looks at their values.
    beoordeel(kolommen, berekend, rijen);
    return kolommen;
}

// Reads one row afresh: it takes the place of row rij when that is given and is added at the end
// otherwise. When the key no longer exists the result is false and rijen is untouched. A column
// that is not in the table, such as a computed one, makes eigenKolom throw.
bool PgBladerbron::leesRij(const QString& tabel, const std::vector<Kolom>& kolommen, std::int64_t sleutel,
                           Rijen& rijen, std::optional<std::uint32_t> rij)
{
    const QString t = eigenTabel(tabel);
    QStringList delen{kSleutel};
    for (const Kolom& k : kolommen) {
        const QString naam = eigenKolom(t, k.naam);
        delen << (k.soort == Soort::Afbeelding ? QStringLiteral("octet_length(%1)").arg(naam) : naam);
    }
    const Pg::Resultaat r =
        m_server.voerUit(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = $1").arg(delen.join(QStringLiteral(", ")), t, kSleutel),
                         {Pg::Waarde::getal(sleutel)});
    if (r.rijen() == 0)
        return false;
    rijen.begin(sleutel);
    // The key is column 0 of the result, hence k + 1. Pictures are sizes again, as in the rows
    // lees makes for a star.
    for (std::size_t k = 0; k < kolommen.size(); ++k)
        voegCelToe(rijen, r, 0, int(k) + 1, kolommen[k].soort == Soort::Afbeelding);
    if (rij)
        rijen.eindVervang(*rij);
    else
        rijen.eind();
    return true;
}

// A missing row and an empty picture column both give an empty array.
QByteArray PgBladerbron::leesAfbeelding(const QString& tabel, const QString& kolom, std::int64_t sleutel)
{
    const QString t = eigenTabel(tabel);
    const Pg::Resultaat r = m_server.voerUit(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = $1").arg(eigenKolom(t, kolom), t, kSleutel),
        {Pg::Waarde::getal(sleutel)});
    return r.rijen() == 1 && !r.isNull(0, 0) ? r.bytes(0, 0) : QByteArray();
}

// Listening starts with the first call, so what was announced earlier is not counted. The flag is
// set after luister returns; if that throws, the next call tries again.
std::optional<quint64> PgBladerbron::stand()
{
    if (!m_luistert) {
        m_server.luister(QString::fromLatin1(PgSchema::Kanaal));
        m_luistert = true;
    }
    return m_server.meldingen();
}

std::int64_t PgBladerbron::voegToe(const QString& tabel, const Waarden& waarden)
{
    const QString t = eigenTabel(tabel);
    QStringList namen, plaatsen;
    QList<Pg::Waarde> w;
    for (const auto& [kolom, waarde] : waarden) {
        namen << eigenKolom(t, kolom);
        w << naarWaarde(waarde);
        plaatsen << QLatin1Char('$') + QString::number(w.size());
    }
    // PostgreSQL does not accept an empty column list, hence DEFAULT VALUES. RETURNING brings the
    // new key back with the insert itself.
    const QString sql = namen.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(t, kSleutel)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                  .arg(t, namen.join(QStringLiteral(", ")), plaatsen.join(QStringLiteral(", ")), kSleutel);
    return m_server.voerUit(sql, w).getal(0, 0);
}

bool PgBladerbron::wijzig(const QString& tabel, std::int64_t sleutel, const Waarden& waarden)
{
    const QString t = eigenTabel(tabel);
    QStringList delen;
    QList<Pg::Waarde> w;
    for (const auto& [kolom, waarde] : waarden) {
        w << naarWaarde(waarde);
        delen << QStringLiteral("%1 = $%2").arg(eigenKolom(t, kolom)).arg(w.size());
    }
    // An UPDATE with nothing to set would be a syntax error. The answer is true without looking
    // whether the row exists.
    if (delen.isEmpty())
        return true;
    // The key is numbered after the values: with two columns these are $1 and $2, and the key is
    // $3.
    w << Pg::Waarde::getal(sleutel);
    const Pg::Resultaat r = m_server.voerUit(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $%4 RETURNING %3").arg(t, delen.join(QStringLiteral(", ")), kSleutel).arg(w.size()),
        w);
    return r.rijen() == 1;
}

bool PgBladerbron::verwijder(const QString& tabel, std::int64_t sleutel)
{
    const QString t = eigenTabel(tabel);
    const Pg::Resultaat r =
        m_server.voerUit(QStringLiteral("DELETE FROM %1 WHERE %2 = $1 RETURNING %2").arg(t, kSleutel),
                         {Pg::Waarde::getal(sleutel)});
    // RETURNING gives one row for the deleted one and none when the key was not there, which makes
    // the result false.
    return r.rijen() == 1;
}
