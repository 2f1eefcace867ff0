// The search, filter and sort dialogs on a caller's record set, and as a browser opens them.
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "recordtools/frmfilteren.h"
#include "recordtools/frmsorteren.h"
#include "recordtools/frmzoekennaar.h"
#include "recordtools/recordbrowser.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// The tests drive the search, filter and sort dialogs with real clicks and keys and read the
// outcome from the record set, the dialog's state and the messages recorded by MessageBox. init
// fills five books and opens the shared set rs on them, and most dialogs are built directly on
// that set. Small helpers choose from a dialog's list, type in its text field and press its
// buttons by object name. Where a message is expected, its answer is set before the click, because
// the message comes up during that click. The last test goes through a RecordBrowser instead, and
// catches the modal dialog while it is open.
class TstRecordtools : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // The dialogs get a plain pointer to this set, so it has to outlive them. They are locals of a
    // test and are gone before cleanup resets it.
    std::unique_ptr<Recordset> rs;

    // Column 0 is Nummer. The list keeps the order of the set, so one comparison checks both which
    // rows a filter left and how a sort arranged them.
    QStringList nummers()
    {
        QStringList uit;
        for (int i = 0; i < rs->recordCount(); ++i)
            uit << rs->tekstOp(i, 0);
        return uit;
    }
    static QComboBox* lijst(const QDialog& d) { return d.findChild<QComboBox*>(); } // each has one
    // Only the search and filter dialogs have this field; the sort dialog has just its list.
    static QLineEdit* zoektekst(const QDialog& d) { return vind<QLineEdit>(&d, QStringLiteral("txtZoeken")); }
    static QToolButton* knop(const QDialog& d, const QString& naam) { return vind<QToolButton>(&d, naam); }
    // A caption that is not in the list gives index -1 and an empty current text, so the
    // comparison fails. That failure leaves only this helper: the calling test runs on to its next
    // line.
    static void kies(const QDialog& d, const QString& tekst)
    {
        QComboBox* l = lijst(d);
        l->setCurrentIndex(l->findText(tekst));
        QCOMPARE(l->currentText(), tekst);
    }
    static void tik(const QDialog& d, const QString& tekst) { QTest::keyClicks(zoektekst(d), tekst); }
    static void klik(const QDialog& d, const QString& naam)
    {
        QTest::mouseClick(knop(d, naam), Qt::LeftButton);
    }
    // Presses whichever button carries the search on: VOLGENDE once a first hit has brought it up,
    // ZOEKEN before that. The dialog must be on screen, since isVisible() is false for every
    // button of a dialog not yet shown.
    static void zoek(const QDialog& d)
    {
        klik(d, knop(d, QStringLiteral("cmdVolgende"))->isVisible() ? QStringLiteral("cmdVolgende")
                                                                    : QStringLiteral("cmdZoeken"));
    }
    std::unique_ptr<QDialog> maak(const QString& soort)
    {
        if (soort == QLatin1String("zoeken"))
            return std::make_unique<FrmZoekenNaar>(rs.get());
        if (soort == QLatin1String("filteren"))
            return std::make_unique<FrmFilteren>(rs.get());
        // Any other word gives the sort dialog, so a misspelt soort does not fail here.
        return std::make_unique<FrmSorteren>(rs.get());
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // The titles hold "kat" in three letter cases, at the start and further on. Two rows share
        // a date and two have none, which the date filter and the date sort rely on.
        omg->sql(
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Aantal, InvoerDatum) VALUES "
            "('A-1','De Kat','BOEK',1,'2006-01-01'),('A-2','Muis','CD',3,'2007-02-02'),"
            "('A-3','kater "
            "Karel','BOEK',3,'2006-01-01'),('A-4','Hond','DVD',2,NULL),('A-5','KATTENKWAAD','BOEK',1,NULL)");
        omg->openVerbinding();
        rs = std::make_unique<Recordset>(Programma::verbinding());
        rs->open(Sql::Boeken);
    }
    void cleanup()
    {
        // The set goes before the environment, because it was opened on the connection that the
        // environment set up.
        rs.reset();
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void filterenBevat()
    {
        FrmFilteren d(rs.get());
        d.show();
        QCOMPARE(vind<QComboBox>(&d, QStringLiteral("cboFilteren"))->currentText(), QStringLiteral("Nummer"));
        kies(d, QStringLiteral("Titel"));
        tik(d, QStringLiteral("kat"));
        klik(d, QStringLiteral("cmdFilteren"));
        // "kat" is found anywhere in the title and in any letter case: "De Kat", "kater Karel" and
        // "KATTENKWAAD" stay, "Muis" and "Hond" go.
        QCOMPARE(nummers(), (QStringList{"A-1", "A-3", "A-5"}));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
    }

    void filterenGetalEnDatum_data()
    {
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("verwacht");
        // Aantal runs 1, 3, 3, 2, 1 over A-1 to A-5, so the text "3" must be compared as a number
        // and leaves A-2 and A-3. The date is typed with slashes although it was put in as
        // 2006-01-01.
        QTest::newRow("getal (vorm 2)") << "Aantal"
                                        << "3" << QStringList{"A-2", "A-3"};
        QTest::newRow("datum (vorm 3)") << "Datum invoer"
                                        << "01/01/2006" << QStringList{"A-1", "A-3"};
    }
    void filterenGetalEnDatum()
    {
        QFETCH(QString, kolom);
        QFETCH(QString, tekst);
        QFETCH(QStringList, verwacht);
        FrmFilteren d(rs.get());
        d.show();
        kies(d, kolom);
        tik(d, tekst);
        klik(d, QStringLiteral("cmdFilteren"));
        QCOMPARE(nummers(), verwacht);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void filterenPastNergens_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("woord") << "drie";
        // Qt's conversion from text to number accepts "nan" and "inf", so a check that relies on
        // the conversion alone would let these two through. They must be refused like an ordinary
        // word.
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "Inf";
    }
    void filterenPastNergens()
    {
        QFETCH(QString, tekst);
        FrmFilteren d(rs.get());
        d.show();
        kies(d, QStringLiteral("Aantal"));
        tik(d, tekst);
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(d, QStringLiteral("cmdFilteren"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Lendix"));
        // Only the opening of the message is fixed here; what follows the blank line is left free.
        QVERIFY(MessageBox::shown().first().text.startsWith(
            QStringLiteral("Tik a.u.b. tekst in die past bij het item uit de lijst.\n\n")));
        QVERIFY(!d.isVisible()); // closes after the chain's warning
        // A refused filter leaves the set whole, although the dialog closes just as after a filter
        // that worked.
        QCOMPARE(rs->recordCount(), 5);
    }

    void filterenOnbekendVeldEnLeeg()
    {
        FrmFilteren d(rs.get());
        d.show();
        klik(d, QStringLiteral("cmdFilteren")); // empty text: nothing
        QVERIFY(d.isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(rs->recordCount(), 5);
        // The dialog fills its list from the set, so a field the set does not know can only be
        // chosen after adding it by hand.
        lijst(d)->addItem(QStringLiteral("Bestaatniet"), QStringLiteral("Bestaatniet")); // not in the set
        kies(d, QStringLiteral("Bestaatniet"));
        tik(d, QStringLiteral("x"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(d, QStringLiteral("cmdFilteren"));
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Kies a.u.b. een geldig item uit de lijst."));
        // After this refusal the dialog stays open with its text cleared, ready for another try,
        // unlike the refusal of a value that does not fit its field.
        QCOMPARE(zoektekst(d)->text(), QString());
        QVERIFY(d.isVisible());
    }

    void zoekenVolgendeCyclus()
    {
        // Starting on row 2 makes the first hit telling: a search from the current row would reach
        // row 3 first, while one from the top finds row 1.
        rs->setAbsolutePosition(2);
        FrmZoekenNaar d(rs.get());
        d.show();
        QToolButton* volgende = knop(d, QStringLiteral("cmdVolgende"));
        QVERIFY(volgende->isHidden());
        kies(d, QStringLiteral("Titel"));
        tik(d, QStringLiteral("kat"));
        // One answer is enough for the three hits, as the hint comes with the first one only. The
        // closing message at the end of the round gets its own answer below.
        MessageBox::setNextAnswer(MessageBox::Ok);
        zoek(d);
        QCOMPARE(rs->absolutePosition(), 1);
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Klik op de knop 'Volgende' voor de volgende record in 'Velden'."));
        QVERIFY(volgende->isVisible() && volgende->isEnabled());
        zoek(d);
        QCOMPARE(rs->absolutePosition(), 3);
        zoek(d);
        QCOMPARE(rs->absolutePosition(), 5);
        MessageBox::setNextAnswer(MessageBox::Ok);
        zoek(d);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Het zoeken is voltooid."));
        QCOMPARE(MessageBox::shown().last().icon, MessageBox::Information);
        QCOMPARE(rs->absolutePosition(), 5); // the last row found
        // The flag is down once the round is complete, which is why the next press begins again
        // instead of reporting the end a second time.
        QVERIFY(!d.ZoekenBezig);
        // The next press starts at the first row again, without the hint.
        zoek(d);
        QCOMPARE(rs->absolutePosition(), 1);
        // The hint and the closing message make two; a hint repeated in the second round would
        // make three.
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY(d.isVisible());
    }

    void nieuweTekstBegintVanVoren()
    {
        FrmZoekenNaar d(rs.get());
        d.show();
        kies(d, QStringLiteral("Titel"));
        tik(d, QStringLiteral("kat"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(d, QStringLiteral("cmdZoeken"));
        // ZOEKEN pressed again with the same text goes on from the last hit, from row 1 to row 3,
        // as VOLGENDE would.
        klik(d, QStringLiteral("cmdZoeken"));
        QCOMPARE(rs->absolutePosition(), 3);
        QTest::keyClick(zoektekst(d), Qt::Key_Backspace); // "ka"
        QVERIFY(!d.ZoekenBezig);
        klik(d, QStringLiteral("cmdZoeken"));
        // "ka" also occurs in row 5, so a search that went on from row 3 would stop there. Row 1
        // shows that the edit made it start over.
        QCOMPARE(rs->absolutePosition(), 1);
    }

    // The message names the field as the list shows it.
    void zoekenNietGevonden_data()
    {
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("woord") << "Titel"
                               << "giraf";
        // The blanks must survive untrimmed: the field has to hold all 4500, and the message has
        // to quote them in full.
        QTest::newRow("4500 blanco's") << "Titel" << QString(4500, QLatin1Char(' '));
        QTest::newRow("datum") << "Datum invoer"
                               << "03/03/2003";
    }
    void zoekenNietGevonden()
    {
        QFETCH(QString, veld);
        QFETCH(QString, tekst);
        // Row 4 is neither the first nor the last, so a failed search that left the set at either
        // end would show.
        rs->setAbsolutePosition(4);
        FrmZoekenNaar d(rs.get());
        d.show();
        kies(d, veld);
        // Pasted, as a long text reaches the field; typing it key by key only costs time.
        QGuiApplication::clipboard()->setText(tekst);
        QTest::keyClick(zoektekst(d), Qt::Key_V, Qt::ControlModifier);
        // Checks the paste by itself, so that a text cut short on its way into the field is not
        // mistaken for a wrong message later on.
        QCOMPARE(zoektekst(d)->text(), tekst);
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(d, QStringLiteral("cmdZoeken"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("De tekst '%1' werd niet gevonden in '%2'.").arg(tekst, veld));
        QCOMPARE(rs->absolutePosition(), 4);
    }

    void zoekenOpDatum()
    {
        FrmZoekenNaar d(rs.get());
        d.show();
        kies(d, QStringLiteral("Datum invoer"));
        tik(d, QStringLiteral("02/02/2007"));
        MessageBox::setNextAnswer(MessageBox::Ok); // the "Volgende" hint
        klik(d, QStringLiteral("cmdZoeken"));
        // A-2 is the only row with this date, so the typed form must have been matched to the
        // stored one.
        QCOMPARE(rs->tekst(0), QStringLiteral("A-2"));
    }

    void geenPictureInDeLijsten()
    {
        Recordset met(Programma::verbinding());
        // The alias puts ordinary text under the name Picture, so the lists must leave the column
        // out by its name, not by the kind of data in it.
        met.open(QStringLiteral("SELECT Titel, Nummer AS Picture, Aard FROM tblBoeken"));
        FrmZoekenNaar z(&met);
        FrmFilteren f(&met);
        FrmSorteren s(&met);
        QCOMPARE(vind<QComboBox>(&z, QStringLiteral("cboZoeken"))->count(), 2);
        QCOMPARE(vind<QComboBox>(&f, QStringLiteral("cboFilteren"))->count(), 2);
        const QComboBox* sorteer = vind<QComboBox>(&s, QStringLiteral("cboSorteren"));
        QStringList lijst;
        for (int i = 0; i < sorteer->count(); ++i)
            lijst << sorteer->itemText(i);
        // Two columns remain and each gives two entries. Aard comes first although the query
        // selects Titel before it.
        QCOMPARE(lijst,
                 (QStringList{"Aard (oplopend)", "Aard (aflopend)", "Titel (oplopend)", "Titel (aflopend)"}));
    }

    // The captions the screens use, never a column's own name where a screen says it otherwise,
    // in the order of a list of words: letter case does not count, and each caption's ascending
    // order comes above its descending one.
    void sorteerLijstOpAlfabet_data()
    {
        QTest::addColumn<QString>("bron");
        QTest::addColumn<QStringList>("bijschriften");
        QTest::newRow("leden") << Sql::Leden
                               << QStringList{"Aantal ontleend",
                                              "Adres",
                                              "Boete betaald",
                                              "Datum invoer",
                                              "E-mail",
                                              "Foto",
                                              "Geboren op",
                                              "Geslacht",
                                              "Lidgeld",
                                              "Lidgeld betaald",
                                              "Lidgeld verloopt op",
                                              "Lidnummer",
                                              "Naam",
                                              "Postcode",
                                              "Schuld",
                                              "Status",
                                              "Telefoon",
                                              "Voornaam",
                                              "Woonplaats"};
        QTest::newRow("items")
            << Sql::Boeken
            << QStringList{"Aantal", "Aard",  "Auteur",          "Datum invoer", "Doelgroep",
                           "Genre",  "ISBN",  "Jaar / jaargang", "Nummer",       "Prijs",
                           "Taal",   "Titel", "Uitgeleend",      "Uitgever",     "Uitgever (tijdschrift)"};
        QTest::newRow("uitleningen") << Sql::Transacties
                                     << QStringList{"Aard",           "Datum ontlenen", "Ingeleverd",
                                                    "Ingeleverd op",  "Keren verlengd", "Lidnummer",
                                                    "Naam lid",       "Nummer",         "Status",
                                                    "Terugbrengen op", "Titel"};
    }
    void sorteerLijstOpAlfabet()
    {
        QFETCH(QString, bron);
        QFETCH(QStringList, bijschriften);
        Recordset set(Programma::verbinding());
        set.open(bron);
        FrmSorteren d(&set);
        d.show();
        // Each caption is given twice, ascending first. Sorting the complete texts would not give
        // this order, as "(aflopend)" comes before "(oplopend)" in the alphabet; the captions have
        // to be sorted before the directions are added.
        QStringList verwacht;
        for (const QString& b : bijschriften)
            verwacht << b + QStringLiteral(" (oplopend)") << b + QStringLiteral(" (aflopend)");
        auto* cbo = d.findChild<QComboBox*>(QStringLiteral("cboSorteren"));
        QVERIFY(cbo);
        QStringList lijst;
        for (int i = 0; i < cbo->count(); ++i)
            lijst << cbo->itemText(i);
        QCOMPARE(lijst, verwacht);
        QCOMPARE(cbo->currentText(), verwacht.first());
    }

    // A caption chosen sorts on its column, in the direction it says.
    void sorteren_data()
    {
        QTest::addColumn<QString>("keuze");
        QTest::addColumn<QStringList>("verwacht");
        // Letter case does not count: "KATTENKWAAD" stands above "kater Karel" because "t" comes
        // after "e". Comparing character codes would put the lower-case title on top of the whole
        // list.
        QTest::newRow("titel aflopend")
            << "Titel (aflopend)" << QStringList{"A-2", "A-5", "A-3", "A-4", "A-1"};
        // Rows without a date come first in ascending order, and rows with equal values keep the
        // order they had: A-4 before A-5, then A-1 before A-3.
        QTest::newRow("datum invoer oplopend")
            << "Datum invoer (oplopend)" << QStringList{"A-4", "A-5", "A-1", "A-3", "A-2"};
    }
    void sorteren()
    {
        QFETCH(QString, keuze);
        QFETCH(QStringList, verwacht);
        FrmSorteren d(rs.get());
        d.show();
        QCOMPARE(lijst(d)->currentIndex(), 0);
        QCOMPARE(d.focusWidget(), lijst(d));
        kies(d, keuze);
        klik(d, QStringLiteral("cmdSorteren"));
        QCOMPARE(nummers(), verwacht);
        QVERIFY(!d.isVisible());
    }

    void sorterenGeweigerd()
    {
        Recordset leden(Programma::verbinding());
        leden.open(Sql::Leden);
        FrmSorteren d(&leden);
        d.show();
        // The list does offer the photo column, so the refusal only comes on pressing SORTEREN.
        // The dialog then stays open for another choice.
        kies(d, QStringLiteral("Foto (oplopend)"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(d, QStringLiteral("cmdSorteren"));
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Kies a.u.b. een geldige waarde uit de lijst."));
        QVERIFY(d.isVisible());
    }
    // What each form shows, by objectName: the dialog's title, a label's text, a button's tooltip.
    void teksten_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("tekst");
        const QString instructie =
            QStringLiteral("Tik een tekst en kies vervolgens uit de lijst WAAR ( = in welk "
                           "veld) deze tekst gezocht moet worden.");
        struct Rij {
            const char* soort;
            const char* naam;
            QString tekst;
        };
        const Rij rijen[] = {
            {"zoeken", "frmZoekenNaar", QStringLiteral("  ZOEKEN  NAAR  GEGEVENS")},
            {"zoeken", "lblInstructie", instructie},
            {"zoeken", "lblZoekNaar", QStringLiteral("ZOEK NAAR :")},
            {"zoeken", "lblZoekIn", QStringLiteral("ZOEK IN HET VELD :")},
            {"zoeken", "txtZoeken", QString()},
            {"zoeken", "cboZoeken", QString()},
            {"zoeken", "Shape2", QString()},
            {"zoeken", "cmdZoeken", QStringLiteral("ZOEKEN")},
            {"zoeken", "cmdVolgende", QStringLiteral("VOLGENDE")},
            {"zoeken", "cmdSluiten", QStringLiteral("SLUITEN")},
            {"filteren", "frmFilteren", QStringLiteral("  FILTEREN  VAN  GEGEVENS")},
            {"filteren", "lblInstructie", instructie},
            {"filteren", "lblZoekNaar", QStringLiteral("ZOEK NAAR :")},
            {"filteren", "lblZoekIn", QStringLiteral("ZOEK IN HET VELD :")},
            {"filteren", "txtZoeken", QString()},
            {"filteren", "cboFilteren", QString()},
            {"filteren", "cmdFilteren", QStringLiteral("FILTEREN")},
            {"filteren", "cmdSluiten", QStringLiteral("SLUITEN")},
            {"sorteren", "frmSorteren", QStringLiteral("  SORTEREN  VAN  GEGEVENS")},
            {"sorteren", "lblInstructie",
             QStringLiteral("Kies in de lijst een veld dat gesorteerd moet worden")},
            {"sorteren", "lblSorteerVeld", QStringLiteral("SORTEER HET VELD :")},
            {"sorteren", "cboSorteren", QString()},
            {"sorteren", "lblUitleg",
             QStringLiteral(
                 "Oplopend = van A naar Z, van klein naar groot. Aflopend = van Z naar A, van groot "
                 "naar klein.")},
            {"sorteren", "cmdSorteren", QStringLiteral("SORTEREN")},
            {"sorteren", "cmdSluiten", QStringLiteral("SLUITEN")},
        };
        // The same object names occur in several dialogs, cmdSluiten in all three, so the dialog's
        // word goes in front to keep the row names apart.
        for (const Rij& r : rijen)
            QTest::addRow("%s %s", r.soort, r.naam)
                << QString::fromLatin1(r.soort) << QString::fromLatin1(r.naam) << r.tekst;
    }
    void teksten()
    {
        QFETCH(QString, soort);
        QFETCH(QString, naam);
        QFETCH(QString, tekst);
        const auto d = maak(soort);
        // The dialog's own name is dealt with first, because the lookup below is for the parts
        // inside it.
        if (d->objectName() == naam) {
            QCOMPARE(d->windowTitle(), tekst);
            return;
        }
        const QWidget* deel = vind<QWidget>(d.get(), naam);
        // A button carries its caption as a tooltip and a label as its text. A line edit or a
        // combo box matches neither case, so for those the row goes no further than looking the
        // part up.
        if (auto* b = qobject_cast<const QToolButton*>(deel))
            QCOMPARE(b->toolTip(), tekst);
        else if (auto* l = qobject_cast<const QLabel*>(deel))
            QCOMPARE(l->text(), tekst);
    }

    // Modal, a title bar without buttons, a picture on every button, the search text in the entry colours.
    void vensters_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<int>("knoppen");
        QTest::newRow("zoeken") << "zoeken" << 3;
        QTest::newRow("filteren") << "filteren" << 2;
        QTest::newRow("sorteren") << "sorteren" << 2;
    }
    void vensters()
    {
        QFETCH(QString, soort);
        QFETCH(int, knoppen);
        const auto d = maak(soort);
        QVERIFY(d->isModal());
        const Qt::WindowFlags vlaggen = d->windowFlags();
        // The masked value is compared whole, because Qt::Tool contains all the bits of Qt::Dialog
        // and would pass a test for that flag alone.
        QCOMPARE(vlaggen & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(vlaggen.testFlag(Qt::WindowTitleHint));
        for (auto knop :
             {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint,
              Qt::WindowSystemMenuHint, Qt::WindowContextHelpButtonHint})
            QVERIFY2(!vlaggen.testFlag(knop), qPrintable(QString::number(int(knop), 16)));
        const auto alle = d->findChildren<QToolButton*>();
        // The count comes before the loop, which would pass without a single check if no buttons
        // were found.
        QCOMPARE(alle.size(), knoppen);
        for (const QToolButton* b : alle)
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        // The sort dialog has no such field, so finding nothing is allowed here and the colour
        // check is skipped.
        if (auto* invoer = d->findChild<QLineEdit*>(QStringLiteral("txtZoeken")))
            QCOMPARE(invoer->palette().color(QPalette::Base), Stijl::Invoer);
    }

    // SLUITEN and Escape close each dialog and leave the caller's set as it was.
    void sluiten_data()
    {
        QTest::addColumn<QString>("soort");
        QTest::addColumn<bool>("escape");
        for (const char* soort : {"zoeken", "filteren", "sorteren"}) {
            QTest::addRow("%s SLUITEN", soort) << QString::fromLatin1(soort) << false;
            QTest::addRow("%s Escape", soort) << QString::fromLatin1(soort) << true;
        }
    }
    void sluiten()
    {
        QFETCH(QString, soort);
        QFETCH(bool, escape);
        // The position is set before the dialog is built, so a move made by its constructor counts
        // as a change too. Row 3 lies in the middle, where a jump to either end is noticed.
        rs->setAbsolutePosition(3);
        const auto d = maak(soort);
        d->show();
        if (escape)
            QTest::keyClick(d.get(), Qt::Key_Escape);
        else
            klik(*d, QStringLiteral("cmdSluiten"));
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(rs->recordCount(), 5);
        QCOMPARE(rs->absolutePosition(), 3);
        QCOMPARE(nummers(), (QStringList{"A-1", "A-2", "A-3", "A-4", "A-5"}));
    }

    // Opened from a browser's buttons, each dialog is wide enough for its caption in bold and the
    // window manager's buttons beside it: the form alone is narrower ("ZOEKEN  N…  GEGEVENS").
    void breedGenoegVoorDeTitel_data()
    {
        QTest::addColumn<int>("taak");
        QTest::newRow("zoeken") << 0;
        QTest::newRow("filteren") << 1;
        QTest::newRow("sorteren") << 2;
    }
    void breedGenoegVoorDeTitel()
    {
        QFETCH(int, taak);
        QWidget scherm;
        // The window is the parent of the browser and the buttons and deletes them when the test
        // ends. The browser works on a record set of its own, not on rs.
        auto* browser = new RecordBrowser(&scherm);
        browser->recordset().open(Sql::Boeken);
        QToolButton* knoppen[3];
        for (QToolButton*& k : knoppen)
            k = new QToolButton(&scherm);
        // The buttons go in as search, filter and sort, the same order as the numbers 0 to 2 in
        // the taak column.
        browser->koppelTaken(knoppen[0], knoppen[1], knoppen[2]);
        scherm.show();
        int breedte = 0, nodig = 0;
        // This must be registered before the click: the dialog is modal and holds up the click
        // until it is closed. The function measures it while it is open, then rejects it so that
        // the test can go on.
        Modaal::bijVolgende([&](QDialog* d) {
            QFont vet = d->font();
            vet.setBold(true);
            // The caption is measured in bold, with 100 pixels added for what stands beside it in
            // the title bar.
            nodig = QFontMetrics(vet).horizontalAdvance(d->windowTitle()) + 100;
            breedte = d->width();
            d->reject();
        });
        QTest::mouseClick(knoppen[taak], Qt::LeftButton);
        // Shows that the function above did run. Without this, a dialog that never opened would
        // leave both widths at 0, and 0 >= 0 would pass.
        QCOMPARE(Modaal::wachtend(), 0);
        QVERIFY2(breedte >= nodig, qPrintable(QStringLiteral("%1 < %2").arg(breedte).arg(nodig)));
    }
};

// Makes a main with a full QApplication, which the widgets and the clipboard need. The moc file is
// included after it because the class with Q_OBJECT is declared in this source, not in a header.
QTEST_MAIN(TstRecordtools)
#include "tst_recordtools.moc"
