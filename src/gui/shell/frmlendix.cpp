#include "shell/frmlendix.h"

#include "common/modlendix.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/programmamap.h"
#include "data/reservekopie.h"
#include "data/tijdelijkebestanden.h"
#include "data/verbinding.h"
#include "services/stijl.h"
#include "services/desktopshell.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "shell/frmwachtwoord.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace {
FrmLendix::Maker makers[FrmLendix::Gebruik + 1];

// The grey background the screens lie on. It paints its grey itself rather than through its palette,
// so that the screens on it keep the program's own colours.
class SchermGebied : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(128, 128, 128)); }
};
std::function<QDialog*(QWidget*)> introMaker;
} // namespace

void FrmLendix::registreerScherm(Tab tab, Maker maker)
{
    makers[tab] = std::move(maker);
}

void FrmLendix::registreerIntro(std::function<QDialog*(QWidget*)> maker)
{
    introMaker = std::move(maker);
}

FrmLendix::FrmLendix(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmLendix"));
    setWindowTitle(QStringLiteral(" LENDIX"));

    schermGebied = new SchermGebied(this);
    schermGebied->setObjectName(QStringLiteral("schermGebied"));
    schermGebied->installEventFilter(this);
    setCentralWidget(schermGebied);

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    SSTab1 = new QTabBar(Toolbar1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setExpanding(false);
    SSTab1->setIconSize(QSize(24, 24));
    const struct {
        const char* tekst;
        QStyle::StandardPixmap icoon;
    } tabs[] = {{" Uitlenen", QStyle::SP_ArrowRight},          {" Inleveren", QStyle::SP_ArrowLeft},
                {" Items", QStyle::SP_FileDialogDetailedView}, {" Leden", QStyle::SP_DirHomeIcon},
                {" Statistieken", QStyle::SP_CustomBase},
                {" Diverse", QStyle::SP_DesktopIcon},          {" Instellen", QStyle::SP_FileDialogInfoView},
                {" Help", QStyle::SP_MessageBoxQuestion},      {" Scherm", QStyle::SP_ComputerIcon}};
    for (const auto& t : tabs)
        SSTab1->addTab(t.icoon == QStyle::SP_CustomBase ? Stijl::staafdiagram() : style()->standardIcon(t.icoon),
                       QString::fromUtf8(t.tekst));
    m_tabActie = Toolbar1->addWidget(SSTab1);
    // The bar keeps its height while the tabs are hidden, so the screens below never move.
    Toolbar1->setFixedHeight(Toolbar1->sizeHint().height());
    // A click on the selected tab counts as well, so listen to clicks rather than to changes.
    connect(SSTab1, &QTabBar::tabBarClicked, this, &FrmLendix::SSTab1_Click);
    connect(SSTab1, &QTabBar::tabBarDoubleClicked, this, &FrmLendix::SSTab1_Click);

    maakMenu();

    tmrIntro = new QTimer(this);
    tmrIntro->setObjectName(QStringLiteral("tmrIntro"));
    tmrIntro->setInterval(3000);
    connect(tmrIntro, &QTimer::timeout, this, &FrmLendix::tmrIntro_Timer);
}

FrmLendix::~FrmLendix()
{
    // The screens go while this is still a whole main window: their end must not show the tabs.
    m_sluiten = true;
    schermGebied->removeEventFilter(this);
    delete schermGebied;
    schermGebied = nullptr;
}

void FrmLendix::maakMenu()
{
    mnuMenu = menuBar()->addMenu(QStringLiteral("Menu : dit programma gebruiken"));
    mnuMenu->setObjectName(QStringLiteral("mnuMenu"));
    const auto actie = [this](QMenu* menu, const char* naam, const char* tekst, auto slot) {
        QAction* a = menu->addAction(QString::fromUtf8(tekst));
        a->setObjectName(QString::fromLatin1(naam));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const auto lijn = [](QMenu* menu, const char* naam) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(naam));
    };

    actie(mnuMenu, "mnuInstellingen", "Instellingen", [this] { openScherm(Instellen); });
    lijn(mnuMenu, "tussenlijn1");
    QMenu* verrichtingen = mnuMenu->addMenu(QStringLiteral("Verrichtingen"));
    verrichtingen->menuAction()->setObjectName(QStringLiteral("mnuVerrichtingen"));
    actie(verrichtingen, "mnuOntlenen", "Uitlenen", [this] { openScherm(Uitlenen); });
    actie(verrichtingen, "mnuInleveren", "Inleveren", [this] { openScherm(Inleveren); });
    QMenu* database = mnuMenu->addMenu(QStringLiteral("Beheer database"));
    database->menuAction()->setObjectName(QStringLiteral("mnuDatabase"));
    actie(database, "mnuBoeken", "Items", [this] { openScherm(Items); });
    actie(database, "mnuLeden", "Leden", [this] { openScherm(Leden); });
    actie(mnuMenu, "mnuStatistieken", "Statistieken", [this] { openScherm(Statistieken); });
    actie(mnuMenu, "mnuDiverse", "Diverse", [this] { openScherm(Diverse); });
    actie(mnuMenu, "mnuLogo", "Schermbeveiliging", [this] { openScherm(Scherm); });
    lijn(mnuMenu, "tussenlijn2");
    actie(mnuMenu, "mnuHelp", "Help", [this] { mnuHelp_Click(); });
    lijn(mnuMenu, "tussenlijn4");
    actie(mnuMenu, "mnuInfo", "Over KOVAMI", [this] { openScherm(Gebruik); });
    lijn(mnuMenu, "tussenlijn3");
    actie(mnuMenu, "mnuSluiten", "Afsluiten", [this] { mnuSluiten_Click(); });
}

