#pragma once

#include "recordtools/browserscherm.h"

#include <memory>

namespace Ui {
class FrmBoeken;
class FrmBoekenAfdrukken;
} // namespace Ui

// The item browser: the whole catalogue as a grid and as a record form, the start of every change
// to it, and its three printed lists.
class FrmBoeken : public BrowserScherm {
    Q_OBJECT
public:
    explicit FrmBoeken(QWidget* parent = nullptr);
    ~FrmBoeken() override;

private:
    void naOpenen() override;
    void toonBijzonder() override;
    bool magWeg(const Recordset& rij) const override;
    WegTeksten wegTeksten(const Recordset& rij) const override;
    Verwijdering verwijder(qint64 rowid) override;
    void wijzigen(bool toevoegen) override;

    std::unique_ptr<Ui::FrmBoeken> ui;
    std::unique_ptr<Ui::FrmBoekenAfdrukken> afdrukken;
};
