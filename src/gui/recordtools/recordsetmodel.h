#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include "data/recordset.h"

class QTableView;

// The rows of a record set as a data grid sees them: it follows the set's filter, sort and writes.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(Recordset* rs, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    Recordset* recordset() const { return m_rs; }

private:
    QPointer<Recordset> m_rs;
};

// Binds a grid to a record set both ways: clicking a row moves the set, a move in the set selects the row.
RecordsetModel* koppelTabel(QTableView* tabel, Recordset* rs);