bool FrmLendix::laad()
{
    Verbinding& v = Programma::verbinding();
    if (Programma::opServer()) {
        try {
            Programma::instellingen().laad(Programma::opslag());
        } catch (const Fout& f) {
            ToonFoutmelding(f);
        }
        tmrIntro->start();
        return true;
    }
    // The password window opened and checked the file; it is opened again only when it is not open
    // or another file took its place since (a restore in between).
    const QString bibliotheek = ProgrammaMap::databaseBestand();
    if (!v.heeftOpen(bibliotheek) && !v.open(bibliotheek)) {
        ToonDatabaseNietGeopend(this, v);
        return false;
    }
    try {
        // The loan period and the late-fine rates hold from here until the settings are saved.
        Programma::instellingen().laad(v);
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
    tmrIntro->start();
    return true;
}

void FrmLendix::toonTabs(bool zichtbaar)
{
    m_tabActie->setVisible(zichtbaar);
}

bool FrmLendix::tabsZichtbaar() const
{
    return m_tabActie->isVisible();
}

QWidget* FrmLendix::scherm(Tab tab) const
{
    return m_schermen[tab];
}

QWidget* FrmLendix::openScherm(Tab tab)
{
    if (tab == Help) {
        mnuHelp_Click();
        return nullptr;
    }
    if (tab == Scherm) {
        toonIntro();
        return nullptr;
    }
    if (QWidget* open = m_schermen[tab]) {
        open->show();
        open->raise();
        open->setFocus();
        return open;
    }
    if (!makers[tab])
        return nullptr;
    QWidget* w = makers[tab](this);
    if (!w)
        return nullptr;
    // A child of the screen area, without a frame or title bar of its own, at the area's top left.
    w->setParent(schermGebied, Qt::Widget);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setAutoFillBackground(true);
    w->move(0, 0);
    m_schermen[tab] = w;
    w->installEventFilter(this);
    pasGrootteAan(w);
    // A screen that ends its work gives the tab strip back, whichever way it closed.
    // (The usage agreement, which only the menu opens, never hid it.)
    connect(w, &QObject::destroyed, this, [this, tab] {
        if (!m_sluiten && tab != Gebruik)
            toonTabs(true);
    });
    w->show();
    w->raise();
    w->setFocus();
    return w;
}

void FrmLendix::toonIntro()
{
    if (!introMaker || m_intro)
        return;
    QDialog* intro = introMaker(this);
    if (!intro)
        return;
    m_intro = intro;
    intro->setAttribute(Qt::WA_DeleteOnClose);
    plaatsIntro();
    intro->exec();
}

// Over the screen area, below the tab row. At start-up the window manager puts its frame around the
// main window only after the intro is shown, which moves the screen area down: the intro moves along.
void FrmLendix::plaatsIntro()
{
    if (m_intro)
        m_intro->move(schermGebied->mapToGlobal(QPoint(0, 0)));
}

void FrmLendix::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    plaatsIntro();
}

