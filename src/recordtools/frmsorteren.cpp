/*
 * Lets the user pick one column with its direction and passes that choice to the caller's record
 * set as its sort order. The constructor has VulVeldenLijst add an Asc and a Desc entry per
 * column, after which zetOpAlfabet reorders the list by name. The chosen list text is itself the
 * sort expression, so cmdSorteren_Click sends it on unchanged. The dialog closes with accept()
 * only if setSort threw no Fout.
 */
#include "recordtools/frmsorteren.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "recordtools/dialoogopbouw.h"
#include "services/messagebox.h"
#include "shell/modlendix.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// "[Naam] Asc" -> "Naam"
QString kolomVan(const QString& keuze)
{
    // In "[Naam] Asc" the last ']' is at index 5, so mid(1, 4) takes "Naam". Searching from the
    // end keeps a name whole that has a ']' of its own.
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
    // "[Naam] Asc" and "[Naam] Desc" compare as equal here, since only the name between the
    // brackets counts; their order comes from the list as it was filled.
    std::stable_sort(keuzes.begin(), keuzes.end(), [](const QString& a, const QString& b) {
        return QString::compare(kolomVan(a), kolomVan(b), Qt::CaseInsensitive) < 0;
    });
    lijst->clear();
    lijst->addItems(keuzes);
}

} // namespace

FrmSorteren::FrmSorteren(Recordset* bron, QWidget* parent) : QDialog(parent), BronRecordsDB(bron)
{
    DialoogOpbouw::begin(this, QStringLiteral("frmSorteren"), QStringLiteral("  SORTEREN  VAN  GEGEVENS"));
    cboSorteren = new QComboBox(this);
    cboSorteren->setObjectName(QStringLiteral("cboSorteren"));
    cmdSorteren = DialoogOpbouw::knop(this, QStringLiteral("cmdSorteren"), QStringLiteral("SORTEREN"),
                                      QStyle::SP_ArrowDown);
    cmdSluiten = DialoogOpbouw::knop(this, QStringLiteral("cmdSluiten"), QStringLiteral("SLUITEN"),
                                     QStyle::SP_DialogCloseButton);

    auto* velden = new QFormLayout;
    velden->addRow(QStringLiteral("SORTEER HET VELD :"), cboSorteren);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(cmdSorteren);
    knoppen->addWidget(cmdSluiten);
    auto* opbouw = new QVBoxLayout(this);
    opbouw->addWidget(
        DialoogOpbouw::tekst(this, QStringLiteral("Kies in de lijst een veld dat gesorteerd moet worden")));
    opbouw->addLayout(velden);
    opbouw->addWidget(
        DialoogOpbouw::tekst(this, QStringLiteral("Asc = Oplopend ( A  >  Z ) Desc = Aflopend ( Z  >  A )")));
    opbouw->addLayout(knoppen);

    if (BronRecordsDB)
        VulVeldenLijst(cboSorteren, *BronRecordsDB, true);
    // Refilling the list drops its current item, so the sort has to come before the first entry is
    // selected.
    zetOpAlfabet(cboSorteren);
    cboSorteren->setCurrentIndex(cboSorteren->count() ? 0 : -1);
    connect(cmdSorteren, &QToolButton::clicked, this, &FrmSorteren::cmdSorteren_Click);
    connect(cmdSluiten, &QToolButton::clicked, this, &QDialog::reject);
}

void FrmSorteren::showEvent(QShowEvent* e)
{
    // Each time the dialog is shown it starts again at the first entry with the focus on the list,
    // whatever was chosen before.
    QDialog::showEvent(e);
    cboSorteren->setFocus();
    if (cboSorteren->count())
        cboSorteren->setCurrentIndex(0);
}

void FrmSorteren::cmdSorteren_Click()
{
    if (!BronRecordsDB)
        return;
    try {
        // The text goes over with its brackets and direction, for example "[Naam] Desc".
        BronRecordsDB->setSort(cboSorteren->currentText());
    } catch (const Fout&) {
        // Every Fout from setSort gets this same message, and the return keeps the dialog open.
        MessageBox::warning(this, QString(), QStringLiteral("Kies a.u.b. een geldige waarde uit de lijst."));
        cboSorteren->setFocus();
        return;
    }
    accept();
}
