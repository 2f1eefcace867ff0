// The lending screen through its widgets, with a scripted picker and a fixed today.
#include "circulation/frmselecteren.h"
#include "circulation/frmuitlenen.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "services/desktopshell.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "shell/frminstellingen.h"
#include "support/kiezer.h"
#include "support/modaal.h"
#include "support/testomgeving.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

// Drives the lending screen through its own buttons and fields, and checks after each action both
// what the widgets show and what the database holds. Before every test a new environment gets the
// same members, items and two open loans, and a screen is opened on it. Picker choices and message
// box answers are laid ready before the click or key that needs them, so the order in a test is
// script, act, check. Settings are changed by deleting the screen, reloading them and building
// another screen. After the test the screen is destroyed before the environment it works on.
class TstFrmUitlenen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // Becomes null by itself when the screen is destroyed. That is how the tests see that it
    // closed, and why the delete in cleanup does nothing when the screen is already gone.
    QPointer<FrmUitlenen> s;

    // The choice has to be scripted first, because the click opens the picker that uses it. The
    // number goes into the criterion between quotes as it is, so it may not contain a quote.
    void kiesLid(const QString& nummer)
    {
        Kiezer::kies(QStringLiteral("Lidnummer = '%1'").arg(nummer));
        s->cmdLid->click();
    }
    // Works only while cmdBoek is enabled: click() on a disabled button does nothing, so for a
    // member at the maximum no item would be chosen.
    void kiesItem(const QString& nummer)
    {
        Kiezer::kies(QStringLiteral("Nummer = '%1'").arg(nummer));
        s->cmdBoek->click();
    }
    // The answer is for the box that follows the loan and offers another item: Ja keeps the member
    // on the screen, Nee closes it. A test that expects a refusal scripts Ok and clicks
    // cmdUitlenen itself.
    void leen(MessageBox::Button antwoord)
    {
        MessageBox::setNextAnswer(antwoord);
        s->cmdUitlenen->click();
    }
    // Gives the value as text, so counts and flags are compared as strings: a set flag reads "-1"
    // and a cleared one "0".
    QString db(const char* sql) { return omg->waarde(QString::fromLatin1(sql)); }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // Each member stands for one case. PE001 has 2 of the 3 allowed items, so one more loan
        // reaches the limit. JA002 owes a fee of 5. MA003 has paid, but the date has passed. WI004
        // has NULL for both the count and the expiry date.
        omg->sql("UPDATE tblInstellingen SET MaxAantal = 3, Termijn = 14;"
                 "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Lidgeld, Betaald2, DatumVerlopen) "
                 "VALUES "
                 "('PE001','Peeters','Anna','leerling',0,-1,'2027-06-01'),"
                 "('JA002','Janssens','Jan','ouder',5,0,'2027-06-01'),"
                 "('MA003','Maes','Mila','student',5,-1,'2025-11-10'),"
                 "('WI004','Willems','Wout','overige',0,-1,NULL);"
                 "UPDATE tblLeden SET AantalOntleend = 2 WHERE Lidnummer = 'PE001';"
                 "UPDATE tblLeden SET AantalOntleend = NULL WHERE Lidnummer = 'WI004';"
                 "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend) VALUES "
                 "('BOEK-0001','De "
                 "kat','BOEK',10,0),('CDCD-0001','Liedjes','CD',5,0),('DVDV-0001','Film','DVD',20,-1),"
                 "('BOEK-0002','Het bos','BOEK',12,-1);"
                 // Anna has two items at home already.
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, NaamLid, Titel, Aard, Status) "
                 "VALUES "
                 "('DVDV-0001','PE001','2026-12-01','Peeters Anna','Film','DVD','leerling'),"
                 "('BOEK-0002','PE001','2026-12-01','Peeters Anna','Het bos','BOEK','leerling')");
        // The rows go in first, so that the connection and the screen start from them.
        omg->openVerbinding();
        s = new FrmUitlenen;
        // With this attribute a closed screen also deletes itself, but only once the event loop
        // runs. Tests therefore wait for the null pointer with QTRY_VERIFY instead of looking at
        // once.
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
    }
    void cleanup()
    {
        delete s; // as at the end of the program: no questions
        Kiezer::herstel();
        // A failing QCOMPARE returns from cleanup, so the reset below is skipped and the old
        // environment lives until the next init replaces it.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void opent()
    {
        QCOMPARE(s->txtDatumOntlenen->text(), QStringLiteral("dinsdag 15 december 2026"));
        // The term of 14 days counted from the fixed today: 15 + 14 = 29 December.
        QCOMPARE(s->txtDatumInleveren->text(), QStringLiteral("dinsdag 29 december 2026"));
        QCOMPARE(s->sessie().maximum(), 3);
        QCOMPARE(s->lblMunt->text(), QStringLiteral("€"));
        QVERIFY(!s->fraLidgeld->isVisible());
        QCOMPARE(s->cmdLid->toolTip(), QStringLiteral("ZOEK HET LID"));
    }

    // Anna starts at 2 of 3, so this single loan shows both the normal path and the screen at its
    // limit: 2 + 1 = 3.
    void lenenTotHetMaximum()
    {
        kiesLid(QStringLiteral("PE001"));
        QCOMPARE(s->txtNaam->text(), QStringLiteral("Peeters Anna"));
        QCOMPARE(s->txtStatus->text(), QStringLiteral("leerling"));
        QCOMPARE(s->txtAantal->text(), QStringLiteral("2"));
        QCOMPARE(s->txtLidgeld->text(), QStringLiteral("in orde"));
        kiesItem(QStringLiteral("BOEK-0001"));
        QCOMPARE(s->txtTitel->text(), QStringLiteral("De kat"));
        QCOMPARE(s->txtAard->text(), QStringLiteral("BOEK"));
        leen(MessageBox::Ja);
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Het item BOEK-0001 werd uitgeleend aan PE001.\nWil je nog een item "
                                "uitlenen aan dit lid ?"));
        // QCOMPARE wants the same type on both sides, so the two buttons are made into a Buttons
        // value first.
        QCOMPARE(MessageBox::shown().last().buttons, MessageBox::Buttons(MessageBox::Ja | MessageBox::Nee));
        // The three writes of one loan.
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer='PE001'"), QStringLiteral("3"));
        QCOMPARE(db("SELECT Uitgeleend FROM tblBoeken WHERE Nummer='BOEK-0001'"), QStringLiteral("-1"));
        // In SQL a NULL in any part makes the whole joined text NULL, so this one comparison also
        // proves that none of these eight columns was left empty.
        QCOMPARE(db("SELECT "
                    "Nummer||'|'||Lidnummer||'|'||UitleenDatum||'|'||Ingeleverd||'|'||NaamLid||'|'||Titel||'|"
                    "'||Aard||'|'||Status FROM tblTransacties WHERE Nummer = 'BOEK-0001'"),
                 QStringLiteral("BOEK-0001|PE001|2026-12-15|0|Peeters Anna|De kat|BOEK|leerling"));
        // Yes: the member stays, the item part is empty, and the limit is reached.
        QCOMPARE(s->txtLid->text(), QStringLiteral("PE001"));
        QCOMPARE(s->txtBoek->text(), QString());
        QCOMPARE(s->txtAantal->text(), QStringLiteral("3"));
        QVERIFY(s->lblMaxAantal->isVisible());
        QCOMPARE(
            s->lblMaxAantal->text(),
            QStringLiteral("Het MAXIMUM aantal ontleningen is 3.  Dit lid kan geen item meer ontlenen !"));
        // The button for items is what stops a fourth loan here; bovenHetMaximum covers the case
        // where the limit is reached after the item was chosen.
        QVERIFY(!s->cmdBoek->isEnabled());
    }

    // The limit has to be compared as a number. As texts, "2" comes after "10" because '2' is
    // greater than '1', and Anna with 2 of 10 would be refused. Her third loan must go through.
    void maximumAlsGetal()
    {
        omg->sql("UPDATE tblInstellingen SET MaxAantal = 10");
        // The screen from init was built with a maximum of 3. It is removed before the settings
        // are reloaded, and the new one starts with 10.
        delete s;
        omg->herlaadInstellingen();
        s = new FrmUitlenen;
        s->setAttribute(Qt::WA_DeleteOnClose);
        kiesLid(QStringLiteral("PE001"));
        kiesItem(QStringLiteral("CDCD-0001"));
        leen(MessageBox::Nee);
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer='PE001'"), QStringLiteral("3"));
        QTRY_VERIFY(!s); // No closes the screen
    }

    // A NULL count must be shown and counted as 0. In SQL NULL + 1 is NULL again, so a plain
    // increment would leave the count empty where this test expects 1.
    void legeTeller()
    {
        kiesLid(QStringLiteral("WI004"));
        QCOMPARE(s->txtAantal->text(), QStringLiteral("0"));
        kiesItem(QStringLiteral("BOEK-0001"));
        leen(MessageBox::Ja);
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer='WI004'"), QStringLiteral("1"));
    }

    // Without a member or an item nothing is lent and no box appears; the focus goes to the field
    // that is missing. The member comes first: with both empty it is txtLid, and txtBoek only once
    // a member is chosen.
    void zonderLidOfItem()
    {
        s->cmdUitlenen->click();
        // The cast gives both sides the type QWidget*, which QCOMPARE needs. focusWidget() of the
        // screen names the child that has or would get the focus, so the window need not be
        // active.
        QCOMPARE(s->focusWidget(), static_cast<QWidget*>(s->txtLid));
        kiesLid(QStringLiteral("PE001"));
        s->cmdUitlenen->click();
        QCOMPARE(s->focusWidget(), static_cast<QWidget*>(s->txtBoek));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(db("SELECT count(*) FROM tblTransacties"), QStringLiteral("2"));
    }

    void bovenHetMaximum()
    {
        // Anna has 2 of 3; while her item is being chosen, another screen lends her a third.
        kiesLid(QStringLiteral("PE001"));
        QVERIFY(s->cmdBoek->isEnabled());
        kiesItem(QStringLiteral("BOEK-0001"));
        // These statements add an open loan without touching AantalOntleend. The refusal and the 3
        // on the screen therefore cannot come from the count that was read when Anna was chosen.
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum) VALUES "
                 "('CDCD-0001','PE001','2026-12-15');"
                 "UPDATE tblBoeken SET Uitgeleend = -1 WHERE Nummer = 'CDCD-0001'");
        MessageBox::setNextAnswer(MessageBox::Ok);
        s->cmdUitlenen->click();
        const auto box = MessageBox::shown().last();
        QCOMPARE(box.title, QStringLiteral("  EVEN OPLETTEN."));
        QCOMPARE(box.text, QStringLiteral("Er mogen slechts 3 items ontleend worden !"));
        QCOMPARE(box.icon, MessageBox::Information);
        QCOMPARE(s->txtAantal->text(), QStringLiteral("3"));
        QVERIFY(s->lblMaxAantal->isVisible());
        // The two loans from init plus the one from the other screen. The refused loan added no
        // row, and its item is still free.
        QCOMPARE(db("SELECT count(*) FROM tblTransacties"), QStringLiteral("3"));
        QCOMPARE(db("SELECT Uitgeleend FROM tblBoeken WHERE Nummer='BOEK-0001'"), QStringLiteral("0"));
    }

    // Anna may still take one item, so this refusal is about the item and not about the maximum.
    // Afterwards the member stays with 2 items and only the item part is emptied, ready for
    // another choice.
    void tweedeLeningVanEenItemGeweigerd()
    {
        kiesLid(QStringLiteral("PE001"));
        // After VERNIEUWEN the picker shows items on loan too.
        Kiezer::kies(QStringLiteral("!Nummer = 'DVDV-0001'"));
        s->cmdBoek->click();
        QCOMPARE(s->txtBoek->text(), QStringLiteral("DVDV-0001"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        s->cmdUitlenen->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("  EVEN OPLETTEN."));
        QVERIFY(MessageBox::shown().last().text.contains(QStringLiteral("is al uitgeleend")));
        QCOMPARE(db("SELECT count(*) FROM tblTransacties"), QStringLiteral("2"));
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer='PE001'"), QStringLiteral("2"));
        QCOMPARE(s->txtAantal->text(), QStringLiteral("2"));
        QCOMPARE(s->txtBoek->text(), QString());
    }

    // A picker that is closed without a choice must leave the screen as it was. JA002 is used
    // because the unpaid fee shows the frame, so a reset of the member part would be noticed there
    // too.
    void lidKiezerGesloten()
    {
        kiesLid(QStringLiteral("JA002"));
        kiesItem(QStringLiteral("BOEK-0001"));
        QVERIFY(s->fraLidgeld->isVisible());
        Kiezer::annuleer();
        s->cmdLid->click();
        QCOMPARE(s->txtLid->text(), QStringLiteral("JA002"));
        QCOMPARE(s->txtAantal->text(), QStringLiteral("0"));
        QCOMPARE(s->txtBoek->text(), QStringLiteral("BOEK-0001"));
        QCOMPARE(s->txtTitel->text(), QStringLiteral("De kat"));
        QVERIFY(s->fraLidgeld->isVisible());
    }

    void misluktVeranderdNiets()
    {
        // Makes the insert of the loan fail while the updates of the member and the item would
        // succeed. ABORT undoes only the failing statement and leaves an open transaction open, so
        // the two unchanged values below show that the loan is written as a whole or not at all.
        omg->sql("CREATE TRIGGER weiger BEFORE INSERT ON tblTransacties BEGIN SELECT RAISE(ABORT, 'schijf "
                 "vol'); END");
        kiesLid(QStringLiteral("PE001"));
        kiesItem(QStringLiteral("BOEK-0001"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        s->cmdUitlenen->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Er is een fout opgetreden."));
        QVERIFY(MessageBox::shown().last().text.contains(QStringLiteral("schijf vol")));
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer='PE001'"), QStringLiteral("2"));
        QCOMPARE(db("SELECT Uitgeleend FROM tblBoeken WHERE Nummer='BOEK-0001'"), QStringLiteral("0"));
        QCOMPARE(s->txtAantal->text(), QStringLiteral("2"));
        // A failed loan does not close the screen, so the choice can be tried again.
        QVERIFY(s->isVisible());
    }

    void nietsVerschuiftAlsHetLidgeldkaderKomtEnGaat()
    {
        // Nothing a user may click moves under the pointer when the fee frame or the limit comes and goes.
        QVERIFY(QTest::qWaitForWindowExposed(s));
        // Positions are taken relative to the screen and not to the desktop, so moving the window
        // makes no difference. The size is included, because a button that grows or shrinks also
        // changes what lies under the pointer.
        const auto plaatsen = [this] {
            QList<QRect> r;
            for (QWidget* w : QList<QWidget*>{s->txtNaam, s->txtTitel, s->cmdLid, s->cmdBoek, s->cmdUitlenen,
                                              s->cmdWissen, s->cmdSluiten})
                r << QRect(w->mapTo(s, QPoint(0, 0)), w->size());
            return r;
        };
        // Layout changes are posted as events. Without handling them before each measurement, the
        // old places would be compared with themselves and a shift would go unseen.
        QCoreApplication::processEvents();
        const auto leeg = plaatsen();
        kiesLid(QStringLiteral("JA002")); // fee not paid: the frame shows
        QVERIFY(s->fraLidgeld->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(plaatsen(), leeg);
        kiesLid(QStringLiteral("PE001")); // 2 of 3, fee in order: no frame
        QCoreApplication::processEvents();
        QCOMPARE(plaatsen(), leeg);
        s->cmdWissen->click();
        QCoreApplication::processEvents();
        QCOMPARE(plaatsen(), leeg);
    }

    // Follows one payment from the red, bold warning to the blue "in orde", with the receipt
    // printed in between.
    void lidgeldBetalen()
    {
        kiesLid(QStringLiteral("JA002"));
        QCOMPARE(s->txtLidgeld->text(), QStringLiteral("Nog niet betaald"));
        QCOMPARE(s->txtLidgeld->palette().color(QPalette::Text), QColor(192, 0, 0));
        QVERIFY(s->txtLidgeld->font().bold());
        QVERIFY(s->fraLidgeld->isVisible());
        QCOMPARE(s->lblLidgeld->text(), QStringLiteral("5"));
        MessageBox::setNextAnswer(MessageBox::Ja); // print
        s->cmdBetalen->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("BETALING AFDRUKKEN ?"));
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Afdrukken op Testprinter ?"));
        QCOMPARE(MessageBox::shown().last().icon, MessageBox::NoIcon);
        QCOMPARE(Printer::printed().size(), 1);
        // QFileInfo gives size 0 for a file that does not exist, so this checks that the printout
        // is there and that it is not empty.
        QVERIFY(QFileInfo(Printer::printed().first()).size() > 0);
        // Only the flag changes. The expiry date still lies ahead of today, so paying does not
        // move it; vernieuwenVierhonderdDagen has the case where it does.
        QCOMPARE(db("SELECT Betaald2 || '|' || DatumVerlopen FROM tblLeden WHERE Lidnummer='JA002'"),
                 QStringLiteral("-1|2027-06-01"));
        QCOMPARE(s->txtLidgeld->text(), QStringLiteral("in orde"));
        QCOMPARE(s->txtLidgeld->palette().color(QPalette::Text), QColor(0, 0, 128));
        QVERIFY(!s->fraLidgeld->isVisible());
    }

    // A renewal counts from the old expiry date and not from today. 400 days before 2026-12-15 is
    // 2025-11-10, and one payment makes it 2026-11-10. That is still 35 days ago, so the fee
    // remains due and the frame stays for the next payment.
    void vernieuwenVierhonderdDagen()
    {
        omg->sql(
            "UPDATE tblLeden SET DatumVerlopen = date('2026-12-15', '-400 days') WHERE Lidnummer = 'MA003';"
            "UPDATE tblInstellingen SET Afdrukken = 0");
        delete s;
        omg->herlaadInstellingen();
        s = new FrmUitlenen;
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
        kiesLid(QStringLiteral("MA003"));
        QCOMPARE(s->txtLidgeld->text(), QStringLiteral("Te vernieuwen"));
        s->cmdBetalen->click(); // print setting off: nothing asked
        QCOMPARE(db("SELECT DatumVerlopen FROM tblLeden WHERE Lidnummer='MA003'"),
                 QStringLiteral("2026-11-10"));
        QCOMPARE(s->txtLidgeld->text(), QStringLiteral("Te vernieuwen"));
        QVERIFY(s->fraLidgeld->isVisible());
        QVERIFY(Printer::printed().isEmpty());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The payment does not depend on the receipt: the fee is booked both when there is no printer
    // and when printing is declined.
    void geenPrinterOfNee()
    {
        // An empty printer name stands for a computer without a printer, which turns the print
        // question into an offer to save a PDF.
        Printer::setTestMode(true, QString(), omg->pad());
        kiesLid(QStringLiteral("JA002"));
        MessageBox::setNextAnswer(MessageBox::Nee); // no printer: no PDF file either
        s->cmdBetalen->click();
        QCOMPARE(db("SELECT Betaald2 FROM tblLeden WHERE Lidnummer='JA002'"), QStringLiteral("-1"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(
            MessageBox::shown().last().text,
            QStringLiteral("Er is geen printer geïnstalleerd.\nWil je de bon als PDF-bestand bewaren ?"));
        // After Nee to the PDF no file name may be asked.
        QVERIFY(FileDialog::asked().isEmpty());
        Printer::setTestMode(true, QStringLiteral("Testprinter"), omg->pad());
        // Makes the fee due again behind the screen's back. The member must then be chosen again,
        // because the screen still shows the paid state.
        omg->sql("UPDATE tblLeden SET Betaald2 = 0 WHERE Lidnummer = 'JA002'");
        kiesLid(QStringLiteral("JA002"));
        MessageBox::setNextAnswer(MessageBox::Nee);
        s->cmdBetalen->click();
        QVERIFY(Printer::printed().isEmpty());
        QCOMPARE(db("SELECT Betaald2 FROM tblLeden WHERE Lidnummer='JA002'"), QStringLiteral("-1"));
    }

    void herinneringBijSluiten()
    {
        kiesLid(QStringLiteral("JA002"));
        // Hidden by hand, so that its return below can only come from the answer Ja to the
        // reminder.
        s->fraLidgeld->setVisible(false);
        MessageBox::setNextAnswer(MessageBox::Ja);
        s->cmdSluiten->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("HERINNERING !"));
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Het lidgeld werd nog niet betaald !\nWil je het lidgeld nu betalen ?"));
        // The pointer is tested first, because a screen that did close may already be null.
        QVERIFY(s && s->isVisible());
        QVERIFY(s->fraLidgeld->isVisible());
        MessageBox::setNextAnswer(MessageBox::Nee);
        s->cmdSluiten->click();
        QTRY_VERIFY(!s);
    }

    void neeNaHetLenenHerinnertOokAanHetLidgeld()
    {
        // Every way out reminds of an unpaid fee, also "Nee" to another item.
        kiesLid(QStringLiteral("JA002"));
        kiesItem(QStringLiteral("BOEK-0001"));
        // Answers are used in the order they are set: this one for the question about another
        // item, the next for the reminder that follows when the screen wants to close.
        MessageBox::setNextAnswer(MessageBox::Nee); // no further item
        MessageBox::setNextAnswer(MessageBox::Ja);  // pay the fee now
        s->cmdUitlenen->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("HERINNERING !"));
        QVERIFY(s && s->isVisible());
        QVERIFY(s->fraLidgeld->isVisible());
        MessageBox::setNextAnswer(MessageBox::Nee); // no receipt
        s->cmdBetalen->click();
        QCOMPARE(db("SELECT Betaald2 FROM tblLeden WHERE Lidnummer='JA002'"), QStringLiteral("-1"));
        s->cmdSluiten->click(); // nothing due any more: closes without asking
        QTRY_VERIFY(!s);
    }

    void schuldEnLateItemsVanHetLid()
    {
        // Anna owes 1,5 and one of her two items is 14 days out (on time), the other 15 (late).
        omg->sql("UPDATE tblLeden SET Schuld = 1.5 WHERE Lidnummer = 'PE001';"
                 "UPDATE tblTransacties SET UitleenDatum = '2026-11-30' WHERE Nummer = 'DVDV-0001';"
                 "UPDATE tblTransacties SET UitleenDatum = '2026-12-01' WHERE Nummer = 'BOEK-0002'");
        kiesLid(QStringLiteral("PE001"));
        QCOMPARE(s->txtSchuld->text(), QStringLiteral("1,5"));
        // With a term of 14 days the item lent on 30 November was due on 14 December and is one
        // day late. The one lent on 1 December is due today and does not count yet.
        QCOMPARE(s->txtTeLaat->text(), QStringLiteral("1"));
        for (QLineEdit* v : {s->txtSchuld, s->txtTeLaat}) {
            QCOMPARE(v->palette().color(QPalette::Text), QColor(192, 0, 0));
            QVERIFY(v->font().bold());
        }
        // Lending is allowed all the same.
        kiesItem(QStringLiteral("BOEK-0001"));
        leen(MessageBox::Ja);
        QCOMPARE(s->txtAantal->text(), QStringLiteral("3"));
        // A second member shows that the figures and the bold type of the first one do not stay
        // behind.
        kiesLid(QStringLiteral("WI004"));
        QCOMPARE(s->txtSchuld->text(), QStringLiteral("0"));
        QCOMPARE(s->txtTeLaat->text(), QStringLiteral("0"));
        QVERIFY(!s->txtTeLaat->font().bold());
    }

    void sluitknopVanHetKader()
    {
        kiesLid(QStringLiteral("JA002"));
        MessageBox::setNextAnswer(MessageBox::Ja);
        // close() returns false when the screen refuses to close. Ja means paying now, so it has
        // to stay open with the fee frame in view.
        QVERIFY(!s->close());
        QVERIFY(s->fraLidgeld->isVisible());
        MessageBox::setNextAnswer(MessageBox::Nee);
        // Here close() is accepted, but the deletion follows later from the event loop, hence the
        // wait below.
        QVERIFY(s->close());
        QTRY_VERIFY(!s);
    }

    void rekenmachine()
    {
        kiesLid(QStringLiteral("JA002"));
        s->cmdRekenen->click();
        QCOMPARE(DesktopShell::requests(), QStringList{QStringLiteral("start:calc.exe")});
        // From here on starting a program reports failure, so the same click has to end in the
        // error box.
        DesktopShell::setTestResult(false);
        MessageBox::setNextAnswer(MessageBox::Ok);
        s->cmdRekenen->click();
        QCOMPARE(MessageBox::shown().last().title,
                 QStringLiteral("Het bestand calc.exe werd niet gevonden !"));
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("De rekenmachine werd niet gevonden in je computer."));
        QCOMPARE(MessageBox::shown().last().icon, MessageBox::Critical);
    }

    // The whole loan without a mouse: Enter opens the member picker, the scanner types the card's
    // number and Enter, Enter opens the item picker, the scanner types the label and Enter, F5 lends.
    // Every key goes to the control that has the focus, as it does at the desk.
    void alleenToetsenbord()
    {
        // The window manager gives the screen's window its activation back when a picker closes.
        const auto toets = [this](Qt::Key k) { QTest::keyClick(Kiezer::actief(s), k); };
        QCOMPARE(s->cmdUitlenen->toolTip(), QStringLiteral("UITLENEN (F5)"));

        // The scan is prepared before Return, because that key opens the picker that receives it.
        // The asterisks around the number must not get in the way of finding WI004.
        Kiezer::scan(QStringLiteral("*WI004*"));
        toets(Qt::Key_Return);
        QCOMPARE(s->txtLid->text(), QStringLiteral("WI004"));
        QCOMPARE(s->txtAantal->text(), QStringLiteral("0"));
        // The focus has to move on by itself: the next Return goes to whatever has it, and must
        // open the item picker.
        QCOMPARE(Kiezer::actief(s), s->cmdBoek);
        // Lower case and without the hyphen, and still BOEK-0001 has to be found.
        Kiezer::scan(QStringLiteral("boek0001"));
        toets(Qt::Key_Return);
        QCOMPARE(s->txtBoek->text(), QStringLiteral("BOEK-0001"));
        QCOMPARE(Kiezer::actief(s), s->cmdUitlenen);
        MessageBox::setNextAnswer(MessageBox::Ja); // another item for this member
        toets(Qt::Key_F5);
        QTRY_COMPARE(MessageBox::shown().size(), 1); // a shortcut presses its button a moment later
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Het item BOEK-0001 werd uitgeleend aan WI004.\nWil je nog een item "
                                "uitlenen aan dit lid ?"));
        QCOMPARE(s->txtBoek->text(), QString());
        QCOMPARE(Kiezer::actief(s), s->cmdBoek);

        // A label that is not in the item picker (the item is on loan): the picker says who has
        // it and stays open, Escape closes it, and the screen is as before.
        Modaal::bijVolgende<FrmSelecteren>([](FrmSelecteren* p) {
            // This runs while the picker is open, inside the Return that opened it. The answer is
            // set first, because the Return typed below brings up the box about the item on loan.
            MessageBox::setNextAnswer(MessageBox::Ok);
            QTest::keyClicks(Kiezer::actief(p), QStringLiteral("DVDV-0001"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // A failing QVERIFY leaves only this function, not the test; the checks after the
            // picker closes still run.
            QVERIFY(p->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        // Comes back only after the function above has closed the picker with Escape, so the
        // message can be checked right away.
        toets(Qt::Key_Return);
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Het item DVDV-0001 is uitgeleend aan PE001 (Peeters Anna).\nHet kan pas "
                                "opnieuw uitgeleend worden als het ingeleverd is."));
        QCOMPARE(s->txtBoek->text(), QString());
        QCOMPARE(s->txtLid->text(), QStringLiteral("WI004"));
        // Out of habit a second Escape follows: it was meant for the picker, the screen stays.
        toets(Qt::Key_Escape);
        QVERIFY(s && s->isVisible());
        QCOMPARE(s->txtLid->text(), QStringLiteral("WI004"));

        Kiezer::scan(QStringLiteral("*CDCD-0001*"));
        toets(Qt::Key_Return);
        QCOMPARE(s->txtBoek->text(), QStringLiteral("CDCD-0001"));
        MessageBox::setNextAnswer(MessageBox::Nee); // done: the screen closes
        QCOMPARE(Kiezer::actief(s), s->cmdUitlenen);
        toets(Qt::Key_F5);
        QTRY_VERIFY(s.isNull());

        // The count started as NULL: the first loan made it 1 and the second 2.
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer='WI004'"), QStringLiteral("2"));
        // The inner query sorts the rows before group_concat joins them, so that the expected text
        // has a fixed order.
        QCOMPARE(db("SELECT group_concat(Nummer || ':' || Uitgeleend, ' ') FROM (SELECT * FROM tblBoeken "
                    "WHERE Nummer IN ('BOEK-0001','CDCD-0001') ORDER BY Nummer)"),
                 QStringLiteral("BOEK-0001:-1 CDCD-0001:-1"));
        QCOMPARE(db("SELECT group_concat(Nummer || ':' || UitleenDatum || ':' || Ingeleverd, ' ') FROM "
                    "(SELECT * FROM tblTransacties WHERE Lidnummer = 'WI004' ORDER BY Nummer)"),
                 QStringLiteral("BOEK-0001:2026-12-15:0 CDCD-0001:2026-12-15:0"));
    }
};

// Supplies main with the QApplication that widgets need, and runs init and cleanup around every
// test slot. The moc file is included below because the class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_MAIN(TstFrmUitlenen)
#include "tst_frmuitlenen.moc"
