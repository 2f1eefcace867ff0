// Receipts of payments and renewals: on the printer after asking, or kept as a PDF file when there is
// no printer.
#include "circulation/bonnen.h"
#include "circulation/drukbetaling.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "services/filedialog.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "support/bestanden.h"
#include "support/decoders.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// The lines that show, in order, with runs of blanks folded: what a reader of the receipt sees.
QStringList zichtbaar(const QStringList& regels)
{
    // Both sides of a comparison go through this, because text taken from a PDF can have other
    // blanks and empty lines than the receipt. Order and repeated lines are kept, so a line that
    // moved or was printed twice still shows.
    QStringList uit;
    for (const QString& r : regels)
        if (!r.simplified().isEmpty())
            uit << r.simplified();
    return uit;
}

// Every page's size and every word with its place on the page, as pdftotext finds them.
QStringList woordenOpHunPlaats(const QString& pdf)
{
    // With -bbox pdftotext writes one element per page and per word, with sizes and coordinates,
    // and the last argument sends it to standard output. Other lines, such as the document's
    // title, are left out of the comparison. If nothing comes back the list is empty, and two
    // empty lists are equal, so a caller has to check the size too.
    QByteArray uit;
    Decoders::voerUit(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &uit);
    QStringList woorden;
    for (const QString& r : QString::fromUtf8(uit).split(QLatin1Char('\n')))
        if (r.contains(QLatin1String("<page ")) || r.contains(QLatin1String("<word ")))
            woorden << r.trimmed();
    return woorden;
}

} // namespace

