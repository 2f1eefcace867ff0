#include "reports/bandrapport.h"

#include "data/omzetten.h"
#include "data/recordset.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

// The report footer's totals: a rule, and under it "Totaal :" and the sum.
constexpr int kTotaalLijn = 45, kTotaalTekst = 105, kHoogteRapportVoet = 400;
// Texts stand a little below the top of their band.
constexpr int kTitelBoven = 90, kOndertitelBoven = 490, kKopBoven = 45;
constexpr int kPaginaBand = 285;

double px(int twips, int dpi)
{
    return twips * double(dpi) / 1440.0;
}

QFont lettertype(const Lettertype& l)
{
    QFont f(l.familie);
    f.setStyleHint(l.familie.contains(QLatin1String("Mono")) ? QFont::Monospace : QFont::SansSerif);
    f.setPointSizeF(l.punten);
    f.setBold(l.vet);
    f.setUnderline(l.onderlijnd);
    return f;
}

// A text that wraps within its width, at word boundaries or anywhere in a word that is too long.
// Gives its height; draws it when a painter is given.
double omslag(const QString& tekst, const QFont& f, const QPaintDevice* apparaat, double breedte,
              QPainter* p = nullptr, const QPointF& plaats = {})
{
    QTextLayout layout(tekst, f, const_cast<QPaintDevice*>(apparaat));
    QTextOption optie;
    optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(optie);
    layout.beginLayout();
    double y = 0;
    for (QTextLine regel = layout.createLine(); regel.isValid(); regel = layout.createLine()) {
        regel.setLineWidth(breedte);
        regel.setPosition(QPointF(0, y));
        y += regel.height();
    }
    layout.endLayout();
    if (p)
        layout.draw(p, plaats);
    return y;
}

// A text is cut at its column's edge: the characters that begin before the edge stay, and the
// last of them is clipped where it crosses the edge.
QString afgeknipt(const QString& tekst, const QFontMetricsF& fm, double breedte)
{
    if (fm.horizontalAdvance(tekst) <= breedte)
        return tekst;
    qsizetype laag = 0, hoog = tekst.size();
    while (laag < hoog) {
        const qsizetype midden = (laag + hoog + 1) / 2;
        if (fm.horizontalAdvance(tekst.left(midden - 1)) < breedte)
            laag = midden;
        else
            hoog = midden - 1;
    }
    return tekst.left(laag);
}

enum class Rand { Knipt, Niet };

// Draws text in a box `links`..`links + breedte` with its top at `boven` (pixels), cut at the edge
// unless told otherwise.
void tekst(QPainter& p, const Lettertype& l, double links, double boven, double breedte, const QString& t,
           Uitlijning u = Uitlijning::Links, Rand rand = Rand::Knipt, const QColor& achtergrond = QColor())
{
    if (t.isEmpty())
        return;
    const QFont f = lettertype(l);
    const QFontMetricsF fm(f, p.device());
    const QString zichtbaar = rand == Rand::Knipt ? afgeknipt(t, fm, breedte) : t;
    const double w = fm.horizontalAdvance(zichtbaar);
    double x = links;
    if (u == Uitlijning::Midden)
        x += (breedte - w) / 2;
    else if (u == Uitlijning::Rechts)
        x += breedte - w;
    p.save();
    if (zichtbaar.size() < t.size())
        p.setClipRect(QRectF(links, boven, breedte, fm.height()));
    if (achtergrond.isValid())
        p.fillRect(QRectF(x, boven, w, fm.height()), achtergrond);
    p.setFont(f);
    p.setPen(l.kleur);
    p.drawText(QPointF(x, boven + fm.ascent()), zichtbaar);
    p.restore();
}

} // namespace

LijstGegevens LijstGegevens::uit(const Recordset& gegevens, const LijstOpmaak& opmaak)
{
    std::vector<int> kolommen;
    for (const LijstKolom& k : opmaak.kolommen)
        kolommen.push_back(gegevens.kolomIndex(k.veld));
    const int totaalKolom = opmaak.totaal ? gegevens.kolomIndex(opmaak.totaal->veld) : -1;

    std::vector<int> rijen;
    if (gegevens.sort().isEmpty() && !opmaak.volgorde.isEmpty()) {
        rijen = gegevens.volgorde(QLatin1Char('[') + opmaak.volgorde + QLatin1Char(']'));
    } else {
        rijen.resize(std::size_t(gegevens.recordCount()));
        std::iota(rijen.begin(), rijen.end(), 0);
    }

    LijstGegevens g;
    g.m_kolommen = int(kolommen.size());
    g.m_cellen.reserve(rijen.size() * kolommen.size());
    for (int rij : rijen) {
        for (int k : kolommen)
            g.m_cellen.push_back(gegevens.tekstOp(rij, k));
        if (totaalKolom >= 0)
            g.m_totaal += gegevens.waardeOp(rij, totaalKolom).toDouble(); // no value counts as 0
    }
    return g;
}

