#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QToolButton;
class Recordset;

// Filters the caller's record set to the rows whose chosen column contains a text.
class FrmFilteren : public QDialog {
    Q_OBJECT
public:
    explicit FrmFilteren(Recordset* bron, QWidget* parent = nullptr);

    QPointer<Recordset> BronRecordsDB;
    QLineEdit* txtZoeken;
    QComboBox* cboFilteren;
    QToolButton *cmdFilteren, *cmdSluiten;

    void cmdFilteren_Click();
};
