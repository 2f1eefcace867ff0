// The preview window of a printed list: caption and place, paging and zoom, printing through the
// printer dialog, saving as PDF; and the failures that open no window.
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "reports/bladvoorbeeld.h"
#include "reports/frmlijst.h"
#include "reports/lijsten.h"
#include "services/filedialog.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "support/decoders.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QToolButton>

namespace {

QString tekst(const QString& pdf)
{
    return Decoders::pdfTekst(pdf).simplified();
}

int paginas(const QString& pdf)
{
    QByteArray uit;
    Decoders::voerUit(QStringLiteral("pdfinfo"), {pdf}, &uit);
    for (const QString& r : QString::fromUtf8(uit).split(QLatin1Char('\n')))
        if (r.startsWith(QLatin1String("Pages:")))
            return r.section(QLatin1Char(':'), 1).trimmed().toInt();
    return -1;
}

QList<FrmLijst*> vensters()
{
    QList<FrmLijst*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FrmLijst*>(w))
            l << f;
    return l;
}

} // namespace

class TstFrmLijst : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    QPointer<FrmLijst> venster;

    // The member list over every member, as the member browser's first button shows it.
    FrmLijst* ledenlijst(int extra = 0)
    {
        omg->extraLeden(extra);
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        venster = ToonLijst(Lijst::Leden, Lijsten::bereidVoor(rs, Lijsten::Selectie::Alles, Klok::vandaag()),
                            nullptr);
        return venster;
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->sql(
            "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Postcode, Woonplaats) VALUES "
            "('AB001', 'Peeters', 'Anna', 'leerling', 'Kerkstraat 1', '2000', 'Antwerpen')");
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard) VALUES ('BOEK-0001', 'De kat', 'BOEK')");
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd) VALUES "
                 "('BOEK-0001', 'AB001', '2026-12-01', 0)");
        omg->openVerbinding();
    }
    void cleanup()
    {
        delete venster;
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // A window of its own, captioned as the list, near the top left, that blocks nothing and goes
    // when it is closed. The record set it came from may go first: the list keeps its rows.
    void vensterEnPlaats()
    {
        QVERIFY(ledenlijst());
        QVERIFY(venster->isVisible());
        QVERIFY(venster->isWindow());
        QCOMPARE(venster->windowTitle(), QStringLiteral("  LIJST  LEDEN  -   ADRESSEN"));
        QVERIFY(!venster->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const QRect scherm = venster->screen()->availableGeometry();
        QVERIFY(venster->frameGeometry().left() - scherm.left() < 50);
        QVERIFY(venster->frameGeometry().top() - scherm.top() < 50);
        QCOMPARE(vind<QLabel>(venster, QStringLiteral("lblPagina"))->text(), QStringLiteral("1 / 1"));
        venster->close();
        QTRY_VERIFY(venster.isNull());
    }

    // The browser that opened the list may close; the preview stays until it is closed itself.
    void blijftNaHetSluitenVanDeBrowser()
    {
        QWidget hoofdvenster;
        auto* browser = new QWidget(&hoofdvenster);
        hoofdvenster.show();
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        venster = ToonLijst(Lijst::Leden2, rs, browser);
        QVERIFY(venster);
        delete browser;
        QVERIFY(!venster.isNull());
        QVERIFY(venster->isVisible());
        QCOMPARE(venster->parentWidget(), &hoofdvenster);
    }

    void bladerenEnZoomen()
    {
        QVERIFY(ledenlijst(60));
        auto* voorbeeld = vind<Bladvoorbeeld>(venster, QStringLiteral("voorbeeld"));
        auto* pagina = vind<QLabel>(venster, QStringLiteral("lblPagina"));
        auto* vorige = vind<QToolButton>(venster, QStringLiteral("cmdVorige"));
        auto* volgende = vind<QToolButton>(venster, QStringLiteral("cmdVolgende"));
        QCOMPARE(voorbeeld->aantalPaginas(), 2);
        QCOMPARE(pagina->text(), QStringLiteral("1 / 2"));
        QVERIFY(!vorige->isEnabled());
        QTest::mouseClick(volgende, Qt::LeftButton);
        QCOMPARE(voorbeeld->pagina(), 2);
        QCOMPARE(pagina->text(), QStringLiteral("2 / 2"));
        QVERIFY(!volgende->isEnabled());
        QTest::mouseClick(vorige, Qt::LeftButton);
        QCOMPARE(pagina->text(), QStringLiteral("1 / 2"));

        const double zoom = voorbeeld->zoom();
        QTest::mouseClick(vind<QToolButton>(venster, QStringLiteral("cmdInzoomen")), Qt::LeftButton);
        QVERIFY(voorbeeld->zoom() > zoom);
        QVERIFY(!voorbeeld->isPassend());
        QTest::mouseClick(vind<QToolButton>(venster, QStringLiteral("cmdUitzoomen")), Qt::LeftButton);
        QTest::mouseClick(vind<QToolButton>(venster, QStringLiteral("cmdUitzoomen")), Qt::LeftButton);
        QVERIFY(voorbeeld->zoom() < zoom);
        QTest::mouseClick(vind<QToolButton>(venster, QStringLiteral("cmdPassend")), Qt::LeftButton);
        QVERIFY(voorbeeld->isPassend());
        QCOMPARE(voorbeeld->zoom(), zoom);
    }

    // The preview shows the pages the PDF gets, as many, with its page breaks: the first page is
    // in view and drawn, its grey band where the page puts it, its lines in the band's font.
    void voorbeeldToontDeBladzijdenVanDePdf()
    {
        omg->extraLeden(90);
        omg->sql(
            "UPDATE tblLeden SET Adres = 'Grote Steenweg 123 bus 4, achterbouw links' WHERE rowid % 3 = 0");
        QVERIFY(ledenlijst());
        auto* voorbeeld = vind<Bladvoorbeeld>(venster, QStringLiteral("voorbeeld"));
        const QString pad = omg->pad() + QStringLiteral("/leden.pdf");
        FileDialog::setNextFileName(pad);
        QTest::mouseClick(vind<QToolButton>(venster, QStringLiteral("cmdOpslaanPdf")), Qt::LeftButton);
        QVERIFY(paginas(pad) >= 3);
        QCOMPARE(voorbeeld->aantalPaginas(), paginas(pad));

        const QImage beeld = voorbeeld->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The sheet: the white area around the middle of the view.
        const int midden = beeld.height() / 2;
        int links = -1, rechts = -1, boven = -1;
        for (int x = 0; x < beeld.width(); ++x)
            if (beeld.pixel(x, midden) == qRgb(255, 255, 255)) {
                if (links < 0)
                    links = x;
                rechts = x;
            }
        QVERIFY(links >= 0);
        for (int y = 0; y < beeld.height() && boven < 0; ++y)
            if (beeld.pixel(links + 2, y) == qRgb(255, 255, 255))
                boven = y;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        const double perTwip =
            (rechts + 1 - links) / (pdf.pageLayout().fullRect(QPageLayout::Inch).width() * 1440);
        // Right of the last heading the band stands alone, 2160 twips below the sheet's top, 285 high.
        const int x = links + int((1440 + 8895 - 60) * perTwip);
        int bandBoven = -1, bandOnder = -1;
        for (int y = boven; y < beeld.height(); ++y)
            if (beeld.pixel(x, y) == qRgb(238, 238, 238)) {
                if (bandBoven < 0)
                    bandBoven = y;
                bandOnder = y;
            }
        QVERIFY2(std::abs(bandBoven - boven - 2160 * perTwip) <= 2,
                 qPrintable(QString::number(bandBoven - boven)));
        QVERIFY2(std::abs(bandOnder + 1 - bandBoven - 285 * perTwip) <= 2,
                 qPrintable(QString::number(bandOnder)));
        // The first line's texts stand in its band, as tall as the font makes them (about 150 twips
        // from the top of a capital to the bottom of a "p").
        int hoogste = beeld.height(), laagste = -1;
        for (int y = boven + int(2475 * perTwip); y < boven + int(2805 * perTwip); ++y)
            for (int x = links; x <= rechts; ++x)
                if (qGray(beeld.pixel(x, y)) < 160) {
                    hoogste = std::min(hoogste, y);
                    laagste = std::max(laagste, y);
                }
        QVERIFY(laagste >= 0);
        QVERIFY2(laagste + 1 - hoogste >= 80 * perTwip && laagste + 1 - hoogste <= 240 * perTwip + 2,
                 qPrintable(QString::number(laagste + 1 - hoogste)));
    }

    // Saving proposes the caption and today's date as the name, and writes the list.
    void opslaanAlsPdf()
    {
        QVERIFY(ledenlijst());
        const QString pad = omg->pad() + QStringLiteral("/leden");
        FileDialog::setNextFileName(pad);
        QTest::mouseClick(vind<QToolButton>(venster, QStringLiteral("cmdOpslaanPdf")), Qt::LeftButton);
        QCOMPARE(FileDialog::asked().size(), 1);
        QVERIFY2(FileDialog::asked().first().folder.endsWith(
                     QStringLiteral("/Lijst leden - adressen 2026-12-15.pdf")),
                 qPrintable(FileDialog::asked().first().folder));
        QCOMPARE(FileDialog::asked().first().filter, QStringLiteral("PDF-bestanden (*.pdf)"));
        const QString gelezen = tekst(pad + QStringLiteral(".pdf"));
        QVERIFY2(gelezen.contains(QStringLiteral("AB001 Peeters Anna Kerkstraat 1 2000 Antwerpen")),
                 qPrintable(gelezen));
        QVERIFY(gelezen.contains(QStringLiteral("blz. 1 / 1")));
        QVERIFY(Printer::printed().isEmpty());
        QVERIFY(venster->isVisible());

        // Cancelled: nothing written, nothing said.
        FileDialog::setNextFileName(QString());
        QTest::mouseClick(vind<QToolButton>(venster, QStringLiteral("cmdOpslaanPdf")), Qt::LeftButton);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // Printing asks through the printer dialog; the pages chosen there are printed.
    void afdrukken_data()
    {
        QTest::addColumn<bool>("afdrukken");
        QTest::addColumn<int>("van");
        QTest::addColumn<int>("tot");
        QTest::addColumn<int>("verwacht"); // pages printed
        QTest::addColumn<QString>("blz");
        QTest::newRow("alles") << true << 0 << 0 << 2 << "blz. 1 / 2";
        QTest::newRow("alleen blz. 2") << true << 2 << 2 << 1 << "blz. 2 / 2";
        QTest::newRow("geannuleerd") << false << 0 << 0 << 0 << "";
    }
    void afdrukken()
    {
        QFETCH(bool, afdrukken);
        QFETCH(int, van);
        QFETCH(int, tot);
        QFETCH(int, verwacht);
        QFETCH(QString, blz);
        QVERIFY(ledenlijst(60));
        Printer::setNextDialogAnswer({afdrukken, van, tot});
        QTest::mouseClick(vind<QToolButton>(venster, QStringLiteral("cmdAfdrukken")), Qt::LeftButton);
        QCOMPARE(Printer::dialogsShown(), 1);
        QCOMPARE(Printer::printed().size(), verwacht ? 1 : 0);
        if (!verwacht)
            return;
        const QString pdf = Printer::printed().first();
        QCOMPARE(paginas(pdf), verwacht);
        QVERIFY(tekst(pdf).contains(blz));
    }

    // The loans list opens from a record set of its own, which the window does not need afterwards.
    void uitgeleendeItems()
    {
        venster = ToonUitgeleendeItems(nullptr);
        QVERIFY(venster);
        QCOMPARE(venster->windowTitle(),
                 QStringLiteral("  LIJST UITGELEENDE  BOEKEN  -  CD's  -  DVD's  -  Tijdschriften"));
        QCOMPARE(venster->rapport().gegevens().rijen(), 1);
        const QString pad = omg->pad() + QStringLiteral("/uit.pdf");
        FileDialog::setNextFileName(pad);
        QTest::mouseClick(vind<QToolButton>(venster, QStringLiteral("cmdOpslaanPdf")), Qt::LeftButton);
        QVERIFY(tekst(pad).contains(QStringLiteral("BOEK-0001 AB001 Anna Peeters De kat 01/12/2026")));
    }

    // A failure shows the shared error box and opens no window.
    void foutOpentGeenVenster_data()
    {
        QTest::addColumn<bool>("uitgeleend");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("uitleningen niet te openen") << true << "Fout nummer : 3000";
        QTest::newRow("lijst zonder zijn kolommen") << false << "Fout nummer : 3265";
    }
    void foutOpentGeenVenster()
    {
        QFETCH(bool, uitgeleend);
        QFETCH(QString, nummer);
        MessageBox::setNextAnswer(MessageBox::Ok);
        if (uitgeleend) {
            omg->sql("ALTER TABLE tblTransacties RENAME TO tblWeg");
            venster = ToonUitgeleendeItems(nullptr);
        } else {
            Recordset rs(Programma::verbinding());
            rs.open(Sql::Boeken);
            venster = ToonLijst(Lijst::Leden, rs, nullptr);
        }
        QVERIFY(!venster);
        QVERIFY(vensters().isEmpty());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Er is een fout opgetreden."));
        QVERIFY2(MessageBox::shown().first().text.startsWith(nummer),
                 qPrintable(MessageBox::shown().first().text));
    }
};

QTEST_MAIN(TstFrmLijst)
#include "tst_frmlijst.moc"
