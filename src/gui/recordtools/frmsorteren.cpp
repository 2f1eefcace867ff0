/*
 * Offers each sort choice of the caller's record set in one list and applies the chosen one with
 * setSort. The constructor has VulVeldenLijst fill the list and then puts it in alphabetical
 * order, so the order text travels as item data beside its caption. A press of cmdSorteren passes
 * that data on and accepts the dialog unless a Fout is thrown.
 */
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

// "Naam (oplopend)" -> "Naam"
QString bijschriftVan(const QString& keuze)
{
    // Cutting at the last " (" keeps brackets of the caption itself: "Prijs (netto) (oplopend)"
    // gives "Prijs (netto)". Without " (" the index is -1, and left(-1) returns the whole text.
    return keuze.left(keuze.lastIndexOf(QStringLiteral(" (")));
}

// The list reads as the user expects a list of words: by caption whatever the letter case, each
// caption's "oplopend" above its "aflopend" (the sort is stable and compares the captions only).
void zetOpAlfabet(QComboBox* lijst)
{
    QList<std::pair<QString, QVariant>> keuzes;
    for (int i = 0; i < lijst->count(); ++i)
        keuzes.append({lijst->itemText(i), lijst->itemData(i)});
    std::stable_sort(keuzes.begin(), keuzes.end(), [](const auto& a, const auto& b) {
        return QString::compare(bijschriftVan(a.first), bijschriftVan(b.first), Qt::CaseInsensitive) < 0;
    });
    // The copy in keuzes must be complete here, as clear drops the captions together with their
    // data.
    lijst->clear();
    for (const auto& [tekst, orde] : keuzes)
        lijst->addItem(tekst, orde);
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
    // Each showing starts at the first entry again, whatever was chosen before.
    if (ui->cboSorteren->count())
        ui->cboSorteren->setCurrentIndex(0);
}

void FrmSorteren::cmdSorteren_Click()
{
    if (!BronRecordsDB)
        return;
    try {
        BronRecordsDB->setSort(ui->cboSorteren->currentData().toString());
    } catch (const Fout&) {
        MessageBox::warning(this, QString(), QStringLiteral("Kies a.u.b. een geldige waarde uit de lijst."));
        ui->cboSorteren->setFocus();
        return;
    }
    accept();
}
