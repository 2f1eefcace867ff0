#pragma once

#include "common/lidgeld.h"
#include "members/ledenregister.h"
#include "recordtools/editorbasis.h"

#include <memory>

namespace Ui {
class FrmLedenRecord;
}

class Recordset;

// The member editor: adds a member, with the fee on joining decided by the status shown, or
// changes one (status, sex and fee then stay as they are); holds the member's photo.
class FrmLedenRecord : public EditorBasis {
    Q_OBJECT
public:
    FrmLedenRecord(bool Toevoegen, const QString& OudLidnummer, QWidget* parent = nullptr);
    ~FrmLedenRecord() override;

    // Filling for a change, from the browser's current row (read by column name); a column that
    // cannot be read, or a text that does not fit a mask, leaves its control unchanged.
    void vulUit(Recordset& rij);

protected:
    bool voorControle() override;
    std::optional<QString> keurNummer(const QString& nummer) const override;
    QWidget* eersteLeegVerplicht() const override;
    std::optional<Weigering> schrijf(const Kolomwaarden& waarden) override;
    void naToevoegen() override;
    void wis() override;

private:
    void toonLidgeld(); // the fee of the status shown, and the frame to pay it while it is due
    void cmdBetalen_Click();
    void cmdInvoegenFoto_Click();
    void cmdOpslaanFoto_Click();

    std::unique_ptr<Ui::FrmLedenRecord> ui;
    // The fee of the new member with the status shown; the register decides the same on saving.
    Lidgeld::BijAansluiten m_lidgeld{false, 0.0, {}};
    bool m_lidgeldBetaald = false;
    Ledenregister::Aangesloten m_aangesloten; // the member just added, and the fee receipt if any
};
