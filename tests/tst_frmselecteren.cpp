// The record picker in its three modes.
#include "circulation/balie.h"
#include "circulation/frmselecteren.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Works the record picker through its own buttons, grid and keys, and checks what it then shows
// and hands back. A test puts rows in the database with SQL, builds a FrmSelecteren on members
// (1), items (2) or loans (3), with a second number that narrows the rows, and acts on it. The
// outcome is read from ItemGekozen, strRecord, gekozen() and widgets looked up by object name, so
// renaming a control breaks tests. Answers to message boxes and handlers for modal dialogs are
// queued before the click or key that brings them up.
class TstFrmSelecteren : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    static QToolButton* knop(const QObject* p, const QString& naam) { return vind<QToolButton>(p, naam); }
    static QTableView* grid(const FrmSelecteren& p)
    {
        return vind<QTableView>(&p, QStringLiteral("DataGrid1"));
    }
    // Read as the user sees it: counted from 1, and "0" when the set has no rows.
    static QString positie(const FrmSelecteren& p)
    {
        return vind<QLineEdit>(&p, QStringLiteral("txtHuidigeRecord"))->text();
    }
    // Counts the rows left by the filter in force, not those in the table.
    static QString aantal(const FrmSelecteren& p)
    {
        return vind<QLabel>(&p, QStringLiteral("lblMaxRecords"))->text();
    }
    // The explanation of the 0 and -1 values. It differs between items and loans, and is empty for
    // members.
    static QString uitleg(const FrmSelecteren& p)
    {
        return vind<QLabel>(&p, QStringLiteral("lblUitgeleend"))->text();
    }

