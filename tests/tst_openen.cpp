// Opening the library file: the checks before anything is written, the reason the user is shown
// when it does not open, one file that holds every commit, and a library that may only be read.
// A missing file is in tst_wachtwoord.
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/programmaslot.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/verbinding.h"
#include "services/messagebox.h"
#include "shell/frmlendix.h"
#include "shell/frmwachtwoord.h"
#include "support/testomgeving.h"
#include "support/zonderrecht.h"

#include <QDir>
#include <QLockFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <sqlite3.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives empty bytes both for an empty file and for one that cannot be opened, so a comparison of
// two results means something only while the file can be read.
QByteArray lees(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. A failed or short write stops the entire run through qFatal, because
// a test that goes on with a half-prepared file would be judging some other damage than the one it
// names.
void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhoud) != inhoud.size())
        qFatal("kan %s niet schrijven", qPrintable(pad));
}

// The seed is fixed, so each run gets the same bytes and a failure can be repeated. The buffer
// starts uninitialised because the loop fills it completely, with values from 0 to 255.
QByteArray ruis(qsizetype lengte)
{
    QRandomGenerator gen(20261215);
    QByteArray uit(lengte, Qt::Uninitialized);
    for (auto& b : uit)
        b = char(gen.bounded(256));
    return uit;
}

