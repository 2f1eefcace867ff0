// The item editor through its widgets: the number checks, the kind layouts, the pick lists and the
// saving, on a real library file with pick lists written by each test.
#include "catalogue/frmboekenrecord.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "imaging/frmbarcode.h"
#include "services/desktopshell.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "support/editorbediening.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

// Joins a row of tblBoeken into one text, so one comparison covers fifteen columns. In SQLite a
// NULL operand makes the whole || chain NULL, hence the ifnull on both publishers. InvoerDatum has
// no such guard, so this query suits rows that have a date. printf fixes the price at two
// decimals: 12.5 reads as 12.50.
const QString kRij = QStringLiteral(
    "SELECT Nummer||'|'||Titel||'|'||Aard||'|'||Auteur||'|'||ifnull(Uitgever,'NULL')||'|'||Genre||'|'||"
    "printf('%.2f',Prijs)||'|'||ISBN||'|'||Uitgeleend||'|'||Taal||'|'||Doelgroep||'|'||ifnull(Uitgever2,"
    "'NULL')||'|'||Jaargang||'|'||Aantal||'|'||InvoerDatum FROM tblBoeken WHERE Nummer = '%1'");

} // namespace

// QObject has to be the first base class for moc. The editor pointer e and the helpers for typing,
// picking and clicking come from EditorBediening. Each test opens its editor through them, on the
// lists and rows that init wrote, and then checks the widgets, the recorded messages and the
// stored row.
class TstFrmBoekenRecord : public QObject, public EditorBediening<FrmBoekenRecord> {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // Writes the bytes untouched, so the caller decides the character set and the line ends.
    // WriteOnly truncates, which lets a test replace a list from init by calling this again before
    // the editor reads it. A failing QVERIFY leaves this helper and not the test that called it.
    void schrijfLijst(const char* naam, const QByteArray& bytes)
    {
        // The file is closed, and its buffer written out, when f goes out of scope at the end of
        // the helper.
        QFile f(omg->pad() + QStringLiteral("/Data/") + QString::fromLatin1(naam));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QComboBox* box(const char* naam) { return w<QComboBox>(naam); }
    // Replaces the text of an editable box through its line edit, without choosing an entry from
    // the list. Tests use this to tell typed text from picked text, which the editor treats
    // differently.
    void typInBox(const char* naam, const QString& tekst)
    {
        QLineEdit* l = box(naam)->lineEdit();
        l->setFocus();
        // Without the selection the keys would be added to the text the box already shows.
        l->selectAll();
        QTest::keyClicks(l, tekst);
    }
    // The answers are queued before the click because the message boxes are asked while the click
    // is being handled. They are given in the order of the boxes: {Ok, Nee} confirms the saved
    // message and then declines another item.
    void bewaar(std::initializer_list<MessageBox::Button> antwoorden)
    {
        for (MessageBox::Button a : antwoorden)
            MessageBox::setNextAnswer(a);
        klik("cmdOpslaan");
    }
    QString rij(const QString& nr) { return omg->waarde(kRij.arg(nr)); }
    // Gives an empty text when nothing was shown, so a comparison fails with a readable difference
    // where last() on an empty list would be undefined.
    QString laatsteMelding()
    {
        return MessageBox::shown().isEmpty() ? QString() : MessageBox::shown().last().text;
    }
    // The highlight is read from the Base colour of the palette, the background of an entry field.
    bool gemarkeerd(QWidget* v) { return v->palette().color(QPalette::Base) == Stijl::Markering; }

public:
    TstFrmBoekenRecord() : EditorBediening("tblBoeken", "Nummer") {}

private slots:
    // Qt Test runs this before each test function and each data row, so a test may change rows and
    // lists freely without affecting the next one.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // The record of shown messages is static and would otherwise still hold those of the
        // previous test, which upsets the checks on their number.
        MessageBox::clear();
        schrijfLijst("GenreBoek.txt", "Roman\r\n0 - Algemeen\r\navontuur\r\nDetective\r\n");
        schrijfLijst("GenreCD.txt", " - - -\r\nPop\r\nJazz\r\n");
        // This list ends its lines with LF and the others here use CR LF, so both forms are read
        // in ordinary tests too.
        schrijfLijst("GenreDVD.txt", " - - -\nActie\n");
        schrijfLijst("UitgeverBoeken.txt", " - - -\r\nLannoo\r\nAverbode\r\n");
        schrijfLijst("Taal.txt", "Nederlands\r\nFrans\r\n");
        schrijfLijst("Doelgroep.txt", " - - -\r\nKleuters\r\nVolwassenen\r\n");
        schrijfLijst("UitgeverTijdschrift.txt", " - - -\r\nRoularta\r\n");
        schrijfLijst("Aantal.txt", "1\r\n2\r\n3\r\n10\r\n");
        // The three rows differ in what they serve for: a CD with two discs that can be changed, a
        // book that is lent out (Uitgeleend -1), and an item whose kind, Strip, is not in the list
        // of kinds. Several tests count on exactly three rows being there.
        omg->sql(
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Auteur, Uitgever, Genre, Prijs, ISBN, Uitgeleend, "
            "Taal, Doelgroep, Uitgever2, Jaargang, Aantal, InvoerDatum) VALUES "
            "('CDCD-0001','Liedjes','CD','Zanger',' - - -','Pop',12.5,'',0,'Frans','Kleuters',NULL,"
            "'2010',2,'2020-03-04'),"
            "('BOEK-0002','Het bos','BOEK','Auteur',' - - -','Roman',10,'978',-1,'Nederlands',' - - -',"
            "NULL,'2011',1,'2021-05-06'),"
            "('STRP-0003','Kuifje','Strip','Hergé','Lannoo','Avontuur',8,'1',0,'Nederlands',' - - -',"
            "NULL,'2012',1,'2022-07-08')");
        omg->openVerbinding();
    }
    // Runs after a failed test as well. The editor goes first, while the library and its folder
    // still exist, and omg goes last. Deleting e is harmless when the editor has already closed,
    // since the pointer is null by then.
    void cleanup()
    {
        delete e;
        Modaal::vergeet();
        // A test that leaves an entry in this list fails here, even when its own checks all
        // passed.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // Checks the start values of an empty form, then saves with just a number and a title, so the
    // stored row shows what the editor fills in for everything else.
    void nieuwBoekInHoofdletters()
    {
        open(true);
        QCOMPARE(w<QLabel>("lblTitel")->text(), QStringLiteral("TOEVOEGEN"));
        QCOMPARE(nummer()->displayText(), QStringLiteral("____-____"));
        // The expected year and date are constants, so the test needs the editor to work with 15
        // December 2026 on whatever day it is run.
        QCOMPARE(box("cboJaargang")->currentText(), QStringLiteral("2026"));
        QCOMPARE(box("cboJaargang")->count(), 35);
        QCOMPARE(box("cboAard")->currentText(), QStringLiteral("BOEK"));
        QCOMPARE(box("cboLijstBoek")->currentText(), QStringLiteral("0 - Algemeen"));
        QCOMPARE(w<QLabel>("lblDatum")->text(), QStringLiteral("15/12/2026"));
        QCOMPARE(w<QLineEdit>("txtMunt")->text(), QStringLiteral("€"));
        QCOMPARE(w<QLabel>("lblStatus")->text(), QString());

        typNummer(QStringLiteral("abcd1234"));
        typ("txtTitel", QStringLiteral("De kat")); // leaves the number field
        // The mask turns letters into capitals and supplies the dash: typing abcd1234 gives
        // ABCD-1234.
        QCOMPARE(nummer()->text(), QStringLiteral("ABCD-1234"));
        bewaar({MessageBox::Ok, MessageBox::Nee});
        const auto getoond = MessageBox::shown();
        QCOMPARE(getoond.size(), 2);
        QCOMPARE(getoond[0].text,
                 QStringLiteral("Het item (boek-CD-DVD of Tijdschrift) werd toegevoegd aan de database."));
        QCOMPARE(getoond[0].icon, MessageBox::Information);
        QCOMPARE(getoond[0].title, QStringLiteral("Lendix"));
        QCOMPARE(getoond[1].text, QStringLiteral("Nog een item (boek-CD-DVD of Tijdschrift) toevoegen ?"));
        QCOMPARE(getoond[1].buttons, MessageBox::Buttons(MessageBox::Ja | MessageBox::Nee));
        // Empty price 0, empty author one blank, one copy, no magazine publisher, not lent.
        QCOMPARE(rij(QStringLiteral("ABCD-1234")),
                 QStringLiteral("ABCD-1234|De kat|BOEK| | - - -|0 - Algemeen|0.00||0|Nederlands| - - -|NULL|"
                                "2026|1|2026-12-15"));
        // The editor is destroyed through the event loop some time after the click, so the check
        // is repeated until the pointer is null.
        QTRY_VERIFY(!e); // Nee closes
    }

    // The first item is a CD on purpose: that changes the layout and the genre list, so the return
    // to BOEK afterwards shows that the form really was reset.
    void nogEenItem()
    {
        open(true);
        typNummer(QStringLiteral("EEEE0001"));
        typ("txtTitel", QStringLiteral("Een"));
        kies("cboAard", QStringLiteral("CD"));
        bewaar({MessageBox::Ok, MessageBox::Ja});
        // Ja: the form is empty for the next item, still adding.
        QVERIFY(e && e->isVisible());
        QCOMPARE(nummer()->displayText(), QStringLiteral("____-____"));
        QCOMPARE(w<QLineEdit>("txtTitel")->text(), QString());
        QCOMPARE(box("cboAard")->currentText(), QStringLiteral("BOEK"));
        // The first item had the genre list for CDs on screen, so the list for books has to come
        // back together with the kind.
        QVERIFY(!box("cboLijstBoek")->isHidden());
        QVERIFY(nummer()->hasFocus());
        typNummer(QStringLiteral("EEEE0002"));
        typ("txtTitel", QStringLiteral("Twee"));
        bewaar({MessageBox::Ok, MessageBox::Nee});
        // No kind was picked for the second item. Its stored BOEK shows that the CD of the first
        // item was not carried over into the data.
        QCOMPARE(omg->waarde(QStringLiteral(
                     "SELECT group_concat(Nummer||Aard) FROM tblBoeken WHERE Nummer LIKE 'EEEE%'")),
                 QStringLiteral("EEEE-0001CD,EEEE-0002BOEK"));
    }

    // Keyboard only, as a librarian types a pile of items: an arrow key in a list moves on from the
    // entry the list shows, also after the form was emptied for the next item.
    void tweeItemsMetToetsenbord()
    {
        open(true);
        QVERIFY(nummer()->hasFocus());
        // Enters one item from the number to the save button, with the number of arrow presses for
        // the kind and the year as arguments. It expects the focus in the number field at the
        // start and checks that it is there again at the end, so calls can follow one another. A
        // QVERIFY that fails in here returns from the lambda alone.
        const auto item = [&](const QString& nr, int aardOmlaag, int jaarOmhoog) {
            tik(nr);
            tabNaar("cboAard");
            toets(Qt::Key_Down, aardOmlaag);
            tabNaar("txtTitel");
            tik(QStringLiteral("Titel ") + nr);
            tabNaar("cboJaargang");
            toets(Qt::Key_Up, jaarOmhoog);
            tabNaar("cboTaal");
            toets(Qt::Key_Up); // from Nederlands to Frans
            tabNaar("cmdOpslaan");
            // Both answers must be waiting before the space bar presses the button, because the
            // boxes come up during that key press.
            MessageBox::setNextAnswer(MessageBox::Ok);
            MessageBox::setNextAnswer(MessageBox::Ja);
            toets(Qt::Key_Space);
            QVERIFY(nummer()->hasFocus());
        };
        item(QStringLiteral("EEEE0001"), 1, 1);
        // Different counts reveal a list that moves on from the previous item. From BOEK two steps
        // down is DVD, while from a leftover CD it would be Tijdschrift. From 2026 two steps up is
        // 2024, while from a leftover 2025 it would be 2023.
        item(QStringLiteral("EEEE0002"), 2, 2);
        QCOMPARE(
            omg->waarde(QStringLiteral("SELECT group_concat(Nummer||' '||Aard||' '||Jaargang||' '||Taal, "
                                       "'|') FROM tblBoeken WHERE Nummer LIKE 'EEEE%'")),
            QStringLiteral("EEEE-0001 CD 2025 Frans|EEEE-0002 DVD 2024 Frans"));
    }

    // Goes through the checks on saving in turn: an untouched number, a number with open places,
    // and a full number without a title. None of the three may write a row.
    void nummerControles()
    {
        open(true);
        typ("txtTitel", QStringLiteral("Titel"));
        // Untouched: only the focus goes back.
        klik("cmdOpslaan");
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(nummer()->hasFocus());
        // A position left open.
        typNummer(QStringLiteral("ab1234"));
        // The digit 1 fits no letter place, so it jumps to the first digit place and leaves two
        // letter places open.
        QCOMPARE(nummer()->displayText(), QStringLiteral("AB__-1234"));
        bewaar({MessageBox::Ok});
        QCOMPARE(laatsteMelding(), QStringLiteral("Er zijn 4 letters en 4 cijfers vereist."));
        QCOMPARE(MessageBox::shown().last().icon, MessageBox::Warning);
        QVERIFY(gemarkeerd(nummer()));
        QVERIFY(nummer()->hasFocus());
        QCOMPARE(nummer()->selectedText(), nummer()->displayText()); // all of it selected
        // Leaving the field takes the highlight away.
        w<QLineEdit>("txtTitel")->setFocus();
        // The highlight belongs to the refused attempt and is gone once the focus moves on,
        // without a new save.
        QCOMPARE(nummer()->palette().color(QPalette::Base), Stijl::Invoer);
        // A full number without a title: the focus goes to the title, nothing is written.
        typNummer(QStringLiteral("abcd1234"));
        typ("txtTitel", QString());
        // The explicit clear makes sure the title is empty, however typ treats an empty text.
        w<QLineEdit>("txtTitel")->clear();
        // The warning about the letters and digits is still on record. It has to go before the
        // next check can say that this click showed nothing.
        MessageBox::clear();
        klik("cmdOpslaan");
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(w<QLineEdit>("txtTitel")->hasFocus());
        // The count equals the three rows from init, so nothing was added by these attempts.
        QCOMPARE(omg->waarde(QStringLiteral("SELECT count(*) FROM tblBoeken")), QStringLiteral("3"));
    }

    // A click anywhere in the empty number field starts the typing at its first place.
    void klikInLeegNummer_data()
    {
        QTest::addColumn<double>("waar"); // part of the shown mask's width; 2: beyond its end
        QTest::addColumn<bool>("dubbel");
        // Of the nine shown characters 0.3 falls near the third, a letter place, and 0.7 near the
        // seventh, a digit place. A cursor left where the click landed would therefore spoil the
        // number in different ways.
        QTest::newRow("in de letters") << 0.3 << false;
        QTest::newRow("in de cijfers") << 0.7 << false;
        QTest::newRow("achter het masker") << 2.0 << false;
        QTest::newRow("dubbelklik") << 0.8 << true;
    }
    void klikInLeegNummer()
    {
        QFETCH(double, waar);
        QFETCH(bool, dubbel);
        open(true);
        // Measures displayText, which includes the prompt characters and the dash, because that is
        // what is drawn in an empty number field.
        const int breedte = QFontMetrics(nummer()->font()).horizontalAdvance(nummer()->displayText());
        // Starts 4 pixels in from the left and stays 4 pixels away from the right edge. The value
        // 2.0 is meant to land past the mask and is held inside the widget by qMin, so the click
        // still reaches the field.
        const QPoint punt(qMin(4 + int(waar * breedte), nummer()->width() - 4), nummer()->height() / 2);
        typ("txtTitel", QStringLiteral("Titel")); // the focus is elsewhere, as after typing the title
        QTest::mouseClick(nummer(), Qt::LeftButton, {}, punt);
        if (dubbel) { // the second click of a double click, with the events a window system sends
            QTest::mousePress(nummer(), Qt::LeftButton, {}, punt);
            QTest::mouseDClick(nummer(), Qt::LeftButton, {}, punt);
            QTest::mouseRelease(nummer(), Qt::LeftButton, {}, punt);
        }
        QVERIFY(nummer()->hasFocus());
        // All eight characters arrive only if typing starts at the first place. Started among the
        // digits, the letters would find no place.
        tik(QStringLiteral("cddv0001"));
        QCOMPARE(nummer()->text(), QStringLiteral("CDDV-0001"));
    }

    // Pastes through the clipboard first and then calls the fitting rule directly for cases of
    // length, separator and start position.
    void plakkenMoetPassen()
    {
        open(true);
        nummer()->setFocus();
        // Digits where letters belong: refused whole, not fitted in part.
        QApplication::clipboard()->setText(QStringLiteral("AB12-3456"));
        QTest::keySequence(nummer(), QKeySequence::Paste);
        QCOMPARE(nummer()->displayText(), QStringLiteral("____-____"));
        // Small letters are accepted and become capitals, and a dash in the pasted text falls on
        // the dash of the mask.
        QApplication::clipboard()->setText(QStringLiteral("wxyz-9876"));
        QTest::keySequence(nummer(), QKeySequence::Paste);
        QCOMPARE(nummer()->text(), QStringLiteral("WXYZ-9876"));
        // Five digits for four digit places: text that is too long does not fit, even though its
        // first nine characters would.
        QVERIFY(!EditorBasis::pastInMasker(QStringLiteral(">aaaa-0000;_"), 0, QStringLiteral("ABCD-12345")));
        // The dash may be left out: eight characters fill the eight places around it.
        QVERIFY(EditorBasis::pastInMasker(QStringLiteral(">aaaa-0000;_"), 0, QStringLiteral("ABCD1234")));
        // The second argument is the place where the paste begins. From place 2 in this mask three
        // digit places remain, just enough for 123.
        QVERIFY(EditorBasis::pastInMasker(QStringLiteral(">aa000;_"), 2, QStringLiteral("123")));
    }

    // The duplicate check runs when adding and when the number changed, never for an unchanged number.
    void dubbelAlleenBijAnderNummer()
    {
        openVoorWijzigen(QStringLiteral("CDCD-0001"));
        QCOMPARE(w<QLabel>("lblTitel")->text(), QStringLiteral("AANPASSEN"));
        typ("txtTitel", QStringLiteral("Nieuwe liedjes"));
        bewaar({MessageBox::Ok});
        // One message means no duplicate warning, although CDCD-0001 is in the table: the row
        // found there is the item being changed. There is also no question about a next item, as
        // that follows adding.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(
            laatsteMelding(),
            QStringLiteral("De wijzigingen aan het item (boek-CD-DVD of Tijdschrift) werden opgeslagen."));
        // After a saved change the editor closes by itself.
        QTRY_VERIFY(!e);
        // Everything else stays as stored, the disc count and the date too.
        QCOMPARE(rij(QStringLiteral("CDCD-0001")),
                 QStringLiteral(
                     "CDCD-0001|Nieuwe liedjes|CD|Zanger| - - -|Pop|12.50||0|Frans|Kleuters|NULL|2010|2|"
                     "2020-03-04"));

        openVoorWijzigen(QStringLiteral("CDCD-0001"));
        // Selects the old number so that the new one replaces it and does not run into it.
        nummer()->selectAll();
        typNummer(QStringLiteral("STRP0003"));
        bewaar({MessageBox::Ok});
        // The message shows the number as the mask formats it, with capitals and dash, whatever
        // way it was typed.
        QVERIFY(laatsteMelding().startsWith(
            QStringLiteral("Deze nieuwe ingave kan niet toegevoegd worden want STRP-0003 bestaat reeds")));
        QVERIFY(gemarkeerd(nummer()));
        QVERIFY(e && e->isVisible());
        // The row keeps the title from the first part, so the refused save changed nothing.
        QCOMPARE(omg->waarde(QStringLiteral("SELECT Titel FROM tblBoeken WHERE Nummer = 'CDCD-0001'")),
                 QStringLiteral("Nieuwe liedjes"));
        // The refused editor is still open and has to go before the next one is opened.
        delete e;

        open(true);
        // Typed in small letters, the number still collides with the stored CDCD-0001, since the
        // mask has made capitals of it before the check.
        typNummer(QStringLiteral("cdcd0001"));
        typ("txtTitel", QStringLiteral("Nog eens"));
        bewaar({MessageBox::Ok});
        QVERIFY(laatsteMelding().contains(QStringLiteral("want CDCD-0001 bestaat reeds in de database.")));
        QCOMPARE(omg->waarde(QStringLiteral("SELECT count(*) FROM tblBoeken")), QStringLiteral("3"));
    }

