#pragma once

#include "exchange/csvtabel.h"
#include "exchange/importeren.h"

#include <QDialog>
#include <memory>

namespace Ui {
class FrmImporteren;
}

// The preview of an import: which column fills which field (staff may change it), whether missing
// numbers are given out, the first rows as they will be stored and every row refused with its line
// and reason. IMPORTEREN adds the rows that pass, all in one transaction, and says how many.
class FrmImporteren : public QDialog {
    Q_OBJECT
public:
    FrmImporteren(Importeren::Doel doel, Csv::Tabel tabel, const QString& bestand, QWidget* parent = nullptr);
    ~FrmImporteren() override;

    // The preview shows at most this many rows.
    static constexpr int VoorbeeldRijen = 20;

private:
    void herbereken();
    void cmdToevoegen_Click();
    Importeren::Opties opties() const;

    std::unique_ptr<Ui::FrmImporteren> ui;
    Importeren::Doel m_doel;
    Csv::Tabel m_tabel;
    Importeren::Plan m_plan;
};
