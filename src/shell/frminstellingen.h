#pragma once

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class Photo;

// The settings screen, on three tabs. What its boxes hold goes straight into the program's settings
// (Programma::instellingen()) as edits, so other screens already see a change that is not saved yet;
// closing without saving drops the edits, saving stores them.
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
    // A box and the settings column it shows; a label marks a number checked on saving.
    struct Binding {
        QLineEdit* veld;
        QString kolom;
        QString label; // as the screen names the field; empty: free text or a flag
        int tab;
        bool cent; // a late fine typed in cents for a money column
    };
    void bind();
    void laad();
    bool controleer();
    void nummerCheck(QLineEdit* veld, const QString& tekst);
    void schrijfBoeteLabel(int soort);
    void herberekenBedragen();
    void cboMunt_Click();
    bool bewaarBestanden();

    std::vector<Binding> m_binding;
    bool m_laden = false;     // filling the boxes from the row is no edit
    bool m_leegmaken = false; // the box being emptied after a warning is not checked again
    bool m_gesloten = false;
};
