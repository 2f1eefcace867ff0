// Copies of the library: made through the engine while another program writes, kept to the
// newest thirty, and put back only when they are a library of this program and it is not in use.
#include "data/programmamap.h"
#include "data/programmaslot.h"
#include "data/reservekopie.h"
#include "data/verbinding.h"
#include "support/bestanden.h"
#include "support/proces.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first column of the first row, read straight from a file without any of our code.
QString lees(const QString& db, const QString& sql)
{
    // The open result is not checked: a file that cannot be opened or read makes the prepare below
    // fail, and the empty string that comes back then differs from the value the caller expects.
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QString uit;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        uit = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // Finalize comes before close, because sqlite3_close refuses a handle that still has a
    // statement. The text was already copied into a QString, since SQLite's pointer dies with the
    // statement; finalizing a null statement does nothing.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return uit;
}

// A fixed moment in December 2026, so that file names can be written out in the tests: om(15, 17,
// 5) ends up in a name as 2026-12-15-1705.
QDateTime om(int dag, int uur, int minuut)
{
    return QDateTime(QDate(2026, 12, dag), QTime(uur, minuut));
}

// Runs the command line tool as a separate process. LENDIX_TOOL must be a string literal from the
// build, because QStringLiteral takes nothing else.
Uitvoer tool(const QStringList& args)
{
    return voerUit(QStringLiteral(LENDIX_TOOL), args);
}

} // namespace

