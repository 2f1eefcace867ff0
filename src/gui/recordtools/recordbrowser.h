#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QKeyEvent;
class QTableView;
class Recordset;

namespace Ui {
class RecordBrowser;
}

// One record set seen through a grid: the counter (position "van" count) with the four navigation
// buttons, refreshing, and the hand-over of the set to the search, filter and sort dialogs. The grid
// and the three task buttons live in the screen's own form, where its layout wants them; the browser
// binds them. The item and member browsers and the record picker are built on it.
// Under the grid sits a search line for the desk's barcode scanner, which types a number and Enter:
// what is typed while the grid has the focus goes there, Enter stands on the row with that number.
class RecordBrowser : public QWidget {
    Q_OBJECT
public:
    explicit RecordBrowser(QWidget* parent = nullptr);
    ~RecordBrowser() override;

    // Made on the shared connection with the browser; the screen opens it.
    Recordset& recordset() const { return *m_rs; }
    // A set that outlives the browser instead of its own, before the grid is bound: the picker keeps
    // its sets between openings, so that opening it again reads only what changed.
    void gebruik(std::shared_ptr<Recordset> rs);

    // Binds the grid to the set both ways; its cells are read-only. Columns are measured the first
    // time the grid is shown, on the rows then in view. Puts the search line under the grid.
    void koppelGrid(QTableView* grid);
    QLineEdit* zoekregel() const { return m_zoek; }
    // ZOEKEN, FILTEREN and SORTEREN: each opens its dialog modally on this record set.
    void koppelTaken(QAbstractButton* zoeken, QAbstractButton* filteren, QAbstractButton* sorteren);

    // What to say when a typed or scanned number is not among the rows shown; nothing given, or an
    // empty answer: "Er is geen rij met het nummer ...".
    void zetBijOnbekendNummer(std::function<QString(const QString& nummer)> melding)
    {
        m_bijOnbekend = std::move(melding);
    }

    // Clears the filter and runs the query again; a failure goes to the error box.
    void vernieuwen();
    void toonPositie();

signals:
    // The current row may be another one: a click or an arrow key in the grid, a navigation
    // button, a search, a filter, a sort, a refresh.
    void rijGewijzigd();
    // Enter chose the current row: the number in the search line was found (the set stands on it
    // now), or Enter came with an empty search line.
    void rijGekozen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void taak(int index);
    bool toets(QKeyEvent* k, bool inZoekregel); // true: the key was the search line's
    void zoekNummer();

    std::unique_ptr<Ui::RecordBrowser> ui;
    void volgSet();
    std::shared_ptr<Recordset> m_rs;
    QTableView* m_grid = nullptr;
    QPointer<QLineEdit> m_zoek; // a child of the grid's own parent, under the grid
    bool m_kolommenGemeten = false;
    std::function<QString(const QString&)> m_bijOnbekend;
};
