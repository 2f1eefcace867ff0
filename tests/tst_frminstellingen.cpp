// The settings screen through its widgets, and the settings holder other screens read.
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/wachtwoord.h"
#include "imaging/photo.h"
#include "services/desktopshell.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "data/programmamap.h"
#include "shell/frminstellingen.h"
#include "shell/frmlendix.h"
#include "shell/frmwachtwoord.h"
#include "common/modfotobestand.h"
#include "shell/schermen.h"
#include "support/testomgeving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// Drives the settings screen by its object names and checks the outcome in three places: the
// widgets, the tblInstellingen row and the settings holder from Programma::instellingen(). Before
// a test, init seeds a fresh TestOmgeving and opens the screen; cleanup closes it and compares the
// unexpected events with an empty list. In between, a test changes boxes through typ or
// typZonderWaarschuwing, saves through opslaan and reads the recorded message boxes. An accepted
// save closes the screen, so a test that goes on afterwards must call openScherm first. A refused
// save leaves the screen open with what was typed.
class TstFrmInstellingen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // Guarded pointer, because the screen deletes itself after closing: it turns null once the
    // deferred delete has run. Between close() and that moment it still points to a closed screen.
    QPointer<FrmInstellingen> scherm;

    // Finds a child of the open screen by type and object name. A missing widget ends the whole
    // run through qFatal, so callers use the result without a null check. The scherm pointer must
    // be set, as it is dereferenced directly.
    template <typename T> T* kind(const char* naam)
    {
        T* w = scherm->findChild<T*>(QString::fromLatin1(naam));
        if (!w)
            qFatal("geen %s", naam);
        return w;
    }
    QLineEdit* veld(const char* naam) { return kind<QLineEdit>(naam); }
    // Types as a user would, which changes the text several times: once when Delete empties the
    // box, then once per key. A box that is checked on every change can therefore warn more than
    // once, and the caller must queue an answer for each warning.
    void typ(const char* naam, const QString& tekst)
    {
        QLineEdit* v = veld(naam);
        v->setFocus();
        v->selectAll();
        // Empties the box as a change of its own, before the first new key arrives.
        QTest::keyClick(v, Qt::Key_Delete);
        QTest::keyClicks(v, tekst);
    }
    void typZonderWaarschuwing(const char* naam, const QString& tekst)
    {
        QLineEdit* v = veld(naam);
        v->setText(tekst); // replaced at once: no empty moment in between
    }
    // Presses the save button with one Ok queued for the box the save shows, be it the
    // confirmation, the refusal or the error. The answer has to be queued first, because the box
    // appears during the click itself. Warnings raised by earlier typing need their own answer.
    void opslaan()
    {
        MessageBox::setNextAnswer(MessageBox::Ok);
        QTest::mouseClick(kind<QToolButton>("cmdOpslaan"), Qt::LeftButton);
    }
    // Shows a new screen without a parent, so it is a window of its own. Close the previous one
    // first: the pointer is overwritten here, and cleanup closes just the screen it points to.
    void openScherm()
    {
        scherm = new FrmInstellingen;
        // Makes close() schedule the deletion, which the tests rely on when they check that the
        // pointer has become null.
        scherm->setAttribute(Qt::WA_DeleteOnClose);
        scherm->show();
    }
    // Gives an empty text when no box was shown, since last() may not be called on an empty list.
    QString laatsteTekst()
    {
        return MessageBox::shown().isEmpty() ? QString() : MessageBox::shown().last().text;
    }
    // Where every control a user may click sits on the screen now, once the layout has settled.
    QMap<QString, QRect> plaatsen()
    {
        // A changed label only posts a layout request; handling the events now makes the positions
        // below the settled ones.
        QCoreApplication::processEvents();
        QMap<QString, QRect> p;
        for (QWidget* w : scherm->findChildren<QWidget*>()) {
            // Labels are left out on purpose: they are allowed to grow, while these controls must
            // stay where they are.
            const bool klikbaar = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                  qobject_cast<QComboBox*>(w) || qobject_cast<QTabBar*>(w);
            // Controls on a tab that is not in front are not visible and so drop out; the caller
            // has to select the right tab first. The object name is the key of the map, so a
            // nameless control cannot be recorded.
            if (klikbaar && w->isVisible() && !w->objectName().isEmpty())
                p.insert(w->objectName(), QRect(w->mapTo(scherm, QPoint(0, 0)), w->size()));
        }
        return p;
    }

