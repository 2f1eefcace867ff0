/*
 * Copies a whole library from a PostgreSQL server into a new SQLite file. kopieer() builds the
 * file under a working name, fills it table by table inside one transaction on each side, compares
 * the row counts, opens the result once more and only then gives it the name asked for.
 * controleerBibliotheek() runs before the copying and refuses a database without a library or with
 * another schema version. Failures travel as Fout to kopieer(), which removes the working file and
 * returns the message in its result.
 */
#include "storage/naarbestand.h"

#include "data/fout.h"
#include "data/reservekopie.h"
#include "data/schema.h"
#include "data/tabellezer.h"
#include "data/verbinding.h"
#include "storage/pgschema.h"
#include "storage/pgverbinding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <charconv>

namespace NaarBestand {

namespace {

constexpr int kPerKeer = 500; // rows fetched at once: members with photos never all in memory

// Turns one field into a value of the type that its server column has, so that the file stores a
// number as a number and bytes as bytes. A NULL stays NULL; what is not a number or bytes, such as
// a date, goes over as text.
QVariant waardeVan(const Pg::Resultaat& r, int rij, int kolom)
{
    if (r.isNull(rij, kolom))
        return QVariant();
    switch (r.soort(kolom)) {
    case Pg::Resultaat::Soort::Geheel:
        return QVariant(qlonglong(r.getal(rij, kolom)));
    case Pg::Resultaat::Soort::Reeel: {
        // The server writes the shortest text that reads back as the same double; from_chars reads it
        // back exactly.
        const QByteArray tekst = r.utf8(rij, kolom);
        double d = 0;
        const auto [eind, ec] = std::from_chars(tekst.constData(), tekst.constData() + tekst.size(), d);
        // Both tests are needed: from_chars stops without an error at the first character it can't
        // use, so "1.5x" would otherwise pass as 1.5.
        if (ec != std::errc() || eind != tekst.constData() + tekst.size())
            throw Fout(FoutTypeConflict, QStringLiteral("'%1' is geen getal").arg(QString::fromUtf8(tekst)));
        return QVariant(d);
    }
    case Pg::Resultaat::Soort::Bytes:
        return QVariant(r.bytes(rij, kolom));
    case Pg::Resultaat::Soort::Tekst:
        break;
    }
    return QVariant(QString::fromUtf8(r.utf8(rij, kolom)));
}

// Copies one table and returns the number of rows inserted. The caller must have a transaction
// open on the server, since a cursor declared without WITH HOLD exists only inside one.
qint64 kopieerTabel(Pg::Verbinding& server, Verbinding& bestand, const QString& tabel)
{
    const QStringList kolommen = Schema::kolommen(tabel);
    // A key column the server adds is the file's rowid; a key that is a column of the file already
    // (ID INTEGER PRIMARY KEY) is the rowid by itself.
    const QString sleutel = PgSchema::sleutel(tabel);
    // True when the key is not among the file's own columns. It is then read as one more column
    // and written to rowid, so rows keep their number. `lezen` and `schrijven` stay equally long
    // and in the same order, because column k read is bound to parameter k + 1.
    const bool eigenSleutel = !sleutel.isEmpty() && !kolommen.contains(sleutel, Qt::CaseInsensitive);
    QStringList lezen = kolommen, schrijven = kolommen, plaatsen;
    if (eigenSleutel) {
        lezen << sleutel;
        schrijven << QStringLiteral("rowid");
    }
    for (int i = 0; i < schrijven.size(); ++i)
        plaatsen << QStringLiteral("?");
    const QString orde = !sleutel.isEmpty() ? sleutel : kolommen.first();

    Opdracht invoegen(
        bestand, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabel, schrijven.join(QStringLiteral(", ")), plaatsen.join(QStringLiteral(", "))));
    server.voerUit(QStringLiteral("DECLARE lendix_rijen NO SCROLL CURSOR FOR SELECT %1 FROM %2 ORDER BY %3")
                       .arg(lezen.join(QStringLiteral(", ")), tabel, orde));
    qint64 aantal = 0;
    for (;;) {
        const Pg::Resultaat r =
            server.voerUit(QStringLiteral("FETCH FORWARD %1 FROM lendix_rijen").arg(kPerKeer));
        // An empty fetch marks the end: 1200 rows come as 500, 500, 200 and then 0.
        if (r.rijen() == 0)
            break;
        for (int rij = 0; rij < r.rijen(); ++rij) {
            invoegen.herbegin();
            for (int k = 0; k < lezen.size(); ++k) {
                try {
                    invoegen.bind(k + 1, waardeVan(r, rij, k));
                } catch (const Fout& f) {
                    throw Fout(f.nummer(), QStringLiteral("In de tabel %1, kolom %2: %3.")
                                               .arg(tabel, lezen.at(k), f.omschrijving()));
                }
            }
            try {
                invoegen.voerUit();
            } catch (const Fout& f) {
                // `aantal` counts the rows that are already in, so the row that failed is the next
                // one.
                throw Fout(f.nummer(), QStringLiteral("In de tabel %1, rij %2 van de server: %3")
                                           .arg(tabel)
                                           .arg(aantal + 1)
                                           .arg(f.omschrijving()));
            }
            ++aantal;
        }
    }
    // The cursor has a fixed name and the tables share one transaction: left open, it would make
    // the DECLARE for the next table fail.
    server.voerUit(QStringLiteral("CLOSE lendix_rijen"));
    return aantal;
}

// Removes the working file and the rollback journal that SQLite can leave beside it. Files that
// aren't there are no problem, as the results are ignored.
void verwijder(const QString& deel)
{
    QFile::remove(deel);
    QFile::remove(deel + QStringLiteral("-journal"));
}

} // namespace

