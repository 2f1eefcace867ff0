// The program on a desk PC whose library is on a server (Data/server.ini, no library file): the
// password window opens the server, the main window reads the settings there, and the browser and
// the picker show the server's rows, another desk's change after VERNIEUWEN. Needs LENDIX_TEST_PG.
#include "catalogue/frmboeken.h"
#include "circulation/frmselecteren.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/verbinding.h"
#include "services/messagebox.h"
#include "shell/frmlendix.h"
#include "shell/frmserverwachtwoord.h"
#include "shell/frmwachtwoord.h"
#include "storage/naarserver.h"
#include "storage/pgverbinding.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Gives an empty string when the variable is not set; init() takes that as the sign to skip.
QString serverString()
{
    return qEnvironmentVariable("LENDIX_TEST_PG");
}

// Three items with one on loan, so the browser counts 3. The period of 21 days is what
// opentDeServer reads back through the program's settings.
const char* const kRijen =
    "INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES "
    "('BOEK-0001','De kat','BOEK',0),('BOEK-0002','Het bos','BOEK',-1),('CDCD-0001','Liedjes','CD',0);"
    "UPDATE tblInstellingen SET Naam = 'Bib op de server', Termijn = 21";

} // namespace

class TstOpServer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestOmgeving> omg;
    QString database;
    // Qt Test runs each test on the same object, so the count goes on from test to test and no two
    // databases of one run share a name.
    int gemaakt = 0;

    // The leading space separates dbname from the last setting, so the server string has to be in
    // the keyword=value form. Tests add password= and user= behind it in the same way.
    QString connectie() const { return serverString() + QStringLiteral(" dbname=") + database; }

    // Truncate replaces what init() wrote, so a test can point the program elsewhere by calling
    // this again. The folder Data has to exist, because QFile does not create folders.
    void schrijfIni(const QString& verbinding) const
    {
        QFile ini(omg->pad() + QStringLiteral("/Data/server.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[server]\nverbinding=" + verbinding.toUtf8() + "\n");
    }

    // Shows the password window, types the text and clicks the button. A window still visible
    // afterwards refused the password and gives -1; a closed one gives its result(). QTest
    // delivers the click before it returns, so the outcome can be read at once.
    static int wachtwoord(const QString& getypt)
    {
        FrmWachtwoord venster;
        venster.show();
        QTest::keyClicks(venster.findChild<QLineEdit*>(QStringLiteral("txtWachtwoord")), getypt);
        QTest::mouseClick(venster.findChild<QPushButton*>(QStringLiteral("cmdKiezen")), Qt::LeftButton);
        return venster.isVisible() ? -1 : venster.result();
    }

    static QString teller(const QWidget& s)
    {
        return vind<QLabel>(&s, QStringLiteral("lblMaxRecords"))->text();
    }

private slots:
    void init()
    {
        if (serverString().isEmpty())
            QSKIP("LENDIX_TEST_PG is niet gezet: deze test heeft een PostgreSQL-server nodig. "
                  "./scripts/test.sh start er een.");
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        omg->sql(QString::fromLatin1(kRijen));
        // The process number keeps runs at the same time apart, and the counter keeps the tests of
        // one run apart: the second database of process 4711 is lendix_opserver_4711_2.
        database = QStringLiteral("lendix_opserver_%1_%2").arg(QCoreApplication::applicationPid()).arg(++gemaakt);
        Pg::Verbinding beheer;
        QVERIFY2(beheer.open(serverString()), qPrintable(beheer.fout()));
        beheer.voerUit(QStringLiteral("CREATE DATABASE %1").arg(database));
        {
            // The inner block ends both connection objects before the file is removed and before
            // the program opens the server itself.
            Verbinding bestand;
            QVERIFY(bestand.open(omg->database()));
            Pg::Verbinding doel;
            QVERIFY2(doel.open(connectie()), qPrintable(doel.fout()));
            const NaarServer::Uitkomst u = NaarServer::kopieer(bestand, doel);
            QVERIFY2(u.gelukt(), qPrintable(u.fout));
        }
        // A desk PC that never held the file: only the connection string.
        QVERIFY(QFile::remove(omg->database()));
        schrijfIni(connectie());
    }

    // The program's connection and settings outlive a test, so they are put back here. The
    // connection closes before the database is dropped, and the unexpected messages are compared
    // while the test environment still exists.
    void cleanup()
    {
        FrmSelecteren::vergeetBewaardeSets();
        Programma::sluitServer();
        Programma::instellingen().vergeet();
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
        Pg::Verbinding beheer;
        // PostgreSQL refuses to drop a database that has sessions; FORCE ends those that are left.
        // A new connection is needed, because a database cannot be dropped from within itself.
        if (beheer.open(serverString()))
            beheer.voerUit(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    }

    void opentDeServer()
    {
        // The server's library has the password of a new one: empty. A wrong one is refused as on a file.
        MessageBox::setNextAnswer(MessageBox::Ok);
        QCOMPARE(wachtwoord(QStringLiteral("fout")), -1);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Het wachtwoord is niet juist.\nProbeer opnieuw."));
        MessageBox::clear();

        QCOMPARE(wachtwoord(QString()), int(FrmWachtwoord::Geopend));
        // On the server the file connection stays closed, and no library file appears in the place
        // of the removed one.
        QVERIFY(Programma::opServer());
        QVERIFY(!Programma::verbinding().isOpen());
        QVERIFY(!QFileInfo::exists(omg->database()));

        FrmLendix hoofd;
        QVERIFY(hoofd.laad());
        QCOMPARE(Programma::instellingen().uitleenTermijn(), 21);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void browserEnKiezerLezenDeServer()
    {
        QCOMPARE(wachtwoord(QString()), int(FrmWachtwoord::Geopend));
        FrmBoeken items;
        items.show();
        QCOMPARE(teller(items), QStringLiteral("3"));

        // Another desk adds an item: seen after VERNIEUWEN.
        Pg::Verbinding andere;
        // A connection of its own plays the other desk: the row is written outside the program, so
        // the browser can only learn of it by reading again.
        QVERIFY2(andere.open(connectie()), qPrintable(andere.fout()));
        andere.voerUit(QStringLiteral("INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES "
                                      "('DVDV-0001', 'Film', 'DVD', 0)"));
        QTest::mouseClick(vind<QToolButton>(&items, QStringLiteral("cmdVernieuwen")), Qt::LeftButton);
        QCOMPARE(teller(items), QStringLiteral("4"));

        // The item picker: the items not on loan.
        FrmSelecteren kiezer(2, 1);
        kiezer.show();
        // Four items by now, of which BOEK-0002 is on loan: three remain.
        QCOMPARE(teller(kiezer), QStringLiteral("3"));
    }

    void serverWeigert_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("begin");
        QTest::newRow("geen database") << "onbestaand" << "Er is geen verbinding met de PostgreSQL-server";
        // Each text starts with an empty one, so this row does not test the opening words; what
        // counts is the refusal and that the password is not in the message.
        QTest::newRow("met wachtwoord") << "wachtwoord" << "";
    }
    void serverWeigert()
    {
        QFETCH(QString, ini);
        QFETCH(QString, begin);
        schrijfIni(ini == QLatin1String("onbestaand") ? serverString() + QStringLiteral(" dbname=lendix_bestaat_niet")
                                                      : connectie() + QStringLiteral(" password=geheim"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        // Other than a wrong library password, which leaves the window open, a server that cannot
        // be used closes it with Afsluiten after one message.
        QCOMPARE(wachtwoord(QString()), int(FrmWachtwoord::Afsluiten));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().at(0).title, QStringLiteral("De bibliotheek op de server kan niet geopend worden !"));
        QVERIFY2(MessageBox::shown().at(0).text.startsWith(begin), qPrintable(MessageBox::shown().at(0).text));
        QVERIFY(!MessageBox::shown().at(0).text.contains(QStringLiteral("geheim")));
        QVERIFY(!Programma::opServer());
        QVERIFY(!QFileInfo::exists(omg->database()));
    }

    // A server user with a password (the test server asks it of this one user) and no ~/.pgpass: the
    // program asks it once at start, and neither keeps nor shows it.
    void vraagtHetWachtwoordVanDeServer_data()
    {
        QTest::addColumn<QString>("getypt"); // empty: Annuleren
        QTest::addColumn<int>("uitkomst");
        QTest::addColumn<QString>("melding");
        QTest::newRow("juist") << "geheim" << int(FrmWachtwoord::Geopend) << "";
        QTest::newRow("fout") << "verkeerd" << int(FrmWachtwoord::Afsluiten)
                              << "Er is geen verbinding met de PostgreSQL-server";
        QTest::newRow("geannuleerd") << "" << int(FrmWachtwoord::Afsluiten) << "";
    }
    void vraagtHetWachtwoordVanDeServer()
    {
        QFETCH(QString, getypt);
        QFETCH(int, uitkomst);
        QFETCH(QString, melding);
        {
            Pg::Verbinding beheer;
            QVERIFY2(beheer.open(connectie()), qPrintable(beheer.fout()));
            // CREATE ROLE has no IF NOT EXISTS of its own, and a role belongs to the whole server:
            // it is still there after an earlier test's database was dropped. The rights below
            // belong to this database and are given each time.
            beheer.voerUit(QStringLiteral("DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                                          "'lendix_wachtwoord') THEN CREATE ROLE lendix_wachtwoord LOGIN; "
                                          "END IF; END$$"));
            beheer.voerUit(QStringLiteral("ALTER ROLE lendix_wachtwoord PASSWORD 'geheim'"));
            beheer.voerUit(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public "
                                          "TO lendix_wachtwoord"));
        }
        // libpq would take a password from these two places without asking. A path to a file that
        // is not there and an unset variable leave the program no password but the typed one.
        qputenv("PGPASSFILE", QFile::encodeName(omg->pad() + QStringLiteral("/geen.pgpass")));
        qunsetenv("PGPASSWORD");
        schrijfIni(connectie() + QStringLiteral(" user=lendix_wachtwoord"));

        QString uitleg;
        // Registered before the password window is used, because the click in wachtwoord() does
        // not return until the server's question is answered. The explanation is copied out here,
        // as the dialog is gone when the checks run.
        Modaal::bijVolgende<FrmServerWachtwoord>([&](FrmServerWachtwoord* d) {
            QVERIFY(d);
            uitleg = d->findChild<QLabel*>(QStringLiteral("lblUitleg"))->text();
            if (getypt.isEmpty()) {
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdAnnuleren")), Qt::LeftButton);
                return;
            }
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("txtWachtwoord")), getypt);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdKiezen")), Qt::LeftButton);
        });
        if (!melding.isEmpty())
            MessageBox::setNextAnswer(MessageBox::Ok);
        QCOMPARE(wachtwoord(QString()), uitkomst);
        // No handler is left waiting, so the dialog did appear.
        QCOMPARE(Modaal::wachtend(), 0);
        QVERIFY2(uitleg.contains(QStringLiteral("'lendix_wachtwoord'")), qPrintable(uitleg));
        QCOMPARE(Programma::opServer(), uitkomst == int(FrmWachtwoord::Geopend));
        QCOMPARE(MessageBox::shown().size(), melding.isEmpty() ? 0 : 1);
        if (!melding.isEmpty()) {
            QVERIFY2(MessageBox::shown().at(0).text.startsWith(melding), qPrintable(MessageBox::shown().at(0).text));
            // The refusal must not repeat what was typed.
            QVERIFY(!MessageBox::shown().at(0).text.contains(getypt));
        }
        if (uitkomst == int(FrmWachtwoord::Geopend)) {
            FrmLendix hoofd;
            QVERIFY(hoofd.laad());
            QCOMPARE(Programma::instellingen().uitleenTermijn(), 21);
        }
        // The environment belongs to the process, so the path would otherwise reach the tests that
        // follow.
        qunsetenv("PGPASSFILE");
    }
};

// These tests show windows, so they need the main with a full application object.
QTEST_MAIN(TstOpServer)
#include "tst_opserver.moc"
