#pragma once

#include "recordtools/browserscherm.h"

#include <memory>

namespace Ui {
class FrmLeden;
class FrmLedenAfdrukken;
} // namespace Ui

// The member browser: the member register as a grid and as a record form with the fee status,
// the photo on request and a button that starts an e-mail; the start of every change to the
// register, and its five printed lists.
class FrmLeden : public BrowserScherm {
    Q_OBJECT
public:
    explicit FrmLeden(QWidget* parent = nullptr);
    ~FrmLeden() override;

private:
    void toonBijzonder() override;
    QStringList bijVraag(const Recordset& rij) override;
    Verwijdering verwijder(qint64 rowid) override;
    void wijzigen(bool toevoegen) override;
    void cmdFotoTonen_Click();
    void cmdEMail_Click();
    void rapport(int knop);

    std::unique_ptr<Ui::FrmLeden> ui;
    std::unique_ptr<Ui::FrmLedenAfdrukken> afdrukken;
};
