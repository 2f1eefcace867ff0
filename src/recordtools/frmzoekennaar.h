#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QFrame;
class QLineEdit;
class QToolButton;
class Recordset;

// Moves the caller's record set to the next row whose chosen column contains a text.
class FrmZoekenNaar : public QDialog {
    Q_OBJECT
public:
    explicit FrmZoekenNaar(Recordset* bron, QWidget* parent = nullptr);

    QPointer<Recordset> BronRecordsDB;
    QLineEdit* txtZoeken;
    QComboBox* cboZoeken;
    QToolButton *cmdZoeken, *cmdVolgende, *cmdSluiten;
    QFrame* Shape2;

    bool ZoekenBezig = false;
    int StartPositie = 0;

    void cmdZoeken_Click();
};
