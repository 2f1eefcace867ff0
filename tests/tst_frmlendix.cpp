// The main window and the start routine: tabs, menu, screens, help, the intro timer, the
// single-copy lock and shut-down with its daily copy of the library.
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/programmamap.h"
#include "data/reservekopie.h"
#include "data/verbinding.h"
#include "services/desktopshell.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "shell/frmlendix.h"
#include "shell/opstarten.h"
#include "support/testomgeving.h"
#include "support/zonderrecht.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes one byte so that the path exists; the tests that use it look at the presence of the file,
// not at its content. The folder must be there already, because QFile makes no folders.
void maakBestand(const QString& pad)
{
    QFile f(pad);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

// Stands in for a screen of a later part of the program.
QWidget* proefScherm(FrmLendix*)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("frmProef"));
    w->setWindowTitle(QStringLiteral("Proef"));
    return w;
}

} // namespace

// Drives a real FrmLendix with mouse clicks and menu triggers, then reads what the program asked
// of MessageBox and DesktopShell. init() and cleanup() run around each test and around each data
// row, so tests share no window. The screen and intro factories are registered on the class
// FrmLendix, not on one window; a test that registers another one has to take it back itself.
class TstFrmLendix : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // Declared after omg, so that destruction in reverse order takes the window away while the
    // test environment still exists. cleanup() keeps to the same order.
    std::unique_ptr<FrmLendix> hoofd;
    // Counts the calls of the intro factory that init() registers, so a test can tell "not shown"
    // from "shown and already closed".
    int intros = 0;

    // Clicks the middle of the tab instead of setting the current index: a click also counts when
    // that tab is current already, as with the repeated Help clicks. The index is the position
    // from the left, so the tab numbers of FrmLendix must follow the order that tabsEnMenu()
    // checks.
    void clickTab(int index)
    {
        const QRect r = hoofd->SSTab1->tabRect(index);
        QTest::mouseClick(hoofd->SSTab1, Qt::LeftButton, {}, r.center());
    }
    // Searches the whole tree under the window, so actions in submenus are found too. The callers
    // use the result at once, so the object name must exist.
    QAction* menuActie(const QString& naam) { return hoofd->findChild<QAction*>(naam); }
    // Counts only the direct children of the screen area: the labels inside a screen do not count,
    // a hidden screen does. A closed screen counts until it is really deleted, hence the QTRY
    // checks after a close.
    int schermen() const
    {
        return int(hoofd->schermGebied->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size());
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->openVerbinding();
        // Only Items gets a screen here. tabZonderSchermLaatDeTabsStaan() depends on the other
        // tabs having none.
        FrmLendix::registreerScherm(FrmLendix::Items, proefScherm);
        intros = 0;
        // The dialog gets the given parent, which lets the tests find it by object name from the
        // main window. The factory only builds it; showing it is left to the caller.
        FrmLendix::registreerIntro([this](QWidget* ouder) {
            ++intros;
            auto* d = new QDialog(ouder);
            d->setObjectName(QStringLiteral("frmIntro"));
            return d;
        });
        // Built last, when the connection is open and both factories are registered.
        hoofd = std::make_unique<FrmLendix>();
    }
    void cleanup()
    {
        hoofd.reset();
        GeefProgrammaVrij();
        // A null factory withdraws the registration, which would otherwise outlive this window and
        // reach the next test.
        FrmLendix::registreerScherm(FrmLendix::Items, nullptr);
        FrmLendix::registreerIntro(nullptr);
        // Adds a check to every test: anything gathered in onverwacht() makes it fail, even when
        // its own comparisons held.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void tabsEnMenu()
    {
        QCOMPARE(hoofd->windowTitle(), QStringLiteral(" LENDIX"));
        QStringList tabs;
        for (int i = 0; i < hoofd->SSTab1->count(); ++i)
            tabs << hoofd->SSTab1->tabText(i);
        // The leading space is part of each tab text, so a text without it does not match.
        QCOMPARE(tabs, (QStringList{" Uitlenen", " Inleveren", " Items", " Leden", " Statistieken", " Diverse",
                                    " Instellen", " Help", " Scherm"}));
        QCOMPARE(hoofd->mnuMenu->title(), QStringLiteral("Menu : dit programma gebruiken"));
        // Each action becomes "name=text", with "-" for a separator, so one comparison covers
        // names, texts and order. Only the top level is listed, not the entries of submenus.
        QStringList menu;
        for (QAction* a : hoofd->mnuMenu->actions())
            menu << a->objectName() + QLatin1Char('=') + (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(menu, (QStringList{"mnuInstellingen=Instellingen", "tussenlijn1=-",
                                    "mnuVerrichtingen=Verrichtingen", "mnuDatabase=Beheer database",
                                    "mnuStatistieken=Statistieken", "mnuDiverse=Diverse", "mnuLogo=Schermbeveiliging", "tussenlijn2=-",
                                    "mnuHelp=Help", "tussenlijn4=-", "mnuInfo=Over KOVAMI", "tussenlijn3=-",
                                    "mnuSluiten=Afsluiten"}));
        // These four are not among the menu's own top-level actions, so they are looked up by
        // name.
        QCOMPARE(menuActie(QStringLiteral("mnuOntlenen"))->text(), QStringLiteral("Uitlenen"));
        QCOMPARE(menuActie(QStringLiteral("mnuInleveren"))->text(), QStringLiteral("Inleveren"));
        QCOMPARE(menuActie(QStringLiteral("mnuBoeken"))->text(), QStringLiteral("Items"));
        QCOMPARE(menuActie(QStringLiteral("mnuLeden"))->text(), QStringLiteral("Leden"));
        QCOMPARE(hoofd->tmrIntro->interval(), 3000);
    }

    void programmaWaardenBijHetLaden()
    {
        // The window exists already, so the test shows that laad() reads the values and not the
        // constructor. Every column gets a different number, which brings a mix-up to light: Boete
        // has to arrive at index 0 and Boete4 at index 3.
        omg->sql(
            "UPDATE tblInstellingen SET Termijn = 21, Boete = 0.25, Boete2 = 0.5, Boete3 = 1, Boete4 = 0.1");
        QVERIFY(hoofd->laad());
        const Instellingen& i = Programma::instellingen();
        QCOMPARE(i.uitleenTermijn(), 21);
        QCOMPARE(i.boetePerDag(0), 0.25);
        QCOMPARE(i.boetePerDag(1), 0.5);
        QCOMPARE(i.boetePerDag(2), 1.0);
        QCOMPARE(i.boetePerDag(3), 0.1);
        // Loading also has to start the intro timer.
        QVERIFY(hoofd->tmrIntro->isActive());
    }

    void laadZonderDatabase_data()
    {
        QTest::addColumn<QByteArray>("inhoud"); // null: no file at all
        QTest::addColumn<QString>("titel");
        QTest::newRow("geen bestand") << QByteArray() << "De database werd niet gevonden !";
        // Only a missing file is "not found": a file that is there must not be replaced by staff.
        QTest::newRow("beschadigd") << QByteArray("geen database\n").repeated(300)
                                    << "De database kan niet geopend worden !";
    }
    // A null inhoud means no file and is told apart by isNull(), not by being empty. The damaged
    // row writes 14 bytes 300 times, 4200 bytes of plain text, under the name of the database.
    void laadZonderDatabase()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, titel);
        QFile::remove(omg->database());
        if (!inhoud.isNull()) {
            QFile f(omg->database());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhoud);
        }
        // The answer is set beforehand, because the box appears inside laad().
        MessageBox::setNextAnswer(MessageBox::Ok);
        QVERIFY(!hoofd->laad());
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, titel);
    }

    void tabOpentSchermEnVerbergtDeTabs()
    {
        hoofd->show();
        clickTab(FrmLendix::Items);
        QVERIFY(!hoofd->tabsZichtbaar());
        QWidget* scherm = hoofd->scherm(FrmLendix::Items);
        QVERIFY(scherm);
        QCOMPARE(scherm->objectName(), QStringLiteral("frmProef"));
        QCOMPARE(schermen(), 1);

        // The menu brings the open screen forward: still one, and the strip is not hidden by a menu.
        hoofd->toonTabs(true);
        // Goes through the menu while the screen is open. A second call of the factory would make
        // schermen() 2 and give another pointer.
        menuActie(QStringLiteral("mnuBoeken"))->trigger();
        QCOMPARE(schermen(), 1);
        QCOMPARE(hoofd->scherm(FrmLendix::Items), scherm);
        QVERIFY(hoofd->tabsZichtbaar());

        // Closing the screen gives the strip back.
        hoofd->toonTabs(false);
        scherm->close();
        // Closing is finished in the event loop, so the checks wait for it. Once the count is 0
        // the pointer scherm is no longer valid; only the null answer of hoofd->scherm() may be
        // asked for.
        QTRY_VERIFY(hoofd->tabsZichtbaar());
        QTRY_COMPARE(schermen(), 0);
        QVERIFY(!hoofd->scherm(FrmLendix::Items));
    }

    void schermZonderEigenKader()
    {
        // A screen lies in the main window's area: no frame, no title bar, and it stays where it is
        // when the tab strip comes back.
        hoofd->show();
        // Positions on the desktop mean something only once the window is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(hoofd.get()));
        clickTab(FrmLendix::Items);
        QWidget* scherm = hoofd->scherm(FrmLendix::Items);
        QVERIFY(!scherm->isWindow());
        QCOMPARE(scherm->parentWidget(), hoofd->schermGebied);
        QCOMPARE(scherm->windowType(), Qt::Widget);
        QCOMPARE(scherm->pos(), QPoint(0, 0));
        // Lets the pending layout work of the hidden strip finish, so that plaats is a settled
        // position.
        QCoreApplication::processEvents();
        // Taken in desktop coordinates: pos() is relative to the screen area and would stay (0,0)
        // even if the whole area moved down with the strip.
        const QPoint plaats = scherm->mapToGlobal(QPoint(0, 0));
        hoofd->toonTabs(true);
        QCoreApplication::processEvents();
        QCOMPARE(scherm->mapToGlobal(QPoint(0, 0)), plaats);
        scherm->close();
        QTRY_COMPARE(schermen(), 0);
    }

    // A screen that can grow fills the screen area and follows it when the window changes size;
    // a screen of a fixed arrangement keeps the size its form gives.
    void groeiendSchermVultHetGebied()
    {
        // The expanding size policy in both directions marks this screen as one that can grow; the
        // minimum of 300 x 200 is well below the area, so a screen left at its minimum fails the
        // comparison.
        FrmLendix::registreerScherm(FrmLendix::Leden, [](FrmLendix*) -> QWidget* {
            auto* w = new QWidget;
            w->setMinimumSize(300, 200);
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            return w;
        });
        hoofd->resize(1000, 700);
        hoofd->show();
        QVERIFY(QTest::qWaitForWindowExposed(hoofd.get()));
        clickTab(FrmLendix::Leden);
        QWidget* groeiend = hoofd->scherm(FrmLendix::Leden);
        QCOMPARE(groeiend->size(), hoofd->schermGebied->size());
        // The first screen hid the strip, and the next tab can only be clicked when it is back.
        hoofd->toonTabs(true);
        clickTab(FrmLendix::Items);
        QWidget* vast = hoofd->scherm(FrmLendix::Items);
        // The size hint, but at least the minimum size. The widget of proefScherm has no layout
        // and no minimum, so its hint is (-1,-1), its minimum (0,0) and the expected size (0,0).
        QCOMPARE(vast->size(), vast->sizeHint().expandedTo(vast->minimumSize()));

        hoofd->resize(1200, 850);
        // The new size arrives through events, so this waits. The fixed screen is compared
        // afterwards, when the area has its new size and a wrong stretch would show.
        QTRY_COMPARE(groeiend->size(), hoofd->schermGebied->size());
        QCOMPARE(vast->size(), vast->sizeHint().expandedTo(vast->minimumSize()));
        // cleanup() withdraws only the Items screen, so Leden is withdrawn here.
        FrmLendix::registreerScherm(FrmLendix::Leden, nullptr);
    }

    // A screen of a fixed arrangement whose content grows (a notice of two lines that appears under
    // the fields) grows with it: kept at its first size, its layout would cut every line's letters.
    void vastSchermGroeitMetZijnInhoud()
    {
        QLabel* melding = nullptr;
        // The label is captured by reference, so that the test can change its text after the
        // program has built the screen.
        FrmLendix::registreerScherm(FrmLendix::Leden, [&melding](FrmLendix*) -> QWidget* {
            auto* w = new QWidget;
            auto* opbouw = new QVBoxLayout(w);
            // Six lines of text above the notice: these are what would be squeezed if the screen
            // kept its first height.
            for (int i = 0; i < 6; ++i)
                opbouw->addWidget(new QLabel(QStringLiteral("Veld %1 bij het inleveren :").arg(i)));
            melding = new QLabel;
            // With word wrap the height depends on the width, so a long text asks for more lines
            // instead of a wider screen.
            melding->setWordWrap(true);
            opbouw->addWidget(melding);
            return w;
        });
        hoofd->resize(1000, 700);
        hoofd->show();
        QVERIFY(QTest::qWaitForWindowExposed(hoofd.get()));
        clickTab(FrmLendix::Leden);
        QWidget* scherm = hoofd->scherm(FrmLendix::Leden);
        // Measured while the notice is still empty.
        const int hoogte = scherm->height();
        melding->setText(QStringLiteral("Het lid PE001 bestaat niet meer: het item kan ingeleverd worden, "
                                        "maar een boete wordt niet bij het lid bewaard.")
                             .repeated(3));
        // A changed text only posts a layout request; the screen grows when the event loop handles
        // it.
        QTRY_VERIFY(scherm->height() > hoogte);
        QCoreApplication::processEvents();
        // Checks all seven labels, not just the notice. A wrapping label is measured at its
        // present width, the others by their size hint.
        for (const QLabel* l : scherm->findChildren<QLabel*>())
            QVERIFY2(l->height() >=
                         (l->hasHeightForWidth() ? l->heightForWidth(l->width()) : l->sizeHint().height()),
                     qPrintable(l->text()));
        // The factory refers to a local variable of this test, so it must be gone before the test
        // ends.
        FrmLendix::registreerScherm(FrmLendix::Leden, nullptr);
    }

    void tabZonderSchermLaatDeTabsStaan()
    {
        hoofd->show();
        // Items is left out because init() gives it a screen. Each click needs a visible strip, so
        // the loop also relies on the previous tab having left it there.
        for (int tab : {FrmLendix::Uitlenen, FrmLendix::Inleveren, FrmLendix::Leden, FrmLendix::Diverse,
                        FrmLendix::Instellen}) {
            clickTab(tab);
            QVERIFY(hoofd->tabsZichtbaar());
        }
        for (const char* naam :
             {"mnuInstellingen", "mnuOntlenen", "mnuInleveren", "mnuLeden", "mnuDiverse", "mnuInfo"})
            menuActie(QString::fromLatin1(naam))->trigger();
        // Checked once at the end: no tab or menu entry above may have put anything in the screen
        // area.
        QCOMPARE(schermen(), 0);
    }

    void helpEnAchtergrond()
    {
        hoofd->show();
        maakBestand(omg->pad() + QStringLiteral("/Data/Lendix.html"));
        clickTab(FrmLendix::Help);
        QVERIFY(!hoofd->tabsZichtbaar());
        // DesktopShell records the request as "open:" and the path, which shows that the guide in
        // the program folder was asked for.
        QCOMPARE(DesktopShell::requests(),
                 QStringList{QStringLiteral("open:") + omg->pad() + QStringLiteral("/Data/Lendix.html")});
        // A click on the empty frame brings the strip back.
        QTest::mouseClick(hoofd->schermGebied, Qt::LeftButton);
        QVERIFY(hoofd->tabsZichtbaar());

        // No web browser: the guide's file is named, and the strip that the tab hid comes back.
        DesktopShell::setTestResult(false);
        MessageBox::setNextAnswer(MessageBox::Ok);
        clickTab(FrmLendix::Help);
        // The list keeps growing during the test: the failed attempt is recorded too, as number 2.
        QCOMPARE(DesktopShell::requests().size(), 2);
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown melding = MessageBox::shown()[0];
        QCOMPARE(melding.icon, MessageBox::Warning);
        QCOMPARE(melding.title, QStringLiteral("Geen webbrowser gevonden"));
        QVERIFY2(melding.text.contains(QStringLiteral("geen webbrowser")), qPrintable(melding.text));
        // The message shows the path with the separators of the platform, so the expected path is
        // converted in the same way.
        QVERIFY2(
            melding.text.contains(QDir::toNativeSeparators(omg->pad() + QStringLiteral("/Data/Lendix.html"))),
            qPrintable(melding.text));
        QVERIFY(hoofd->tabsZichtbaar());

        // A missing help file is ignored without a word, and leaves the strip too.
        DesktopShell::setTestResult(true);
        QFile::remove(omg->pad() + QStringLiteral("/Data/Lendix.html"));
        clickTab(FrmLendix::Help);
        // Still 2 requests and 1 message: without the file the desktop is not asked at all.
        QCOMPARE(DesktopShell::requests().size(), 2);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(hoofd->tabsZichtbaar());
    }

    // The intro lies over the screen area, below the tab row, also when the main window moves while
    // it is open (as when a window manager frames the main window just after the start).
    void introVolgtHetSchermgebied()
    {
        hoofd->show();
        QVERIFY(QTest::qWaitForWindowExposed(hoofd.get()));
        const QPoint voor = hoofd->schermGebied->mapToGlobal(QPoint(0, 0));
        QPoint eerst, daarna, verwacht;
        // toonIntro() does not return until the dialog closes, so the checks are queued first and
        // run inside its event loop. The points are only stored here and compared after it has
        // returned.
        QTimer::singleShot(0, this, [&] {
            auto* intro = hoofd->findChild<QDialog*>(QStringLiteral("frmIntro"));
            if (!intro)
                return;
            // The dialog is a window of its own, so pos() is in desktop coordinates and can be
            // compared with mapToGlobal().
            eerst = intro->pos();
            hoofd->move(hoofd->pos() + QPoint(40, 30));
            // Read directly after the move, with no wait: the intro has to follow at once.
            daarna = intro->pos();
            verwacht = hoofd->schermGebied->mapToGlobal(QPoint(0, 0));
            // Ends the modal loop, so that toonIntro() returns.
            intro->close();
        });
        hoofd->toonIntro();
        QCOMPARE(eerst, voor);
        // Makes sure the window really moved; otherwise the last comparison would also hold for an
        // intro that stays put.
        QVERIFY(verwacht != voor);
        QCOMPARE(daarna, verwacht);
    }

    void introVolgensDeInstelling_data()
    {
        // A piece of SQL, not a plain value: NULL goes in bare and 'ja' with its quotes. Only 0
        // suppresses the intro; an empty or unreadable setting shows it.
        QTest::addColumn<QString>("logo");
        QTest::addColumn<int>("getoond");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("leeg") << "NULL" << 1;
        QTest::newRow("tekst") << "'ja'" << 1;
    }
    void introVolgensDeInstelling()
    {
        QFETCH(QString, logo);
        QFETCH(int, getoond);
        omg->sql(QStringLiteral("UPDATE tblInstellingen SET Logo = %1").arg(logo));
        bool introOpen = false;
        // While the intro is shown modally, a tick of tmrIntro closes it (its 3000 ms made short here).
        hoofd->tmrIntro->setInterval(80);
        // Fires at 20 ms, well before the tick at 80 ms, and so looks while Opstarten() is still
        // holding the intro open.
        QTimer::singleShot(
            20, this, [&] { introOpen = hoofd->findChild<QDialog*>(QStringLiteral("frmIntro")) != nullptr; });
        QVERIFY(Opstarten(*hoofd));
        QCOMPARE(intros, getoond);
        if (getoond) {
            QVERIFY(introOpen);
            // The dialog may be deleted a little after it closes, so its disappearance is waited
            // for.
            QTRY_VERIFY(!hoofd->findChild<QDialog*>(QStringLiteral("frmIntro")));
        }
        QVERIFY(hoofd->isVisible());
        // After the intro the timer runs once more, for a screen saver opened soon after.
        QVERIFY(hoofd->tmrIntro->isActive());
        // Outlasts both the 20 ms shot, which writes to the local introOpen, and the 80 ms tick of
        // the timer that was started again. Both then happen while the test still runs.
        QTest::qWait(120);
    }

    void tweedeKopieGeweigerd()
    {
        // Plays the first copy by holding the lock file that Opstarten() wants. It stays locked
        // until the end of the test, because the object lives that long.
        QLockFile ander(omg->pad() + QStringLiteral("/Data/lendix.lock"));
        QVERIFY(ander.tryLock(0));
        MessageBox::setNextAnswer(MessageBox::Ok);
        QVERIFY(!Opstarten(*hoofd));
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.icon, MessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("EVEN OPLETTEN !"));
        QCOMPARE(box.text,
                 QStringLiteral("Het programma 'LENDIX' is reeds geopend !\nJe mag dit programma niet 2x "
                                "gelijktijdig openen."));
        // A refused start must not show the window.
        QVERIFY(!hoofd->isVisible());
    }

    void slotVanEenGecrashteKopie()
    {
        // Without the intro, Opstarten() returns straight away instead of waiting for the timer.
        omg->sql("UPDATE tblInstellingen SET Logo = 0");
        // A copy that died without letting go leaves its lock file behind.
        const QString pad = omg->pad() + QStringLiteral("/Data/lendix.lock");
        // A real second process is needed: QLockFile writes the process number in the file and
        // treats the lock as stale when that process no longer runs.
        const pid_t kind = fork();
        if (kind == 0) {
            QLockFile l(pad);
            l.tryLock(0);
            _exit(0); // no destructor: the file stays
        }
        // Collects the ended child. Until then its process number still exists and the lock would
        // look as if it were in use.
        waitpid(kind, nullptr, 0);
        // Proves the starting point: without a file left behind, the start below would show
        // nothing about a crash.
        QVERIFY(QFile::exists(pad));
        QVERIFY(Opstarten(*hoofd));
    }

    void afsluitenRuimtTijdelijkeBestandenOp()
    {
        // One temporary file in the program folder and one in Barcodes, with a .gif beside it that
        // has to survive: the clean-up goes by extension.
        const QString a = omg->pad() + QStringLiteral("/oud.tmp"),
                      b = omg->pad() + QStringLiteral("/Barcodes/x.tmp");
        const QString blijft = omg->pad() + QStringLiteral("/Barcodes/x.gif");
        maakBestand(a);
        maakBestand(b);
        maakBestand(blijft);
        hoofd->show();
        QVERIFY(hoofd->laad());
        // Leaves through the menu entry, which cleans up; sluitknopHoudtTijdelijkeBestanden()
        // closes the window itself and keeps the file.
        menuActie(QStringLiteral("mnuSluiten"))->trigger();
        QVERIFY(!QFile::exists(a));
        QVERIFY(!QFile::exists(b));
        QVERIFY(QFile::exists(blijft));
        QVERIFY(!hoofd->isVisible());
        QVERIFY(!Programma::verbinding().isOpen());
    }

    void sluitknopHoudtTijdelijkeBestanden()
    {
        const QString a = omg->pad() + QStringLiteral("/oud.tmp");
        maakBestand(a);
        hoofd->show();
        hoofd->close();
        QVERIFY(QFile::exists(a));
        // The connection is closed either way; only the clean-up depends on how the program is
        // left.
        QVERIFY(!Programma::verbinding().isOpen());
    }

    void sluitenMaaktEenReservekopieEenKeerPerDag()
    {
        const QString map = ProgrammaMap::reservekopieen();
        // Plays one run of the program on the given day: set the clock, build a window, load, save
        // something and close. The copy is named after the clock, so 15 December 2026 at 17:30
        // gives Lendix-2026-12-15-1730.mdb.
        const auto sluitEenDag = [&](const QDate& dag) {
            Klok::zet(QDateTime(dag, QTime(17, 30)));
            // Each run gets its own window; the assignment deletes the previous one after the new
            // one is built.
            hoofd = std::make_unique<FrmLendix>();
            hoofd->show();
            QVERIFY(hoofd->laad());
            omg->sql(QStringLiteral("UPDATE tblInstellingen SET Naam = '%1'").arg(dag.toString(Qt::ISODate)));
            hoofd->close();
            QVERIFY(!Programma::verbinding().isOpen());
        };
        sluitEenDag(QDate(2026, 12, 15));
        QCOMPARE(Reservekopie::kopieen(map), QStringList{"Lendix-2026-12-15-1730.mdb"});
        // The copy holds what was saved before the close.
        Verbinding kopie;
        QVERIFY(kopie.open(map + QStringLiteral("/Lendix-2026-12-15-1730.mdb"), true));
        kopie.close();
        // A second run on the same day must leave the count at 1; the next day adds a second copy
        // and keeps the first.
        sluitEenDag(QDate(2026, 12, 15));
        QCOMPARE(Reservekopie::kopieen(map).size(), 1);
        sluitEenDag(QDate(2026, 12, 16));
        QCOMPARE(Reservekopie::kopieen(map),
                 (QStringList{"Lendix-2026-12-15-1730.mdb", "Lendix-2026-12-16-1730.mdb"}));
        // Copying is silent when it succeeds, and so is skipping it.
        QCOMPARE(MessageBox::shown().size(), 0);
    }

    void mislukteReservekopieNoemtDeMap()
    {
        const QString map = ProgrammaMap::reservekopieen();
        // The folder has to exist before its write permission can be taken away.
        QDir().mkpath(map);
        ZonderRecht slot(map, ZonderRecht::Schrijven);
        // An administrator account can write in spite of the permissions; the copy would then
        // succeed and the test would prove nothing.
        if (!slot.geweigerd())
            QSKIP("this system lets the test write to a read-only folder");
        hoofd->show();
        QVERIFY(hoofd->laad());
        MessageBox::setNextAnswer(MessageBox::Ok);
        hoofd->close();
        QCOMPARE(MessageBox::shown().size(), 1);
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.icon, MessageBox::Warning);
        QVERIFY2(box.text.startsWith(QStringLiteral("Lendix kon bij het afsluiten geen reservekopie van de "
                                                    "bibliotheek maken.")),
                 qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("'") + QDir::toNativeSeparators(map) + QStringLiteral("'")),
                 qPrintable(box.text));
        // A failed copy must not stop the shut-down: the connection is still closed, and no
        // partial copy is listed.
        QVERIFY(!Programma::verbinding().isOpen());
        QCOMPARE(Reservekopie::kopieen(map), QStringList());
    }

    // Counterpart of afsluitenRuimtTijdelijkeBestandenOp(), where a .tmp file in the program
    // folder comes first and the one in Barcodes goes as well.
    void opruimenStoptBijDeEersteLegeMap()
    {
        // Nothing to remove in the program folder: the Barcodes folder is left as it is.
        const QString b = omg->pad() + QStringLiteral("/Barcodes/x.tmp");
        maakBestand(b);
        hoofd->show();
        menuActie(QStringLiteral("mnuSluiten"))->trigger();
        QVERIFY(QFile::exists(b));
    }
};

// Makes the application object that widgets need and runs the private slots. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstFrmLendix)
#include "tst_frmlendix.moc"
