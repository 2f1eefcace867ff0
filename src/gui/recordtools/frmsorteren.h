#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class Recordset;

namespace Ui {
class FrmSorteren;
}

// Sorts the caller's record set on one column, ascending or descending.
class FrmSorteren : public QDialog {
    Q_OBJECT
public:
    explicit FrmSorteren(Recordset* bron, QWidget* parent = nullptr);
    ~FrmSorteren() override;

    QPointer<Recordset> BronRecordsDB;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cmdSorteren_Click();

    std::unique_ptr<Ui::FrmSorteren> ui;
};