private slots:
    // Runs before every test and every data row, so no test sees the edits of another. The row is
    // written before the connection opens, and the screen comes last because it loads that row.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // Column numbers run one ahead of the check boxes: BoeteTB1 belongs to chkBoeteTB0 and
        // lidgeldTB3 to chkLidgeldTB2. Mind the look-alikes too: column BoeteB is a percentage
        // shown in txtBoeteB2, while the box txtBoeteB holds the cents of column Boete.
        omg->sql("UPDATE tblInstellingen SET Naam = 'Schoolbib', Adres = 'Kerkstraat 1', Boete2 = 0.3, "
                 "BoeteTB1 = 1, lidgeldTB3 = 1, Lidgeld = 2.5, BoeteB = 10, BoeteD4 = 80, BoeteC = 50");
        omg->openVerbinding();
        // A static that outlives the test, so a folder remembered by an earlier test would
        // otherwise carry over.
        modFotoBestand::LaatsteMap.clear();
        openScherm();
    }
    // The order matters: first the screen goes, then the unexpected events are compared, and the
    // environment is released last, so the screen never outlives the data it works on.
    void cleanup()
    {
        // The pointer is null when the screen has already been deleted, for example together with
        // its parent.
        if (scherm)
            scherm->close();
        // Deferred deletes normally wait for an event loop, which does not run between tests.
        // Sending them by hand makes the destructors run now, also for closed screens that scherm
        // no longer points to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // Checks the seeded row in the boxes. The term 14, the maximum 3, the 2 extensions and the 20
    // cents are not set by init; they come with the environment's own row.
    void laadtDeRij()
    {
        QCOMPARE(veld("txtLendix")->text(), QStringLiteral("Schoolbib"));
        QCOMPARE(veld("txtAdres")->text(), QStringLiteral("Kerkstraat 1"));
        QCOMPARE(veld("txtTermijn")->text(), QStringLiteral("14"));
        QCOMPARE(veld("txtMaxAantal")->text(), QStringLiteral("3"));
        QCOMPARE(veld("txtMaxVerlengingen")->text(), QStringLiteral("2"));
        QCOMPARE(veld("txtBoeteB")->text(), QStringLiteral("20"));
        // Amounts are stored in whole currency units and edited in cents: the seeded Boete2 = 0.3
        // becomes 30 here, and the hidden txtBoete2 keeps it as 0,3 with a decimal comma.
        QCOMPARE(veld("txtBoete2B")->text(), QStringLiteral("30"));
        QCOMPARE(veld("txtBoete2")->text(), QStringLiteral("0,3"));
        QCOMPARE(kind<QLabel>("lblBoete")->text(), QStringLiteral("= 20 cent = 0,2 €"));
        QCOMPARE(kind<QLabel>("lblBoete2")->text(), QStringLiteral("= 30 cent = 0,3 €"));
        QCOMPARE(kind<QLabel>("lblMunt")->text(), QStringLiteral("€"));
        QCOMPARE(veld("txtLidgeld")->text(), QStringLiteral("2,5"));
        QVERIFY(kind<QCheckBox>("chkBoeteTB0")->isChecked());
        QVERIFY(!kind<QCheckBox>("chkBoeteTB1")->isChecked());
        QCOMPARE(veld("txtBoeteTB1")->text(), QStringLiteral("1"));
        QVERIFY(kind<QCheckBox>("chkLidgeldTB2")->isChecked());
        // The seeded percentages: BoeteB = 10 lands in txtBoeteB2, BoeteD4 = 80 in txtBoete4B3 and
        // BoeteC = 50 in txtBoeteB4. The letter of the column does not follow the number of the
        // box.
        QCOMPARE(veld("txtBoeteB2")->text(), QStringLiteral("10"));
        QCOMPARE(veld("txtBoete4B3")->text(), QStringLiteral("80"));
        QCOMPARE(veld("txtBoeteB4")->text(), QStringLiteral("50"));
        QVERIFY(kind<QCheckBox>("chkLogo")->isChecked());
        QVERIFY(kind<QCheckBox>("chkAfdrukken")->isChecked());
        // The password box starts empty whatever is stored; on saving, an empty box means that the
        // stored password stays.
        QCOMPARE(veld("txtWachtwoord")->text(), QString());
        QCOMPARE(veld("txtWachtwoord")->maxLength(), 20);
        // Loading fills boxes that check themselves on every change, and filling them from a valid
        // row must not raise a warning.
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void ontwerpwaardenZonderRij()
    {
        // Flags the file leaves empty keep what the screen was designed with; the carriers stay hidden.
        scherm->close();
        // NULL is not the same as 0 here: Logo and Afdrukken fall back to on, the ten status flags
        // to off.
        omg->sql(
            "UPDATE tblInstellingen SET Logo = NULL, Afdrukken = NULL, BoeteTB1 = NULL, BoeteTB2 = NULL, "
            "BoeteTB3 = NULL, BoeteTB4 = NULL, BoeteTB5 = NULL, lidgeldTB1 = NULL, lidgeldTB2 = NULL, "
            "lidgeldTB3 = NULL, lidgeldTB4 = NULL, lidgeldTB5 = NULL");
        openScherm();
        QVERIFY(kind<QCheckBox>("chkLogo")->isChecked());
        QVERIFY(kind<QCheckBox>("chkAfdrukken")->isChecked());
        QCOMPARE(veld("txtLogo")->text(), QStringLiteral("1"));
        QCOMPARE(veld("txtAfdrukken")->text(), QStringLiteral("1"));
        for (int i = 1; i <= 5; ++i) {
            // The box is counted from 0 and its hidden text field from 1, hence i - 1: for i = 1
            // this pairs chkBoeteTB0 with txtBoeteTB1.
            QVERIFY(!kind<QCheckBox>(qPrintable(QStringLiteral("chkBoeteTB%1").arg(i - 1)))->isChecked());
            QCOMPARE(veld(qPrintable(QStringLiteral("txtBoeteTB%1").arg(i)))->text(), QStringLiteral("0"));
            QCOMPARE(veld(qPrintable(QStringLiteral("txtLidgeldTB%1").arg(i)))->text(), QStringLiteral("0"));
        }
        // The anchors keep the visible boxes out. txtBoete and txtBoete2 match, but txtBoeteB,
        // txtBoete2B and txtBoeteB2 do not, since a B at that place is accepted only as part of
        // BoeteTB or not at all.
        for (QLineEdit* v : scherm->findChildren<QLineEdit*>(QRegularExpression(
                 QStringLiteral("^txt(Logo|Afdrukken|Boete[2-4]?|BoeteTB[1-5]|LidgeldTB[1-5])$")))) {
            QVERIFY2(v->isHidden(), qPrintable(v->objectName()));
            QVERIFY2(v->isReadOnly(), qPrintable(v->objectName()));
        }
    }

    void knoppen_data()
    {
        QTest::addColumn<QString>("knop");
        QTest::addColumn<QString>("tip");
        QTest::newRow("opslaan") << "cmdOpslaan"
                                 << "OPSLAAN";
        QTest::newRow("sluiten") << "cmdSluiten"
                                 << "SLUITEN";
        QTest::newRow("logo") << "cmdInvoegenFoto"
                              << "AFBEELDING AANPASSEN";
        QTest::newRow("reglement") << "cmdWordOpenen"
                                   << "REGLEMENT OPENEN";
    }
    // Runs once per row of knoppen_data. The empty caption matters as much as the icon, since the
    // tooltip is then the only text that tells a user what the button does.
    void knoppen()
    {
        // Picture buttons: known by their tooltip, they show an icon and no caption.
        QFETCH(QString, knop);
        QFETCH(QString, tip);
        auto* b = kind<QToolButton>(qPrintable(knop));
        QCOMPARE(b->toolTip(), tip);
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->text(), QString());
    }

    void opschriften_data()
    {
        QTest::addColumn<QString>("tekst");
        // Leading blanks and the long run of spaces in the Lidgeld caption are part of the text.
        // DVD and DVD followed by a colon are separate rows, because they are separate captions on
        // the screen.
        for (const char* t : {" Gegevens",
                              " Financieel",
                              " Financieel 2",
                              "INSTELLINGEN",
                              "Lendix :  naam :",
                              "adres :",
                              "postcode :",
                              "plaats :",
                              "telefoon :",
                              "E-mail :",
                              "Wachtwoord programma :",
                              "Logo :",
                              "afbeelding",
                              "opstarten met logo en gegevens",
                              "Maximum aantal uitleendagen :",
                              "Maximum aantal ontleningen :",
                              "Maximum aantal verlengingen :",
                              "Munteenheid :",
                              "Boete per dag te laat ingeleverd :",
                              "( in CENT - NIET decimaal ! )",
                              "BOEK",
                              "CD",
                              "DVD",
                              "Tijdschrift",
                              "Dienen (eventueel) een BOETE te betalen :",
                              "( aanvinken indien van toepassing )",
                              "leerling :",
                              "student :",
                              "leerkracht :",
                              "ouder :",
                              "overige :",
                              "Betalingen (boetes - lidgeld) afdrukken :",
                              "Lidgeld :                                   per jaar :",
                              "( gebruik de komma voor decimale getallen )",
                              "Dienen (eventueel) het LIDGELD te betalen :",
                              "Aanvullende boetes :",
                              "( in PROCENT - NIET decimaal ! )",
                              "LICHT BESCHADIGD",
                              "ZWAAR BESCHADIGD",
                              "VERMIST / ONTBREKEND",
                              "BOEK :",
                              "CD :",
                              "DVD :",
                              "Tijdschrift :"})
            QTest::newRow(t) << QString::fromUtf8(t);
        // The program folder is known once the test has made it: %1 stands for its Data folder.
        QTest::newRow("reglement") << QStringLiteral("In %1 vind je Dienstreglement lendix.doc >> met een "
                                                     "tekstverwerker aanpassen en afdrukken >>>");
    }
    void opschriften()
    {
        // Every caption of the screen, letter for letter, on a label, frame, check box or tab.
        QFETCH(QString, tekst);
        // Only the reglement row carries the marker. The folder is filled in with the separators
        // of the platform, the way the label shows it.
        if (tekst.contains(QLatin1String("%1")))
            tekst = tekst.arg(QDir::toNativeSeparators(ProgrammaMap::data()));
        // Gathers the texts of all labels, frames, check boxes and tabs, on hidden tabs as well,
        // because findChildren does not look at visibility.
        QStringList getoond;
        for (QLabel* l : scherm->findChildren<QLabel*>())
            getoond << l->text();
        for (QGroupBox* g : scherm->findChildren<QGroupBox*>())
            getoond << g->title();
        for (QCheckBox* c : scherm->findChildren<QCheckBox*>())
            getoond << c->text();
        // Tab captions are not widgets, so findChildren cannot deliver them; they are asked from
        // the tab widget by index.
        auto* tabs = kind<QTabWidget>("SSTab1");
        for (int i = 0; i < tabs->count(); ++i)
            getoond << tabs->tabText(i);
        // Compares whole strings, so a caption that is merely part of a longer one does not count
        // as found.
        QVERIFY2(getoond.contains(tekst), qPrintable(tekst));
    }

    void vlaggenTellenVoorElkeWaardeBehalveNul()
    {
        // Older files hold -1 or 2 in a flag; only 0 switches it off. The intro alone starts on 1 only.
        scherm->close();
        omg->sql("UPDATE tblInstellingen SET BoeteTB1 = -1, BoeteTB2 = 2, BoeteTB3 = 0, lidgeldTB1 = -1, "
                 "Afdrukken = 2, Logo = 2");
        // The holder has already read the row, so it must load again before it can show the
        // changed flags.
        omg->herlaadInstellingen();
        const Instellingen& i = Programma::instellingen();
        // Status numbers start at 0, columns at 1: status 0 reads BoeteTB1 = -1 and is on, status
        // 1 reads 2 and is on, status 2 reads 0 and is off.
        QVERIFY(i.boeteVoorStatus(0));
        QVERIFY(i.boeteVoorStatus(1));
        QVERIFY(!i.boeteVoorStatus(2));
        QVERIFY(i.lidgeldVoorStatus(0));
        QVERIFY(i.afdrukken());
        // Logo holds 2, which is neither 0 nor 1: it counts as off, whereas the same 2 in
        // Afdrukken counts as on.
        QVERIFY(!i.logo());
        // The screen must read the same flags in the same way as the holder, or a save would
        // quietly change their meaning.
        openScherm();
        QVERIFY(kind<QCheckBox>("chkBoeteTB0")->isChecked());
        QVERIFY(kind<QCheckBox>("chkBoeteTB1")->isChecked());
        QVERIFY(!kind<QCheckBox>("chkBoeteTB2")->isChecked());
        QVERIFY(kind<QCheckBox>("chkAfdrukken")->isChecked());
        QVERIFY(!kind<QCheckBox>("chkLogo")->isChecked());
    }

    void dagenWaarschuwing()
    {
        // Pasted "abc": one warning, and the emptying itself warns no second time.
        MessageBox::setNextAnswer(MessageBox::Ok);
        // One change of text, thus one run of the check: it warns and then empties the box. That
        // emptying is a change as well, but the count of 1 below shows that it raises no second
        // box.
        veld("txtTermijn")->setText(QStringLiteral("abc"));
        QCOMPARE(MessageBox::shown().size(), 1);
        const auto box = MessageBox::shown().last();
        QCOMPARE(box.title, QStringLiteral("OEPS ! EEN FOUTJE !"));
        QCOMPARE(box.icon, MessageBox::Warning);
        QCOMPARE(
            box.text,
            QStringLiteral(
                "Enkel cijfers invullen voor het aantal dagen.\nHet aantal dagen moet groter dan 0 zijn."));
        QCOMPARE(veld("txtTermijn")->text(), QString());
        // Cyan marks a box without a valid number; the mark stays after the warning is answered.
        QCOMPARE(veld("txtTermijn")->palette().color(QPalette::Base), QColor(0, 255, 255));
        // The check while typing accepts 0 without a box. The range of 1 to 365 is applied on
        // saving, where 0 is refused.
        typZonderWaarschuwing("txtTermijn", QStringLiteral("0"));
        QCOMPARE(MessageBox::shown().size(), 1);
        // Typed key by key: each key that leaves no number warns, as the box is checked on every change.
        MessageBox::setNextAnswer(MessageBox::Ok); // the box turning empty
        MessageBox::setNextAnswer(MessageBox::Ok); // "x"
        typ("txtTermijn", QStringLiteral("x"));
        // One box from the pasted abc, one from Delete emptying the field and one from the x make
        // three.
        QCOMPARE(MessageBox::shown().size(), 3);
        QCOMPARE(veld("txtTermijn")->text(), QString());
        typZonderWaarschuwing("txtTermijn", QStringLiteral("0"));
        // A number brings back the normal light yellow.
        QCOMPARE(veld("txtTermijn")->palette().color(QPalette::Base), QColor(255, 255, 192));
    }

    // The DVD box has a shorter warning than the book box, and a wrong entry in one cents box
    // leaves the others as they were.
    void dvdCentenWaarschuwing()
    {
        MessageBox::setNextAnswer(MessageBox::Ok);
        veld("txtBoete3B")->setText(QStringLiteral("x"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(laatsteTekst(),
                 QStringLiteral("Enkel cijfers invullen.\nHet aantal moet groter dan 0 zijn."));
        QCOMPARE(veld("txtBoete3B")->text(), QString());
        QCOMPARE(veld("txtBoeteB")->text(), QStringLiteral("20"));
        QCOMPARE(veld("txtBoete2B")->text(), QStringLiteral("30"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        veld("txtBoeteB")->setText(QStringLiteral("y"));
        QCOMPARE(
            laatsteTekst(),
            QStringLiteral("Enkel cijfers invullen voor het bedrag.\nHet bedrag moet groter dan 0 zijn."));
    }

    void twintigCentWordtNulKommaTwee()
    {
        // Goes by way of 25 because the box already holds 20: setting the same text again is no
        // change and would not recalculate the label.
        typZonderWaarschuwing("txtBoeteB", QStringLiteral("25"));
        QCOMPARE(kind<QLabel>("lblBoete")->text(), QStringLiteral("= 25 cent = 0,25 €"));
        typZonderWaarschuwing("txtBoeteB", QStringLiteral("20"));
        QCOMPARE(kind<QLabel>("lblBoete")->text(), QStringLiteral("= 20 cent = 0,2 €"));
        // The hidden field follows the cents box at once: 20 cents become 0,2, without a trailing
        // zero. It keeps the decimal comma, while the database receives 0.2 with a point.
        QCOMPARE(veld("txtBoete")->text(), QStringLiteral("0,2"));
        opslaan();
        QCOMPARE(omg->waarde("SELECT Boete FROM tblInstellingen"), QStringLiteral("0.2"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("GEGEVENS BEWAREN"));
        QCOMPARE(laatsteTekst(), QStringLiteral("De instellingen werden opgeslagen."));
        // After closing, the screen may be deleted already or may still wait for it; both count as
        // closed.
        QVERIFY(!scherm || !scherm->isVisible());
    }

    void munt()
    {
        auto* munt = kind<QComboBox>("cboMunt");
        munt->setCurrentText(QStringLiteral("ANG"));
        QCOMPARE(kind<QLabel>("lblMunt")->text(), QStringLiteral("ANG"));
        for (const char* naam : {"lblBoete", "lblBoete2", "lblBoete3", "lblBoete4"})
            QVERIFY(kind<QLabel>(naam)->text().endsWith(QStringLiteral(" ANG")));
        // A text that is not in the list is shown as the euro, in the currency label and behind
        // the fines alike.
        munt->setCurrentText(QStringLiteral("Dollar"));
        QCOMPARE(kind<QLabel>("lblMunt")->text(), QStringLiteral("€"));
        QVERIFY(kind<QLabel>("lblBoete4")->text().endsWith(QStringLiteral(" €")));
        munt->setCurrentText(QStringLiteral("ANG"));
        opslaan();
        QCOMPARE(omg->waarde("SELECT Munt FROM tblInstellingen"), QStringLiteral("ANG"));
    }

    // Runs the stored currency through NULL, an empty text and both list entries. The plain
    // literals with the euro sign reach the QString columns correctly because Qt Test reads them
    // as UTF-8.
    void zonderMuntStaatDeEuroKlaar_data()
    {
        QTest::addColumn<QString>("bewaard"); // as SQL
        QTest::addColumn<QString>("getoond");
        QTest::addColumn<QString>("teken");
        QTest::newRow("leeg") << "NULL"
                              << "EURO"
                              << "€";
        QTest::newRow("lege tekst") << "''"
                                    << "EURO"
                                    << "€";
        QTest::newRow("ANG") << "'ANG'"
                             << "ANG"
                             << "ANG";
        QTest::newRow("EURO") << "'EURO'"
                              << "EURO"
                              << "€";
    }
    void zonderMuntStaatDeEuroKlaar()
    {
        // No currency stored: the screen suggests the euro, which is no edit until it is saved.
        QFETCH(QString, bewaard);
        QFETCH(QString, getoond);
        QFETCH(QString, teken);
        scherm->close();
        // The value is pasted in as SQL, quotes included, which lets one column hold both NULL and
        // a quoted text.
        omg->sql(QStringLiteral("UPDATE tblInstellingen SET Munt = ") + bewaard);
        openScherm();
        auto* munt = kind<QComboBox>("cboMunt");
        QCOMPARE(munt->count(), 2);
        QCOMPARE(munt->itemText(0), QStringLiteral("ANG"));
        QCOMPARE(munt->itemText(1), QStringLiteral("EURO"));
        QCOMPARE(munt->currentText(), getoond);
        QCOMPARE(munt->currentIndex(), munt->findText(getoond)); // the arrow keys go on from it
        QCOMPARE(kind<QLabel>("lblMunt")->text(), teken);
        QCOMPARE(kind<QLabel>("lblBoete2")->text(), QStringLiteral("= 30 cent = 0,3 ") + teken);
        // Showing the suggestion must not register as an unsaved edit, or other screens would read
        // a choice the user never made.
        QVERIFY(!Programma::instellingen().heeftBewerking(QStringLiteral("Munt")));
        QCOMPARE(Programma::instellingen().muntTeken(), teken);
        opslaan();
        // Saving does write the suggestion: a row that held NULL or an empty text holds EURO
        // afterwards.
        QCOMPARE(omg->waarde("SELECT Munt FROM tblInstellingen"), getoond);
    }

    void langeBoeteVerschuiftNiets_data()
    {
        QTest::addColumn<bool>("eerstANG"); // the currency chosen before
        QTest::addColumn<QString>("veld");  // the box typed into; cboMunt: the currency is chosen
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("groter"); // points added to the letter of the window around the screen
        QTest::newRow("BOEK") << false << "txtBoeteB"
                              << "99999999" << 0;
        QTest::newRow("Tijdschrift") << false << "txtBoete4B"
                                     << "99999999" << 0;
        QTest::newRow("CD in ANG") << true << "txtBoete2B"
                                   << "99999999" << 0;
        QTest::newRow("munt") << false << "cboMunt"
                              << "ANG" << 0;
        QTest::newRow("DVD in ANG, grote letter") << true << "txtBoete3B"
                                                  << "99999999" << 6;
    }
    void langeBoeteVerschuiftNiets()
    {
        // The labels beside the cents boxes grow as a number is typed; nothing clickable moves or resizes,
        // and the longest valid fine still shows whole.
        QFETCH(bool, eerstANG);
        QFETCH(QString, veld);
        QFETCH(QString, tekst);
        QFETCH(int, groter);
        // Enlarges the letter before anything is measured, so the comparison is between two
        // layouts with the same font.
        if (groter) {
            QFont letter = scherm->font();
            letter.setPointSize(letter.pointSize() + groter);
            scherm->setFont(letter);
        }
        auto* tabs = kind<QTabWidget>("SSTab1");
        // The cents boxes are on the second tab. Without this click plaatsen would skip them as
        // not visible.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 1);
        auto* munt = kind<QComboBox>("cboMunt");
        const auto kiesANG = [munt] {
            munt->setFocus();
            // Up goes one entry back, from index 1 to index 0. It works only because the screen
            // also set the current index and not just the text.
            QTest::keyClick(munt, Qt::Key_Up); // from "EURO" to "ANG" in the list
        };
        if (eerstANG)
            kiesANG();
        // Taken after the first currency choice, so in the rows with ANG only the effect of the
        // typing is measured.
        const QMap<QString, QRect> voor = plaatsen();
        const QSize maat = scherm->size();
        // Shows that the snapshot holds both the save button and the boxes of the second tab; an
        // empty snapshot would make the loop below pass without comparing anything.
        QVERIFY(voor.contains(QStringLiteral("cmdOpslaan")));
        QVERIFY(voor.contains(QStringLiteral("txtBoete4B")));
        if (veld == QLatin1String("cboMunt")) {
            kiesANG();
            QCOMPARE(munt->currentText(), tekst);
        } else {
            // The fetched variable veld hides the method of that name, hence this->.
            QLineEdit* v = this->veld(qPrintable(veld));
            v->setFocus();
            // With the old number selected, the first key replaces it in one change. The box is
            // never empty, so no warning appears, as the last check of this test requires.
            v->selectAll();
            // 99999999 is the highest number of cents the save accepts, an amount of 999999,99. It
            // arrives in eight keys, so the label is updated eight times.
            QTest::keyClicks(v, tekst);
            QCOMPARE(v->text(), tekst);
        }
        // Both sides are a bool: the label must end in ANG exactly when ANG was chosen, before the
        // snapshot or after it.
        QVERIFY(kind<QLabel>("lblBoete4")->text().endsWith(QStringLiteral(" ANG")) ==
                (eerstANG || veld == QLatin1String("cboMunt")));
        for (const char* naam : {"lblBoete", "lblBoete2", "lblBoete3", "lblBoete4", "lblMunt"}) {
            auto* l = kind<QLabel>(naam);
            // A label narrower than its size hint would cut off its text.
            QVERIFY2(l->width() >= l->sizeHint().width(), naam);
        }
        const QMap<QString, QRect> na = plaatsen();
        // The names are compared first, so a control that appeared or vanished is noticed too; the
        // loop below walks only the names from before.
        QCOMPARE(na.keys(), voor.keys());
        for (auto it = voor.cbegin(); it != voor.cend(); ++it)
            QVERIFY2(na.value(it.key()) == it.value(), qPrintable(it.key()));
        QCOMPARE(scherm->size(), maat);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // Each click flips a flag from its loaded state, and the save must write the new one.
    void leerlingUitvinken()
    {
        kind<QCheckBox>("chkBoeteTB0")->click();
        QCOMPARE(veld("txtBoeteTB1")->text(), QStringLiteral("0"));
        kind<QCheckBox>("chkLidgeldTB4")->click();
        kind<QCheckBox>("chkAfdrukken")->click();
        kind<QCheckBox>("chkLogo")->click();
        opslaan();
        // The four flags as one text, in the order of the query: BoeteTB1 from 1 to 0, lidgeldTB5
        // from 0 to 1, Afdrukken and Logo from on to 0.
        QCOMPARE(omg->waarde("SELECT BoeteTB1 || lidgeldTB5 || Afdrukken || Logo FROM tblInstellingen"),
                 QStringLiteral("0100"));
    }

    void wachtwoord()
    {
        // A new password is stored hashed, and the gate accepts it.
        typZonderWaarschuwing("txtWachtwoord", QStringLiteral("Bieb!2026"));
        opslaan();
        const QString hash = omg->waarde("SELECT Wachtwoord FROM tblInstellingen");
        // The prefix names the Argon2id format, in which the salt and the cost settings travel
        // inside the stored text.
        QVERIFY(hash.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!hash.contains(QStringLiteral("Bieb")));
        // Made after the save, so the password window is tried against the newly stored hash.
        FrmWachtwoord poort;
        QTest::keyClicks(poort.txtWachtwoord, QStringLiteral("Bieb!2026"));
        poort.cmdKiezen->click();
        QCOMPARE(poort.result(), int(FrmWachtwoord::Geopend));

        // An empty box keeps it.
        openScherm();
        typZonderWaarschuwing("txtMaxAantal", QStringLiteral("4"));
        opslaan();
        // The text must be identical: hashing the same password again would use a new salt and
        // give another value, so equality shows that the column was left alone.
        QCOMPARE(omg->waarde("SELECT Wachtwoord FROM tblInstellingen"), hash);
        QCOMPARE(omg->waarde("SELECT MaxAantal FROM tblInstellingen"), QStringLiteral("4"));
    }

    void gewoonWachtwoordWordtVervangen()
    {
        scherm->close();
        // A row can still hold a password as plain text. Setting a new one replaces it with a
        // hash, and the old word no longer matches.
        omg->sql("UPDATE tblInstellingen SET Wachtwoord = 'oud'");
        openScherm();
        typZonderWaarschuwing("txtWachtwoord", QStringLiteral("nieuw"));
        opslaan();
        const QString opgeslagen = omg->waarde("SELECT Wachtwoord FROM tblInstellingen");
        QVERIFY(Wachtwoord::isHash(opgeslagen));
        QVERIFY(Wachtwoord::klopt(QStringLiteral("nieuw"), opgeslagen));
        QVERIFY(!Wachtwoord::klopt(QStringLiteral("oud"), opgeslagen));
        // Two saves of the same password give two different hashes (a fresh salt).
        QVERIFY(Wachtwoord::hash(QStringLiteral("nieuw")) != opgeslagen);
    }

    void nietBewaardeWaardeWordtGelezen()
    {
        const Instellingen& i = Programma::instellingen();
        typZonderWaarschuwing("txtMaxAantal", QStringLiteral("7"));
        // The box for status 1, which is column BoeteTB2; it was off and goes on.
        kind<QCheckBox>("chkBoeteTB1")->click();
        kind<QComboBox>("cboMunt")->setCurrentText(QStringLiteral("ANG"));
        // The holder gives unsaved edits precedence over the row while the screen is open; the row
        // itself still holds 3.
        QCOMPARE(i.maxAantal(), 7);
        QVERIFY(i.boeteVoorStatus(1));
        QCOMPARE(i.muntTeken(), QStringLiteral("ANG"));
        scherm->close(); // without saving
        // Read directly after close(), while the deletion of the screen is still pending: closing
        // itself has dropped the edits.
        QCOMPARE(i.maxAantal(), 3);
        QVERIFY(!i.boeteVoorStatus(1));
        QCOMPARE(i.muntTeken(), QStringLiteral("€"));
        openScherm();
        QCOMPARE(i.naam(), QStringLiteral("Schoolbib"));
        QVERIFY(i.boeteVoorStatus(0));
        QVERIFY(i.lidgeldVoorStatus(2));
        QCOMPARE(i.lidgeld(), 2.5);
        QVERIFY(i.afdrukken());
        QCOMPARE(omg->waarde("SELECT MaxAantal FROM tblInstellingen"), QStringLiteral("3"));
    }

    // Unlike the maximum, which counts while it is typed, the loan period and the fine rates
    // change for other screens only after a successful save. Rates are counted from 0, so
    // boetePerDag(1) is column Boete2.
    void nieuweBoeteMeteenInGebruik()
    {
        const Instellingen& i = Programma::instellingen();
        typZonderWaarschuwing("txtBoete2B", QStringLiteral("50"));
        typZonderWaarschuwing("txtTermijn", QStringLiteral("21"));
        // The loan period and the rates hold from start-up until the settings are saved.
        QCOMPARE(i.boetePerDag(1), 0.3);
        QCOMPARE(i.uitleenTermijn(), 14);
        opslaan();
        // 50 cents have become 0.5 per day in the running program, without a restart or reload in
        // the test.
        QCOMPARE(i.boetePerDag(1), 0.5);
        QCOMPARE(i.uitleenTermijn(), 21);
        QCOMPARE(omg->waarde("SELECT Boete2 FROM tblInstellingen"), QStringLiteral("0.5"));
    }

    // Both ends of the accepted range; 10 and an empty box are refused in
    // getallenWordenGeheelGecontroleerd.
    void maximumAantalVerlengingen_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::newRow("geen verlengingen") << "0";
        QTest::newRow("het hoogste") << "9";
    }
    void maximumAantalVerlengingen()
    {
        // Counts for the desk as soon as it is typed, and is stored on saving.
        QFETCH(QString, getypt);
        typZonderWaarschuwing("txtMaxVerlengingen", getypt);
        QCOMPARE(Programma::instellingen().maxVerlengingen(), getypt.toInt());
        opslaan();
        QCOMPARE(laatsteTekst(), QStringLiteral("De instellingen werden opgeslagen."));
        QCOMPARE(omg->waarde("SELECT MaxVerlengingen FROM tblInstellingen"), getypt);
        openScherm();
        QCOMPARE(veld("txtMaxVerlengingen")->text(), getypt);
    }

    void legeTermijnWordtNietBewaard()
    {
        typZonderWaarschuwing("txtLendix", QStringLiteral("Andere naam"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        // Uses up the answer queued above. The save below shows a second box, for which opslaan
        // queues its own.
        veld("txtTermijn")->clear(); // the number check warns once
        opslaan();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("OEPS ! EEN FOUTJE !"));
        QVERIFY(laatsteTekst().contains(QStringLiteral("Maximum aantal uitleendagen")));
        QVERIFY(scherm && scherm->isVisible());
        QCOMPARE(veld("txtLendix")->text(), QStringLiteral("Andere naam"));
        QCOMPARE(veld("txtTermijn")->palette().color(QPalette::Base), QColor(0, 255, 255));
        // The name was valid, yet it is not stored either: one refused box holds back the whole
        // save.
        QCOMPARE(omg->waarde("SELECT Naam FROM tblInstellingen"), QStringLiteral("Schoolbib"));
    }

    // Here the boxes hold valid numbers and it is the database that fails, so the error comes from
    // the write and not from the checks before it.
    void mislukteOpslagDraaitTerug()
    {
        // The file refuses the write: nothing of it is stored, the rates stay, the screen stays open.
        omg->sql(
            "CREATE TRIGGER weiger BEFORE UPDATE ON tblInstellingen BEGIN SELECT RAISE(ABORT, 'nee'); END");
        typZonderWaarschuwing("txtLendix", QStringLiteral("Andere naam"));
        typZonderWaarschuwing("txtBoeteB", QStringLiteral("90"));
        opslaan(); // the shared error box
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Er is een fout opgetreden."));
        QVERIFY(scherm && scherm->isVisible());
        QCOMPARE(veld("txtLendix")->text(), QStringLiteral("Andere naam"));
        // Name, rate and maximum are read as one text, so a partly stored row would show up.
        QCOMPARE(omg->waarde("SELECT Naam || '|' || Boete || '|' || MaxAantal FROM tblInstellingen"),
                 QStringLiteral("Schoolbib|0.2|3"));
        // The typed 90 cents must not reach the holder, since the rates may change only when the
        // write has succeeded.
        QCOMPARE(Programma::instellingen().boetePerDag(0), 0.2);
    }

    // One row per refused entry: the box, the text, the index of the tab that must come to the
    // front, and the message. The messages name the range, so a changed limit has to be changed
    // here as well.
    void getallenWordenGeheelGecontroleerd_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("melding");
        const QString dagen =
            QStringLiteral("Vul bij 'Maximum aantal uitleendagen' een geheel getal van 1 tot 365 in.");
        const QString max =
            QStringLiteral("Vul bij 'Maximum aantal ontleningen' een geheel getal van 0 tot 99 in.");
        const QString verlengingen =
            QStringLiteral("Vul bij 'Maximum aantal verlengingen' een geheel getal van 0 tot 9 in.");
        const QString lidgeld = QStringLiteral(
            "Vul bij 'Lidgeld' een bedrag van 0 tot 999999,99 (met de komma voor decimale getallen) in.");
        const QString dvd = QStringLiteral(
            "Vul bij 'Boete per dag te laat ingeleverd : DVD' een geheel aantal cent van 0 tot "
            "99999999 in.");
        const QString procent = QStringLiteral("Vul bij 'Aanvullende boetes : VERMIST / ONTBREKEND, "
                                               "Tijdschrift' een geheel getal van 0 tot 100 in.");
        QTest::newRow("termijn 0") << "txtTermijn"
                                   << "0" << 1 << dagen;
        QTest::newRow("termijn 40000") << "txtTermijn"
                                       << "40000" << 1 << dagen;
        // A decimal in a whole-number box is refused, not cut down to 14.
        QTest::newRow("termijn 14,5") << "txtTermijn"
                                      << "14,5" << 1 << dagen;
        // Beyond the range of a 32-bit int (2147483647), so it must be refused as a number and not
        // wrap around to something that seems valid.
        QTest::newRow("maximum 5000000000") << "txtMaxAantal"
                                            << "5000000000" << 1 << max;
        QTest::newRow("maximum leeg") << "txtMaxAantal"
                                      << "" << 1 << max;
        QTest::newRow("maximum letters") << "txtMaxAantal"
                                         << "veel" << 1 << max;
        QTest::newRow("maximum -1") << "txtMaxAantal"
                                    << "-1" << 1 << max;
        QTest::newRow("verlengingen 10") << "txtMaxVerlengingen"
                                         << "10" << 1 << verlengingen;
        QTest::newRow("verlengingen leeg") << "txtMaxVerlengingen"
                                           << "" << 1 << verlengingen;
        QTest::newRow("verlengingen 1,5") << "txtMaxVerlengingen"
                                          << "1,5" << 1 << verlengingen;
        QTest::newRow("lidgeld leeg") << "txtLidgeld"
                                      << "" << 2 << lidgeld;
        QTest::newRow("lidgeld letters") << "txtLidgeld"
                                         << "vijf" << 2 << lidgeld;
        QTest::newRow("lidgeld negatief") << "txtLidgeld"
                                          << "-2,5" << 2 << lidgeld;
        // Just over the upper limit of 999999,99.
        QTest::newRow("lidgeld een miljoen") << "txtLidgeld"
                                             << "1000000" << 2 << lidgeld;
        QTest::newRow("cent met komma") << "txtBoete3B"
                                        << "20,5" << 1 << dvd;
        QTest::newRow("procent 101") << "txtBoete4B3"
                                     << "101" << 2 << procent;
        QTest::newRow("procent leeg") << "txtBoete4B3"
                                      << "" << 2 << procent;
    }
    void getallenWordenGeheelGecontroleerd()
    {
        QFETCH(QString, veld);
        QFETCH(QString, tekst);
        QFETCH(int, tab);
        QFETCH(QString, melding);
        // Joins the columns under test into one text, taken before the edits, so a single
        // comparison afterwards shows whether the save touched any of them.
        const QString voor =
            omg->waarde("SELECT group_concat(Naam || Termijn || MaxAantal || MaxVerlengingen || Lidgeld || "
                        "Boete3 || BoeteD4) FROM tblInstellingen");
        // A valid edit beside the wrong one: it must not be stored on its own.
        typZonderWaarschuwing("txtLendix", QStringLiteral("Andere naam"));
        // Looked up directly because the fetched variable veld hides the method of that name.
        QLineEdit* v = scherm->findChild<QLineEdit*>(veld);
        QVERIFY(v);
        v->setText(tekst);
        opslaan();
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("OEPS ! EEN FOUTJE !"));
        QCOMPARE(laatsteTekst(), melding + QStringLiteral("\nDe instellingen werden niet opgeslagen."));
        // The save brings the tab with the refused box to the front, so the user sees what the
        // message is about even if another tab was open.
        QCOMPARE(kind<QTabWidget>("SSTab1")->currentIndex(), tab);
        QCOMPARE(v->palette().color(QPalette::Base), QColor(0, 255, 255));
        QVERIFY(scherm->isVisible());
        QCOMPARE(
            omg->waarde("SELECT group_concat(Naam || Termijn || MaxAantal || MaxVerlengingen || Lidgeld || "
                        "Boete3 || BoeteD4) FROM tblInstellingen"),
            voor);
    }

    void leegInHetBestandWordtNietStilBewaard()
    {
        // A value the file lacks is asked for before anything is stored, not written as an error.
        scherm->close();
        // Simulates a row without this percentage. The box then loads empty, and an empty box is
        // refused just like a wrong number.
        omg->sql("UPDATE tblInstellingen SET BoeteB = NULL");
        openScherm();
        opslaan();
        QVERIFY(laatsteTekst().startsWith(QStringLiteral(
            "Vul bij 'Aanvullende boetes : LICHT BESCHADIGD, BOEK' een geheel getal van 0 tot 100")));
        // The refused save left the screen open, so filling in the one missing value is enough for
        // the second save to succeed.
        typZonderWaarschuwing("txtBoeteB2", QStringLiteral("15"));
        opslaan();
        QCOMPARE(omg->waarde("SELECT BoeteB FROM tblInstellingen"), QStringLiteral("15"));
    }

    void langWachtwoordWordtAanvaard()
    {
        // 18 characters: the settings box and the password window take the same length.
        const QString lang = QStringLiteral("Leesplezier-2026!x");
        QCOMPARE(lang.size(), 18);
        // Real key strokes respect the maximum length of the box. Had the limit been below 18, the
        // comparison that follows would find a shortened text.
        QTest::keyClicks(veld("txtWachtwoord"), lang);
        QCOMPARE(veld("txtWachtwoord")->text(), lang);
        opslaan();
        FrmWachtwoord poort;
        QTest::keyClicks(poort.txtWachtwoord, lang);
        QCOMPARE(poort.txtWachtwoord->text(), lang);
        poort.cmdKiezen->click();
        QCOMPARE(poort.result(), int(FrmWachtwoord::Geopend));
    }

    void logoKomtTerug()
    {
        QImage beeld(64, 48, QImage::Format_RGB32);
        beeld.fill(QColor(10, 120, 200));
        const QString bron = omg->pad() + QStringLiteral("/Beeld/bib.jpg");
        QVERIFY(beeld.save(bron, "JPG"));
        // Leftover .tmp files in Beeld and Barcodes; the save is expected to clear both folders of
        // them.
        QFile::copy(bron, omg->pad() + QStringLiteral("/Beeld/oud.tmp"));
        QFile::copy(bron, omg->pad() + QStringLiteral("/Barcodes/x.tmp"));
        // Must be set before the click, as the button asks for the file name while the click is
        // handled.
        FileDialog::setNextFileName(bron);
        QTest::mouseClick(kind<QToolButton>("cmdInvoegenFoto"), Qt::LeftButton);
        QVERIFY(kind<Photo>("Foto2")->heeftAfbeelding());
        // Choosing a picture only shows it: the column stays NULL until the save, and length of
        // NULL is NULL, which waarde reports as this text.
        QCOMPARE(omg->waarde("SELECT length(Afbeelding) FROM tblInstellingen"), QStringLiteral("<null>"));
        opslaan();
        QFile f(bron);
        f.open(QIODevice::ReadOnly);
        // The stored bytes must be those of the chosen file itself, not of a picture encoded anew.
        // SQLite writes hex in capitals, hence toUpper.
        QCOMPARE(omg->waarde("SELECT hex(Afbeelding) FROM tblInstellingen"),
                 QString::fromLatin1(f.readAll().toHex().toUpper()));
        // Besides the column, the save also writes the logo as a file in the Beeld folder.
        const QString logo = omg->pad() + QStringLiteral("/Beeld/logo.jpg");
        QCOMPARE(QImageReader(logo).format(), QByteArray("jpeg"));
        QCOMPARE(QImage(logo).size(), QSize(64, 48));
        QVERIFY(!QFile::exists(omg->pad() + QStringLiteral("/Beeld/oud.tmp")));
        QVERIFY(!QFile::exists(omg->pad() + QStringLiteral("/Barcodes/x.tmp")));

        // Opened again, the screen shows the stored logo; saving without a new file keeps it.
        openScherm();
        QVERIFY(kind<Photo>("Foto2")->heeftAfbeelding());
        QCOMPARE(kind<Photo>("Foto2")->afbeelding().size(), QSize(64, 48));
        opslaan();
        // Still the byte count of the chosen file: the second save did not replace the stored
        // picture with a newly encoded one or clear it.
        QCOMPARE(omg->waarde("SELECT length(Afbeelding) FROM tblInstellingen"), QString::number(f.size()));
    }

    // With no logo in the row, a logo.jpg left from earlier must go on saving, or the file and the
    // database would disagree.
    void zonderLogoGeenLogoBestand()
    {
        const QString logo = omg->pad() + QStringLiteral("/Beeld/logo.jpg");
        QFile oud(logo);
        oud.open(QIODevice::WriteOnly);
        oud.write("oud");
        // Closes the file before the save tries to remove it; on Windows an open file could not be
        // deleted.
        oud.close();
        opslaan();
        QVERIFY(!QFile::exists(logo));
    }

    void reglementOpenen()
    {
        QTest::mouseClick(kind<QToolButton>("cmdWordOpenen"), Qt::LeftButton);
        // Compares the whole list, so exactly one request may have been made, for the document in
        // the Data folder of the program.
        QCOMPARE(DesktopShell::requests(), QStringList{QStringLiteral("open:") + omg->pad() +
                                                       QStringLiteral("/Data/Dienstreglement lendix.doc")});
    }

    void viaTabEnMenu()
    {
        scherm->close();
        // Comes before the main window is used, which needs the registered screens to open one
        // from a tab or a menu.
        RegistreerSchermen();
        FrmLendix hoofd;
        hoofd.show();
        QVERIFY(hoofd.laad());
        QTest::mouseClick(hoofd.SSTab1, Qt::LeftButton, {},
                          hoofd.SSTab1->tabRect(FrmLendix::Instellen).center());
        QVERIFY(!hoofd.tabsZichtbaar());
        // Points scherm to the screen inside the main window, so that kind and opslaan work on
        // that one. It is null if the tab opened a different screen.
        scherm = qobject_cast<FrmInstellingen*>(hoofd.scherm(FrmLendix::Instellen));
        QVERIFY(scherm);
        QVERIFY(scherm->isVisible());
        QTest::mouseClick(kind<QToolButton>("cmdSluiten"), Qt::LeftButton);
        // The main window responds to the closing at a later moment, so the check is repeated
        // while events are handled.
        QTRY_VERIFY(hoofd.tabsZichtbaar());
        // The same screen by the other way in. From the menu the tabs stay visible, whereas a
        // click on the tab hides them.
        hoofd.findChild<QAction*>(QStringLiteral("mnuInstellingen"))->trigger();
        QVERIFY(hoofd.scherm(FrmLendix::Instellen));
        QVERIFY(hoofd.tabsZichtbaar());
        scherm = qobject_cast<FrmInstellingen*>(hoofd.scherm(FrmLendix::Instellen));
        opslaan();
        // Here the screen goes away through the save instead of the close button, and the main
        // window must let go of it in both cases.
        QTRY_VERIFY(!hoofd.scherm(FrmLendix::Instellen));
    }

    void alsDeelVanHetSchermgebied_data()
    {
        QTest::addColumn<bool>("viaSluiten");
        QTest::newRow("SLUITEN") << true;
        QTest::newRow("schermgebied ruimt op") << false;
    }
    void alsDeelVanHetSchermgebied()
    {
        // The main window shows its screens as plain children of its screen area, without a frame.
        // An edit not saved is read by other screens while the screen is there and is gone with it,
        // also when the screen area removes the screen without closing it.
        QFETCH(bool, viaSluiten);
        scherm->close();
        // Finishes the deletion of the screen made by init before the second one exists, so its
        // clean-up cannot coincide with the edits made below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto gebied = std::make_unique<QWidget>();
        gebied->resize(1000, 700);
        scherm = new FrmInstellingen(gebied.get());
        scherm->setAttribute(Qt::WA_DeleteOnClose);
        gebied->show();
        QVERIFY(QTest::qWaitForWindowExposed(gebied.get()));
        QVERIFY(!scherm->isWindow());
        QCOMPARE(scherm->windowType(), Qt::Widget);
        QCOMPARE(scherm->window(), gebied.get());
        QVERIFY(scherm->isVisible());
        // expandedTo takes the larger width and height, so the size stays equal only when it is no
        // smaller than the minimum in both directions. A screen of 900 x 600 with a minimum of 800
        // x 650 would give 900 x 650 and fail.
        QCOMPARE(scherm->size().expandedTo(scherm->minimumSizeHint()), scherm->size()); // all of it shows
        typZonderWaarschuwing("txtMaxAantal", QStringLiteral("7"));
        QCOMPARE(Programma::instellingen().maxAantal(), 7);
        if (viaSluiten) {
            QTest::mouseClick(kind<QToolButton>("cmdSluiten"), Qt::LeftButton);
            // Runs the pending deletion, without which the pointer checked below would not be null
            // yet.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(gebied->isVisible());
        } else {
            // Deleting the parent destroys the screen directly, without a close event. The unsaved
            // 7 must disappear on this path too, so dropping it cannot depend on closing alone.
            gebied.reset();
        }
        QVERIFY(!scherm);
        QCOMPARE(Programma::instellingen().maxAantal(), 3);
    }
};

// Supplies main with the application object the widgets need. The moc include after it belongs to
// the class, because a Q_OBJECT class defined in a .cpp file gets its generated code that way.
QTEST_MAIN(TstFrmInstellingen)
#include "tst_frminstellingen.moc"
