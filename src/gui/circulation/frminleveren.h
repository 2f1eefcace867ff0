#pragma once

#include "circulation/baliescherm.h"
#include "circulation/inleversessie.h"

#include <array>
#include <memory>

namespace Ui {
class FrmInleveren;
}

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The returning screen: pick an open loan, see its due date and the late fine, record the condition
// and the return date, return it or renew it (or all of the member's loans), and let the member pay
// what they owe. The screen shows its session and passes on
// what staff chose; the session and the desk engine hold every figure and rule.
class FrmInleveren : public BalieScherm {
    Q_OBJECT
public:
    explicit FrmInleveren(QWidget* parent = nullptr);
    ~FrmInleveren() override;

    QLineEdit *txtBoek, *txtTitel, *txtAard, *txtAantal, *txtLidnummer, *txtNaam, *txtStatus,
        *txtAantalOntleend;
    QLineEdit *txtDatum2, *txtDatum;
    QLineEdit* txtDatumTerug; // the due date, and how often the loan was renewed
    QComboBox* cboToestand;
    QLabel *lblAfschrijven, *lblTelaat, *lblTelaat2, *lblBoete, *lblBoete2, *lblSchuldTotaal2;
    QLabel* lblLidVerwijderd;         // the loan's member was deleted: fines are not kept on a member
    std::array<QLabel*, 5> lblMunten; // the currency signs beside the amounts
    QCalendarWidget* Calendar1;
    QToolButton *cmdBoek, *cmdInleveren, *cmdKalender, *cmdRekenen, *cmdSluiten;
    QToolButton *cmdVerlengen, *cmdAllesVerlengen;
    // The payment frame.
    QGroupBox* fraBetalen;
    QLabel* lblSchuldTotaal;
    QLineEdit* txtBoete; // the amount received: the yellow box
    QToolButton* cmdBetalen;

    const InleverSessie& sessie() const { return m_sessie; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cmdBoek_Click();
    void cboToestand_Click(int index);
    void cmdInleveren_Click();
    void cmdVerlengen_Click();
    void cmdAllesVerlengen_Click();
    void cmdBetalen_Click();
    void cmdKalender_Click();
    void cmdRekenen_Click();
    void cmdSluiten_Click() override;

    std::unique_ptr<Ui::FrmInleveren> ui;
    InleverSessie m_sessie;
    void toon();
    void toonBetalen();
    bool herinnering(); // true: the payment frame was asked for
};
