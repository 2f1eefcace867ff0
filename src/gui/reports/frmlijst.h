#pragma once

#include "reports/bandrapport.h"

#include <QWidget>
#include <functional>
#include <memory>

class QPrinter;
class Recordset;
namespace Ui {
class FrmLijst;
}

// The preview of a printed list: the pages as they will be printed (drawn as they come into view),
// zoom, paging, printing through the printer dialog and saving as a PDF file. A window of its own near the
// top left of the screen, captioned as the list; it does not block the screen that opened it and is deleted
// when closed.
class FrmLijst : public QWidget {
    Q_OBJECT
public:
    FrmLijst(std::unique_ptr<BandRapport> rapport, QWidget* ouder = nullptr);
    ~FrmLijst() override;

    const BandRapport& rapport() const { return *m_rapport; }
    bool opgemaakt() const { return m_opgemaakt; } // the list was laid out: its pages are known

    // The overdue list's own buttons beside printing: shown, and enabled when `aan`.
    enum class Actie { Brieven, Mailen };
    void zetActie(Actie actie, std::function<void()> wat, bool aan = true);

private:
    void toonPagina();
    void afdrukken();
    void opslaanAlsPdf();

    std::unique_ptr<Ui::FrmLijst> ui;
    std::unique_ptr<BandRapport> m_rapport;
    std::unique_ptr<QPrinter> m_blad; // the sheet and resolution of a PDF printout, which the preview shows
    bool m_opgemaakt = false;
};

// Shows a list over the rows the record set shows now, in its order (the browsers' buttons prepare
// the record set first with Lijsten::bereidVoor). The list keeps its own copy of the rows, so the
// record set may change or go afterwards. A failure shows the shared error box and opens no window.
// Gives the window, or nullptr.
FrmLijst* ToonLijst(Lijst soort, const Recordset& gegevens, QWidget* ouder);

// The list of the items still lent out, over a record set of its own on the shared connection.
FrmLijst* ToonUitgeleendeItems(QWidget* ouder);

// The cash book: asks for the days it covers, then shows their payments. Nothing when cancelled.
FrmLijst* ToonKasboek(QWidget* ouder);

// Shows a report that was made already, as ToonLijst shows a list; throws Fout when it cannot be
// laid out (and then opens nothing).
FrmLijst* ToonRapport(std::unique_ptr<BandRapport> rapport, QWidget* ouder);

// The overdue list on today's date (Klok), with BRIEVEN and MAILEN for the members on it
// (reports/herinneringen.h). A failure shows the shared error box and opens no window.
FrmLijst* ToonTeLaat(QWidget* ouder);

// The name a saved list gets: the caption in ordinary letters and today's date,
// "Lijst leden - adressen 2026-12-15.pdf".
QString PdfNaam(const QString& venster);
