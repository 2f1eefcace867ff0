#include "recordtools/frmsorteren.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "recordtools/dialoogopbouw.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "shell/modlendix.h"

#include "ui_frmsorteren.h"

#include <QComboBox>
#include <QToolButton>

FrmSorteren::FrmSorteren(Recordset* bron, QWidget* parent)
    : QDialog(parent, DialoogOpbouw::Venster), BronRecordsDB(bron), ui(std::make_unique<Ui::FrmSorteren>())
{
    ui->setupUi(this);
    Stijl::pictogrammen(
        {{ui->cmdSorteren, QStyle::SP_ArrowDown}, {ui->cmdSluiten, QStyle::SP_DialogCloseButton}});

    if (BronRecordsDB)
        VulVeldenLijst(ui->cboSorteren, *BronRecordsDB, true);
    ui->cboSorteren->model()->sort(0); // the list is kept in alphabetical order
    ui->cboSorteren->setCurrentIndex(ui->cboSorteren->count() ? 0 : -1);
    connect(ui->cmdSorteren, &QToolButton::clicked, this, &FrmSorteren::cmdSorteren_Click);
}

FrmSorteren::~FrmSorteren() = default;

void FrmSorteren::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ui->cboSorteren->setFocus();
    if (ui->cboSorteren->count())
        ui->cboSorteren->setCurrentIndex(0);
}

void FrmSorteren::cmdSorteren_Click()
{
    if (!BronRecordsDB)
        return;
    try {
        BronRecordsDB->setSort(ui->cboSorteren->currentText());
    } catch (const Fout&) {
        MessageBox::warning(this, QString(), QStringLiteral("Kies a.u.b. een geldige waarde uit de lijst."));
        ui->cboSorteren->setFocus();
        return;
    }
    accept();
}