    // An item stored without an entry date can be changed, and stays without one.
    void zonderInvoerDatum()
    {
        // The date is emptied before the editor opens, so the editor loads a row with a NULL in
        // it.
        omg->sql("UPDATE tblBoeken SET InvoerDatum = NULL WHERE Nummer = 'CDCD-0001'");
        openVoorWijzigen(QStringLiteral("CDCD-0001"));
        typ("txtTitel", QStringLiteral("Nieuwe liedjes"));
        bewaar({MessageBox::Ok});
        QCOMPARE(
            laatsteMelding(),
            QStringLiteral("De wijzigingen aan het item (boek-CD-DVD of Tijdschrift) werden opgeslagen."));
        // Uses a query of its own with ifnull around the date, because kRij would return NULL for
        // the whole row here.
        QCOMPARE(omg->waarde(QStringLiteral("SELECT Titel||'|'||ifnull(InvoerDatum,'NULL') FROM tblBoeken "
                                            "WHERE Nummer = 'CDCD-0001'")),
                 QStringLiteral("Nieuwe liedjes|NULL"));
    }

    // The expected text holds the picked value where the kind shows that box, and the start value
    // where it does not. Uitgever2 is NULL for the kinds that have no such box.
    void discEnUitgevers_data()
    {
        QTest::addColumn<QString>("aard");
        QTest::addColumn<QString>("verwacht"); // Uitgever|Uitgever2|Aantal
        QTest::newRow("CD") << "CD"
                            << " - - -|NULL|2";
        QTest::newRow("DVD") << "DVD"
                             << " - - -|NULL|3";
        QTest::newRow("BOEK") << "BOEK"
                              << "Lannoo|NULL|1";
        QTest::newRow("Tijdschrift") << "Tijdschrift"
                                     << " - - -|Roularta|1";
    }
    // Fills whichever boxes the chosen kind puts on screen, without knowing the layout itself. A
    // wrong box on screen then shows up as a wrong stored value.
    void discEnUitgevers()
    {
        QFETCH(QString, aard);
        QFETCH(QString, verwacht);
        open(true);
        typNummer(QStringLiteral("ABCD0001"));
        typ("txtTitel", QStringLiteral("Iets"));
        kies("cboAard", aard);
        // Pick in every box of the third row that is shown.
        if (!box("cboAantal")->isHidden())
            kies("cboAantal", aard == QLatin1String("CD") ? QStringLiteral("2") : QStringLiteral("3"));
        // isHidden tells whether the editor hid this box itself, so the answer does not depend on
        // the window being on screen.
        if (!box("cboUitgever")->isHidden())
            kies("cboUitgever", QStringLiteral("Lannoo"));
        if (!box("cboUitgever2")->isHidden())
            kies("cboUitgever2", QStringLiteral("Roularta"));
        bewaar({MessageBox::Ok, MessageBox::Nee});
        QCOMPARE(omg->waarde(
                     QStringLiteral("SELECT Aard||'|'||Uitgever||'|'||ifnull(Uitgever2,'NULL')||'|'||Aantal "
                                    "FROM tblBoeken WHERE Nummer = 'ABCD-0001'")),
                 aard + QLatin1Char('|') + verwacht);
    }

