/*
 * All pages form one tall column whose geometry follows from the sheet size, the zoom and the gap,
 * so no page positions are stored. Choosing a page moves the scroll bar, and scrolling works out
 * the page in view; a flag keeps the first from setting off the second. A change of zoom or window
 * size recomputes the scroll ranges and then brings the current page back to the top. Painting
 * finds the pages that touch the exposed area by division and draws just those.
 */
#include "reports/bladvoorbeeld.h"

#include "reports/bandrapport.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

Bladvoorbeeld::Bladvoorbeeld(QWidget* ouder) : QAbstractScrollArea(ouder)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void Bladvoorbeeld::toon(const BandRapport* rapport, const QPaintDevice* maat, const QSizeF& blad)
{
    m_rapport = rapport;
    m_maat = maat;
    m_blad = blad;
    m_aantal = rapport->aantalPaginas(*maat, QRectF(QPointF(), blad));
    m_pagina = 1;
    zetZoom(m_zoom, m_passend);
}

// With a 96 dpi screen and a 1200 dpi device, zoom 1 gives 0.08, so a sheet 9921 pixels wide takes
// 794 on the screen.
double Bladvoorbeeld::schaal() const
{
    if (!m_maat)
        return 1;
    return m_zoom * logicalDpiX() / m_maat->logicalDpiX();
}

QSize Bladvoorbeeld::bladOpScherm() const
{
    const double s = schaal();
    return QSize(std::max(1, int(std::lround(m_blad.width() * s))),
                 std::max(1, int(std::lround(m_blad.height() * s))));
}

void Bladvoorbeeld::zetPagina(int pagina)
{
    // Besides having nothing to show, a count of 0 would give std::clamp an upper bound below its
    // lower one, which is undefined.
    if (m_aantal == 0)
        return;
    m_pagina = std::clamp(pagina, 1, m_aantal);
    // setValue calls scrollContentsBy before it returns. Near the end the bar cannot reach the
    // page's top, and following the scroll there could replace the chosen page by another.
    m_zelf = true;
    verticalScrollBar()->setValue((m_pagina - 1) * stap());
    m_zelf = false;
    viewport()->update();
    emit paginaGewijzigd();
}

void Bladvoorbeeld::zetZoom(double zoom, bool passend)
{
    m_passend = passend;
    if (passend && m_maat && m_blad.width() > 0) {
        const QSize ruimte = viewport()->size() - QSize(2 * kTussen, 2 * kTussen);
        const double opPapier = double(logicalDpiX()) / m_maat->logicalDpiX(); // zoom 1
        // The smaller ratio wins, so both width and height fit. A view smaller than its margins
        // gives a negative value, which the clamp below raises to 0.05.
        zoom = std::min(ruimte.width() / (m_blad.width() * opPapier),
                        ruimte.height() / (m_blad.height() * opPapier));
    }
    m_zoom = std::clamp(zoom, 0.05, 10.0);
    // The ranges depend on m_zoom and must be set before the page is scrolled to, or the old range
    // would limit the position.
    schuifbalken();
    zetPagina(m_pagina);
}

void Bladvoorbeeld::inzoomen()
{
    zetZoom(m_zoom * 1.1, false);
}

void Bladvoorbeeld::uitzoomen()
{
    zetZoom(m_zoom / 1.1, false);
}

void Bladvoorbeeld::passend()
{
    zetZoom(m_zoom, true);
}

void Bladvoorbeeld::schuifbalken()
{
    const QSize blad = bladOpScherm();
    const QSize gebied = viewport()->size();
    // Three pages of 1000 pixels take 3 * 1012 + 12 = 3048, so a view 800 high scrolls from 0 to
    // 2248. The 64-bit product keeps long lists at high zoom from overflowing.
    const qint64 hoogte = qint64(m_aantal) * stap() + kTussen;
    verticalScrollBar()->setRange(0, int(std::clamp<qint64>(hoogte - gebied.height(), 0, INT_MAX)));
    verticalScrollBar()->setPageStep(gebied.height());
    horizontalScrollBar()->setRange(0, std::max(0, blad.width() + 2 * kTussen - gebied.width()));
    horizontalScrollBar()->setPageStep(gebied.width());
}

void Bladvoorbeeld::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    zetZoom(m_zoom, m_passend);
}

void Bladvoorbeeld::scrollContentsBy(int, int)
{
    viewport()->update();
    if (!m_zelf)
        volgScroll();
}

void Bladvoorbeeld::volgScroll()
{
    // The page that fills the middle of the view, or its upper part when pages are smaller than it.
    const int midden = verticalScrollBar()->value() + std::min(viewport()->height(), stap()) / 2;
    // With a view of 800 and a step of 1012, scrolling to 700 puts the middle at 1100, and 1100 /
    // 1012 + 1 is page 2.
    const int pagina = std::clamp(midden / stap() + 1, 1, std::max(1, m_aantal));
    if (pagina != m_pagina) {
        m_pagina = pagina;
        emit paginaGewijzigd();
    }
}

void Bladvoorbeeld::paintEvent(QPaintEvent* e)
{
    if (!m_rapport || m_aantal == 0)
        return;
    QPainter p(viewport());
    const QSize blad = bladOpScherm();
    const int y0 = kTussen - verticalScrollBar()->value();
    const int x = blad.width() + 2 * kTussen > viewport()->width() ? kTussen - horizontalScrollBar()->value()
                                                                   : (viewport()->width() - blad.width()) / 2;
    const QRect gebied = e->rect();
    // Scrolled to 2000 with a step of 1012, y0 is -1988 and the first index is 1, the second page.
    // The step includes the gap, so a page found this way may still miss the area and is skipped
    // in the loop.
    const int eerste = std::max(0, (gebied.top() - y0) / stap());
    const int laatste = std::min(m_aantal - 1, (gebied.bottom() - y0) / stap());
    for (int i = eerste; i <= laatste; ++i) {
        const QRect vak(QPoint(x, y0 + i * stap()), blad);
        if (!vak.intersects(gebied))
            continue;
        p.fillRect(vak.translated(2, 2), palette().shadow());
        p.fillRect(vak, Qt::white);
        p.save();
        p.setClipRect(vak);
        p.translate(vak.topLeft());
        // The scale comes from the rounded rectangle, not from schaal(), so the drawing fills the
        // white sheet exactly.
        p.scale(vak.width() / m_blad.width(), vak.height() / m_blad.height());
        // Nothing may leave a paint event; a page that cannot be drawn stays white.
        try {
            m_rapport->tekenPagina(p, QRectF(QPointF(), m_blad), i + 1, m_maat);
        } catch (const std::exception&) {
        }
        p.restore();
    }
}
