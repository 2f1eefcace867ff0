// The item browser: the record form beside the grid, deleting, the dialogs, the main window's tab.
#include "catalogue/frmboeken.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "reports/frmlijst.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "shell/frmlendix.h"
#include "shell/schermen.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Three available items of different kinds, with gaps chosen for the tests: AAAA-0002 has no Prijs
// and AAAA-0003 no InvoerDatum, so both kinds of Null reach the form. Numbers ascend in insertion
// order, which lets tests equate position 2 with AAAA-0002. The titles matter too: "kat" occurs in
// De kat and Kater but not in Muis.
const char* const kDrieItems =
    "INSERT INTO tblBoeken (Nummer, Titel, Aard, Auteur, Prijs, Uitgeleend, InvoerDatum) VALUES "
    "('AAAA-0001','De kat','BOEK','Claes',12.5,0,'2026-01-02'),"
    "('AAAA-0002','Muis','CD','Maes',NULL,0,'2026-01-03'),"
    "('AAAA-0003','Kater','DVD','Peeters',3,0,NULL)";

} // namespace

// Drives the browser through its widgets, found by object name, and compares three things after an
// action: the form and counter, the grid's model, and the rows in the database read directly
// through omg. Tests put their rows in before building FrmBoeken, since it loads its records as it
// is constructed; SQL run afterwards imitates a change the view has not seen. Answers to message
// boxes and handlers for modal dialogs are queued before the click that needs them, because that
// click returns only after the boxes and dialogs are done.
class TstFrmBoeken : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // Looks a button up by object name, so renaming a widget in the form breaks these tests at run
    // time and not at compile time.
    static QToolButton* knop(const QWidget& s, const QString& naam) { return vind<QToolButton>(&s, naam); }
    // The record boxes share one name with an index, txtRecord0 to txtRecord14. The tests rely on
    // 0 for Nummer, 1 for Titel, 6 for Prijs, 8 for the status word and 14 for InvoerDatum.
    static QLineEdit* vak(const QWidget& s, int i)
    {
        return vind<QLineEdit>(&s, QStringLiteral("txtRecord%1").arg(i));
    }
    static QString nummer(const QWidget& s) { return vak(s, 0)->text(); }
    // Joins the position box and the total label into one text such as "2 van 3", so that a single
    // comparison checks both. An empty set reads "0 van 0".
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
    // Counts in the database and not in the view, so a row that merely vanished from the grid does
    // not pass for a deletion.
    int items() const { return omg->waarde(QStringLiteral("SELECT COUNT(*) FROM tblBoeken")).toInt(); }