    // Fills every field of a book first and then changes the kind, which separates the values that
    // are reset from those that survive. After that it walks through the other kinds and ends with
    // a typed kind.
    void aardKiezen()
    {
        open(true);
        typNummer(QStringLiteral("ABCD0001"));
        typ("txtTitel", QStringLiteral("Titel"));
        typ("txtAuteur", QStringLiteral("Schrijver"));
        typ("txtPrijs", QStringLiteral("12,5"));
        typ("txtISBN", QStringLiteral("978-90"));
        kies("cboJaargang", QStringLiteral("2010"));
        kies("cboTaal", QStringLiteral("Frans"));
        kies("cboDoelgroep", QStringLiteral("Kleuters"));
        kies("cboUitgever", QStringLiteral("Lannoo"));
        kies("cboLijstBoek", QStringLiteral("Roman"));
        // Picking a genre copies it into txtGenre, which is the field the next checks follow.
        QCOMPARE(w<QLineEdit>("txtGenre")->text(), QStringLiteral("Roman"));
        QVERIFY(!w("txtISBN")->isHidden());

        kies("cboAard", QStringLiteral("CD"));
        // Reset: language, target group, publishers, genre; the disc count shows with its star.
        QCOMPARE(box("cboTaal")->currentText(), QStringLiteral("Nederlands"));
        QCOMPARE(box("cboDoelgroep")->currentText(), QStringLiteral(" - - -"));
        QCOMPARE(box("cboUitgever")->currentText(), QStringLiteral(" - - -"));
        QCOMPARE(w<QLineEdit>("txtGenre")->text(), QStringLiteral(" - - -"));
        // Each kind on this path is checked for its own genre box: the one for books disappears
        // and the one for CDs takes its place, with its start entry.
        QVERIFY(box("cboLijstBoek")->isHidden());
        QVERIFY(!box("cboLijstCD")->isHidden());
        QCOMPARE(box("cboLijstCD")->currentText(), QStringLiteral(" - - -"));
        QVERIFY(!box("cboAantal")->isHidden());
        QCOMPARE(box("cboAantal")->currentText(), QStringLiteral("1"));
        QVERIFY(!w("lblSterAantal")->isHidden());
        QCOMPARE(w<QLabel>("lblDerde")->text(), QStringLiteral("Aantal discs :"));
        QCOMPARE(w<QLabel>("lblAuteur")->text(), QStringLiteral("Artiest :"));
        // A CD has no ISBN on screen, but the field keeps its text, as checked further down.
        // Hiding is not clearing.
        QVERIFY(w("txtISBN")->isHidden());
        // Kept: number, title, author, price, ISBN, year.
        QCOMPARE(nummer()->text(), QStringLiteral("ABCD-0001"));
        QCOMPARE(w<QLineEdit>("txtTitel")->text(), QStringLiteral("Titel"));
        QCOMPARE(w<QLineEdit>("txtAuteur")->text(), QStringLiteral("Schrijver"));
        QCOMPARE(w<QLineEdit>("txtPrijs")->text(), QStringLiteral("12,50")); // shown with two decimals
        QCOMPARE(w<QLineEdit>("txtISBN")->text(), QStringLiteral("978-90"));
        QCOMPARE(box("cboJaargang")->currentText(), QStringLiteral("2010"));

        kies("cboAard", QStringLiteral("DVD"));
        QCOMPARE(w<QLabel>("lblAuteur")->text(), QStringLiteral("Acteur(s) :"));
        QVERIFY(!box("cboLijstDVD")->isHidden());
        kies("cboAard", QStringLiteral("Tijdschrift"));
        // The author is hidden for a magazine while its text stays in the field, which matters for
        // the save at the end.
        QVERIFY(w("txtAuteur")->isHidden());
        QVERIFY(w("lblAuteur")->isHidden());
        QCOMPARE(w<QLabel>("lblJaar")->text(), QStringLiteral("Jaargang :"));
        QCOMPARE(w<QLabel>("lblDerde")->text(), QStringLiteral("Uitgever :"));
        QVERIFY(!box("cboUitgever2")->isHidden());
        QVERIFY(box("cboUitgever")->isHidden());
        QVERIFY(!box("cboLijstBoek")->isHidden());
        // Magazines use the genre list for books, so the genre returns to the start entry of that
        // list.
        QCOMPARE(w<QLineEdit>("txtGenre")->text(), QStringLiteral("0 - Algemeen"));

        // A kind typed, not picked: saved as typed, the layout stays.
        typInBox("cboAard", QStringLiteral("Strip"));
        // The box for the magazine publisher is still there, so typing a kind did not switch the
        // layout as picking one does.
        QVERIFY(!box("cboUitgever2")->isHidden());
        bewaar({MessageBox::Ok, MessageBox::Nee});
        // The author is stored although the field was hidden at the time, and the price typed as
        // 12,5 arrives as the number 12.5.
        QCOMPARE(
            omg->waarde(QStringLiteral("SELECT Aard||'|'||Auteur||'|'||printf('%.2f',Prijs) FROM tblBoeken "
                                       "WHERE Nummer = 'ABCD-0001'")),
            QStringLiteral("Strip|Schrijver|12.50"));
    }

