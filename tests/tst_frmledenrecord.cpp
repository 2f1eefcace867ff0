// The member editor through its widgets: the fee on joining and its question, the number checks,
// changing without touching the fee, status or sex, the photo, and the form emptied for the next
// member; on a real library file whose settings charge students 12,5.
#include "data/programma.h"
#include "data/recordset.h"
#include "imaging/photo.h"
#include "members/frmledenrecord.h"
#include "services/desktopshell.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "services/stijl.h"
#include "support/bestanden.h"
#include "support/decoders.h"
#include "support/editorbediening.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

// The columns a save writes, in one line.
const QString kRij = QStringLiteral(
    "SELECT Lidnummer||'|'||Naam||'|'||Voornaam||'|'||Status||'|'||quote(Geboren)||'|'||Geslacht||'|'||"
    "Adres||'|'||Postcode||'|'||Woonplaats||'|'||Telefoon||'|'||EMail||'|'||InvoerDatum FROM tblLeden "
    "WHERE Lidnummer = '%1'");
const QString kLidgeld = QStringLiteral(
    "SELECT Lidgeld||'|'||Betaald2||'|'||DatumVerlopen||'|'||ifnull(hex(Foto),'') FROM tblLeden "
    "WHERE Lidnummer = '%1'");

} // namespace

