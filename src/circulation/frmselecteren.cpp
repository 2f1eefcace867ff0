/*
 * Shows members, items or open loans in a grid and lets the user pick one row. SelectieModus
 * chooses the table and its starting filter; the grid, the navigation buttons and the search,
 * filter and sort dialogs all work on the one recordset in m_rs. cmdKiezen_Click copies the chosen
 * row into m_gekozen, strRecord and GekozenId, which a caller reads after exec once ItemGekozen
 * shows that a row was picked.
 */
#include "circulation/frmselecteren.h"

#include "data/fout.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/sqlteksten.h"
#include "recordtools/frmfilteren.h"
#include "recordtools/frmsorteren.h"
#include "recordtools/frmzoekennaar.h"
#include "recordtools/recordsetmodel.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "shell/modlendix.h"

#include "ui_frmselecteren.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {

// The form is laid out before the members that point into it are set.
std::unique_ptr<Ui::FrmSelecteren> opgebouwd(QDialog* d)
{
    auto ui = std::make_unique<Ui::FrmSelecteren>();
    ui->setupUi(d);
    return ui;
}

} // namespace

// Members are initialised in the order in which the class declares them, so ui has to be declared
// before lblInfo, which is taken from it.
FrmSelecteren::FrmSelecteren(int modus, int filter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(opgebouwd(this)), SelectieModus(modus),
      SelectieFilter(filter), lblInfo(ui->lblInfo)
{
    // What the form cannot hold: the style's pictures and the program's colours.
    Stijl::melding(lblInfo);
    Stijl::pictogrammen({{ui->cmdKiezen, QStyle::SP_DialogApplyButton},
                         {ui->cmdTaakUitvoeren0, QStyle::SP_FileDialogContentsView},
                         {ui->cmdTaakUitvoeren1, QStyle::SP_FileDialogListView},
                         {ui->cmdTaakUitvoeren2, QStyle::SP_ArrowDown},
                         {ui->cmdVernieuwen, QStyle::SP_BrowserReload},
                         {ui->cmdSluiten, QStyle::SP_DialogCloseButton},
                         {ui->cmdNavigeren0, QStyle::SP_MediaSkipBackward},
                         {ui->cmdNavigeren1, QStyle::SP_MediaSeekBackward},
                         {ui->cmdNavigeren2, QStyle::SP_MediaSeekForward},
                         {ui->cmdNavigeren3, QStyle::SP_MediaSkipForward}});

    // Over the area where the screens sit, the same size: the central part of the window that
    // holds the screen which opened the picker; without one, the size the form gives.
    const auto* hoofd = parent ? qobject_cast<const QMainWindow*>(parent->window()) : nullptr;
    if (hoofd && hoofd->isVisible() && hoofd->centralWidget()) {
        // The dialog is a window of its own and is placed in screen coordinates, hence
        // mapToGlobal.
        const QWidget* gebied = hoofd->centralWidget();
        setGeometry(QRect(gebied->mapToGlobal(QPoint(0, 0)), gebied->size()));
    }

    m_rs = std::make_unique<Recordset>(Programma::verbinding());
    // A failed open is reported and the form still comes up; ToonPositie then shows 0 records and
    // cmdKiezen_Click refuses to pick.
    try {
        switch (SelectieModus) {
        case 1:
            m_tabel = QStringLiteral("tblLeden");
            m_rs->open(Sql::Leden);
            break;
        // A SelectieFilter of 2 keeps the items with Uitgeleend -1, which are lent; other values
        // keep those with 0, which are present.
        case 2:
            m_tabel = QStringLiteral("tblBoeken");
            m_rs->open(Sql::Boeken);
            m_rs->setFilter(QStringLiteral("[Uitgeleend] like ") +
                            (SelectieFilter == 2 ? QStringLiteral("-1") : QStringLiteral("0")));
            ui->lblUitgeleend->setText(
                QStringLiteral("Indien de waarde van het veld 'Uitgeleend' 0 (nul) is, is het boek "
                               "aanwezig. Indien waarde -1 (min 1)  is, is het uitgeleend."));
            break;
        // Also taken for the 3 that FrmInleveren passes. SelectieFilter plays no part here.
        default:
            m_tabel = QStringLiteral("tblTransacties");
            m_rs->open(Sql::Transacties);
            m_rs->setFilter(QStringLiteral("[Ingeleverd] like 0"));
            ui->lblUitgeleend->setText(
                QStringLiteral("Indien de waarde van het veld 'Ingeleverd' 0 (nul) is, is het boek "
                               "uitgeleend. Indien waarde -1 (min 1)  is, is het aanwezig."));
        }
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
    koppelTabel(ui->DataGrid1, m_rs.get());
    // Columns fit what is on view: measuring every row of a large catalogue costs more than reading it.
    ui->DataGrid1->horizontalHeader()->setResizeContentsPrecision(0);
    ui->DataGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(m_rs.get(), &Recordset::positieGewijzigd, this, &FrmSelecteren::ToonPositie);
    connect(m_rs.get(), &Recordset::weergaveGewijzigd, this, &FrmSelecteren::ToonPositie);
    // The recordset was opened before the signals above were connected, so the first position has
    // to be shown by hand.
    ToonPositie();

    connect(ui->cmdKiezen, &QToolButton::clicked, this, &FrmSelecteren::cmdKiezen_Click);
    connect(ui->DataGrid1, &QTableView::doubleClicked, this, &FrmSelecteren::cmdKiezen_Click);
    connect(ui->cmdVernieuwen, &QToolButton::clicked, this, &FrmSelecteren::cmdVernieuwen_Click);
    const QToolButton* taken[] = {ui->cmdTaakUitvoeren0, ui->cmdTaakUitvoeren1, ui->cmdTaakUitvoeren2};
    // The lambda copies i, so each button keeps its own index after the loop has ended.
    for (int i = 0; i < 3; ++i)
        connect(taken[i], &QToolButton::clicked, this, [this, i] { cmdTaakUitvoeren_Click(i); });
    const QToolButton* pijlen[] = {ui->cmdNavigeren0, ui->cmdNavigeren1, ui->cmdNavigeren2,
                                   ui->cmdNavigeren3};
    for (int i = 0; i < 4; ++i)
        connect(pijlen[i], &QToolButton::clicked, this, [this, i] { cmdNavigeren_Click(i); });
}

FrmSelecteren::~FrmSelecteren() = default;

void FrmSelecteren::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // With precision 0 only the rows in view are measured, so this waits until the dialog is
    // shown. It happens once, so that a later showing keeps the widths the user has set.
    if (!m_kolommenGemeten) {
        m_kolommenGemeten = true;
        ui->DataGrid1->resizeColumnsToContents();
    }
}

void FrmSelecteren::ToonPositie()
{
    const int aantal = m_rs->isOpen() ? m_rs->recordCount() : 0;
    // A negative position is shown as 0.
    ui->txtHuidigeRecord->setText(aantal > 0 ? QString::number(qMax(0, m_rs->absolutePosition()))
                                             : QStringLiteral("0"));
    ui->lblMaxRecords->setText(QString::number(aantal));
}

void FrmSelecteren::cmdKiezen_Click()
{
    // Besides an empty set, this refuses a position before the first or past the last row, where
    // there is no current row to copy.
    if (!m_rs->isOpen() || m_rs->recordCount() == 0 || m_rs->eof() || m_rs->bof()) {
        MessageBox::warning(
            this, QStringLiteral("Er zijn geen items om uit te kiezen !"),
            QStringLiteral("Er kan geen item geselecteerd worden !\nVoeg a.u.b. eerst gegevens toe aan de "
                           "lendix."));
        return;
    }
    // Every value read by its column's name; a column the set lacks, or an empty value, gives "".
    m_gekozen.clear();
    for (int k = 0; k < m_rs->kolomAantal(); ++k) {
        // The try stands inside the loop, so a column that cannot be read is skipped and the
        // others are still collected.
        try {
            m_gekozen.insert(m_rs->kolomNaam(k), m_rs->tekst(m_rs->kolomNaam(k)));
        } catch (const Fout&) {
        }
    }
    // If the rowid cannot be read, GekozenId becomes 0 while the pick itself still counts.
    try {
        GekozenId = m_rs->rowid();
    } catch (const Fout&) {
        GekozenId = 0;
    }
    const QStringList kolommen = Schema::kolommen(m_tabel);
    // These are column positions in the schema, and strRecord is filled from index 1: position 7
    // lands in strRecord[8] and position 13 in strRecord[9]. A table with fewer columns gives
    // empty strings for the positions it lacks.
    const int plaatsen[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 16, 17, 18};
    for (int i = 0; i < 12; ++i) {
        const int plaats = plaatsen[i];
        strRecord[std::size_t(i + 1)] = plaats < kolommen.size() ? gekozen(kolommen.at(plaats)) : QString();
    }
    ItemGekozen = true;
    accept();
}

void FrmSelecteren::cmdVernieuwen_Click()
{
    try {
        // The starting filter goes as well, so after a refresh the list is no longer limited to
        // lent, present or open rows.
        m_rs->setFilter(QString());
        m_rs->requery();
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
}

void FrmSelecteren::cmdTaakUitvoeren_Click(int index)
{
    // Each dialog works on m_rs itself, so its effect reaches the grid through the shared
    // recordset and the result of exec is not needed.
    std::unique_ptr<QDialog> dialoog;
    if (index == 0)
        dialoog = std::make_unique<FrmZoekenNaar>(m_rs.get(), this);
    else if (index == 1)
        dialoog = std::make_unique<FrmFilteren>(m_rs.get(), this);
    else
        dialoog = std::make_unique<FrmSorteren>(m_rs.get(), this);
    dialoog->exec();
}

void FrmSelecteren::cmdNavigeren_Click(int index)
{
    Navigeren(index, *m_rs);
    ToonPositie();
}
