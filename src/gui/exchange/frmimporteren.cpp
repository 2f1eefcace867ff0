/*
 * Previews a parsed CSV table as library rows and adds the rows that pass. Each change of a
 * column's drop-down or of the numbering box runs herbereken, which builds m_plan anew and fills
 * the preview, the refusals and the summary from it. The add button then carries out that same
 * m_plan, so what is stored is what was last previewed. A failed import leaves the dialog open
 * with a newly prepared plan.
 */
#include "exchange/frmimporteren.h"
#include "ui_frmimporteren.h"

#include "data/fout.h"
#include "data/programma.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QScopeGuard>

// `tabel` is moved into m_tabel before the body runs, so the body must read m_tabel; the parameter
// has given up its contents by then.
FrmImporteren::FrmImporteren(Importeren::Doel doel, Csv::Tabel tabel, const QString& bestand, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::FrmImporteren>()), m_doel(doel), m_tabel(std::move(tabel))
{
    ui->setupUi(this);
    const bool leden = doel == Importeren::Doel::Leden;
    ui->lblTitel->setText(leden ? QStringLiteral("IMPORTEREN VAN LEDEN") : QStringLiteral("IMPORTEREN VAN ITEMS"));
    Stijl::alsTitel(ui->lblTitel);
    ui->chkLidgeld->setVisible(leden);
    ui->lblBestand->setText(QStringLiteral("%1\n%2 rijen, gescheiden door %3, gelezen als %4.")
                                .arg(QDir::toNativeSeparators(bestand))
                                .arg(m_tabel.rijen.size())
                                .arg(m_tabel.scheiding == ';' ? QStringLiteral("puntkomma's")
                                                              : QStringLiteral("komma's"),
                                     m_tabel.utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252")));

    // One drop-down per column of the file, preset by name.
    const auto& velden = Importeren::velden(doel);
    // Holds one entry per column heading: the index of the field it fills, or -1 for none. It is
    // indexed by column below without a check, so it may not be shorter than the heading row.
    const std::vector<int> koppeling = Importeren::koppel(doel, m_tabel.kop);
    ui->tblKoppeling->setRowCount(int(m_tabel.kop.size()));
    for (int k = 0; k < m_tabel.kop.size(); ++k) {
        ui->tblKoppeling->setItem(k, 0, new QTableWidgetItem(m_tabel.kop.at(k)));
        auto* keuze = new QComboBox(ui->tblKoppeling);
        keuze->setObjectName(QStringLiteral("cboKoppeling%1").arg(k));
        keuze->addItem(QStringLiteral("(niet gebruiken)"));
        for (const Importeren::Veld& v : velden)
            keuze->addItem(v.bijschrift);
        // Entry 0 is "(niet gebruiken)", so field indexes shift by one: field 2 selects entry 3,
        // and -1 selects entry 0.
        keuze->setCurrentIndex(koppeling[std::size_t(k)] + 1);
        // Connected only after the preset. Otherwise the preset would start herbereken while later
        // rows have no combo box yet, and it reads the box of every row.
        connect(keuze, &QComboBox::currentIndexChanged, this, &FrmImporteren::herbereken);
        ui->tblKoppeling->setCellWidget(k, 1, keuze);
    }
    ui->tblKoppeling->resizeColumnToContents(0);
    QStringList koppen;
    for (const Importeren::Veld& v : velden)
        koppen << v.bijschrift;
    ui->tblVoorbeeld->setColumnCount(int(koppen.size()));
    ui->tblVoorbeeld->setHorizontalHeaderLabels(koppen);

    connect(ui->chkNummers, &QCheckBox::toggled, this, &FrmImporteren::herbereken);
    connect(ui->cmdToevoegen, &QPushButton::clicked, this, &FrmImporteren::cmdToevoegen_Click);
    connect(ui->cmdAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    herbereken();
}

FrmImporteren::~FrmImporteren() = default;

// Reads the boxes afresh on each call, so the import gets them as they stand when the button is
// pressed.
Importeren::Opties FrmImporteren::opties() const
{
    return {ui->chkNummers->isChecked(), ui->chkLidgeld->isChecked()};
}

// Builds the whole plan again from the drop-downs and boxes rather than adjusting the old one; the
// constructor calls it once to fill the first preview.
void FrmImporteren::herbereken()
{
    // The reverse of the shift in the constructor: entry 3 becomes field 2 again and "(niet
    // gebruiken)" becomes -1.
    std::vector<int> koppeling;
    for (int k = 0; k < ui->tblKoppeling->rowCount(); ++k)
        koppeling.push_back(static_cast<QComboBox*>(ui->tblKoppeling->cellWidget(k, 1))->currentIndex() - 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto herstel = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        m_plan = Importeren::bereidVoor(Programma::opslag(), m_doel, m_tabel, koppeling, opties(),
                                        Klok::vandaag());
    } catch (const Fout& f) {
        // An empty plan replaces the previous one, which belonged to other choices. With no rows
        // in it the add button ends up disabled below, so the old plan cannot be imported by
        // accident.
        m_plan = Importeren::Plan();
        m_plan.doel = m_doel;
        ToonFoutmelding(f);
    }
    // With 500 accepted rows the table shows 20, with 7 it shows 7; the summary still counts the
    // whole plan.
    const int getoond = int(std::min<std::size_t>(m_plan.aantal(), VoorbeeldRijen));
    ui->tblVoorbeeld->setRowCount(getoond);
    for (int r = 0; r < getoond; ++r) {
        // The values must come in the order of Importeren::velden, because the column headings
        // were set once from that list.
        const QStringList waarden = Importeren::alsTekst(m_plan, std::size_t(r));
        for (int k = 0; k < waarden.size(); ++k)
            ui->tblVoorbeeld->setItem(r, k, new QTableWidgetItem(waarden.at(k)));
    }
    ui->tblVoorbeeld->resizeColumnsToContents();
    ui->lstGeweigerd->clear();
    for (const Importeren::Geweigerd& g : m_plan.geweigerd)
        ui->lstGeweigerd->addItem(QStringLiteral("Regel %1: %2").arg(g.regel).arg(g.reden));
    ui->lblSamenvatting->setText(QStringLiteral("%1 rij(en) worden toegevoegd, %2 rij(en) geweigerd.")
                                     .arg(m_plan.aantal())
                                     .arg(m_plan.geweigerd.size()));
    ui->cmdToevoegen->setEnabled(m_plan.aantal() > 0);
}

void FrmImporteren::cmdToevoegen_Click()
{
    const QString titel = QStringLiteral("IMPORTEREN");
    // Staff are asked only when rows were refused. Any answer but Ja returns to the preview with
    // the plan untouched.
    if (!m_plan.geweigerd.empty() &&
        MessageBox::show(this, MessageBox::Question, titel,
                         QStringLiteral("%1 rij(en) worden geweigerd (zie de lijst).\n\n"
                                        "Wil je de andere %2 rij(en) toevoegen ?")
                             .arg(m_plan.geweigerd.size())
                             .arg(m_plan.aantal()),
                         MessageBox::Ja | MessageBox::Nee) != MessageBox::Ja)
        return;
    // Starts out as a refusal and is replaced by the result of voerUit. It is declared outside the
    // block because the block's end restores the cursor before a message box opens.
    Uitkomst<std::size_t, Importeren::Geweigerd> uitkomst = Importeren::Geweigerd{};
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto herstel = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        uitkomst = Importeren::voerUit(Programma::opslag(), m_plan, Programma::instellingen(), opties(),
                                       Klok::vandaag());
    }
    if (!uitkomst) {
        const Importeren::Geweigerd& g = uitkomst.fout();
        MessageBox::critical(this, titel,
                             QStringLiteral("Er werd niets geïmporteerd.\n\n") +
                                 (g.regel > 0 ? QStringLiteral("Regel %1: ").arg(g.regel) : QString()) + g.reden);
        herbereken(); // the library may hold other rows now
        return;
    }
    MessageBox::information(this, titel,
                            QStringLiteral("%1 rij(en) toegevoegd, %2 rij(en) geweigerd.")
                                .arg(*uitkomst)
                                .arg(m_plan.geweigerd.size()));
    accept();
}