private slots:
    // Qt Test calls this before every test function, and before every data row of those that have
    // a _data function, so each row starts with an environment of its own.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->openVerbinding();
    }
    // The number of unused dialog handlers is taken before they are dropped and compared only
    // afterwards. A failing QCOMPARE returns at once, so comparing first would leave the handlers
    // to go off in the next test.
    void cleanup()
    {
        const int onbeantwoord = Modaal::wachtend();
        Modaal::vergeet();
        QCOMPARE(onbeantwoord, 0);
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // The second argument selects on Uitgeleend, where 0 is present and -1 is on loan. Of these
    // three items, 1 leaves A-1 and A-3, and 2 leaves A-2 alone.
    void itemsNietUitgeleend()
    {
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES ('A-1','Een','BOEK',0),"
                 "('A-2','Twee','CD',-1),('A-3','Drie','DVD',0)");
        FrmSelecteren p(2, 1);
        QCOMPARE(p.recordset().recordCount(), 2);
        QCOMPARE(aantal(p), QStringLiteral("2"));
        QCOMPARE(positie(p), QStringLiteral("1"));
        QCOMPARE(uitleg(p),
                 QStringLiteral("Indien de waarde van het veld 'Uitgeleend' 0 (nul) is, is het item "
                                "aanwezig. Indien waarde -1 (min 1)  is, is het uitgeleend."));
        // Opened while p still exists, with the opposite filter. The refresh further down is p's,
        // and brings p from two rows to all three.
        FrmSelecteren uit(2, 2);
        QCOMPARE(uit.recordset().recordCount(), 1);
        // VERNIEUWEN drops the mode's filter too.
        knop(&p, QStringLiteral("cmdVernieuwen"))->click();
        QCOMPARE(aantal(p), QStringLiteral("3"));
    }

    // The picker keeps what it read between openings: an item the desk lent meanwhile is gone from
    // it, one another program added is there, and it opens as a new picker does, whatever the last
    // one was left with.
    void opnieuwGeopend()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('PE001','Peeters');"
                 "INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES ('A-1','Een','BOEK',0),"
                 "('A-2','Twee','CD',0),('A-3','Drie','DVD',-1)");
        // Collects the first column from the grid's model, top to bottom, so the comparisons check
        // the order of the rows as well as which ones are there.
        const auto nummers = [](const FrmSelecteren& p) {
            QStringList n;
            for (int r = 0; r < grid(p)->model()->rowCount(); ++r)
                n << grid(p)->model()->index(r, 0).data().toString();
            return n;
        };
        {
            // The block destroys this picker before the loan is made, so the next one is a
            // reopening and not a second picker beside it.
            FrmSelecteren p(2, 1);
            QCOMPARE(nummers(p), (QStringList{QStringLiteral("A-1"), QStringLiteral("A-2")}));
            // This sort and the dropped filter are what the picker is left with. The next one must
            // show neither: its sort is empty, and A-3, which is on loan, is hidden again.
            p.recordset().setSort(QStringLiteral("[Nummer] Desc"));
            knop(&p, QStringLiteral("cmdVernieuwen"))->click(); // drops the mode's filter
            QCOMPARE(aantal(p), QStringLiteral("3"));
        }
        // Lent through the program's own desk class, which must report success. A-1 then no longer
        // counts as present, and A-2 is the only item left to show.
        QVERIFY(Balie(Programma::opslag(), Programma::instellingen())
                    .leen(QStringLiteral("PE001"), QStringLiteral("A-1"), QDate(2026, 12, 15)));
        {
            FrmSelecteren p(2, 1);
            QCOMPARE(nummers(p), QStringList{QStringLiteral("A-2")});
            QCOMPARE(p.recordset().sort(), QString());
        }
        // Written with plain SQL past the program's own classes, which is how a change by another
        // program reaches the table.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Uitgeleend) VALUES ('A-4','Vier',0)");
        // Not in a block this time: p has to live on beside the second picker below.
        FrmSelecteren p(2, 1);
        QCOMPARE(nummers(p), (QStringList{QStringLiteral("A-2"), QStringLiteral("A-4")}));
        // Two pickers of one kind open at once do not share their rows.
        knop(&p, QStringLiteral("cmdVernieuwen"))->click();
        // By now p has no filter and shows all four items. The new picker must still open with its
        // mode's filter, without A-1 and A-3 that are on loan, and p's count must stay at 4.
        FrmSelecteren tweede(2, 1);
        QCOMPARE(nummers(tweede), (QStringList{QStringLiteral("A-2"), QStringLiteral("A-4")}));
        QCOMPARE(aantal(p), QStringLiteral("4"));
    }

    // Ingeleverd runs the other way from Uitgeleend: 0 means still out and -1 means brought back.
    // With 2 as second argument the loans picker keeps the open ones, so A-2 shows and A-1 does
    // not.
    void openLeningen()
    {
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd, NaamLid, Titel, "
                 "Aard, Status) VALUES "
                 "('A-1','PE001','2026-12-01',-1,'Peeters Anna','Een','BOEK','leerling'),"
                 "('A-2','PE001','2026-12-02',0,'Peeters Anna','Twee','CD','leerling')");
        FrmSelecteren p(3, 2);
        QCOMPARE(p.recordset().recordCount(), 1);
        QCOMPARE(uitleg(p),
                 QStringLiteral("Indien de waarde van het veld 'Ingeleverd' 0 (nul) is, is het item "
                                "uitgeleend. Indien waarde -1 (min 1)  is, is het aanwezig."));
        // No row was clicked first: a new picker stands on its first row, and that is the one
        // KIEZEN takes.
        knop(&p, QStringLiteral("cmdKiezen"))->click();
        QVERIFY(p.ItemGekozen);
        // strRecord is filled by column position, counted from 1. For loans, 1 is Nummer, 2
        // Lidnummer, 3 UitleenDatum written day first, 5 NaamLid and 8 Status.
        QCOMPARE(p.strRecord[1], QStringLiteral("A-2"));
        QCOMPARE(p.strRecord[2], QStringLiteral("PE001"));
        QCOMPARE(p.strRecord[3], QStringLiteral("02/12/2026"));
        QCOMPARE(p.strRecord[5], QStringLiteral("Peeters Anna"));
        QCOMPARE(p.strRecord[8], QStringLiteral("leerling"));
        for (int i = 9; i <= 12; ++i)
            QCOMPARE(p.strRecord[std::size_t(i)], QString()); // positions the table does not have
    }

    void ledenEnLegeWaarden()
    {
        // PE001 has a value in every field checked below. JA002 has NULL for the fee, the expiry
        // date and the number on loan, to show how missing values come out.
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Lidgeld, Betaald2, DatumVerlopen) "
                 "VALUES "
                 "('PE001','Peeters','Anna','leerling',2.5,-1,'2027-01-31'),('JA002','Janssens','Jan','ouder'"
                 ",NULL,0,NULL);"
                 "UPDATE tblLeden SET AantalOntleend = 2 WHERE Lidnummer = 'PE001';"
                 "UPDATE tblLeden SET AantalOntleend = NULL WHERE Lidnummer = 'JA002'");
        FrmSelecteren p(1);
        QCOMPARE(p.recordset().recordCount(), 2);
        QCOMPARE(uitleg(p), QString());
        // visualRect gives viewport coordinates and the view takes its mouse events there, so the
        // click goes to the viewport and not to the grid itself.
        QTest::mouseDClick(grid(p)->viewport(), Qt::LeftButton, {},
                           grid(p)->visualRect(grid(p)->model()->index(0, 1)).center());
        knop(&p, QStringLiteral("cmdKiezen"))->click(); // the double click chose; again, to see every member
        QVERIFY(p.ItemGekozen);
        QCOMPARE(p.strRecord[1], QStringLiteral("PE001"));
        QCOMPARE(p.gekozen(QStringLiteral("Lidnummer")), QStringLiteral("PE001"));
        // For members, position 4 is Status, 9 AantalOntleend, 10 Lidgeld with a decimal comma, 11
        // Betaald2 with -1 written as "Waar", and 12 DatumVerlopen written day first.
        QCOMPARE(p.strRecord[4], QStringLiteral("leerling"));
        QCOMPARE(p.strRecord[9], QStringLiteral("2"));
        QCOMPARE(p.strRecord[10], QStringLiteral("2,5"));
        QCOMPARE(p.strRecord[11], QStringLiteral("Waar"));
        QCOMPARE(p.strRecord[12], QStringLiteral("31/01/2027"));
        // Kept to show that the second pick replaces the id along with the texts.
        const qint64 eerste = p.GekozenId;
        // The next pick leaves nothing behind.
        knop(&p, QStringLiteral("cmdNavigeren3"))->click();
        QCOMPARE(positie(p), QStringLiteral("2"));
        knop(&p, QStringLiteral("cmdKiezen"))->click();
        QCOMPARE(p.strRecord[1], QStringLiteral("JA002"));
        // These positions held "2", "2,5" and "31/01/2027" after the first pick. Empty strings
        // show both that the old values are cleared and that NULL reads as blank, not as 0.
        QCOMPARE(p.strRecord[9], QString());
        QCOMPARE(p.strRecord[10], QString());
        QCOMPARE(p.strRecord[12], QString());
        QCOMPARE(p.gekozen(QStringLiteral("AantalOntleend")), QString());
        QVERIFY(p.GekozenId != eerste);
    }

    void dubbelklikKiest()
    {
        // The rows are expected in the order they were inserted, so JA002 is the second one
        // although it would sort before PE001.
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('PE001','Peeters'),('JA002','Janssens')");
        FrmSelecteren p(1);
        p.show();
        const QPoint cel = grid(p)->visualRect(grid(p)->model()->index(1, 1)).center();
        // A single click moves the set to the clicked row, and the counter follows. The double
        // click on the same cell then chooses that row and closes the picker.
        QTest::mouseClick(grid(p)->viewport(), Qt::LeftButton, {}, cel);
        QCOMPARE(positie(p), QStringLiteral("2"));
        QTest::mouseDClick(grid(p)->viewport(), Qt::LeftButton, {}, cel);
        QVERIFY(p.ItemGekozen);
        QCOMPARE(p.strRecord[1], QStringLiteral("JA002"));
        QVERIFY(!p.isVisible());
    }

    void legeTabel()
    {
        FrmSelecteren p(1);
        p.show();
        QCOMPARE(positie(p), QStringLiteral("0"));
        QCOMPARE(aantal(p), QStringLiteral("0"));
        // Queued before the click, because the box comes up while the click is still being
        // handled.
        MessageBox::setNextAnswer(MessageBox::Ok);
        knop(&p, QStringLiteral("cmdKiezen"))->click();
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.title, QStringLiteral("Er zijn geen items om uit te kiezen !"));
        QCOMPARE(
            box.text,
            QStringLiteral(
                "Er kan geen item geselecteerd worden !\nVoeg a.u.b. eerst gegevens toe aan de lendix."));
        QCOMPARE(box.icon, MessageBox::Warning);
        QVERIFY(p.isVisible());
        QVERIFY(!p.ItemGekozen);
        // Closing leaves ItemGekozen false, which is how a caller tells SLUITEN from a choice.
        knop(&p, QStringLiteral("cmdSluiten"))->click();
        QVERIFY(!p.isVisible());
        QVERIFY(!p.ItemGekozen);
    }

    void navigeren_data()
    {
        // The buttons are 0 first, 1 previous, 2 next and 3 last, and a new picker starts on row 1
        // of three. So {3, 1} goes from 1 to 3 to 2, while {1} and {3, 2} run into an end and stay
        // on 1 and 3.
        QTest::addColumn<QList<int>>("knoppen"); // cmdNavigeren0..3, pressed in turn
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("laatste") << QList<int>{3} << "3";
        QTest::newRow("volgende") << QList<int>{2} << "2";
        QTest::newRow("vorige na laatste") << QList<int>{3, 1} << "2";
        QTest::newRow("eerste na laatste") << QList<int>{3, 0} << "1";
        QTest::newRow("vorige op de eerste") << QList<int>{1} << "1";
        QTest::newRow("volgende op de laatste") << QList<int>{3, 2} << "3";
    }
    void navigeren()
    {
        QFETCH(QList<int>, knoppen);
        QFETCH(QString, verwacht);
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('PE001','Peeters'),('JA002','Janssens'),"
                 "('CL003','Claes')");
        FrmSelecteren p(1);
        p.show();
        for (int k : knoppen)
            QTest::mouseClick(knop(&p, QStringLiteral("cmdNavigeren%1").arg(k)), Qt::LeftButton);
        QCOMPARE(positie(p), verwacht);
        // The model counts rows from 0 and the counter from 1, hence the added one.
        QCOMPARE(grid(p)->currentIndex().row() + 1, verwacht.toInt()); // the grid follows
    }

    // What the form gives every control: its place, its text or tooltip, and the picture on a button.
    void bediening_data()
    {
        // The expected texts are those of a member picker on an empty table: both counters read
        // "0" and the explanation is blank. A null QString marks a control without a text, of
        // which only the parent is checked.
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("binnen"); // the widget it sits in
        QTest::addColumn<QString>("tekst");  // a button's tooltip, a label's or field's text
        const QString venster = QStringLiteral("frmSelecteren");
        QTest::newRow("lblInfo") << "lblInfo" << venster
                                 << "Kies een LID of een ITEM (BOEK, CD, ...) door op een veld te klikken. "
                                    "Klik dan op de knop 'KIEZEN'.";
        QTest::newRow("DataGrid1") << "DataGrid1" << venster << QString();
        QTest::newRow("lblUitgeleend") << "lblUitgeleend" << venster << "";
        QTest::newRow("cmdKiezen") << "cmdKiezen" << venster << "KIEZEN";
        QTest::newRow("cmdTaakUitvoeren0") << "cmdTaakUitvoeren0" << venster << "ZOEKEN";
        QTest::newRow("cmdTaakUitvoeren1") << "cmdTaakUitvoeren1" << venster << "FILTEREN";
        QTest::newRow("cmdTaakUitvoeren2") << "cmdTaakUitvoeren2" << venster << "SORTEREN";
        QTest::newRow("cmdVernieuwen") << "cmdVernieuwen" << venster << "VERNIEUWEN VAN DE GEGEVENS";
        QTest::newRow("cmdSluiten") << "cmdSluiten" << venster << "SLUITEN";
        // The counter and the navigation are the shared record browser's, in the picker's bottom row.
        const QString teller = QStringLiteral("RecordBrowser1");
        QTest::newRow("RecordBrowser1") << "RecordBrowser1" << venster << QString();
        QTest::newRow("txtHuidigeRecord") << "txtHuidigeRecord" << teller << "0";
        QTest::newRow("van") << "lblVan" << teller << "van";
        QTest::newRow("lblMaxRecords") << "lblMaxRecords" << teller << "0";
        QTest::newRow("fraNavigeren") << "fraNavigeren" << teller << QString();
        // The navigation buttons have no tooltip, but like every other button here they must carry
        // an icon.
        for (int i = 0; i < 4; ++i) {
            const QString n = QStringLiteral("cmdNavigeren%1").arg(i);
            QTest::newRow(qPrintable(n)) << n << "fraNavigeren"
                                         << "";
        }
    }
    void bediening()
    {
        QFETCH(QString, naam);
        QFETCH(QString, binnen);
        QFETCH(QString, tekst);
        // No rows are inserted, which the zeros expected in the counter depend on.
        FrmSelecteren p(1);
        const QWidget* deel = vind<QWidget>(&p, naam);
        QCOMPARE(deel->parentWidget()->objectName(), binnen);
        // The kind of widget decides what is compared. The grid, the frame and the record browser
        // match no branch, so for them the check on the parent above is all.
        if (auto* b = qobject_cast<const QToolButton*>(deel)) {
            QCOMPARE(b->toolTip(), tekst);
            QVERIFY(!b->icon().isNull());
        } else if (auto* l = qobject_cast<const QLabel*>(deel)) {
            QCOMPARE(l->text(), tekst);
        } else if (auto* e = qobject_cast<const QLineEdit*>(deel)) {
            QCOMPARE(e->text(), tekst);
            // The position field only displays: typing in it must not be possible, since moving
            // goes through the buttons and the grid.
            QVERIFY(e->isReadOnly());
        }
    }

    void instructieregel()
    {
        FrmSelecteren p(1);
        const auto* lbl = vind<QLabel>(&p, QStringLiteral("lblInfo"));
        // The label is open to callers through this member, and it must be the same widget that is
        // found by name, so that a caller's own instruction replaces the standard one on screen.
        QCOMPARE(p.lblInfo, lbl);
        QCOMPARE(lbl->palette().color(QPalette::WindowText), Stijl::Melding);
        QVERIFY(lbl->font().bold());
        p.lblInfo->setText(
            QStringLiteral("Kies een LID door op een veld te klikken.  Klik dan op de knop 'KIEZEN'."));
        QCOMPARE(lbl->text(),
                 QStringLiteral("Kies een LID door op een veld te klikken.  Klik dan op de knop 'KIEZEN'."));
    }

    // Modal, without caption-bar buttons, over the area where the main window's screens sit.
    void modaalOverHetScherm()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('PE001','Peeters')");
        QMainWindow hoofd;
        hoofd.menuBar()->addMenu(QStringLiteral("Bestand"));
        hoofd.statusBar()->showMessage(QStringLiteral("klaar"));
        auto* gebied = new QWidget;
        // A screen sits inside the central area, and it is the screen that is handed to the picker
        // as parent. The picker is expected to cover the whole area around it.
        auto* scherm = new QWidget(gebied);
        hoofd.setCentralWidget(gebied);
        hoofd.setGeometry(120, 80, 800, 600);
        hoofd.show();
        // The position and size of the central area are settled only once the window is up, so the
        // expected rectangle is measured after this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&hoofd));
        const QRect verwacht(gebied->mapToGlobal(QPoint(0, 0)), gebied->size());
        QVERIFY(verwacht.top() > hoofd.geometry().top()); // below the menu bar: a real offset

        FrmSelecteren p(1, 0, scherm);
        bool modaal = false;
        QWidget* bovenaan = nullptr;
        Qt::WindowFlags vlaggen;
        QRect plaats;
        // Runs while exec() below is blocked, the only time the dialog is up and modal. It only
        // records: a QVERIFY inside the lambda would leave just the lambda, so the checks follow
        // after exec().
        Modaal::bijVolgende([&](QDialog* d) {
            modaal = d->isModal() && d->windowModality() == Qt::ApplicationModal;
            bovenaan = QApplication::activeModalWidget();
            vlaggen = d->windowFlags();
            plaats = d->geometry();
            // This also ends exec(), which would otherwise keep waiting.
            QTest::keyClick(d, Qt::Key_Escape); // closes as SLUITEN does
        });
        QCOMPARE(p.exec(), int(QDialog::Rejected));
        QVERIFY(!p.ItemGekozen);
        QVERIFY(modaal);
        QCOMPARE(bovenaan, &p);
        // The mask strips the hint bits, so that only the window type is compared. The hints are
        // checked separately below.
        QCOMPARE(vlaggen & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(vlaggen.testFlag(Qt::FramelessWindowHint));
        for (auto knop : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                          Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowTitleHint})
            QVERIFY2(!vlaggen.testFlag(knop), qPrintable(QString::number(int(knop), 16)));
        QCOMPARE(plaats, verwacht);
    }

    // The tool buttons run the search, filter and sort dialogs on the picker's own record set, and
    // the grid and position display follow what they did.
    void takenViaDeKnoppen_data()
    {
        // Each row names the dialog a button must open, the button to press in it, the field to
        // pick, the text to type (none if empty), the number of message boxes it brings up, and
        // what the picker shows afterwards.
        QTest::addColumn<int>("taak"); // cmdTaakUitvoeren0..2
        QTest::addColumn<QString>("dialoog");
        QTest::addColumn<QString>("actie");
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("meldingen");
        QTest::addColumn<QString>("verwachtAantal");
        QTest::addColumn<QString>("verwachtEerste"); // the grid's first row
        QTest::addColumn<QString>("verwachtHuidig"); // the row the set stands on
        // Searching moves the position and leaves the rows alone: all three free items stay, A-1
        // is still on top, and the set stands on A-2, whose title is "Muis".
        QTest::newRow("zoeken") << 0 << "frmZoekenNaar"
                                << "cmdZoeken"
                                << "Titel"
                                << "muis" << 1 << "3"
                                << "A-1"
                                << "A-2";
        // The filter replaces the mode's own: the item on loan whose title holds "kat" shows too.
        QTest::newRow("filteren") << 1 << "frmFilteren"
                                  << "cmdFilteren"
                                  << "Titel"
                                  << "kat" << 0 << "3"
                                  << "A-1"
                                  << "A-1";
        // Sorting keeps the mode's filter. The free titles in descending order are Muis, Kater,
        // Kat, so A-2 comes first among three rows, and A-4 stays hidden because it is on loan.
        QTest::newRow("sorteren") << 2 << "frmSorteren"
                                  << "cmdSorteren"
                                  << "Titel (aflopend)" << QString() << 0 << "3"
                                  << "A-2"
                                  << "A-2";
    }
    void takenViaDeKnoppen()
    {
        QFETCH(int, taak);
        QFETCH(QString, dialoog);
        QFETCH(QString, actie);
        QFETCH(QString, veld);
        QFETCH(QString, tekst);
        QFETCH(int, meldingen);
        QFETCH(QString, verwachtAantal);
        QFETCH(QString, verwachtEerste);
        QFETCH(QString, verwachtHuidig);
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Uitgeleend) VALUES "
                 "('A-1','Kat',0),('A-2','Muis',0),('A-3','Kater',0),('A-4','Katrol',-1)");
        FrmSelecteren p(2, 1);
        p.show();
        QString geopend;
        // Set up before the click, since that click returns only when the dialog has closed. The
        // handler plays the user inside it.
        Modaal::bijVolgende([&](QDialog* d) {
            geopend = d->objectName();
            auto* lijst = d->findChild<QComboBox*>();
            // The field is chosen by its visible text, so its place in the list does not matter.
            lijst->setCurrentIndex(lijst->findText(veld));
            if (!tekst.isEmpty())
                QTest::keyClicks(vind<QLineEdit>(d, QStringLiteral("txtZoeken")), tekst);
            QTest::mouseClick(vind<QToolButton>(d, actie), Qt::LeftButton);
            if (d->isVisible()) // the search stays open until SLUITEN
                QTest::mouseClick(vind<QToolButton>(d, QStringLiteral("cmdSluiten")), Qt::LeftButton);
        });
        for (int i = 0; i < meldingen; ++i)
            MessageBox::setNextAnswer(MessageBox::Ok);
        QTest::mouseClick(knop(&p, QStringLiteral("cmdTaakUitvoeren%1").arg(taak)), Qt::LeftButton);
        QCOMPARE(geopend, dialoog);
        QCOMPARE(MessageBox::shown().size(), meldingen);
        QVERIFY(p.isVisible());
        QCOMPARE(aantal(p), verwachtAantal);
        QCOMPARE(grid(p)->model()->rowCount(), verwachtAantal.toInt());
        QCOMPARE(grid(p)->model()->index(0, 0).data().toString(), verwachtEerste);
        // The grid's current row stands for the row the set is on, and the counter must agree with
        // it.
        const int rij = grid(p)->currentIndex().row();
        QCOMPARE(grid(p)->model()->index(rij, 0).data().toString(), verwachtHuidig);
        QCOMPARE(positie(p), QString::number(rij + 1));
        // KIEZEN takes the row the dialog left the set on.
        QTest::mouseClick(knop(&p, QStringLiteral("cmdKiezen")), Qt::LeftButton);
        QVERIFY(p.ItemGekozen);
        QCOMPARE(p.strRecord[1], verwachtHuidig);
        QVERIFY(!p.isVisible());
    }

    // A barcode scanner types the number and Enter into the grid, which has the focus when the
    // picker opens. The row is found among the set's values, wherever the grid stands.
    static QLineEdit* zoekregel(const FrmSelecteren& p)
    {
        return vind<QLineEdit>(&p, QStringLiteral("txtZoekNummer"));
    }
    // Shows the picker and returns the widget that has the focus, not simply the grid, so a test
    // can check where typing lands. It waits for the window to become active, because until then
    // the application may have no focus widget. QVERIFY does not fit a function that returns a
    // value, so failure ends the run with qFatal.
    static QWidget* getoond(FrmSelecteren& p)
    {
        p.show();
        p.activateWindow();
        if (!QTest::qWaitForWindowActive(&p))
            qFatal("de kiezer wordt niet actief");
        return QApplication::focusWidget();
    }
    // Rows for the scan and key tests. XYZ0001 is stored without a dash, and CDCD-0007 is on loan,
    // so the picker for free items leaves it out. The order matters too: toetsen() expects AB-12
    // on the second row.
    void items()
    {
        // Two numbers that differ only by their dash: the exact one wins.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Uitgeleend) VALUES ('BOEK-0001','Een',0),"
                 "('AB-12','Met streep',0),('ABCD-1234','Twee',0),('XYZ0001','Zonder streep',0),"
                 "('AB12','Zonder',0),('CDCD-0007','Weg',-1)");
    }
    void scanKiest_data()
    {
        // Spaces and asterisks around the number are dropped and case is ignored. A dash may be
        // missing on either side, but a number that matches with its dashes as typed goes first.
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("zoals op het etiket") << "ABCD-1234"
                                             << "ABCD-1234";
        QTest::newRow("kleine letters") << "abcd-1234"
                                        << "ABCD-1234";
        QTest::newRow("zonder streep") << "ABCD1234"
                                       << "ABCD-1234";
        QTest::newRow("met sterretjes") << "*ABCD-1234*"
                                        << "ABCD-1234";
        // Everything at once: without spaces and asterisks it is "abcd1234", which equals
        // ABCD-1234 apart from case and dash.
        QTest::newRow("spaties, sterretjes, klein, zonder streep") << " *abcd1234* "
                                                                   << "ABCD-1234";
        QTest::newRow("streep getypt, zonder bewaard") << "xyz-0001"
                                                       << "XYZ0001";
        // AB-12 comes earlier in the table and would match without its dash, so taking the first
        // loose match would choose the wrong item.
        QTest::newRow("exact wint van zonder streep") << "ab12"
                                                      << "AB12";
        QTest::newRow("met streep") << "AB-12"
                                    << "AB-12";
    }
    void scanKiest()
    {
        QFETCH(QString, scan);
        QFETCH(QString, nummer);
        items();
        FrmSelecteren p(2, 1);
        QWidget* focus = getoond(p);
        QCOMPARE(focus, grid(p));
        QCOMPARE(zoekregel(p)->placeholderText(), QStringLiteral("Typ of scan een nummer"));
        // The line sits right under the grid.
        QCOMPARE(zoekregel(p)->parentWidget(), grid(p)->parentWidget());
        QVERIFY(zoekregel(p)->geometry().top() >= grid(p)->geometry().bottom());
        QVERIFY(zoekregel(p)->geometry().top() < vind<QLabel>(&p, QStringLiteral("lblUitgeleend"))->y());
        knop(&p, QStringLiteral("cmdNavigeren3"))->click(); // not on the row sought

        // The keys go to the grid, yet the text appears in the line below it exactly as typed.
        // Cleaning up and searching wait for Enter, so nothing is chosen yet.
        QTest::keyClicks(focus, scan);
        QCOMPARE(zoekregel(p)->text(), scan);
        QVERIFY(!p.ItemGekozen);
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(p.ItemGekozen);
        QVERIFY(!p.isVisible());
        QCOMPARE(p.strRecord[1], nummer);
        QCOMPARE(p.gekozen(QStringLiteral("Nummer")), nummer);
        QCOMPARE(zoekregel(p)->text(), QString());
    }

    // No such row: a message naming the number, the picker stays open with an empty line, and the
    // next scan is read on its own.
    void scanZonderTreffer_data()
    {
        // The message names the number without its asterisks but in the case it was typed. The
        // extra sentence about the rows now shown is expected for the filtered items and not for
        // the members.
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("melding");
        QTest::addColumn<QString>("daarna");
        QTest::newRow("leden") << 1 << "*ABCD-9999*"
                               << "Er is geen rij met het nummer ABCD-9999."
                               << "pe001";
        // An item on loan is not in the item picker of the lending screen.
        QTest::newRow("uitgeleend item")
            << 2 << "cdcd-0007"
            << "Er is geen rij met het nummer cdcd-0007.\nEr werd alleen gezocht "
               "in de rijen die nu getoond worden."
            << "BOEK0001";
    }
    void scanZonderTreffer()
    {
        QFETCH(int, modus);
        QFETCH(QString, scan);
        QFETCH(QString, melding);
        QFETCH(QString, daarna);
        items();
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('JA002','Janssens'),('PE001','Peeters')");
        FrmSelecteren p(modus, 1);
        QWidget* focus = getoond(p);
        MessageBox::setNextAnswer(MessageBox::Ok);
        QTest::keyClicks(focus, scan);
        QTest::keyClick(focus, Qt::Key_Enter); // the keypad's Enter, as some scanners send it
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, melding);
        QVERIFY(p.isVisible());
        QVERIFY(!p.ItemGekozen);
        QCOMPARE(zoekregel(p)->text(), QString());

        // Goes to the same widget without a click in between. If any of the failed number were
        // left in the line, this scan would find nothing either.
        QTest::keyClicks(focus, daarna);
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(p.ItemGekozen);
        // Compared without case and dashes, because the scan need not be written as the table has
        // it: "BOEK0001" chooses "BOEK-0001".
        QCOMPARE(p.strRecord[1].toUpper().remove(QLatin1Char('-')),
                 daarna.toUpper().remove(QLatin1Char('-')));
    }

    // Escape empties the line first and closes the picker (SLUITEN) only when the line is empty;
    // Backspace takes back one character; Enter on an empty line chooses the highlighted row.
    void toetsen()
    {
        items();
        FrmSelecteren p(2, 1);
        QWidget* focus = getoond(p);
        QTest::keyClicks(focus, QStringLiteral("AB-X"));
        QTest::keyClick(focus, Qt::Key_Backspace);
        QCOMPARE(zoekregel(p)->text(), QStringLiteral("AB-"));
        QTest::keyClick(focus, Qt::Key_Escape);
        QCOMPARE(zoekregel(p)->text(), QString());
        QVERIFY(p.isVisible());
        // The line is empty again here, so the Return below takes the row the arrow moved to and
        // does not search.
        QTest::keyClick(focus, Qt::Key_Down);
        QCOMPARE(positie(p), QStringLiteral("2")); // the arrows still move through the grid
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(p.ItemGekozen);
        QCOMPARE(p.strRecord[1], QStringLiteral("AB-12"));

        // The first picker was closed by its choice, so closing by Escape needs a new one. The
        // first Escape only clears "AB"; the second finds an empty line and closes.
        FrmSelecteren q(2, 1);
        focus = getoond(q);
        QTest::keyClicks(focus, QStringLiteral("AB"));
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(q.isVisible());
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!q.isVisible());
        QVERIFY(!q.ItemGekozen);
        QCOMPARE(q.result(), int(QDialog::Rejected));
    }

    // Enter on an empty line with nothing to choose answers as KIEZEN does.
    void enterOpLegeTabel()
    {
        // With no members the line and the grid are both empty, so Return must give the same
        // warning as the button does in legeTabel(), and leave the picker open.
        FrmSelecteren p(1);
        QWidget* focus = getoond(p);
        MessageBox::setNextAnswer(MessageBox::Ok);
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Er zijn geen items om uit te kiezen !"));
        QVERIFY(p.isVisible());
        QVERIFY(!p.ItemGekozen);
    }
};

QTEST_MAIN(TstFrmSelecteren)
#include "tst_frmselecteren.moc"
