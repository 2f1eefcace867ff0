#pragma once

#include "circulation/boeteregels.h"

#include "circulation/baliescherm.h"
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

// The returning screen: pick an open loan, see the late fine, record the condition, close the loan
// in one transaction, and let the member pay the running total of the visit.
// The running total belongs to one member: it starts from that member's stored debt.
class FrmInleveren : public BalieScherm {
    Q_OBJECT
public:
    explicit FrmInleveren(QWidget* parent = nullptr);
    ~FrmInleveren() override;

    QLineEdit *txtBoek, *txtTitel, *txtAard, *txtAantal, *txtLidnummer, *txtNaam, *txtStatus,
        *txtAantalOntleend;
    QLineEdit *txtDatum2, *txtDatum;
    QComboBox* cboToestand;
    QLabel *lblAfschrijven, *lblTelaat, *lblTelaat2, *lblBoete, *lblBoete2, *lblSchuldTotaal2;
    QLabel* lblLidVerwijderd;         // the loan's member was deleted: fines are not kept on a member
    std::array<QLabel*, 5> lblMunten; // the currency signs beside the amounts
    QCalendarWidget* Calendar1;
    QToolButton *cmdBoek, *cmdInleveren, *cmdKalender, *cmdRekenen, *cmdSluiten;
    // The payment frame.
    QGroupBox* fraBetalen;
    QLabel* lblSchuldTotaal;
    QLineEdit* txtBoete; // the amount received: the yellow box
    QToolButton* cmdBetalen;

    double lopendTotaal() const { return m_totaal; }
    QString totaalVanLid() const { return m_totaalLid; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cmdBoek_Click();
    void cboToestand_Click(int index);
    void cmdInleveren_Click();
    void cmdBetalen_Click();
    void cmdKalender_Click();
    void cmdRekenen_Click();
    void cmdSluiten_Click() override;

    std::unique_ptr<Ui::FrmInleveren> ui;
    void wisItem();
    void toonTotaal();
    void toonBetalen();
    bool herinnering(); // true: the payment frame was asked for
    void toonLidVerwijderd(const QString& lid);

    Boeteregels::Percentages m_percentages;
    std::array<bool, 5> m_betaaltBoete{};
    double m_totaal = 0;            // running total owed by m_totaalLid
    double m_vorigeSchuld = 0;      // the debt m_totaalLid brought along when the running total began
    QString m_totaalLid;            // the member the running total belongs to
    QString m_totaalNaam;           // that member's name as stored with the loan
    bool m_totaalLidBestaat = true; // false: that member was deleted, so nothing is stored on it
    double m_lateBoete = 0;         // of the item last picked
    double m_toestandBoete = 0;
    double m_prijs = 0;
    qint64 m_lening = 0; // the loan row picked
};
