#pragma once

#include <QWidget>
#include <memory>

class QAbstractButton;
class QTableView;
class Recordset;

namespace Ui {
class RecordBrowser;
}

// One record set seen through a grid: the counter (position "van" count) with the four navigation
// buttons, refreshing, and the hand-over of the set to the search, filter and sort dialogs. The grid
// and the three task buttons live in the screen's own form, where its layout wants them; the browser
// binds them. The item and member browsers and the record picker are built on it.
class RecordBrowser : public QWidget {
    Q_OBJECT
public:
    explicit RecordBrowser(QWidget* parent = nullptr);
    ~RecordBrowser() override;

    // Made on the shared connection with the browser; the screen opens it.
    Recordset& recordset() const { return *m_rs; }

    // Binds the grid to the set both ways; its cells are read-only. Columns are measured the first
    // time the grid is shown, on the rows then in view.
    void koppelGrid(QTableView* grid);
    // ZOEKEN, FILTEREN and SORTEREN: each opens its dialog modally on this record set.
    void koppelTaken(QAbstractButton* zoeken, QAbstractButton* filteren, QAbstractButton* sorteren);

    // Clears the filter and runs the query again; a failure goes to the error box.
    void vernieuwen();
    void toonPositie();

signals:
    // The current row may be another one: a click or an arrow key in the grid, a navigation
    // button, a search, a filter, a sort, a refresh.
    void rijGewijzigd();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void taak(int index);

    std::unique_ptr<Ui::RecordBrowser> ui;
    std::unique_ptr<Recordset> m_rs;
    QTableView* m_grid = nullptr;
    bool m_kolommenGemeten = false;
};