    // The genre that is stored is the last one picked, or the start entry when nothing was picked.
    // Text typed into the box does not count.
    void getypteGenreNietBewaard()
    {
        open(true);
        typNummer(QStringLiteral("ABCD0001"));
        typ("txtTitel", QStringLiteral("Titel"));
        typInBox("cboLijstBoek", QStringLiteral("Gedichten")); // typed: the start text stays
        // Ja empties the form, so the second item starts again without a pick.
        bewaar({MessageBox::Ok, MessageBox::Ja});
        typNummer(QStringLiteral("ABCD0002"));
        typ("txtTitel", QStringLiteral("Titel"));
        kies("cboLijstBoek", QStringLiteral("Detective"));
        typInBox("cboLijstBoek", QStringLiteral("Gedichten")); // the last pick stays
        bewaar({MessageBox::Ok, MessageBox::Nee});
        QCOMPARE(omg->waarde(QStringLiteral(
                     "SELECT group_concat(Genre, '|') FROM tblBoeken WHERE Nummer LIKE 'ABCD%'")),
                 QStringLiteral("0 - Algemeen|Detective"));
    }

    // Clearing during a change empties the fields but does not turn the change into an addition.
    // The save at the end therefore has to update the same row, under another number.
    void wissenBijWijzigen()
    {
        openVoorWijzigen(QStringLiteral("CDCD-0001"));
        QVERIFY(!box("cboLijstCD")->isHidden());
        QCOMPARE(box("cboLijstCD")->currentText(), QStringLiteral("Pop"));
        QCOMPARE(box("cboAantal")->currentText(), QStringLiteral("2"));
        QCOMPARE(box("cboTaal")->currentText(), QStringLiteral("Frans"));
        QCOMPARE(w<QLabel>("lblStatus")->text(), QStringLiteral("aanwezig"));
        QCOMPARE(w<QLabel>("lblDatum")->text(), QStringLiteral("04/03/2020"));
        klik("cmdWissen");
        QCOMPARE(nummer()->displayText(), QStringLiteral("____-____"));
        QCOMPARE(w<QLineEdit>("txtTitel")->text(), QString());
        QCOMPARE(w<QLineEdit>("txtAuteur")->text(), QString());
        QCOMPARE(w<QLineEdit>("txtPrijs")->text(), QString());
        QCOMPARE(box("cboAard")->currentText(), QStringLiteral("BOEK"));
        QCOMPARE(box("cboTaal")->currentText(), QStringLiteral("Nederlands"));
        // The year goes to the start value for a new item, not back to the stored 2010.
        QCOMPARE(box("cboJaargang")->currentText(), QStringLiteral("2026"));
        QVERIFY(!box("cboLijstBoek")->isHidden());
        QVERIFY(nummer()->hasFocus());
        // Still changing that item, with its date and status.
        QCOMPARE(w<QLabel>("lblTitel")->text(), QStringLiteral("AANPASSEN"));
        QCOMPARE(w<QLabel>("lblDatum")->text(), QStringLiteral("04/03/2020"));
        QCOMPARE(w<QLabel>("lblStatus")->text(), QStringLiteral("aanwezig"));
        typNummer(QStringLiteral("wxyz0009"));
        typ("txtTitel", QStringLiteral("Nieuw"));
        bewaar({MessageBox::Ok});
        // Still three rows: CDCD-0001 was renumbered to WXYZ-0009 and no fourth row was added.
        QCOMPARE(omg->waarde(QStringLiteral("SELECT count(*) FROM tblBoeken")), QStringLiteral("3"));
        // Fields left alone after clearing are stored with their start values, such as one copy
        // where there were two discs. The entry date is the old one, not that of today.
        QCOMPARE(
            rij(QStringLiteral("WXYZ-0009")),
            QStringLiteral("WXYZ-0009|Nieuw|BOEK| | - - -|0 - Algemeen|0.00||0|Nederlands| - - -|NULL|2026|1|"
                           "2020-03-04"));
    }

