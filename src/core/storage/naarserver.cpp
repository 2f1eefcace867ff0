/*
 * Copies a library file row by row into a PostgreSQL database, inside one server transaction.
 * kopieer takes a lock, refuses a database that is not empty and has the tables made; kopieerTabel
 * then sends each table through a prepared INSERT, with waardeVan turning each cell into what its
 * column must receive. After that the key counters are moved past the copied keys and the rows are
 * counted on both sides, and only then is the work committed. A Fout about a single row gains its
 * table and row number on the way up, and ends as text in Uitkomst.
 */
#include "storage/naarserver.h"

#include "data/fout.h"
#include "data/schema.h"
#include "data/tabellezer.h"
#include "data/verbinding.h"
#include "storage/pgschema.h"
#include "storage/pgverbinding.h"

#include <QDate>
#include <charconv>

namespace NaarServer {

namespace {

using TabelLezer::Cel;

// Any number: two moves into one database wait for each other, so the second sees the first's tables.
constexpr qint64 kSlotNaarServer = 0x4c656e646978; // "Lendix"

// A file's value as the server must receive it to hold the same. What it cannot hold the same is
// refused rather than changed: a date not written yyyy-mm-dd, a number or text in a picture column.
Pg::Waarde waardeVan(const Cel& c, PgSchema::Soort soort)
{
    // Tested before the column's kind, so an empty cell arrives as NULL in a picture or date
    // column too.
    if (c.soort == Cel::Leeg)
        return Pg::Waarde::null();
    switch (soort) {
    case PgSchema::Soort::Bytes:
        // Text in a picture column is not refused: its bytes are sent unchanged, and a number ends
        // at the throw below.
        if (c.soort == Cel::Bytes || c.soort == Cel::Tekst)
            return Pg::Waarde::bytes(c.bytes);
        throw Fout(FoutTypeConflict, QStringLiteral("een getal waar een afbeelding hoort"));
    case PgSchema::Soort::Datum: {
        const QString tekst = QString::fromUtf8(c.bytes);
        const QDate d = QDate::fromString(tekst, Qt::ISODate);
        // A valid parse is not enough. The date is written out again and compared, so '2024-03-05
        // 10:00', which Qt can read as a date, comes back as '2024-03-05' and is refused.
        if (c.soort != Cel::Tekst || !d.isValid() || d.toString(Qt::ISODate) != tekst)
            throw Fout(FoutTypeConflict, QStringLiteral("'%1' is geen datum van de vorm jjjj-mm-dd")
                                             .arg(c.soort == Cel::Geheel  ? QString::number(c.geheel)
                                                  : c.soort == Cel::Reeel ? QString::number(c.reeel)
                                                                          : tekst));
        return Pg::Waarde::utf8(c.bytes);
    }
    case PgSchema::Soort::Gewoon:
        break;
    }
    switch (c.soort) {
    case Cel::Geheel:
        return Pg::Waarde::getal(c.geheel);
    case Cel::Reeel: {
        // The shortest text that reads back as exactly the same double.
        char tekst[32];
        // The shortest form of a double takes at most 24 characters, as -2.2250738585072014e-308
        // does, so 32 bytes hold it. to_chars writes no closing zero, hence the length taken from
        // eind.
        const auto [eind, ec] = std::to_chars(tekst, tekst + sizeof tekst, c.reeel);
        return Pg::Waarde::utf8(QByteArray(tekst, eind - tekst));
    }
    case Cel::Tekst:
        return Pg::Waarde::utf8(c.bytes);
    default:
        throw Fout(FoutTypeConflict, QStringLiteral("binaire gegevens waar een tekst of getal hoort"));
    }
}

// Gives the place an error message starts with. Row 12 of table T with column Prijs becomes 'In de
// tabel T, rij 12, kolom Prijs'; an empty kolom leaves the last part out.
QString waarIn(const QString& tabel, qint64 rowid, const QString& kolom)
{
    return QStringLiteral("In de tabel %1, rij %2").arg(tabel).arg(rowid) +
           (kolom.isEmpty() ? QString() : QStringLiteral(", kolom %1").arg(kolom));
}

// Has to run before PgSchema::maak, whose own tables would otherwise be taken for a library that
// was already there.
void weigerNietLeeg(Pg::Verbinding& server)
{
    const QString codering =
        server
            .voerUit(QStringLiteral("SELECT pg_encoding_to_char(encoding) FROM pg_database "
                                    "WHERE datname = current_database()"))
            .tekst(0, 0);
    if (codering != QLatin1String("UTF8"))
        throw Fout(FoutDatabase, QStringLiteral("De database heeft de tekencodering %1; ze moet UTF8 zijn, "
                                                "zodat elke naam en titel er ongewijzigd in past. Maak een "
                                                "database met ENCODING 'UTF8'.")
                                     .arg(codering));
    // Ordinary and partitioned tables, views, materialized views and foreign tables count. Loose
    // sequences do not, nor does anything in another schema.
    const Pg::Resultaat r = server.voerUit(
        QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm', 'f') "
                       "ORDER BY c.relname"));
    if (r.rijen() == 0)
        return;
    QStringList namen, eigen;
    for (int i = 0; i < r.rijen(); ++i)
        namen << r.tekst(i, 0);
    // PostgreSQL folds unquoted names to lower case, so the library's names are lowered before the
    // comparison. One match is enough for the message about an existing library.
    for (const QString& t : PgSchema::tabellen())
        if (namen.contains(t.toLower()))
            eigen << t;
    if (!eigen.isEmpty())
        throw Fout(FoutDatabase,
                   QStringLiteral("De database bevat al een bibliotheek (de tabellen %1). Kies een "
                                  "lege database.")
                       .arg(eigen.join(QStringLiteral(", "))));
    throw Fout(FoutDatabase,
               QStringLiteral("De database is niet leeg: ze bevat al %1 %2. Kies een lege database.")
                   .arg(namen.size() == 1 ? QStringLiteral("de tabel") : QStringLiteral("de tabellen"),
                        namen.join(QStringLiteral(", "))));
}

// Gives the number of inserts that went through, which kopieer later holds against the counts of
// both sides. Rows sent before a failure are left for the transaction to undo.
qint64 kopieerTabel(Verbinding& bestand, Pg::Verbinding& server, const QString& tabel)
{
    const QStringList kolommen = Schema::kolommen(tabel);
    const QString sleutel = PgSchema::sleutel(tabel);
    QStringList doel = kolommen, plaatsen;
    // Where the server's table has a key, the rowid travels as one extra, last column. Columns
    // Nummer and Titel with key ID give (Nummer, Titel, ID) and ($1, $2, $3).
    if (!sleutel.isEmpty())
        doel << sleutel;
    for (int i = 1; i <= doel.size(); ++i)
        plaatsen << QStringLiteral("$%1").arg(i);
    const QByteArray naam = "invoegen_" + tabel.toLower().toLatin1(); // as DEALLOCATE folds it
    server.bereidVoor(naam,
                      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabel, doel.join(QStringLiteral(", ")), plaatsen.join(QStringLiteral(", "))));
    QList<PgSchema::Soort> soorten;
    for (const QString& k : kolommen)
        soorten << PgSchema::soort(tabel, k);
    qint64 aantal = 0;
    QList<Pg::Waarde> waarden;
    TabelLezer::leesRijen(bestand, tabel, kolommen, [&](qint64 rowid, const QList<Cel>& cellen) {
        // The list is shared by all rows; without this the previous row's values would stay in
        // front and shift every parameter.
        waarden.clear();
        for (int k = 0; k < cellen.size(); ++k) {
            // waardeVan does not know where its cell stood, so table, row and column are added
            // here while the error number is kept.
            try {
                waarden << waardeVan(cellen.at(k), soorten.at(k));
            } catch (const Fout& f) {
                throw Fout(f.nummer(), QStringLiteral("%1: %2.").arg(waarIn(tabel, rowid, kolommen.at(k)),
                                                                     f.omschrijving()));
            }
        }
        // Comes after the cells, because the key stands last in the INSERT's column list.
        if (!sleutel.isEmpty())
            waarden << Pg::Waarde::getal(rowid);
        try {
            server.voerUitVoorbereid(naam, waarden);
        } catch (const Fout& f) {
            throw Fout(f.nummer(),
                       QStringLiteral("%1: %2").arg(waarIn(tabel, rowid, QString()), f.omschrijving()));
        }
        ++aantal;
    });
    // A prepared statement belongs to the session and not to the transaction, so it is dropped
    // once its table is done.
    server.voerUit(QStringLiteral("DEALLOCATE %1").arg(QLatin1String(naam)));
    return aantal;
}

} // namespace

