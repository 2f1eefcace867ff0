// Deleting one row through the engine: what the file holds decides, and a refusal writes nothing.
#include "catalogue/catalogus.h"
#include "data/fout.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "data/verwijderen.h"
#include "support/testomgeving.h"

#include <QTest>

// Deletes single rows by rowid, through VerwijderRij for a named table and through Catalogus for
// items, and checks the outcome in Verwijdering against what the file then holds. VerwijderRij
// removes a member despite a debt and an open loan, while Catalogus first looks at whether the
// item is lent. Every test gets a fresh library from init.
class TstVerwijderen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    qint64 rowid(const QString& select) const { return omg->waarde(select).toLongLong(); }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->openVerbinding();
    }
    void cleanup()
    {
        // Has to come before the reset, while the connection still exists: a deletion or a refusal
        // may not leave a transaction open.
        QVERIFY(!Programma::verbinding().inTransactie());
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // A member goes whatever is open; the loans keep the member's number.
    void lidZonderControle()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Schuld) VALUES "
                 "('PE001','Peeters',3),('JA002','Janssens',0);"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, Ingeleverd) VALUES ('A-1','PE001',0)");
        const qint64 id = rowid(QStringLiteral("SELECT _rowid_ FROM tblLeden WHERE Lidnummer = 'PE001'"));
        const Verwijdering u = VerwijderRij(Programma::opslag(), QStringLiteral("tblLeden"), id);
        QCOMPARE(u.soort, Verwijdering::Verwijderd);
        QCOMPARE(omg->waarde(QStringLiteral("SELECT group_concat(Lidnummer) FROM tblLeden")),
                 QStringLiteral("JA002"));
        QCOMPARE(omg->waarde(QStringLiteral("SELECT Lidnummer FROM tblTransacties")),
                 QStringLiteral("PE001"));
        // Again: the row is gone.
        const Verwijdering weg = VerwijderRij(Programma::opslag(), QStringLiteral("tblLeden"), id);
        // The same rowid a second time is an outcome of its own, Verdwenen, and not a database
        // error.
        QCOMPARE(weg.soort, Verwijdering::Verdwenen);
        QCOMPARE(weg.nummer, int(FoutGeenHuidigRecord));
    }

    void onbekendeTabel()
    {
        // The text is not the name of a table, so it is refused whole; the count below shows that
        // its second statement did not run.
        const Verwijdering u =
            VerwijderRij(Programma::opslag(), QStringLiteral("tblLeden; DROP TABLE tblBoeken"), 1);
        QCOMPARE(u.soort, Verwijdering::Database);
        QCOMPARE(omg->waarde(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'tblBoeken'")),
                 QStringLiteral("1"));
    }

    // The catalogue refuses an item the file holds as lent, and deletes one that is in.
    void itemUitgeleend()
    {
        omg->sql("INSERT INTO tblBoeken (Nummer, Uitgeleend) VALUES ('AAAA-0001',-1),('AAAA-0002',0)");
        Catalogus c(Programma::opslag());
        const auto id = [&](const char* n) {
            return rowid(
                QStringLiteral("SELECT _rowid_ FROM tblBoeken WHERE Nummer = '%1'").arg(QLatin1String(n)));
        };
        // Uitgeleend is -1 for an item that is lent and 0 for one that is in.
        QCOMPARE(c.verwijder(id("AAAA-0001")).soort, Verwijdering::Geweigerd);
        // A Verwijdering converts to true when the row was deleted.
        QVERIFY(bool(c.verwijder(id("AAAA-0002"))));
        QCOMPARE(omg->waarde(QStringLiteral("SELECT group_concat(Nummer) FROM tblBoeken")),
                 QStringLiteral("AAAA-0001"));
    }
};

QTEST_MAIN(TstVerwijderen)
#include "tst_verwijderen.moc"
