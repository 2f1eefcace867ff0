// The browsers' record sets on a library file and on a server copy of it: the same columns, typed the
// same, the same values and pictures, and the same again after writing through the set. On the server
// a refresh reads again after another desk's commit, and only then. Needs LENDIX_TEST_PG
// (scripts/test.sh starts a throwaway server).
#include "circulation/telaat.h"
#include "data/bestandsopslag.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "exchange/csvtabel.h"
#include "exchange/importeren.h"
#include "reports/kasboek.h"
#include "reports/lijsten.h"
#include "statistics/statistieken.h"
#include "storage/pgopslag.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"
#include "storage/naarserver.h"
#include "storage/pgbladerbron.h"
#include "storage/pgverbinding.h"
#include "support/testomgeving.h"

#include <QTest>

namespace {

// Empty when the variable is not set, and init then skips. connectie() adds a dbname to this text,
// so it has to be in keyword=value form. As it stands it also opens the connection that makes and
// drops the test databases.
QString serverString()
{
    return qEnvironmentVariable("LENDIX_TEST_PG");
}

// A photo and an empty picture beside none; a VARCHAR, a BOOLEAN and a SMALLINT; texts empty and NULL;
// an open loan whose member is gone.
const char* const kRijen =
    "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Foto, AantalOntleend, Schuld, InvoerDatum) VALUES "
    "('PE001','Peeters','Anna','leerling',X'89504E470D0A',1,2.5,'2026-01-05'),"
    "('JA002','Janssens',NULL,'ouder',X'',0,NULL,NULL),"
    "('LE003','','Els','leerkracht',NULL,2,0,'2025-09-01');"
    "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Aantal, Uitgeleend, InvoerDatum) VALUES "
    "('BOEK-0001','De kat','BOEK',10,1,-1,'2024-02-29'),('CDCD-0001','Liedjes','CD',5.25,2,0,NULL),"
    "('DVDV-0001','Film','DVD',NULL,NULL,-1,'2026-12-01');"
    "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, Ingeleverd, NaamLid, Titel, Aard, "
    "Status, Verlengd) VALUES "
    "('BOEK-0001','PE001','2026-12-01','2026-12-15',0,'Peeters Anna','De kat','BOEK','leerling',1),"
    "('CDCD-0001','JA002','2026-10-01','2026-10-15',-1,'Janssens','Liedjes','CD','ouder',0),"
    "('DVDV-0001','XX999','2026-12-02','2026-12-16',0,'Weg Iemand','Film','DVD','ouder',0);"
    "INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) VALUES "
    "('2026-12-01 10:00:00','PE001','Peeters Anna','Boete',0.5);"
    "UPDATE tblInstellingen SET Afbeelding = X'00FF10', Telefoon = NULL";

// More for the lists and counts: an item number in small letters (a language's order puts it elsewhere
// than the file's), a late loan without a due date, and payments in two months.
const char* const kMeer[] = {
    "INSERT INTO tblBoeken (Nummer, Titel, Aard, Genre, Prijs, Aantal, Uitgeleend, InvoerDatum) VALUES "
    "('boek-0002','Zee','BOEK','Roman',7,1,-1,'2025-05-05')",
    "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, Ingeleverd, NaamLid, Titel, Aard, "
    "Status, Verlengd) VALUES ('boek-0002','PE001','2026-11-20','2026-12-04',0,'Peeters Anna','Zee','BOEK',"
    "'leerling',0)",
    "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, Ingeleverd, NaamLid, Titel, Aard, "
    "Status, Verlengd) VALUES ('CDCD-0001','LE003','2026-11-01',NULL,0,' Els','Liedjes','CD','leerkracht',0)",
    "INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) VALUES "
    "('2026-11-15 09:30:00','LE003',' Els','Lidgeld',12)",
    "INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) VALUES "
    "('2026-12-02 14:05:00','JA002','Janssens','Boete',1.5)",
};

// One cell as type, text and size. A NULL gives "null" in place of its type name, so an empty text
// and a NULL stay apart even where both show as nothing, and a number read as a text on one side
// shows up as well.
QString celTekst(const Recordset& rs, int rij, int kolom)
{
    const QVariant w = rs.waardeOp(rij, kolom);
    const QString soort = w.isNull() ? QStringLiteral("null") : QString::fromLatin1(w.typeName());
    // Bytes are written in hex, since a picture may hold zeros and other bytes that are no text:
    // X'00FF10' becomes 00ff10.
    const QString tekst = w.typeId() == QMetaType::QByteArray ? QString::fromLatin1(w.toByteArray().toHex())
                                                              : rs.tekstOp(rij, kolom);
    return soort + QLatin1Char(':') + tekst + QLatin1Char(':') + QString::number(rs.grootteOp(rij, kolom));
}

// Everything a screen can see of a set: its columns as the editors use them, and every value with its type.
QString inhoud(const Recordset& rs)
{
    QStringList uit;
    QStringList kolommen;
    for (const Kolom& k : rs.kolommen())
        kolommen << QStringLiteral("%1/%2/%3/%4")
                        .arg(k.naam)
                        .arg(int(k.soort))
                        .arg(k.maxTekens)
                        .arg(k.klein ? QStringLiteral("klein") : QString());
    // Two lines come before the rows, and the second is there even when it is empty. A set without
    // rows therefore holds exactly one line break, which lijstenEnTellingen counts on.
    uit << kolommen.join(QLatin1Char(' ')) << (rs.isAlleenLezen() ? QStringLiteral("alleen lezen") : QString());
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cellen;
        for (int k = 0; k < rs.kolomAantal(); ++k)
            cellen << celTekst(rs, r, k);
        uit << cellen.join(QLatin1Char('|'));
    }
    return uit.join(QLatin1Char('\n'));
}