// A second program on the same file, through SQLite's own interface.
class AnderProgramma {
public:
    explicit AnderProgramma(const QString& bestand)
    {
        // Without the create flag a wrong path does not quietly produce a new, empty database.
        sqlite3_open_v2(bestand.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    // Closing does more than free the handle: an open transaction is rolled back, and in
    // write-ahead mode the last connection to close normally works the log into the main file and
    // removes it. maakWal depends on that.
    ~AnderProgramma() { sqlite3_close(m_db); }
    void sql(const char* tekst)
    {
        char* fout = nullptr;
        if (sqlite3_exec(m_db, tekst, nullptr, nullptr, &fout) != SQLITE_OK)
            qFatal("%s: %s", tekst, fout);
    }
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// The library as an older version of the program left it: in write-ahead mode. With `achtergelaten`,
// committed changes stay in Lendix.mdb-wal, as when that program was stopped before a checkpoint.
void maakWal(const QString& bestand, bool achtergelaten)
{
    AnderProgramma oud(bestand);
    // This mode is kept in the file itself, so it is still in force for the next program that
    // opens it.
    oud.sql("PRAGMA journal_mode=WAL");
    // Here the destructor closes the last connection, which clears the log away. What remains is
    // one file that is still marked as write-ahead.
    if (!achtergelaten)
        return;
    // Without this setting the close at the end of the function would move the row below into the
    // main file and delete the log, and nothing would be left behind.
    sqlite3_db_config(oud.db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Also turns off the checkpoint that SQLite does by itself after a commit once the log has
    // grown large enough.
    oud.sql("PRAGMA wal_autocheckpoint=0");
    // Member OU001 now exists only in the log. Tests that find this member afterwards know that
    // the log was read; tests that miss it know that it was skipped.
    oud.sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam) VALUES ('OU001','Oud','Otto')");
}

} // namespace

// Each test gets its own folder with a fresh library from init, changes it through SQL, raw bytes
// or file permissions, and then opens it through the password window or straight through a
// Verbinding. The result is judged by how the window ended, the boxes shown, openReden and the
// bytes on disk. The connection in Programma and the list of shown boxes live outside this class,
// so a test must queue an answer with setNextAnswer before a box appears, and cleanup puts the
// waiting time back.
class TstOpenen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // Native separators, because the messages name paths in that form and are compared letter by
    // letter.
    QString data() const { return QDir::toNativeSeparators(omg->pad() + QStringLiteral("/Data")); }
    QString bestand() const { return QDir::toNativeSeparators(omg->database()); }

    // Types the password and clicks BEVESTIGEN, as a user would. Gives how the window ended, or -1
    // while it stays open.
    static int probeer(FrmWachtwoord& venster, const QString& getypt)
    {
        // The field and the button are found by object name, so renaming either of them in the
        // window breaks these tests at run time, not at compile time.
        auto* veld = venster.findChild<QLineEdit*>(QStringLiteral("txtWachtwoord"));
        // keyClicks types into the field as it stands. A second attempt in the same window, as in
        // alleenLezen, therefore works only if the window has cleared or selected the earlier
        // text.
        QTest::keyClicks(veld, getypt);
        QTest::mouseClick(venster.findChild<QPushButton*>(QStringLiteral("cmdKiezen")), Qt::LeftButton);
        return venster.isVisible() ? -1 : venster.result();
    }
    // The window is gone when this returns, but the connection it opened stays in Programma, where
    // the callers go on to inspect it.
    static int wachtwoord(const QString& getypt = QString())
    {
        FrmWachtwoord venster;
        venster.show();
        return probeer(venster, getypt);
    }

    // One attempt through the password window that must fail with one box; the file and its folder
    // are left exactly as they were. Gives the box.
    MessageBox::Shown geweigerd()
    {
        // The state is recorded before the attempt. The list of names matters as much as the
        // bytes: a journal, log or lock file left in the folder also counts as a trace.
        const QByteArray voor = lees(omg->database());
        const QStringList mapVoor = QDir(omg->pad() + QStringLiteral("/Data")).entryList(QDir::Files);
        MessageBox::setNextAnswer(MessageBox::Ok);
        const int uitkomst = wachtwoord();
        // The QCOMPARE and QVERIFY macros leave the function with a bare return, which is not
        // allowed in one that gives a value. Inside this void lambda they can be used; a failed
        // check ends the lambda, and the last line still hands a box to the caller.
        [&] {
            QCOMPARE(uitkomst, int(FrmWachtwoord::Afsluiten));
            QVERIFY(!Programma::verbinding().isOpen());
            QCOMPARE(MessageBox::shown().size(), 1);
            const QByteArray na = lees(omg->database());
            // The size is compared first because it gives a readable failure. The content goes
            // through QVERIFY, which does not try to print the bytes.
            QCOMPARE(na.size(), voor.size());
            QVERIFY(na == voor);
            QCOMPARE(QDir(omg->pad() + QStringLiteral("/Data")).entryList(QDir::Files), mapVoor);
        }();
        // value(0) gives an empty box when none was shown, so a failure already reported above
        // does not turn into a read past the end of the list.
        return MessageBox::shown().value(0);
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
    }
    void cleanup()
    {
        // The connection is shared by all tests in this program, and inGebruik shortens its
        // waiting time. Restoring it here also works when that test stops halfway.
        Programma::verbinding().zetWachttijd(3000);
        // Catches boxes for which no test had prepared, also in tests that do not look at the
        // boxes themselves.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // The words in this column are matched one by one in geenBibliotheek. "anders" has no branch
    // of its own there and lands in the final else, as would a misspelt word.
    void geenBibliotheek_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::newRow("leeg bestand van 0 bytes") << "leeg";
        QTest::newRow("willekeurige bytes") << "ruis";
        QTest::newRow("tekstbestand") << "tekst";
        QTest::newRow("afgekapte bibliotheek") << "afgekapt";
        QTest::newRow("kop heel, binnenin beschadigd") << "binnenin";
        QTest::newRow("database van een ander programma") << "anders";
    }
    void geenBibliotheek()
    {
        QFETCH(QString, soort);
        // Enough items to fill pages beyond the description of the tables.
        omg->sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO tblBoeken (Nummer, Titel) SELECT printf('BOEK-%04d', i), 'Een titel' FROM n");
        const QByteArray bibliotheek = lees(omg->database());
        // Twelve pages of 4096 bytes is 49152. With at least that many, half of the file still
        // holds several whole pages, and the last two pages lie well away from the table
        // descriptions at the front.
        QVERIFY(bibliotheek.size() >= 12 * 4096);
        if (soort == QLatin1String("leeg"))
            schrijf(omg->database(), QByteArray());
        else if (soort == QLatin1String("ruis"))
            schrijf(omg->database(), ruis(8192));
        else if (soort == QLatin1String("tekst"))
            schrijf(omg->database(), QByteArray("dit is geen database, alleen tekst\n").repeated(200));
        else if (soort == QLatin1String("afgekapt"))
            schrijf(omg->database(), bibliotheek.left(bibliotheek.size() / 2));
        else if (soort == QLatin1String("binnenin"))
            // The last pages hold items: every check of names and columns still passes.
            schrijf(omg->database(), bibliotheek.left(bibliotheek.size() - 2 * 4096) + ruis(2 * 4096));
        else {
            // The file is removed first, so the statement below starts a new database. That is a
            // sound SQLite file without one table of the library, and it must be refused as no
            // library instead of as a library with a table missing.
            QFile::remove(omg->database());
            omg->sql("CREATE TABLE tblKlanten (Naam TEXT)");
        }

        const auto box = geweigerd();
        QCOMPARE(box.title, QStringLiteral("De database kan niet geopend worden !"));
        QCOMPARE(box.icon, MessageBox::Warning);
        QCOMPARE(box.text,
                 QStringLiteral("Het bestand '%1' is beschadigd of is geen Lendix-bibliotheek.\nZet een "
                                "reservekopie van Lendix.mdb terug in de map '%2'.")
                     .arg(bestand(), data()));
        // The reason can still be asked after the attempt has failed and the connection is closed.
        QCOMPARE(Programma::verbinding().openReden(), OpenReden::GeenBibliotheek);
    }

    void anderSchema_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("verschil");
        QTest::newRow("kolom ontbreekt") << "ALTER TABLE tblLeden DROP COLUMN AantalOntleend"
                                         << "in de tabel 'tblLeden' ontbreekt de kolom 'AantalOntleend'.";
        // The last column is a case of its own: a check that walks only along the columns it finds
        // would reach the end without noticing that one is missing.
        QTest::newRow("laatste kolom ontbreekt")
            << "ALTER TABLE tblLeden DROP COLUMN DatumVerlopen"
            << "in de tabel 'tblLeden' ontbreekt de kolom 'DatumVerlopen'.";
        QTest::newRow("kolom te veel") << "ALTER TABLE tblBoeken ADD COLUMN Plank TEXT"
                                       << "de tabel 'tblBoeken' heeft een onbekende kolom 'Plank'.";
        // All the names are present and just the first two have changed places, so a check on
        // names alone would pass. The message counts places from 1 and reports the first
        // difference.
        QTest::newRow("andere volgorde")
            << "DROP TABLE tblTransacties; CREATE TABLE tblTransacties (Lidnummer, Nummer, UitleenDatum, "
               "Ingeleverd, NaamLid, Titel, Aard, Status)"
            << "in de tabel 'tblTransacties' staat op plaats 1 de kolom 'Lidnummer' in plaats van 'Nummer'.";
        // SQLite itself treats both spellings as the same column, but the check compares the exact
        // letters. The message gives the expected name first and the one found in the file second.
        QTest::newRow("andere hoofdletters")
            << "ALTER TABLE tblInstellingen RENAME COLUMN lidgeldTB1 TO LidgeldTB1"
            << "in de tabel 'tblInstellingen' heet de kolom 'lidgeldTB1' anders: 'LidgeldTB1'.";
        QTest::newRow("tabel ontbreekt") << "DROP TABLE tblTransacties"
                                         << "de tabel 'tblTransacties' ontbreekt.";
    }
    void anderSchema()
    {
        QFETCH(QString, sql);
        QFETCH(QString, verschil);
        omg->sql(sql);
        const auto box = geweigerd();
        QCOMPARE(box.title, QStringLiteral("De database kan niet geopend worden !"));
        QCOMPARE(
            box.text,
            QStringLiteral("Het bestand '%1' heeft niet de indeling die dit programma verwacht: %2\nHet "
                           "wordt niet geopend, zodat er geen gegevens in een verkeerde kolom terechtkomen. "
                           "Zet een reservekopie van Lendix.mdb terug.")
                .arg(bestand(), verschil));
        QCOMPARE(Programma::verbinding().openReden(), OpenReden::AnderSchema);
    }

