/*
 * Owns one Recordset and keeps a grid, a position counter and the navigation buttons in step with
 * it. Buttons, grid and dialogs all work directly on the set, and its two signals bring each
 * change back to toonPositie and rijGewijzigd. No caller therefore has to refresh the counter
 * after a move. The screen opens the set and supplies its own grid and task buttons through
 * koppelGrid and koppelTaken.
 */
#include "recordtools/recordbrowser.h"

#include "data/fout.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "recordtools/frmfilteren.h"
#include "recordtools/frmsorteren.h"
#include "recordtools/frmzoekennaar.h"
#include "recordtools/recordhulp.h"
#include "recordtools/recordsetmodel.h"
#include "services/foutmelding.h"
#include "services/stijl.h"

#include "ui_recordbrowser.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

RecordBrowser::RecordBrowser(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::RecordBrowser>()),
      m_rs(std::make_unique<Recordset>(Programma::verbinding()))
{
    ui->setupUi(this);
    Stijl::pictogrammen({{ui->cmdNavigeren0, QStyle::SP_MediaSkipBackward},
                         {ui->cmdNavigeren1, QStyle::SP_MediaSeekBackward},
                         {ui->cmdNavigeren2, QStyle::SP_MediaSeekForward},
                         {ui->cmdNavigeren3, QStyle::SP_MediaSkipForward}});
    // The place in this array is the direction Navigeren expects: 0 first, 1 previous, 2 next, 3
    // last. Another order would give the buttons another meaning.
    const QAbstractButton* pijlen[] = {ui->cmdNavigeren0, ui->cmdNavigeren1, ui->cmdNavigeren2,
                                       ui->cmdNavigeren3};
    for (int i = 0; i < 4; ++i)
        connect(pijlen[i], &QAbstractButton::clicked, this, [this, i] { Navigeren(i, *m_rs); });
    // Every move of the set, whoever made it, reaches the counter and the screen.
    for (auto signaal : {&Recordset::positieGewijzigd, &Recordset::weergaveGewijzigd})
        connect(m_rs.get(), signaal, this, [this] {
            toonPositie();
            emit rijGewijzigd();
        });
    // No signal has come yet, so the counter is written once by hand; a set that is not open shows
    // 0 and 0.
    toonPositie();
}

// Defined here, where Ui::RecordBrowser and Recordset are complete types, as unique_ptr needs them
// to delete its object.
RecordBrowser::~RecordBrowser() = default;

void RecordBrowser::koppelGrid(QTableView* grid)
{
    m_grid = grid;
    koppelTabel(grid, m_rs.get());
    // Columns fit what is on view: measuring every row of a large catalogue costs more than reading it.
    grid->horizontalHeader()->setResizeContentsPrecision(0);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The grid belongs to the screen, so its Show event can be seen only through a filter.
    grid->installEventFilter(this);
}

bool RecordBrowser::eventFilter(QObject* o, QEvent* e)
{
    // The flag limits measuring to the first Show, so widths the user sets afterwards survive
    // hiding and showing the grid again.
    if (o == m_grid && e->type() == QEvent::Show && !m_kolommenGemeten) {
        m_kolommenGemeten = true;
        m_grid->resizeColumnsToContents();
    }
    return QWidget::eventFilter(o, e);
}

void RecordBrowser::koppelTaken(QAbstractButton* zoeken, QAbstractButton* filteren, QAbstractButton* sorteren)
{
    const QAbstractButton* taken[] = {zoeken, filteren, sorteren};
    // The index is the task number that taak tests: 0 search, 1 filter, 2 sort.
    for (int i = 0; i < 3; ++i)
        connect(taken[i], &QAbstractButton::clicked, this, [this, i] { taak(i); });
}

void RecordBrowser::taak(int index)
{
    // The dialog works on the set itself; grid, counter and screen follow its signals.
    std::unique_ptr<QDialog> dialoog;
    if (index == 0)
        dialoog = std::make_unique<FrmZoekenNaar>(m_rs.get(), window());
    else if (index == 1)
        dialoog = std::make_unique<FrmFilteren>(m_rs.get(), window());
    else
        dialoog = std::make_unique<FrmSorteren>(m_rs.get(), window());
    dialoog->exec();
}

void RecordBrowser::vernieuwen()
{
    try {
        // The filter goes first, so that the new query is not narrowed by an old one.
        m_rs->setFilter(QString());
        m_rs->requery();
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
}

void RecordBrowser::toonPositie()
{
    try {
        const int aantal = m_rs->isOpen() ? m_rs->recordCount() : 0;
        // A negative position is shown as 0, and an empty set shows 0 without being asked for its
        // position.
        ui->txtHuidigeRecord->setText(aantal > 0 ? QString::number(qMax(0, m_rs->absolutePosition()))
                                                 : QStringLiteral("0"));
        ui->lblMaxRecords->setText(QString::number(aantal));
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
}
