#pragma once

// Stub until the editor lands: the item editor's interface, so that the browser can open it.

#include <QDialog>
#include <QString>

class Recordset;

class FrmBoekenRecord : public QDialog {
    Q_OBJECT
public:
    FrmBoekenRecord(bool Toevoegen, const QString& OudNummer, QWidget* parent = nullptr);
    // Filling for a change, from the browser's current row (read by column name).
    void vulUit(const Recordset& rij);
};