private slots:
    // Runs before each test and before each data row, so no rows, triggers or loans carry over
    // from one case to the next.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->openVerbinding();
    }
    void cleanup()
    {
        // The count is taken before the handlers are dropped and compared only afterwards.
        // QCOMPARE leaves the function when it fails, so comparing first would let a leftover
        // handler fire on a dialog in the next test.
        const int onbeantwoord = Modaal::wachtend();
        Modaal::vergeet();
        QCOMPARE(onbeantwoord, 0);
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        // An override cursor still set here would mean that some action switched to a busy cursor
        // and did not restore it.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        omg.reset();
    }

    // Tabs, buttons, title and the form's first look.
    void opbouw()
    {
        omg->sql(kDrieItems);
        FrmBoeken s;
        const auto* tabs = vind<QTabWidget>(&s, QStringLiteral("SSTab1"));
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral(" Velden"));
        QCOMPARE(tabs->tabText(1), QStringLiteral(" Formulier"));
        QCOMPARE(tabs->tabText(2), QStringLiteral(" Afdrukken"));
        // The form tab is in front at the start, which is why tests that type or click in the grid
        // switch to the first tab before doing so.
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(tabs->widget(0)->isAncestorOf(grid(s)));
        // Pairs of object name and tooltip. Each button must also carry an icon, which catches an
        // image that fails to load.
        const QPair<const char*, const char*> tips[] = {{"cmdWijzigen1", "TOEVOEGEN VAN ITEMS"},
                                                        {"cmdWijzigen0", "AANPASSEN VAN ITEMS"},
                                                        {"cmdTaakUitvoeren0", "ZOEKEN"},
                                                        {"cmdTaakUitvoeren1", "FILTEREN"},
                                                        {"cmdTaakUitvoeren2", "SORTEREN"},
                                                        {"cmdWissen", "VERWIJDEREN"},
                                                        {"cmdVernieuwen", "VERNIEUWEN VAN DE GEGEVENS"},
                                                        {"cmdSluiten", "SLUITEN"}};
        for (const auto& [naam, tip] : tips) {
            QCOMPARE(knop(s, QString::fromLatin1(naam))->toolTip(), QString::fromLatin1(tip));
            QVERIFY(!knop(s, QString::fromLatin1(naam))->icon().isNull());
        }
        QCOMPARE(vind<QLabel>(&s, QStringLiteral("lblTitel"))->text(), QStringLiteral("ITEMS"));
        QVERIFY(!vind<QLabel>(&s, QStringLiteral("imgTitel"))->pixmap().isNull());
        QCOMPARE(
            vind<QLabel>(&s, QStringLiteral("lblNota"))->text(),
            QStringLiteral("Indien de waarde van het veld 'Uitgeleend' 0 (nul) is, is het item aanwezig. "
                           "Indien waarde -1 (min 1)  is, is het uitgeleend."));
        QCOMPARE(teller(s), QStringLiteral("1 van 3"));
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0001"));
        QCOMPARE(vak(s, 1)->text(), QStringLiteral("De kat"));
        // The stored 12.5 is shown with a decimal comma, and the stored date 2026-01-02 below
        // comes out day first as 02/01/2026.
        QCOMPARE(vak(s, 6)->text(), QStringLiteral("12,5"));
        QCOMPARE(vak(s, 14)->text(), QStringLiteral("02/01/2026"));
        QCOMPARE(vind<QLineEdit>(&s, QStringLiteral("txtMunt"))->text(), QStringLiteral("€"));
        // All fifteen boxes are for viewing only. Changes go through the editor, so neither the
        // form nor the grid may accept input.
        for (int i = 0; i <= 14; ++i) {
            QVERIFY(vak(s, i)->isReadOnly());
            QCOMPARE(vak(s, i)->palette().color(QPalette::Base), Stijl::Achtergrond);
        }
        // Grid cells cannot be changed in place.
        QCOMPARE(grid(s)->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // With no rows at all the form must still build, show blank boxes and refuse both actions that
    // need a current row.
    void legeCatalogus()
    {
        FrmBoeken s;
        QCOMPARE(teller(s), QStringLiteral("0 van 0"));
        for (int i = 0; i <= 14; ++i)
            QCOMPARE(vak(s, i)->text(), QString());
        // Neither deleting nor changing finds a row; no editor opens.
        Modaal::bijVolgende([](QDialog* d) { d->reject(); });
        for (const char* naam : {"cmdWissen", "cmdWijzigen0"}) {
            // Emptied in each round, so that the size of 1 below counts this click's message and
            // not the previous one's.
            MessageBox::clear();
            MessageBox::setNextAnswer(MessageBox::Ok);
            klik(s, QString::fromLatin1(naam));
            QCOMPARE(MessageBox::shown().size(), 1);
            const auto box = MessageBox::shown().first();
            QCOMPARE(box.text, QStringLiteral("Er zijn geen items voorhanden."));
            QCOMPARE(box.title, QStringLiteral("Lendix"));
            QCOMPARE(box.icon, MessageBox::Warning);
        }
        // The handler queued above must still be waiting: had an editor opened, it would have used
        // the handler up. It is then dropped by hand, as cleanup() fails on handlers left over.
        QCOMPARE(Modaal::wachtend(), 1);
        Modaal::vergeet();
    }

    // The status word, and a lent item that stays: refused from the view, and by the engine when
    // the file changed behind the view's back.
    void uitgeleendBlijft()
    {
        omg->sql(kDrieItems);
        omg->sql("UPDATE tblBoeken SET Uitgeleend = -1 WHERE Nummer = 'AAAA-0002'");
        FrmBoeken s;
        // The same widget serves for all records, so this pointer stays valid while the test moves
        // through the set and sees text, colour and weight change.
        const QLineEdit* status = vak(s, 8);
        QCOMPARE(status->text(), QStringLiteral("aanwezig"));
        QCOMPARE(status->palette().color(QPalette::Text), QColor(0, 0, 128));
        QVERIFY(!status->font().bold());
        // The navigation buttons are numbered 0 for first, 1 for previous, 2 for next and 3 for
        // last.
        klik(s, QStringLiteral("cmdNavigeren2"));
        QCOMPARE(status->text(), QStringLiteral("uitgeleend"));
        QCOMPARE(status->palette().color(QPalette::Text), QColor(192, 0, 0));
        QVERIFY(status->font().bold());

        // One answer is enough here: the view already holds -1 for this row, so the refusal comes
        // at once, without the question whether to delete.
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(s, QStringLiteral("cmdWissen"));
        QCOMPARE(MessageBox::shown().size(), 1); // no question
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.icon, MessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("  DIT ITEM IS UITGELEEND."));
        QCOMPARE(
            box.text,
            QStringLiteral("De CD AAAA-0002 \"Muis\" is uitgeleend: verwijderen kan pas na het inleveren."));
        QCOMPARE(items(), 3);

        // The third item went out after the browser read it.
        klik(s, QStringLiteral("cmdNavigeren3"));
        // Written straight to the database while the view still holds 0 for this row. The browser
        // therefore asks its question as for an available item, and the refusal can come only
        // during the deletion itself.
        omg->sql("UPDATE tblBoeken SET Uitgeleend = -1 WHERE Nummer = 'AAAA-0003'");
        // The earlier refusal is removed from the list, so that index 0 is the question and index
        // 1 the engine's refusal. The answers are used in the same order: Ja, then Ok.
        MessageBox::clear();
        MessageBox::setNextAnswer(MessageBox::Ja);
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(s, QStringLiteral("cmdWissen"));
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().at(1).title, QStringLiteral("  DIT ITEM IS UITGELEEND."));
        // The engine's refusal names the item too.
        QCOMPARE(MessageBox::shown().at(1).text,
                 QStringLiteral(
                     "De DVD AAAA-0003 \"Kater\" is uitgeleend: verwijderen kan pas na het inleveren."));
        QCOMPARE(items(), 3);
        // After the refusal the browser stays on the same item, although it has reread the row to
        // show the new status.
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0003"));
        QCOMPARE(status->text(), QStringLiteral("uitgeleend")); // the view now shows what the file holds
    }

    void verwijderen_data()
    {
        QTest::addColumn<int>("rijen");
        QTest::addColumn<int>("positie");      // of the row deleted
        QTest::addColumn<QString>("verwacht"); // the counter
        QTest::addColumn<QString>("huidig");
        QTest::addColumn<QString>("item"); // as the question and the confirmation name it
        // Deleting the last row moves to the first one, not to the one before it: of three rows,
        // removing AAAA-0003 leaves "1 van 2" on AAAA-0001.
        QTest::newRow("laatste van drie") << 3 << 3 << "1 van 2"
                                          << "AAAA-0001"
                                          << "de DVD AAAA-0003 \"Kater\"";
        // Elsewhere the following row takes the freed position: without AAAA-0002, position 2
        // holds AAAA-0003 and the counter reads "2 van 2".
        QTest::newRow("middelste") << 3 << 2 << "2 van 2"
                                   << "AAAA-0003"
                                   << "de CD AAAA-0002 \"Muis\"";
        QTest::newRow("eerste") << 3 << 1 << "1 van 2"
                                << "AAAA-0002"
                                << "het boek AAAA-0001 \"De kat\"";
        // Removing the only row leaves no current record, so the number box must be empty and the
        // counter "0 van 0".
        QTest::newRow("enige") << 1 << 1 << "0 van 0"
                               << ""
                               << "het boek AAAA-0001 \"De kat\"";
    }
    void verwijderen()
    {
        QFETCH(int, rijen);
        QFETCH(int, positie);
        QFETCH(QString, verwacht);
        QFETCH(QString, huidig);
        QFETCH(QString, item);
        omg->sql(kDrieItems);
        // Trims the three rows to the first rijen ones by comparing text: 1 removes AAAA-0002 and
        // AAAA-0003, while 3 removes nothing. This works because the numbers have equal length and
        // differ only in the last digit.
        omg->sql(QStringLiteral("DELETE FROM tblBoeken WHERE Nummer > 'AAAA-000%1'").arg(rijen));
        // Position and last digit coincide in the test rows, so position 2 gives AAAA-0002.
        const QString weg = QStringLiteral("AAAA-000%1").arg(positie);
        // An old loan of the item keeps its row.
        omg->sql(QStringLiteral(
                     "INSERT INTO tblTransacties (Nummer, Lidnummer, Ingeleverd) VALUES ('%1','PE001',-1)")
                     .arg(weg));
        FrmBoeken s;
        s.show();
        for (int i = 1; i < positie; ++i)
            klik(s, QStringLiteral("cmdNavigeren2"));
        // Confirms that the clicks reached the intended row before anything is deleted; position 3
        // takes two clicks from the first row, position 1 none.
        QCOMPARE(nummer(s), weg);
        MessageBox::setNextAnswer(MessageBox::Ja);
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(s, QStringLiteral("cmdWissen"));
        const auto boxen = MessageBox::shown();
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen.at(0).icon, MessageBox::Critical);
        QCOMPARE(boxen.at(0).title, QStringLiteral("  VERWITTIGING"));
        QCOMPARE(boxen.at(0).text, QStringLiteral("Ben je zeker dat je %1 wil verwijderen ?").arg(item));
        QCOMPARE(boxen.at(0).buttons, MessageBox::Ja | MessageBox::Nee);
        QCOMPARE(boxen.at(1).icon, MessageBox::Information);
        QCOMPARE(boxen.at(1).title, QStringLiteral("  BEVESTIGING"));
        // The confirmation reuses the wording of the question with a capital in front: "het boek
        // AAAA-0001" becomes "Het boek AAAA-0001", followed by "werd verwijderd."
        QCOMPARE(boxen.at(1).text,
                 item.left(1).toUpper() + item.mid(1) + QStringLiteral(" werd verwijderd."));
        QCOMPARE(items(), rijen - 1);
        // The total alone would also be right if the wrong row had gone, so the number itself is
        // looked up.
        QCOMPARE(omg->waarde(QStringLiteral("SELECT COUNT(*) FROM tblBoeken WHERE Nummer = '%1'").arg(weg)),
                 QStringLiteral("0"));
        // The returned loan inserted above must survive: deleting an item does not remove its
        // history.
        QCOMPARE(
            omg->waarde(QStringLiteral("SELECT COUNT(*) FROM tblTransacties WHERE Nummer = '%1'").arg(weg)),
            QStringLiteral("1"));
        QCOMPARE(teller(s), verwacht);
        QCOMPARE(nummer(s), huidig);
        QCOMPARE(grid(s)->model()->rowCount(), rijen - 1);
        // The grid's selected row must be the record the form shows. Column 0 holds Nummer. With
        // the last item gone there is no current row to compare, so that case is skipped.
        if (!huidig.isEmpty())
            QCOMPARE(grid(s)->model()->index(grid(s)->currentIndex().row(), 0).data().toString(), huidig);
    }

    // Nee ends the action after the question: one box, no confirmation, and both the stored rows
    // and the position unchanged.
    void neeLaatAllesStaan()
    {
        omg->sql(kDrieItems);
        FrmBoeken s;
        MessageBox::setNextAnswer(MessageBox::Nee);
        klik(s, QStringLiteral("cmdWissen"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(items(), 3);
        QCOMPARE(teller(s), QStringLiteral("1 van 3"));
    }

    // The file refuses the deletion: the error box, nothing removed, no transaction left open.
    void databaseWeigert()
    {
        omg->sql(kDrieItems);
        FrmBoeken s;
        klik(s, QStringLiteral("cmdNavigeren2"));
        // The trigger is created after the browser has loaded, and it aborts a delete on the
        // table. The item is not lent out, so the browser's own check passes and the failure comes
        // from the database.
        omg->sql("CREATE TRIGGER geenWissen BEFORE DELETE ON tblBoeken BEGIN "
                 "SELECT RAISE(ABORT, 'verwijderen verboden'); END");
        MessageBox::setNextAnswer(MessageBox::Ja);
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(s, QStringLiteral("cmdWissen"));
        const auto boxen = MessageBox::shown();
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(boxen.at(1).title, QStringLiteral("Er is een fout opgetreden."));
        // The error text is printed when the check fails, since only its start and the trigger's
        // message are fixed here.
        QVERIFY2(boxen.at(1).text.startsWith(QStringLiteral("Fout nummer : ")), qPrintable(boxen.at(1).text));
        QVERIFY2(boxen.at(1).text.contains(QStringLiteral("verwijderen verboden")),
                 qPrintable(boxen.at(1).text));
        // A transaction left open would hold the failed work and get in the way of the next
        // attempt, which this test makes further down.
        QVERIFY(!Programma::verbinding().inTransactie());
        QCOMPARE(items(), 3);
        QCOMPARE(teller(s), QStringLiteral("2 van 3"));
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0002"));
        // The file takes the next attempt once it allows it.
        omg->sql("DROP TRIGGER geenWissen");
        // Clears the question and the error box, so that index 1 below is the confirmation of the
        // second attempt.
        MessageBox::clear();
        MessageBox::setNextAnswer(MessageBox::Ja);
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(s, QStringLiteral("cmdWissen"));
        QCOMPARE(MessageBox::shown().at(1).text, QStringLiteral("De CD AAAA-0002 \"Muis\" werd verwijderd."));
        QCOMPARE(items(), 2);
    }

    // The form's layout follows the kind; any other kind text lays out as the last column.
    void opmaak_data()
    {
        QTest::addColumn<QString>("aard");
        QTest::addColumn<QString>("auteur"); // the caption; empty: the row is hidden
        QTest::addColumn<bool>("uitgever");
        QTest::addColumn<bool>("uitgever2");
        QTest::addColumn<bool>("isbn");
        QTest::addColumn<bool>("aantal");
        QTest::addColumn<QString>("jaar");
        QTest::newRow("BOEK") << "BOEK"
                              << "Auteur :" << true << false << true << false << "Jaar :";
        QTest::newRow("CD") << "CD"
                            << "Artiest :" << false << false << false << true << "Jaar :";
        QTest::newRow("DVD") << "DVD"
                             << "Acteur(s) :" << false << false << false << true << "Jaar :";
        // A Tijdschrift has no author row, uses the second publisher box in place of the first,
        // and renames the year caption to "Jaargang :".
        QTest::newRow("Tijdschrift") << "Tijdschrift"
                                     << "" << false << true << false << false << "Jaargang :";
        QTest::newRow("ander") << "Strip"
                               << "Auteur :" << true << false << false << true << "Jaar :";
        // The kind is compared with regard to case: "boek" is not "BOEK", so it gets the layout
        // for other kinds, with Aantal shown and ISBN hidden.
        QTest::newRow("kleine letters") << "boek"
                                        << "Auteur :" << true << false << false << true << "Jaar :";
    }
    void opmaak()
    {
        QFETCH(QString, aard);
        QFETCH(QString, auteur);
        QFETCH(bool, uitgever);
        QFETCH(bool, uitgever2);
        QFETCH(bool, isbn);
        QFETCH(bool, aantal);
        QFETCH(QString, jaar);
        // A CD first, so that every row of the form has been laid out another way before.
        omg->sql(QStringLiteral("INSERT INTO tblBoeken (Nummer, Aard, Uitgever, Uitgever2, Aantal) VALUES "
                                "('AAAA-0001','Tijdschrift','U1','U2',2),('AAAA-0002','%1','U1','U2',2)")
                     .arg(aard));
        FrmBoeken s;
        s.show();
        // Moves from the Tijdschrift row to the one under test. The first layout hid the author
        // row and showed txtRecord11, so for a BOEK the form must bring the one back and hide the
        // other, not merely start out right.
        klik(s, QStringLiteral("cmdNavigeren3"));
        // Asks whether the widget would be visible within the form, not whether it is on screen
        // now. The form tab must be the current one, because a page behind another tab counts as
        // hidden.
        const auto zichtbaar = [&](const QString& naam) { return vind<QWidget>(&s, naam)->isVisibleTo(&s); };
        QCOMPARE(zichtbaar(QStringLiteral("txtRecord3")), !auteur.isEmpty());
        QCOMPARE(zichtbaar(QStringLiteral("lblAuteur")), !auteur.isEmpty());
        // An empty expectation means that the author row is hidden, so its caption is then of no
        // concern.
        if (!auteur.isEmpty())
            QCOMPARE(vind<QLabel>(&s, QStringLiteral("lblAuteur"))->text(), auteur);
        QCOMPARE(zichtbaar(QStringLiteral("txtRecord4")), uitgever);
        QCOMPARE(zichtbaar(QStringLiteral("txtRecord11")), uitgever2);
        // One label serves both publisher boxes: it shows when either of them does and disappears
        // for a CD or DVD, which have neither.
        QCOMPARE(zichtbaar(QStringLiteral("lblUitgever")), uitgever || uitgever2);
        QCOMPARE(vind<QLabel>(&s, QStringLiteral("lblUitgever"))->text(), QStringLiteral("Uitgever :"));
        QCOMPARE(zichtbaar(QStringLiteral("txtRecord7")), isbn);
        QCOMPARE(zichtbaar(QStringLiteral("lblISBN")), isbn);
        QCOMPARE(zichtbaar(QStringLiteral("txtRecord13")), aantal);
        QCOMPARE(zichtbaar(QStringLiteral("lblAantal")), aantal);
        QCOMPARE(vind<QLabel>(&s, QStringLiteral("lblJaar"))->text(), jaar);
        // Hiding a box does not stop it from being filled: U2 is in txtRecord11 even for kinds
        // that do not show it.
        QCOMPARE(vak(s, 11)->text(), QStringLiteral("U2"));
    }

    // The form follows every move: the buttons, a click and the arrow keys in the grid; a Null value
    // leaves its box empty.
    void formVolgt()
    {
        omg->sql(kDrieItems);
        FrmBoeken s;
        s.show();
        // The grid sits on the first tab and must be visible to take the focus, the arrow keys and
        // the click below.
        vind<QTabWidget>(&s, QStringLiteral("SSTab1"))->setCurrentIndex(0);
        klik(s, QStringLiteral("cmdNavigeren3"));
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0003"));
        // AAAA-0003 has no InvoerDatum. The box must be blank and not keep a date from the record
        // shown before; the same goes for the missing Prijs of AAAA-0002 below.
        QCOMPARE(vak(s, 14)->text(), QString());
        QCOMPARE(grid(s)->currentIndex().row(), 2);
        klik(s, QStringLiteral("cmdNavigeren1"));
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0002"));
        QCOMPARE(vak(s, 6)->text(), QString());
        klik(s, QStringLiteral("cmdNavigeren0"));
        QCOMPARE(teller(s), QStringLiteral("1 van 3"));
        grid(s)->setFocus();
        QTest::keyClick(grid(s), Qt::Key_Down);
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0002"));
        QCOMPARE(teller(s), QStringLiteral("2 van 3"));
        QTest::keyClick(grid(s), Qt::Key_Down);
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0003"));
        QTest::keyClick(grid(s), Qt::Key_Up);
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0002"));
        // A table view receives mouse events on its viewport, and visualRect() gives coordinates
        // in that viewport. The click lands on the Titel cell of the first row, showing that a
        // cell outside the number column moves the record too.
        QTest::mouseClick(grid(s)->viewport(), Qt::LeftButton, {},
                          grid(s)->visualRect(grid(s)->model()->index(0, 1)).center());
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0001"));
        QCOMPARE(teller(s), QStringLiteral("1 van 3"));
    }

    // A number typed or scanned into the grid makes its row the current one, and the form follows;
    // a number that is not there is named in a message and nothing moves.
    void scanInHetGrid()
    {
        omg->sql(kDrieItems);
        FrmBoeken s;
        s.show();
        auto* tabs = vind<QTabWidget>(&s, QStringLiteral("SSTab1"));
        tabs->setCurrentWidget(vind<QWidget>(&s, QStringLiteral("tabVelden")));
        grid(s)->setFocus();
        auto* zoek = vind<QLineEdit>(&s, QStringLiteral("txtZoekNummer"));
        QCOMPARE(zoek->placeholderText(), QStringLiteral("Typ of scan een nummer"));
        // The keys go to the grid, yet the text appears in the search box. The lookup disregards
        // the asterisks, the case and the missing hyphen: "*aaaa0003*" finds AAAA-0003.
        QTest::keyClicks(grid(s), QStringLiteral("*aaaa0003*"));
        QCOMPARE(zoek->text(), QStringLiteral("*aaaa0003*"));
        QTest::keyClick(grid(s), Qt::Key_Return);
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0003"));
        QCOMPARE(vak(s, 1)->text(), QStringLiteral("Kater"));
        QCOMPARE(teller(s), QStringLiteral("3 van 3"));
        QCOMPARE(grid(s)->currentIndex().row(), 2);
        // The box empties after a hit, so the next number does not get appended to this one.
        QCOMPARE(zoek->text(), QString());

        MessageBox::setNextAnswer(MessageBox::Ok);
        QTest::keyClicks(grid(s), QStringLiteral("ZZZZ-0001"));
        QTest::keyClick(grid(s), Qt::Key_Return);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Er is geen rij met het nummer ZZZZ-0001."));
        QCOMPARE(nummer(s), QStringLiteral("AAAA-0003"));
        // Return pressed in the grid must do no more than start the lookup; the browser stays
        // open.
        QVERIFY(s.isVisible());
    }

    // ZOEKEN, FILTEREN and SORTEREN work on the browser's set; grid, counter and form follow, and
    // VERNIEUWEN clears the filter.
    void taken_data()
    {
        QTest::addColumn<int>("taak");
        QTest::addColumn<QString>("actie");
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("tekst");
        // How many message boxes the action raises, and so how many answers must be queued. Only
        // the search reports its result in a box.
        QTest::addColumn<int>("meldingen");
        QTest::addColumn<QString>("verwacht"); // the counter
        QTest::addColumn<QString>("huidig");
        // Searching moves to the match and leaves the set whole: "muis" finds Muis whatever the
        // case, at position 2 of 3.
        QTest::newRow("zoeken") << 0 << "cmdZoeken"
                                << "Titel"
                                << "muis" << 1 << "2 van 3"
                                << "AAAA-0002";
        // Filtering shrinks the set to titles that contain the text: "kat" keeps De kat and Kater,
        // so the counter reads "1 van 2".
        QTest::newRow("filteren") << 1 << "cmdFilteren"
                                  << "Titel"
                                  << "kat" << 0 << "1 van 2"
                                  << "AAAA-0001";
        // Sorting keeps all three rows in a new order: descending by title gives Muis, Kater, De
        // kat, and the first of them becomes current.
        QTest::newRow("sorteren") << 2 << "cmdSorteren"
                                  << "Titel (aflopend)"
                                  << "" << 0 << "1 van 3"
                                  << "AAAA-0002";
    }
    void taken()
    {
        QFETCH(int, taak);
        QFETCH(QString, actie);
        QFETCH(QString, veld);
        QFETCH(QString, tekst);
        QFETCH(int, meldingen);
        QFETCH(QString, verwacht);
        QFETCH(QString, huidig);
        omg->sql(kDrieItems);
        FrmBoeken s;
        s.show();
        Modaal::bijVolgende([&](QDialog* d) {
            auto* lijst = d->findChild<QComboBox*>();
            lijst->setCurrentIndex(lijst->findText(veld));
            if (!tekst.isEmpty())
                QTest::keyClicks(vind<QLineEdit>(d, QStringLiteral("txtZoeken")), tekst);
            QTest::mouseClick(vind<QToolButton>(d, actie), Qt::LeftButton);
            // Some actions close their dialog and others leave it open. If it is still there it
            // must be closed here, or the click that opened it would not return.
            if (d->isVisible())
                QTest::mouseClick(vind<QToolButton>(d, QStringLiteral("cmdSluiten")), Qt::LeftButton);
        });
        for (int i = 0; i < meldingen; ++i)
            MessageBox::setNextAnswer(MessageBox::Ok);
        klik(s, QStringLiteral("cmdTaakUitvoeren%1").arg(taak));
        QCOMPARE(teller(s), verwacht);
        QCOMPARE(nummer(s), huidig);
        // Takes the total out of the expected counter: section 2 of "1 van 2", split at spaces, is
        // "2". The grid must hold as many rows as the counter claims.
        QCOMPARE(grid(s)->model()->rowCount(), verwacht.section(QLatin1Char(' '), 2).toInt());
        QCOMPARE(grid(s)->model()->index(grid(s)->currentIndex().row(), 0).data().toString(), huidig);

        klik(s, QStringLiteral("cmdVernieuwen"));
        QCOMPARE(teller(s).section(QLatin1Char(' '), 2), QStringLiteral("3"));
        QCOMPARE(grid(s)->model()->rowCount(), 3);
        // The form must be on the grid's first row after refreshing. The number is read from the
        // grid and not written out, so the check holds in whatever order the rows then stand.
        QCOMPARE(vak(s, 0)->text(), grid(s)->model()->index(0, 0).data().toString());
    }

    // TOEVOEGEN and AANPASSEN open the editor modally; when it closes, the browser refreshes.
    void editor()
    {
        omg->sql(kDrieItems);
        // The editor reads the pick lists the program folder is shipped with.
        for (const QFileInfo& lijst : QDir(QStringLiteral(LENDIX_BRONDATA)).entryInfoList({"*.txt"}))
            QVERIFY(QFile::copy(lijst.filePath(), omg->pad() + QStringLiteral("/Data/") + lijst.fileName()));
        FrmBoeken s;
        s.show();
        // Each round first filters down to one row. The counter going from "1 van 1" to "1 van 3"
        // after the editor closes then proves that the browser refreshed, even though the editor
        // was cancelled.
        for (const char* naam : {"cmdWijzigen1", "cmdWijzigen0"}) {
            Modaal::bijVolgende([&](QDialog* d) {
                auto* lijst = d->findChild<QComboBox*>();
                lijst->setCurrentIndex(lijst->findText(QStringLiteral("Titel")));
                QTest::keyClicks(vind<QLineEdit>(d, QStringLiteral("txtZoeken")), QStringLiteral("muis"));
                QTest::mouseClick(vind<QToolButton>(d, QStringLiteral("cmdFilteren")), Qt::LeftButton);
            });
            klik(s, QStringLiteral("cmdTaakUitvoeren1"));
            QCOMPARE(teller(s), QStringLiteral("1 van 1"));
            // The handler only records what it sees and the checks follow after the click: a
            // QCOMPARE that fails inside the lambda would leave the lambda, not the test.
            QString geopend;
            bool modaal = false;
            Modaal::bijVolgende([&](QDialog* d) {
                geopend = d->objectName();
                modaal = d->isModal();
                d->reject();
            });
            // This library folder has no pick lists: the editor says so once as it opens.
            MessageBox::setNextAnswer(MessageBox::Ok);
            klik(s, QString::fromLatin1(naam));
            QCOMPARE(geopend, QStringLiteral("frmBoekenRecord"));
            QVERIFY(modaal);
            QCOMPARE(teller(s), QStringLiteral("1 van 3"));
        }
    }

    // The three lists: all items (the filter cleared first), the items as filtered, the loans.
    void rapporten()
    {
        omg->sql(kDrieItems);
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam) VALUES ('PE001','Peeters','Anna')");
        // One open loan, AAAA-0002, and one returned, AAAA-0001. The loans list must show only the
        // open one.
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, NaamLid, UitleenDatum, Ingeleverd) VALUES "
                 "('AAAA-0002','PE001','Peeters Anna','2026-12-01',0),('AAAA-0001','PE001','Peeters Anna',"
                 "'2026-11-01',-1)");
        omg->sql("UPDATE tblBoeken SET Uitgeleend = -1 WHERE Nummer = 'AAAA-0002'");
        FrmBoeken s;
        s.show();
        // One case per report button: the digit in its widget names, the heading, and what the
        // list and the browser should hold afterwards.
        struct Geval {
            int knop;
            const char* titel;
            int rijen;      // in the list
            const char* na; // the counter afterwards
        };
        // All three start from the filter on Muis, which leaves one row. Button 2 lists that row,
        // button 1 drops the filter and lists three, and button 3 reads the loans and leaves the
        // filter alone.
        const Geval gevallen[] = {{2, "LIJST OP MAAT", 1, "1 van 1"},
                                  {1, "LIJST VAN ALLE  ITEMS", 3, "1 van 3"},
                                  {3, "LIJST UITGELEENDE  ITEMS", 1, "1 van 1"}};
        for (const Geval& g : gevallen) {
            QCOMPARE(vind<QLabel>(&s, QStringLiteral("lblRapportTitel%1").arg(g.knop))->text(),
                     QString::fromUtf8(g.titel));
            s.recordset().setFilter(QStringLiteral("[Titel] = 'Muis'"));
            klik(s, QStringLiteral("cmdRapport%1").arg(g.knop));
            // The list opens as a window of its own, so it is sought among the application's
            // top-level widgets and not among the browser's children.
            QList<FrmLijst*> vensters;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<FrmLijst*>(w))
                    vensters << f;
            QCOMPARE(vensters.size(), 1);
            QCOMPARE(vensters.first()->rapport().gegevens().rijen(), g.rijen);
            if (g.knop == 3)
                QCOMPARE(vensters.first()->rapport().gegevens().tekst(0, 0), QStringLiteral("AAAA-0002"));
            // Deleted at once, so that the search in the next round finds only its own window and
            // the count of 1 holds.
            delete vensters.first();
            QCOMPARE(teller(s), QString::fromUtf8(g.na)); // the loans list leaves the browser as it was
            klik(s, QStringLiteral("cmdVernieuwen"));
        }
        QCOMPARE(vind<QLabel>(&s, QStringLiteral("lblRapportKolommen3"))->text(),
                 QStringLiteral("( Nummer - Lidnummer - Naam lid -  Ontleend(e) item(s) - Uitleendatum )"));
    }

    // The main window's tab and menu entry open the browser; SLUITEN and Esc close it and give
    // the tab strip back.
    void hoofdvenster()
    {
        omg->sql(kDrieItems);
        RegistreerSchermen();
        FrmLendix hoofd;
        hoofd.show();
        // Looks the browser up afresh at each use, because closing destroys it and a stored
        // pointer would dangle. Null means that no browser is open.
        const auto open = [&] { return hoofd.schermGebied->findChild<FrmBoeken*>(); };
        QTest::mouseClick(hoofd.SSTab1, Qt::LeftButton, {}, hoofd.SSTab1->tabRect(FrmLendix::Items).center());
        QVERIFY(open());
        QVERIFY(!hoofd.tabsZichtbaar());
        QCOMPARE(teller(*open()), QStringLiteral("1 van 3"));
        klik(*open(), QStringLiteral("cmdSluiten"));
        // The browser may disappear only once pending events have run, so the check is repeated
        // for a while with the event loop running.
        QTRY_VERIFY(!open());
        QVERIFY(hoofd.tabsZichtbaar());

        // Second way in, after the first browser has gone: the menu entry must be able to open a
        // new one, and this time Esc closes it.
        hoofd.findChild<QAction*>(QStringLiteral("mnuBoeken"))->trigger();
        QVERIFY(open());
        QTest::keyClick(open(), Qt::Key_Escape);
        QTRY_VERIFY(!open());
        QVERIFY(hoofd.tabsZichtbaar());
    }
};

QTEST_MAIN(TstFrmBoeken)
#include "tst_frmboeken.moc"
