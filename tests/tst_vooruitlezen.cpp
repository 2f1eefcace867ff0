// Read-ahead on the library file never hands back what the file no longer holds.
#include "data/tabellezer.h"
#include "data/verbinding.h"
#include "data/vooruitlezen.h"
#include "support/testomgeving.h"

#include <QTest>
#include <optional>
#include <sqlite3.h>

class TstVooruitlezen : public QObject {
    Q_OBJECT

    static QString titel(Verbinding& v)
    {
        Opdracht q(v, QStringLiteral("SELECT Titel FROM tblBoeken WHERE Nummer = 'AAAA-0001'"));
        if (!q.stap())
            return QString();
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.stmt(), 0)));
    }

private slots:
    // Another program writes while read-ahead is on, between two reads that each hold the file only
    // while they read (as SQLite reads outside a transaction) or in a read transaction of their own.
    void watEenAnderProgrammaSchrijftWordtGelezen_data()
    {
        QTest::addColumn<bool>("leesmoment");
        QTest::newRow("elke lezing apart") << false;
        QTest::newRow("elke lezing een leestransactie") << true;
    }
    void watEenAnderProgrammaSchrijftWordtGelezen()
    {
        QFETCH(bool, leesmoment);
        TestOmgeving omg;
        QVERIFY(omg.geldig());
        // Enough rows that the item's page lies inside a run read ahead with many others.
        omg.sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                "INSERT INTO tblBoeken (Nummer, Titel, Aard) SELECT printf('BBBB-%04d', i), "
                "printf('Titel %d', i), 'BOEK' FROM n");
        omg.sql("INSERT INTO tblBoeken (Nummer, Titel, Aard) VALUES ('AAAA-0001', 'Voor', 'BOEK')");
        Verbinding v;
        QVERIFY(v.open(omg.database()));
        const Vooruitlezen::Venster vooruit(v.handle());
        const auto lees = [&] {
            std::optional<TabelLezer::Leesmoment> moment;
            if (leesmoment)
                moment.emplace(v);
            return titel(v);
        };
        QCOMPARE(lees(), QStringLiteral("Voor"));
        omg.sql("UPDATE tblBoeken SET Titel = 'Na' WHERE Nummer = 'AAAA-0001'");
        QCOMPARE(lees(), QStringLiteral("Na"));
    }
};

QTEST_MAIN(TstVooruitlezen)
#include "tst_vooruitlezen.moc"
