// The statistics screen as staff use it: the period, the views as tabs with a chart and its table, a
// page printed as PDF with the library's name and the period, and the table saved for a spreadsheet.
#include "data/programma.h"
#include "services/filedialog.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "statistics/frmstatistieken.h"
#include "support/bestanden.h"
#include "support/decoders.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QPieSeries>
#include <QTabBar>
#include <QTableWidget>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QTest>
#include <QToolButton>

// Drives the statistics screen through its own widgets against a small test database and a clock
// fixed at 15 December 2026. Before each test init fills the tables and opens a fresh screen;
// afterwards cleanup takes both down again. The tests pick a period or click a tab, then compare
// the table, read as text, and the chart with numbers that follow from the four loans in init. Two
// tests save the current view, as PDF and as CSV, and read the written file back.
class TstFrmStatistieken : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // Declared after omg, so it is destroyed first and the screen never outlives the environment
    // it was opened in.
    std::unique_ptr<FrmStatistieken> scherm;

    template <typename T> T* w(const char* naam) { return vind<T>(scherm.get(), QString::fromLatin1(naam)); }
    QStringList tabel()
    {
        // One string a row with the cells joined by a bar, so a whole table compares in one go and
        // a failure shows the row that differs. The view must put an item in each cell, empty or
        // not: item() gives null for a cell without one.
        QStringList uit;
        auto* t = w<QTableWidget>("tblGetallen");
        for (int r = 0; r < t->rowCount(); ++r) {
            QStringList cellen;
            for (int k = 0; k < t->columnCount(); ++k)
                cellen << t->item(r, k)->text();
            uit << cellen.join(QLatin1Char('|'));
        }
        return uit;
    }
    void kiesTab(int i)
    {
        // Clicks the middle of the tab instead of setting the index, so the change takes the same
        // route as a user's click. Tabs count from 0.
        auto* tabs = w<QTabBar>("tabWeergave");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    }

