#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QDialog;
class QMenu;
class QTabBar;
class QTimer;
class QToolBar;

// The main window: the tab strip and menu that lead to the eight screens, and the screen area
// they show in. A screen is a borderless child of that area, one instance at a time; opening it
// again brings it to the front. A click on the empty area shows the tab strip again.
class FrmLendix : public QMainWindow {
    Q_OBJECT
public:
    // Tab order of the strip; the menu reaches the same screens. Gebruik, the usage agreement, has no
    // tab: only the menu opens it.
    enum Tab { Uitlenen, Inleveren, Items, Leden, Statistieken, Diverse, Instellen, Help, Scherm, Gebruik };

    // A screen of a later part of the program registers how it is made; a tab without one does nothing.
    using Maker = std::function<QWidget*(FrmLendix*)>;
    static void registreerScherm(Tab tab, Maker maker);
    // The intro and screen-saver window, shown modally at start and from tab 7.
    static void registreerIntro(std::function<QDialog*(QWidget*)> maker);

    explicit FrmLendix(QWidget* parent = nullptr);
    ~FrmLendix() override;

    // Opens the shared connection anew and loads the program-wide values.
    // False: the database could not be opened (the warning was shown); the program must end.
    bool laad();

    QToolBar* Toolbar1 = nullptr;
    QTabBar* SSTab1 = nullptr;
    QWidget* schermGebied = nullptr;
    QTimer* tmrIntro = nullptr;
    QMenu* mnuMenu = nullptr;

    void toonTabs(bool zichtbaar);
    bool tabsZichtbaar() const;

    // Opens (or brings forward) the screen of a tab; nullptr when that screen does not exist.
    QWidget* openScherm(Tab tab);
    QWidget* scherm(Tab tab) const;
    void toonIntro(); // modal; returns when the intro has closed

    void SSTab1_Click(int index);
    void mnuHelp_Click();
    void mnuSluiten_Click();
    void tmrIntro_Timer(); // closes the intro when it is open, then stops

signals:
    // The program is ending: every screen closes without asking anything.
    void sluitend();

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void pasGrootteAan(QWidget* w);

private:
    void maakMenu();
    void plaatsIntro();

    QAction* m_tabActie = nullptr;
    QPointer<QWidget> m_schermen[Gebruik + 1];
    QPointer<QDialog> m_intro;
    bool m_sluiten = false;
};
