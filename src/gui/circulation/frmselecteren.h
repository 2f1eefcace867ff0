#pragma once

#include <QDialog>
#include <QHash>
#include <array>
#include <memory>

class QLabel;
class Recordset;

namespace Ui {
class FrmSelecteren;
}

// The record picker: the user chooses one row of members (mode 1), items (mode 2; filter 1 only
// those not on loan, 2 only those on loan) or open loans (mode 3) from a grid. The caller reads
// ItemGekozen and the chosen row's values by column name afterwards (gekozen("Lidnummer")), and
// GekozenId, the identity of that row in its table. strRecord[1..12] hold the columns in the
// table's places 0-7, 13, 16, 17 and 18 as texts, for callers that think in those places.
class FrmSelecteren : public QDialog {
    Q_OBJECT
    // Before lblInfo, which points into it.
    std::unique_ptr<Ui::FrmSelecteren> ui;

public:
    FrmSelecteren(int SelectieModus, int SelectieFilter = 0, QWidget* parent = nullptr);
    ~FrmSelecteren() override;

    const int SelectieModus;
    const int SelectieFilter;
    bool ItemGekozen = false;
    std::array<QString, 13> strRecord; // 1..12; 0 unused
    qint64 GekozenId = 0;
    QString gekozen(const QString& kolom) const { return m_gekozen.value(kolom); } // empty when none

    QLabel* const lblInfo; // the instruction line at the top; the caller may put its own
    // Closed with the Escape key: a second Escape that follows is meant for the picker still.
    bool GeslotenMetEscape = false;

    Recordset& recordset() const;
    // The picker keeps what it read between openings; this lets it go, so that the next opening
    // reads everything (and the memory is free).
    static void vergeetBewaardeSets();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cmdKiezen_Click();

    QString m_tabel;
    QHash<QString, QString> m_gekozen;
};