// A list as staff see it, line by line.
QString lijstVan(const QString& lijst, Opslag& o, const Instellingen& instellingen)
{
    // A fixed day keeps days and fines the same whenever the test runs. The loan of BOEK-0001, due
    // 2026-12-15, is five calendar days past its date here.
    const QDate vandaag(2026, 12, 20);
    QStringList uit;
    // All loans and payments of the test rows fall in this year. The entry dates do not: De kat
    // came in 2024 and Zee in 2025.
    const Statistieken::Periode jaar{QDate(2026, 1, 1), QDate(2026, 12, 31)};
    // The keys are the row names of lijstenEnTellingen_data. A name that is neither here nor in
    // the branches below gives an empty text, and the test refuses that as too short.
    const QHash<QString, Statistieken::Weergave> weergaven = {
        {"per maand", Statistieken::Weergave::PerMaand},
        {"meest uitgeleend", Statistieken::Weergave::MeestUitgeleend},
        {"actiefste leden", Statistieken::Weergave::ActiefsteLeden},
        {"per status", Statistieken::Weergave::PerStatus},
        {"per genre", Statistieken::Weergave::PerGenre},
        {"collectie", Statistieken::Weergave::Collectie},
        {"ontvangsten", Statistieken::Weergave::Ontvangsten}};
    if (weergaven.contains(lijst)) {
        // The headings come first, then each row as Statistieken writes its values, so here the
        // text is compared and not the type.
        const Statistieken::Tabel t = Statistieken::tabel(o, weergaven.value(lijst), jaar);
        uit << t.koppen.join(QLatin1Char('|'));
        for (const QVariantList& rij : t.rijen) {
            QStringList cellen;
            for (const QVariant& w : rij)
                cellen << Statistieken::tekst(w);
            uit << cellen.join(QLatin1Char('|'));
        }
    } else if (lijst == QLatin1String("uitgeleend")) {
        // Through inhoud, so the types of the columns and whether the set is read-only are
        // compared along with the text.
        uit << inhoud(*Lijsten::openUitgeleend(o));
    } else if (lijst == QLatin1String("kasboek")) {
        // The range spans two months and holds the three payments: 15 November from kMeer, 1
        // December from kRijen and 2 December from kMeer.
        uit << inhoud(*Kasboek::open(o, QDate(2026, 11, 1), QDate(2026, 12, 31)));
    } else if (lijst == QLatin1String("te laat")) {
        // One line for the member, then an indented line for each loan. XX999 has a loan but no
        // row in tblLeden, which is what the word "weg" is there to show.
        for (const TeLaat::Lid& l : TeLaat::lees(o, instellingen, vandaag)) {
            uit << QStringList{l.lidnummer, l.naam, l.voornaam, l.bestaat ? "bestaat" : "weg", l.status}.join('|');
            for (const TeLaat::Lening& n : l.leningen)
                uit << QStringLiteral("  %1|%2|%3|%4|%5|%6|%7")
                           .arg(n.item, n.titel, n.aard, n.uitleenDatum.toString(Qt::ISODate),
                                n.vervaldatum.toString(Qt::ISODate))
                           .arg(n.dagenTeLaat)
                           .arg(n.boete);
        }
    } else if (lijst == QLatin1String("import")) {
        // The header is made from the importer's own column names, so koppel gets names it knows
        // and the list does not depend on a header typed here.
        Csv::Tabel tabel;
        for (const Importeren::Veld& v : Importeren::velden(Importeren::Doel::Items))
            tabel.kop << v.kolom;
        // Fills a row up to the width of the header with empty values. The rows below give three
        // values only, so they count on number, title and kind being the first three fields.
        const auto rij = [&](int regel, QStringList velden) {
            while (velden.size() < tabel.kop.size())
                velden << QString();
            tabel.rijen.push_back({regel, velden});
        };
        rij(2, {"BOEK-0003", "Nieuw", "BOEK"});
        rij(3, {"BOEK-0002", "Al daar", "BOEK"}); // taken: numbers are kept in capitals
        rij(4, {"", "Zonder nummer", "DVD"});
        rij(5, {"CDCD-0002", QString(500, QLatin1Char('x')), "CD"});
        const Importeren::Plan plan =
            Importeren::bereidVoor(o, Importeren::Doel::Items, tabel,
                                   Importeren::koppel(Importeren::Doel::Items, tabel.kop), {true, false}, vandaag);
        // Accepted and refused rows are both written out with their line number, so a row that one
        // store takes and the other refuses makes a difference, and so does another reason for
        // refusing.
        for (std::size_t i = 0; i < plan.aantal(); ++i)
            uit << QString::number(plan.regels[i]) + QLatin1Char(':') + Importeren::alsTekst(plan, i).join('|');
        for (const Importeren::Geweigerd& g : plan.geweigerd)
            uit << QString::number(g.regel) + QStringLiteral(" geweigerd: ") + g.reden;
    }
    return uit.join(QLatin1Char('\n'));
}

} // namespace

