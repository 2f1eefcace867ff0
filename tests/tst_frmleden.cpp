// The member browser: the record form with the fee word, the e-mail button and the photo on
// request, Enter, deleting a member with loans, the lists and their filters, the main window's tab.
#include "data/programma.h"
#include "data/recordset.h"
#include "imaging/photo.h"
#include "members/frmleden.h"
#include "reports/frmlijst.h"
#include "services/desktopshell.h"
#include "services/messagebox.h"
#include "services/klok.h"
#include "services/stijl.h"
#include "shell/frmlendix.h"
#include "shell/schermen.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QApplication>
#include <QBuffer>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Today is 15/12/2026 in every test.
const char* const kLeden =
    "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Geboren, Geslacht, Adres, Postcode, "
    "Woonplaats, Telefoon, EMail, InvoerDatum, AantalOntleend, Schuld, Lidgeld, Betaald2, DatumVerlopen) "
    "VALUES "
    "('AA001','Peeters','Anna','leerling','01-02-2010','Vrouwelijk','Kerkstraat 1','2000','Antwerpen',"
    "'03 1','anna@voorbeeld.be','2026-01-02',0,0,0,0,'2020-01-01'),"
    "('AA002','Maes','Bart','student','','Mannelijk','Dorp 2','9000','Gent','',NULL,'2026-01-03',2,1.5,"
    "12.5,0,'2027-06-01'),"
    "('AA003','Claes','Cis','ouder','','Mannelijk','Plein 3','3000','Leuven','','','2026-01-04',0,0,5,-1,"
    "'2026-12-14'),"
    "('AA004','Wouters','Dirk','ouder','','Mannelijk','Laan 4','1000','Brussel','','','2026-01-05',0,2,5,-1,"
    "'2026-12-15')";

// The open list windows, found among the application's top-level widgets because the browser hands
// out no pointer to them. The order is not defined, so callers check the size before taking the
// first. Inside the test class it is called as ::lijsten(), since a test slot there has the same
// name.
QList<FrmLijst*> lijsten()
{
    QList<FrmLijst*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<FrmLijst*>(w))
            l << f;
    return l;
}

} // namespace

