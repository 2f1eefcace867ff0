#pragma once

#include "circulation/baliescherm.h"

#include <memory>

namespace Ui {
class FrmUitlenen;
}

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The lending screen: choose a member and an item, and lend it in one transaction.
class FrmUitlenen : public BalieScherm {
    Q_OBJECT
public:
    explicit FrmUitlenen(QWidget* parent = nullptr);
    ~FrmUitlenen() override;

    QLineEdit *txtLid, *txtNaam, *txtStatus, *txtAantal, *txtLidgeld;
    QLineEdit *txtLidgeld2, *txtBetaald, *txtVernieuwen, *txtMaxAantal; // hidden
    QLineEdit *txtBoek, *txtTitel, *txtAard, *txtDatumOntlenen, *txtDatumInleveren;
    QLabel* lblMaxAantal;
    QToolButton *cmdLid, *cmdBoek, *cmdUitlenen, *cmdWissen, *cmdSluiten;
    // The fee frame.
    QGroupBox* fraLidgeld;
    QLabel *lblLidgeld, *lblMunt;
    QToolButton *cmdBetalen, *cmdRekenen;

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
    void wisItem();
    void volgendeStap();
    void toonLimiet();
    void toonMaximum(int maximum);
    void toonLimietLabel(int maximum);
    void toonLidgeldStatus();
    QString lidgeldWoord() const;
};
