#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QToolButton;
class Recordset;

// Sorts the caller's record set on one column, ascending or descending.
class FrmSorteren : public QDialog {
    Q_OBJECT
public:
    explicit FrmSorteren(Recordset* bron, QWidget* parent = nullptr);

    QPointer<Recordset> BronRecordsDB;
    QComboBox* cboSorteren;
    QToolButton *cmdSorteren, *cmdSluiten;

    void cmdSorteren_Click();

protected:
    void showEvent(QShowEvent* e) override;
};