    // A lent item is shown, not offered for change: nothing typed or picked changes a field, each
    // looks as a read-only field with its text readable (the currency sign too), only SLUITEN works
    // and a line says why.
    void uitgeleendItemVergrendeld()
    {
        openVoorWijzigen(QStringLiteral("BOEK-0002"));
        QCOMPARE(w<QLabel>("lblStatus")->text(), QStringLiteral("uitgeleend"));
        QVERIFY(w("lblStatus2")->isVisible());
        QCOMPARE(w<QLabel>("lblStatus2")->text(),
                 QStringLiteral("Dit item is uitgeleend en kan pas aangepast worden als het ingeleverd is."));
        QVERIFY(w("lblHintAard")->isHidden());
        QVERIFY(w("lblHintPrijs")->isHidden());
        QList<QWidget*> velden;
        // Skips the line edit inside a box, because the box itself is collected in the next loop
        // and would otherwise count twice.
        for (QLineEdit* v : e->findChildren<QLineEdit*>())
            if (v->isVisible() && !qobject_cast<QComboBox*>(v->parent()))
                velden << v;
        for (QComboBox* c : e->findChildren<QComboBox*>())
            if (c->isVisible())
                velden << c;
        QCOMPARE(velden.size(), 12); // a book's six text fields, the currency among them, and six boxes
        // The static_cast relies on the list holding nothing but boxes and line edits, as the two
        // loops above make sure.
        const auto tekst = [](QWidget* v) {
            auto* c = qobject_cast<QComboBox*>(v);
            return c ? c->currentText() : static_cast<QLineEdit*>(v)->text();
        };
        for (QWidget* v : velden) {
            const QString naam = v->objectName();
            const QString voor = tekst(v);
            // A click, typed characters and an arrow key are tried in turn, because a box can
            // change by its list as well as by its text.
            QTest::mouseClick(v, Qt::LeftButton);
            QTest::keyClicks(v, QStringLiteral("9x"));
            QTest::keyClick(v, Qt::Key_Down);
            QCOMPARE(tekst(v), voor);
            // Grey beside the text, where an entry field is yellow; the text itself dark.
            const QImage beeld = v->grab().toImage();
            auto* c = qobject_cast<QComboBox*>(v);
            // For a box the rectangle is that of its line edit, which keeps the sample point away
            // from the arrow button on the right.
            const QRect vak = c ? c->lineEdit()->geometry() : v->rect();
            // Three pixels in from the right edge and halfway down is taken as background beside
            // the text. Widget coordinates serve as image coordinates here, which holds at a
            // device pixel ratio of 1.
            const QColor naast = beeld.pixelColor(vak.right() - 3, vak.center().y());
            QVERIFY2(naast == Stijl::Achtergrond, qPrintable(naam + QLatin1Char(' ') + naast.name()));
            // Looks for one dark pixel, a grey value under 80, and stops at the first. Just the
            // left half is searched, so the arrow of a box cannot pass for text.
            bool donker = false;
            for (int y = 0; y < beeld.height() && !donker; ++y)
                for (int x = 0; x < beeld.width() / 2 && !donker; ++x)
                    donker = qGray(beeld.pixel(x, y)) < 80;
            QVERIFY2(donker, qPrintable(naam));
        }
        for (const char* knop : {"cmdOpslaan", "cmdWissen", "cmdAanpassen", "cmdVernieuwen", "cmdBarcode"})
            QVERIFY2(!w(knop)->isEnabled(), knop);
        QVERIFY(w("cmdSluiten")->isEnabled());
        // Escape has to close the editor as well, even with the other buttons disabled.
        QTest::keyClick(e, Qt::Key_Escape);
        QTRY_VERIFY(!e);
        // The row is the one from init, still lent, so the attempts in the loop did not reach the
        // database either.
        QCOMPARE(
            rij(QStringLiteral("BOEK-0002")),
            QStringLiteral("BOEK-0002|Het bos|BOEK|Auteur| - - -|Roman|10.00|978|-1|Nederlands| - - -|NULL|"
                           "2011|1|2021-05-06"));
    }