void FrmLendix::tmrIntro_Timer()
{
    if (m_intro)
        m_intro->close();
    tmrIntro->stop();
}

void FrmLendix::SSTab1_Click(int index)
{
    if (index < 0)
        return;
    toonTabs(false);
    const Tab tab = Tab(index);
    if (tab == Help || tab == Scherm) {
        openScherm(tab);
        return;
    }
    // A screen that is not part of the program yet leaves the strip where it was.
    if (!openScherm(tab))
        toonTabs(true);
}

void FrmLendix::mnuHelp_Click()
{
    const QString help = ProgrammaMap::data() + QStringLiteral("/Lendix.html");
    // The guide opens beside the program, in no screen of its own: when it does not open, the tab
    // strip that its tab hid comes back, or nothing would be left to click but the grey area.
    if (!QFileInfo::exists(help)) {
        toonTabs(true);
        return;
    }
    DesktopShell::openDocument(help, this, [this, help] {
        toonTabs(true);
        MessageBox::warning(this, QStringLiteral("Geen webbrowser gevonden"),
                            QStringLiteral("De handleiding kon niet geopend worden: er werd geen webbrowser "
                                           "gevonden in je computer.\n\nOpen het bestand\n") +
                                QDir::toNativeSeparators(help) + QStringLiteral("\nzelf in een webbrowser."));
    });
}

void FrmLendix::mnuSluiten_Click()
{
    // Stops at the first folder with nothing to remove, as the old clean-up did.
    if (verwijderTijdelijkeBestanden(ProgrammaMap::pad()))
        verwijderTijdelijkeBestanden(ProgrammaMap::barcodes());
    close();
}

void FrmLendix::closeEvent(QCloseEvent* e)
{
    m_sluiten = true;
    emit sluitend();
    for (const QPointer<QWidget>& scherm : m_schermen)
        if (scherm)
            scherm->close();
    tmrIntro->stop();
    if (m_intro)
        m_intro->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    Programma::instellingen().vergeet();
    // Once a day the closing program keeps a copy of the library; only a failure is told. A library
    // on a server is copied there (lendix-tool backup), not by each desk.
    if (!Programma::opServer()) {
        const auto kopie =
            Reservekopie::dagelijks(Programma::verbinding(), ProgrammaMap::reservekopieen(), Klok::nu());
        if (!kopie.gelukt())
            MessageBox::warning(this, QStringLiteral("Geen reservekopie"), kopie.fout);
    }
    Programma::verbinding().close();
    e->accept();
}

// A screen that can grow (the browsers, whose grid shows more rows the more room it has) fills the
// screen area and follows it; the others keep the size their form gives.
void FrmLendix::pasGrootteAan(QWidget* w)
{
    const QSize eigen = w->sizeHint().expandedTo(w->minimumSize());
    const bool groeit = w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    w->resize(groeit ? eigen.expandedTo(schermGebied->size()) : eigen);
}

bool FrmLendix::eventFilter(QObject* o, QEvent* e)
{
    if (o == schermGebied && e->type() == QEvent::MouseButtonPress)
        toonTabs(true);
    // A screen whose content grows (a notice that appears, a longer text) grows with it: at the size it
    // opened with, its layout would squeeze every line until the letters are cut.
    if (e->type() == QEvent::LayoutRequest && o != schermGebied)
        for (QWidget* w : std::as_const(m_schermen))
            if (w == o)
                pasGrootteAan(w);
    if (o == schermGebied && e->type() == QEvent::Resize)
        for (QWidget* w : std::as_const(m_schermen))
            if (w)
                pasGrootteAan(w);
    return QMainWindow::eventFilter(o, e);
}
