#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace Ui {
class FrmInstellingen;
}

// The settings screen, on three tabs; its layout is the Designer form frminstellingen.ui. What its
// boxes hold goes straight into the program's settings (Programma::instellingen()) as edits, so other
// screens already see a change that is not saved yet; closing without saving drops the edits, saving
// stores them. Its controls are found by their names.
class FrmInstellingen : public QWidget {
    Q_OBJECT
public:
    explicit FrmInstellingen(QWidget* parent = nullptr);
    ~FrmInstellingen() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // A box and the settings column it shows; a label marks a number checked on saving.
    struct Binding {
        QLineEdit* veld;
        QString kolom;
        QString label; // as the screen names the field; empty: free text or a flag
        int tab;
        bool cent; // a late fine typed in cents for a money column
    };
    void richtIn();
    void houdLabelsVast();
    void bind();
    void laad();
    bool controleer();
    void nummerCheck(QLineEdit* veld, const QString& tekst);
    void schrijfBoeteLabel(int soort);
    void herberekenBedragen();
    void cboMunt_Click();
    void cmdOpslaan_Click();
    void cmdSluiten_Click();
    void cmdWordOpenen_Click();
    void cmdInvoegenFoto_Click();
    bool bewaarBestanden();

    std::unique_ptr<Ui::FrmInstellingen> ui;
    // The form's boxes that go by kind (BOEK, CD, DVD, Tijdschrift) or by status, in that order.
    std::array<QLineEdit*, 4> txtCent{};   // txtBoeteB, txtBoete2B, txtBoete3B, txtBoete4B
    std::array<QLabel*, 4> lblBoete{};     // lblBoete .. lblBoete4
    std::array<QLineEdit*, 4> txtBedrag{}; // hidden txtBoete .. txtBoete4
    std::array<QCheckBox*, 5> chkBoeteTB{}, chkLidgeldTB{};
    std::array<QLineEdit*, 5> txtBoeteTB{}, txtLidgeldTB{}; // hidden
    // Percentages per kind: light, heavy damage, missing.
    std::array<QLineEdit*, 4> txtLicht{}, txtZwaar{}, txtVermist{};

    std::vector<Binding> m_binding;
    bool m_laden = false;     // filling the boxes from the row is no edit
    bool m_leegmaken = false; // the box being emptied after a warning is not checked again
    bool m_gesloten = false;
};