void controleerBibliotheek(Pg::Verbinding& server)
{
    const QString versieTabel = QString::fromLatin1(PgSchema::VersieTabel);
    // to_regclass gives NULL for an unknown table, where a plain SELECT from it would fail with an
    // error of the server and abort the transaction this runs in.
    const Pg::Resultaat tabel = server.voerUit(QStringLiteral("SELECT to_regclass($1) IS NULL"),
                                               {Pg::Waarde::tekst(versieTabel.toLower())});
    if (tabel.tekst(0, 0) == QLatin1String("t"))
        throw Fout(FoutDatabase,
                   QStringLiteral("De database bevat geen bibliotheek van Lendix: de tabel %1 ontbreekt. "
                                  "Kies de database waarin de bibliotheek staat.")
                       .arg(versieTabel));
    const Pg::Resultaat versie = server.voerUit(QStringLiteral("SELECT Versie FROM %1").arg(versieTabel));
    if (versie.rijen() != 1)
        throw Fout(
            FoutDatabase,
            QStringLiteral("De tabel %1 op de server moet precies één versie bevatten, maar bevat er %2.")
                .arg(versieTabel)
                .arg(versie.rijen()));
    // The version must be equal: both an older and a newer library are refused.
    if (versie.getal(0, 0) != PgSchema::Versie)
        throw Fout(FoutDatabase,
                   QStringLiteral("De bibliotheek op de server is van versie %1; deze versie van "
                                  "Lendix werkt alleen met versie %2.")
                       .arg(versie.tekst(0, 0))
                       .arg(PgSchema::Versie));
}

// Reports a Fout raised during the copy in `fout` of the result and does not pass it on;
// `gekopieerd` is then empty. The target must not exist beforehand.
Uitkomst kopieer(Pg::Verbinding& server, const QString& doel)
{
    Uitkomst u;
    const QFileInfo info(doel);
    // exists() follows a symbolic link and says false when its target is missing, so the link
    // itself is tested as well.
    if (info.exists() || info.isSymLink()) {
        u.fout = QStringLiteral("Het bestand '%1' bestaat al; het wordt niet overschreven. Kies een nieuwe "
                                "naam.")
                     .arg(QDir::toNativeSeparators(doel));
        return u;
    }
    const QString deel = Reservekopie::deelNaam(info.absoluteFilePath());
    try {
        if (const QString fout = Schema::maakDatabase(deel); !fout.isEmpty())
            throw Fout(FoutDatabase, fout);
        {
            // The inner block ends the life of this connection and of the transaction on the
            // server before the file is opened again and renamed.
            Verbinding bestand;
            if (!bestand.open(deel) || bestand.alleenLezen())
                throw Fout(FoutDatabase, bestand.openMelding());
            // Has to start before the SET LOCAL and the cursors below, which have effect only
            // within a transaction.
            Pg::Transactie lezen(server, Pg::Transactie::Soort::Lezen);
            controleerBibliotheek(server);
            // Dates as yyyy-mm-dd, whatever the server's own setting.
            server.voerUit(QStringLiteral("SET LOCAL DateStyle = ISO"));
            // One transaction for all tables, committed only after the counts agree, so a failure
            // halfway never leaves a part of the library committed.
            bestand.beginTrans();
            for (const QString& tabel : Schema::tabellen()) {
                // A new file starts with a settings row: the server's replaces it.
                Opdracht(bestand, QStringLiteral("DELETE FROM %1").arg(tabel)).voerUit();
                u.gekopieerd.append({tabel, kopieerTabel(server, bestand, tabel)});
            }
            // Counted again on both sides, apart from the copying: a row lost on the way stops it all.
            for (const auto& [tabel, gekopieerd] : u.gekopieerd) {
                const qint64 opServer =
                    server.voerUit(QStringLiteral("SELECT count(*) FROM %1").arg(tabel)).getal(0, 0);
                const qint64 inBestand = TabelLezer::telRijen(bestand, tabel);
                // Three numbers must agree: rows inserted, rows in the file and rows on the
                // server. Counting the file itself also catches a row that was inserted but is no
                // longer there.
                if (inBestand != opServer || gekopieerd != opServer)
                    throw Fout(
                        FoutDatabase,
                        QStringLiteral("De tabel %1 telt %2 rijen op de server maar %3 in het bestand.")
                            .arg(tabel)
                            .arg(opServer)
                            .arg(inBestand));
            }
            bestand.commitTrans();
            lezen.commit();
        }
        // Opened once more as the program opens a library, every page checked, before it gets its name.
        {
            Verbinding nazien;
            if (!nazien.open(deel))
                throw Fout(FoutDatabase, nazien.openMelding());
        }
        // Never over a file that appeared meanwhile.
        if (!QFile::rename(deel, doel))
            throw Fout(FoutDatabase, QStringLiteral("Het bestand '%1' kan niet gemaakt worden; bestaat het "
                                                    "intussen?")
                                         .arg(QDir::toNativeSeparators(doel)));
    } catch (const Fout& f) {
        // The objects of the blocks above are already destroyed when this runs, so they no longer
        // hold the file that is removed.
        verwijder(deel);
        // The tables copied before the failure are taken out of the result, as the file that held
        // them is gone.
        u.gekopieerd.clear();
        u.fout = f.omschrijving() + QStringLiteral("\nEr werd geen bibliotheekbestand gemaakt; de server is "
                                                   "onveranderd.");
    }
    return u;
}

} // namespace NaarBestand