    // A kind that is not in the list is shown as stored and gets the layout of a book. Changing
    // the price must leave that kind and the other values as they were.
    void onbekendeAard()
    {
        openVoorWijzigen(QStringLiteral("STRP-0003"));
        QCOMPARE(box("cboAard")->currentText(), QStringLiteral("Strip"));
        QVERIFY(!box("cboLijstBoek")->isHidden());
        // The genre list written by init has avontuur in small letters. The box shows the stored
        // Avontuur, so loading does not swap it for the entry in the list.
        QCOMPARE(box("cboLijstBoek")->currentText(), QStringLiteral("Avontuur"));
        QCOMPARE(w<QLabel>("lblAuteur")->text(), QStringLiteral("Auteur :"));
        QVERIFY(!box("cboUitgever")->isHidden());
        QCOMPARE(box("cboUitgever")->currentText(), QStringLiteral("Lannoo"));
        typ("txtPrijs", QStringLiteral("9,75"));
        bewaar({MessageBox::Ok});
        QCOMPARE(rij(QStringLiteral("STRP-0003")),
                 QStringLiteral(
                     "STRP-0003|Kuifje|Strip|Hergé|Lannoo|Avontuur|9.75|1|0|Nederlands| - - -|NULL|2012|1|"
                     "2022-07-08"));
    }

