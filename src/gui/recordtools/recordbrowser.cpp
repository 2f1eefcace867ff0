/*
 * Shows where a record set stands, moves through it with four arrow buttons, and adds a number
 * line below a coupled grid. Signals of the set refresh the counter and are passed on as
 * rijGewijzigd, so buttons, grid and dialogs need not report their moves. Keys typed in the grid
 * or the line go through eventFilter to toets, and Enter ends in rijGekozen, directly or after
 * zoekNummer has found the row. koppelGrid binds the grid to the set in use at that moment, so a
 * set given to gebruik has to come first.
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
#include "services/messagebox.h"
#include "services/stijl.h"

#include "ui_recordbrowser.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace {

// The box layout that holds the widget, however deep, and the widget's place in it.
std::pair<QBoxLayout*, int> doosMet(QLayout* layout, QWidget* w)
{
    // A layout item that holds a widget or a spacer has no layout of its own, so the recursion
    // below ends here.
    if (!layout)
        return {nullptr, -1};
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // In a grid or form layout the cast gives null, which callers read as not found.
        if (item->widget() == w)
            return {qobject_cast<QBoxLayout*>(layout), i};
        if (auto gevonden = doosMet(item->layout(), w); gevonden.first)
            return gevonden;
    }
    return {nullptr, -1};
}

} // namespace

RecordBrowser::RecordBrowser(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::RecordBrowser>()),
      m_rs(Programma::nieuweSet())
{
    ui->setupUi(this);
    Stijl::pictogrammen({{ui->cmdNavigeren0, QStyle::SP_MediaSkipBackward},
                         {ui->cmdNavigeren1, QStyle::SP_MediaSeekBackward},
                         {ui->cmdNavigeren2, QStyle::SP_MediaSeekForward},
                         {ui->cmdNavigeren3, QStyle::SP_MediaSkipForward}});
    const QAbstractButton* pijlen[] = {ui->cmdNavigeren0, ui->cmdNavigeren1, ui->cmdNavigeren2,
                                       ui->cmdNavigeren3};
    // The index is copied per button, while m_rs is read at the click, so the buttons also work on
    // a set that gebruik put in later.
    for (int i = 0; i < 4; ++i)
        connect(pijlen[i], &QAbstractButton::clicked, this, [this, i] { Navigeren(i, *m_rs); });
    volgSet();
    toonPositie();
}

RecordBrowser::~RecordBrowser() = default;

void RecordBrowser::volgSet()
{
    // Every move of the set, whoever made it, reaches the counter and the screen.
    for (auto signaal : {&Recordset::positieGewijzigd, &Recordset::weergaveGewijzigd})
        connect(m_rs.get(), signaal, this, [this] {
            toonPositie();
            emit rijGewijzigd();
        });
}

void RecordBrowser::gebruik(std::shared_ptr<Recordset> rs)
{
    // Has to happen while m_rs is still the old set: that one may live on with another owner, and
    // its moves would go on refreshing this counter. The new set may not be null, as toonPositie
    // uses it right away.
    disconnect(m_rs.get(), nullptr, this, nullptr);
    m_rs = std::move(rs);
    volgSet();
    toonPositie();
}

void RecordBrowser::koppelGrid(QTableView* grid)
{
    m_grid = grid;
    koppelTabel(grid, m_rs.get());
    // Columns fit what is on view: measuring every row of a large catalogue costs more than reading it.
    grid->horizontalHeader()->setResizeContentsPrecision(0);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->installEventFilter(this);
    grid->setFocus(); // where a scan lands when the screen opens

    // The number line is made once; a later call couples its grid to the same line.
    if (m_zoek)
        return;
    m_zoek = new QLineEdit(grid->parentWidget());
    m_zoek->setObjectName(QStringLiteral("txtZoekNummer"));
    m_zoek->setPlaceholderText(QStringLiteral("Typ of scan een nummer"));
    // Typing in the grid fills it; a click puts the cursor in it for a correction.
    m_zoek->setFocusPolicy(Qt::ClickFocus);
    m_zoek->installEventFilter(this);
    // Directly below or beside the grid: a grid at place 2 puts the line at place 3. Without a box
    // layout around the grid the line is not put in a layout.
    if (const auto [doos, plaats] = doosMet(grid->parentWidget()->layout(), grid); doos)
        doos->insertWidget(plaats + 1, m_zoek);
}

bool RecordBrowser::eventFilter(QObject* o, QEvent* e)
{
    // True from toets swallows the key; false lets the grid or the line handle it as usual.
    if (e->type() == QEvent::KeyPress && m_zoek && (o == m_grid || o == m_zoek))
        return toets(static_cast<QKeyEvent*>(e), o == m_zoek);
    // Done at the first showing and not again, so widths the user has dragged survive hiding and
    // showing the screen.
    if (o == m_grid && e->type() == QEvent::Show && !m_kolommenGemeten) {
        m_kolommenGemeten = true;
        m_grid->resizeColumnsToContents();
    }
    return QWidget::eventFilter(o, e);
}

bool RecordBrowser::toets(QKeyEvent* k, bool inZoekregel)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no number in the line, Enter chooses the current row; otherwise the number is
        // looked up first.
        if (AlsNummer(m_zoek->text()).isEmpty()) {
            m_zoek->clear();
            emit rijGekozen();
        } else {
            zoekNummer();
        }
        return true;
    case Qt::Key_Escape:
        // The line first; with nothing in it the key is the screen's (the picker's SLUITEN).
        if (m_zoek->text().isEmpty())
            return false;
        m_zoek->clear();
        return true;
    case Qt::Key_Backspace:
        // Typing in the grid ends up in the line, so Backspace there has to take off the line's
        // last character. Inside the line the field does its own deleting.
        if (inZoekregel || m_zoek->text().isEmpty())
            return false;
        m_zoek->setText(m_zoek->text().chopped(1));
        return true;
    default:
        break;
    }
    if (inZoekregel)
        return false; // the line takes its own typing
    const QString tekst = k->text();
    // Arrow keys carry no text and stay with the grid, as do combinations with Ctrl, Alt or Meta.
    if (tekst.isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Tab, for one, does carry text, but an unprintable one, so it keeps its normal work.
    for (const QChar c : tekst)
        if (!c.isPrint())
            return false;
    m_zoek->setText(m_zoek->text() + tekst);
    return true;
}

void RecordBrowser::zoekNummer()
{
    const QString nummer = AlsNummer(m_zoek->text());
    // Empty at once: a scanner's next number must not be added to this one.
    m_zoek->clear();
    // Rows count from 0 here and positions from 1: row 0 becomes position 1. A negative row means
    // not found.
    const int rij = ZoekNummer(*m_rs, nummer);
    if (rij < 0) {
        // The screen's own handler gets the unknown number first. Its text replaces the standard
        // message; no handler or an empty text leaves the standard one.
        QString tekst = m_bijOnbekend ? m_bijOnbekend(nummer) : QString();
        if (tekst.isEmpty()) {
            tekst = QStringLiteral("Er is geen rij met het nummer ") + nummer + QLatin1Char('.');
            if (!m_rs->filter().isEmpty())
                tekst += QStringLiteral("\nEr werd alleen gezocht in de rijen die nu getoond worden.");
        }
        MessageBox::information(window(), QStringLiteral("Lendix"), tekst);
        return;
    }
    try {
        m_rs->setAbsolutePosition(rij + 1);
    } catch (const Fout& f) {
        ToonFoutmelding(f);
        return;
    }
    // Reached only with the set on the row found, so a receiver can read the current row.
    emit rijGekozen();
}

void RecordBrowser::koppelTaken(QAbstractButton* zoeken, QAbstractButton* filteren, QAbstractButton* sorteren)
{
    const QAbstractButton* taken[] = {zoeken, filteren, sorteren};
    for (int i = 0; i < 3; ++i)
        connect(taken[i], &QAbstractButton::clicked, this, [this, i] { taak(i); });
}

void RecordBrowser::taak(int index)
{
    // The dialog works on the set itself; grid, counter and screen follow its signals.
    std::unique_ptr<QDialog> dialoog;
    // Runs modally, so m_rs keeps the set alive while the dialog works with its plain pointer.
    if (index == 0)
        dialoog = std::make_unique<FrmZoekenNaar>(m_rs.get(), window());
    else if (index == 1)
        dialoog = std::make_unique<FrmFilteren>(m_rs.get(), window());
    else
        dialoog = std::make_unique<FrmSorteren>(m_rs.get(), window());
    // Their forms are narrower than their captions.
    dialoog->setMinimumWidth(qMax(dialoog->minimumSizeHint().width(), Stijl::titelBreedte(dialoog.get())));
    dialoog->exec();
}

void RecordBrowser::vernieuwen()
{
    try {
        // The filter goes first, so that the rows read anew are not narrowed by it; if that
        // throws, requery is skipped.
        m_rs->setFilter(QString());
        m_rs->requery();
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
}

void RecordBrowser::toonPositie()
{
    try {
        // A set that is not open counts as 0 rows and is not asked for its count. A negative
        // position shows as 0: position -1 in 12 rows reads 0 with 12 as the maximum.
        const int aantal = m_rs->isOpen() ? m_rs->recordCount() : 0;
        ui->txtHuidigeRecord->setText(aantal > 0 ? QString::number(qMax(0, m_rs->absolutePosition()))
                                                 : QStringLiteral("0"));
        ui->lblMaxRecords->setText(QString::number(aantal));
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
}