LijstGegevens LijstGegevens::uitRegels(const QStringList& regels)
{
    LijstGegevens g;
    g.m_kolommen = 1;
    g.m_cellen.assign(regels.begin(), regels.end());
    return g;
}

BandRapport::BandRapport(const LijstOpmaak& opmaak, LijstGegevens gegevens, const QDate& datum)
    : m_opmaak(opmaak), m_gegevens(std::move(gegevens)), m_datum(datum)
{
}

double BandRapport::rijHoogte(const QPaintDevice& apparaat, int dpi, int rij) const
{
    const double band = px(m_opmaak.hoogteDetail, dpi);
    double h = band;
    const QFont f = lettertype(m_opmaak.detail);
    const QFontMetricsF fm(f, &apparaat);
    std::optional<double> onder;
    for (std::size_t k = 0; k < m_opmaak.kolommen.size(); ++k) {
        const LijstKolom& kolom = m_opmaak.kolommen[k];
        if (!kolom.groeit)
            continue;
        // A text on one line keeps the band's height.
        const QString& t = m_gegevens.tekst(rij, int(k));
        const double breedte = px(kolom.breedte, dpi);
        if (fm.horizontalAdvance(t) <= breedte)
            continue;
        // A grown field keeps the room below its last line that the band leaves below a single
        // line, measured as the wrapping measures its lines.
        if (!onder)
            onder = std::max(0.0, band - omslag(QStringLiteral("X"), f, &apparaat, px(1440, dpi)));
        h = std::max(h, omslag(t, f, &apparaat, breedte) + *onder);
    }
    return h;
}

const BandRapport::Indeling& BandRapport::indeling(const QPaintDevice& apparaat, const QRectF& blad) const
{
    const int dpi = apparaat.logicalDpiY();
    if (m_indeling.dpi == dpi && m_indeling.blad == blad.size() && !m_indeling.paginas.empty())
        return m_indeling;
    m_indeling = {dpi, blad.size(), {}};

    const double boven = px(LijstStijl::kMarge, dpi);
    const double voet = blad.height() - px(LijstStijl::kMarge, dpi) - px(m_opmaak.hoogtePaginaVoet, dpi);
    const double rapportVoet = m_opmaak.totaal ? px(kHoogteRapportVoet, dpi) : 0;
    const int n = m_gegevens.rijen();
    Pagina pagina;
    double y = boven + px(m_opmaak.hoogteRapportKop, dpi) + px(m_opmaak.hoogtePaginaKop, dpi);
    const double eersteY = boven + px(m_opmaak.hoogtePaginaKop, dpi);
    for (int rij = 0; rij < n; ++rij) {
        const double h = rijHoogte(apparaat, dpi, rij);
        // A line taller than a whole page still gets a page of its own rather than none.
        if (y + h > voet && pagina.eindRij > pagina.eersteRij) {
            m_indeling.paginas.push_back(pagina);
            pagina = {rij, rij, false};
            y = eersteY;
        }
        y += h;
        pagina.eindRij = rij + 1;
    }
    if (y + rapportVoet > voet && pagina.eindRij > pagina.eersteRij) {
        m_indeling.paginas.push_back(pagina);
        pagina = {n, n, false};
    }
    pagina.rapportVoet = true;
    m_indeling.paginas.push_back(pagina);
    return m_indeling;
}

int BandRapport::aantalPaginas(const QPaintDevice& apparaat, const QRectF& blad) const
{
    return int(indeling(apparaat, blad).paginas.size());
}

bool BandRapport::teken(QPainter& p, QPagedPaintDevice& apparaat, int van, int tot) const
{
    if (!p.isActive())
        return false;
    // The painter's origin is the corner of the device's printable area; the sheet begins before it.
    const int dpi = apparaat.logicalDpiY();
    const QPageLayout pl = apparaat.pageLayout();
    const QRect vol = pl.fullRectPixels(dpi);
    const QRect binnen = pl.paintRectPixels(dpi);
    const QRectF blad(vol.topLeft() - binnen.topLeft(), vol.size());

    const int aantal = aantalPaginas(apparaat, blad);
    van = std::max(van, 1);
    tot = tot <= 0 ? aantal : std::min(tot, aantal);
    for (int i = van; i <= tot; ++i) {
        if (i > van && !apparaat.newPage())
            return false;
        tekenPagina(p, blad, i);
    }
    return true;
}

