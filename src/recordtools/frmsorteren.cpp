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
    cboSorteren->model()->sort(0); // the list is kept in alphabetical order
    cboSorteren->setCurrentIndex(cboSorteren->count() ? 0 : -1);
    connect(cmdSorteren, &QToolButton::clicked, this, &FrmSorteren::cmdSorteren_Click);
    connect(cmdSluiten, &QToolButton::clicked, this, &QDialog::reject);
}

void FrmSorteren::showEvent(QShowEvent* e)
{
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
        BronRecordsDB->setSort(cboSorteren->currentText());
    } catch (const Fout&) {
        MessageBox::warning(this, QString(), QStringLiteral("Kies a.u.b. een geldige waarde uit de lijst."));
        cboSorteren->setFocus();
        return;
    }
    accept();
}