    void lijstenInBeideTekensets()
    {
        // Windows-1252 with CR LF and a blank line; UTF-8 with LF; the disc counts in file order.
        schrijfLijst("GenreBoek.txt", "Po\xebzie\r\n\r\nab\r\n0 - Algemeen\r\nAvontuur\r\n");
        // The a after the cedilla is written as \x61 because a hex escape takes in every hex digit
        // that follows: \xa7a would be read as one number.
        schrijfLijst("Taal.txt", "Nederlands\nFran\xc3\xa7\x61is\nengels\n");
        schrijfLijst("Aantal.txt", "3\r\n1\r\n2\r\n");
        // The editor reads the lists while opening, so they have to be written before this line.
        open(true);
        const auto items = [](QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        // The blank line in the file becomes an empty entry and sorts first. Capitals do not count
        // in the order: ab comes before Avontuur, where an order by character code would put the A
        // first.
        QCOMPARE(items(box("cboLijstBoek")),
                 (QStringList{QString(), QStringLiteral("0 - Algemeen"), QStringLiteral("ab"),
                              QStringLiteral("Avontuur"), QStringLiteral("Poëzie")}));
        QCOMPARE(items(box("cboTaal")), (QStringList{QStringLiteral("engels"), QStringLiteral("Français"),
                                                     QStringLiteral("Nederlands")}));
        // Left in file order, since sorting as text would put 10 before 2.
        QCOMPARE(items(box("cboAantal")), (QStringList{"3", "1", "2"}));
        QCOMPARE(items(box("cboAard")), (QStringList{"BOEK", "CD", "DVD", "Tijdschrift"}));
    }

    // Follows a missing list from opening, through a refused save and a failed reload, to recovery
    // once the file is back.
    void ontbrekendeLijst()
    {
        QVERIFY(QFile::remove(omg->pad() + QStringLiteral("/Data/Taal.txt")));
        // The error box appears while the editor opens, so its answer must be queued before that.
        MessageBox::setNextAnswer(MessageBox::Ok);
        open(true);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Er is een fout opgetreden."));
        QVERIFY(laatsteMelding().startsWith(QStringLiteral("Fout nummer : 53\n")));
        QVERIFY(laatsteMelding().contains(QStringLiteral("Taal.txt")));
        // Loading stopped there: the lists before are filled, this one and the ones after are empty.
        QCOMPARE(box("cboUitgever")->count(), 3);
        QCOMPARE(box("cboTaal")->count(), 0);
        QCOMPARE(box("cboDoelgroep")->count(), 0);
        QCOMPARE(box("cboAantal")->count(), 0);
        // Saving is refused with the error box until the lists are back.
        typNummer(QStringLiteral("ABCD0001"));
        typ("txtTitel", QStringLiteral("Titel"));
        bewaar({MessageBox::Ok});
        QVERIFY(laatsteMelding().startsWith(QStringLiteral("Fout nummer : ")));
        QCOMPARE(omg->waarde(QStringLiteral("SELECT count(*) FROM tblBoeken")), QStringLiteral("3"));
        // VERNIEUWEN with the list still missing: the error again, and the form is not cleared.
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik("cmdVernieuwen");
        QVERIFY(laatsteMelding().contains(QStringLiteral("Taal.txt")));
        // The lists are read before the form is cleared, so a failed reload costs the user no
        // input.
        QCOMPARE(w<QLineEdit>("txtTitel")->text(), QStringLiteral("Titel"));
        schrijfLijst("Taal.txt", "Nederlands\r\nDuits\r\n");
        const int getoond = int(MessageBox::shown().size());
        klik("cmdVernieuwen");
        // The same number of messages as before the click: this reload ran without an error box.
        QCOMPARE(MessageBox::shown().size(), getoond);
        QCOMPARE(box("cboTaal")->count(), 2);
        QCOMPARE(box("cboAantal")->count(), 4);
        // A successful reload does clear the form, which is why number and title are typed again
        // below.
        QCOMPARE(w<QLineEdit>("txtTitel")->text(), QString());
        typNummer(QStringLiteral("ABCD0001"));
        typ("txtTitel", QStringLiteral("Titel"));
        bewaar({MessageBox::Ok, MessageBox::Nee});
        QCOMPARE(omg->waarde(QStringLiteral("SELECT Taal FROM tblBoeken WHERE Nummer = 'ABCD-0001'")),
                 QStringLiteral("Nederlands"));
    }

    // Takes the button for editing the lists through its four outcomes: declined, cancelled in the
    // file dialog, opened in an editor, and no editor available. The recorded messages add up over
    // the whole test, so the expected counts do too.
    void aanpassenVanLijsten()
    {
        open(true);
        MessageBox::setNextAnswer(MessageBox::Nee);
        klik("cmdAanpassen");
        const MessageBox::Shown vraag = MessageBox::shown().last();
        QCOMPARE(vraag.title, QStringLiteral("EVEN  OPLETTEN !"));
        QCOMPARE(vraag.icon, MessageBox::Information);
        QCOMPARE(vraag.buttons, MessageBox::Buttons(MessageBox::Ja | MessageBox::Nee));
        // It tells what the dialog that follows asks: a file chosen and opened with its own button.
        QVERIFY2(vraag.text.contains(QStringLiteral("klik daarna op de knop 'Openen'")),
                 qPrintable(vraag.text));
        QVERIFY2(!vraag.text.contains(QStringLiteral("rechter muisknop")), qPrintable(vraag.text));
        QVERIFY2(!vraag.text.contains(QStringLiteral("NIET")), qPrintable(vraag.text));
        QVERIFY(vraag.text.endsWith(
            QStringLiteral("De lijst in het scherm wordt dan aangepast met jouw gegevens.")));
        // After Nee the file dialog has not been asked for at all.
        QVERIFY(FileDialog::asked().isEmpty());

        // Ja, then cancelled: nothing opens and nothing is said.
        MessageBox::setNextAnswer(MessageBox::Ja);
        // An empty file name stands for a dialog that was cancelled.
        FileDialog::setNextFileName(QString());
        klik("cmdAanpassen");
        QCOMPARE(FileDialog::asked().size(), 1);
        QCOMPARE(FileDialog::asked()[0].title, QStringLiteral("Tekstbestand openen ..."));
        // The dialog is given a file in the Data folder as its starting place, the genre list for
        // books.
        QCOMPARE(FileDialog::asked()[0].folder, omg->pad() + QStringLiteral("/Data/GenreBoek.txt"));
        QVERIFY(FileDialog::asked()[0].filter.contains(QStringLiteral("*.txt")));
        QVERIFY(DesktopShell::requests().isEmpty());

        // Ja and a list chosen: it opens in a text editor.
        const QString lijst = omg->pad() + QStringLiteral("/Data/Taal.txt");
        MessageBox::setNextAnswer(MessageBox::Ja);
        FileDialog::setNextFileName(lijst);
        klik("cmdAanpassen");
        QCOMPARE(DesktopShell::requests(), QStringList{QStringLiteral("edit:") + lijst});
        // Three questions, one for each click so far, and no further message after a successful
        // start of the editor.
        QCOMPARE(MessageBox::shown().size(), 3);

        // No editor on this computer: the message names the file to open by hand.
        DesktopShell::setTestResult(false);
        MessageBox::setNextAnswer(MessageBox::Ja);
        MessageBox::setNextAnswer(MessageBox::Ok);
        FileDialog::setNextFileName(lijst);
        klik("cmdAanpassen");
        // The three earlier ones, then the question again and the warning.
        QCOMPARE(MessageBox::shown().size(), 5);
        const MessageBox::Shown geen = MessageBox::shown().last();
        QCOMPARE(geen.icon, MessageBox::Warning);
        QCOMPARE(geen.title, QStringLiteral("Geen teksteditor gevonden"));
        // The message shows the path with the separators of the platform, so the expected path is
        // converted in the same way.
        QVERIFY2(geen.text.contains(QDir::toNativeSeparators(lijst)), qPrintable(geen.text));
        QVERIFY2(geen.text.contains(QStringLiteral("VERNIEUWEN")), qPrintable(geen.text));
    }

    // Lets saving fail in three ways: by the database, by the price and by the disc count. After
    // each failure the input must still be there and no row written, so the user can correct it
    // and save again.
    void bewaarFoutTeruggedraaid()
    {
        // The trigger aborts each insert, so the failure comes from the database itself, after the
        // checks of the form have passed.
        omg->sql(
            "CREATE TRIGGER weiger BEFORE INSERT ON tblBoeken BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
        open(true);
        typNummer(QStringLiteral("ABCD0001"));
        typ("txtTitel", QStringLiteral("Titel"));
        typ("txtAuteur", QStringLiteral("Iemand"));
        bewaar({MessageBox::Ok});
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Er is een fout opgetreden."));
        QVERIFY(laatsteMelding().startsWith(QStringLiteral("Fout nummer : ")));
        QVERIFY(e && e->isVisible());
        QCOMPARE(nummer()->text(), QStringLiteral("ABCD-0001"));
        QCOMPARE(w<QLineEdit>("txtTitel")->text(), QStringLiteral("Titel"));
        QCOMPARE(w<QLineEdit>("txtAuteur")->text(), QStringLiteral("Iemand"));
        // The failed save must leave no transaction open, or later work on the same connection
        // would fall inside it.
        QVERIFY(!Programma::verbinding().inTransactie());
        QCOMPARE(omg->waarde(QStringLiteral("SELECT count(*) FROM tblBoeken")), QStringLiteral("3"));

        // A price that is no amount: the error box, nothing written, the input stays.
        omg->sql("DROP TRIGGER weiger");
        typ("txtPrijs", QStringLiteral("12,3x"));
        bewaar({MessageBox::Ok});
        QVERIFY(laatsteMelding().contains(QStringLiteral("12,3x")));
        QCOMPARE(w<QLineEdit>("txtPrijs")->text(), QStringLiteral("12,3x"));
        QCOMPARE(omg->waarde(QStringLiteral("SELECT count(*) FROM tblBoeken")), QStringLiteral("3"));
        typ("txtPrijs", QStringLiteral("1234,5"));
        // Moving the focus away makes the price field format itself: 1234,5 becomes 1.234,50, with
        // a dot for the thousands and a comma for the decimals.
        w<QLineEdit>("txtTitel")->setFocus();
        QCOMPARE(w<QLineEdit>("txtPrijs")->text(), QStringLiteral("1.234,50"));
        // So does a disc count that is no whole number.
        kies("cboAard", QStringLiteral("CD"));
        typInBox("cboAantal", QStringLiteral("veel"));
        bewaar({MessageBox::Ok});
        // The message quotes the rejected text, so the user can see which value was wrong.
        QVERIFY(laatsteMelding().contains(QStringLiteral("\"veel\"")));
        QCOMPARE(omg->waarde(QStringLiteral("SELECT count(*) FROM tblBoeken")), QStringLiteral("3"));
        typInBox("cboAantal", QStringLiteral("2"));
        bewaar({MessageBox::Ok, MessageBox::Nee});
        // The formatted 1.234,50 is read back as 1234.5, so the dot for the thousands is not taken
        // for a decimal point.
        QCOMPARE(omg->waarde(QStringLiteral("SELECT Prijs FROM tblBoeken WHERE Nummer = 'ABCD-0001'")),
                 QStringLiteral("1234.5"));
        QCOMPARE(omg->waarde(QStringLiteral("SELECT Aantal FROM tblBoeken WHERE Nummer = 'ABCD-0001'")),
                 QStringLiteral("2"));
    }

    // The number is deliberately incomplete, to show that the barcode window takes over the text
    // without the check that saving does.
    void barcode()
    {
        open(true);
        typNummer(QStringLiteral("ab"));
        QString getoond;
        // The handler is set before the click because the window is modal and holds up the click
        // until it closes. It keeps the text in getoond, as the window is finished once the
        // handler has run.
        Modaal::bijVolgende<FrmBarcode>([&](FrmBarcode* b) {
            getoond = b->txtBarcode->text();
            b->close();
        });
        klik("cmdBarcode");
        QCOMPARE(getoond, QStringLiteral("AB__-____")); // as shown, prompt characters included
        // No handler left waiting means that the barcode window really did appear.
        QCOMPARE(Modaal::wachtend(), 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included after
// it for the test to link.
QTEST_MAIN(TstFrmBoekenRecord)
#include "tst_frmboekenrecord.moc"