// Each test gets a fresh library file and a server database copied from it, and runs the same
// queries and writes on both. What the file gives is the expected value, so few results are
// written out here. init builds the chain from file to copy to PgBladerbron, and cleanup takes it
// down in the opposite order. Recordset is made on either source, and inhoud turns a set into one
// text to compare. The lists go through BestandsOpslag and PgOpslag instead.
class TstBladerbron : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOmgeving> omg;
    // Opened on the database inside omg, so it is made after omg and released before it.
    std::unique_ptr<Verbinding> bestand;
    // The connection under bron and PgOpslag. Tests also send SQL over it directly, to change rows
    // behind the back of an open set.
    Pg::Verbinding server;
    std::unique_ptr<PgBladerbron> bron;
    // Empty means that no database was made, for instance after a skip, and cleanup then has
    // nothing to drop.
    QString database;
    // Counts on over all tests, as they share one object. With the process number it keeps names
    // apart: the third database of process 4711 is lendix_bladeren_4711_3.
    int gemaakt = 0;

    // The space before dbname separates it from the last keyword of the server string.
    QString connectie() const { return serverString() + QStringLiteral(" dbname=") + database; }

private slots:
    void init()
    {
        if (serverString().isEmpty())
            QSKIP("LENDIX_TEST_PG is niet gezet: deze test heeft een PostgreSQL-server nodig. "
                  "./scripts/test.sh start er een.");
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        // The rows go in before the file is opened and copied, so both sides start with them.
        omg->sql(QString::fromLatin1(kRijen));
        bestand = std::make_unique<Verbinding>();
        QVERIFY(bestand->open(omg->database()));
        // Small letters, digits and underscores only. CREATE DATABASE gets the name without quotes
        // and PostgreSQL folds that to small letters, while the dbname of a connection is taken as
        // written: a capital would make the two differ.
        database = QStringLiteral("lendix_bladeren_%1_%2").arg(QCoreApplication::applicationPid()).arg(++gemaakt);
        // A connection of its own to the server's existing database, because the new one cannot be
        // connected to before it is made.
        Pg::Verbinding beheer;
        QVERIFY2(beheer.open(serverString()), qPrintable(beheer.fout()));
        // In a language's order where the server can (ICU), as a school's server would be: the lists must
        // still come in the file's order.
        try {
            // PostgreSQL wants template0 when the new database has another locale than the
            // standard template.
            beheer.voerUit(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 LOCALE_PROVIDER icu "
                                          "ICU_LOCALE 'nl-BE'")
                               .arg(database));
        } catch (const Fout&) {
            // Reached after any refusal of the first statement. The database then sorts as the
            // server does by default, and the comparisons stay the same.
            beheer.voerUit(QStringLiteral("CREATE DATABASE %1").arg(database));
        }
        QVERIFY2(server.open(connectie()), qPrintable(server.fout()));
        // The new database is still empty. The copy brings tables and rows, so it must be done
        // before anything is opened through bron.
        const NaarServer::Uitkomst u = NaarServer::kopieer(*bestand, server);
        QVERIFY2(u.gelukt(), qPrintable(u.fout));
        bron = std::make_unique<PgBladerbron>(server);
    }

    void cleanup()
    {
        // What uses a connection goes before the connection, and the file's connection before the
        // environment that holds the file.
        bron.reset();
        server.close();
        bestand.reset();
        omg.reset();
        // Dropped over another connection, as PostgreSQL does not drop the database one is
        // connected to. FORCE ends sessions that are still open on it.
        if (!database.isEmpty()) {
            Pg::Verbinding beheer;
            if (beheer.open(serverString()))
                beheer.voerUit(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
            database.clear();
        }
    }

    void zelfdeRijen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("parameters");
        QTest::newRow("items") << Sql::Boeken << QVariantList{};
        QTest::newRow("leden met foto's") << Sql::Leden << QVariantList{};
        QTest::newRow("uitleningen") << Sql::Transacties << QVariantList{};
        QTest::newRow("instellingen") << Sql::InstellingenId1 << QVariantList{};
        QTest::newRow("betalingen") << QStringLiteral("SELECT * FROM tblBetalingen") << QVariantList{};
        QTest::newRow("open uitleningen, een join") << Sql::OpenOntleningen << QVariantList{};
        QTest::newRow("een telling") << Sql::AantalOpenVanLid << QVariantList{QStringLiteral("PE001")};
        // Leaves two of the three loans, the later first: DVDV-0001 of 2 December, then BOEK-0001
        // of 1 December. A parameter or order lost on the way would change the text.
        QTest::newRow("met parameter en volgorde")
            << QStringLiteral("SELECT * FROM tblTransacties WHERE [Lidnummer] <> ? ORDER BY [UitleenDatum] DESC")
            << QVariantList{QStringLiteral("JA002")};
        // The row key is not among the columns asked for. If the set can be written, zelfdeRijen
        // still compares the keys.
        QTest::newRow("kolommen genoemd")
            << QStringLiteral("SELECT Nummer, [Titel], Uitgeleend FROM tblBoeken WHERE Uitgeleend <> 0")
            << QVariantList{};
    }
    void zelfdeRijen()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, parameters);
        Recordset opBestand(*bestand), opServer(*bron);
        opBestand.open(sql, parameters);
        opServer.open(sql, parameters);
        QCOMPARE(inhoud(opServer), inhoud(opBestand));
        // Two empty sets would be equal too and prove nothing.
        QVERIFY(opServer.recordCount() > 0);
        // The keys are the file's rowids: a row written through the set is found where the file has it.
        if (!opBestand.isAlleenLezen())
            for (opBestand.moveFirst(), opServer.moveFirst(); !opBestand.eof(); opBestand.moveNext(), opServer.moveNext())
                QCOMPARE(opServer.rowid(), opBestand.rowid());
    }

    // Adding, changing (a photo in pieces too) and deleting through the set leave the server as they
    // leave the file.
    void zelfdeNaSchrijven()
    {
        // One function for both sides, so the steps cannot drift apart. It relies on the sets
        // being in the same order, as it finds its records by position and not by number.
        const auto schrijf = [](Recordset& items, Recordset& leden, Recordset& leningen) {
            items.addNew();
            items.zetWaarde(QStringLiteral("Nummer"), QStringLiteral("BOEK-0009"));
            // Accents, a comma and quotes, which must arrive as text and not as part of a
            // statement.
            items.zetWaarde(QStringLiteral("Titel"), QStringLiteral("Één, twee 'drie'"));
            // A price as typed, with a decimal comma. The set has to make the same number of it on
            // both sides.
            items.zetWaarde(QStringLiteral("Prijs"), QStringLiteral("7,35"));
            items.zetWaarde(QStringLiteral("InvoerDatum"), QDate(2026, 12, 16));
            items.update();
            leden.moveLast();
            leden.zetWaarde(QStringLiteral("Naam"), QStringLiteral("Lauwers"));
            // The length is given because the first byte is zero, where a plain C string would
            // end. The second piece has 3000 bytes, so the pieces differ much in size.
            leden.voegStukToe(leden.kolomIndex(QStringLiteral("Foto")), QByteArray("\x00\x01", 2));
            leden.voegStukToe(leden.kolomIndex(QStringLiteral("Foto")), QByteArray(3000, '\xfe'));
            leden.update();
            leningen.moveFirst();
            leningen.moveNext();
            leningen.deleteRecord();
        };
        Recordset items(*bestand), leden(*bestand), leningen(*bestand);
        Recordset sItems(*bron), sLeden(*bron), sLeningen(*bron);
        for (Recordset* rs : {&items, &sItems})
            rs->open(Sql::Boeken);
        for (Recordset* rs : {&leden, &sLeden})
            rs->open(Sql::Leden);
        for (Recordset* rs : {&leningen, &sLeningen})
            rs->open(Sql::Transacties);
        schrijf(items, leden, leningen);
        schrijf(sItems, sLeden, sLeningen);
        // First the sets that did the writing, without a refresh: they show what a set itself
        // holds afterwards. The fresh sets below show what reached the tables.
        QCOMPARE(inhoud(sItems), inhoud(items));
        QCOMPARE(inhoud(sLeden), inhoud(leden));
        QCOMPARE(inhoud(sLeningen), inhoud(leningen));
        // And as a set opened afresh reads them.
        for (const QString& sql : {Sql::Boeken, Sql::Leden, Sql::Transacties}) {
            Recordset b(*bestand), s(*bron);
            b.open(sql);
            s.open(sql);
            QCOMPARE(inhoud(s), inhoud(b));
        }
    }

    // A row another desk deleted in between is refused as on the file, without writing anything.
    void rijIntussenWeg()
    {
        Recordset items(*bron);
        // Opened before the row is deleted, so the set still shows BOEK-0001 and can start a
        // change on it.
        items.open(Sql::Boeken);
        server.voerUit(QStringLiteral("DELETE FROM tblBoeken WHERE Nummer = 'BOEK-0001'"));
        items.moveFirst();
        items.zetWaarde(QStringLiteral("Titel"), QStringLiteral("Nieuw"));
        try {
            items.update();
            QFAIL("een verdwenen rij werd gewijzigd");
        } catch (const Fout& f) {
            // The kind of failure counts as well: the set must report that the record is gone, not
            // just some error of the server.
            QCOMPARE(f.nummer(), int(FoutGeenHuidigRecord));
        }
        // The change must not have landed on another row or come back as a new one.
        QCOMPARE(server.voerUit(QStringLiteral("SELECT count(*) FROM tblBoeken WHERE Titel = 'Nieuw'")).getal(0, 0), 0);
    }

    // Another desk's commit is seen at the next refresh; without one, a refresh costs one question.
    void andereBalie()
    {
        Recordset items(*bron);
        items.open(Sql::Boeken);
        // Leaves CDCD-0001, the one item stored with 0; the other two have -1. Each count below is
        // made through this filter, so it has to survive every requery.
        items.setFilter(QStringLiteral("[Uitgeleend] like 0"));
        QCOMPARE(items.recordCount(), 1);

        Pg::Verbinding andere;
        QVERIFY2(andere.open(connectie()), qPrintable(andere.fout()));
        // A second item now has 0, so the count goes from 1 to 2 once the set has read again.
        andere.voerUit(QStringLiteral("UPDATE tblBoeken SET Uitgeleend = 0 WHERE Nummer = 'DVDV-0001'"));
        items.requery();
        QCOMPARE(items.recordCount(), 2);

        // The counter runs on from the copy and the reads before, so only the difference says what
        // this refresh cost.
        const qint64 voor = server.rondreizen();
        items.requery();
        QCOMPARE(items.recordCount(), 2);
        QCOMPARE(server.rondreizen() - voor, 1);

        // A change not yet committed is not seen, and the commit is.
        Pg::Transactie t(andere);
        andere.voerUit(QStringLiteral("DELETE FROM tblBoeken WHERE Nummer = 'CDCD-0001'"));
        // PostgreSQL shows other sessions no uncommitted rows, so CDCD-0001 still counts. After
        // the commit DVDV-0001 is the one left.
        items.requery();
        QCOMPARE(items.recordCount(), 2);
        t.commit();
        items.requery();
        QCOMPARE(items.recordCount(), 1);
    }

    // The lists, the statistics and the import's checks read the server as they read the file.
    void lijstenEnTellingen_data()
    {
        QTest::addColumn<QString>("lijst");
        // Each name is both the name of the test row and the key by which lijstVan picks its list.
        for (const char* l : {"uitgeleend", "kasboek", "te laat", "import", "per maand", "meest uitgeleend",
                              "actiefste leden", "per status", "per genre", "collectie", "ontvangsten"})
            QTest::newRow(l) << QString::fromLatin1(l);
    }
    void lijstenEnTellingen()
    {
        QFETCH(QString, lijst);
        // Added after the copy, by the same statement on each side, so the server also has to
        // place rows that did not come with the copy.
        for (const char* sql : kMeer) {
            omg->sql(QString::fromLatin1(sql));
            server.voerUit(QString::fromLatin1(sql));
        }
        Instellingen instellingen;
        // Read once, from the file, and used for both sides: a difference in the late list can
        // then not come from other settings.
        instellingen.laad(*bestand);
        BestandsOpslag opBestand(*bestand);
        PgOpslag opServer(server);
        const auto lees = [&](Opslag& o) { return lijstVan(lijst, o, instellingen); };
        const QString verwacht = lees(opBestand);
        // Guards against comparing nothing. For a set two line breaks mean at least one row, as
        // inhoud starts with two lines; for a statistic they mean two rows under the headings.
        QVERIFY(verwacht.count(QLatin1Char('\n')) >= 2);
        QCOMPARE(lees(opServer), verwacht);
    }

    void naarServer_data()
    {
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<QString>("server");
        QTest::newRow("namen tussen haken") << "SELECT [Nummer] FROM [tblBoeken]"
                                            << "SELECT Nummer FROM tblBoeken";
        QTest::newRow("parameters") << "WHERE a = ? AND b = ?"
                                    << "WHERE a = $1 AND b = $2";
        // Only marks outside quotes are numbered, so the real parameter is $1 and not $2.
        QTest::newRow("in een tekst niets") << "WHERE a = '[?]' AND b = ?"
                                            << "WHERE a = '[?]' AND b = $1";
        // A doubled quote does not end the text: the brackets and the mark after it still belong
        // to the text and stay as they are.
        QTest::newRow("aanhalingstekens verdubbeld") << "WHERE a = 'it''s [x] ?' OR b = ?"
                                                     << "WHERE a = 'it''s [x] ?' OR b = $1";
        QTest::newRow("puntkomma en witruimte aan het eind") << "SELECT 1 ; \n"
                                                              << "SELECT 1";
    }
    void naarServer()
    {
        // These two locals hide the members of the same name. Here both are texts, and no
        // connection is used.
        QFETCH(QString, bestand);
        QFETCH(QString, server);
        QCOMPARE(PgBladerbron::naarServer(bestand), server);
    }
};

// The class stands in this source file, so the code moc makes for it has to be included below it.
QTEST_MAIN(TstBladerbron)
#include "tst_bladerbron.moc"