// A test first queues the answers that the message box and file dialog will give, then calls
// DrukBetaling or DrukVerlenging, and afterwards reads what was shown, asked and printed. The
// queues come first because the call asks its questions before it returns. Each test gets a new
// TestOmgeving, and its folder is where the receipts end up.
class TstDrukBetaling : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // Needs omg, so it can be used only between init and cleanup.
    QString bonnen() const { return omg->pad() + QStringLiteral("/Bonnen"); }
    // A fine receipt whose total holds 2 euro of debt from an earlier visit.
    static QStringList boeteBon()
    {
        // The parts add up to the total: 2 of old debt, 0.5 for lateness and 1.5 for condition
        // make 4, and the same 4 is received. Change one amount and the total has to follow, as
        // does the sentence checked in zonderPrinterAlsPdf.
        Bonnen::Boetebetaling b;
        b.naam = QStringLiteral("Peeters Anna");
        b.datum = Klok::vandaag();
        b.vorigeSchuld = 2;
        b.laat = 0.5;
        b.toestand = 1.5;
        b.totaal = 4;
        b.ontvangen = 4;
        // The heading and currency sign come from the settings, so init has to have run before
        // this is called.
        return Bonnen::boeteBon(Bonnen::kop(Programma::instellingen()), b,
                                Programma::instellingen().muntTeken());
    }
    static QStringList verlengBon()
    {
        return Bonnen::verlengBon(
            Bonnen::kop(Programma::instellingen()), QStringLiteral("Peeters Anna"), Klok::vandaag(),
            {{QStringLiteral("BOEK-0001"), QStringLiteral("De kat"), QDate(2026, 12, 29)}});
    }
    // An empty printer name stands for a computer without a printer.
    static void zonderPrinter() { Printer::setTestMode(true, QString(), QString()); }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // The settings are written before the connection opens. A test that changes them later has
        // to call herlaadInstellingen, as afdrukkenUitVraagtNiets does. Afdrukken = 1 matters
        // here, since with 0 no question is asked at all.
        omg->sql("UPDATE tblInstellingen SET Naam = 'Schoolbib', Adres = 'Kerkstraat 1', Postcode = '2000', "
                 "Plaats = 'Antwerpen', Telefoon = '03 123 45 67', Afdrukken = 1");
        omg->openVerbinding();
        zonderPrinter();
    }
    void cleanup()
    {
        // This makes a test fail on something unexpected even when its own checks passed.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void zonderPrinterAlsPdf_data()
    {
        QTest::addColumn<QString>("lidnummer");
        QTest::addColumn<bool>("verlenging"); // a renewal's receipt, not a payment's
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("titel");
        // The names hold 2026-12-15, so these cases count on the program's clock standing at that
        // day. Without a member number just that part drops out, leaving one blank between Bon and
        // the date.
        QTest::newRow("met lidnummer") << "PE001" << false << "Bon PE001 2026-12-15.pdf"
                                       << "BETALING AFDRUKKEN ?";
        QTest::newRow("zonder lidnummer") << "" << false << "Bon 2026-12-15.pdf"
                                          << "BETALING AFDRUKKEN ?";
        // Not the name of the same member's payment receipt of that day.
        QTest::newRow("verlenging") << "PE001" << true << "Verlenging PE001 2026-12-15.pdf"
                                    << "VERLENGING AFDRUKKEN ?";
    }
    void zonderPrinterAlsPdf()
    {
        QFETCH(QString, lidnummer);
        QFETCH(bool, verlenging);
        QFETCH(QString, naam);
        QFETCH(QString, titel);
        // The folder must be absent now, or finding it later would not prove that the call made
        // it.
        QVERIFY(!QFileInfo::exists(bonnen()));
        const QString pad = bonnen() + QLatin1Char('/') + naam;
        MessageBox::setNextAnswer(MessageBox::Ja);
        FileDialog::setNextFileName(pad); // the name proposed
        const QStringList regels = verlenging ? verlengBon() : boeteBon();
        QVERIFY(verlenging ? DrukVerlenging(nullptr, regels, lidnummer)
                           : DrukBetaling(nullptr, regels, lidnummer));

        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, titel);
        QCOMPARE(
            MessageBox::shown().first().text,
            QStringLiteral("Er is geen printer geïnstalleerd.\nWil je de bon als PDF-bestand bewaren ?"));
        QCOMPARE(MessageBox::shown().first().buttons, MessageBox::Ja | MessageBox::Nee);
        QCOMPARE(FileDialog::asked().size(), 1);
        // The dialog's folder holds the whole proposed path, file name included. The test answers
        // with that same path, so one value checks the proposal and finds the file.
        QCOMPARE(FileDialog::asked().first().folder, pad);
        QCOMPARE(FileDialog::asked().first().filter, QStringLiteral("PDF-bestanden (*.pdf)"));

        // The folder was made for it, and the file holds the receipt line by line.
        QCOMPARE(Bestanden::namen(bonnen()), QStringList{naam});
        const QString tekst = Decoders::pdfTekst(pad);
        QCOMPARE(zichtbaar(tekst.split(QLatin1Char('\n'))), zichtbaar(regels));
        // simplified() turns line breaks into blanks, so the sentence is found even where the
        // receipt wraps it. It also fixes how amounts look: 4 and 2 without decimals, 0,5 with a
        // comma.
        if (!verlenging)
            QVERIFY2(
                tekst.simplified().contains(QStringLiteral("in totaal 4 € voor : * 2 € (vorige schuld) "
                                                           "* 0,5 € (boete(s) voor het te laat inleveren)")),
                qPrintable(tekst));
        // A receipt kept as a file must not count as printed as well.
        QVERIFY(Printer::printed().isEmpty());
    }

    void naamZonderExtensieKrijgtPdf()
    {
        MessageBox::setNextAnswer(MessageBox::Ja);
        FileDialog::setNextFileName(omg->pad() + QStringLiteral("/bon van anna"));
        QVERIFY(DrukBetaling(nullptr, boeteBon(), QStringLiteral("PE001")));
        QVERIFY(
            Decoders::pdfTekst(omg->pad() + QStringLiteral("/bon van anna.pdf")).contains("Peeters Anna"));
    }

    void neeOfGeannuleerdBewaartNiets_data()
    {
        // The button is stored as an int and cast back when it is used.
        QTest::addColumn<int>("antwoord");
        QTest::newRow("Nee") << int(MessageBox::Nee);
        QTest::newRow("bestandsvenster geannuleerd") << int(MessageBox::Ja);
    }
    void neeOfGeannuleerdBewaartNiets()
    {
        QFETCH(int, antwoord);
        MessageBox::setNextAnswer(MessageBox::Button(antwoord));
        // An empty name means the dialog was cancelled. It is queued only after Ja, because after
        // Nee the dialog must not open at all.
        if (antwoord == MessageBox::Ja)
            FileDialog::setNextFileName(QString());
        QVERIFY(!DrukBetaling(nullptr, boeteBon(), QStringLiteral("PE001")));
        QCOMPARE(MessageBox::shown().size(), 1); // the question, and nothing said afterwards
        QCOMPARE(FileDialog::asked().size(), antwoord == MessageBox::Ja ? 1 : 0);
        QCOMPARE(Bestanden::namen(bonnen()), QStringList());
        QVERIFY(Printer::printed().isEmpty());
    }

    void afdrukkenUitVraagtNiets_data()
    {
        // The setting comes before both paths: neither the printer nor the PDF question may
        // appear.
        QTest::addColumn<QString>("printer");
        QTest::newRow("geen printer") << QString();
        QTest::newRow("met printer") << QStringLiteral("Testprinter");
    }
    void afdrukkenUitVraagtNiets()
    {
        QFETCH(QString, printer);
        Printer::setTestMode(true, printer, omg->pad());
        omg->sql("UPDATE tblInstellingen SET Afdrukken = 0");
        // The settings were already loaded in init, so the update takes effect only after this.
        omg->herlaadInstellingen();
        QVERIFY(!DrukBetaling(nullptr, boeteBon(), QStringLiteral("PE001")));
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(FileDialog::asked().isEmpty());
        QVERIFY(Printer::printed().isEmpty());
        QVERIFY(!QFileInfo::exists(bonnen()));
    }

    void metPrinterWordtHetAfgedruktZoalsDePdf()
    {
        Printer::setTestMode(true, QStringLiteral("Testprinter"), omg->pad());
        MessageBox::setNextAnswer(MessageBox::Ja);
        QVERIFY(DrukBetaling(nullptr, boeteBon(), QStringLiteral("PE001")));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Afdrukken op Testprinter ?"));
        QVERIFY(FileDialog::asked().isEmpty());
        QCOMPARE(Printer::printed().size(), 1);
        // The path is copied before the test mode changes below, so the comparison does not depend
        // on what that does to the list.
        const QString afgedrukt = Printer::printed().first();

        // The same receipt kept as a file: the same page, every word in the same place.
        zonderPrinter();
        const QString pdf = bonnen() + QStringLiteral("/bon.pdf");
        MessageBox::setNextAnswer(MessageBox::Ja);
        FileDialog::setNextFileName(pdf);
        QVERIFY(DrukBetaling(nullptr, boeteBon(), QStringLiteral("PE001")));
        const QStringList woorden = woordenOpHunPlaats(pdf);
        // Guards the comparison that follows, which two empty lists would pass.
        QVERIFY(woorden.size() > 40);
        QCOMPARE(woorden, woordenOpHunPlaats(afgedrukt));
    }

    void volleSchijfLaatDeOudeBonStaan()
    {
        QDir().mkpath(bonnen());
        const QString pad = bonnen() + QStringLiteral("/Bon PE001 2026-12-15.pdf");
        // The old content is over 4000 bytes, far more than the limit of 100 below, and it is
        // written before that limit applies.
        const QByteArray oud = QByteArray("de bon van deze ochtend ") + QByteArray(4000, '.');
        Bestanden::schrijf(pad, oud);
        // The answers are used in order: Ja to the question about the PDF, then Ok to the message
        // that saving failed.
        MessageBox::setNextAnswer(MessageBox::Ja);
        MessageBox::setNextAnswer(MessageBox::Ok);
        FileDialog::setNextFileName(pad);
        {
            // The limit ends with this block, so the checks after it can use files normally.
            Bestanden::Limiet vol(100);
            QVERIFY(!DrukBetaling(nullptr, boeteBon(), QStringLiteral("PE001")));
        }
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY2(MessageBox::shown().last().text.startsWith(
                     QStringLiteral("Fout bij het opslaan van het bestand : Het bestand '%1'").arg(pad)),
                 qPrintable(MessageBox::shown().last().text));
        QCOMPARE(Bestanden::lees(pad), oud);
        // No half-written file may stay behind beside the old receipt.
        QCOMPARE(Bestanden::namen(bonnen()), QStringList{QStringLiteral("Bon PE001 2026-12-15.pdf")});
    }
};

QTEST_MAIN(TstDrukBetaling)
#include "tst_drukbetaling.moc"