void BandRapport::tekenPagina(QPainter& p, const QRectF& blad, int nummer) const
{
    const QPaintDevice& apparaat = *p.device();
    const int dpi = apparaat.logicalDpiY();
    const Indeling& ind = indeling(apparaat, blad);
    if (nummer < 1 || nummer > int(ind.paginas.size()))
        return;
    const Pagina& pagina = ind.paginas[std::size_t(nummer - 1)];
    const auto x = [&](int twips) { return blad.left() + px(LijstStijl::kMarge + twips, dpi); };
    const auto b = [&](int twips) { return px(twips, dpi); };
    double y = blad.top() + b(LijstStijl::kMarge);
    const Lettertype& basis = m_opmaak.detail;

    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);

    if (nummer == 1 && m_opmaak.hoogteRapportKop > 0) {
        tekst(p, LijstStijl::titel(LijstStijl::kTitel), x(m_opmaak.titelLinks), y + b(kTitelBoven),
              b(m_opmaak.rapportBreedte - m_opmaak.titelLinks), m_opmaak.titel, Uitlijning::Links,
              Rand::Knipt, Qt::white);
        if (!m_opmaak.ondertitel.isEmpty())
            tekst(p, LijstStijl::titel(LijstStijl::kOndertitel), x(m_opmaak.ondertitelLinks),
                  y + b(kOndertitelBoven), b(m_opmaak.rapportBreedte - m_opmaak.ondertitelLinks),
                  m_opmaak.ondertitel, Uitlijning::Links, Rand::Knipt, Qt::white);
        if (m_opmaak.datum) {
            tekst(p, basis, x(5490), y + b(kTitelBoven), b(6135 - 5490), QStringLiteral("Datum :"));
            tekst(p, basis, x(6135), y + b(kTitelBoven), b(m_opmaak.rapportBreedte - 6135),
                  Omzetten::datumLang(m_datum));
        }
        y += b(m_opmaak.hoogteRapportKop);
    }

    if (m_opmaak.hoogtePaginaKop > 0) {
        if (m_opmaak.bandBreedte > 0)
            p.fillRect(QRectF(x(0), y, b(m_opmaak.bandBreedte), b(kPaginaBand)), LijstStijl::kBand);
        // Only detail fields are cut at their column's edge: a heading wider than its column
        // ("Openstaande lidgelden") is printed whole.
        for (const LijstKolom& k : m_opmaak.kolommen)
            tekst(p, LijstStijl::kop(), x(k.links), y + b(kKopBoven), b(k.breedte), k.kop, k.uitlijning,
                  Rand::Niet);
        y += b(m_opmaak.hoogtePaginaKop);
    }

    const QFont detailFont = lettertype(basis);
    for (int rij = pagina.eersteRij; rij < pagina.eindRij; ++rij) {
        for (std::size_t k = 0; k < m_opmaak.kolommen.size(); ++k) {
            const LijstKolom& kolom = m_opmaak.kolommen[k];
            const QString& t = m_gegevens.tekst(rij, int(k));
            if (kolom.groeit) {
                p.setPen(basis.kleur);
                omslag(t, detailFont, &apparaat, b(kolom.breedte), &p, QPointF(x(kolom.links), y));
            } else {
                tekst(p, basis, x(kolom.links), y, b(kolom.breedte), t, kolom.uitlijning);
            }
        }
        y += rijHoogte(apparaat, dpi, rij);
    }

    if (pagina.rapportVoet && m_opmaak.totaal) {
        const LijstTotaal& t = *m_opmaak.totaal;
        p.setPen(QPen(basis.kleur, std::max(1.0, b(15))));
        p.drawLine(QPointF(x(t.lijnLinks), y + b(kTotaalLijn)),
                   QPointF(x(t.lijnLinks + t.lijnBreedte), y + b(kTotaalLijn)));
        tekst(p, LijstStijl::kop(), x(t.labelLinks), y + b(kTotaalTekst), b(t.waardeLinks - t.labelLinks),
              QStringLiteral("Totaal :"));
        tekst(p, basis, x(t.waardeLinks), y + b(kTotaalTekst), b(t.waardeBreedte),
              Omzetten::geldTekst(m_gegevens.totaal()));
    }

    if (m_opmaak.paginaVoet) {
        const PaginaVoet& v = *m_opmaak.paginaVoet;
        const double voetY = blad.bottom() - b(LijstStijl::kMarge) - b(m_opmaak.hoogtePaginaVoet);
        tekst(p, basis, x(v.blz), voetY, b(v.nummer - v.blz), QStringLiteral("blz."));
        // The "/" a little left of its place, so that it reads as "3 / 7" and not as "3 /7".
        tekst(p, basis, x(v.nummer), voetY, b(v.streep - v.nummer - 90), QString::number(nummer),
              Uitlijning::Rechts);
        tekst(p, basis, x(v.streep - 45), voetY, b(120), QStringLiteral("/"), Uitlijning::Midden);
        tekst(p, basis, x(v.totaal), voetY, b(m_opmaak.rapportBreedte - v.totaal),
              QString::number(ind.paginas.size()));
    }
    p.restore();
}
