#include "recordtools/frmsorteren.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "recordtools/dialoogopbouw.h"
#include "recordtools/recordhulp.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include "ui_frmsorteren.h"

#include <QComboBox>
#include <QToolButton>
#include <algorithm>

namespace {

// "[Naam] Asc" -> "Naam"
QString kolomVan(const QString& keuze)
{
    return keuze.mid(1, keuze.lastIndexOf(QLatin1Char(']')) - 1);
}

// The list reads as the user expects a list of words: by column name whatever the letter case, and
// the brackets do not count (a plain sort puts "[Betaald2]" before "[Betaald]"). The sort is stable,
// so each column keeps its Asc above its Desc.
void zetOpAlfabet(QComboBox* lijst)
{
    QStringList keuzes;
    for (int i = 0; i < lijst->count(); ++i)
        keuzes << lijst->itemText(i);
    std::stable_sort(keuzes.begin(), keuzes.end(), [](const QString& a, const QString& b) {
        return QString::compare(kolomVan(a), kolomVan(b), Qt::CaseInsensitive) < 0;
    });
    lijst->clear();
    lijst->addItems(keuzes);
}

} // namespace

FrmSorteren::FrmSorteren(Recordset* bron, QWidget* parent)
    : QDialog(parent, DialoogOpbouw::Venster), BronRecordsDB(bron), ui(std::make_unique<Ui::FrmSorteren>())
{
    ui->setupUi(this);
    Stijl::pictogrammen(
        {{ui->cmdSorteren, QStyle::SP_ArrowDown}, {ui->cmdSluiten, QStyle::SP_DialogCloseButton}});

    if (BronRecordsDB)
        VulVeldenLijst(ui->cboSorteren, *BronRecordsDB, true);
    zetOpAlfabet(ui->cboSorteren);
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
