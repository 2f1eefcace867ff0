// The record set over a real SQLite file: criteria, filter, sort, find, positions, writes,
// transactions and pictures in pieces.
#include "data/fout.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"
#include "data/programma.h"
#include "support/testomgeving.h"

#include <QSignalSpy>
#include <QTest>
#include <sqlite3.h>

namespace {

QStringList nummers(Recordset& rs)
{
    QStringList uit;
    for (int i = 0; i < rs.recordCount(); ++i)
        uit << rs.tekstOp(i, 0);
    return uit;
}

// The fixture's item numbers AAAA-000i for the given i, in that order.
QStringList n(std::initializer_list<int> l)
{
    QStringList s;
    for (int i : l)
        s << QStringLiteral("AAAA-000%1").arg(i);
    return s;
}

int foutVan(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Fout& fout) {
        return fout.nummer();
    }
    return 0;
}

} // namespace

class TstRecordset : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    Verbinding& v = Programma::verbinding();

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        omg->sql(QStringLiteral(
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend, Aantal, InvoerDatum) VALUES "
            "('AAAA-0001','De kat en de muis','BOEK',12.5,0,1,'2006-01-01'),"
            "('AAAA-0002','Het KATje','CD',9,-1,3,'2020-05-05'),"
            "('AAAA-0003','Zonder titel','DVD',20,0,3,'2006-01-01'),"
            "('AAAA-0004','Één boom','BOEK',0,0,1,'2010-10-10'),"
            "('AAAA-0005','appel','Tijdschrift',NULL,-1,1,NULL)"));
        omg->openVerbinding();
    }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void filter_data()
    {
        QTest::addColumn<QString>("criterium");
        QTest::addColumn<QStringList>("verwacht");
        QTest::addColumn<int>("fout");
        QTest::newRow("bevat, hoofdletters genegeerd") << "[Titel] like *kat*" << n({1, 2}) << 0;
        QTest::newRow("bevat in hoofdletters") << "[Titel] like *KAT*" << n({1, 2}) << 0;
        QTest::newRow("bevat met accent") << "[Titel] like *één*" << n({4}) << 0;
        QTest::newRow("niet uitgeleend") << "[Uitgeleend] like 0" << n({1, 3, 4}) << 0;
        QTest::newRow("uitgeleend") << "[Uitgeleend] like -1" << n({2, 5}) << 0;
        QTest::newRow("False") << "[Uitgeleend] like False" << n({1, 3, 4}) << 0;
        QTest::newRow("getal (vorm 2)") << "Aantal like 3" << n({2, 3}) << 0;
        QTest::newRow("datum (vorm 3)") << "InvoerDatum like #01/01/2006#" << n({1, 3}) << 0;
        QTest::newRow("groter dan nul") << "[Prijs] > 0" << n({1, 2, 3}) << 0;
        QTest::newRow("gelijk aan tekst") << "Nummer = 'AAAA-0003'" << n({3}) << 0;
        QTest::newRow("gelijk aan getal") << "Prijs = 12,5" << n({1}) << 0;
        QTest::newRow("niets") << "[Titel] like *giraf*" << QStringList() << 0;
        QTest::newRow("bevat op getal") << "[Aantal] like *3*" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("vorm 2 op datum")
            << "InvoerDatum like 01/01/2006" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("vorm 3 op getal")
            << "Aantal like #01/01/2006#" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("tekst op getal") << "Aantal like abc" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("onbekend veld")
            << "[Bestaatniet] like *x*" << QStringList() << int(FoutKolomNietGevonden);
    }
    void filter()
    {
        QFETCH(QString, criterium);
        QFETCH(QStringList, verwacht);
        QFETCH(int, fout);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.moveLast();
        QCOMPARE(foutVan([&] { rs.setFilter(criterium); }), fout);
        if (fout) {
            // A refused criterion leaves the set as it was.
            QCOMPARE(rs.recordCount(), 5);
            QCOMPARE(rs.absolutePosition(), 5);
            return;
        }
        QCOMPARE(nummers(rs), verwacht);
        QCOMPARE(rs.recordCount(), verwacht.size());
        if (!verwacht.isEmpty()) {
            QCOMPARE(rs.absolutePosition(), 1);
            QCOMPARE(rs.tekst(0), verwacht.first());
        } else {
            QVERIFY(rs.eof() && rs.bof());
        }
        rs.setFilter(QString());
        QCOMPARE(rs.recordCount(), 5);
    }

    void sorteren_data()
    {
        QTest::addColumn<QString>("sortering");
        QTest::addColumn<QStringList>("verwacht");
        // Letter case and accents are ignored: appel, De kat, Één boom, Het KATje, Zonder titel.
        QTest::newRow("titel oplopend") << "[Titel] Asc" << n({5, 1, 4, 2, 3});
        QTest::newRow("titel aflopend") << "[Titel] Desc" << n({3, 2, 4, 1, 5});
        QTest::newRow("stabiel oplopend") << "[Aard] Asc" << n({1, 4, 2, 3, 5});
        QTest::newRow("stabiel aflopend") << "[Aard] Desc" << n({5, 3, 2, 1, 4});
        QTest::newRow("getal, leeg eerst") << "[Prijs] Asc" << n({5, 4, 2, 1, 3});
        QTest::newRow("datum") << "[InvoerDatum] Desc" << n({2, 4, 1, 3, 5});
        QTest::newRow("twee sleutels") << "[Aantal] Desc, [Titel] Asc" << n({2, 3, 5, 1, 4});
        QTest::newRow("zonder richting") << "Titel" << n({5, 1, 4, 2, 3});
        QTest::newRow("leeg: volgorde van de vraag") << "" << n({1, 2, 3, 4, 5});
    }
    void sorteren()
    {
        QFETCH(QString, sortering);
        QFETCH(QStringList, verwacht);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setSort(sortering);
        QCOMPARE(nummers(rs), verwacht);
        QCOMPARE(rs.absolutePosition(), 1);
    }

    void sorterenFouten()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        QCOMPARE(foutVan([&] { rs.setSort(QStringLiteral("[Geen] Asc")); }), int(FoutKolomNietGevonden));
        QCOMPARE(foutVan([&] { rs.setSort(QStringLiteral("[Titel] Omhoog")); }), int(FoutOngeldigArgument));
        Recordset leden(v);
        leden.open(Sql::Leden);
        QCOMPARE(foutVan([&] { leden.setSort(QStringLiteral("[Foto] Asc")); }), int(FoutTypeConflict));
    }

    void filterEnSorteringSamen()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setSort(QStringLiteral("[Titel] Desc"));
        rs.setFilter(QStringLiteral("[Uitgeleend] like 0"));
        QCOMPARE(nummers(rs), (QStringList{"AAAA-0003", "AAAA-0004", "AAAA-0001"}));
        rs.requery(); // a new run keeps the filter and the sort
        QCOMPARE(nummers(rs), (QStringList{"AAAA-0003", "AAAA-0004", "AAAA-0001"}));
    }

    void zoekenEnPositie()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setAbsolutePosition(2);
        const int terug = rs.absolutePosition();
        // Forwards from the current row, the current row included.
        rs.find(QStringLiteral("[Titel] like *kat*"));
        QCOMPARE(rs.absolutePosition(), 2);
        rs.moveNext();
        rs.find(QStringLiteral("[Titel] like *kat*"));
        QVERIFY(rs.eof());
        QCOMPARE(rs.absolutePosition(), int(Recordset::PosEOF));
        rs.setAbsolutePosition(terug);
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0002"));
        rs.moveFirst();
        rs.find(QStringLiteral("InvoerDatum like #01/01/2006#"));
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0001"));
        QCOMPARE(foutVan([&] { rs.find(QStringLiteral("[Aantal] like *3*")); }), int(FoutTypeConflict));
    }

    void bewegingenEnGrenzen()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        QCOMPARE(rs.absolutePosition(), 1);
        QVERIFY(!rs.bof());
        rs.movePrevious();
        QVERIFY(rs.bof());
        QCOMPARE(rs.absolutePosition(), int(Recordset::PosBOF));
        QCOMPARE(foutVan([&] { rs.movePrevious(); }), int(FoutGeenHuidigRecord));
        QCOMPARE(foutVan([&] { rs.waarde(0); }), int(FoutGeenHuidigRecord));
        rs.moveLast();
        QCOMPARE(rs.absolutePosition(), 5);
        rs.moveNext();
        QVERIFY(rs.eof());
        QCOMPARE(foutVan([&] { rs.moveNext(); }), int(FoutGeenHuidigRecord));
        QCOMPARE(foutVan([&] { rs.setAbsolutePosition(6); }), int(FoutOngeldigArgument));
        QCOMPARE(foutVan([&] { rs.waarde(QStringLiteral("Geen")); }), int(FoutKolomNietGevonden));
        QCOMPARE(foutVan([&] { rs.waarde(15); }), int(FoutKolomNietGevonden));

        Recordset leeg(v);
        leeg.open(Sql::Leden);
        QVERIFY(leeg.eof() && leeg.bof());
        QCOMPARE(leeg.recordCount(), 0);
        QCOMPARE(leeg.absolutePosition(), int(Recordset::PosOnbekend));
        QCOMPARE(foutVan([&] { leeg.moveFirst(); }), int(FoutGeenHuidigRecord));
    }

    void kolommenEnWaarden()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        QCOMPARE(rs.kolomAantal(), 15);
        QCOMPARE(rs.kolomNaam(8), QStringLiteral("Uitgeleend"));
        QCOMPARE(rs.kolomIndex(QStringLiteral("titel")), 1);
        QCOMPARE(rs.waarde(6), QVariant(12.5));
        QCOMPARE(rs.tekst(6), QStringLiteral("12,5"));
        QCOMPARE(rs.waarde(QStringLiteral("Uitgeleend")), QVariant(false));
        QCOMPARE(rs.waarde(14), QVariant(QDate(2006, 1, 1)));
        QCOMPARE(rs.tekst(14), QStringLiteral("01/01/2006"));
        QCOMPARE(rs.waarde(13), QVariant(1));
        QVERIFY(rs.isNull(3));
    }

    void schrijvenNaarElkeTabel()
    {
        // Items: a new row without Uitgeleend is not on loan; texts are converted by column type.
        Recordset boeken(v);
        boeken.open(Sql::Boeken);
        boeken.addNew();
        boeken.zetWaarde(0, QStringLiteral("BBBB-0001"));
        boeken.zetWaarde(1, QStringLiteral("Nieuw"));
        boeken.zetWaarde(6, QStringLiteral("0,2"));
        boeken.zetWaarde(13, QStringLiteral("2"));
        boeken.zetWaarde(14, QStringLiteral("01/01/2006"));
        boeken.update();
        QCOMPARE(boeken.recordCount(), 6);
        QCOMPARE(boeken.absolutePosition(), 6);
        QCOMPARE(boeken.waarde(8), QVariant(false));
        QCOMPARE(omg->waarde("SELECT Uitgeleend FROM tblBoeken WHERE Nummer='BBBB-0001'"),
                 QStringLiteral("0"));
        QCOMPARE(omg->waarde("SELECT Prijs FROM tblBoeken WHERE Nummer='BBBB-0001'"), QStringLiteral("0.2"));
        QCOMPARE(omg->waarde("SELECT typeof(Prijs) FROM tblBoeken WHERE Nummer='BBBB-0001'"),
                 QStringLiteral("real"));
        QCOMPARE(omg->waarde("SELECT InvoerDatum FROM tblBoeken WHERE Nummer='BBBB-0001'"),
                 QStringLiteral("2006-01-01"));
        boeken.zetWaarde(8, true);
        boeken.update();
        QCOMPARE(omg->waarde("SELECT Uitgeleend FROM tblBoeken WHERE Nummer='BBBB-0001'"),
                 QStringLiteral("-1"));

        // Settings: the row with ID 1.
        Recordset inst(v);
        inst.open(Sql::InstellingenId1);
        inst.zetWaarde(2, QStringLiteral("0,3"));
        inst.zetWaarde(14, QStringLiteral("ANG"));
        inst.update();
        QCOMPARE(omg->waarde("SELECT Boete FROM tblInstellingen WHERE ID=1"), QStringLiteral("0.3"));
        QCOMPARE(omg->waarde("SELECT Munt FROM tblInstellingen WHERE ID=1"), QStringLiteral("ANG"));

        // Members: defaults for AantalOntleend, Schuld, Betaald and Betaald2.
        Recordset leden(v);
        leden.open(Sql::Leden);
        leden.addNew();
        leden.zetWaarde(0, QStringLiteral("PE001"));
        leden.zetWaarde(1, QStringLiteral("Peeters"));
        leden.zetWaarde(2, QStringLiteral("Anna"));
        leden.zetWaarde(16, QStringLiteral("5"));
        leden.update();
        QCOMPARE(leden.waarde(QStringLiteral("AantalOntleend")), QVariant(0));
        QCOMPARE(leden.waarde(QStringLiteral("Schuld")), QVariant(0.0));
        QCOMPARE(leden.waarde(QStringLiteral("Betaald2")), QVariant(false));

        // Loans: a new row written without Ingeleverd is open.
        Recordset trans(v);
        trans.open(QStringLiteral("Select * from tblTransacties"));
        trans.addNew();
        trans.zetWaarde(0, QStringLiteral("BBBB-0001"));
        trans.zetWaarde(1, QStringLiteral("PE001"));
        trans.zetWaarde(2, QDate(2026, 12, 1));
        trans.update();
        QCOMPARE(trans.waarde(3), QVariant(false));
        QCOMPARE(omg->waarde("SELECT Ingeleverd FROM tblTransacties"), QStringLiteral("0"));
    }

    void tabelZonderSleutelSchrijftPerRij()
    {
        // Two loans that look exactly alike: closing one leaves the other open.
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum) VALUES "
                 "('AAAA-0001','PE001','2026-12-01'), ('AAAA-0001','PE001','2026-12-01')");
        Recordset rs(v);
        rs.open(QStringLiteral(
                    "Select [Ingeleverd] From tblTransacties where [Nummer]=?And [Ingeleverd] = False"),
                {QStringLiteral("AAAA-0001")});
        QCOMPARE(rs.recordCount(), 2);
        rs.zetWaarde(0, true);
        rs.update();
        QCOMPARE(omg->waarde("SELECT count(*) FROM tblTransacties WHERE Ingeleverd = 0"),
                 QStringLiteral("1"));
        QCOMPARE(omg->waarde("SELECT count(*) FROM tblTransacties WHERE Ingeleverd = -1"),
                 QStringLiteral("1"));
    }

    void verwijderen()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setAbsolutePosition(2);
        rs.deleteRecord();
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0003"));
        QCOMPARE(omg->waarde("SELECT count(*) FROM tblBoeken"), QStringLiteral("4"));
        rs.moveLast();
        rs.deleteRecord();
        QVERIFY(rs.eof());
    }

    void waardenDieNietPassen()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        QCOMPARE(foutVan([&] { rs.zetWaarde(6, QStringLiteral("twaalf")); }), int(FoutTypeConflict));
        QCOMPARE(foutVan([&] { rs.zetWaarde(14, QStringLiteral("31/02/2026")); }), int(FoutTypeConflict));
        QCOMPARE(foutVan([&] { rs.zetWaarde(13, QString()); }), int(FoutTypeConflict));
        QVERIFY(!rs.isBewerkt());
        QCOMPARE(omg->waarde("SELECT Prijs FROM tblBoeken WHERE Nummer='AAAA-0001'"), QStringLiteral("12.5"));
    }

    void alleenLezen()
    {
        Recordset rs(v);
        rs.open(QStringLiteral("Select * From tblBoeken Where [Nummer] = ?"), {QStringLiteral("AAAA-0001")},
                Recordset::AlleenLezen);
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(foutVan([&] { rs.zetWaarde(1, QStringLiteral("x")); }), int(FoutAlleenLezen));
        QCOMPARE(foutVan([&] { rs.addNew(); }), int(FoutAlleenLezen));
        QCOMPARE(foutVan([&] { rs.deleteRecord(); }), int(FoutAlleenLezen));

        Recordset join(v);
        join.open(Sql::OpenOntleningen);
        QVERIFY(join.isAlleenLezen());
    }

    void waardenWordenGebonden()
    {
        // A number with an apostrophe in it is a value, never part of the SQL text.
        Recordset rs(v);
        rs.open(QStringLiteral("Select * from tblBoeken Where [Nummer] =?"),
                {QStringLiteral("x' OR '1'='1")});
        QCOMPARE(rs.recordCount(), 0);
        rs.open(QStringLiteral("Select * from tblBoeken Where [Nummer] =?"), {QStringLiteral("AAAA-0004")});
        QCOMPARE(rs.tekst(1), QStringLiteral("Één boom"));
    }

    void openOntleningen()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam) VALUES ('PE001','Peeters','Anna'), "
                 "('JA002','Janssens','Jan');"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd) VALUES "
                 "('AAAA-0002','JA002','2026-12-01',0), ('AAAA-0001','PE001','2026-11-01',-1), "
                 "('AAAA-0001','PE001','2026-12-02',0)");
        Recordset rs(v);
        rs.open(Sql::OpenOntleningen, {}, Recordset::AlleenLezen);
        QCOMPARE(rs.kolomAantal(), 5);
        QCOMPARE(rs.kolomNaam(3), QStringLiteral("Ontlener"));
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0001"));
        QCOMPARE(rs.tekst(QStringLiteral("Ontlener")), QStringLiteral("Anna Peeters"));
        QCOMPARE(rs.waarde(4), QVariant(QDate(2026, 12, 2)));
        rs.moveNext();
        QCOMPARE(rs.tekst(3), QStringLiteral("Jan Janssens"));
    }

    void transactieTerugdraaien()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        v.beginTrans();
        QCOMPARE(foutVan([&] { v.beginTrans(); }), int(FoutTransactie));
        rs.zetWaarde(1, QStringLiteral("Gewijzigd"));
        rs.update();
        rs.addNew();
        rs.zetWaarde(0, QStringLiteral("CCCC-0001"));
        rs.update();
        v.rollbackTrans();
        QCOMPARE(omg->waarde("SELECT Titel FROM tblBoeken WHERE Nummer='AAAA-0001'"),
                 QStringLiteral("De kat en de muis"));
        QCOMPARE(omg->waarde("SELECT count(*) FROM tblBoeken"), QStringLiteral("5"));
        // The set shows what the file holds again.
        QCOMPARE(rs.recordCount(), 5);
        rs.moveFirst();
        QCOMPARE(rs.tekst(1), QStringLiteral("De kat en de muis"));

        v.beginTrans();
        rs.zetWaarde(1, QStringLiteral("Bewaard"));
        rs.update();
        v.commitTrans();
        QCOMPARE(omg->waarde("SELECT Titel FROM tblBoeken WHERE Nummer='AAAA-0001'"),
                 QStringLiteral("Bewaard"));
    }

    void mislukteSchrijfactieVeranderdNiets()
    {
        // The unique item number refuses a double; the transaction is rolled back whole.
        Recordset rs(v);
        rs.open(Sql::Boeken);
        v.beginTrans();
        rs.zetWaarde(1, QStringLiteral("Eerst gewijzigd"));
        rs.update();
        rs.addNew();
        rs.zetWaarde(0, QStringLiteral("AAAA-0002"));
        QCOMPARE(foutVan([&] { rs.update(); }), int(FoutDatabase));
        v.rollbackTrans();
        QCOMPARE(omg->waarde("SELECT Titel FROM tblBoeken WHERE Nummer='AAAA-0001'"),
                 QStringLiteral("De kat en de muis"));
        QCOMPARE(rs.recordCount(), 5);
        QVERIFY(!rs.isBewerkt());
    }

    void databaseInGebruik()
    {
        // Another program holds the file: a clear Dutch message, and nothing is lost. With the
        // rollback journal its lock keeps readers out as well, so the set was read before it came.
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.zetWaarde(1, QStringLiteral("Nieuw"));
        sqlite3* ander = nullptr;
        sqlite3_open(omg->database().toUtf8().constData(), &ander);
        QCOMPARE(sqlite3_exec(ander, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        v.zetWachttijd(100);
        try {
            v.beginTrans();
            QFAIL("de transactie begon terwijl een ander programma het bestand vasthoudt");
        } catch (const Fout& f) {
            QVERIFY2(f.omschrijving().startsWith(
                         QStringLiteral("De database is in gebruik door een ander programma.")),
                     qPrintable(f.omschrijving()));
        }
        QVERIFY(!v.inTransactie());
        sqlite3_exec(ander, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(ander);
        v.beginTrans();
        rs.update();
        v.commitTrans();
        v.zetWachttijd(3000);
        QCOMPARE(omg->waarde("SELECT Titel FROM tblBoeken WHERE Nummer='AAAA-0001'"),
                 QStringLiteral("Nieuw"));
    }

    void afbeeldingInStukken()
    {
        QByteArray bestand(1500, Qt::Uninitialized);
        for (int i = 0; i < bestand.size(); ++i)
            bestand[i] = char(i * 7);
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam) VALUES ('PE001','Peeters','Anna')");
        Recordset rs(v);
        rs.open(QStringLiteral("Select * from tblLeden where [Lidnummer]=?"), {QStringLiteral("PE001")});
        const int foto = rs.kolomIndex(QStringLiteral("Foto"));
        QCOMPARE(rs.grootte(foto), qint64(0));
        rs.voegStukToe(foto, bestand.left(476));
        rs.voegStukToe(foto, bestand.mid(476));
        rs.update();
        QCOMPARE(omg->waarde("SELECT length(Foto) FROM tblLeden"), QStringLiteral("1500"));

        Recordset terug(v);
        terug.open(QStringLiteral("SELECT [Foto] FROM tblLeden WHERE [Lidnummer]=?"),
                   {QStringLiteral("PE001")});
        QCOMPARE(terug.grootte(0), qint64(1500));
        QByteArray gelezen = terug.leesStuk(0, 1024);
        QCOMPARE(gelezen.size(), 1024);
        gelezen += terug.leesStuk(0, 1024);
        QCOMPARE(gelezen, bestand);
        QVERIFY(terug.leesStuk(0, 1024).isEmpty());

        // A new first piece replaces the picture.
        rs.voegStukToe(foto, QByteArray("GIF89a"));
        rs.update();
        QCOMPARE(omg->waarde("SELECT length(Foto) FROM tblLeden"), QStringLiteral("6"));
    }

    void nieuweRijenNaRequery()
    {
        Recordset a(v), b(v);
        a.open(Sql::Boeken);
        b.open(Sql::Boeken);
        a.addNew();
        a.zetWaarde(0, QStringLiteral("DDDD-0001"));
        a.update();
        QCOMPARE(b.recordCount(), 5);
        b.requery();
        QCOMPARE(b.recordCount(), 6);
    }

    void signalen()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        QSignalSpy weergave(&rs, &Recordset::weergaveGewijzigd);
        QSignalSpy positie(&rs, &Recordset::positieGewijzigd);
        QSignalSpy rij(&rs, &Recordset::rijGewijzigd);
        rs.setFilter(QStringLiteral("[Uitgeleend] like 0"));
        QCOMPARE(weergave.count(), 1);
        rs.moveNext();
        QVERIFY(positie.count() >= 2);
        rs.zetWaarde(1, QStringLiteral("x"));
        rs.update();
        QCOMPARE(rij.count(), 1);
        QCOMPARE(rij.at(0).at(0).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TstRecordset)
#include "tst_recordset.moc"
