#pragma once

#include <QAbstractScrollArea>
#include <QSizeF>

class BandRapport;
class QPaintDevice;

// The pages of a list on the screen as they will be printed, one under the other: laid out and
// measured at the printer's resolution and drawn scaled to the zoom. Only the pages in view are
// drawn, when they come into view, so a list of thousands of pages shows its first at once; the
// number of pages is known before that, from the report's layout.
class Bladvoorbeeld : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit Bladvoorbeeld(QWidget* ouder = nullptr);

    // The report (not owned) on sheets of `blad` pixels of the device `maat` (not owned); both stay
    // alive as long as the preview. Lays the report out.
    void toon(const BandRapport* rapport, const QPaintDevice* maat, const QSizeF& blad);

    int aantalPaginas() const { return m_aantal; }
    int pagina() const { return m_pagina; } // 1-based; the page in view
    void zetPagina(int pagina);             // brings its top into view

    double zoom() const { return m_zoom; } // 1: as large as on paper
    bool isPassend() const { return m_passend; }
    void inzoomen();
    void uitzoomen();
    void passend(); // the whole page in view, also when the window changes size

signals:
    void paginaGewijzigd();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static constexpr int kTussen = 12; // pixels around and between the pages
    double schaal() const;             // screen pixels per pixel of the sheet
    QSize bladOpScherm() const;
    int stap() const { return bladOpScherm().height() + kTussen; } // from one page's top to the next
    void zetZoom(double zoom, bool passend);
    void schuifbalken();
    void volgScroll();

    const BandRapport* m_rapport = nullptr;
    const QPaintDevice* m_maat = nullptr;
    QSizeF m_blad;
    int m_aantal = 0;
    int m_pagina = 1;
    double m_zoom = 1;
    bool m_passend = true;
    bool m_zelf = false; // scrolling because a page was chosen, not because the user scrolled
};
