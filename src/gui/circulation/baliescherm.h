#pragma once

#include <QWidget>

// A desk screen (lending, returning): its SLUITEN may ask a question before the screen goes, and
// the close box of its frame asks the same, except when the program itself is ending.
class BalieScherm : public QWidget {
public:
    explicit BalieScherm(QWidget* parent = nullptr);

    virtual void cmdSluiten_Click() = 0; // asks what it must, then calls sluit() or leaves the screen open

    // The program is ending: the screen goes without asking anything.
    void programmaSluit() { m_magSluiten = true; }

protected:
    void sluit(); // ends the screen without asking again
    void closeEvent(QCloseEvent* e) override;

private:
    bool m_magSluiten = false;
};
