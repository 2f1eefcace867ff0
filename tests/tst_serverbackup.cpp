// A library on a PostgreSQL server: Data/server.ini names its database without a password, and
// lendix-tool backup keeps pg_dump archives of it among the copies, named and kept as the file's.
// An archive counts when pg_restore puts the same rows back into an empty database; lendix-tool
// terugzetten puts one back into the library's own database once its name confirms it. Needs the
// throwaway server scripts/test.sh starts (LENDIX_TEST_PG).
#include "data/programmamap.h"
#include "data/reservekopie.h"
#include "services/programmastarter.h"
#include "storage/serverbackup.h"
#include "storage/serverinstelling.h"
#include "support/bestanden.h"
#include "support/proces.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

QString serverString()
{
    return qEnvironmentVariable("LENDIX_TEST_PG");
}

QString pgProgramma(const QString& naam)
{
    const QString pad = QStandardPaths::findExecutable(naam);
    return pad.isEmpty() ? QStringLiteral("/usr/bin/") + naam : pad;
}

Uitvoer psql(const QString& connectie, const QString& sql)
{
    return voerUit(pgProgramma(QStringLiteral("psql")),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                    QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), connectie,
                    QStringLiteral("-c"), sql});
}

int gemaakt = 0;

} // namespace

class TstServerBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    QStringList databases; // dropped after every test

    QString backups() const { return ProgrammaMap::reservekopieen(); }

    // A new, empty database; its connection string.
    QString nieuweDatabase()
    {
        const QString naam =
            QStringLiteral("lendix_bk_%1_%2").arg(QCoreApplication::applicationPid()).arg(++gemaakt);
        const Uitvoer u = psql(serverString(), QStringLiteral("CREATE DATABASE %1").arg(naam));
        if (u.code != 0)
            qWarning("%s", qPrintable(u.fout));
        databases << naam;
        return serverString() + QStringLiteral(" dbname=") + naam;
    }
    // The demo's library on the server, and the program folder pointing at it.
    QString bibliotheekOpServer()
    {
        const QString connectie = nieuweDatabase();
        const Uitvoer u =
            voerUit(QStringLiteral(LENDIX_TOOL), {QStringLiteral("naarserver"), omg->pad(), connectie});
        if (u.code != 0)
            qWarning("%s", qPrintable(u.fout));
        schrijfIni(QStringLiteral("[server]\nverbinding=") + connectie + QLatin1Char('\n'));
        return connectie;
    }
    void schrijfIni(const QString& tekst) { Bestanden::schrijf(ServerInstelling::bestand(), tekst.toUtf8()); }
    Uitvoer backup() { return voerUit(QStringLiteral(LENDIX_TOOL), {QStringLiteral("backup"), omg->pad()}); }

    // Every row of every table of the library, as one text.
    QString inhoud(const QString& connectie)
    {
        QString uit;
        for (const char* t :
             {"tblinstellingen", "tblboeken", "tblleden", "tbltransacties", "tblbetalingen", "tblversie"})
            uit +=
                psql(connectie, QStringLiteral("SELECT '%1:' || count(*) || ':' || md5(coalesce(string_agg("
                                               "r::text, '|' ORDER BY r::text), '')) FROM %1 r")
                                    .arg(QLatin1String(t)))
                    .uit;
        return uit;
    }
    void vereisServer()
    {
        if (serverString().isEmpty())
            QSKIP("LENDIX_TEST_PG is niet gezet: deze test heeft een PostgreSQL-server nodig. "
                  "./scripts/test.sh start er een.");
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
    }
    void cleanup()
    {
        ProgrammaStarter::zetVervanger({});
        for (const QString& d : std::as_const(databases))
            psql(serverString(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(d));
        databases.clear();
        omg.reset();
    }

    // The value is everything after the first '=' as written; a password is refused in every form,
    // and never repeated.
    void serverInstellingGelezen_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("verbinding");
        QTest::addColumn<QString>("melding");
        QTest::newRow("gewoon") << "[server]\nverbinding=host=/tmp dbname=bib user=balie\n"
                                << "host=/tmp dbname=bib user=balie" << QString();
        QTest::newRow("komma, aanhalingstekens, spaties")
            << "[server]\r\nverbinding = host=/tmp dbname='bib, oost' user=balie  \r\n"
            << "host=/tmp dbname='bib, oost' user=balie" << QString();
        QTest::newRow("uitleg en een andere sectie")
            << "; de server van de bib\n[ander]\nverbinding=dbname=niet\n[Server]\n# "
               "hier\nVerbinding=dbname=wel\n"
            << "dbname=wel" << QString();
        QTest::newRow("wachtwoord") << "[server]\nverbinding=host=/tmp dbname=bib password=geheim123\n"
                                    << QString() << "bevat een wachtwoord";
        QTest::newRow("wachtwoord in een URI")
            << "[server]\nverbinding=postgresql://balie:geheim123@bib/lendix\n"
            << QString() << "~/.pgpass";
        QTest::newRow("geen verbinding") << "[server]\nhost=bib\n" << QString() << "noemt geen server";
        QTest::newRow("onleesbaar") << "[server]\nverbinding=host=bib dbname='geheim123\n"
                                    << QString() << "kan niet gelezen worden";
    }
    void serverInstellingGelezen()
    {
        QFETCH(QString, ini);
        QFETCH(QString, verbinding);
        QFETCH(QString, melding);
        schrijfIni(ini);
        const ServerInstelling::Uitkomst u = ServerInstelling::lees(ServerInstelling::bestand());
        QCOMPARE(u.verbinding, verbinding);
        QVERIFY2(melding.isEmpty() ? u.fout.isEmpty() : u.fout.contains(melding), qPrintable(u.fout));
        QVERIFY(!u.fout.contains(QLatin1String("geheim123")));
    }

    // An archive that puts the same rows back, and nothing else in the copies' folder.
    void archiefVanDeServer()
    {
        vereisServer();
        QCOMPARE(voerUit(QStringLiteral(LENDIX_TOOL), {QStringLiteral("demo"), omg->pad()}).code, 0);
        const QString connectie = bibliotheekOpServer();
        const QString voor = inhoud(connectie);
        const Uitvoer u = backup();
        QVERIFY2(u.code == 0, qPrintable(u.fout));
        const QStringList archieven = Reservekopie::kopieen(backups(), QStringLiteral(".dump"));
        QCOMPARE(archieven.size(), 1);
        QCOMPARE(Bestanden::namen(backups()), archieven);
        const QString archief = backups() + QLatin1Char('/') + archieven.first();
        QVERIFY2(u.uit.contains(QDir::toNativeSeparators(archief)), qPrintable(u.uit));

        const Uitvoer lijst =
            voerUit(pgProgramma(QStringLiteral("pg_restore")), {QStringLiteral("--list"), archief});
        QCOMPARE(lijst.code, 0);
        QVERIFY2(lijst.uit.contains(QLatin1String("TABLE public tblversie")), qPrintable(lijst.uit));
        const QString terug = nieuweDatabase();
        const Uitvoer zetTerug =
            voerUit(pgProgramma(QStringLiteral("pg_restore")),
                    {QStringLiteral("--exit-on-error"), QStringLiteral("--dbname=") + terug, archief});
        QVERIFY2(zetTerug.code == 0, qPrintable(zetTerug.fout));
        QCOMPARE(inhoud(terug), voor);
        QVERIFY(voor.contains(QLatin1String("tblleden:50:")));
        QCOMPARE(inhoud(connectie), voor);
    }

    // The newest thirty archives stay; the file's copies and other files are none of their business.
    void dertigArchievenBewaard()
    {
        vereisServer();
        bibliotheekOpServer();
        QVERIFY(QDir().mkpath(backups()));
        QStringList oud;
        for (int i = 1; i <= 30; ++i) {
            oud << QStringLiteral("Lendix-2020-01-%1-0900.dump").arg(i, 2, 10, QLatin1Char('0'));
            Bestanden::schrijf(backups() + QLatin1Char('/') + oud.last(), "oud");
        }
        Bestanden::schrijf(backups() + QStringLiteral("/Lendix-2019-01-01-0900.mdb"),
                           "kopie van het bestand");
        Bestanden::schrijf(backups() + QStringLiteral("/notities.txt"), "x");
        const Uitvoer u = backup();
        QVERIFY2(u.code == 0, qPrintable(u.fout));
        QVERIFY2(u.uit.contains(QLatin1String("Oude reservekopie verwijderd: Lendix-2020-01-01-0900.dump")),
                 qPrintable(u.uit));
        const QStringList archieven = Reservekopie::kopieen(backups(), QStringLiteral(".dump"));
        QCOMPARE(archieven.size(), 30);
        QCOMPARE(archieven.mid(0, 29), oud.mid(1));
        QVERIFY(QFile::exists(backups() + QStringLiteral("/Lendix-2019-01-01-0900.mdb")));
        QVERIFY(QFile::exists(backups() + QStringLiteral("/notities.txt")));
    }

    // What cannot give an archive of the library gives none, and says why in Dutch.
    void backupGeweigerd_data()
    {
        QTest::addColumn<QString>("ini"); // SERVER: the server's connection string; LEEG: an empty database's
        QTest::addColumn<QString>("melding");
        QTest::newRow("wachtwoord in server.ini") << "[server]\nverbinding=SERVER password=geheim123\n"
                                                  << "bevat een wachtwoord";
        QTest::newRow("geen bibliotheek in de database") << "[server]\nverbinding=LEEG\n"
                                                         << "De database bevat geen bibliotheek van Lendix";
        QTest::newRow("geen server") << "[server]\nverbinding=host=/nergens-een-server dbname=x\n"
                                     << "Er is geen verbinding met de PostgreSQL-server";
    }
    void backupGeweigerd()
    {
        vereisServer();
        QFETCH(QString, ini);
        QFETCH(QString, melding);
        if (ini.contains(QLatin1String("LEEG")))
            ini.replace(QStringLiteral("LEEG"), nieuweDatabase());
        schrijfIni(ini.replace(QStringLiteral("SERVER"), serverString()));
        const Uitvoer u = backup();
        QCOMPARE(u.code, 1);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QVERIFY(!u.fout.contains(QLatin1String("geheim123")));
        QCOMPARE(Bestanden::namen(backups()), QStringList());
    }

    // An archive back into the database: the library as the archive holds it, after the one that was
    // there has been kept as an archive too.
    void terugzettenInDeDatabase()
    {
        vereisServer();
        QCOMPARE(voerUit(QStringLiteral(LENDIX_TOOL), {QStringLiteral("demo"), omg->pad()}).code, 0);
        const QString connectie = bibliotheekOpServer();
        const QString bijDeKopie = inhoud(connectie);
        QCOMPARE(backup().code, 0);
        const QString archief =
            backups() + QLatin1Char('/') + Reservekopie::kopieen(backups(), QStringLiteral(".dump")).first();
        QCOMPARE(
            psql(connectie, QStringLiteral("DELETE FROM tblTransacties; UPDATE tblLeden SET Naam = 'Anders'; "
                                           "INSERT INTO tblBetalingen (Tijdstip, Soort, Bedrag) VALUES "
                                           "('2026-12-15 10:00', 'boete', 2.5)"))
                .code,
            0);
        const QString daarna = inhoud(connectie);
        QVERIFY(daarna != bijDeKopie);
        const QString database = databases.last();
        const Uitvoer u =
            voerUit(QStringLiteral(LENDIX_TOOL), {QStringLiteral("terugzetten"), archief, omg->pad(),
                                                  QStringLiteral("--bevestig"), database});
        QVERIFY2(u.code == 0, qPrintable(u.fout));
        QVERIFY2(u.uit.contains(QStringLiteral("staat nu in de database ") + database), qPrintable(u.uit));
        QCOMPARE(inhoud(connectie), bijDeKopie);
        // What was there before, kept as an archive that puts it back in turn.
        const QStringList archieven = Reservekopie::kopieen(backups(), QStringLiteral(".dump"));
        QCOMPARE(archieven.size(), 2);
        const QString bewaard = backups() + QLatin1Char('/') + archieven.last();
        QVERIFY2(u.uit.contains(QDir::toNativeSeparators(bewaard)), qPrintable(u.uit));
        QCOMPARE(voerUit(QStringLiteral(LENDIX_TOOL), {QStringLiteral("terugzetten"), bewaard, omg->pad(),
                                                       QStringLiteral("--bevestig"), database})
                     .code,
                 0);
        QCOMPARE(inhoud(connectie), daarna);
    }

    // Without the database's own name, or into a database of something else, or from a file that is no
    // library's archive: nothing changes on the server.
    void terugzettenGeweigerd_data()
    {
        QTest::addColumn<QString>("bevestiging"); // DATABASE: the database's name
        QTest::addColumn<QString>("sql");         // on the server first
        QTest::addColumn<bool>("geenArchief");
        QTest::addColumn<QString>("melding");
        QTest::newRow("niet bevestigd")
            << QString() << QString() << false << "Bevestig dat met --bevestig lendix_bk_";
        QTest::newRow("andere naam") << "postgres" << QString() << false
                                     << "Bevestig dat met --bevestig lendix_bk_";
        QTest::newRow("database van iets anders") << "DATABASE"
                                                  << "DROP TABLE tblversie; CREATE TABLE leerlingen (naam "
                                                     "text); INSERT INTO leerlingen VALUES ('An')"
                                                  << false << "De database bevat geen bibliotheek van Lendix";
        QTest::newRow("geen archief")
            << "DATABASE" << QString() << true << "is geen archief van een bibliotheek";
    }
    void terugzettenGeweigerd()
    {
        vereisServer();
        QFETCH(QString, bevestiging);
        QFETCH(QString, sql);
        QFETCH(bool, geenArchief);
        QFETCH(QString, melding);
        const QString connectie = bibliotheekOpServer();
        QCOMPARE(backup().code, 0);
        QString archief =
            backups() + QLatin1Char('/') + Reservekopie::kopieen(backups(), QStringLiteral(".dump")).first();
        if (geenArchief) {
            archief = omg->database();
            QVERIFY(QFile::exists(archief));
        }
        if (!sql.isEmpty())
            QCOMPARE(psql(connectie, sql).code, 0);
        const QString voor =
            inhoud(connectie) + psql(connectie, QStringLiteral("SELECT count(*) FROM pg_tables")).uit;
        const QStringList kopieen = Bestanden::namen(backups());
        QStringList args{QStringLiteral("terugzetten"), archief, omg->pad()};
        if (!bevestiging.isEmpty())
            args << QStringLiteral("--bevestig")
                 << bevestiging.replace(QStringLiteral("DATABASE"), databases.last());
        const Uitvoer u = voerUit(QStringLiteral(LENDIX_TOOL), args);
        QCOMPARE(u.code, 1);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QCOMPARE(inhoud(connectie) + psql(connectie, QStringLiteral("SELECT count(*) FROM pg_tables")).uit,
                 voor);
        QCOMPARE(Bestanden::namen(backups()), kopieen);
    }

    // pg_dump that stops halfway leaves no archive, not even part of one, and removes no old one.
    void mislukteDumpLaatNietsAchter()
    {
        vereisServer();
        const QString connectie = bibliotheekOpServer();
        QVERIFY(QDir().mkpath(backups()));
        for (int i = 1; i <= 30; ++i)
            Bestanden::schrijf(
                backups() + QStringLiteral("/Lendix-2020-01-%1-0900.dump").arg(i, 2, 10, QLatin1Char('0')),
                "oud");
        const QStringList voor = Bestanden::namen(backups());
        QStringList argumenten;
        ProgrammaStarter::zetVervanger([&](const QString&, const QStringList& args) {
            argumenten = args;
            for (const QString& a : args)
                if (a.startsWith(QLatin1String("--file=")))
                    Bestanden::schrijf(a.mid(7), "half");
            ProgrammaStarter::Afloop a;
            a.gestart = true;
            a.code = 1;
            a.fout = "pg_dump: error: could not write to output file: No space left on device\n";
            return a;
        });
        const Reservekopie::Uitkomst u =
            ServerBackup::maak(connectie, backups(), QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        QVERIFY(!u.gelukt());
        QVERIFY2(u.fout.contains(QLatin1String("pg_dump meldt: pg_dump: error: could not write")),
                 qPrintable(u.fout));
        QCOMPARE(Bestanden::namen(backups()), voor);
        // One argument each, whatever the connection string holds.
        QVERIFY(argumenten.contains(QStringLiteral("--dbname=") + connectie));
        QVERIFY(argumenten.contains(QStringLiteral("--format=custom")));
    }
};

QTEST_GUILESS_MAIN(TstServerBackup)
#include "tst_serverbackup.moc"
