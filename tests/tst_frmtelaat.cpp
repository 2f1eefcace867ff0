// The overdue list from the Afdrukken tabs of Items and Leden, its letters and its messages, through
// the widgets: BRIEVEN opens the letters' preview, MAILEN opens a message a member through the desktop
// shell (recorded in test mode) and names the members without an address.
#include "catalogue/frmboeken.h"
#include "members/frmleden.h"
#include "reports/bladvoorbeeld.h"
#include "reports/frmlijst.h"
#include "services/desktopshell.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "support/bestanden.h"
#include "support/decoders.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

QList<FrmLijst*> vensters()
{
    QList<FrmLijst*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FrmLijst*>(w))
            l << f;
    return l;
}

FrmLijst* venster(const QString& titel)
{
    for (FrmLijst* f : vensters())
        if (f->windowTitle() == titel)
            return f;
    return nullptr;
}

void klik(const QWidget* w, const QString& naam)
{
    QTest::mouseClick(vind<QToolButton>(w, naam), Qt::LeftButton);
}

const QString kLijst = QStringLiteral("  LIJST  TE  LAAT");
const QString kBrieven = QStringLiteral("  HERINNERINGEN");

} // namespace

class TstFrmTeLaat : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // The main window, whose screen area holds the browsers; a list window belongs to it.
    std::unique_ptr<QWidget> hoofd;

    // The overdue list as the member browser's button opens it; the browser closes afterwards.
    FrmLijst* lijst()
    {
        std::unique_ptr<FrmLeden> s(new FrmLeden(hoofd.get()));
        klik(s.get(), QStringLiteral("cmdTeLaat"));
        return venster(kLijst);
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->sql("UPDATE tblInstellingen SET Naam = 'Schoolbib De Kei', BoeteTB1 = -1, Boete = 0.2");
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, EMail) VALUES "
                 "('AB001', 'Peeters', 'Anna', 'leerling', 'Kerkstraat 77', 'anna@school.be'),"
                 "('AB002', 'Janssens', 'Bert', 'leerling', 'Dorp 2', NULL),"
                 "('AB004', 'Dewit', 'Dirk', 'leerling', NULL, 'dirk@school.be?cc=boos@elders.be'),"
                 "('AB005', 'Engels', 'Eva', 'leerling', NULL, 'eva@school.be')");
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard) VALUES ('BOEK-0001', 'De kat', 'BOEK'), "
                 "('BOEK-0002', 'Het huis', 'BOEK'), ('BOEK-0003', 'Op tijd', 'BOEK')");
        omg->sql(
            "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, Ingeleverd, NaamLid, "
            "Aard, Status) VALUES "
            "('BOEK-0001', 'AB001', '2026-11-17', '2026-12-01', 0, 'Peeters Anna', 'BOEK', 'leerling'),"
            "('BOEK-0002', 'AB002', '2026-11-20', '2026-12-04', 0, 'Janssens Bert', 'BOEK', 'leerling'),"
            "('BOEK-0003', 'AB005', '2026-12-10', '2026-12-24', 0, 'Engels Eva', 'BOEK', 'leerling'),"
            "('BOEK-0004', 'AB004', '2026-11-20', '2026-12-04', 0, 'Dewit Dirk', 'BOEK', 'leerling'),"
            "('BOEK-0005', 'XX999', '2026-11-20', '2026-12-04', 0, 'Weg Willy', 'BOEK', 'leerling')");
        omg->openVerbinding();
        hoofd = std::make_unique<QWidget>();
    }
    void cleanup()
    {
        qDeleteAll(vensters());
        hoofd.reset();
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // Both Afdrukken tabs open the same list, a member a group; the browser may go, the list stays.
    void vanDeAfdruktabs_data()
    {
        QTest::addColumn<bool>("leden");
        QTest::newRow("Leden") << true;
        QTest::newRow("Items") << false;
    }
    void vanDeAfdruktabs()
    {
        QFETCH(bool, leden);
        {
            std::unique_ptr<QWidget> s(leden ? static_cast<QWidget*>(new FrmLeden(hoofd.get()))
                                             : new FrmBoeken(hoofd.get()));
            QCOMPARE(vind<QToolButton>(s.get(), QStringLiteral("cmdTeLaat"))->toolTip(),
                     QStringLiteral("LIJST TE LAAT"));
            klik(s.get(), QStringLiteral("cmdTeLaat"));
        }
        QCOMPARE(vensters().size(), 1);
        FrmLijst* l = venster(kLijst);
        QVERIFY(l);
        QCOMPARE(l->rapport().gegevens().rijen(), 4);
        QCOMPARE(l->rapport().gegevens().groepen(), 4);
        QCOMPARE(l->rapport().gegevens().groepTekst(3, 1), QStringLiteral("Weg Willy"));
        QVERIFY(vind<QToolButton>(l, QStringLiteral("cmdBrieven"))->isEnabled());
        QVERIFY(vind<QToolButton>(l, QStringLiteral("cmdMailen"))->isEnabled());
        // The lists without letters have no such buttons.
        const FrmLijst* uitgeleend = ToonUitgeleendeItems(nullptr);
        QVERIFY(vind<QToolButton>(uitgeleend, QStringLiteral("cmdBrieven"))->isHidden());
        QVERIFY(vind<QToolButton>(uitgeleend, QStringLiteral("cmdMailen"))->isHidden());
    }

    // Nobody late: the list opens with its totals, and there is nobody to write to.
    void niemandTeLaat()
    {
        omg->sql("UPDATE tblTransacties SET Ingeleverd = -1");
        FrmLijst* l = lijst();
        QVERIFY(l);
        QCOMPARE(l->rapport().gegevens().rijen(), 0);
        QVERIFY(!vind<QToolButton>(l, QStringLiteral("cmdBrieven"))->isEnabled());
        QVERIFY(!vind<QToolButton>(l, QStringLiteral("cmdMailen"))->isEnabled());
    }

    // BRIEVEN: a page a member, with the library's own text from Data; saved as a PDF as lists are.
    void brieven()
    {
        Bestanden::schrijf(
            omg->pad() + QStringLiteral("/Data/Herinnering.txt"),
            "Onderwerp: Let op, {voornaam} {onbekend}\r\n\r\nDag {naam}, {aantal} stuk.\r\n{items}\r\n"
            "Groeten van {bibliotheek}\r\n");
        klik(lijst(), QStringLiteral("cmdBrieven"));
        FrmLijst* b = venster(kBrieven);
        QVERIFY(b);
        QCOMPARE(vind<Bladvoorbeeld>(b, QStringLiteral("voorbeeld"))->aantalPaginas(), 4);
        const QString pad = omg->pad() + QStringLiteral("/brieven.pdf");
        FileDialog::setNextFileName(pad);
        klik(b, QStringLiteral("cmdOpslaanPdf"));
        QVERIFY(FileDialog::asked().first().folder.endsWith(QStringLiteral("/Herinneringen 2026-12-15.pdf")));
        const QString tekst = Decoders::pdfTekst(pad).simplified();
        for (const char* deel : {"Let op, Anna {onbekend}", "Dag Anna Peeters, 1 stuk.",
                                 "BOEK-0001 De kat 01/12/2026 14 2,8 €", "Groeten van Schoolbib De Kei",
                                 "Dag Bert Janssens, 1 stuk.", "Dag Dirk Dewit", "Dag Weg Willy"})
            QVERIFY2(tekst.contains(QString::fromUtf8(deel)), deel);
        QVERIFY(!tekst.contains(QLatin1String("Eva")));
    }

    // MAILEN, from the list or from the letters: after a yes, a message a member with an address
    // (with the text of the letter), then who has none (or none that can be used).
    void mailen_data()
    {
        QTest::addColumn<bool>("vanBrieven");
        QTest::newRow("from the list") << false;
        QTest::newRow("from the letters") << true;
    }
    void mailen()
    {
        QFETCH(bool, vanBrieven);
        FrmLijst* l = lijst();
        if (vanBrieven) {
            klik(l, QStringLiteral("cmdBrieven"));
            l = venster(kBrieven);
        }
        MessageBox::setNextAnswer(MessageBox::Ja);
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(l, QStringLiteral("cmdMailen"));
        const QStringList verzoeken = DesktopShell::requests();
        QCOMPARE(verzoeken.size(), 1);
        QVERIFY2(verzoeken.first().startsWith(QStringLiteral("address:mailto:anna@school.be?subject=")),
                 qPrintable(verzoeken.first()));
        const QUrl url(verzoeken.first().mid(QStringLiteral("address:").size()));
        const QString body = QUrl::fromPercentEncoding(
            url.query(QUrl::FullyEncoded).section(QStringLiteral("body="), 1).toUtf8());
        QVERIFY2(body.startsWith(QStringLiteral("Beste Anna,\r\n")), qPrintable(body));
        QVERIFY2(body.contains(QStringLiteral(
                     "\r\n- BOEK-0001 De kat: terug op 01/12/2026, 14 dagen te laat, boete 2,8 €\r\n")),
                 qPrintable(body));

        const auto boxen = MessageBox::shown();
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[0].text, QStringLiteral("Je e-mailprogramma opent 1 bericht. Doorgaan ?"));
        QCOMPARE(boxen[1].title, QStringLiteral("Mailen"));
        QCOMPARE(boxen[1].text,
                 QStringLiteral("1 bericht geopend in je e-mailprogramma.\n\n"
                                "Zonder e-mailadres (stuur hen een brief):\n\n"
                                "AB002 Janssens Bert\n"
                                "AB004 Dewit Dirk (onbruikbaar adres: dirk@school.be?cc=boos@elders.be)\n"
                                "XX999 Weg Willy"));
    }

    // No opens nothing; without a mail program that is said once and the rest is not tried.
    void mailenNietGedaan_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<bool>("programma");
        QTest::addColumn<int>("verzoeken");
        QTest::addColumn<QString>("laatsteBox");
        QTest::newRow("nee") << false << true << 0
                             << "Je e-mailprogramma opent 2 berichten, een per lid. Doorgaan ?";
        QTest::newRow("geen e-mailprogramma")
            << true << false << 1 << "Er werd geen e-mailprogramma gevonden in je computer.";
    }
    void mailenNietGedaan()
    {
        QFETCH(bool, ja);
        QFETCH(bool, programma);
        QFETCH(int, verzoeken);
        QFETCH(QString, laatsteBox);
        omg->sql("UPDATE tblLeden SET EMail = 'bert@school.be' WHERE Lidnummer = 'AB002'");
        FrmLijst* l = lijst();
        DesktopShell::setTestResult(programma);
        MessageBox::setNextAnswer(ja ? MessageBox::Ja : MessageBox::Nee);
        if (!programma)
            MessageBox::setNextAnswer(MessageBox::Ok);
        klik(l, QStringLiteral("cmdMailen"));
        DesktopShell::setTestResult(true);
        QCOMPARE(DesktopShell::requests().size(), verzoeken);
        QCOMPARE(MessageBox::shown().last().text, laatsteBox);
    }

    // Nobody on the list has an address: nothing is opened, and the box names them all.
    void niemandMetEenAdres()
    {
        omg->sql("UPDATE tblLeden SET EMail = NULL");
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(lijst(), QStringLiteral("cmdMailen"));
        QVERIFY(DesktopShell::requests().isEmpty());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(
            MessageBox::shown().first().text,
            QStringLiteral("Geen van deze leden heeft een e-mailadres (stuur hen een brief):\n\n"
                           "AB001 Peeters Anna\nAB002 Janssens Bert\nAB004 Dewit Dirk\nXX999 Weg Willy"));
    }
};

QTEST_MAIN(TstFrmTeLaat)
#include "tst_frmtelaat.moc"
