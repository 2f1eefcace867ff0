#pragma once

#include "circulation/baliescherm.h"
#include "circulation/uitleensessie.h"

#include <memory>

namespace Ui {
class FrmUitlenen;
}

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The lending screen: choose a member and an item, and lend it. The screen shows its session and
// passes on what staff chose; the session and the desk engine hold every figure and rule.
class FrmUitlenen : public BalieScherm {
    Q_OBJECT
public:
    explicit FrmUitlenen(QWidget* parent = nullptr);
    ~FrmUitlenen() override;

    QLineEdit *txtLid, *txtNaam, *txtStatus, *txtAantal, *txtLidgeld;
    QLineEdit *txtSchuld, *txtTeLaat; // fines still owed, items on loan past their date
    QLineEdit *txtBoek, *txtTitel, *txtAard, *txtDatumOntlenen, *txtDatumInleveren;
    QLabel* lblMaxAantal;
    QToolButton *cmdLid, *cmdBoek, *cmdUitlenen, *cmdWissen, *cmdSluiten;
    // The fee frame.
    QGroupBox* fraLidgeld;
    QLabel *lblLidgeld, *lblMunt;
    QToolButton *cmdBetalen, *cmdRekenen;

    const UitleenSessie& sessie() const { return m_sessie; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cmdLid_Click();
    void cmdBoek_Click();
    void cmdUitlenen_Click();
    void cmdWissen_Click();
    void cmdSluiten_Click() override;
    void cmdBetalen_Click(); // the fee
    void cmdRekenen_Click();

    std::unique_ptr<Ui::FrmUitlenen> ui;
    UitleenSessie m_sessie;
    // A picker was just closed with Escape: staff used to "Escape empties, Escape again closes"
    // press it once more, and that one is the picker's, not the screen's.
    bool m_escapeVanKiezer = false;
    void toonLid();
    void toonItem();
    void toonLimiet();
    void toonLimietLabel();
    void volgendeStap();
};
