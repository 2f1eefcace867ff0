// A library of the first version is upgraded once: a copy first, then one transaction that leaves
// the file as it was when anything fails. Every row of the old file is still there afterwards.
#include "circulation/balie.h"
#include "data/bestandsopslag.h"
#include "data/bijwerken.h"
#include "data/instellingen.h"
#include "data/programmamap.h"
#include "data/programmaslot.h"
#include "data/reservekopie.h"
#include "data/schema.h"
#include "data/verbinding.h"
#include "support/bestanden.h"
#include "support/proces.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sqlite3.h>

namespace {

// Every row of a query as "a|b|c" texts, read straight from a file without any of our code.
QStringList rijen(const QString& db, const QString& sql)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QStringList uit;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cellen;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                cellen << (t ? QString::fromUtf8(t) : QStringLiteral("NULL"));
            }
            uit << cellen.join(QLatin1Char('|'));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return uit;
}

// Every row of every table of the first version, by the columns that version has.
QStringList versie1Rijen(const QString& db)
{
    QStringList alles;
    for (const QString& tabel : Schema::tabellen(1))
        alles << tabel
              << rijen(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                               .arg(Schema::kolommen(tabel, 1).join(QStringLiteral(", ")), tabel));
    return alles;
}

const QDateTime kMoment(QDate(2026, 12, 15), QTime(8, 30));

} // namespace

class TstBijwerken : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    QString db() const { return omg->database(); }
    QString kopieMap() const { return ProgrammaMap::reservekopieen(); }

