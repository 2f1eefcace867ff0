#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class Recordset;

namespace Ui {
class FrmZoekenNaar;
}

// Moves the caller's record set to the next row whose chosen column contains a text.
class FrmZoekenNaar : public QDialog {
    Q_OBJECT
public:
    explicit FrmZoekenNaar(Recordset* bron, QWidget* parent = nullptr);
    ~FrmZoekenNaar() override;

    QPointer<Recordset> BronRecordsDB;
    bool ZoekenBezig = false; // the next press goes on from the row found last
    int StartPositie = 0;     // where a search that finds nothing more goes back to

private:
    void cmdZoeken_Click();

    std::unique_ptr<Ui::FrmZoekenNaar> ui;
};
