// The data grid follows its record set both ways.
#include "recordtools/recordsetmodel.h"
#include "data/sqlteksten.h"
#include "data/programma.h"
#include "support/testomgeving.h"

#include <QTableView>
#include <QTest>

// Each test runs on a freshly filled database and checks what a RecordsetModel, or a table view
// coupled to a record set, shows. init puts in three books and two members before it opens the
// connection that the tests take from Programma::verbinding(). A test opens its set first and
// hands it to the model or the view, then changes the set or clicks the grid and looks at the
// other side.
class TstRecordsetModel : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Prijs, Uitgeleend, InvoerDatum) VALUES "
                 "('AAAA-0001','Een',2.5,0,'2006-01-01'),('AAAA-0002','Twee',0,-1,NULL),('AAAA-0003','Drie',"
                 "1,0,NULL);"
                 "INSERT INTO tblLeden (Lidnummer, Naam, Foto) VALUES "
                 "('PE001','Peeters',x'47494638'),('JA002','Janssens',NULL)");
        omg->openVerbinding();
    }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void toontDeWaarden()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Boeken);
        RecordsetModel m(&rs);
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.columnCount(), 15);
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Titel"));
        QCOMPARE(m.data(m.index(0, 6), Qt::DisplayRole).toString(), QStringLiteral("2,5"));
        QCOMPARE(m.data(m.index(0, 14), Qt::DisplayRole).toString(), QStringLiteral("01/01/2006"));
        // The lent column shows its stored number, -1 for lent and 0 for not, rather than a word.
        QCOMPARE(m.data(m.index(1, 8), Qt::DisplayRole).toString(), QStringLiteral("-1"));
        QCOMPARE(m.data(m.index(0, 8), Qt::DisplayRole).toString(), QStringLiteral("0"));

        Recordset leden(Programma::verbinding());
        leden.open(Sql::Leden);
        RecordsetModel ml(&leden);
        // A photo shows as characters in its cell; no photo leaves it empty.
        QVERIFY(!ml.data(ml.index(0, 6), Qt::DisplayRole).toString().isEmpty());
        QVERIFY(ml.data(ml.index(1, 6), Qt::DisplayRole).toString().isEmpty());
    }

    void volgtFilterSorteringEnWijzigingen()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Boeken);
        RecordsetModel m(&rs);
        rs.setFilter(QStringLiteral("[Uitgeleend] like 0"));
        // AAAA-0002 holds -1 in Uitgeleend and drops out; the model must give the new count
        // without being told of the filter.
        QCOMPARE(m.rowCount(), 2);
        rs.setSort(QStringLiteral("[Titel] Asc"));
        QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Drie"));
        // The new title comes before "Een" in the alphabet, so row 0 is its place whether or not
        // the set sorts again after the update.
        rs.zetWaarde(1, QStringLiteral("Aangepast"));
        rs.update();
        QCOMPARE(m.data(m.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Aangepast"));
    }

    void koppelingInBeideRichtingen()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Boeken);
        QTableView tabel;
        koppelTabel(&tabel, &rs);
        tabel.show();
        QCOMPARE(tabel.currentIndex().row(), 0);
        // A move in the set selects the row.
        rs.moveLast();
        QCOMPARE(tabel.currentIndex().row(), 2);
        QCOMPARE(tabel.selectionModel()->selectedRows().first().row(), 2);
        // Clicking a row moves the set.
        const QRect cel = tabel.visualRect(tabel.model()->index(1, 1));
        QTest::mouseClick(tabel.viewport(), Qt::LeftButton, {}, cel.center());
        // Rows count from 0 and absolutePosition from 1, so the click on row 1 gives position 2.
        QCOMPARE(rs.absolutePosition(), 2);
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0002"));
        // A new filter starts at the first row again, in the grid too.
        rs.setFilter(QStringLiteral("[Titel] like *e*"));
        // All three titles contain an "e", so no row drops out: the move from position 2 to 1
        // comes from setting the filter, not from losing the current row.
        QCOMPARE(tabel.currentIndex().row(), 0);
        QCOMPARE(rs.absolutePosition(), 1);
    }
};

QTEST_MAIN(TstRecordsetModel)
#include "tst_recordsetmodel.moc"