private slots:
    // A library as the first version made it, with open loans, a returned one, and the open loan of a
    // member deleted since; the loan period is three weeks.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        QVERIFY(QFile::remove(db()));
        QCOMPARE(Schema::maakDatabase(db(), 1), QString());
        omg->sql("UPDATE tblInstellingen SET Termijn = 21, Boete = 0.1, BoeteTB1 = 1;"
                 "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend) VALUES "
                 "('BOEK-0001','De kat','BOEK',12.5,-1),('BOEK-0002','De hond','BOEK',10,-1),"
                 "('BOEK-0003','De muis','BOEK',8,0),('CDCD-0001','Liedjes','CD',15,-1);"
                 "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, AantalOntleend, Schuld) VALUES "
                 "('PE001','Peeters','Anna','leerling',2,0.5),('JA002','Janssens','Bram','leerling',0,0);"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd, NaamLid, Titel, "
                 "Aard, Status) VALUES "
                 "('BOEK-0001','PE001','2026-12-01',0,'Peeters Anna','De kat','BOEK','leerling'),"
                 "('BOEK-0002','PE001','2026-11-10',0,'Peeters Anna','De hond','BOEK','leerling'),"
                 "('BOEK-0003','JA002','2026-10-01',-1,'Janssens Bram','De muis','BOEK','leerling'),"
                 "('CDCD-0001','WE003','2026-11-01',0,'Weg Wim','Liedjes','CD','leerling')");
    }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void eenOudeBibliotheekWordtNietZomaarGebruikt()
    {
        Verbinding v;
        QVERIFY(!v.open(db()));
        QCOMPARE(v.openReden(), OpenReden::OudereVersie);
        QVERIFY2(v.openMelding().contains(QStringLiteral("oudere versie van Lendix (versie 1; dit programma "
                                                         "werkt met versie 2)")),
                 qPrintable(v.openMelding()));
        QVERIFY(v.openMelding().contains(QStringLiteral("lendix-tool upgrade")));
    }

    void bijwerkenHoudtElkeRij()
    {
        const QStringList voor = versie1Rijen(db());
        const Bijwerken::Uitkomst u = Bijwerken::werkBij(db(), kopieMap(), kMoment);
        QVERIFY2(u.bijgewerkt(), qPrintable(u.fout));
        QCOMPARE(u.vanVersie, 1);

        // The copy is the library as it was, of the first version.
        QCOMPARE(u.reservekopie, kopieMap() + QStringLiteral("/Lendix-2026-12-15-0830.mdb"));
        QCOMPARE(rijen(u.reservekopie, "PRAGMA user_version"), QStringList{"1"});
        QCOMPARE(versie1Rijen(u.reservekopie), voor);

        QCOMPARE(rijen(db(), "PRAGMA user_version"), QStringList{"2"});
        QCOMPARE(versie1Rijen(db()), voor);
        // Open loans are due the loan period in force after they were lent; returned ones have no
        // due date nor a known return date.
        QCOMPARE(rijen(db(), "SELECT Nummer, DatumTerug, DatumIngeleverd, Verlengd FROM tblTransacties "
                             "ORDER BY rowid"),
                 (QStringList{"BOEK-0001|2026-12-22|NULL|0", "BOEK-0002|2026-12-01|NULL|0",
                              "BOEK-0003|NULL|NULL|0", "CDCD-0001|2026-11-22|NULL|0"}));
        QCOMPARE(rijen(db(), "SELECT MaxVerlengingen FROM tblInstellingen"), QStringList{"2"});
        QCOMPARE(rijen(db(), "SELECT count(*) FROM tblBetalingen"), QStringList{"0"});
        // The upgraded file is exactly a library of this version: it opens as one.
        Verbinding v;
        QVERIFY2(v.open(db()), qPrintable(v.openMelding()));
        QCOMPARE(v.versie(), Schema::Versie);
        v.close();

        // Once is enough: a second run finds nothing to do and makes no copy.
        const Bijwerken::Uitkomst nogEens = Bijwerken::werkBij(db(), kopieMap(), kMoment.addSecs(3600));
        QVERIFY(nogEens.gelukt());
        QVERIFY(!nogEens.bijgewerkt());
        QCOMPARE(Reservekopie::kopieen(kopieMap()).size(), 1);
    }

    // The due date the upgrade gave decides lateness from then on, not the loan period of the day.
    void deVervaldatumBeslist()
    {
        QVERIFY(Bijwerken::werkBij(db(), kopieMap(), kMoment).bijgewerkt());
        omg->sql("UPDATE tblInstellingen SET Termijn = 7");
        Verbinding v;
        QVERIFY(v.open(db()));
        Instellingen inst;
        inst.laad(v);
        BestandsOpslag opslag(v);
        Balie balie(opslag, inst);
        const auto lening = balie.openLeningVanItem(QStringLiteral("BOEK-0001"));
        QVERIFY(lening);
        QCOMPARE(balie.vervaldatum(*lening), QDate(2026, 12, 22));
        // Returned on the 25th: 3 days after its due date, at 0,1 a day.
        const auto terug = balie.leverIn(lening->id, 0, QDate(2026, 12, 25));
        QVERIFY(terug);
        QCOMPARE(terug->boetes.dagenTeLaat, 3);
        QCOMPARE(terug->boetes.laat, 0.3);
        QCOMPARE(rijen(db(), "SELECT DatumIngeleverd, Ingeleverd FROM tblTransacties WHERE Nummer = 'BOEK-0001'"),
                 QStringList{"2026-12-25|-1"});
        QCOMPARE(rijen(db(), "SELECT Schuld FROM tblLeden WHERE Lidnummer = 'PE001'"), QStringList{"0.8"});
        // Lent now: due the loan period of today after today.
        const auto nieuw = balie.leen(QStringLiteral("JA002"), QStringLiteral("BOEK-0003"), QDate(2026, 12, 25));
        QVERIFY(nieuw);
        QCOMPARE(nieuw->datumTerug, QDate(2027, 1, 1));
        QCOMPARE(rijen(db(), "SELECT DatumTerug FROM tblTransacties WHERE Nummer = 'BOEK-0003' AND Ingeleverd = 0"),
                 QStringList{"2027-01-01"});
    }

    // A failure in the middle (here: the disk is full when the new table is made, after the columns
    // were added and the due dates filled) leaves not a byte of the file changed.
    void eenMislukkingLaatHetBestandZoalsHetWas()
    {
        const QByteArray voor = Bestanden::lees(db());
        Verbinding v;
        QVERIFY(v.open(db(), false, Verbinding::Nazicht::Volledig, Verbinding::Versies::OokOuder));
        QCOMPARE(v.versie(), 1);
        const QString paginas = rijen(db(), "PRAGMA page_count").value(0);
        QCOMPARE(sqlite3_exec(v.handle(), qPrintable(QStringLiteral("PRAGMA max_page_count = ") + paginas),
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        const Bijwerken::Uitkomst u = Bijwerken::werkBij(v, kopieMap(), kMoment);
        QVERIFY(!u.gelukt());
        QVERIFY2(u.fout.contains(QStringLiteral("De bibliotheek is niet veranderd: ze blijft van versie 1")),
                 qPrintable(u.fout));
        v.close();
        QCOMPARE(Bestanden::lees(db()), voor);
        QCOMPARE(Bestanden::namen(ProgrammaMap::data()), (QStringList{"Backups", "Lendix.mdb"}));
        // And it is still the first version the next start upgrades.
        Verbinding opnieuw;
        QVERIFY(!opnieuw.open(db()));
        QCOMPARE(opnieuw.openReden(), OpenReden::OudereVersie);
    }

    // What is not a sound library of a known version is refused before any copy is made.
    void geweigerd_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reden");
        QTest::newRow("nieuwere versie") << "PRAGMA user_version = 3" << "andere versie van Lendix (versie 3";
        QTest::newRow("trigger in versie 1") << "CREATE TRIGGER meer AFTER UPDATE ON tblLeden BEGIN UPDATE "
                                                "tblLeden SET Schuld = Schuld + 100; END"
                                             << "onbekend onderdeel: trigger 'meer'";
        QTest::newRow("kolom van versie 2 al in versie 1")
            << "ALTER TABLE tblTransacties ADD COLUMN DatumTerug DATE" << "onbekende kolom 'DatumTerug'";
    }
    void geweigerd()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reden);
        omg->sql(sql);
        const QByteArray voor = Bestanden::lees(db());
        const Bijwerken::Uitkomst u = Bijwerken::werkBij(db(), kopieMap(), kMoment);
        QVERIFY(!u.gelukt());
        QVERIFY2(u.fout.contains(reden), qPrintable(u.fout));
        QCOMPARE(Bestanden::lees(db()), voor);
        QVERIFY(!QFileInfo::exists(kopieMap()));
    }

    // The program's start upgrades, then works with the library as usual.
    void deStartWerktBij()
    {
        Verbinding v;
        Bijwerken::Uitkomst u;
        QVERIFY2(ProgrammaSlot::openBijStart(v, db(), kMoment, &u), qPrintable(v.openMelding()));
        QVERIFY(u.bijgewerkt());
        QVERIFY(QFileInfo::exists(u.reservekopie));
        QVERIFY(!v.alleenLezen());
        QCOMPARE(v.versie(), 2);
    }

    // A copy made before the upgrade can be put back; the next start upgrades it again.
    void eenOudeKopieTerugzetten()
    {
        const Bijwerken::Uitkomst u = Bijwerken::werkBij(db(), kopieMap(), kMoment);
        QVERIFY(u.bijgewerkt());
        const auto terug = Reservekopie::terugzetten(u.reservekopie, kMoment.addSecs(600));
        QVERIFY2(terug.gelukt(), qPrintable(terug.fout));
        QCOMPARE(rijen(db(), "PRAGMA user_version"), QStringList{"1"});
        Verbinding v;
        Bijwerken::Uitkomst opnieuw;
        QVERIFY(ProgrammaSlot::openBijStart(v, db(), kMoment.addSecs(1200), &opnieuw));
        QVERIFY(opnieuw.bijgewerkt());
    }

    void lendixTool()
    {
        const QString tool = QStringLiteral(LENDIX_TOOL);
        // The check of the rules wants the upgraded library and says how to get it.
        Uitvoer controle = voerUit(tool, {QStringLiteral("controle"), omg->pad()});
        QCOMPARE(controle.code, 1);
        QVERIFY2(controle.fout.contains(QStringLiteral("lendix-tool upgrade")), qPrintable(controle.fout));
        // A copy of the old library can be made as always.
        QCOMPARE(voerUit(tool, {QStringLiteral("backup"), omg->pad()}).code, 0);

        Uitvoer u = voerUit(tool, {QStringLiteral("upgrade"), omg->pad()});
        QCOMPARE(u.code, 0);
        QVERIFY2(u.uit.contains(QStringLiteral("De bibliotheek is bijgewerkt van versie 1 naar versie 2.")),
                 qPrintable(u.uit));
        QVERIFY(u.uit.startsWith(QStringLiteral("Reservekopie gemaakt: ")));
        QCOMPARE(u.fout, QString());
        QCOMPARE(rijen(db(), "PRAGMA user_version"), QStringList{"2"});

        u = voerUit(tool, {QStringLiteral("upgrade"), omg->pad()});
        QCOMPARE(u.code, 0);
        QVERIFY(u.uit.contains(QStringLiteral("al van versie 2")));
        QCOMPARE(voerUit(tool, {QStringLiteral("controle"), omg->pad()}).code, 0);

        // No library, or one the program has open: nothing happens.
        u = voerUit(tool, {QStringLiteral("upgrade"), omg->pad() + QStringLiteral("/nergens")});
        QCOMPARE(u.code, 1);
        QVERIFY(u.fout.contains(QStringLiteral("lendix-tool init")));
        {
            ProgrammaSlot::Uitkomst slotUitkomst;
            const auto slot = ProgrammaSlot::neem(&slotUitkomst);
            QCOMPARE(slotUitkomst, ProgrammaSlot::Genomen);
            u = voerUit(tool, {QStringLiteral("upgrade"), omg->pad()});
            QCOMPARE(u.code, 1);
            QVERIFY(u.fout.contains(QStringLiteral("Sluit het programma")));
        }
    }
};

QTEST_GUILESS_MAIN(TstBijwerken)
#include "tst_bijwerken.moc"