private slots:
    void init()
    {
        // The clock is set before the screen exists, because the period it opens with ends on this
        // date.
        Klok::zet(QDate(2026, 12, 15));
        omg = std::make_unique<TestOmgeving>();
        omg->sql(QStringLiteral("UPDATE tblInstellingen SET Naam = 'Bibliotheek De Regenboog'"));
        omg->sql(QStringLiteral(
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Genre) VALUES "
            "('BOEK-0001','De kat','BOEK','Roman'), ('CDCD-0001','Liedjes','CD','Pop')"));
        omg->sql(QStringLiteral("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status) VALUES "
                                "('AA001','Peeters','Anna','leerling')"));
        // Three loans fall in the school year that starts on 1 September 2026 and one, of 20
        // December 2025, falls before it. That gives 3 for the school year and 4 once the period
        // reaches back to 1 December 2025. A new row here shifts the counts in several tests.
        omg->sql(QStringLiteral(
            "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd, NaamLid, Titel, Aard, Status) "
            "VALUES ('BOEK-0001','AA001','2026-09-10',-1,'Peeters Anna','De kat','BOEK','leerling'),"
            "('BOEK-0001','AA001','2026-11-02',-1,'Peeters Anna','De kat','BOEK','leerling'),"
            "('CDCD-0001','AA001','2026-12-01',0,'Peeters Anna','Liedjes','CD','leerling'),"
            "('CDCD-0001','AA001','2025-12-20',-1,'Peeters Anna','Liedjes','CD','leerling')"));
        omg->openVerbinding();
        Printer::setTestMode(true, QString(), omg->pad());
        scherm = std::make_unique<FrmStatistieken>();
        scherm->show();
    }
    void cleanup()
    {
        scherm.reset();
        Printer::setTestMode(false);
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
        Klok::herstel();
    }

    // It opens on this school year, month by month, with the dates fixed by the choice.
    void opent()
    {
        QCOMPARE(w<QComboBox>("cboPeriode")->currentText(), QStringLiteral("dit schooljaar"));
        QCOMPARE(w<QDateEdit>("dtpVan")->date(), QDate(2026, 9, 1));
        QCOMPARE(w<QDateEdit>("dtpTot")->date(), QDate(2026, 12, 15));
        QVERIFY(!w<QDateEdit>("dtpVan")->isEnabled());
        QCOMPARE(w<QTabBar>("tabWeergave")->count(), 7);
        // October has no loans but keeps its row, so the months stay consecutive. The book loans
        // count in the first number column, the CD loan of December in the second, and the last
        // column is the row's total.
        QCOMPARE(tabel(), (QStringList{"september 2026|1|0|0|0|0|1", "oktober 2026|0|0|0|0|0|0",
                                       "november 2026|1|0|0|0|0|1", "december 2026|0|1|0|0|0|1"}));
        QCOMPARE(w<QChartView>("grafiek")->chart()->title(), QStringLiteral("Uitleningen per maand"));
    }

    // The money the desk took in, per month, as amounts; the chart stacks fines and fees.
    void ontvangsten()
    {
        // The payments arrive after init has opened the screen, so the test also needs the view to
        // read the database when its tab is chosen.
        omg->sql(QStringLiteral("INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) VALUES "
                                "('2026-11-03 10:00:00','AA001','Peeters Anna','Boete',1.5),"
                                "('2026-12-01 10:00:00','AA001','Peeters Anna','Lidgeld',5)"));
        kiesTab(6);
        QCOMPARE(tabel(), (QStringList{"september 2026|0|0|0", "oktober 2026|0|0|0", "november 2026|1,5|0|1,5",
                                       "december 2026|0|5|5"}));
        QChart* grafiek = w<QChartView>("grafiek")->chart();
        QCOMPARE(grafiek->title(), QStringLiteral("Ontvangsten per maand"));
        auto* reeks = qobject_cast<QStackedBarSeries*>(grafiek->series().value(0));
        // value(0) gives null when the chart has no series, and the cast gives null for another
        // kind, so this check has to come before reeks is used.
        QVERIFY(reeks);
        // Set 0 holds the fines and set 1 the fees, with one value a month counted from September:
        // index 2 is November (1,5) and index 3 is December (5).
        QCOMPARE(reeks->barSets().at(0)->at(2), 1.5);
        QCOMPARE(reeks->barSets().at(1)->at(3), 5.0);
    }

    // Another period or another view changes chart and table together.
    void periodeEnWeergave()
    {
        auto* periode = w<QComboBox>("cboPeriode");
        periode->setFocus();
        QTest::keyClick(periode, Qt::Key_End); // "zelf kiezen"
        QVERIFY(w<QDateEdit>("dtpVan")->isEnabled());
        // Only the start moves; the end stays at 15 December 2026, so all four loans are inside
        // the period, two for each item.
        w<QDateEdit>("dtpVan")->setDate(QDate(2025, 12, 1));
        kiesTab(1);
        QCOMPARE(tabel(), (QStringList{"BOEK-0001|De kat|2", "CDCD-0001|Liedjes|2"})); // a tie goes by number
        QCOMPARE(w<QChartView>("grafiek")->chart()->title(), QStringLiteral("Meest uitgeleende items"));
        kiesTab(3);
        QCOMPARE(tabel(), QStringList{"leerling|4"});
        auto* taart = qobject_cast<QPieSeries*>(w<QChartView>("grafiek")->chart()->series().value(0));
        QVERIFY(taart);
        QCOMPARE(taart->count(), 1);
        QTest::keyClick(periode, Qt::Key_Home); // back to the school year
        // The tab has not been touched since the period went back, so the open view must refill
        // itself. The loan of December 2025 drops out: 4 becomes 3.
        QCOMPARE(tabel(), QStringList{"leerling|3"});
        // The screen refills one chart: each view shows only its own series, axes and legend.
        struct Verwacht {
            int tab, axes;
            bool legende;
        };
        // The pie comes between two bar views on purpose: axes left from view 1 would show up in
        // the count of 0 for view 3, and view 0 must then get its two axes back.
        for (const Verwacht& v : {Verwacht{1, 2, false}, Verwacht{3, 0, true}, Verwacht{0, 2, true}}) {
            kiesTab(v.tab);
            QChart* grafiek = w<QChartView>("grafiek")->chart();
            QCOMPARE(grafiek->series().size(), 1);
            QCOMPARE(grafiek->axes().size(), v.axes);
            QCOMPARE(grafiek->legend()->isVisible(), v.legende);
        }
    }

    // One page with the library's name, the view, the period, the chart's own words and the table.
    void opslaanAlsPdf()
    {
        const QString pad = omg->pad() + QStringLiteral("/statistiek.pdf");
        // The answer is set before the click, since the file dialog is asked for a name while the
        // click is being handled.
        FileDialog::setNextFileName(pad);
        QTest::mouseClick(w<QToolButton>("cmdPdf"), Qt::LeftButton);
        const QString tekst = Decoders::pdfTekst(pad);
        QVERIFY2(tekst.contains(QStringLiteral("Bibliotheek De Regenboog")), qPrintable(tekst));
        QVERIFY(tekst.contains(QStringLiteral("Periode : 1 september 2026 - 15 december 2026")));
        QCOMPARE(tekst.count(QStringLiteral("Uitleningen per maand")), 2); // the heading and the chart's title
        QVERIFY(tekst.contains(QStringLiteral("november 2026")));
        QCOMPARE(tekst.count(QLatin1Char('\f')), 1); // one page
        QCOMPARE(FileDialog::asked().last().title, QStringLiteral("Statistiek bewaren als PDF-bestand"));
    }

    // The chosen name has no extension, and the file is expected under that name with .csv added.
    // The contents are compared byte for byte: a UTF-8 byte order mark, semicolons between the
    // fields, a decimal comma and CRLF line ends.
    void opslaanAlsCsv()
    {
        kiesTab(5);
        const QString pad = omg->pad() + QStringLiteral("/collectie");
        FileDialog::setNextFileName(pad);
        QTest::mouseClick(w<QToolButton>("cmdCsv"), Qt::LeftButton);
        // The escape for the last byte of the mark ends at BF because the S of Soort is no hex
        // digit; a heading that began with A to F would be read as part of it.
        QCOMPARE(Bestanden::lees(pad + QStringLiteral(".csv")),
                 QByteArray("\xEF\xBB\xBFSoort;Genre;Items;Uitgeleend;Nu uitgeleend;Nooit uitgeleend\r\n"
                            "BOEK;Roman;1;0;0,0 %;0\r\nCD;Pop;1;0;0,0 %;0\r\n"));
        // Cancelled: nothing.
        FileDialog::setNextFileName(QString());
        QTest::mouseClick(w<QToolButton>("cmdCsv"), Qt::LeftButton);
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstFrmStatistieken)
#include "tst_frmstatistieken.moc"
