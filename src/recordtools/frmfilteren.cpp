/*
 * Turns a text and a column name into a filter on the caller's record set. The constructor lays
 * out the dialog and fills the column list from that set. A click on cmdFilteren checks the input,
 * then CriteriumKeten::pasToe hands a criterion to the lambda, which passes it to setFilter. The
 * dialog returns no value of its own: the caller finds the result on the shared Recordset, and
 * accept() is reached only when no Fout was thrown.
 */
#include "recordtools/frmfilteren.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "recordtools/criteriumketen.h"
#include "recordtools/dialoogopbouw.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "shell/modlendix.h"
#include "services/stijl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

FrmFilteren::FrmFilteren(Recordset* bron, QWidget* parent) : QDialog(parent), BronRecordsDB(bron)
{
    DialoogOpbouw::begin(this, QStringLiteral("frmFilteren"), QStringLiteral("  FILTEREN  VAN  GEGEVENS"));
    txtZoeken = new QLineEdit(this);
    txtZoeken->setObjectName(QStringLiteral("txtZoeken"));
    Stijl::invoerVeld(txtZoeken);
    cboFilteren = new QComboBox(this);
    cboFilteren->setObjectName(QStringLiteral("cboFilteren"));
    cmdFilteren = DialoogOpbouw::knop(this, QStringLiteral("cmdFilteren"), QStringLiteral("FILTEREN"),
                                      QStyle::SP_FileDialogContentsView);
    cmdSluiten = DialoogOpbouw::knop(this, QStringLiteral("cmdSluiten"), QStringLiteral("SLUITEN"),
                                     QStyle::SP_DialogCloseButton);

    auto* velden = new QFormLayout;
    velden->addRow(QStringLiteral("ZOEK NAAR :"), txtZoeken);
    velden->addRow(QStringLiteral("ZOEK IN HET VELD :"), cboFilteren);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(cmdFilteren);
    knoppen->addWidget(cmdSluiten);
    auto* opbouw = new QVBoxLayout(this);
    opbouw->addWidget(DialoogOpbouw::tekst(this, DialoogOpbouw::Instructie));
    opbouw->addLayout(velden);
    opbouw->addLayout(knoppen);

    // Without a set the column list stays empty. The index below then becomes -1, the value the
    // click handler tests before it filters.
    if (BronRecordsDB)
        VulVeldenLijst(cboFilteren, *BronRecordsDB, false);
    cboFilteren->setCurrentIndex(cboFilteren->count() ? 0 : -1);
    connect(cmdFilteren, &QToolButton::clicked, this, &FrmFilteren::cmdFilteren_Click);
    connect(cmdSluiten, &QToolButton::clicked, this, &QDialog::reject);
}

void FrmFilteren::cmdFilteren_Click()
{
    if (txtZoeken->text().isEmpty()) {
        txtZoeken->setFocus();
        return;
    }
    if (cboFilteren->currentIndex() < 0) {
        cboFilteren->setFocus();
        return;
    }
    // BronRecordsDB is a QPointer, so it turns null by itself when the set is destroyed while the
    // dialog still exists.
    if (!BronRecordsDB)
        return;
    try {
        CriteriumKeten::pasToe(this, cboFilteren->currentText(), txtZoeken->text(),
                               [this](const QString& c) { BronRecordsDB->setFilter(c); });
    } catch (const Fout& f) {
        // An unknown column is a wrong choice in the list and gets a hint; other errors go to the
        // general error box. Both paths return before accept(), so the dialog stays open for
        // another try.
        if (f.nummer() == FoutKolomNietGevonden) {
            MessageBox::warning(this, QString(), QStringLiteral("Kies a.u.b. een geldig item uit de lijst."));
            txtZoeken->clear();
            cboFilteren->setFocus();
        } else {
            ToonFoutmelding(f);
        }
        return;
    }
    accept();
}