    // A library that came from elsewhere: only our own tables and indexes, exactly as we make them.
    // Nothing of it is run before it is refused, and nothing is written or made beside it.
    void vreemdeOnderdelen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("melding");
        const QString onbekend = QStringLiteral("De bibliotheek bevat een onbekend onderdeel: ");
        // Once opened, this would add 100 to the debt at any change of a member and delete
        // returned loans, without a word to the user.
        QTest::newRow("trigger") << "CREATE TRIGGER meer AFTER UPDATE ON tblLeden BEGIN UPDATE tblLeden SET "
                                    "Schuld = Schuld + 100; DELETE FROM tblTransacties WHERE Ingeleverd; END"
                                 << onbekend + "trigger 'meer'.";
        // The script adds two foreign parts, the view and its trigger. The message names one of
        // them, the view.
        QTest::newRow("view met INSTEAD OF")
            << "CREATE VIEW leden AS SELECT * FROM tblLeden; CREATE TRIGGER via INSTEAD OF INSERT ON leden "
               "BEGIN DELETE FROM tblTransacties; END"
            << onbekend + "view 'leden'.";
        // Opening a write-ahead library normally makes extra files beside it. The refusal must
        // leave none, which the list of names in geweigerd checks.
        QTest::newRow("trigger in een bibliotheek met write-ahead log")
            << "PRAGMA journal_mode = WAL; CREATE TRIGGER wal AFTER INSERT ON tblBoeken BEGIN SELECT 1; END"
            << onbekend + "trigger 'wal'.";
        QTest::newRow("tabel te veel") << "CREATE TABLE logboek (wat TEXT)" << onbekend + "tabel 'logboek'.";
        // Adds no data and no columns, yet it would make the second loan of the same member fail.
        QTest::newRow("unieke index te veel") << "CREATE UNIQUE INDEX eenPerLid ON tblTransacties (Lidnummer)"
                                              << onbekend + "index 'eenPerLid'.";
        QTest::newRow("unieke index weg")
            << "DROP INDEX idxBoekenNummer"
            << "In de bibliotheek ontbreekt het onderdeel index 'idxBoekenNummer'.";
        // The name is right and only the word UNIQUE is gone, so looking for the name is not
        // enough; the definition has to be compared as well.
        QTest::newRow("index niet meer uniek")
            << "DROP INDEX idxBoekenNummer; CREATE INDEX idxBoekenNummer ON tblBoeken (Nummer)"
            << "In de bibliotheek is het onderdeel index 'idxBoekenNummer' anders dan dit programma het "
               "maakt.";
        // ALTER TABLE cannot put a CHECK on an existing column, so the stored definition is edited
        // directly. The columns keep their names and order, and only a comparison of the full text
        // shows the difference.
        QTest::newRow("een CHECK op een kolom")
            << "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, 'Aantal SMALLINT', "
               "'Aantal SMALLINT CHECK (Aantal < 2)') WHERE name = 'tblBoeken'"
            << "In de bibliotheek is het onderdeel tabel 'tblBoeken' anders dan dit programma het maakt.";
        // Selecting from this view can go on without end, because the recursion has no stop
        // condition. The kind of each part must therefore be known before anything is read from
        // it; a check that first queries tblLeden for its rows would hang here.
        QTest::newRow("een view die niet ophoudt, met de naam van een tabel")
            << "DROP TABLE tblLeden; CREATE VIEW tblLeden AS WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL "
               "SELECT x + 1 FROM r) SELECT x AS Lidnummer FROM r"
            << onbekend + "view 'tblLeden'.";
    }
    void vreemdeOnderdelen()
    {
        QFETCH(QString, sql);
        QFETCH(QString, melding);
        omg->sql(sql);
        const auto box = geweigerd();
        QCOMPARE(box.title, QStringLiteral("De database kan niet geopend worden !"));
        QCOMPARE(box.text,
                 melding + QStringLiteral("\nHet bestand '%1' wordt niet geopend en niet gewijzigd: "
                                          "zo'n onderdeel kan gegevens veranderen zonder dat je het "
                                          "ziet. Zet een reservekopie van Lendix.mdb terug die met "
                                          "dit programma gemaakt werd.")
                               .arg(bestand()));
        QCOMPARE(Programma::verbinding().openReden(), OpenReden::VreemdOnderdeel);
    }

    // The comparison of definitions in vreemdeOnderdelen is strict, but this older wording of
    // tblLeden has to remain accepted. Tightening the comparison without keeping it would shut out
    // libraries that are in order.
    void eenBibliotheekVanDeEersteVersieOpentNog()
    {
        // The first libraries held the loan count and the debt as NOT NULL.
        omg->sql("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(replace(sql, "
                 "'AantalOntleend INTEGER DEFAULT 0', 'AantalOntleend INTEGER NOT NULL DEFAULT 0'), "
                 "'Schuld REAL DEFAULT 0', 'Schuld REAL NOT NULL DEFAULT 0') WHERE name = 'tblLeden'");
        // replace() returns the text unchanged when it finds nothing to replace. Without this
        // check the test could pass on an ordinary library and prove nothing about the old
        // wording.
        QVERIFY(omg->waarde("SELECT sql FROM sqlite_schema WHERE name = 'tblLeden'")
                    .contains("Schuld REAL NOT NULL"));
        QVERIFY2(Programma::verbinding().open(omg->database()),
                 qPrintable(Programma::verbinding().openMelding()));
    }

    // Version 1 is not in this table because it is upgraded, as oudereVersieWordtBijgewerkt shows.
    // 0 is what SQLite reports when no version was ever set.
    void andereVersie_data()
    {
        QTest::addColumn<int>("versie");
        QTest::newRow("nieuwer") << 3;
        QTest::newRow("zonder versie") << 0;
    }
    void andereVersie()
    {
        QFETCH(int, versie);
        omg->sql(QStringLiteral("PRAGMA user_version = %1").arg(versie));
        const auto box = geweigerd();
        QCOMPARE(box.title, QStringLiteral("De database kan niet geopend worden !"));
        QCOMPARE(box.text,
                 QStringLiteral("Het bestand '%1' hoort bij een andere versie van Lendix (versie %2; dit "
                                "programma werkt met versie 2).\nOpen het met de versie van Lendix die "
                                "het gemaakt heeft, of zet een reservekopie terug die met dit programma "
                                "gemaakt werd.")
                     .arg(bestand())
                     .arg(versie));
        QCOMPARE(Programma::verbinding().openReden(), OpenReden::AndereVersie);
    }

    // A library of the first version opens after an upgrade, and the desk is told where the copy of
    // the library as it was went.
    void oudereVersieWordtBijgewerkt()
    {
        QVERIFY(QFile::remove(omg->database()));
        // The empty string means success; otherwise the call gives the text of what went wrong,
        // which QCOMPARE then prints.
        QCOMPARE(Schema::maakDatabase(omg->database(), 1), QString());
        MessageBox::setNextAnswer(MessageBox::Ok);
        QCOMPARE(wachtwoord(), int(FrmWachtwoord::Geopend));
        QCOMPARE(MessageBox::shown().size(), 1);
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.title, QStringLiteral("De bibliotheek werd bijgewerkt"));
        const QStringList kopieen = QDir(data() + QStringLiteral("/Backups")).entryList(QDir::Files);
        // Exactly one copy must exist, and the box has to give its full path, so that staff can
        // find the library as it was.
        QCOMPARE(kopieen.size(), 1);
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(data() + QStringLiteral("/Backups/") + kopieen.first())),
                 qPrintable(box.text));
        // Asked in two ways: what the open connection believes and what is really stored in the
        // file.
        QCOMPARE(Programma::verbinding().versie(), 2);
        QCOMPARE(omg->waarde("PRAGMA user_version"), QStringLiteral("2"));
    }

    // Where no copy can be made the old library is not touched, and the box says why.
    void oudereVersieInEenAlleenLezenMap()
    {
        QVERIFY(QFile::remove(omg->database()));
        QCOMPARE(Schema::maakDatabase(omg->database(), 1), QString());
        ZonderRecht slot(omg->pad() + QStringLiteral("/Data"), ZonderRecht::Schrijven);
        // Permissions do not bind an administrator account such as root. Run that way, the write
        // would succeed and the test would say nothing about read-only folders, so it stops here
        // with a clear reason.
        QVERIFY2(slot.geweigerd(), "het systeem weigert het schrijven niet");
        const auto box = geweigerd();
        QVERIFY2(box.text.contains(QStringLiteral("moet bijgewerkt worden, maar het bestand of zijn map is "
                                                  "alleen-lezen")),
                 qPrintable(box.text));
        // The reason stays the old version, not the missing write permission, although the text of
        // the box explains both.
        QCOMPARE(Programma::verbinding().openReden(), OpenReden::OudereVersie);
    }

    void geenLeesrecht()
    {
        const QByteArray voor = lees(omg->database());
        {
            // geweigerd cannot be used here: it reads the file itself, which gives empty bytes
            // while reading is forbidden. The permission returns at the end of this block, and
            // only then can the content be compared.
            ZonderRecht slot(omg->database(), ZonderRecht::Lezen);
            QVERIFY2(slot.geweigerd(), "het systeem weigert het lezen niet");
            MessageBox::setNextAnswer(MessageBox::Ok);
            QCOMPARE(wachtwoord(), int(FrmWachtwoord::Afsluiten));
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.title, QStringLiteral("De database kan niet geopend worden !"));
        QCOMPARE(box.text,
                 QStringLiteral("Je hebt geen toestemming om het bestand '%1' te lezen.\nVraag de "
                                "beheerder van deze computer om lees- en schrijfrechten voor de map "
                                "'%2'.")
                     .arg(bestand(), data()));
        QCOMPARE(Programma::verbinding().openReden(), OpenReden::GeenLeesrecht);
        QVERIFY(lees(omg->database()) == voor);
    }

    void zonderInstellingen()
    {
        // A library whose settings row is gone: the shared error box says so, and nothing is "not found".
        omg->sql("DELETE FROM tblInstellingen");
        const auto box = geweigerd();
        // The file passes as a library, so the title about not being able to open is absent. The
        // error goes through the general box with its number, and geweigerd has already made sure
        // that the connection did not stay open.
        QCOMPARE(box.title, QStringLiteral("Er is een fout opgetreden."));
        QCOMPARE(box.text,
                 QStringLiteral("Fout nummer : 3021\nDe instellingen van de bibliotheek ontbreken."));
    }

    void inGebruik_data()
    {
        QTest::addColumn<bool>("wal");
        QTest::newRow("bibliotheek") << false;
        QTest::newRow("oude bibliotheek in WAL") << true;
    }
    void inGebruik()
    {
        QFETCH(bool, wal);
        if (wal)
            maakWal(omg->database(), false);
        // An opening waits for a lock before it gives up. A tenth of a second instead of three
        // seconds keeps the refusal quick.
        Programma::verbinding().zetWachttijd(100);
        {
            AnderProgramma ander(omg->database());
            // In the ordinary journal mode this shuts out readers as well. In write-ahead mode
            // SQLite would still let readers in, but the user must get the same answer in both
            // cases.
            ander.sql("BEGIN EXCLUSIVE");
            ander.sql("UPDATE tblInstellingen SET Naam = 'Van het andere programma'");
            MessageBox::setNextAnswer(MessageBox::Ok);
            QCOMPARE(wachtwoord(), int(FrmWachtwoord::Afsluiten));
            QCOMPARE(MessageBox::shown().size(), 1);
            const auto box = MessageBox::shown().first();
            QCOMPARE(box.title, QStringLiteral("De database kan niet geopend worden !"));
            QCOMPARE(box.text,
                     QStringLiteral("Het bestand '%1' is in gebruik door een ander programma.\nSluit het "
                                    "andere programma dat de bibliotheek open heeft en probeer het "
                                    "opnieuw. Het bestand zelf is in orde: vervang het niet.")
                         .arg(bestand()));
            QCOMPARE(Programma::verbinding().openReden(), OpenReden::InGebruik);
            // Without the commit, closing the connection would undo the new name, and the last
            // check of this test would fail.
            ander.sql("COMMIT");
        }
        // Once the other program has let go, the same file opens, with what it wrote.
        MessageBox::clear();
        QCOMPARE(wachtwoord(), int(FrmWachtwoord::Geopend));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(omg->waarde("SELECT Naam FROM tblInstellingen"), QStringLiteral("Van het andere programma"));
    }

    void eenBestandHoudtAlles_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::newRow("nieuwe bibliotheek") << "nieuw";
        QTest::newRow("oude bibliotheek in WAL") << "wal";
        QTest::newRow("WAL met achtergelaten wijzigingen") << "achtergelaten";
    }
    void eenBestandHoudtAlles()
    {
        QFETCH(QString, soort);
        if (soort != QLatin1String("nieuw"))
            maakWal(omg->database(), soort == QLatin1String("achtergelaten"));
        // Proves that the preparation worked: with an empty log this row would be no different
        // from the plain write-ahead one.
        if (soort == QLatin1String("achtergelaten"))
            QVERIFY(QFileInfo(omg->database() + QStringLiteral("-wal")).size() > 0);

        QCOMPARE(wachtwoord(), int(FrmWachtwoord::Geopend));
        Verbinding& v = Programma::verbinding();
        QCOMPARE(v.openReden(), OpenReden::Geopend);
        Recordset rs(v);
        rs.open(QStringLiteral("SELECT * FROM tblLeden"));
        v.beginTrans();
        rs.addNew();
        rs.zetWaarde(QStringLiteral("Lidnummer"), QStringLiteral("PE001"));
        rs.zetWaarde(QStringLiteral("Naam"), QStringLiteral("Peeters"));
        rs.zetWaarde(QStringLiteral("Voornaam"), QStringLiteral("Anna"));
        rs.update();
        v.commitTrans();

        // As staff back up: the one file, copied while the program still runs.
        QTemporaryDir reserve;
        const QString kopie = reserve.path() + QStringLiteral("/Data/Lendix.mdb");
        QVERIFY(QDir().mkpath(reserve.path() + QStringLiteral("/Data")));
        // Just the main file is copied. A commit that was still in a log beside it would be
        // missing from the copy, and that is what the list of members further down brings to
        // light.
        QVERIFY(QFile::copy(omg->database(), kopie));
        QVERIFY(v.isOpen());

        // A connection of its own, so that the copy is read while the one in Programma keeps the
        // original open.
        Verbinding terug;
        QVERIFY2(terug.open(kopie), qPrintable(terug.openMelding()));
        Recordset leden(terug);
        leden.open(QStringLiteral("SELECT Lidnummer FROM tblLeden ORDER BY Lidnummer"));
        QStringList nummers;
        for (; !leden.eof(); leden.moveNext())
            nummers << leden.tekst(0);
        // OU001 was only in the log that was left behind. Its presence in the copy shows that
        // opening the library brought those changes into the main file before PE001 was added.
        const QStringList verwacht =
            soort == QLatin1String("achtergelaten") ? QStringList{"OU001", "PE001"} : QStringList{"PE001"};
        QCOMPARE(nummers, verwacht);
        // Opening has taken the library out of write-ahead mode for good: this is read back from
        // the file, and the log must be gone too.
        QCOMPARE(omg->waarde("PRAGMA journal_mode"), QStringLiteral("delete"));
        QVERIFY(!QFileInfo::exists(omg->database() + QStringLiteral("-wal")));
    }

    void alleenLezen_data()
    {
        QTest::addColumn<bool>("map");
        QTest::addColumn<QString>("wal");
        QTest::newRow("map alleen-lezen") << true << "";
        QTest::newRow("bestand alleen-lezen") << false << "";
        // A write-ahead library normally needs an index file beside it, which cannot be made in
        // this folder. Without a log to read, the library must open all the same.
        QTest::newRow("map alleen-lezen, oude bibliotheek in WAL") << true << "wal";
        // The log and its index file are there, and the index may be written: all is read.
        QTest::newRow("map alleen-lezen, WAL met achtergelaten wijzigingen") << true << "achtergelaten";
    }
    void alleenLezen()
    {
        QFETCH(bool, map);
        QFETCH(QString, wal);
        omg->sql("UPDATE tblInstellingen SET Wachtwoord = 'juist', Termijn = 21;"
                 "INSERT INTO tblBoeken (Nummer, Titel) VALUES ('BOEK-0001', 'De kat')");
        if (!wal.isEmpty())
            maakWal(omg->database(), wal == QLatin1String("achtergelaten"));
        // Taken after maakWal, since that changes the main file too.
        const QByteArray voor = lees(omg->database());
        FrmLendix hoofd;
        {
            ZonderRecht slot(map ? omg->pad() + QStringLiteral("/Data") : omg->database(),
                             ZonderRecht::Schrijven);
            QVERIFY2(slot.geweigerd(), "het systeem weigert het schrijven niet");

            // A wrong password first: the warning comes once, when the password is right.
            FrmWachtwoord venster;
            venster.show();
            MessageBox::setNextAnswer(MessageBox::Ok);
            // -1 means that the window is still open after the wrong password, so the next attempt
            // uses the same window.
            QCOMPARE(probeer(venster, QStringLiteral("fout")), -1);
            QCOMPARE(MessageBox::shown().last().title, QStringLiteral("  WACHTWOORD"));
            MessageBox::setNextAnswer(MessageBox::Ok);
            QCOMPARE(probeer(venster, QStringLiteral("juist")), int(FrmWachtwoord::Geopend));
            // One box for the wrong password and one warning. A third would mean that the warning
            // had already come with the first attempt.
            QCOMPARE(MessageBox::shown().size(), 2);
            const auto box = MessageBox::shown().last();
            QCOMPARE(box.title, QStringLiteral("Alleen lezen !"));
            QCOMPARE(box.icon, MessageBox::Warning);
            const QString uitleg =
                map ? QStringLiteral(
                          "De map '%1' is alleen-lezen: je kunt de gegevens bekijken, maar wijzigingen "
                          "kunnen niet bewaard worden.\nWil je uitlenen, inleveren of iets wijzigen, "
                          "sluit dan het programma en vraag schrijfrechten voor deze map, of kopieer "
                          "Lendix.mdb naar een map waarin je mag schrijven.")
                          .arg(data())
                    : QStringLiteral(
                          "Het bestand '%1' is alleen-lezen: je kunt de gegevens bekijken, maar "
                          "wijzigingen kunnen niet bewaard worden.\nWil je uitlenen, inleveren of iets "
                          "wijzigen, sluit dan het programma en vraag schrijfrechten voor dit bestand "
                          "(of zet 'Alleen-lezen' uit in de eigenschappen van het bestand).")
                          .arg(bestand());
            QCOMPARE(box.text, uitleg);

            // The main window opens the file again, without a second warning, and shows the data.
            MessageBox::clear();
            QVERIFY(hoofd.laad());
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(Programma::instellingen().uitleenTermijn(), 21);
            Verbinding& v = Programma::verbinding();
            QVERIFY(v.alleenLezen());
            Recordset boeken(v);
            boeken.open(QStringLiteral("SELECT * FROM tblBoeken"));
            QCOMPARE(boeken.tekst(QStringLiteral("Titel")), QStringLiteral("De kat"));
            Recordset leden(v);
            leden.open(QStringLiteral("SELECT * FROM tblLeden"));
            // The member in the log is the proof: 1 means that the log was read along with the
            // file, while 0 would mean that committed changes had silently disappeared from view.
            QCOMPARE(leden.recordCount(), wal == QLatin1String("achtergelaten") ? 1 : 0);

            // A change fails with the read-only words.
            boeken.zetWaarde(QStringLiteral("Titel"), QStringLiteral("De hond"));
            // The three steps stand together because the test does not care which of them refuses.
            // The change must not get through, and the error has to begin with the words about
            // read-only.
            try {
                v.beginTrans();
                boeken.update();
                v.commitTrans();
                QFAIL("een wijziging werd bewaard in een bibliotheek die alleen gelezen mag worden");
            } catch (const Fout& f) {
                QVERIFY2(f.omschrijving().startsWith(
                             QStringLiteral("De database kan niet beschreven worden (alleen lezen).")),
                         qPrintable(f.omschrijving()));
            }
            // Whether a transaction is still open depends on the step that failed, so this asks
            // first and leaves the shared connection without one.
            if (v.inTransactie())
                v.rollbackTrans();
        }
        QVERIFY(lees(omg->database()) == voor);
    }

    void alleenLezenMetAchtergelatenWijzigingen()
    {
        // Only the log came along, not its index file: in a folder where that file cannot be made the
        // engine cannot read the log, and without it the file is incomplete.
        maakWal(omg->database(), true);
        // Inside QVERIFY because the file must really have been there: if it was already missing,
        // the case would not differ from what the test assumes.
        QVERIFY(QFile::remove(omg->database() + QStringLiteral("-shm")));
        ZonderRecht slot(omg->pad() + QStringLiteral("/Data"), ZonderRecht::Schrijven);
        QVERIFY2(slot.geweigerd(), "het systeem weigert het schrijven niet");
        const auto box = geweigerd();
        QCOMPARE(box.title, QStringLiteral("De database kan niet geopend worden !"));
        QCOMPARE(box.text,
                 QStringLiteral("De map '%1' is alleen-lezen, en de bibliotheek kan zo niet geopend "
                                "worden: er zijn nog wijzigingen die eerst in het bestand '%2' verwerkt "
                                "moeten worden.\nVraag schrijfrechten voor deze map, of kopieer "
                                "Lendix.mdb samen met de bestanden die met 'Lendix.mdb-' beginnen naar "
                                "een map waarin je mag schrijven.")
                     .arg(data(), bestand()));
        // Unlike the read-only cases in alleenLezen, this one is refused outright: showing the
        // data without the waiting changes would give staff an outdated picture.
        QCOMPARE(Programma::verbinding().openReden(), OpenReden::GeenSchrijfrecht);
    }

    // The check at every start reads the header and the schema only; it still refuses a file cut
    // short or whose header does not describe it, with the message of a damaged file.
    void snelleNazicht_data()
    {
        QTest::addColumn<QString>("schade");
        QTest::addColumn<bool>("opent");
        QTest::newRow("heel") << "" << true;
        QTest::newRow("afgekapt op een paginagrens") << "grens" << false;
        QTest::newRow("afgekapt midden in de laatste pagina") << "midden" << false;
        QTest::newRow("alleen de eerste pagina") << "eerste" << false;
        QTest::newRow("aantal pagina's in de kop te groot") << "aantal" << false;
        QTest::newRow("kop niet bij zijn laatste wijziging") << "teller" << false;
        QTest::newRow("ongeldige paginagrootte") << "paginagrootte" << false;
    }
    void snelleNazicht()
    {
        QFETCH(QString, schade);
        QFETCH(bool, opent);
        omg->sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO tblBoeken (Nummer, Titel) SELECT printf('BOEK-%04d', i), 'Een titel' FROM n");
        QByteArray b = lees(omg->database());
        // The file must consist of whole pages, or taking off 4096 bytes would not cut it exactly
        // on a page boundary.
        QCOMPARE(b.size() % 4096, 0);
        // The last three kinds change one header byte. Raising byte 31, the lowest of the page
        // count, claims one page more than the file has. Raising byte 95 makes the number kept
        // with that count differ from the change counter. Setting byte 16 to 3 turns the page size
        // from 0x1000 into 0x0300, which is 768 and no power of two.
        if (schade == QLatin1String("grens"))
            b.chop(4096);
        else if (schade == QLatin1String("midden"))
            b.chop(100);
        else if (schade == QLatin1String("eerste"))
            b.truncate(4096);
        else if (schade == QLatin1String("aantal"))
            b[31] = char(b[31] + 1);
        else if (schade == QLatin1String("teller"))
            b[95] = char(b[95] + 1);
        else if (schade == QLatin1String("paginagrootte"))
            b[16] = char(0x03);
        schrijf(omg->database(), b);

        Verbinding v;
        QCOMPARE(v.open(omg->database(), false, Verbinding::Nazicht::Snel), opent);
        if (opent)
            return;
        QCOMPARE(v.openReden(), OpenReden::GeenBibliotheek);
        QCOMPARE(v.openMelding(),
                 QStringLiteral("Het bestand '%1' is beschadigd of is geen Lendix-bibliotheek.\nZet een "
                                "reservekopie van Lendix.mdb terug in de map '%2'.")
                     .arg(bestand(), data()));
        // Compared with the damaged bytes as written above, so the check may not repair or rewrite
        // anything either.
        QVERIFY(lees(omg->database()) == b);
    }

    // Every page is read at the start unless the file is exactly as a run that ended cleanly left it.
    // The damage here lies in item pages, out of reach of the check of the header and the schema.
    void paginaschadeNaEenOnvolledigeAfsluiting_data()
    {
        QTest::addColumn<QString>("daarna");
        QTest::addColumn<bool>("opent");
        // Noted at a clean end with the damage already in it: only controle finds that.
        QTest::newRow("netjes afgesloten en onaangeroerd") << "" << true;
        QTest::newRow("afgesloten door een afgebroken kopie") << "afgebroken" << false;
        QTest::newRow("nadien door een ander geschreven") << "geschreven" << false;
        QTest::newRow("nooit netjes afgesloten") << "nooit" << false;
    }
    void paginaschadeNaEenOnvolledigeAfsluiting()
    {
        QFETCH(QString, daarna);
        QFETCH(bool, opent);
        omg->sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO tblBoeken (Nummer, Titel) SELECT printf('BOEK-%04d', i), 'Een titel' FROM n");
        const QByteArray bibliotheek = lees(omg->database());
        schrijf(omg->database(), bibliotheek.left(bibliotheek.size() - 2 * 4096) + ruis(2 * 4096));
        // The note is made after the damage, so it describes the damaged file. In the first row
        // that file therefore counts as left in order, and the quick check lets it through.
        if (daarna != QLatin1String("nooit"))
            ProgrammaSlot::noteerAfsluiten(omg->database());
        if (daarna == QLatin1String("afgebroken")) {
            // A copy that was killed leaves its lock file behind.
            const pid_t kind = fork();
            if (kind == 0) {
                ProgrammaSlot::Uitkomst u;
                // The result has to be kept in a variable: a holder that is let go at once would
                // give the slot back before the process ends.
                const auto slot = ProgrammaSlot::neem(&u);
                _exit(u == ProgrammaSlot::Genomen ? 0 : 1); // no destructor: the file stays
            }
            // Waits until the child is really gone, so the slot is left over and no longer held.
            // The exit code is how the child reports that it had the slot, since a failed check
            // inside it would not reach this test run.
            int status = -1;
            waitpid(kind, &status, 0);
            QCOMPARE(WEXITSTATUS(status), 0);
        } else if (daarna == QLatin1String("geschreven")) {
            // The same bytes, written again: only the file's times tell.
            QTest::qWait(20); // past the granularity of the file system's clock
            schrijf(omg->database(), lees(omg->database()));
        }
        if (opent) {
            // The library opens in spite of the damage, which shows that the item pages were not
            // read. In the other rows the same damage is found, because there the note is missing
            // or no longer trusted.
            QCOMPARE(wachtwoord(), int(FrmWachtwoord::Geopend));
            QVERIFY(MessageBox::shown().isEmpty());
            return;
        }
        const auto box = geweigerd();
        QCOMPARE(box.title, QStringLiteral("De database kan niet geopend worden !"));
        QCOMPARE(box.text,
                 QStringLiteral("Het bestand '%1' is beschadigd of is geen Lendix-bibliotheek.\nZet een "
                                "reservekopie van Lendix.mdb terug in de map '%2'.")
                     .arg(bestand(), data()));
    }

    // The slot of another living copy refuses; once that copy is killed, its lock goes with it and
    // only its file stays, which the next holder takes over and removes when it gives the slot back.
    void slotVanEenAnderProces()
    {
        // The child reports through this pipe. The read further down blocks until the letter
        // arrives, so the test knows that the slot is taken without guessing at a waiting time.
        int pijp[2];
        QCOMPARE(pipe(pijp), 0);
        const pid_t kind = fork();
        if (kind == 0) {
            ProgrammaSlot::Uitkomst u;
            const auto slot = ProgrammaSlot::neem(&u);
            // j means that the child got the slot and n that it did not. The parent insists on j,
            // because otherwise the refusal below would have another cause.
            const char teken = u == ProgrammaSlot::Genomen ? 'j' : 'n';
            if (write(pijp[1], &teken, 1) != 1)
                _exit(1);
            pause(); // held until killed
            _exit(0);
        }
        char teken = 0;
        QCOMPARE(read(pijp[0], &teken, 1), ssize_t(1));
        QCOMPARE(teken, 'j');
        const QString bestand = omg->pad() + QStringLiteral("/Data/lendix.lock");
        ProgrammaSlot::Uitkomst u;
        // No holder comes back, and the reason arrives through the pointer.
        QVERIFY(!ProgrammaSlot::neem(&u));
        QCOMPARE(u, ProgrammaSlot::InGebruik);
        // SIGKILL cannot be caught, so the child has no chance to tidy up. The wait that follows
        // is needed because a killed process can still count as present until its parent has
        // collected it.
        kill(kind, SIGKILL);
        waitpid(kind, nullptr, 0);
        close(pijp[0]);
        close(pijp[1]);
        QVERIFY(QFile::exists(bestand));
        {
            // The block limits how long the slot is held: at its end the holder is destroyed, and
            // the check after it expects the lock file to be gone.
            const auto slot = ProgrammaSlot::neem(&u);
            QCOMPARE(u, ProgrammaSlot::Genomen);
            QVERIFY(slot);
        }
        QVERIFY(!QFile::exists(bestand));
    }

    void netjesAchtergelaten_data()
    {
        QTest::addColumn<QString>("daarna");
        QTest::addColumn<bool>("netjes");
        QTest::newRow("niets genoteerd") << "niet genoteerd" << false;
        QTest::newRow("genoteerd") << "" << true;
        // Reading must not spoil the note, or an opening and closing without changes would already
        // lead to a full check at the next start.
        QTest::newRow("gelezen na het noteren") << "gelezen" << true;
        QTest::newRow("een wijziging na het noteren") << "wijziging" << false;
        // The copy holds the same bytes but is another file. Equal content is therefore not enough
        // to count as untouched.
        QTest::newRow("vervangen door een kopie") << "vervangen" << false;
        QTest::newRow("een kopie draait nog") << "draait" << false;
    }
    void netjesAchtergelaten()
    {
        QFETCH(QString, daarna);
        QFETCH(bool, netjes);
        // Noted first; whatever happens below comes after the note.
        if (daarna != QLatin1String("niet genoteerd"))
            ProgrammaSlot::noteerAfsluiten(omg->database());
        // Declared outside the branches so that the slot is still held at the final check. Inside
        // its branch it would be released too early, and "draait" would test nothing.
        std::unique_ptr<ProgrammaSlot::Houder> slot;
        if (daarna == QLatin1String("gelezen")) {
            QVERIFY(Programma::verbinding().open(omg->database()));
            Programma::verbinding().close();
        } else if (daarna == QLatin1String("wijziging")) {
            omg->sql("UPDATE tblInstellingen SET Naam = 'Anders'");
        } else if (daarna == QLatin1String("vervangen")) {
            const QString kopie = omg->database() + QStringLiteral(".kopie");
            QVERIFY(QFile::copy(omg->database(), kopie));
            QVERIFY(QFile::remove(omg->database()));
            QVERIFY(QFile::rename(kopie, omg->database()));
        } else if (daarna == QLatin1String("draait")) {
            ProgrammaSlot::Uitkomst uitkomst;
            slot = ProgrammaSlot::neem(&uitkomst);
            QCOMPARE(uitkomst, ProgrammaSlot::Genomen);
        }
        QCOMPARE(ProgrammaSlot::netjesAchtergelaten(omg->database()), netjes);
    }

    // The main window goes on with the connection the password window opened and checked, unless
    // another file took the library's place in between.
    void hoofdvensterNeemtDeVerbindingOver_data()
    {
        QTest::addColumn<bool>("vervangen");
        QTest::newRow("dezelfde") << false;
        QTest::newRow("tussendoor vervangen") << true;
    }
    void hoofdvensterNeemtDeVerbindingOver()
    {
        QFETCH(bool, vervangen);
        QCOMPARE(wachtwoord(), int(FrmWachtwoord::Geopend));
        // A new number at every opening.
        const auto geopend = Programma::verbinding().stand();
        QVERIFY(geopend);
        // std::rename is used because on this platform it replaces an existing file in one step,
        // while QFile::rename refuses when the target exists. The open connection keeps looking at
        // the old file, which no longer has a name.
        if (vervangen) {
            const QString kopie = omg->database() + QStringLiteral(".kopie");
            omg->sql("UPDATE tblInstellingen SET Naam = 'Teruggezet'");
            QVERIFY(QFile::copy(omg->database(), kopie));
            // As a restore does: renamed over the library.
            QCOMPARE(std::rename(QFile::encodeName(kopie).constData(),
                                 QFile::encodeName(omg->database()).constData()),
                     0);
        }
        FrmLendix hoofd;
        QVERIFY(hoofd.laad());
        QVERIFY(Programma::verbinding().isOpen());
        // The same number means that the main window took over the connection; another number
        // means that it opened the library again. The second is right only after the replacement.
        QCOMPARE(Programma::verbinding().stand()->tijdperk == geopend->tijdperk, !vervangen);
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

// The full application object is needed here because the tests show real windows and send them
// keys and clicks.
QTEST_MAIN(TstOpenen)
#include "tst_openen.moc"
