/*
 * A record set is presented to Qt's views without copying its rows: each cell is read from the set
 * at the moment the view asks for it. The set's signals become model signals, and binding a grid
 * adds a second link that keeps the grid's current row and the set's position equal. The set
 * counts positions from 1 and the model counts rows from 0, so each crossing adds or subtracts
 * one. Both directions compare before they act, which ends the echo between them.
 */
#include "recordtools/recordsetmodel.h"

#include "data/recordset.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

RecordsetModel::RecordsetModel(Recordset* rs, QObject* parent) : QAbstractTableModel(parent), m_rs(rs)
{
    // The number and order of rows may both have changed, so the whole model is reset. That costs
    // the view its current row, which the binding below restores.
    connect(rs, &Recordset::weergaveGewijzigd, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // A change within one row is reported for that row alone, so the view keeps its selection and
    // scroll position.
    connect(rs, &Recordset::rijGewijzigd, this,
            [this](int rij) { emit dataChanged(index(rij, 0), index(rij, columnCount() - 1)); });
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, hence 0 for a valid parent. The guarded pointer turns null when
    // the set is destroyed, and the model is then empty.
    return parent.isValid() || !m_rs ? 0 : m_rs->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_rs ? 0 : m_rs->kolomAantal();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!m_rs || !index.isValid())
        return {};
    const Soort soort = m_rs->kolomSoort(index.column());
    if (role == Qt::DisplayRole) {
        // Yes/no columns show -1 and 0, the values the pickers' explanation lines speak of.
        if (soort == Soort::JaNee) {
            const QVariant w = m_rs->waardeOp(index.row(), index.column());
            // An unknown value stays blank, so that it can be told from a plain no.
            return w.isNull() ? QString() : (w.toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
        }
        if (soort == Soort::Afbeelding) {
            // The member grid tells staff that a field with characters in it means a photo.
            return m_rs->grootteOp(index.row(), index.column()) == 0 ? QString() : QStringLiteral("(foto)");
        }
        return m_rs->tekstOp(index.row(), index.column());
    }
    if (role == Qt::TextAlignmentRole &&
        (soort == Soort::Getal || soort == Soort::Geheel || soort == Soort::JaNee))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_rs)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_rs->kolomAantal() ? m_rs->kolomNaam(section) : QVariant();
    return section + 1;
}

RecordsetModel* koppelTabel(QTableView* tabel, Recordset* rs)
{
    auto* model = new RecordsetModel(rs, tabel);
    // This also gives the grid a new selection model, so it must come before the connection to
    // selectionModel() below.
    tabel->setModel(model);
    tabel->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabel->setSelectionMode(QAbstractItemView::SingleSelection);
    tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto toonPositie = [tabel, rs] {
        const int pos = rs->absolutePosition();
        auto* sel = tabel->selectionModel();
        if (!sel)
            return;
        if (pos < 1) {
            sel->clearSelection();
            return;
        }
        // Without a current cell the column is -1, and column 0 is used; otherwise the user's
        // column is kept.
        const QModelIndex i = tabel->model()->index(pos - 1, qMax(0, tabel->currentIndex().column()));
        if (tabel->currentIndex().row() != pos - 1) {
            sel->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            tabel->scrollTo(i);
        }
    };
    QObject::connect(rs, &Recordset::positieGewijzigd, tabel, toonPositie);
    // Connected after setModel, so the view has handled the reset by the time the row is selected
    // again.
    QObject::connect(model, &QAbstractItemModel::modelReset, tabel, toonPositie);
    QObject::connect(tabel->selectionModel(), &QItemSelectionModel::currentRowChanged, rs,
                     [rs](const QModelIndex& huidig) {
                         if (huidig.isValid() && rs->absolutePosition() != huidig.row() + 1) {
                             // An exception must not leave a slot and pass through Qt's signal
                             // delivery.
                             try {
                                 rs->setAbsolutePosition(huidig.row() + 1);
                             } catch (const std::exception&) {
                             }
                         }
                     });
    // The set may already stand on a row, and no signal will come for that.
    toonPositie();
    return model;
}
