#pragma once

#include "statistics/statistieken.h"

#include <QWidget>
#include <memory>

class QChart;
class QPainter;
class QPagedPaintDevice;
namespace Ui {
class FrmStatistieken;
}

// The statistics screen: a period, the views as tabs, each view a chart with the table of its numbers
// beside it; printed or saved as PDF on one A4 page (chart and table, the library's name and the
// period at the top) and its table saved as CSV for a spreadsheet. The figures come from the core
// (`Statistieken`); the screen holds only the period and the view chosen.
class FrmStatistieken : public QWidget {
    Q_OBJECT
public:
    explicit FrmStatistieken(QWidget* parent = nullptr);
    ~FrmStatistieken() override;

    const Statistieken::Tabel& tabel() const { return m_tabel; }
    Statistieken::Periode periode() const;

private:
    void periodeGekozen();
    void vernieuw();
    void afdrukken();
    void opslaanAlsPdf();
    void opslaanAlsCsv();
    void tekenPagina(QPainter& p, QPagedPaintDevice& blad);
    QString documentNaam() const;

    std::unique_ptr<Ui::FrmStatistieken> ui;
    Statistieken::Tabel m_tabel;
};

// The chart of a view from its table: bars per month (stacked by kind), bars for the top lists, a pie
// for status and genre, bars per kind for the collection.
QChart* MaakGrafiek(Statistieken::Weergave w, const Statistieken::Tabel& t);
// The same in an existing chart, in place of what it showed.
void VulGrafiek(QChart* grafiek, Statistieken::Weergave w, const Statistieken::Tabel& t);