class TstFrmLedenRecord : public QObject, public EditorBediening<FrmLedenRecord> {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // The required fields, the number last.
    void vulIn(const QString& nr)
    {
        typ("txtNaam", QStringLiteral("Peeters"));
        typ("txtVoornaam", QStringLiteral("Anna"));
        typ("txtAdres", QStringLiteral("Kerkstraat 1"));
        typ("txtPostcode", QStringLiteral("2000"));
        typ("txtWoonplaats", QStringLiteral("Antwerpen"));
        typNummer(nr);
    }
    void bewaar(std::initializer_list<MessageBox::Button> antwoorden)
    {
        MessageBox::clear();
        for (MessageBox::Button a : antwoorden)
            MessageBox::setNextAnswer(a);
        klik("cmdOpslaan");
    }
    QString db(const QString& sql) { return omg->waarde(sql); }
    QString fotoBestand(const char* naam, const char* soort)
    {
        const QString pad = omg->pad() + QStringLiteral("/Beeld/") + QString::fromLatin1(naam);
        QDir().mkpath(omg->pad() + QStringLiteral("/Beeld"));
        QImage beeld(8, 6, QImage::Format_RGB32);
        beeld.fill(Qt::blue);
        beeld.save(pad, soort);
        return pad;
    }

public:
    TstFrmLedenRecord() : EditorBediening("tblLeden", "Lidnummer") {}

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // Receipts off: only the test of the fee receipt turns them on.
        omg->sql("UPDATE tblInstellingen SET Lidgeld = 12.5, lidgeldTB1 = 0, lidgeldTB2 = 1, lidgeldTB3 = 0, "
                 "lidgeldTB4 = 1, lidgeldTB5 = 0, Afdrukken = 0");
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Geboren, Geslacht, Foto, Adres, "
                 "Postcode, Woonplaats, Telefoon, EMail, InvoerDatum, AantalOntleend, Schuld, Lidgeld, "
                 "Betaald2, DatumVerlopen) VALUES "
                 "('AA001','Oud','Bart','ouder','01-02-1980','Mannelijk',x'0102','Dorp 2','9000','Gent','',"
                 "'','2020-01-01',0,0,5,0,'2021-01-01'),"
                 "('AA002','Ander','Cis','leerling','','Vrouwelijk',NULL,'Plein 3','3000','Leuven','','',"
                 "'2020-01-02',0,0,0,-1,'2021-01-02')");
        omg->openVerbinding();
    }
    void cleanup()
    {
        delete e;
        Modaal::vergeet();
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void opbouw()
    {
        open(true);
        QCOMPARE(e->objectName(), QStringLiteral("frmLedenRecord"));
        QVERIFY(e->isModal());
        QVERIFY(!(e->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(e->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(w<QLabel>("lblTitel")->text(), QStringLiteral("TOEVOEGEN"));
        QCOMPARE(nummer()->displayText(), QStringLiteral("_____"));
        QCOMPARE(w<QLineEdit>("msdGeboren")->displayText(), QStringLiteral("__-__-____"));
        QCOMPARE(w<QComboBox>("cboStatus")->currentText(), QStringLiteral("leerling"));
        QCOMPARE(w<QComboBox>("cboStatus")->count(), 5);
        QCOMPARE(w<QComboBox>("cboGeslacht")->currentText(), QStringLiteral("Mannelijk"));
        QCOMPARE(w<QLabel>("lblDatum")->text(), QStringLiteral("15/12/2026"));
        QCOMPARE(w<QLabel>("lblMunt")->text(), QStringLiteral("€"));
        QVERIFY(!w<QGroupBox>("fraLidgeld")->isVisible());
        QCOMPARE(w<QGroupBox>("fraLidgeld")->title(), QStringLiteral("  LIDGELD  BETALEN  "));

        // The calculator button says so when the desktop has no calculator.
        kies("cboStatus", QStringLiteral("student"));
        DesktopShell::setTestResult(false);
        MessageBox::setNextAnswer(MessageBox::Ok);
        QTest::mouseClick(w<QToolButton>("cmdRekenen"), Qt::LeftButton);
        DesktopShell::setTestResult(true);
        QCOMPARE(DesktopShell::requests(), QStringList{QStringLiteral("start:calc.exe")});
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text,
                 QStringLiteral("De rekenmachine werd niet gevonden in je computer."));
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Het bestand calc.exe werd niet gevonden !"));
        QVERIFY(w<QGroupBox>("fraLidgeld")->isVisible());
    }

    // The three fee outcomes, the question before saving an unpaid fee, and no pick at all.
    void lidgeldBijAansluiten_data()
    {
        QTest::addColumn<QString>("status"); // empty: no pick
        QTest::addColumn<bool>("betalen");   // BETALEN pressed
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("verschuldigd en betaald") << "student" << true << "12.5|-1|2027-12-15|";
        QTest::newRow("verschuldigd, Nee") << "ouder" << false << "12.5|0|2027-12-15|";
        QTest::newRow("niet verschuldigd") << "leerkracht" << false << "0.0|-1|2026-12-15|";
        QTest::newRow("geen keuze") << "" << false << "0.0|-1|2026-12-15|";
    }
    void lidgeldBijAansluiten()
    {
        QFETCH(QString, status);
        QFETCH(bool, betalen);
        QFETCH(QString, verwacht);
        open(true);
        auto* frame = w<QGroupBox>("fraLidgeld");
        // A status with a fee, then the one chosen: the last pick decides.
        kies("cboStatus", QStringLiteral("student"));
        QVERIFY(frame->isVisible());
        QCOMPARE(w<QLabel>("lblLidgeld")->text(), QStringLiteral("12,5"));
        kies("cboStatus", QStringLiteral("leerling"));
        QVERIFY(!frame->isVisible());
        QCOMPARE(w<QLabel>("lblLidgeld")->text(), QStringLiteral("0,00"));
        if (!status.isEmpty())
            kies("cboStatus", status);
        const bool verschuldigd = verwacht.startsWith(QLatin1String("12.5"));
        QCOMPARE(frame->isVisible(), verschuldigd);
        if (betalen) {
            QTest::mouseClick(w<QToolButton>("cmdBetalen"), Qt::LeftButton);
            QVERIFY(!frame->isVisible());
        }
        vulIn(QStringLiteral("BB001"));
        if (verschuldigd && !betalen) {
            // Ja goes back to the frame to pay: nothing is saved.
            bewaar({MessageBox::Ja});
            QCOMPARE(MessageBox::shown().size(), 1);
            const auto vraag = MessageBox::shown().first();
            QCOMPARE(vraag.text, QStringLiteral("Je hebt het lidgeld nog niet betaald !\r\n\r\n"
                                                "Wil je het lidgeld nu betalen ?"));
            QCOMPARE(vraag.title, QStringLiteral("EVEN OPLETTEN !"));
            QCOMPARE(vraag.icon, MessageBox::Warning);
            QCOMPARE(vraag.buttons, MessageBox::Buttons(MessageBox::Ja | MessageBox::Nee));
            QVERIFY(frame->isVisible());
            QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblLeden")), QStringLiteral("2"));
            bewaar({MessageBox::Nee, MessageBox::Ok, MessageBox::Nee});
        } else {
            bewaar({MessageBox::Ok, MessageBox::Nee});
        }
        QCOMPARE(MessageBox::shown().at(MessageBox::shown().size() - 2).text,
                 QStringLiteral("Het nieuwe lid werd toegevoegd aan de database."));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Wil je nog een nieuw lid toevoegen ?"));
        QCOMPARE(MessageBox::shown().last().icon, MessageBox::Question);
        QCOMPARE(db(kLidgeld.arg(QStringLiteral("BB001"))), verwacht);
        QTRY_VERIFY(!e); // Nee closes
    }

    // A fee received on joining gets the desk's receipt question once the member is stored, on
    // the printer or, without one, as a PDF file named after the number as stored. The receipt
    // names the member and the fee as the file holds them; with receipts off nothing is asked.
    void lidgeldBon_data()
    {
        QTest::addColumn<QString>("printer"); // empty: none
        QTest::addColumn<bool>("bonnen");     // the print setting
        QTest::newRow("printer") << "Testprinter" << true;
        QTest::newRow("geen printer: PDF-bestand") << "" << true;
        QTest::newRow("bonnen uit") << "Testprinter" << false;
    }
    void lidgeldBon()
    {
        QFETCH(QString, printer);
        QFETCH(bool, bonnen);
        omg->sql(QStringLiteral("UPDATE tblInstellingen SET Naam = 'Schoolbib', Afdrukken = %1")
                     .arg(bonnen ? 1 : 0));
        omg->herlaadInstellingen();
        Printer::setTestMode(true, printer, omg->pad());
        open(true);
        kies("cboStatus", QStringLiteral("student"));
        QTest::mouseClick(w<QToolButton>("cmdBetalen"), Qt::LeftButton);
        vulIn(QStringLiteral("bb001"));
        const QString pdf = omg->pad() + QStringLiteral("/Bonnen/Bon BB001 2026-12-15.pdf");
        if (bonnen && printer.isEmpty())
            FileDialog::setNextFileName(pdf);
        bewaar(bonnen ? std::initializer_list<MessageBox::Button>{MessageBox::Ok, MessageBox::Ja,
                                                                  MessageBox::Nee}
                      : std::initializer_list<MessageBox::Button>{MessageBox::Ok, MessageBox::Nee});
        QStringList gevraagd;
        for (const auto& m : MessageBox::shown())
            gevraagd << m.text;
        QStringList verwacht{QStringLiteral("Het nieuwe lid werd toegevoegd aan de database."),
                             QStringLiteral("Wil je nog een nieuw lid toevoegen ?")};
        if (bonnen)
            verwacht.insert(1, printer.isEmpty() ? QStringLiteral("Er is geen printer geïnstalleerd.\nWil je "
                                                                  "de bon als PDF-bestand bewaren ?")
                                                 : QStringLiteral("Afdrukken op Testprinter ?"));
        QCOMPARE(gevraagd, verwacht);
        QCOMPARE(db(kLidgeld.arg(QStringLiteral("BB001"))), QStringLiteral("12.5|-1|2027-12-15|"));
        if (!bonnen) {
            QVERIFY(Printer::printed().isEmpty());
            QVERIFY(FileDialog::asked().isEmpty());
            return;
        }
        if (printer.isEmpty()) {
            QCOMPARE(FileDialog::asked().size(), 1);
            QCOMPARE(FileDialog::asked().first().folder, pdf);
            QVERIFY(Printer::printed().isEmpty());
        } else {
            QCOMPARE(Printer::printed().size(), 1);
        }
        const QString tekst =
            Decoders::pdfTekst(printer.isEmpty() ? pdf : Printer::printed().first()).simplified();
        QVERIFY2(tekst.contains(QStringLiteral("Schoolbib")) &&
                     tekst.contains(QStringLiteral("Peeters Anna betaalde op 15/12/2026 12,5 €")) &&
                     tekst.contains(QStringLiteral("Het lidgeld voor 2026 werd afgerekend.")),
                 qPrintable(tekst));
    }

    // Keyboard only, with a library where pupils pay too: the status shown decides the fee, also when
    // nobody touched it, at opening and after the form was emptied for the next member.
    void tweeLedenMetToetsenbord()
    {
        omg->sql("UPDATE tblInstellingen SET lidgeldTB1 = 1");
        omg->herlaadInstellingen();
        open(true);
        auto* frame = w<QGroupBox>("fraLidgeld");
        QCOMPARE(w<QComboBox>("cboStatus")->currentText(), QStringLiteral("leerling"));
        QVERIFY(frame->isVisible());
        QCOMPARE(w<QLabel>("lblLidgeld")->text(), QStringLiteral("12,5"));
        QVERIFY(nummer()->hasFocus());
        const auto gegevens = [&](const QString& nr, const QString& naam) {
            tik(nr);
            tabNaar("txtNaam");
            tik(naam);
            tabNaar("txtVoornaam");
            tik(QStringLiteral("An"));
            tabNaar("txtAdres");
            tik(QStringLiteral("Dorpsstraat 4"));
            tabNaar("txtPostcode");
            tik(QStringLiteral("2000"));
            tabNaar("txtWoonplaats");
            tik(QStringLiteral("Antwerpen"));
        };
        // The first one becomes a parent by the arrow keys and pays later.
        gegevens(QStringLiteral("cc001"), QStringLiteral("Eerst"));
        tabNaar("cboStatus");
        toets(Qt::Key_Down, 3);
        QCOMPARE(w<QComboBox>("cboStatus")->currentText(), QStringLiteral("ouder"));
        QVERIFY(frame->isVisible());
        tabNaar("txtEMail");
        MessageBox::clear();
        for (MessageBox::Button a : {MessageBox::Nee, MessageBox::Ok, MessageBox::Ja})
            MessageBox::setNextAnswer(a);
        toets(Qt::Key_Return);
        QCOMPARE(MessageBox::shown().size(), 3);
        // The next one keeps the preset status and pays at once.
        QCOMPARE(w<QComboBox>("cboStatus")->currentText(), QStringLiteral("leerling"));
        QVERIFY(frame->isVisible());
        gegevens(QStringLiteral("cc002"), QStringLiteral("Tweede"));
        tabNaar("cmdBetalen");
        toets(Qt::Key_Space);
        QVERIFY(!frame->isVisible());
        tabNaar("txtEMail");
        MessageBox::clear();
        MessageBox::setNextAnswer(MessageBox::Ok);
        MessageBox::setNextAnswer(MessageBox::Nee);
        toets(Qt::Key_Return);
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(
            db(QStringLiteral("SELECT group_concat(Lidnummer||' '||Naam||' '||Status||' '||Lidgeld||' '||"
                              "Betaald2||' '||DatumVerlopen, '|') FROM tblLeden WHERE Lidnummer LIKE 'CC%'")),
            QStringLiteral("CC001 Eerst ouder 12.5 0 2027-12-15|CC002 Tweede leerling 12.5 -1 2027-12-15"));
    }

    // Lower case is stored in upper case; an untouched field only gets the focus; an unfilled
    // position is refused; the birth date is stored as shown, untouched as an empty text.
    void nummerEnGeboren()
    {
        open(true);
        typ("txtNaam", QStringLiteral("Peeters"));
        bewaar({});
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(nummer()->hasFocus());

        typNummer(QStringLiteral("bb01"));
        bewaar({MessageBox::Ok});
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text, QStringLiteral("Er zijn 2 letters en 3 cijfers vereist."));
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Warning);
        QCOMPARE(nummer()->palette().color(QPalette::Base), Stijl::Markering);
        QVERIFY(nummer()->hasFocus());

        // A required field left empty: its focus, no message, nothing written.
        nummer()->clear();
        typNummer(QStringLiteral("bb001"));
        QCOMPARE(nummer()->text(), QStringLiteral("BB001"));
        bewaar({});
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(w<QLineEdit>("txtVoornaam")->hasFocus());

        vulIn(QStringLiteral("bb001"));
        bewaar({MessageBox::Ok, MessageBox::Ja});
        QCOMPARE(db(kRij.arg(QStringLiteral("BB001"))),
                 QStringLiteral(
                     "BB001|Peeters|Anna|leerling|''|Mannelijk|Kerkstraat 1|2000|Antwerpen|||2026-12-15"));

        // A partly typed birth date is stored as shown; a click in the middle of the empty field
        // starts at the day.
        vulIn(QStringLiteral("bb002"));
        auto* geboren = w<QLineEdit>("msdGeboren");
        QTest::mouseClick(geboren, Qt::LeftButton, {}, geboren->rect().center());
        QVERIFY(geboren->hasFocus());
        tik(QStringLiteral("0102"));
        kies("cboGeslacht", QStringLiteral("Vrouwelijk"));
        bewaar({MessageBox::Ok, MessageBox::Nee});
        QCOMPARE(db(QStringLiteral("SELECT Geboren||'|'||Geslacht FROM tblLeden WHERE Lidnummer = 'BB002'")),
                 QStringLiteral("01-02-____|Vrouwelijk"));
    }

    // A change writes none of the fee columns, keeps status, sex and the stored photo, and checks
    // for a duplicate only when the number changed.
    void wijzigen()
    {
        const QString lidgeldVoor = db(kLidgeld.arg(QStringLiteral("AA001")));
        openVoorWijzigen(QStringLiteral("AA001"));
        QCOMPARE(w<QLabel>("lblTitel")->text(), QStringLiteral("AANPASSEN"));
        QCOMPARE(nummer()->text(), QStringLiteral("AA001"));
        QCOMPARE(w<QLineEdit>("msdGeboren")->text(), QStringLiteral("01-02-1980"));
        QCOMPARE(w<QComboBox>("cboStatus")->currentText(), QStringLiteral("ouder"));
        QCOMPARE(w<QLabel>("lblDatum")->text(), QStringLiteral("01/01/2020"));
        QVERIFY(!w<QComboBox>("cboStatus")->isEnabled());
        QVERIFY(!w<QComboBox>("cboGeslacht")->isEnabled());

        // Another member's number: the duplicate message, nothing written.
        nummer()->clear();
        typNummer(QStringLiteral("AA002"));
        bewaar({MessageBox::Ok});
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].text.contains(QStringLiteral("AA002 bestaat reeds")));
        QCOMPARE(db(QStringLiteral("SELECT Naam FROM tblLeden WHERE Lidnummer = 'AA001'")),
                 QStringLiteral("Oud"));

        // The own number again: no duplicate check; no fee question for a fee status either.
        nummer()->clear();
        typNummer(QStringLiteral("AA001"));
        typ("txtNaam", QStringLiteral("Nieuw"));
        bewaar({MessageBox::Ok});
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text,
                 QStringLiteral("De wijzigingen aan de ledengegevens werden opgeslagen."));
        QCOMPARE(
            db(kRij.arg(QStringLiteral("AA001"))),
            QStringLiteral("AA001|Nieuw|Bart|ouder|'01-02-1980'|Mannelijk|Dorp 2|9000|Gent|||2020-01-01"));
        QCOMPARE(db(kLidgeld.arg(QStringLiteral("AA001"))), lidgeldVoor);
        QTRY_VERIFY(!e);
    }

    // Ja on "nog een nieuw lid": the form, the photo and the fee decision start over.
    void nogEenLid()
    {
        const QString foto = fotoBestand("lid.bmp", "BMP");
        open(true);
        FileDialog::setNextFileName(foto);
        klik("cmdInvoegenFoto");
        QVERIFY(w<Photo>("Foto1")->heeftAfbeelding());
        kies("cboStatus", QStringLiteral("student"));
        QTest::mouseClick(w<QToolButton>("cmdBetalen"), Qt::LeftButton);
        vulIn(QStringLiteral("CC001"));
        bewaar({MessageBox::Ok, MessageBox::Ja});
        QVERIFY(e && e->isVisible());
        QCOMPARE(nummer()->displayText(), QStringLiteral("_____"));
        QVERIFY(nummer()->hasFocus());
        for (const char* naam : {"txtNaam", "txtVoornaam", "txtAdres", "txtPostcode", "txtWoonplaats"})
            QCOMPARE(w<QLineEdit>(naam)->text(), QString());
        QCOMPARE(w<QComboBox>("cboStatus")->currentText(), QStringLiteral("leerling"));
        QVERIFY(!w<Photo>("Foto1")->heeftAfbeelding());
        QVERIFY(!w<QGroupBox>("fraLidgeld")->isVisible());
        QCOMPARE(w<QLabel>("lblTitel")->text(), QStringLiteral("TOEVOEGEN"));

        vulIn(QStringLiteral("CC002"));
        bewaar({MessageBox::Ok, MessageBox::Nee});
        QVERIFY(!db(kLidgeld.arg(QStringLiteral("CC001"))).endsWith(QLatin1Char('|')));
        QCOMPARE(db(kLidgeld.arg(QStringLiteral("CC001"))).section(QLatin1Char('|'), 0, 2),
                 QStringLiteral("12.5|-1|2027-12-15"));
        // The second member: no photo, no fee.
        QCOMPARE(db(kLidgeld.arg(QStringLiteral("CC002"))), QStringLiteral("0.0|-1|2026-12-15|"));
    }

    // OPSLAAN VAN DE FOTO: nothing without a photo; otherwise the shown photo as a bitmap, or as an
    // icon when its bytes are one, whether it was chosen or shown from the stored member.
    void fotoOpslaan_data()
    {
        QTest::addColumn<QByteArray>("soort");
        QTest::addColumn<bool>("opgeslagen");
        QTest::addColumn<QByteArray>("kop"); // the saved file's first bytes
        QTest::newRow("gekozen jpg") << QByteArray("JPG") << false << QByteArray("BM");
        QTest::newRow("gekozen ico") << QByteArray("ICO") << false << QByteArray("\0\0\1\0", 4);
        QTest::newRow("opgeslagen jpg") << QByteArray("JPG") << true << QByteArray("BM");
        QTest::newRow("opgeslagen ico") << QByteArray("ICO") << true << QByteArray("\0\0\1\0", 4);
    }
    void fotoOpslaan()
    {
        QFETCH(QByteArray, soort);
        QFETCH(bool, opgeslagen);
        QFETCH(QByteArray, kop);
        const QString foto = fotoBestand(("lid." + soort.toLower()).constData(), soort.constData());
        if (opgeslagen) {
            omg->sql(QStringLiteral("UPDATE tblLeden SET Foto = x'%1' WHERE Lidnummer = 'AA001'")
                         .arg(QString::fromLatin1(Bestanden::lees(foto).toHex())));
            openVoorWijzigen(QStringLiteral("AA001"));
        } else {
            open(true);
            klik("cmdOpslaanFoto");
            QVERIFY(FileDialog::asked().isEmpty());
            FileDialog::setNextFileName(foto);
            klik("cmdInvoegenFoto");
        }
        QVERIFY(w<Photo>("Foto1")->heeftAfbeelding());
        const QString doel = omg->pad() + QStringLiteral("/kopie");
        FileDialog::setNextFileName(doel);
        klik("cmdOpslaanFoto");
        const auto gevraagd = FileDialog::asked();
        QCOMPARE(gevraagd.last().title, QStringLiteral("Foto opslaan als ..."));
        QCOMPARE(gevraagd.last().folder, omg->pad() + QStringLiteral("/Beeld/foto1.gif"));
        QCOMPARE(Bestanden::lees(doel + QStringLiteral(".jpg")).left(kop.size()), kop);
    }

    // A photo of more than 10 MB is refused when it is chosen, with the reason: nothing is shown,
    // and saving the member keeps the stored photo.
    void teGroteFoto()
    {
        const QString groot = omg->pad() + QStringLiteral("/Beeld/groot.bmp");
        QDir().mkpath(omg->pad() + QStringLiteral("/Beeld"));
        Bestanden::schrijf(groot, Bestanden::bmp(12 * 1024 * 1024));
        openVoorWijzigen(QStringLiteral("AA001"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        FileDialog::setNextFileName(groot);
        klik("cmdInvoegenFoto");
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text,
                 QStringLiteral("De afbeelding 'groot.bmp' is 12,0 MB groot. Een "
                                "afbeelding mag ten hoogste 10 MB groot zijn."));
        QVERIFY(!w<Photo>("Foto1")->heeftAfbeelding());
        bewaar({MessageBox::Ok});
        QCOMPARE(MessageBox::shown()[0].text,
                 QStringLiteral("De wijzigingen aan de ledengegevens werden opgeslagen."));
        QCOMPARE(db(QStringLiteral("SELECT hex(Foto) FROM tblLeden WHERE Lidnummer = 'AA001'")),
                 QStringLiteral("0102"));
    }
};

QTEST_MAIN(TstFrmLedenRecord)
#include "tst_frmledenrecord.moc"
