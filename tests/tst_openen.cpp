// Opening the library file: one file that holds every commit.
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "services/messagebox.h"
#include "shell/frmwachtwoord.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

namespace {

// A second program on the same file, through SQLite's own interface.
class AnderProgramma {
public:
    explicit AnderProgramma(const QString& bestand)
    {
        sqlite3_open_v2(bestand.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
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
    oud.sql("PRAGMA journal_mode=WAL");
    if (!achtergelaten)
        return;
    sqlite3_db_config(oud.db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    oud.sql("PRAGMA wal_autocheckpoint=0");
    oud.sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam) VALUES ('OU001','Oud','Otto')");
}

} // namespace

class TstOpenen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // Types the password and clicks BEVESTIGEN, as a user would. Gives how the window ended, or -1
    // while it stays open.
    static int probeer(FrmWachtwoord& venster, const QString& getypt)
    {
        auto* veld = venster.findChild<QLineEdit*>(QStringLiteral("txtWachtwoord"));
        QTest::keyClicks(veld, getypt);
        QTest::mouseClick(venster.findChild<QPushButton*>(QStringLiteral("cmdKiezen")), Qt::LeftButton);
        return venster.isVisible() ? -1 : venster.result();
    }
    static int wachtwoord(const QString& getypt = QString())
    {
        FrmWachtwoord venster;
        venster.show();
        return probeer(venster, getypt);
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
    }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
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
        if (soort == QLatin1String("achtergelaten"))
            QVERIFY(QFileInfo(omg->database() + QStringLiteral("-wal")).size() > 0);

        QCOMPARE(wachtwoord(), int(FrmWachtwoord::Geopend));
        Verbinding& v = Programma::verbinding();
        QVERIFY(v.isOpen());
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
        QVERIFY(QFile::copy(omg->database(), kopie));
        QVERIFY(v.isOpen());

        Verbinding terug;
        QVERIFY2(terug.open(kopie), qPrintable(terug.laatsteFout()));
        Recordset leden(terug);
        leden.open(QStringLiteral("SELECT Lidnummer FROM tblLeden ORDER BY Lidnummer"));
        QStringList nummers;
        for (; !leden.eof(); leden.moveNext())
            nummers << leden.tekst(0);
        const QStringList verwacht =
            soort == QLatin1String("achtergelaten") ? QStringList{"OU001", "PE001"} : QStringList{"PE001"};
        QCOMPARE(nummers, verwacht);
        QCOMPARE(omg->waarde("PRAGMA journal_mode"), QStringLiteral("delete"));
        QVERIFY(!QFileInfo::exists(omg->database() + QStringLiteral("-wal")));
    }
};

QTEST_MAIN(TstOpenen)
#include "tst_openen.moc"
