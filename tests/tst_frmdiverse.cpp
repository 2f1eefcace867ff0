// The tools panel and the usage agreement: every tool with its program present and absent (the
// desktop service answers either way), the mail links, the clock, and the ways in from the main window.
#include "periphery/frmdiverse.h"
#include "periphery/frmgebruik.h"
#include "periphery/maker.h"
#include "services/desktopshell.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "shell/frmlendix.h"
#include "shell/schermen.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Drives the tools panel and the usage agreement with real mouse events on widgets found by object
// name, then reads back what DesktopShell and MessageBox recorded. Qt Test calls init before a
// test and cleanup after it, for the rows of a data table too, so a test starts with a new
// TestOmgeving and the clock at one fixed moment. tools_data feeds tools one row per button, and
// the other tests stand alone. An answer for a message box has to be queued before the click that
// raises it. The last test opens both screens through FrmLendix and follows when its tabs are
// hidden.
class TstFrmDiverse : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    static void klik(QWidget* scherm, const QString& naam)
    {
        QTest::mouseClick(vind<QWidget>(scherm, naam), Qt::LeftButton);
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->openVerbinding();
        // With 59 seconds on the clock the label must still read 14:05, so seconds are dropped and
        // not rounded. klok() moves the time on by one second to reach 14:06.
        Klok::zet(QDateTime(QDate(2026, 12, 15), QTime(14, 5, 59)));
    }
    void cleanup()
    {
        // Asked while the environment still exists; the reset after it takes that environment
        // down.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void tools_data()
    {
        QTest::addColumn<QString>("knop");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("bijschrift");
        QTest::addColumn<QString>("verzoek");
        QTest::addColumn<QString>("titel"); // of the message when the program is not there
        QTest::addColumn<QString>("tekst");
        // Streams one row in the order of the addColumn calls above, so the two orders must change
        // together. The button name is both the row's name and its first value. QTestData turns a
        // const char* into a QString, which is why plain literals fit these columns.
        const auto rij = [](const char* knop, const char* tip, const char* bijschrift, const char* verzoek,
                            const char* titel, const char* tekst) {
            QTest::newRow(knop) << knop << tip << bijschrift << verzoek << titel << tekst;
        };
        rij("cmdNotepad", "EEN TEKST OPSTELLEN", "EEN TEKST OPSTELLEN MET DE TEKSTEDITOR",
            "start:Notepad.exe", "Het bestand notepad.exe werd niet gevonden !",
            "De tekstverwerker werd niet gevonden in je computer.");
        rij("cmdRekenen", "DE REKENMACHINE GEBRUIKEN", "DE REKENMACHINE GEBRUIKEN", "start:Calc.exe",
            "Het bestand calc.exe werd niet gevonden !",
            "De rekenmachine werd niet gevonden in je computer.");
        rij("cmdPaint", "EEN TEKENING MAKEN", "EEN TEKENING MAKEN OF BEWERKEN", "start:MSpaint.exe",
            "Het bestand mspaint.exe werd niet gevonden !",
            "Het tekenprogramma werd niet gevonden in je computer.");
        rij("cmdVerkenner", "BESTANDEN BEKIJKEN", "MAPPEN EN BESTANDEN BEKIJKEN", "start:Explorer.exe",
            "Het bestand explorer.exe werd niet gevonden !",
            "De verkenner werd niet gevonden in je computer.");
        rij("cmdInternet", "NAAR HET INTERNET", "SURFEN OP HET INTERNET", "start:iexplore.exe",
            "Het bestand iexplorer.exe werd niet gevonden !",
            "De internetbrowser werd niet gevonden in je computer.");
        rij("cmdMediaPlayer", "DE MEDIASPELER OPENEN", "DE MEDIASPELER OPENEN", "start:wmplayer.exe",
            "Het bestand wmplayer.exe werd niet gevonden !",
            "De MediaPlayer werd niet gevonden in je computer.");
        rij("cmdSolitaire", "PATIENCE SPELEN", "HET SPEL PATIENCE SPELEN", "start:sol.exe",
            "Het bestand sol.exe werd niet gevonden !",
            "Het patience-spel werd niet gevonden in je computer.");
        // The one row that opens an address instead of starting a program. The link carries a
        // subject but no recipient, so the question mark follows mailto: directly.
        rij("cmdEMail", "EEN E-MAIL STUREN", "EEN E-MAIL VERZENDEN",
            "address:mailto:?subject=EEN BERICHT VAN DE LENDIX.", "Geen e-mailprogramma !",
            "Er werd geen e-mailprogramma gevonden in je computer.");
    }
    // Present: it starts and nothing is said. Absent: its message once, critical, and the panel goes on.
    void tools()
    {
        QFETCH(QString, knop);
        QFETCH(QString, tip);
        QFETCH(QString, bijschrift);
        QFETCH(QString, verzoek);
        QFETCH(QString, titel);
        QFETCH(QString, tekst);
        FrmDiverse scherm;
        scherm.show();
        QCOMPARE(vind<QToolButton>(&scherm, knop)->toolTip(), tip);
        // The caption has the button's name with another prefix: mid(3) drops "cmd", so cmdNotepad
        // leads to lblNotepad. A button added to the table needs a label named that way.
        QCOMPARE(vind<QLabel>(&scherm, QStringLiteral("lbl") + knop.mid(3))->text(), bijschrift);

        klik(&scherm, knop);
        QCOMPARE(DesktopShell::requests(), QStringList{verzoek});
        QVERIFY(MessageBox::shown().isEmpty());

        // This result stays in force until it is set back below, so it covers just the second
        // click. The Ok is queued now because the box appears inside that click.
        DesktopShell::setTestResult(false);
        MessageBox::setNextAnswer(MessageBox::Ok);
        klik(&scherm, knop);
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown box = MessageBox::shown()[0];
        QCOMPARE(box.icon, MessageBox::Critical);
        QCOMPARE(box.title, titel);
        QCOMPARE(box.text, tekst);
        QCOMPARE(box.buttons, MessageBox::Buttons(MessageBox::Ok));

        // Still usable: another tool starts as before.
        DesktopShell::setTestResult(true);
        // The follow-up must be a different tool from the one that just failed: the calculator row
        // starts the notepad, the other rows start the calculator.
        klik(&scherm, knop == QLatin1String("cmdRekenen") ? QStringLiteral("cmdNotepad")
                                                          : QStringLiteral("cmdRekenen"));
        // Three requests are the first start, the refused one and this one, so a refused request
        // is recorded as well. The box count staying at 1 shows that the last start was silent.
        QCOMPARE(DesktopShell::requests().size(), 3);
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    // The screen is not shown here, so its constructor alone must fill both labels and start the
    // timer.
    void klok()
    {
        FrmDiverse scherm;
        QCOMPARE(vind<QLabel>(&scherm, QStringLiteral("lblTijd"))->text(), QStringLiteral("14:05"));
        QCOMPARE(vind<QLabel>(&scherm, QStringLiteral("lblDatum"))->text(), QStringLiteral("15/12/2026"));
        QTimer* timer = vind<QTimer>(&scherm, QStringLiteral("Timer1"));
        QCOMPARE(timer->interval(), 600);
        QVERIFY(timer->isActive());
        Klok::zet(QDateTime(QDate(2026, 12, 15), QTime(14, 6, 0)));
        // The timer can tick only while events are processed, which this macro does between its
        // tries. Ticks at about 600, 1200 and 1800 ms fit in the 2000 ms, so one slow tick does
        // not fail the test.
        QTRY_COMPARE_WITH_TIMEOUT(vind<QLabel>(&scherm, QStringLiteral("lblTijd"))->text(),
                                  QStringLiteral("14:06"), 2000);
    }

    // The e-mail button shows an envelope, not the style's magnifier of "search in a document".
    void emailPictogram()
    {
        FrmDiverse scherm;
        const QIcon icoon = vind<QToolButton>(&scherm, QStringLiteral("cmdEMail"))->icon();
        QVERIFY(!icoon.isNull());
        // QIcon has no comparison of its own, so both icons are drawn at the same size and their
        // pixels are compared. The magnifier comes from the screen's own style, since another
        // style may draw it differently.
        const QImage loep =
            scherm.style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32).toImage();
        QVERIFY(icoon.pixmap(32).toImage() != loep);
    }

    void overeenkomst()
    {
        FrmGebruik scherm;
        scherm.show();
        QLabel* mail = vind<QLabel>(&scherm, QStringLiteral("lblMail"));
        QLabel* url = vind<QLabel>(&scherm, QStringLiteral("lblUrl"));
        QCOMPARE(mail->text(), Maker::mail());
        QCOMPARE(url->text(), Maker::website());
        QCOMPARE(mail->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(url->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(vind<QLabel>(&scherm, QStringLiteral("lblTitel"))->text(),
                 QStringLiteral("GEBRUIKSOVEREENKOMST"));
        // The version the build was made from, for a question to the maker.
        QCOMPARE(vind<QLabel>(&scherm, QStringLiteral("lblVersie"))->text(),
                 QStringLiteral("LENDIX versie " LENDIX_VERSIE));
        // And which library it works on.
        QCOMPARE(vind<QLabel>(&scherm, QStringLiteral("lblBibliotheek"))->text(),
                 QStringLiteral("Bibliotheek : ") + QDir::toNativeSeparators(omg->database()));
        QPlainTextEdit* tekst = vind<QPlainTextEdit>(&scherm, QStringLiteral("Text2"));
        QVERIFY(tekst->isReadOnly());
        QVERIFY(tekst->toPlainText().contains(QStringLiteral("ga je akkoord met deze overeenkomst")));

        // A QLabel has no clicked signal, so the mouse event itself has to reach the link. The
        // list compared below also fixes the order: mail first, then website.
        QTest::mouseClick(mail, Qt::LeftButton);
        QTest::mouseClick(url, Qt::LeftButton);
        QCOMPARE(DesktopShell::requests(),
                 (QStringList{QStringLiteral("address:mailto:") + Maker::mail() +
                                  QStringLiteral("?subject=Een bedenking, een vraagje, ... voor KOVAMI."),
                              QStringLiteral("address:") + Maker::website()}));
    }

    // Tab " Diverse" hides the tabs until SLUITEN; menu "Diverse" leaves them; "Over KOVAMI" opens the
    // agreement without touching them.
    void viaHetHoofdvenster()
    {
        RegistreerSchermen();
        FrmLendix hoofd;
        hoofd.show();
        QVERIFY(hoofd.laad());
        // Stopped so that this timer cannot fire while the QTRY checks below run the event loop.
        hoofd.tmrIntro->stop();

        // Clicks the middle of the tab itself, in the tab bar's own coordinates. Which way the
        // panel is opened decides whether the tabs disappear, so the test has to take the same way
        // as the user.
        QTest::mouseClick(hoofd.SSTab1, Qt::LeftButton, {},
                          hoofd.SSTab1->tabRect(FrmLendix::Diverse).center());
        QWidget* diverse = hoofd.scherm(FrmLendix::Diverse);
        QVERIFY(qobject_cast<FrmDiverse*>(diverse));
        QVERIFY(!hoofd.tabsZichtbaar());
        klik(diverse, QStringLiteral("cmdSluiten"));
        // The screen goes away through the event loop, so this waits for it; only then is the
        // return of the tabs checked.
        QTRY_VERIFY(!hoofd.scherm(FrmLendix::Diverse));
        QVERIFY(hoofd.tabsZichtbaar());

        hoofd.findChild<QAction*>(QStringLiteral("mnuDiverse"))->trigger();
        QVERIFY(qobject_cast<FrmDiverse*>(hoofd.scherm(FrmLendix::Diverse)));
        QVERIFY(hoofd.tabsZichtbaar());

        // The tools panel through its tab hides the tabs; the agreement over it leaves them hidden.
        QTest::mouseClick(hoofd.SSTab1, Qt::LeftButton, {},
                          hoofd.SSTab1->tabRect(FrmLendix::Diverse).center());
        // The panel was already open from the menu with the tabs in view, and clicking its tab
        // still hides them.
        QVERIFY(!hoofd.tabsZichtbaar());
        hoofd.findChild<QAction*>(QStringLiteral("mnuInfo"))->trigger();
        QWidget* gebruik = hoofd.scherm(FrmLendix::Gebruik);
        QVERIFY(qobject_cast<FrmGebruik*>(gebruik));
        QVERIFY(gebruik->isVisible());
        klik(gebruik, QStringLiteral("cmdSluiten"));
        QTRY_VERIFY(!hoofd.scherm(FrmLendix::Gebruik));
        // Closing the agreement brings back the state from before it. The tabs stay hidden because
        // the tools panel, opened through its tab, has not been closed yet.
        QVERIFY(!hoofd.tabsZichtbaar());
    }
};

QTEST_MAIN(TstFrmDiverse)
#include "tst_frmdiverse.moc"
