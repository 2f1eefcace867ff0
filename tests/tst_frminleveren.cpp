// The returning screen: late days, fines, the running total of a visit, payment and receipt.
#include "circulation/frminleveren.h"
#include "circulation/frmuitlenen.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "shell/frminstellingen.h"
#include "support/decoders.h"
#include "support/kiezer.h"
#include "support/modaal.h"
#include "support/testomgeving.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

// Works the returning screen as staff do and checks three things together: what its labels show,
// what the visit's running total is, and what the database holds. A test inserts loans with
// lening, picks one with kies, may set a condition with toestand, and returns it with inleveren.
// The pick and the message box answers are queued before the click that needs them, and answers
// are used first in, first out. The loan dates count back from 15 December 2026, which the screen
// must take as today. Closing is checked by the screen pointer turning null.
class TstFrmInleveren : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // The screen deletes itself when it closes, and QPointer then becomes null. That makes `!s`
    // the test for a closed screen, and deleting s again in cleanup harmless.
    QPointer<FrmInleveren> s;

    // A loan of `item` (kind, price) to `lid` (status), lent `dagen` days before today.
    void lening(const QString& item, const QString& aard, double prijs, const QString& lid,
                const QString& status, int dagen)
    {
        // The member is inserted only once, but the update after it runs for every loan, so
        // AantalOntleend follows the number of calls. The item is inserted plainly, so its number
        // must be new. The first arg call fills %1 to %4, the next two the price and the day
        // shift: 24 becomes '-24 days', or 21 November, and -5 gives a date in the future.
        omg->sql(
            QStringLiteral("INSERT OR IGNORE INTO tblLeden (Lidnummer, Naam, Voornaam, Status) VALUES "
                           "('%1','Naam%1','Voor','%2');"
                           "UPDATE tblLeden SET AantalOntleend = AantalOntleend + 1 WHERE Lidnummer = '%1';"
                           "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend, Aantal) VALUES "
                           "('%3','Titel %3','%4',%5,-1,1);"
                           "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, NaamLid, Titel, "
                           "Aard, Status) VALUES "
                           "('%3','%1',date('2026-12-15','%6 days'),'Naam%1 Voor','Titel %3','%4','%2')")
                .arg(lid, status, item, aard)
                .arg(prijs)
                .arg(-dagen));
    }
    void kies(const QString& item)
    {
        // The choice is queued first because the picker opens and finishes inside the click. A
        // disabled button ignores click(), so this does nothing while a loan is still shown.
        Kiezer::kies(QStringLiteral("Nummer = '%1'").arg(item));
        s->cmdBoek->click();
    }
    // Picks a condition with the keyboard, as staff do: each step through the list counts as a pick.
    void toestand(int code)
    {
        // Home goes back to entry 0 before the steps down, so the code is an absolute position.
        // Reaching 2 passes through 1, which also shows that the fine of a passed condition does
        // not remain in the total.
        s->cboToestand->setFocus();
        QTest::keyClick(s->cboToestand, Qt::Key_Home);
        for (int i = 0; i < code; ++i)
            QTest::keyClick(s->cboToestand, Qt::Key_Down);
        QCOMPARE(s->cboToestand->currentIndex(), code);
    }
    void inleveren(MessageBox::Button antwoord)
    {
        // This answer goes behind those already queued. When a return raises two boxes, the test
        // queues the answer to the first one itself and passes the second one here.
        MessageBox::setNextAnswer(antwoord);
        s->cmdInleveren->click();
    }
    QString db(const QString& sql) { return omg->waarde(sql); }
    void opnieuw()
    {
        // The old screen goes before the settings are read again, and the new one is built after
        // that. A test that changes tblInstellingen must call this for the change to count.
        delete s; // as at the end of the program: no questions
        omg->herlaadInstellingen();
        s = new FrmInleveren;
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // What the tests below rest on: a loan runs 14 days, then costs 0.1 a day for a BOEK and
        // 0.5 for a CD. BoeteB2 is the 5 percent for a lightly damaged CD, BoeteC the 50 percent
        // for a heavily damaged BOEK. With BoeteTB3 at 0 a teacher pays no late fine.
        omg->sql("UPDATE tblInstellingen SET Boete = 0.1, Boete2 = 0.5, Boete3 = 1, Boete4 = 0.05;"
                 "UPDATE tblInstellingen SET Termijn = 14, BoeteTB1 = 1, BoeteTB2 = 1, BoeteTB3 = 0, BoeteB2 "
                 "= 5, BoeteC = 50, "
                 "BoeteD4 = 100");
        omg->openVerbinding();
        opnieuw();
    }
    void cleanup()
    {
        // The screen is deleted while the environment it works on still exists; omg is reset last.
        delete s; // as at the end of the program: no questions
        Kiezer::herstel();
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void teLaat_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("aard");
        QTest::addColumn<int>("dagen");
        QTest::addColumn<int>("teLaat");
        QTest::addColumn<QString>("boete");
        // Days late are the days since lending minus 14, never below 0. Day 14 is still on time
        // and day 15 costs 1 x 0.1.
        QTest::newRow("14 dagen: op tijd") << "leerling"
                                           << "BOEK" << 14 << 0 << "0";
        QTest::newRow("15 dagen: 1 dag") << "leerling"
                                         << "BOEK" << 15 << 1 << "0,1";
        QTest::newRow("in de toekomst") << "leerling"
                                        << "BOEK" << -5 << 0 << "0";
        // The 5 days late are still counted and shown; just the fine is left out.
        QTest::newRow("leerkracht zonder vlag") << "leerkracht"
                                                << "BOEK" << 19 << 5 << "0";
        // 20 - 14 = 6 days late at the CD rate of 0.5 makes 3, written without decimals.
        QTest::newRow("student, cd") << "student"
                                     << "CD" << 20 << 6 << "3";
        // A kind without a rate of its own still shows its 16 days late, but costs nothing.
        QTest::newRow("onbekende soort") << "leerling"
                                         << "Strip" << 30 << 16 << "0";
    }
    void teLaat()
    {
        QFETCH(QString, status);
        QFETCH(QString, aard);
        QFETCH(int, dagen);
        QFETCH(int, teLaat);
        QFETCH(QString, boete);
        lening(QStringLiteral("ITEM-0001"), aard, 10, QStringLiteral("PE001"), status, dagen);
        kies(QStringLiteral("ITEM-0001"));
        QCOMPARE(s->lblTelaat->text(), QString::number(teLaat));
        QCOMPARE(s->lblTelaat2->isVisible(), teLaat > 0);
        QCOMPARE(s->lblBoete->text(), boete);
        QCOMPARE(s->lblBoete->isVisible(), boete != QLatin1String("0"));
        // The expected text goes through the program's own conversion, so "0,1" is compared as the
        // amount 0.1. A late fine is in the total as soon as the loan is picked.
        QCOMPARE(s->sessie().totaal(), *Omzetten::geld(boete));
        // While a loan is shown no other can be picked, but its condition can be set.
        QVERIFY(!s->cmdBoek->isEnabled());
        QVERIFY(s->cboToestand->isEnabled());
        QCOMPARE(s->txtDatum->text(), QStringLiteral("dinsdag 15 december 2026"));
    }

    void leerkrachtMetVlag()
    {
        // The setting is changed after init built the screen, hence the rebuild. With the flag on,
        // the same 5 days cost the teacher 5 x 0.1 = 0,5.
        omg->sql("UPDATE tblInstellingen SET BoeteTB3 = 1");
        opnieuw();
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 10, QStringLiteral("LE001"),
               QStringLiteral("leerkracht"), 19);
        kies(QStringLiteral("BOEK-0001"));
        QCOMPARE(s->lblBoete->text(), QStringLiteral("0,5"));
    }

    void toestandsboete()
    {
        // Lent 3 days ago, so there is no late fine and the total is the condition fine alone.
        lening(QStringLiteral("CDCD-0001"), QStringLiteral("CD"), 2.5, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 3);
        kies(QStringLiteral("CDCD-0001"));
        toestand(1);
        // 5 percent of 2.5 is 0.125, and both the label and the total must come to 0.12.
        QCOMPARE(s->lblBoete2->text(), QStringLiteral("0,12"));
        QVERIFY(s->lblBoete2->isVisible());
        QVERIFY(!s->lblAfschrijven->isVisible());
        QCOMPARE(s->sessie().totaal(), 0.12);
        // A condition fine alone shows the total too.
        QVERIFY(s->lblSchuldTotaal2->isVisible());
        QCOMPARE(s->lblSchuldTotaal2->text(), QStringLiteral("0,12"));
        // A new choice replaces the earlier one.
        toestand(2);
        QVERIFY(s->lblAfschrijven->isVisible());
        QCOMPARE(s->sessie().totaal(), 0.0); // no percentage for a heavily damaged CD
        // QCOMPARE allows a relative difference only, so against 0.0 the total must be exactly
        // zero. No small remainder may be left after the choices are taken back.
        toestand(0);
        QCOMPARE(s->sessie().totaal(), 0.0);
        QVERIFY(!s->lblBoete2->isVisible());
    }

    void zwaarDanInOrde()
    {
        // 24 days ago is 10 days late, so 1. Heavy damage adds 50 percent of 4, so 2, and the
        // total is 3. Back at "In orde" only the late fine may remain.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        kies(QStringLiteral("BOEK-0001"));
        QCOMPARE(s->sessie().totaal(), 1.0);
        toestand(2);
        QCOMPARE(s->sessie().totaal(), 3.0);
        QCOMPARE(s->lblSchuldTotaal2->text(), QStringLiteral("3"));
        toestand(0);
        QCOMPARE(s->sessie().totaal(), 1.0);
    }

    void tweeTeruggavesEenBetaling()
    {
        // The book costs 1 for 10 days late and 2 for its condition, the CD 0.5 for one day: 3.5
        // for the visit. One payment at the end has to cover both returns.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        lening(QStringLiteral("CDCD-0001"), QStringLiteral("CD"), 9, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 15);
        kies(QStringLiteral("BOEK-0001"));
        toestand(2);
        inleveren(MessageBox::Ja);
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral(
                     "Het boek BOEK-0001 werd ingeleverd door PE001\n\nWil je nog een boek inleveren ?"));
        // The debt is written with the return itself, before anything is paid, and the number of
        // items on loan goes from 2 to 1.
        QCOMPARE(db("SELECT Schuld || '|' || AantalOntleend FROM tblLeden"), QStringLiteral("3.0|1"));
        QCOMPARE(s->txtBoek->text(), QString());
        kies(QStringLiteral("CDCD-0001"));
        QCOMPARE(s->cboToestand->currentIndex(), 0); // the list starts again at "In orde"
        // The total runs on across picks by the same member: 3 from the book plus 0.5 for the CD.
        QCOMPARE(s->sessie().totaal(), 3.5);
        inleveren(MessageBox::Ja); // the last item: pay now
        QCOMPARE(
            MessageBox::shown().last().text,
            QStringLiteral(
                "Alle items die PE001 ontleende, werden ingeleverd.\n\nWil je de totale boete betalen ?"));
        QCOMPARE(db("SELECT Schuld || '|' || AantalOntleend || '|' || Betaald FROM tblLeden"),
                 QStringLiteral("3.5|0|0"));
        // Both tables keep -1 for yes and 0 for no, so returned loans read -1 while their items
        // read 0 for lent out.
        QCOMPARE(db("SELECT group_concat(Ingeleverd) FROM tblTransacties"), QStringLiteral("-1,-1"));
        QCOMPARE(db("SELECT group_concat(Uitgeleend) FROM tblBoeken"), QStringLiteral("0,0"));
        QVERIFY(s->fraBetalen->isVisible());
        QCOMPARE(s->lblSchuldTotaal->text(), QStringLiteral("3,5"));

        // Too much received: nothing owed, paid, and the receipt shows both items' fines.
        s->txtBoete->setText(QStringLiteral("5"));
        // Agrees to the receipt. The 5 received is more than the 3.5 owed, so the debt must stop
        // at 0 and not turn negative.
        MessageBox::setNextAnswer(MessageBox::Ja);
        s->cmdBetalen->click();
        QCOMPARE(db("SELECT Schuld || '|' || Betaald FROM tblLeden"), QStringLiteral("0.0|-1"));
        QVERIFY(!s->cmdBetalen->isEnabled());
        QCOMPARE(Printer::printed().size(), 1);
        QByteArray tekst;
        // The last argument sends the extracted text to standard output, where voerUit collects
        // it; 0 is the exit code of success.
        QCOMPARE(Decoders::voerUit(
                     QStringLiteral("pdftotext"),
                     {QStringLiteral("-layout"), Printer::printed().first(), QStringLiteral("-")}, &tekst),
                 0);
        // The PDF's text, with runs of blanks folded (the exact lines are checked as text elsewhere).
        const QString bon = QString::fromUtf8(tekst).simplified();
        QVERIFY2(bon.contains(QStringLiteral("in totaal 3,5 € voor :")), qPrintable(bon));
        QVERIFY(bon.contains(QStringLiteral("* 1,5 € (boete(s) voor het te laat inleveren)"))); // 1 + 0,5
        QVERIFY(bon.contains(QStringLiteral("* 2 € (boete(s) voor de toestand")));
        QVERIFY(bon.contains(QStringLiteral("ontvangen : 5 €")));
        QVERIFY(bon.contains(QStringLiteral("De bovenstaande boetes werden afgerekend.")));
        QVERIFY(!bon.contains(QStringLiteral("nog te betalen")));
        QVERIFY(bon.contains(QStringLiteral("NaamPE001 Voor")));
        QVERIFY(bon.contains(QStringLiteral("betaalde op 15/12/2026")));
        // Nothing owed: SLUITEN closes at once.
        s->cmdSluiten->click();
        QTRY_VERIFY(!s);
    }

    void enterInOntvangenBetaaltEnDoetNietsAnders()
    {
        // 44 days ago is 30 days late at 0.1, so exactly the 3 that is typed below. The second
        // loan keeps this from being the member's last item, so a question about a further return
        // comes first.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 44);
        lening(QStringLiteral("BOEK-0002"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 2);
        kies(QStringLiteral("BOEK-0001"));
        MessageBox::setNextAnswer(MessageBox::Nee); // no further return
        inleveren(MessageBox::Ja);                  // pay the total now
        QVERIFY(s->fraBetalen->isVisible());
        // Should the key reach the screen, the loan picker would open: it is answered and counted.
        int kiezers = 0;
        Modaal::bijVolgende([&kiezers](QDialog* d) {
            ++kiezers;
            d->reject();
        });
        s->txtBoete->setFocus();
        s->txtBoete->setText(QStringLiteral("3"));
        MessageBox::setNextAnswer(MessageBox::Nee); // no receipt
        // Return must be used up by the amount field. The short wait after it gives a picker that
        // opens a moment later the chance to show itself.
        QTest::keyClick(s->txtBoete, Qt::Key_Return);
        QTest::qWait(20);
        QCOMPARE(db("SELECT Schuld FROM tblLeden"), QStringLiteral("0.0"));
        QVERIFY(!s->fraBetalen->isVisible());
        QCOMPARE(kiezers, 0);
        // The handler still waiting is the proof that no dialog opened. It has to be dropped
        // afterwards, or it would answer a dialog in a later test.
        QCOMPARE(Modaal::wachtend(), 1);
        Modaal::vergeet();
    }

    void deelbetalingEnSluiten()
    {
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 44);
        kies(QStringLiteral("BOEK-0001"));
        inleveren(MessageBox::Ja);
        s->txtBoete->setText(QStringLiteral("1,5"));
        MessageBox::setNextAnswer(MessageBox::Nee); // no receipt
        s->cmdBetalen->click();
        // 1.5 of the 3 is received. The rest stays as debt, and Betaald turns to -1 only when
        // nothing is owed any more.
        QCOMPARE(db("SELECT Schuld || '|' || Betaald FROM tblLeden"), QStringLiteral("1.5|0"));
        QCOMPARE(s->sessie().totaal(), 1.5);
        QVERIFY(Printer::printed().isEmpty());
        // Something is still owed: a further payment is possible, and SLUITEN asks.
        MessageBox::setNextAnswer(MessageBox::Ja);
        s->cmdSluiten->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("HERINNERING !"));
        QCOMPARE(
            MessageBox::shown().last().text,
            QStringLiteral("De boete van PE001 (NaamPE001 Voor) werd nog niet betaald !\nWil je de totale "
                           "boete nu betalen ?"));
        QVERIFY(s->fraBetalen->isVisible());
        QVERIFY(s->cmdBetalen->isEnabled());
        QCOMPARE(s->txtBoete->text(), QStringLiteral("1,5"));
        // No closes the screen; the debt stays on the member.
        MessageBox::setNextAnswer(MessageBox::Nee);
        s->cmdSluiten->click();
        // The screen deletes itself through the event loop, so the test waits for that before it
        // reads the debt that is left.
        QTRY_VERIFY(!s);
        QCOMPARE(db("SELECT Schuld FROM tblLeden"), QStringLiteral("1.5"));
    }

    void sluitknopVanHetKader()
    {
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        // An earlier debt, written before the pick, so that something is owed although nothing has
        // been returned in this visit.
        omg->sql("UPDATE tblLeden SET Schuld = 2");
        kies(QStringLiteral("BOEK-0001"));
        // The frame's close box asks what SLUITEN asks.
        MessageBox::setNextAnswer(MessageBox::Ja);
        // close() gives false when the screen refuses to go. Ja to paying keeps it open with the
        // payment frame, Nee lets it close.
        QVERIFY(!s->close());
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("HERINNERING !"));
        QVERIFY(s->fraBetalen->isVisible());
        // 2 and not 3: the late fine of 1 for the loan in view counts as owed only once the item
        // is returned.
        QCOMPARE(s->lblSchuldTotaal->text(), QStringLiteral("2")); // the item was not returned
        MessageBox::setNextAnswer(MessageBox::Nee);
        QVERIFY(s->close());
        QTRY_VERIFY(!s);
    }

    void eenItemDatNietIngeleverdIsKostNiets()
    {
        // The late fine of a loan picked but not returned is shown, not owed: closing asks nothing.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        kies(QStringLiteral("BOEK-0001"));
        QCOMPARE(s->lblSchuldTotaal2->text(), QStringLiteral("1"));
        s->cmdSluiten->click();
        QTRY_VERIFY(!s);
        QVERIFY(MessageBox::shown().isEmpty());
        // The debt is still 0.0 and the item still counts as lent, so picking a loan has written
        // nothing.
        QCOMPARE(db("SELECT Schuld || '|' || AantalOntleend FROM tblLeden"), QStringLiteral("0.0|1"));
        QCOMPARE(db("SELECT Ingeleverd FROM tblTransacties"), QStringLiteral("0"));
    }

    void ontvangenMetLetters_data()
    {
        QTest::addColumn<QString>("ontvangen");
        QTest::newRow("letters") << "vijf";
        QTest::newRow("leeg") << "";
    }
    void ontvangenMetLetters()
    {
        QFETCH(QString, ontvangen);
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        kies(QStringLiteral("BOEK-0001"));
        inleveren(MessageBox::Ja);
        s->txtBoete->setText(ontvangen);
        // One Ok for the error box. After it the field is empty again and the debt of 1 (10 days
        // late at 0.1) is unchanged, so wrong input is not taken as a payment of 0.
        MessageBox::setNextAnswer(MessageBox::Ok);
        s->cmdBetalen->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("OEPS ! EEN FOUTJE !"));
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Heb je het gele vakje ingevuld ? Gebruikte je cijfers ?\nHeb je de komma "
                                "gebruikt voor decimale getallen ?"));
        QCOMPARE(s->txtBoete->text(), QString());
        QCOMPARE(db("SELECT Schuld || '|' || Betaald FROM tblLeden"), QStringLiteral("1.0|0"));
    }

    void laatsteItemZonderBoete()
    {
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 2);
        kies(QStringLiteral("BOEK-0001"));
        // Nothing to pay: it says so, and asks nothing about paying.
        inleveren(MessageBox::Ok);
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Alle items die PE001 ontleende, werden ingeleverd."));
        // Only an Ok button: without a debt there is no choice to make, and the screen closes
        // after it.
        QCOMPARE(MessageBox::shown().last().buttons, MessageBox::Buttons(MessageBox::Ok));
        QTRY_VERIFY(!s);
    }

    void itemsVanEenVerwijderdLid()
    {
        // A member deleted while holding two items: one late (10 days, 0,1 a day), one on time.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        lening(QStringLiteral("BOEK-0002"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 2);
        // Only the member's row goes. The loans and items stay, so they refer to a number that is
        // no longer in tblLeden.
        omg->sql("DELETE FROM tblLeden WHERE Lidnummer = 'PE001'");
        const QString melding = QStringLiteral("Het lid PE001 bestaat niet meer: het item kan ingeleverd "
                                               "worden, maar een boete wordt niet bij het lid bewaard.");

        kies(QStringLiteral("BOEK-0001"));
        QCOMPARE(s->txtLidnummer->text(), QStringLiteral("PE001"));
        // The name can now come only from the loan itself, which keeps NaamLid from the day of
        // lending.
        QCOMPARE(s->txtNaam->text(), QStringLiteral("NaamPE001 Voor"));
        QVERIFY(s->lblLidVerwijderd->isVisible());
        QCOMPARE(s->lblLidVerwijderd->text(), melding);
        QCOMPARE(s->lblBoete->text(), QStringLiteral("1"));
        MessageBox::setNextAnswer(MessageBox::Nee); // no further return
        inleveren(MessageBox::Ja);                  // pay the total now
        QCOMPARE(db("SELECT Ingeleverd FROM tblTransacties WHERE Nummer = 'BOEK-0001'"),
                 QStringLiteral("-1"));
        QCOMPARE(db("SELECT Uitgeleend FROM tblBoeken WHERE Nummer = 'BOEK-0001'"), QStringLiteral("0"));
        QCOMPARE(db("SELECT COUNT(*) FROM tblLeden"), QStringLiteral("0")); // no member row made up
        // With no member row to hold a count, the number on loan has to come from the open loans:
        // BOEK-0002 is the one left.
        QCOMPARE(s->txtAantalOntleend->text(), QStringLiteral("1"));

        // The fine is received, not stored: no error, and the total is settled.
        QVERIFY(s->fraBetalen->isVisible());
        QVERIFY(s->lblLidVerwijderd->isVisible());
        // Clicks and types instead of setting the text, so the field must be reachable and take
        // keys with the notice in view.
        QTest::mouseClick(s->txtBoete, Qt::LeftButton);
        QTest::keyClicks(s->txtBoete, QStringLiteral("1"));
        MessageBox::setNextAnswer(MessageBox::Nee); // no receipt
        s->cmdBetalen->click();
        QVERIFY(!s->fraBetalen->isVisible());
        QCOMPARE(s->sessie().totaal(), 0.0);
        QCOMPARE(db("SELECT COUNT(*) FROM tblLeden"), QStringLiteral("0"));

        // The other item, on time: returned without a fine, and it was the last one on that number.
        kies(QStringLiteral("BOEK-0002"));
        QVERIFY(s->lblLidVerwijderd->isVisible());
        QCOMPARE(s->sessie().totaal(), 0.0);
        // The second item has no fine and the first was settled, so the closing message has just
        // an Ok button.
        inleveren(MessageBox::Ok);
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Alle items die PE001 ontleende, werden ingeleverd."));
        QCOMPARE(db("SELECT group_concat(Ingeleverd) FROM tblTransacties"), QStringLiteral("-1,-1"));
        QCOMPARE(db("SELECT group_concat(Uitgeleend) FROM tblBoeken"), QStringLiteral("0,0"));
        QTRY_VERIFY(!s);
    }

    void verwijderdNaHetKiezen()
    {
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        // The notice is still hidden here, because the member exists when the loan is picked. The
        // return must therefore look the member up again and not rely on the pick.
        kies(QStringLiteral("BOEK-0001"));
        QVERIFY(!s->lblLidVerwijderd->isVisible());
        // Deleted between the pick and INLEVEREN: the return still goes through, with the notice.
        omg->sql("DELETE FROM tblLeden");
        MessageBox::setNextAnswer(MessageBox::Nee); // no payment now: the screen closes
        s->cmdInleveren->click();
        QCOMPARE(db("SELECT Ingeleverd FROM tblTransacties"), QStringLiteral("-1"));
        QTRY_VERIFY(!s);
    }

    void eerdereSchuldEnAnderLid()
    {
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        lening(QStringLiteral("BOEK-0002"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 1);
        lening(QStringLiteral("BOEK-0003"), QStringLiteral("BOEK"), 4, QStringLiteral("JA002"),
               QStringLiteral("leerling"), 1);
        // Two different debts, so that a total carried over from the wrong member would show up.
        omg->sql("UPDATE tblLeden SET Schuld = 2 WHERE Lidnummer = 'PE001'; UPDATE tblLeden SET Schuld = "
                 "0.25 WHERE Lidnummer = 'JA002'");
        // The member's earlier debt is part of the total.
        kies(QStringLiteral("BOEK-0001"));
        // The earlier 2 plus 10 days late at 0.1 makes 3.
        QCOMPARE(s->sessie().totaal(), 3.0);
        inleveren(MessageBox::Ja);
        QCOMPARE(db("SELECT Schuld FROM tblLeden WHERE Lidnummer = 'PE001'"), QStringLiteral("3.0"));
        // Another member's loan: first the question for the previous member; Yes to pay keeps the pick away.
        MessageBox::setNextAnswer(MessageBox::Ja);
        // The question comes before the new loan is accepted. After Ja the item field stays empty
        // and the visit still belongs to PE001, so the payment cannot land on JA002.
        kies(QStringLiteral("BOEK-0003"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("HERINNERING !"));
        QVERIFY(s->fraBetalen->isVisible());
        QCOMPARE(s->txtBoek->text(), QString());
        QCOMPARE(s->sessie().lid(), QStringLiteral("PE001"));
        QVERIFY(s->cmdBoek->isEnabled());
        // No: the new member's own total starts from that member's debt.
        MessageBox::setNextAnswer(MessageBox::Nee);
        // The second try with Nee goes through. The total becomes 0.25, JA002's own debt with no
        // fine for one day, and the 3 of PE001 remains stored under that member.
        kies(QStringLiteral("BOEK-0003"));
        QCOMPARE(s->sessie().lid(), QStringLiteral("JA002"));
        QCOMPARE(s->sessie().totaal(), 0.25);
        QCOMPARE(db("SELECT Schuld FROM tblLeden WHERE Lidnummer = 'PE001'"), QStringLiteral("3.0"));
    }

    void bonToontDeVorigeSchuld()
    {
        // The receipt names the debt of an earlier visit, so that its lines add up to the total.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        omg->sql("UPDATE tblLeden SET Schuld = 2 WHERE Lidnummer = 'PE001'");
        kies(QStringLiteral("BOEK-0001"));
        inleveren(MessageBox::Ja); // the last item: pay now
        s->txtBoete->setText(QStringLiteral("3"));
        MessageBox::setNextAnswer(MessageBox::Ja);
        s->cmdBetalen->click();
        QCOMPARE(Printer::printed().size(), 1);
        const QString bon = Decoders::pdfTekst(Printer::printed().first()).simplified();
        QVERIFY2(
            bon.contains(QStringLiteral("in totaal 3 € voor : * 2 € (vorige schuld) * 1 € (boete(s) voor "
                                        "het te laat inleveren)")),
            qPrintable(bon));
    }

    void misluktVeranderdNiets()
    {
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        // The trigger makes the update of the loan fail in the middle of a return. RAISE(ABORT)
        // undoes only its own statement, so the program has to roll back whatever else the return
        // changed for the member and the item.
        omg->sql("CREATE TRIGGER weiger BEFORE UPDATE ON tblTransacties BEGIN SELECT RAISE(ABORT, 'schijf "
                 "vol'); END");
        kies(QStringLiteral("BOEK-0001"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        s->cmdInleveren->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Er is een fout opgetreden."));
        // The three queries together show the state from before the click: no debt, one item on
        // loan, the item lent out and the loan open.
        QCOMPARE(db("SELECT Schuld || '|' || AantalOntleend FROM tblLeden"), QStringLiteral("0.0|1"));
        QCOMPARE(db("SELECT Uitgeleend FROM tblBoeken"), QStringLiteral("-1"));
        QCOMPARE(db("SELECT Ingeleverd FROM tblTransacties"), QStringLiteral("0"));
        // The item was not returned: its late fine is not owed, and it can be picked again.
        QCOMPARE(s->sessie().totaal(), 0.0);
        QCOMPARE(s->txtBoek->text(), QString());
        QVERIFY(s->cmdBoek->isEnabled());
    }

    void eenOudeRijWordtNietIngeleverd()
    {
        // BOEK-0001 was lent to PE001 and returned, and is now lent to JA002.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 10, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 40);
        lening(QStringLiteral("BOEK-0002"), QStringLiteral("BOEK"), 10, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 2);
        // Item BOEK-0001 now has two loan rows, a returned one for PE001 and an open one for
        // JA002. Finding the loan by item number alone would close the wrong one.
        omg->sql("UPDATE tblTransacties SET Ingeleverd = -1 WHERE Nummer = 'BOEK-0001';"
                 "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, AantalOntleend) VALUES "
                 "('JA002','Janssens','Jan','ouder',1);"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, NaamLid, Titel, Aard, Status) "
                 "VALUES ('BOEK-0001','JA002','2026-12-14','Janssens Jan','Titel BOEK-0001','BOEK','ouder')");
        // Puts the counts, debts and flags of the three tables into one text, so comparing it
        // before and after shows any change to them.
        const auto stand = [this] {
            return db("SELECT (SELECT group_concat(Lidnummer || AantalOntleend || Schuld) FROM tblLeden) || "
                      "(SELECT group_concat(Nummer || Uitgeleend) FROM tblBoeken) || "
                      "(SELECT group_concat(Lidnummer || Ingeleverd) FROM tblTransacties)");
        };
        const QString voor = stand();
        // After VERNIEUWEN the picker also shows returned loans; the old row of PE001 is picked.
        Kiezer::kies(QStringLiteral("!Lidnummer = 'PE001'"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        s->cmdBoek->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Er is een fout opgetreden."));
        QCOMPARE(
            MessageBox::shown().last().text,
            QStringLiteral("Fout nummer : 3021\nDe uitlening van BOEK-0001 aan PE001 werd al ingeleverd."));
        QCOMPARE(s->txtBoek->text(), QString());
        QCOMPARE(s->sessie().totaal(), 0.0); // no late fine for a loan that was returned long ago
        QVERIFY(s->cmdBoek->isEnabled());
        // A click that must have no effect: the refused pick left nothing to return, and the text
        // built by stand() has to be the same as before.
        s->cmdInleveren->click(); // nothing picked: nothing happens
        QCOMPARE(stand(), voor);
    }

    void tweeSchermenTellenUitHetBestand()
    {
        // Lending and returning open side by side, as a tab and the menu allow.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 10, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 2);
        // Both CDs start in the library, not on loan. PE001 starts with one open loan, the book.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend) VALUES "
                 "('CDCD-0001','Liedjes','CD',5,0),('CDCD-0002','Meer liedjes','CD',5,0)");
        QPointer<FrmUitlenen> u = new FrmUitlenen;
        u->setAttribute(Qt::WA_DeleteOnClose);
        u->show();
        Kiezer::kies(QStringLiteral("Lidnummer = 'PE001'"));
        u->cmdLid->click();
        QCOMPARE(u->txtAantal->text(), QStringLiteral("1"));
        Kiezer::kies(QStringLiteral("Nummer = 'CDCD-0001'"));
        u->cmdBoek->click();
        MessageBox::setNextAnswer(MessageBox::Ja);
        u->cmdUitlenen->click();
        QCOMPARE(u->txtAantal->text(), QStringLiteral("2"));

        // The returning screen takes BOEK-0001 back meanwhile; the lending screen still shows 2.
        kies(QStringLiteral("BOEK-0001"));
        MessageBox::setNextAnswer(MessageBox::Nee); // "nog een boek inleveren ?"
        s->cmdInleveren->click();
        // Two on loan minus the returned book leaves 1 in the file, while the lending screen last
        // read 2.
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'PE001'"), QStringLiteral("1"));

        Kiezer::kies(QStringLiteral("Nummer = 'CDCD-0002'"));
        u->cmdBoek->click();
        MessageBox::setNextAnswer(MessageBox::Nee);
        u->cmdUitlenen->click();
        // Lending the second CD must count on from the file, 1 + 1 = 2. Adding to the 2 still on
        // the lending screen would give 3, so the result is also compared with the open loans.
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'PE001'"),
                 db("SELECT count(*) FROM tblTransacties WHERE Lidnummer = 'PE001' AND Ingeleverd = 0"));
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'PE001'"), QStringLiteral("2"));
        delete u;
    }

    void onbekendeSoortGeenToestandsboete()
    {
        lening(QStringLiteral("X-1"), QStringLiteral("Strip"), 10, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 30);
        // A kind without rates gets neither a late fine for its 16 days nor a percentage of its
        // price, whichever condition is stepped through.
        kies(QStringLiteral("X-1"));
        toestand(3);
        QCOMPARE(s->sessie().totaal(), 0.0);
    }

    void kalenderZetDeDatumVanInleveren()
    {
        // Lent 24 days ago, on 21 November; found in the return box on 10 December: 5 days late.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        lening(QStringLiteral("BOEK-0002"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 1);
        QVERIFY(!s->cmdKalender->isEnabled()); // nothing to date yet
        kies(QStringLiteral("BOEK-0001"));
        QCOMPARE(s->lblTelaat->text(), QStringLiteral("10"));
        s->cmdKalender->click();
        QVERIFY(s->Calendar1->isVisible());
        // Sends the calendar's signal directly, as a click on that day would. Due on 5 December
        // and returned on the 10th makes 5 days late and 0,5, in place of the 10 days counted up
        // to today.
        emit s->Calendar1->clicked(QDate(2026, 12, 10));
        QVERIFY(!s->Calendar1->isVisible());
        QCOMPARE(s->txtDatum->text(), QStringLiteral("donderdag 10 december 2026"));
        QCOMPARE(s->lblTelaat->text(), QStringLiteral("5"));
        QCOMPARE(s->lblBoete->text(), QStringLiteral("0,5"));
        QCOMPARE(s->lblSchuldTotaal2->text(), QStringLiteral("0,5"));
        // A date after today counts as today.
        emit s->Calendar1->clicked(QDate(2026, 12, 24));
        QCOMPARE(s->txtDatum->text(), QStringLiteral("dinsdag 15 december 2026"));
        QCOMPARE(s->lblTelaat->text(), QStringLiteral("10"));
        // Back to 10 December before the return, so that the debt stored below shows which date
        // was used: 0.5 for that day, where today would give 1.
        emit s->Calendar1->clicked(QDate(2026, 12, 10));
        inleveren(MessageBox::Ja); // another item
        QCOMPARE(db("SELECT Schuld FROM tblLeden"), QStringLiteral("0.5"));
        // The next item starts on today again.
        kies(QStringLiteral("BOEK-0002"));
        QCOMPARE(s->txtDatum->text(), QStringLiteral("dinsdag 15 december 2026"));
    }

    void kiezerGesloten()
    {
        // The picker is closed without a choice. The screen must stay as it was, ready for another
        // pick, and with nothing owed it closes without a question.
        Kiezer::annuleer();
        s->cmdBoek->click();
        QVERIFY(s->cmdBoek->isEnabled());
        QCOMPARE(s->txtBoek->text(), QString());
        s->cmdSluiten->click();
        QTRY_VERIFY(!s);
    }

    // Returning without a mouse: Enter opens the loan picker, the scanner types the label and
    // Enter, the arrow keys choose the condition, F6 returns; the next item the same way.
    void alleenToetsenbord()
    {
        // 16 days ago is 2 days late, so 0,2. The CD below is lent today and costs nothing.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 10, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 16);
        lening(QStringLiteral("CDCD-0001"), QStringLiteral("CD"), 2.5, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 0);
        opnieuw();
        // The window manager gives the screen's window its activation back when a picker closes.
        const auto toets = [this](Qt::Key k) { QTest::keyClick(Kiezer::actief(s), k); };
        QCOMPARE(s->cmdInleveren->toolTip(), QStringLiteral("INLEVEREN (F6)"));

        // The stars around the scanned code are dropped, the letters made capitals and the dash
        // put in, so *boek0001* finds BOEK-0001. Further down the same kind of label is read
        // without stars.
        Kiezer::scan(QStringLiteral("*boek0001*"));
        toets(Qt::Key_Return);
        QCOMPARE(s->txtBoek->text(), QStringLiteral("BOEK-0001"));
        QCOMPARE(s->lblBoete->text(), QStringLiteral("0,2"));
        toets(Qt::Key_Down);
        toets(Qt::Key_Down); // "Zwaar beschadigd": 50 % of 10
        QCOMPARE(s->cboToestand->currentIndex(), 2);
        // The late fine of 0,2 plus half of the price of 10, which is 5.
        QCOMPARE(s->lblSchuldTotaal2->text(), QStringLiteral("5,2"));
        toets(Qt::Key_Return); // nothing to choose while this loan is shown
        QCOMPARE(s->txtBoek->text(), QStringLiteral("BOEK-0001"));
        MessageBox::setNextAnswer(MessageBox::Ja);
        toets(Qt::Key_F6);
        QTRY_COMPARE(MessageBox::shown().size(), 1); // a shortcut presses its button a moment later
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Het boek BOEK-0001 werd ingeleverd door PE001\n\nWil je nog een boek "
                                "inleveren ?"));

        Kiezer::scan(QStringLiteral("CDCD0001"));
        toets(Qt::Key_Return);
        QCOMPARE(s->txtBoek->text(), QStringLiteral("CDCD-0001"));
        MessageBox::setNextAnswer(MessageBox::Nee); // no payment now: the screen closes
        toets(Qt::Key_F6);
        QTRY_VERIFY(s.isNull());
        // The boxes are recorded outside the screen, so the last one can still be read after the
        // screen is gone.
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Alle items die PE001 ontleende, werden ingeleverd.\n\nWil je de totale "
                                "boete betalen ?"));

        // Nee to paying leaves the whole 5.2 of the first item as debt, although both items are
        // back.
        QCOMPARE(db(QStringLiteral("SELECT AantalOntleend || '|' || Schuld FROM tblLeden WHERE "
                                   "Lidnummer='PE001'")),
                 QStringLiteral("0|5.2"));
        QCOMPARE(db(QStringLiteral("SELECT group_concat(Uitgeleend) FROM tblBoeken")), QStringLiteral("0,0"));
        QCOMPARE(db(QStringLiteral("SELECT group_concat(Ingeleverd) FROM tblTransacties")),
                 QStringLiteral("-1,-1"));
    }

    // --- Renewing ---

    void verlengen()
    {
        // Lent 10 days ago with 14 days: due on Saturday the 19th. VERLENGEN: today + 14.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 10);
        lening(QStringLiteral("BOEK-0002"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 2);
        QVERIFY(!s->cmdVerlengen->isEnabled());
        kies(QStringLiteral("BOEK-0001"));
        QCOMPARE(s->txtDatumTerug->text(), QStringLiteral("zaterdag 19 december 2026"));
        QCOMPARE(s->cmdVerlengen->toolTip(), QStringLiteral("VERLENGEN (F7)"));
        // Kept to compare with after the renewal. The check that it is not empty stops two blank
        // fields from passing as equal.
        const QString aantalOntleend = s->txtAantalOntleend->text();
        QVERIFY(!aantalOntleend.isEmpty());
        MessageBox::setNextAnswer(MessageBox::Ok); // renewed
        MessageBox::setNextAnswer(MessageBox::Ja); // the receipt
        s->cmdVerlengen->click();
        const auto boxen = MessageBox::shown();
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen[0].text,
                 QStringLiteral("Het boek BOEK-0001 werd verlengd tot dinsdag 29 december 2026."));
        QCOMPARE(boxen[1].title, QStringLiteral("VERLENGING AFDRUKKEN ?"));
        // The new date counts from today, 15 + 14 = 29 December, and not from the old due date of
        // the 19th. One renewal is recorded and the loan remains open.
        QCOMPARE(db("SELECT DatumTerug || '|' || Verlengd || '|' || Ingeleverd FROM tblTransacties WHERE "
                    "Nummer = 'BOEK-0001'"),
                 QStringLiteral("2026-12-29|1|0"));
        QCOMPARE(db("SELECT Schuld || '|' || AantalOntleend FROM tblLeden"), QStringLiteral("0.0|2"));
        QCOMPARE(Printer::printed().size(), 1);
        const QString bon = Decoders::pdfTekst(Printer::printed().first()).simplified();
        QVERIFY2(
            bon.contains(QStringLiteral("NaamPE001 Voor verlengde op 15/12/2026 BOEK-0001 Titel BOEK-0001 "
                                        "in te leveren op 29/12/2026")),
            qPrintable(bon));
        QVERIFY(bon.contains(QStringLiteral("De bovenstaande items werden verlengd.")));

        // The renewed loan stays in view with its new date; the next item can be picked at once.
        QCOMPARE(s->txtDatumTerug->text(), QStringLiteral("dinsdag 29 december 2026  (1 keer verlengd)"));
        QCOMPARE(s->txtAantalOntleend->text(), aantalOntleend); // a renewal leaves the count as it was
        QVERIFY(!s->lblTelaat2->isVisible());
        // The renewed loan is only shown: it can be neither renewed again nor returned from here
        // until a loan is picked anew.
        QVERIFY(!s->cmdVerlengen->isEnabled());
        QVERIFY(!s->cmdInleveren->isEnabled());
        QVERIFY(s->cmdBoek->isEnabled());
        kies(QStringLiteral("BOEK-0002"));
        QCOMPARE(s->txtBoek->text(), QStringLiteral("BOEK-0002"));
        // Lent on 13 December, plus 14 days. The date of the first loan must not carry over to
        // this one.
        QCOMPARE(s->txtDatumTerug->text(), QStringLiteral("zondag 27 december 2026"));
    }

    void eenTeLaatItemWordtNietVerlengd()
    {
        // Lent 24 days ago: 10 days late. Refused with the reason; it can still be returned.
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        // Lent on 21 November and due on 5 December. The renewal button can still be pressed, and
        // the refusal comes as a message with its reason.
        kies(QStringLiteral("BOEK-0001"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        s->cmdVerlengen->click();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("NIET VERLENGD"));
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Het item BOEK-0001 is te laat (in te leveren op 05/12/2026) en kan niet "
                                "verlengd worden: het moet eerst ingeleverd en de boete betaald worden."));
        // ifnull is needed because joining text with NULL gives NULL in SQL. The dash shows that
        // no new return date was stored, so the due date still follows from the day of lending.
        QCOMPARE(db("SELECT ifnull(DatumTerug, '-') || '|' || Verlengd FROM tblTransacties"),
                 QStringLiteral("-|0"));
        QCOMPARE(s->txtBoek->text(), QStringLiteral("BOEK-0001"));
        QCOMPARE(s->lblTelaat->text(), QStringLiteral("10"));
        QVERIFY(s->cmdInleveren->isEnabled());
        // The refusal left the loan in view, so it can be returned without a new pick. The 10 days
        // at 0.1 become a debt of 1.
        inleveren(MessageBox::Nee); // the last item; no payment now
        QCOMPARE(db("SELECT Schuld FROM tblLeden"), QStringLiteral("1.0"));
        QTRY_VERIFY(!s);
    }

    void allesVerlengen()
    {
        // Receipts off: no question about printing. Anna has one on time, one late and one at the
        // maximum; Jan's loan is not hers.
        omg->sql("UPDATE tblInstellingen SET Afdrukken = 0");
        opnieuw();
        lening(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 10);
        lening(QStringLiteral("BOEK-0002"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 24);
        lening(QStringLiteral("BOEK-0003"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
               QStringLiteral("leerling"), 2);
        lening(QStringLiteral("BOEK-0004"), QStringLiteral("BOEK"), 4, QStringLiteral("JA002"),
               QStringLiteral("leerling"), 2);
        // Sets BOEK-0003 at the maximum of 2 renewals, while it is well within its 14 days, so the
        // count is the only reason to refuse it.
        omg->sql("UPDATE tblTransacties SET Verlengd = 2 WHERE Nummer = 'BOEK-0003'");
        QVERIFY(!s->cmdAllesVerlengen->isEnabled()); // no member yet
        kies(QStringLiteral("BOEK-0001"));
        QVERIFY(s->cmdAllesVerlengen->isEnabled());
        // One answer is enough, because the result comes in a single box and no print question
        // follows it.
        MessageBox::setNextAnswer(MessageBox::Ok);
        s->cmdAllesVerlengen->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("ALLES VERLENGEN"));
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral(
                     "1 item van PE001 (NaamPE001 Voor) werd verlengd tot 29/12/2026 :\n"
                     "   BOEK-0001  Titel BOEK-0001\n\n"
                     "Niet verlengd (2 items) :\n"
                     "   Het item BOEK-0002 is te laat (in te leveren op 05/12/2026) en kan niet "
                     "verlengd worden: het moet eerst ingeleverd en de boete betaald worden.\n"
                     "   Het item BOEK-0003 werd al 2 keer verlengd: het maximum aantal verlengingen is 2."));
        // Only BOEK-0001 has a new date and a higher count. The late loan, the one at the maximum
        // and the loan of JA002 are as they were, so one refusal does not hold up the others.
        QCOMPARE(db("SELECT group_concat(Nummer || ':' || ifnull(DatumTerug, '-') || ':' || Verlengd, ' ') "
                    "FROM tblTransacties"),
                 QStringLiteral("BOEK-0001:2026-12-29:1 BOEK-0002:-:0 BOEK-0003:-:2 BOEK-0004:-:0"));
        // The loan shown was among them.
        QCOMPARE(s->txtDatumTerug->text(), QStringLiteral("dinsdag 29 december 2026  (1 keer verlengd)"));
        QVERIFY(!s->cmdVerlengen->isEnabled());
        QVERIFY(Printer::printed().isEmpty());
    }
};

QTEST_MAIN(TstFrmInleveren)
#include "tst_frminleveren.moc"