Uitkomst kopieer(Verbinding& bestand, Pg::Verbinding& server)
{
    Uitkomst u;
    try {
        Pg::Transactie transactie(server);
        // The lock releases itself when the transaction ends. It precedes the check for tables, or
        // two moves could both find the database empty.
        server.voerUit(QStringLiteral("SELECT pg_advisory_xact_lock($1)"),
                       {Pg::Waarde::getal(kSlotNaarServer)});
        weigerNietLeeg(server);
        PgSchema::maak(server);

        // Lives until the counts below are done, so copying and counting see the same state of the
        // file.
        TabelLezer::Leesmoment moment(bestand);
        for (const QString& tabel : Schema::tabellen())
            u.gekopieerd.append({tabel, kopieerTabel(bestand, server, tabel)});
        // New rows on the server (items, members, loans, payments) are numbered after the ones that
        // came along.
        for (const QString& tabel : Schema::tabellen()) {
            const QString teller = PgSchema::teller(tabel);
            if (teller.isEmpty())
                continue;
            // With false as third argument the next key handed out is the number itself: a highest
            // key of 57 gives 58, an empty table 1. The column name goes in lower case because
            // pg_get_serial_sequence does not fold it.
            server.voerUit(
                QStringLiteral("SELECT setval(pg_get_serial_sequence($1, $2), coalesce(max(%2), 0) + 1, "
                               "false) FROM %1")
                    .arg(tabel, teller),
                {Pg::Waarde::tekst(tabel.toLower()), Pg::Waarde::tekst(teller.toLower())});
        }

        // Counted again on both sides, apart from the copying: a row lost on the way stops it all.
        for (const auto& [tabel, gekopieerd] : u.gekopieerd) {
            const qint64 inBestand = TabelLezer::telRijen(bestand, tabel);
            const qint64 opServer =
                server.voerUit(QStringLiteral("SELECT count(*) FROM %1").arg(tabel)).getal(0, 0);
            if (inBestand != opServer || gekopieerd != inBestand)
                throw Fout(FoutDatabase,
                           QStringLiteral("De tabel %1 telt %2 rijen in het bestand maar %3 op de "
                                          "server.")
                               .arg(tabel)
                               .arg(inBestand)
                               .arg(opServer));
        }
        // Last step of the try, so any Fout above leaves without a commit.
        transactie.commit();
    } catch (const Fout& f) {
        u.gekopieerd.clear();
        u.fout =
            f.omschrijving() + QStringLiteral("\nEr werd niets naar de server gekopieerd; de database is "
                                              "onveranderd.");
    }
    return u;
}

} // namespace NaarServer
