/*
 * Lets the user pick a first and a last day, both starting on the day the caller passes in, and
 * rechecks on every change of either date whether the two form a period that can be accepted.
 */
#include "reports/frmperiode.h"

#include "ui_frmperiode.h"

#include <QPushButton>

FrmPeriode::FrmPeriode(const QDate& vandaag, QWidget* ouder) : QDialog(ouder), ui(new Ui::FrmPeriode)
{
    ui->setupUi(this);
    ui->knoppen->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tonen"));
    ui->knoppen->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuleren"));
    ui->datVan->setDate(vandaag);
    ui->datTot->setDate(vandaag);
    // The handlers keep their own copy of `vandaag`, because the parameter is a reference that may
    // be gone when a button is clicked.
    connect(ui->cmdVandaag, &QPushButton::clicked, this, [this, vandaag] {
        ui->datVan->setDate(vandaag);
        ui->datTot->setDate(vandaag);
    });
    connect(ui->cmdDezeMaand, &QPushButton::clicked, this, [this, vandaag] {
        // Up to today, not to the month's end: on 15 December this gives 1 to 15 December.
        ui->datVan->setDate(QDate(vandaag.year(), vandaag.month(), 1));
        ui->datTot->setDate(vandaag);
    });
    connect(ui->datVan, &QDateEdit::dateChanged, this, &FrmPeriode::controleer);
    connect(ui->datTot, &QDateEdit::dateChanged, this, &FrmPeriode::controleer);
    connect(ui->knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here, where Ui::FrmPeriode is a complete type that unique_ptr can delete.
FrmPeriode::~FrmPeriode() = default;

QDate FrmPeriode::van() const
{
    return ui->datVan->date();
}

QDate FrmPeriode::tot() const
{
    return ui->datTot->date();
}

// A period that ends before it begins holds no day: it cannot be shown.
void FrmPeriode::controleer()
{
    ui->knoppen->button(QDialogButtonBox::Ok)->setEnabled(van() <= tot());
}
