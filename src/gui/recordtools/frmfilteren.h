#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class Recordset;

namespace Ui {
class FrmFilteren;
}

// Filters the caller's record set to the rows whose chosen column contains a text.
class FrmFilteren : public QDialog {
    Q_OBJECT
public:
    explicit FrmFilteren(Recordset* bron, QWidget* parent = nullptr);
    ~FrmFilteren() override;

    QPointer<Recordset> BronRecordsDB;

private:
    void cmdFilteren_Click();

    std::unique_ptr<Ui::FrmFilteren> ui;
};
