/*
 * Lets the user pick a column and type a text, and turns that pair into a filter on the caller's
 * record set. The constructor fills the column list from the set. A press of cmdFilteren checks
 * both inputs, has CriteriumKeten::pasToe hand a criterion to setFilter, and closes the dialog as
 * accepted once that has passed without a Fout.
 */
#include "recordtools/frmfilteren.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "recordtools/criteriumketen.h"
#include "recordtools/dialoogopbouw.h"
#include "recordtools/recordhulp.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include "ui_frmfilteren.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

FrmFilteren::FrmFilteren(Recordset* bron, QWidget* parent)
    : QDialog(parent, DialoogOpbouw::Venster), BronRecordsDB(bron), ui(std::make_unique<Ui::FrmFilteren>())
{
    ui->setupUi(this);
    Stijl::invoerVeld(ui->txtZoeken);
    Stijl::pictogrammen({{ui->cmdFilteren, QStyle::SP_FileDialogContentsView},
                         {ui->cmdSluiten, QStyle::SP_DialogCloseButton}});

    if (BronRecordsDB)
        VulVeldenLijst(ui->cboFilteren, *BronRecordsDB, false);
    ui->cboFilteren->setCurrentIndex(ui->cboFilteren->count() ? 0 : -1);
    connect(ui->cmdFilteren, &QToolButton::clicked, this, &FrmFilteren::cmdFilteren_Click);
}

FrmFilteren::~FrmFilteren() = default;

void FrmFilteren::cmdFilteren_Click()
{
    if (ui->txtZoeken->text().isEmpty()) {
        ui->txtZoeken->setFocus();
        return;
    }
    if (ui->cboFilteren->currentIndex() < 0) {
        ui->cboFilteren->setFocus();
        return;
    }
    // The QPointer turns null when the set is destroyed elsewhere; the press then does nothing.
    if (!BronRecordsDB)
        return;
    try {
        CriteriumKeten::pasToe(this, ui->cboFilteren->currentData().toString(), ui->txtZoeken->text(),
                               [this](const QString& c) { BronRecordsDB->setFilter(c); });
    } catch (const Fout& f) {
        // Both kinds of failure leave the dialog open, but an unknown column also empties the text
        // and sends the user back to the list.
        if (f.nummer() == FoutKolomNietGevonden) {
            MessageBox::warning(this, QString(), QStringLiteral("Kies a.u.b. een geldig item uit de lijst."));
            ui->txtZoeken->clear();
            ui->cboFilteren->setFocus();
        } else {
            ToonFoutmelding(f);
        }
        return;
    }
    accept();
}
