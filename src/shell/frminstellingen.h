#pragma once

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class Photo;
class Recordset;

// The settings screen, on three tabs. It is also the holder of the current settings: other screens
// read them through Instellingen (instellingen.h), which loads this screen hidden when needed.
class FrmInstellingen : public QWidget {
    Q_OBJECT
public:
    explicit FrmInstellingen(QWidget* parent = nullptr);
    ~FrmInstellingen() override;

    QTabWidget* SSTab1;
    QToolButton *cmdOpslaan, *cmdSluiten, *cmdInvoegenFoto, *cmdWordOpenen;
    // " Gegevens"
    QLineEdit *txtLendix, *txtAdres, *txtPostcode, *txtPlaats, *txtTelefoon, *txtMail, *txtWachtwoord;
    Photo* Foto2;
    QCheckBox* chkLogo;
    QLineEdit* txtLogo; // hidden
    // " Financieel"
    QLineEdit *txtTermijn, *txtMaxAantal;
    QComboBox* cboMunt;
    QLabel* lblMunt;
    std::array<QLineEdit*, 4> txtCent;   // txtBoeteB, txtBoete2B, txtBoete3B, txtBoete4B
    std::array<QLabel*, 4> lblBoete;     // lblBoete .. lblBoete4
    std::array<QLineEdit*, 4> txtBedrag; // hidden txtBoete .. txtBoete4
    std::array<QCheckBox*, 5> chkBoeteTB;
    std::array<QLineEdit*, 5> txtBoeteTB; // hidden
    QCheckBox* chkAfdrukken;
    QLineEdit* txtAfdrukken; // hidden
    // " Financieel 2"
    QLineEdit* txtLidgeld;
    std::array<QCheckBox*, 5> chkLidgeldTB;
    std::array<QLineEdit*, 5> txtLidgeldTB; // hidden
    // Percentages per kind (BOEK, CD, DVD, Tijdschrift): light, heavy damage, missing.
    std::array<QLineEdit*, 4> txtLicht, txtZwaar, txtVermist;

    void cmdOpslaan_Click();
    void cmdSluiten_Click();
    void cmdWordOpenen_Click();
    void cmdInvoegenFoto_Click();

    bool isGesloten() const { return m_gesloten; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void laad();
    void nummerCheck(QLineEdit* veld, const QString& tekst);
    void schrijfBoeteLabel(int soort);
    void herberekenBedragen();
    void cboMunt_Click();
    bool bewaarBestanden();

    std::unique_ptr<Recordset> m_rs;
    bool m_leegmaken = false;
    bool m_gesloten = false; // closed: the next reader loads the row afresh // the box being emptied after a
                             // warning is not checked again
};