// Operates the member browser through its widgets, found by object name, on four members whose
// fee, debt, address and renewal date differ on purpose. Tests count moves from AA001, the first
// row, and compare the form, the grid and the counter with the database. Modal dialogs are handled
// by a function queued beforehand, message boxes by queued answers; both must be in place before
// the click that opens them.
class TstFrmLeden : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    static QToolButton* knop(const QWidget& s, const QString& naam) { return vind<QToolButton>(&s, naam); }
    static QLineEdit* vak(const QWidget& s, const QString& naam) { return vind<QLineEdit>(&s, naam); }
    // The member number of the current row, as the record form shows it.
    static QString nummer(const QWidget& s) { return vak(s, QStringLiteral("txtRecord0"))->text(); }
    // Joins the position and the total into one text such as "2 van 3", so that one comparison
    // covers both.
    static QString teller(const QWidget& s)
    {
        return vind<QLineEdit>(&s, QStringLiteral("txtHuidigeRecord"))->text() + QStringLiteral(" van ") +
               vind<QLabel>(&s, QStringLiteral("lblMaxRecords"))->text();
    }
    static QTableView* grid(const QWidget& s) { return vind<QTableView>(&s, QStringLiteral("DataGrid1")); }
    static void klik(const QWidget& s, const QString& naam)
    {
        QTest::mouseClick(knop(s, naam), Qt::LeftButton);
    }
    // Asks whether the widget would be visible if the window were, so a window that is not on
    // screen does not distort the answer.
    static bool zichtbaar(const QWidget& s, const QString& naam)
    {
        return vind<QWidget>(&s, naam)->isVisibleTo(&s);
    }
    // Reads a single value straight from the library file, past the browser and its recordset.
    QString db(const QString& sql) const { return omg->waarde(sql); }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // The members have to be there before a browser is constructed, as a test expects it to
        // stand on the first one at once.
        omg->sql(kLeden);
        omg->openVerbinding();
    }
    void cleanup()
    {
        // List windows are top-level and outlive the browser that opened them. One left behind
        // would be counted by the next test.
        qDeleteAll(::lijsten());
        // Taken before the handlers are dropped and compared afterwards: a handler still waiting
        // means that an expected dialog never opened, and a failing comparison must not leave it
        // for the next test.
        const int onbeantwoord = Modaal::wachtend();
        Modaal::vergeet();
        QCOMPARE(onbeantwoord, 0);
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        // A busy cursor set during a long action has to be taken away again, or it would stay for
        // the whole application.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        omg.reset();
    }

    void opbouw()
    {
        FrmLeden s;
        QCOMPARE(s.objectName(), QStringLiteral("frmLeden"));
        // The browser opens with its second tab in front, as the index counts from 0.
        QCOMPARE(vind<QTabWidget>(&s, QStringLiteral("SSTab1"))->currentIndex(), 1);
        QCOMPARE(vind<QLabel>(&s, QStringLiteral("lblTitel"))->text(), QStringLiteral("LEDEN"));
        QCOMPARE(knop(s, QStringLiteral("cmdWijzigen1"))->toolTip(), QStringLiteral("TOEVOEGEN VAN LEDEN"));
        QCOMPARE(knop(s, QStringLiteral("cmdWijzigen0"))->toolTip(), QStringLiteral("AANPASSEN VAN LEDEN"));
        QCOMPARE(
            vind<QLabel>(&s, QStringLiteral("lblNota"))->text(),
            QStringLiteral("Indien het veld 'Foto' tekens bevat, is er een foto van het lid voorhanden."));
        QCOMPARE(teller(s), QStringLiteral("1 van 4"));
        // The two dates differ in kind: the birth date is shown as the text that was stored, while
        // the entry date 2026-01-02 is turned into 02/01/2026.
        const QPair<const char*, const char*> vakken[] = {{"txtRecord0", "AA001"},
                                                          {"txtRecord1", "Peeters"},
                                                          {"txtRecord2", "Anna"},
                                                          {"txtRecord3", "leerling"},
                                                          {"txtRecord4", "01-02-2010"},
                                                          {"txtRecord5", "Vrouwelijk"},
                                                          {"txtRecord7", "Kerkstraat 1"},
                                                          {"txtRecord8", "2000"},
                                                          {"txtRecord9", "Antwerpen"},
                                                          {"txtRecord10", "03 1"},
                                                          {"txtRecord11", "anna@voorbeeld.be"},
                                                          {"txtRecord12", "02/01/2026"}};
        for (const auto& [naam, tekst] : vakken) {
            QCOMPARE(vak(s, QString::fromLatin1(naam))->text(), QString::fromUtf8(tekst));
            // The form only shows the record; adding and changing go through the separate editor.
            QVERIFY(vak(s, QString::fromLatin1(naam))->isReadOnly());
        }
        // The numbering of the fields jumps from 5 to 7, so code that loops over them must allow
        // for the gap.
        QVERIFY(!s.findChild<QLineEdit*>(QStringLiteral("txtRecord6")));
        QCOMPARE(knop(s, QStringLiteral("cmdFotoTonen"))->toolTip(), QStringLiteral("FOTO TONEN"));
        QCOMPARE(knop(s, QStringLiteral("cmdEMail"))->toolTip(), QStringLiteral("EEN E-MAIL STUREN"));
        // Esc does not close the member browser.
        s.show();
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(s.isVisible());
    }

    // The fee word from Lidgeld, Betaald2 and the renewal date, with its colour; the e-mail
    // button, frame and text only with an address.
    void lidgeldEnEMail_data()
    {
        QTest::addColumn<int>("stap"); // moves from the first row
        QTest::addColumn<QString>("woord");
        QTest::addColumn<bool>("rood");
        QTest::addColumn<bool>("email");
        // AA001 has expired in 2020 and is not marked as paid, but with a fee of 0 nothing is due,
        // and that outweighs both.
        QTest::newRow("geen lidgeld, niet betaald, verlopen") << 0 << "in orde" << false << true;
        // AA002 owes 12.5 and Betaald2 is 0. The renewal date in 2027 does not help: unpaid comes
        // first.
        QTest::newRow("niet betaald, Null-adres") << 1 << "Nog niet betaald" << true << false;
        // AA003 has paid (-1 stands for true), but its date, 14/12/2026, is one day before today.
        // The address is an empty text here and NULL in the row above; both hide the e-mail
        // widgets.
        QTest::newRow("betaald, gisteren verlopen, leeg adres") << 2 << "Te vernieuwen" << true << false;
        // AA004 has today as its date, and the last day still counts as valid. Together with the
        // row above this fixes the boundary.
        QTest::newRow("betaald, vandaag verlopen") << 3 << "in orde" << false << false;
    }
    void lidgeldEnEMail()
    {
        QFETCH(int, stap);
        QFETCH(QString, woord);
        QFETCH(bool, rood);
        QFETCH(bool, email);
        FrmLeden s;
        s.show();
        // From the last row back, so every row's look follows another one.
        klik(s, QStringLiteral("cmdNavigeren3"));
        // Back on the first row, after which the loop makes the moves that the data row asks for.
        klik(s, QStringLiteral("cmdNavigeren0"));
        for (int i = 0; i < stap; ++i)
            klik(s, QStringLiteral("cmdNavigeren2"));
        const QLineEdit* lidgeld = vak(s, QStringLiteral("txtLidgeld"));
        QCOMPARE(lidgeld->text(), woord);
        // Colour and bold change together, and both must be undone when the next member is in
        // order.
        QCOMPARE(lidgeld->palette().color(QPalette::Text), rood ? QColor(192, 0, 0) : QColor(0, 0, 128));
        QCOMPARE(lidgeld->font().bold(), rood);
        // The button, its frame and its caption are separate widgets, so each has to be hidden or
        // shown.
        for (const char* naam : {"cmdEMail", "shpEMail", "lblEMail"})
            QCOMPARE(zichtbaar(s, QString::fromLatin1(naam)), email);
        // The one row with an address is AA001, hence the fixed address in the expected request.
        if (email) {
            klik(s, QStringLiteral("cmdEMail"));
            QCOMPARE(DesktopShell::requests(),
                     QStringList{QStringLiteral("address:mailto:anna@voorbeeld.be")});
        }
    }

    // FOTO TONEN shows the stored photo; without one the area stays empty; either way the button
    // hides until the next move, and a move empties the photo.
    void fotoTonen()
    {
        // The unusual size, 20 by 10, is what identifies this picture when it comes back from the
        // database.
        QImage beeld(20, 10, QImage::Format_RGB32);
        beeld.fill(Qt::red);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        beeld.save(&buf, "BMP");
        // AA002 gets the photo, so it has a neighbour without one on either side.
        omg->sql(QStringLiteral("UPDATE tblLeden SET Foto = x'%1' WHERE Lidnummer = 'AA002'")
                     .arg(QString::fromLatin1(bytes.toHex())));
        FrmLeden s;
        s.show();
        // The grid's photo column says which members have one.
        auto* grid = vind<QTableView>(&s, QStringLiteral("DataGrid1"));
        // The column is looked up by its caption, so the test does not depend on the column order;
        // -1 means it was not found.
        int fotoKolom = -1;
        for (int k = 0; k < grid->model()->columnCount(); ++k)
            if (grid->model()->headerData(k, Qt::Horizontal).toString() == QLatin1String("Foto"))
                fotoKolom = k;
        QVERIFY(fotoKolom >= 0);
        // The grid shows a word in place of the picture, and an empty text for a member without
        // one.
        QCOMPARE(grid->model()->index(0, fotoKolom).data().toString(), QString());
        QCOMPARE(grid->model()->index(1, fotoKolom).data().toString(), QStringLiteral("(foto)"));
        auto* foto = vind<Photo>(&s, QStringLiteral("Foto3"));
        // AA001 has no photo. The button hides all the same, which shows that the request was
        // handled.
        klik(s, QStringLiteral("cmdFotoTonen"));
        QVERIFY(!zichtbaar(s, QStringLiteral("cmdFotoTonen")));
        QVERIFY(!foto->heeftAfbeelding());

        klik(s, QStringLiteral("cmdNavigeren2"));
        QVERIFY(zichtbaar(s, QStringLiteral("cmdFotoTonen")));
        klik(s, QStringLiteral("cmdFotoTonen"));
        QVERIFY(foto->heeftAfbeelding());
        QCOMPARE(foto->afbeelding().size(), QSize(20, 10));
        QVERIFY(!zichtbaar(s, QStringLiteral("cmdFotoTonen")));

        // On to AA003: the photo of AA002 must not linger beside another member's details.
        klik(s, QStringLiteral("cmdNavigeren2"));
        QVERIFY(!foto->heeftAfbeelding());
        QVERIFY(zichtbaar(s, QStringLiteral("cmdFotoTonen")));
        // Back to the member with the photo: not shown until asked again.
        klik(s, QStringLiteral("cmdNavigeren1"));
        QVERIFY(!foto->heeftAfbeelding());
    }

    // Enter opens the editor for a new member; AANPASSEN without a row says so and opens nothing.
    void enterEnAanpassen()
    {
        FrmLeden s;
        s.show();
        QString geopend;
        QString titel;
        // The handler takes whatever dialog opens, notes its name and title and rejects it.
        // Without the reject, the key press below would not return.
        Modaal::bijVolgende([&](QDialog* d) {
            geopend = d->objectName();
            titel = vind<QLabel>(d, QStringLiteral("lblTitel"))->text();
            d->reject();
        });
        QTest::keyClick(&s, Qt::Key_Return);
        QCOMPARE(geopend, QStringLiteral("frmLedenRecord"));
        QCOMPARE(titel, QStringLiteral("TOEVOEGEN"));

        // AANPASSEN fills the editor from the current row.
        klik(s, QStringLiteral("cmdNavigeren2"));
        QString lid;
        Modaal::bijVolgende([&](QDialog* d) {
            titel = vind<QLabel>(d, QStringLiteral("lblTitel"))->text();
            // Number and name are read together, to show that the editor was filled from the
            // second row and not from the first.
            lid = vind<QLineEdit>(d, QStringLiteral("msdNummer"))->text() + QLatin1Char(' ') +
                  vind<QLineEdit>(d, QStringLiteral("txtNaam"))->text();
            d->reject();
        });
        klik(s, QStringLiteral("cmdWijzigen0"));
        QCOMPARE(titel, QStringLiteral("AANPASSEN"));
        QCOMPARE(lid, QStringLiteral("AA002 Maes"));

        // The rows disappear without the browser knowing, so it has to be refreshed before it can
        // notice that it is empty.
        omg->sql("DELETE FROM tblLeden");
        klik(s, QStringLiteral("cmdVernieuwen"));
        QCOMPARE(teller(s), QStringLiteral("0 van 0"));
        // Changing and deleting both need a current row and share the same message. No dialog
        // handler is queued, since neither may get as far as opening one.
        for (const char* naam : {"cmdWijzigen0", "cmdWissen"}) {
            // Clears the boxes of the previous round, so that the count of 1 holds for this button
            // alone.
            MessageBox::clear();
            MessageBox::setNextAnswer(MessageBox::Ok);
            klik(s, QString::fromLatin1(naam));
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().text,
                     QStringLiteral("Er zijn geen leden aanwezig in de database."));
            QCOMPARE(MessageBox::shown().first().icon, MessageBox::Warning);
            QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Lendix"));
        }
    }

    // A member with loans and a debt goes, once the question has said so; the loans stay.
    void verwijderenMetLeningen()
    {
        // Two loans are open and the third has been returned (-1), so the question must speak of 2
        // items, not 3.
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, Ingeleverd) VALUES "
                 "('BOEK-0001','AA002',0),('BOEK-0002','AA002',0),('BOEK-0003','AA002',-1)");
        FrmLeden s;
        s.show();
        klik(s, QStringLiteral("cmdNavigeren2"));
        // Answers are used up in order: Ja for the question, then Ok for the confirmation.
        MessageBox::setNextAnswer(MessageBox::Ja);
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(s, QStringLiteral("cmdWissen"));
        const auto boxen = MessageBox::shown();
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[0].icon, MessageBox::Critical);
        QCOMPARE(boxen[0].title, QStringLiteral("  VERWITTIGING"));
        // Loans and debt are added as lines of their own, and the stored 1.5 is written with a
        // decimal comma.
        QCOMPARE(boxen[0].text, QStringLiteral("Ben je zeker dat je dit lid wil verwijderen ?\n\n"
                                               "Dit lid heeft nog 2 item(s) in bezit.\n"
                                               "Dit lid heeft nog een schuld van 1,5."));
        QCOMPARE(boxen[1].icon, MessageBox::Information);
        QCOMPARE(boxen[1].title, QStringLiteral("  BEVESTIGING"));
        QCOMPARE(boxen[1].text, QStringLiteral("Het lid werd verwijderd."));
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblLeden WHERE Lidnummer = 'AA002'")),
                 QStringLiteral("0"));
        // All three loans remain, the returned one included: deleting a member does not touch the
        // transactions.
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblTransacties WHERE Lidnummer = 'AA002'")),
                 QStringLiteral("3"));
        // The member after the deleted one takes its place: AA003 moves from position 3 of 4 to
        // position 2 of 3.
        QCOMPARE(teller(s), QStringLiteral("2 van 3"));
        QCOMPARE(nummer(s), QStringLiteral("AA003"));

        // A member without loans or debt: the plain question; Nee keeps the member.
        MessageBox::clear();
        klik(s, QStringLiteral("cmdNavigeren0"));
        // One answer is enough, because after Nee no confirmation follows.
        MessageBox::setNextAnswer(MessageBox::Nee);
        klik(s, QStringLiteral("cmdWissen"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text,
                 QStringLiteral("Ben je zeker dat je dit lid wil verwijderen ?"));
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblLeden")), QStringLiteral("3"));
    }

    // The five lists, each over the members it names (the open fees: never paid, AA002, and to
    // renew, AA003); the two open-amount lists leave their filter on the browser until VERNIEUWEN.
    void lijsten_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("venster");
        QTest::addColumn<int>("rijen");
        QTest::addColumn<QString>("daarna"); // the counter
        // Clears the user's filter, so all four members are listed and the browser counts four
        // again. An empty window title in the rows below means that the title is not compared.
        QTest::newRow("alle leden - adres") << 1 << "LIJST VAN ALLE LEDEN - ADRES"
                                            << "  LIJST  LEDEN  -   ADRESSEN" << 4 << "1 van 4";
        // Keeps the user's filter on 'ouder', which leaves AA003 and AA004.
        QTest::newRow("op maat") << 2 << "LIJST OP MAAT"
                                 << "  LIJST  LEDEN  -   ADRESSEN" << 2 << "1 van 2";
        // Replaces that filter by the members with a debt: AA002 with 1.5 and AA004 with 2.
        QTest::newRow("openstaande boetes") << 3 << "OPENSTAANDE BOETES"
                                            << "" << 2 << "1 van 2";
        QTest::newRow("bereikbaarheid") << 4 << "LIJST VAN ALLE LEDEN - BEREIKBAARHEID"
                                        << "" << 4 << "1 van 4";
        // Gives 2 rows like the user's filter does, but other ones: AA002 is a student, AA004 has
        // paid and is still valid.
        QTest::newRow("openstaande lidgelden") << 5 << "OPENSTAANDE LIDGELDEN"
                                               << "" << 2 << "1 van 2";
    }
    void lijsten()
    {
        QFETCH(int, nr);
        QFETCH(QString, titel);
        QFETCH(QString, venster);
        QFETCH(int, rijen);
        QFETCH(QString, daarna);
        FrmLeden s;
        s.show();
        QCOMPARE(vind<QLabel>(&s, QStringLiteral("lblRapportTitel%1").arg(nr))->text(), titel);
        QCOMPARE(knop(s, QStringLiteral("cmdRapport%1").arg(nr))->toolTip(), titel);
        // A filter set by the user first: "op maat" prints it, the others replace or clear it.
        s.recordset().setFilter(QStringLiteral("[Status] = 'ouder'"));
        // The filter set just above is what tells the lists apart, since each must either use it,
        // replace it or clear it.
        klik(s, QStringLiteral("cmdRapport%1").arg(nr));
        const QList<FrmLijst*> l = ::lijsten();
        // A single click must open one window, no more.
        QCOMPARE(l.size(), 1);
        if (!venster.isEmpty())
            QCOMPARE(l.first()->windowTitle(), venster);
        // Counts the rows in the report's own data; the next two checks count those in the
        // browser, which has to follow the same filter.
        QCOMPARE(l.first()->rapport().gegevens().rijen(), rijen);
        QCOMPARE(teller(s), daarna);
        QCOMPARE(grid(s)->model()->rowCount(), rijen);
        // Refreshing drops any filter, whether it came from the user or from a list.
        klik(s, QStringLiteral("cmdVernieuwen"));
        QCOMPARE(teller(s), QStringLiteral("1 van 4"));
    }

    // KASBOEK asks for the days; "Deze maand" takes the first of the month up to today, and the list
    // shows the payments of those days. A period that ends before it begins cannot be asked for;
    // Annuleren shows nothing.
    void kasboek()
    {
        Klok::zet(QDate(2026, 12, 15));
        // The payment of 30 November lies just before the month and must stay out. The other two,
        // on 2 and 15 December, add up to 0.5 + 5 = 5.5.
        omg->sql("INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) VALUES "
                 "('2026-11-30 12:00:00', 'AA001', 'Peeters Anna', 'Boete', 1),"
                 "('2026-12-02 12:00:00', 'AA001', 'Peeters Anna', 'Boete', 0.5),"
                 "('2026-12-15 09:00:00', 'AA002', 'Janssens Bert', 'Lidgeld', 5)");
        FrmLeden s;
        s.show();
        QCOMPARE(knop(s, QStringLiteral("cmdKasboek"))->toolTip(), QStringLiteral("KASBOEK"));
        // Runs while the click on KASBOEK is still waiting for the dialog, so all checks on the
        // dialog have to be made in here.
        Modaal::bijVolgende([](QDialog* d) {
            QCOMPARE(vind<QDateEdit>(d, QStringLiteral("datVan"))->date(), QDate(2026, 12, 15));
            auto* ok = vind<QDialogButtonBox>(d, QStringLiteral("knoppen"))->button(QDialogButtonBox::Ok);
            // A start on the 16th lies after the end on the 15th, so OK must switch off at once,
            // before anything is confirmed.
            vind<QDateEdit>(d, QStringLiteral("datVan"))->setDate(QDate(2026, 12, 16));
            QVERIFY(!ok->isEnabled());
            // Puts the start back to the 1st, which makes the period valid again and lets the
            // click on OK work.
            QTest::mouseClick(vind<QPushButton>(d, QStringLiteral("cmdDezeMaand")), Qt::LeftButton);
            QCOMPARE(vind<QDateEdit>(d, QStringLiteral("datVan"))->date(), QDate(2026, 12, 1));
            QCOMPARE(vind<QDateEdit>(d, QStringLiteral("datTot"))->date(), QDate(2026, 12, 15));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        klik(s, QStringLiteral("cmdKasboek"));
        QList<FrmLijst*> l = ::lijsten();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first()->windowTitle(), QStringLiteral("  KASBOEK"));
        // The payment of the 15th at 09:00 is included, so the last day of the period counts in
        // full and not merely from midnight.
        QCOMPARE(l.first()->rapport().gegevens().rijen(), 2);
        QCOMPARE(l.first()->rapport().gegevens().totaal(), 5.5);
        // Closes this list first, otherwise the check after Annuleren would still find it.
        qDeleteAll(l);

        // Leaving by Annuleren must end the action without opening a list window.
        Modaal::bijVolgende([](QDialog* d) {
            QTest::mouseClick(vind<QDialogButtonBox>(d, QStringLiteral("knoppen"))->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        klik(s, QStringLiteral("cmdKasboek"));
        QVERIFY(::lijsten().isEmpty());
        Klok::herstel();
    }

    // The main window's "Leden" tab and menu entry open the browser; SLUITEN gives the strip back.
    void hoofdvenster()
    {
        // The main window opens its screens through this registration, so it comes before the
        // first click on a tab.
        RegistreerSchermen();
        FrmLendix hoofd;
        hoofd.show();
        // Searches again on every call, so no pointer to a closed browser is kept. The browser
        // sits inside the main window's screen area and is not modal, which is why no handler is
        // queued.
        const auto open = [&] { return hoofd.schermGebied->findChild<FrmLeden*>(); };
        QTest::mouseClick(hoofd.SSTab1, Qt::LeftButton, {}, hoofd.SSTab1->tabRect(FrmLendix::Leden).center());
        QVERIFY(open());
        QVERIFY(!hoofd.tabsZichtbaar());
        QCOMPARE(teller(*open()), QStringLiteral("1 van 4"));
        // Closing from within a click handler takes effect later, so the checks that follow wait
        // for the browser to disappear.
        klik(*open(), QStringLiteral("cmdSluiten"));
        QTRY_VERIFY(!open());
        QVERIFY(hoofd.tabsZichtbaar());
        // The menu has to work after the tab was used and closed, which shows that a second
        // browser can be opened.
        hoofd.findChild<QAction*>(QStringLiteral("mnuLeden"))->trigger();
        QVERIFY(open());
        klik(*open(), QStringLiteral("cmdSluiten"));
        QTRY_VERIFY(!open());
    }
};

QTEST_MAIN(TstFrmLeden)
#include "tst_frmleden.moc"