// Tests for making, rotating and restoring copies. Each test function, and each row of a
// data-driven one, runs between init() and cleanup() on its own fresh library, so no copies, locks
// or leftovers carry over to the next.
class TstReservekopie : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // Asked anew at each call instead of kept, so that it follows the environment init() has just
    // set up.
    QString kopieMap() const { return ProgrammaMap::reservekopieen(); }
    // The name in the library tells which state is in place: a new one says "Mijn bibliotheek",
    // and tests change it after making a copy to see whether a restore took effect.
    QString naam() const { return omg->waarde(QStringLiteral("SELECT Naam FROM tblInstellingen")); }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        // Two books and one member are the counts the tests later look for in copies and restored
        // libraries.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard) VALUES ('ABCD-0001', 'Een', 'BOEK'), "
                 "('ABCD-0002', 'Twee', 'CD'); INSERT INTO tblLeden (Lidnummer, Naam, Voornaam) VALUES "
                 "('AB001', 'Peeters', 'An')");
    }
    void cleanup()
    {
        // A test whose own checks pass still fails here when the environment has noted something
        // unexpected.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void kopieTerwijlEenAnderSchrijft()
    {
        // Another program is in the middle of a change it has not committed.
        sqlite3* ander = nullptr;
        QCOMPARE(sqlite3_open(omg->database().toUtf8().constData(), &ander), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, and the transaction stays open during the
        // copy. Its changes would show as three books and AantalOntleend 9; the copy must show 2
        // and 0.
        QCOMPARE(sqlite3_exec(ander,
                              "BEGIN IMMEDIATE; INSERT INTO tblBoeken (Nummer, Titel, Aard) VALUES "
                              "('ABCD-0003', 'Half', 'DVD'); UPDATE tblLeden SET AantalOntleend = 9",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        // The copy must be made between the BEGIN above and the COMMIT below. The result is
        // checked only after the other connection is closed, because a failing QVERIFY returns at
        // once and would leave it open.
        const Reservekopie::Uitkomst u = Reservekopie::maak(v, kopieMap(), om(15, 17, 5));
        sqlite3_exec(ander, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(ander);
        QVERIFY2(u.gelukt(), qPrintable(u.fout));
        QCOMPARE(u.bestand, kopieMap() + QStringLiteral("/Lendix-2026-12-15-1705.mdb"));
        // A whole library as it was committed, and one this program opens.
        QCOMPARE(lees(u.bestand, "PRAGMA integrity_check"), QStringLiteral("ok"));
        QCOMPARE(lees(u.bestand, "SELECT COUNT(*) FROM tblBoeken"), QStringLiteral("2"));
        QCOMPARE(lees(u.bestand, "SELECT COUNT(*) FROM tblLeden"), QStringLiteral("1"));
        QCOMPARE(lees(u.bestand, "SELECT AantalOntleend FROM tblLeden"), QStringLiteral("0"));
        QCOMPARE(lees(u.bestand, "SELECT COUNT(*) FROM tblInstellingen"), QStringLiteral("1"));
        Verbinding kopie;
        QVERIFY2(kopie.open(u.bestand), qPrintable(kopie.openMelding()));
        // Looked at after the copy has been opened, so neither making it nor opening it may leave
        // a journal or unfinished file beside it.
        QCOMPARE(Bestanden::namen(kopieMap()), QStringList{"Lendix-2026-12-15-1705.mdb"});
    }

    void dertigBewaard()
    {
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        // Something else in the folder is none of the rotation's business.
        QDir().mkpath(kopieMap());
        // This name also starts with "Lendix-" and carries an older date than the copies below, so
        // a rotation that matched on the prefix alone would remove it first.
        Bestanden::schrijf(kopieMap() + QStringLiteral("/Lendix-voor-terugzetten-2026-01-01-0900.mdb"), "x");
        Bestanden::schrijf(kopieMap() + QStringLiteral("/notities.txt"), "x");
        // Thirty different minutes over three days: i = 0 gives 1 December 09:00, i = 9 gives
        // 09:09, i = 10 gives 2 December 09:00 and i = 29 gives 3 December 09:09. Nothing may be
        // removed up to and including the thirtieth.
        for (int i = 0; i < 30; ++i) {
            const auto u = Reservekopie::maak(v, kopieMap(), om(1 + i / 10, 9, i % 10));
            QVERIFY2(u.gelukt(), qPrintable(u.fout));
            QCOMPARE(u.verwijderd, QStringList());
        }
        QCOMPARE(Reservekopie::kopieen(kopieMap()).size(), 30);
        QCOMPARE(Reservekopie::kopieen(kopieMap()).first(), QStringLiteral("Lendix-2026-12-01-0900.mdb"));
        // The thirty-first copy pushes out exactly one, the oldest by the date in its name.
        const auto u = Reservekopie::maak(v, kopieMap(), om(20, 8, 0));
        QCOMPARE(u.verwijderd, QStringList{"Lendix-2026-12-01-0900.mdb"});
        QCOMPARE(Reservekopie::kopieen(kopieMap()).size(), 30);
        QVERIFY(!QFile::exists(kopieMap() + QStringLiteral("/Lendix-2026-12-01-0900.mdb")));
        QVERIFY(QFile::exists(kopieMap() + QStringLiteral("/Lendix-voor-terugzetten-2026-01-01-0900.mdb")));
        QVERIFY(QFile::exists(kopieMap() + QStringLiteral("/notities.txt")));

        // A clock set back makes the new copy look oldest: it stays all the same.
        const auto terug = Reservekopie::maak(v, kopieMap(), om(1, 7, 0));
        // By name the 07:00 copy comes before the rest, so removing simply the first would delete
        // the copy just made. The next oldest, 09:01, goes instead, as 09:00 was already removed
        // above.
        QVERIFY(QFile::exists(terug.bestand));
        QCOMPARE(terug.verwijderd, QStringList{"Lendix-2026-12-01-0901.mdb"});
    }

    void inDezelfdeMinuutEenEigenNaam()
    {
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        // Eleven copies are needed to reach suffixes of two digits: the first has the bare name,
        // the second gets "-2", the last "-11".
        for (int i = 0; i < 11; ++i)
            QVERIFY(Reservekopie::maak(v, kopieMap(), om(15, 10, 30)).gelukt());
        // Plain text order would not give this list: "-10" would come before "-2", and the bare
        // name after both, because '-' sorts before '.'. The suffix has to be compared as a
        // number.
        QStringList verwacht{"Lendix-2026-12-15-1030.mdb"};
        for (int n = 2; n <= 11; ++n)
            verwacht << QStringLiteral("Lendix-2026-12-15-1030-%1.mdb").arg(n);
        // In the order they were made: "-10" after "-9".
        QCOMPARE(Reservekopie::kopieen(kopieMap()), verwacht);
    }

    void volleSchijfLaatGeenHalveKopie()
    {
        // Pictures make the library larger than what the disk still takes.
        omg->sql(QStringLiteral("UPDATE tblLeden SET Foto = randomblob(300000)"));
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        // The folder is made beforehand, so that the empty listing at the end speaks of files
        // cleared away and not of a folder that was never there.
        QDir().mkpath(kopieMap());
        Reservekopie::Uitkomst u;
        {
            // The limit of 100000 bytes is well below the 300000 random bytes of the picture, so
            // the copy breaks off while writing. The block keeps the limit to the copy alone; the
            // outcome is declared outside it to be checked afterwards.
            Bestanden::Limiet limiet(100000);
            u = Reservekopie::maak(v, kopieMap(), om(15, 12, 0));
        }
        QVERIFY(!u.gelukt());
        // The message has to name the folder, in the notation of the platform, so that the user
        // knows which place could not take the copy.
        QVERIFY2(u.fout.contains(QDir::toNativeSeparators(kopieMap())), qPrintable(u.fout));
        QCOMPARE(Bestanden::namen(kopieMap()), QStringList());
    }

    void terugzettenWeigertWatGeenBibliotheekIs_data()
    {
        QTest::addColumn<QString>("sql"); // run on a new SQLite file; empty: the bytes below
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reden");
        QTest::newRow("tekst") << QString() << QByteArray("geen database\n").repeated(200)
                               << "beschadigd of is geen Lendix-bibliotheek";
        // SQLite opens a file of zero bytes as a valid empty database, so being able to open it is
        // not enough to accept it.
        QTest::newRow("leeg") << QString() << QByteArray() << "beschadigd of is geen Lendix-bibliotheek";
        QTest::newRow("ander programma") << "CREATE TABLE klanten (id INTEGER, naam TEXT)" << QByteArray()
                                         << "beschadigd of is geen Lendix-bibliotheek";
        QTest::newRow("andere versie") << "PRAGMA user_version = 3" << QByteArray() << "andere versie";
        QTest::newRow("kolom weg") << "ALTER TABLE tblLeden DROP COLUMN DatumVerlopen" << QByteArray()
                                   << "ontbreekt de kolom 'DatumVerlopen'";
        QTest::newRow("trigger") << "PRAGMA user_version = 2; CREATE TRIGGER meer AFTER UPDATE ON tblLeden "
                                    "BEGIN UPDATE tblLeden SET "
                                    "Schuld = Schuld + 100; END"
                                 << QByteArray() << "onbekend onderdeel: trigger 'meer'";
        // The recursion has no end, so reading this view to its last row would never return. It
        // has to be refused from the schema, before its rows are counted or read. DROP TABLE in
        // front also makes the test work on a copy of the library.
        QTest::newRow("view die niet ophoudt") << "DROP TABLE tblLeden; CREATE VIEW tblLeden AS WITH "
                                                  "RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT "
                                                  "x + 1 FROM r) SELECT x AS Lidnummer FROM r"
                                               << QByteArray() << "onbekend onderdeel: view 'tblLeden'";
        // The "-" stands for no file at all: the test skips both ways of making one.
        QTest::newRow("ontbreekt") << "-" << QByteArray() << "bestaat niet";
    }
    void terugzettenWeigertWatGeenBibliotheekIs()
    {
        QFETCH(QString, sql);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reden);
        const QString vreemd = omg->pad() + QStringLiteral("/vreemd.mdb");
        // Three ways to make the file: empty sql writes the raw bytes, sql starting with CREATE
        // fills a new database, and other sql changes a copy of the library. A new row has to
        // start its sql to suit the branch it needs.
        if (sql.isEmpty()) {
            Bestanden::schrijf(vreemd, bytes);
        } else if (sql != QLatin1String("-")) {
            // A library made as ours and then changed, or another program's database.
            if (sql.startsWith(QLatin1String("CREATE"))) {
                sqlite3* h = nullptr;
                sqlite3_open(vreemd.toUtf8().constData(), &h);
                sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
                sqlite3_close(h);
            } else {
                QFile::copy(omg->database(), vreemd);
                sqlite3* h = nullptr;
                sqlite3_open(vreemd.toUtf8().constData(), &h);
                // Checked here because a statement that failed would leave a perfectly good
                // library, and the refusal expected below would then be tested on the wrong file.
                QCOMPARE(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(h);
            }
        }
        // Compared byte for byte after the refusal, which also notices a rewrite that leaves the
        // contents equal.
        const QByteArray voor = Bestanden::lees(omg->database());
        const auto u = Reservekopie::terugzetten(vreemd, om(15, 9, 0));
        QVERIFY(!u.gelukt());
        QVERIFY2(u.fout.contains(reden), qPrintable(u.fout));
        QVERIFY(u.fout.startsWith(QStringLiteral("Er wordt niets teruggezet.")));
        QCOMPARE(Bestanden::lees(omg->database()), voor);
        // No folder of copies means the refusal came before the current library was set aside; the
        // listing below also shows that no lock or temporary file remains in the data folder.
        QVERIFY(!QFile::exists(kopieMap()));
        QCOMPARE(Bestanden::namen(ProgrammaMap::data()), QStringList{"Lendix.mdb"});
    }

    void terugzettenWeigertTerwijlLendixOpenIs()
    {
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        const auto kopie = Reservekopie::maak(v, kopieMap(), om(15, 9, 0));
        v.close();
        // Changed after the copy was made, so "Nieuw" means not restored and "Mijn bibliotheek"
        // means restored.
        omg->sql("UPDATE tblInstellingen SET Naam = 'Nieuw'");
        {
            // The running program holds this lock from its start to its end.
            ProgrammaSlot::Uitkomst uitkomst;
            // The returned object holds the lock until the end of this block, so it must stay in a
            // variable while the restore is tried.
            const auto programma = ProgrammaSlot::neem(&uitkomst);
            QCOMPARE(uitkomst, ProgrammaSlot::Genomen);
            const auto u = Reservekopie::terugzetten(kopie.bestand, om(15, 9, 5));
            QVERIFY(!u.gelukt());
            QVERIFY2(u.fout.contains(QStringLiteral("Lendix heeft de bibliotheek")), qPrintable(u.fout));
            QCOMPARE(naam(), QStringLiteral("Nieuw"));
            // Still one copy, and one file in total: a refused restore has not set the current
            // library aside either.
            QCOMPARE(Reservekopie::kopieen(kopieMap()).size(), 1);
            QCOMPARE(QDir(kopieMap()).entryList(QDir::Files).size(), 1);
        }
        // A program that crashed leaves its lock file, which no longer holds anything back.
        const pid_t kind = fork();
        // The child ends with _exit, which runs no destructors. The QLockFile therefore never
        // removes its file, just as after a crash, and the test objects inherited from the parent
        // are left untouched.
        if (kind == 0) {
            QLockFile l(ProgrammaMap::data() + QStringLiteral("/lendix.lock"));
            l.tryLock(0);
            _exit(0);
        }
        // Reaping the child matters: until then its process number still exists as a zombie, and
        // the lock file naming it could pass for one in use.
        waitpid(kind, nullptr, 0);
        QVERIFY(QFile::exists(ProgrammaMap::data() + QStringLiteral("/lendix.lock")));
        const auto u = Reservekopie::terugzetten(kopie.bestand, om(15, 9, 6));
        QVERIFY2(u.gelukt(), qPrintable(u.fout));
        QCOMPARE(naam(), QStringLiteral("Mijn bibliotheek"));
        // The restore lets go of the lock, so the program can start again.
        ProgrammaSlot::Uitkomst na;
        QVERIFY(ProgrammaSlot::neem(&na));
    }

    void terugzettenBewaartDeHuidigeBibliotheek()
    {
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        const auto kopie = Reservekopie::maak(v, kopieMap(), om(14, 16, 0));
        v.close();
        // After this the library differs from the copy in two ways, a new name and no books, so
        // both the restored library and the one set aside can be recognised.
        omg->sql("UPDATE tblInstellingen SET Naam = 'Na de kopie'; DELETE FROM tblBoeken");

        const auto u = Reservekopie::terugzetten(kopie.bestand, om(15, 8, 45));
        QVERIFY2(u.gelukt(), qPrintable(u.fout));
        QCOMPARE(u.bestand, omg->database());
        QCOMPARE(u.bewaard, kopieMap() + QStringLiteral("/Lendix-voor-terugzetten-2026-12-15-0845.mdb"));
        QCOMPARE(naam(), QStringLiteral("Mijn bibliotheek"));
        QCOMPARE(omg->waarde("SELECT COUNT(*) FROM tblBoeken"), QStringLiteral("2"));
        // The file set aside holds the state from just before the restore, including the changes
        // made after the copy.
        QCOMPARE(lees(u.bewaard, "SELECT Naam FROM tblInstellingen"), QStringLiteral("Na de kopie"));
        QCOMPARE(lees(u.bewaard, "PRAGMA integrity_check"), QStringLiteral("ok"));
        // Nothing half-made is left beside the library, and the copy put back stays where it was.
        QCOMPARE(Bestanden::namen(ProgrammaMap::data()), (QStringList{"Backups", "Lendix.mdb"}));
        QVERIFY(QFile::exists(kopie.bestand));
        // A second restore in the same minute keeps a second file.
        const auto weer = Reservekopie::terugzetten(kopie.bestand, om(15, 8, 45));
        // The name follows the same rule as ordinary copies: the minute is taken, so "-2" is added
        // and the first file is not overwritten.
        QCOMPARE(weer.bewaard, kopieMap() + QStringLiteral("/Lendix-voor-terugzetten-2026-12-15-0845-2.mdb"));
        // None of this counts among the thirty copies.
        QCOMPARE(Reservekopie::kopieen(kopieMap()), QStringList{"Lendix-2026-12-14-1600.mdb"});
    }

    void terugzettenOverEenBeschadigdeBibliotheek()
    {
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        const auto kopie = Reservekopie::maak(v, kopieMap(), om(14, 16, 0));
        v.close();
        // Five thousand bytes that are no SQLite database. The damaged library must not stand in
        // the way of a restore, although the engine cannot read it.
        const QByteArray kapot = QByteArray("kapot").repeated(1000);
        Bestanden::schrijf(omg->database(), kapot);
        // A journal of the damaged file must not be played into the library put back.
        Bestanden::schrijf(omg->database() + QStringLiteral("-journal"), QByteArray("j").repeated(600));
        const auto u = Reservekopie::terugzetten(kopie.bestand, om(15, 9, 0));
        QVERIFY2(u.gelukt(), qPrintable(u.fout));
        // Kept byte for byte, damage included, so that whatever can still be recovered from it is
        // not lost.
        QCOMPARE(Bestanden::lees(u.bewaard), kapot);
        QVERIFY(!QFile::exists(omg->database() + QStringLiteral("-journal")));
        QCOMPARE(omg->waarde("SELECT COUNT(*) FROM tblBoeken"), QStringLiteral("2"));
    }

    void vijfBibliothekenVanVoorHetTerugzetten()
    {
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        const auto kopie = Reservekopie::maak(v, kopieMap(), om(14, 16, 0));
        v.close();
        QStringList weg;
        // Seven restores at 09:00 to 09:06 each set a library aside. With five kept, the sixth
        // removes 09:00 and the seventh 09:01, which are the two names gathered in weg.
        for (int i = 0; i < 7; ++i)
            weg += Reservekopie::terugzetten(kopie.bestand, om(15, 9, i)).verwijderd;
        QCOMPARE(weg, (QStringList{"Lendix-voor-terugzetten-2026-12-15-0900.mdb",
                                   "Lendix-voor-terugzetten-2026-12-15-0901.mdb"}));
        // The 1 is the ordinary copy being restored from, which this second rotation leaves alone.
        // The two names listed above hold only while the constant is 5.
        QCOMPARE(Bestanden::namen(kopieMap()).size(), 1 + Reservekopie::BewaardVoorTerugzetten);
        QVERIFY(QFile::exists(kopieMap() + QStringLiteral("/Lendix-voor-terugzetten-2026-12-15-0906.mdb")));
    }

    // Only a regular file that holds every change itself is put back; anything else at once.
    void terugzettenAlleenVanEenGewoneKopie_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("reden");
        QTest::newRow("fifo") << "fifo"
                              << "is geen gewoon bestand.";
        QTest::newRow("map") << "map"
                             << "is geen gewoon bestand.";
        QTest::newRow("write-ahead log ernaast")
            << "-wal"
            << "Kopieer de bibliotheek terwijl het programma gesloten is";
        QTest::newRow("journaal ernaast") << "-journal"
                                          << "Kopieer de bibliotheek terwijl het programma gesloten is";
    }
    void terugzettenAlleenVanEenGewoneKopie()
    {
        QFETCH(QString, soort);
        QFETCH(QString, reden);
        const QString kopie = omg->pad() + QStringLiteral("/kopie.mdb");
        if (soort == QLatin1String("fifo")) {
            // Opening a FIFO for reading normally waits until something writes to it, so a restore
            // that opened the file before looking at its kind would hang here.
            QCOMPARE(::mkfifo(QFile::encodeName(kopie).constData(), 0600), 0);
        } else if (soort == QLatin1String("map")) {
            QVERIFY(QDir().mkpath(kopie));
        } else {
            // The file itself is a good library, so the refusal can come only from the "-wal" or
            // "-journal" beside it. Such a file can mean that the main file alone is not the
            // complete, committed library.
            QVERIFY(QFile::copy(omg->database(), kopie));
            Bestanden::schrijf(kopie + soort, QByteArray("wijzigingen").repeated(100));
        }
        const QByteArray voor = Bestanden::lees(omg->database());
        const auto u = Reservekopie::terugzetten(kopie, om(15, 9, 0));
        QVERIFY(!u.gelukt());
        QVERIFY2(u.fout.startsWith(QStringLiteral("Er wordt niets teruggezet.")) && u.fout.contains(reden),
                 qPrintable(u.fout));
        QCOMPARE(Bestanden::lees(omg->database()), voor);
        QCOMPARE(Bestanden::namen(ProgrammaMap::data()), QStringList{"Lendix.mdb"});
    }

    void restenVanEenAfgebrokenKopieWordenOpgeruimd()
    {
        // What a copy killed halfway leaves: its unfinished file and journal, named for its process.
        QVERIFY(QDir().mkpath(kopieMap()));
        // Writes a leftover and sets its modification time back the given number of days. The file
        // has to be open for setFileTime to work.
        const auto rest = [this](const QString& naam, int dagenOud) {
            const QString pad = kopieMap() + QLatin1Char('/') + naam;
            Bestanden::schrijf(pad, "half");
            QFile f(pad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-dagenOud),
                                  QFileDevice::FileModificationTime));
        };
        // The number after ".mdb." is the process that was making the copy. 999999999 is higher
        // than any process number Linux gives out, so it counts as no longer running.
        const QString dood = QStringLiteral("Lendix-2026-12-10-1200.mdb.999999999-1.deel");
        // The test's own process number, which is certain to be running. This file must stay
        // although it is two days old.
        const QString levend =
            QStringLiteral("Lendix-2026-12-10-1201.mdb.%1-1.deel").arg(QCoreApplication::applicationPid());
        rest(dood, 2);
        rest(dood + QStringLiteral("-journal"), 2);
        rest(QStringLiteral("Lendix-2026-12-10-1202.mdb.deel"), 2);             // an older program's name
        // The process is gone but the file is new, so it stays: a dead process alone is not enough
        // to remove a leftover, it must be old as well.
        rest(QStringLiteral("Lendix-2026-12-15-0859.mdb.999999999-2.deel"), 0); // stopped only just
        rest(levend, 2);                                                        // its process runs
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        // The real time is used here, not om(), because the leftovers are dated from the real
        // clock. The new copy's name is therefore not known beforehand and is taken from the
        // outcome.
        const auto u = Reservekopie::maak(v, kopieMap(), QDateTime::currentDateTime());
        QVERIFY2(u.gelukt(), qPrintable(u.fout));
        QStringList verwacht{QFileInfo(u.bestand).fileName(), levend,
                             QStringLiteral("Lendix-2026-12-15-0859.mdb.999999999-2.deel")};
        // Where today's copy falls among the fixed names depends on the date, so the expected list
        // is sorted before comparing.
        verwacht.sort();
        QCOMPARE(Bestanden::namen(kopieMap()), verwacht);
    }

    void tweeKopieenTegelijk()
    {
        // Copies started in the same minute by programs at once: each gets its own name and is whole.
        QList<std::pair<QProcess*, int>> lopend;
        // The four are started before the first is waited for, so that they overlap. Only the
        // number of names is checked, not the names, because the minute may change between two
        // starts.
        for (int i = 0; i < 4; ++i) {
            auto* p = new QProcess(this);
            p->start(QStringLiteral(LENDIX_TOOL), {QStringLiteral("backup"), omg->pad()});
            lopend.append({p, 0});
        }
        for (auto& [p, code] : lopend) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
            delete p;
        }
        const QStringList kopieen = Reservekopie::kopieen(kopieMap());
        QCOMPARE(kopieen.size(), 4);
        QCOMPARE(Bestanden::namen(kopieMap()).size(), 4); // nothing unfinished beside them
        for (const QString& k : kopieen)
            QCOMPARE(lees(kopieMap() + QLatin1Char('/') + k, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }

    void hetGereedschap()
    {
        const Uitvoer kopie = tool({QStringLiteral("backup"), omg->pad()});
        QCOMPARE(kopie.code, 0);
        QCOMPARE(kopie.fout, QString());
        QVERIFY2(kopie.uit.startsWith(QStringLiteral("Reservekopie gemaakt: ") +
                                      QDir::toNativeSeparators(kopieMap()) + QStringLiteral("/Lendix-")),
                 qPrintable(kopie.uit));
        // Taken by value(0), which gives an empty name instead of stopping the program when the
        // list is empty.
        const QString bestand = kopieMap() + QLatin1Char('/') + Reservekopie::kopieen(kopieMap()).value(0);

        const QString elders = omg->pad() + QStringLiteral("/elders");
        const Uitvoer naar = tool({QStringLiteral("backup"), QStringLiteral("--naar"), elders, omg->pad()});
        QCOMPARE(naar.code, 0);
        // The folder did not exist before, so the tool has to make it when a destination is given.
        QCOMPARE(Reservekopie::kopieen(elders).size(), 1);

        Bestanden::schrijf(omg->pad() + QStringLiteral("/vreemd.mdb"), "geen bibliotheek");
        const Uitvoer vreemd =
            tool({QStringLiteral("terugzetten"), omg->pad() + QStringLiteral("/vreemd.mdb"), omg->pad()});
        // Exit code 1 means the tool understood the request but refused it, with the reason on the
        // error output; 2, further down, means the command line itself was wrong.
        QCOMPARE(vreemd.code, 1);
        QVERIFY2(vreemd.fout.contains(QStringLiteral("Er wordt niets teruggezet.")), qPrintable(vreemd.fout));

        omg->sql("UPDATE tblInstellingen SET Naam = 'Nieuw'");
        const Uitvoer terug = tool({QStringLiteral("terugzetten"), bestand, omg->pad()});
        QCOMPARE(terug.code, 0);
        QVERIFY2(terug.uit.contains(QStringLiteral("Reservekopie teruggezet")), qPrintable(terug.uit));
        QCOMPARE(naam(), QStringLiteral("Mijn bibliotheek"));

        // An unknown option must be refused, not taken for a folder; the next line leaves out the
        // file to put back.
        QCOMPARE(tool({QStringLiteral("backup"), QStringLiteral("--onbekend"), omg->pad()}).code, 2);
        QCOMPARE(tool({QStringLiteral("terugzetten")}).code, 2);
    }
};

// QTEST_MAIN supplies main(). The .moc below has to be included after the class, because a
// Q_OBJECT class declared in a .cpp file gets its generated code that way.
QTEST_MAIN(TstReservekopie)
#include "tst_reservekopie.moc"
