#pragma once

#include <QDialog>
#include <QHash>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class Recordset;

// The record picker: the user chooses one row of members (mode 1), items (mode 2; filter 1 only
// those not on loan, 2 only those on loan) or open loans (mode 3) from a grid. The caller reads
// ItemGekozen and the chosen row's values by column name afterwards (gekozen("Lidnummer")), and
// GekozenId, the identity of that row in its table. strRecord[1..12] hold the columns in the
// table's places 0-7, 13, 16, 17 and 18 as texts, for callers that think in those places.
class FrmSelecteren : public QDialog {
    Q_OBJECT
public:
    FrmSelecteren(int SelectieModus, int SelectieFilter = 0, QWidget* parent = nullptr);
    ~FrmSelecteren() override;

    const int SelectieModus;
    const int SelectieFilter;
    bool ItemGekozen = false;
    std::array<QString, 13> strRecord; // 1..12; 0 unused
    qint64 GekozenId = 0;
    QString gekozen(const QString& kolom) const { return m_gekozen.value(kolom); } // empty when none

    QLabel* lblInfo;
    QTableView* DataGrid1;
    QLabel* lblUitgeleend;
    QToolButton* cmdKiezen;
    std::array<QToolButton*, 3> cmdTaakUitvoeren; // ZOEKEN, FILTEREN, SORTEREN
    QToolButton* cmdVernieuwen;
    QToolButton* cmdSluiten;
    std::array<QToolButton*, 4> cmdNavigeren;
    QLineEdit* txtHuidigeRecord;
    QLabel* lblMaxRecords;

    Recordset& recordset() { return *m_rs; }

    void cmdKiezen_Click();
    void cmdVernieuwen_Click();
    void cmdTaakUitvoeren_Click(int index);
    void cmdNavigeren_Click(int index);
    void ToonPositie();

    // How the search, filter and sort dialogs are run; tests put their own hand on them.
    static std::function<int(QDialog&)> toonModaal;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_kolommenGemeten = false;
    std::unique_ptr<Recordset> m_rs;
    QString m_tabel;
    QHash<QString, QString> m_gekozen;
};
