#include "reports/bandrapport.h"

#include "data/omzetten.h"
#include "data/recordset.h"

#include <QFontMetricsF>
#include <algorithm>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <numeric>
#include <optional>

namespace {

// The report footer's totals: a rule, and under it "Totaal :" and the sum.
constexpr int kTotaalLijn = 45, kTotaalTekst = 105, kHoogteRapportVoet = 400, kTotaalRegel = 255;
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

// How much of a text stays when it is cut at its column's edge: the characters that begin before
// the edge, where they stand in the whole text (one shaping of it). The last of them is clipped
// where it crosses the edge.
qsizetype zichtbaar(const QString& tekst, const QFont& f, const QPaintDevice* apparaat, double breedte)
{
    QTextLayout layout(tekst, f, const_cast<QPaintDevice*>(apparaat));
    QTextOption optie;
    optie.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(optie);
    layout.beginLayout();
    const QTextLine regel = layout.createLine();
    layout.endLayout();
    qsizetype n = 0;
    while (n < tekst.size() && regel.cursorToX(int(n)) < breedte)
        n = layout.nextCursorPosition(int(n));
    return std::max<qsizetype>(n, 1);
}

enum class Rand { Knipt, Niet };

} // namespace

// Made once per report for each font and resolution: a list draws thousands of cells in a few fonts,
// and most of its texts (places, names, statuses) come back on many lines.
struct BandRapport::Schrift {
    Schrift(const Lettertype& l, const QPaintDevice& apparaat)
        : soort(l), dpiX(apparaat.logicalDpiX()), dpiY(apparaat.logicalDpiY()), font(lettertype(l)),
          fm(font, &apparaat), ascent(fm.ascent()), hoogte(fm.height())
    {
    }
    bool is(const Lettertype& l, const QPaintDevice& d) const
    {
        return l.familie == soort.familie && l.punten == soort.punten && l.vet == soort.vet &&
               l.onderlijnd == soort.onderlijnd && d.logicalDpiX() == dpiX && d.logicalDpiY() == dpiY;
    }
    double breedte(const QString& t)
    {
        if (const auto i = breedten.constFind(t); i != breedten.cend())
            return *i;
        // The key shares the list's copy of the text. A list of mostly different texts (numbers,
        // e-mail addresses) starts again rather than growing without end.
        if (breedten.size() >= kBewaard)
            breedten.clear();
        const double w = fm.horizontalAdvance(t);
        breedten.insert(t, w);
        return w;
    }
    // The font to set on a painter: a painter on another device than the one measured on (a preview
    // on the screen) gets the size that makes it as large, in the measured pixels, as it is there.
    const QFont& voor(const QPaintDevice& d)
    {
        if (d.logicalDpiY() == dpiY)
            return font;
        if (tekenDpi != d.logicalDpiY()) {
            tekenDpi = d.logicalDpiY();
            tekenFont = font;
            tekenFont.setPointSizeF(soort.punten * dpiY / tekenDpi);
        }
        return tekenFont;
    }

    static constexpr qsizetype kBewaard = 1 << 16;
    Lettertype soort;
    int dpiX, dpiY;
    QFont font;
    QFontMetricsF fm;
    double ascent, hoogte;
    QHash<QString, double> breedten;
    int tekenDpi = 0;
    QFont tekenFont;
};

namespace {

// Draws text in a box `links`..`links + breedte` with its top at `boven` (pixels), cut at the edge
// unless told otherwise.
void tekst(QPainter& p, BandRapport::Schrift& s, const QPaintDevice& apparaat, const QColor& kleur,
           double links, double boven, double breedte, const QString& t, Uitlijning u = Uitlijning::Links,
           Rand rand = Rand::Knipt, const QColor& achtergrond = QColor())
{
    if (t.isEmpty())
        return;
    double w = s.breedte(t);
    QString deel;
    bool geknipt = false;
    if (rand == Rand::Knipt && w > breedte) {
        const qsizetype n = zichtbaar(t, s.font, &apparaat, breedte);
        // When every character begins before the edge the text is drawn whole, the last one unclipped.
        if (n < t.size()) {
            geknipt = true;
            deel = t.left(n);
            w = s.fm.horizontalAdvance(deel);
        }
    }
    double x = links;
    if (u == Uitlijning::Midden)
        x += (breedte - w) / 2;
    else if (u == Uitlijning::Rechts)
        x += breedte - w;
    p.save();
    if (geknipt)
        p.setClipRect(QRectF(links, boven, breedte, s.hoogte), Qt::IntersectClip);
    if (achtergrond.isValid())
        p.fillRect(QRectF(x, boven, w, s.hoogte), achtergrond);
    p.setFont(s.voor(*p.device()));
    p.setPen(kleur);
    p.drawText(QPointF(x, boven + s.ascent), geknipt ? deel : t);
    p.restore();
}

// A column's texts, each value that comes back (places, names, streets) kept once: a long list then
// builds and keeps a fraction of the strings. A column that turns out to hold mostly different values
// (numbers, addresses) stops looking.
class GedeeldeTeksten {
public:
    // The number of the text at that place; `nieuw` gives one to a text not seen before.
    template <typename Nieuw>
    std::uint32_t nummer(const Recordset& gegevens, int rij, int kolom, Nieuw&& nieuw)
    {
        const std::optional<std::string_view> bytes =
            m_vol ? std::nullopt : gegevens.opgeslagenTekstOp(rij, kolom);
        if (!bytes)
            return nieuw(gegevens.tekstOp(rij, kolom));
        const QByteArrayView sleutel(bytes->data(), qsizetype(bytes->size()));
        if (const auto it = m_nummers.constFind(sleutel); it != m_nummers.cend())
            return *it;
        const std::uint32_t n = nieuw(QString::fromUtf8(sleutel));
        if (m_nummers.size() < kHoogstens) {
            m_nummers.insert(sleutel, n); // the key lies in the record set, which outlives this
        } else {
            m_vol = true;
            m_nummers.clear();
        }
        return n;
    }

private:
    static constexpr qsizetype kHoogstens = 4096;
    QHash<QByteArrayView, std::uint32_t> m_nummers;
    bool m_vol = false;
};

} // namespace

LijstGegevens LijstGegevens::uit(const Recordset& gegevens, const LijstOpmaak& opmaak)
{
    std::vector<int> kolommen;
    for (const LijstKolom& k : opmaak.kolommen)
        kolommen.push_back(gegevens.kolomIndex(k.veld));
    const int totaalKolom = opmaak.totaal ? gegevens.kolomIndex(opmaak.totaal->veld) : -1;
    const int perKolom =
        opmaak.totaal && !opmaak.totaal->per.isEmpty() ? gegevens.kolomIndex(opmaak.totaal->per) : -1;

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
    std::vector<GedeeldeTeksten> gedeeld(kolommen.size());
    const auto nieuw = [&g](QString t) { return g.nieuweTekst(std::move(t)); };
    for (int rij : rijen) {
        for (std::size_t k = 0; k < kolommen.size(); ++k)
            g.m_cellen.push_back(gedeeld[k].nummer(gegevens, rij, kolommen[k], nieuw));
        if (totaalKolom < 0)
            continue;
        const double waarde = gegevens.waardeOp(rij, totaalKolom).toDouble(); // no value counts as 0
        g.m_totaal += waarde;
        if (perKolom >= 0) {
            const QString soort = gegevens.tekstOp(rij, perKolom);
            auto it = std::find_if(g.m_totalenPer.begin(), g.m_totalenPer.end(),
                                   [&](const auto& t) { return t.first == soort; });
            if (it == g.m_totalenPer.end())
                g.m_totalenPer.emplace_back(soort, waarde);
            else
                it->second += waarde;
        }
    }
    // Sums of amounts kept as binary fractions, as the desk rounds them.
    g.m_totaal = Omzetten::rondBankiers(g.m_totaal, 10);
    for (auto& t : g.m_totalenPer)
        t.second = Omzetten::rondBankiers(t.second, 10);
    return g;
}

LijstGegevens LijstGegevens::uitRegels(const QStringList& regels)
{
    LijstGegevens g;
    g.m_kolommen = 1;
    for (const QString& r : regels)
        g.m_cellen.push_back(g.nieuweTekst(r));
    return g;
}

std::uint32_t LijstGegevens::nieuweTekst(QString tekst)
{
    m_teksten.push_back(std::move(tekst));
    return std::uint32_t(m_teksten.size() - 1);
}

void LijstGegevens::nieuweGroep(QStringList teksten)
{
    // A group that got no rows gives its place to the next.
    if (!m_groepen.empty() && m_groepen.back().eersteRij == rijen())
        m_groepen.pop_back();
    m_groepen.push_back({rijen(), std::move(teksten)});
}

void LijstGegevens::voegToe(std::initializer_list<QString> cellen, double bedrag)
{
    for (int k = 0; k < m_kolommen; ++k)
        m_cellen.push_back(nieuweTekst(k < int(cellen.size()) ? cellen.begin()[k] : QString()));
    m_totaal += bedrag;
}

int LijstGegevens::eindRij(int groep) const
{
    return std::size_t(groep + 1) < m_groepen.size() ? m_groepen[std::size_t(groep + 1)].eersteRij : rijen();
}

int LijstGegevens::groepVan(int rij) const
{
    const auto na = std::upper_bound(m_groepen.begin(), m_groepen.end(), rij,
                                     [](int r, const Groep& g) { return r < g.eersteRij; });
    return int(na - m_groepen.begin()) - 1;
}

BandRapport::BandRapport(const LijstOpmaak& opmaak, LijstGegevens gegevens, const QDate& datum)
    : m_opmaak(opmaak), m_gegevens(std::move(gegevens)), m_datum(datum)
{
}

BandRapport::BandRapport(BandRapport&&) noexcept = default;
BandRapport::~BandRapport() = default;

BandRapport::Schrift& BandRapport::schrift(const Lettertype& l, const QPaintDevice& apparaat) const
{
    for (const auto& s : m_schriften)
        if (s->is(l, apparaat))
            return *s;
    return *m_schriften.emplace_back(std::make_unique<Schrift>(l, apparaat));
}

const BandRapport::Indeling& BandRapport::indeling(const QPaintDevice& apparaat, const QRectF& blad) const
{
    const int dpi = apparaat.logicalDpiY();
    if (m_indeling.dpiY == dpi && m_indeling.dpiX == apparaat.logicalDpiX() &&
        m_indeling.blad == blad.size() && !m_indeling.paginas.empty())
        return m_indeling;
    m_indeling = {apparaat.logicalDpiX(), dpi, blad.size(), {}, {}, {}, {}, {}};

    const int n = m_gegevens.rijen();
    const double band = px(m_opmaak.hoogteDetail, dpi);
    Schrift& detail = schrift(m_opmaak.detail, apparaat);
    // A grown field keeps the room below its last line that the band leaves below a single line,
    // measured as the wrapping measures its lines.
    std::optional<double> onder;
    m_indeling.hoogten.assign(std::size_t(n), band);
    m_indeling.gegroeid.assign(std::size_t(n), 0);
    // Each text measured once, however many cells hold it; a text wrapped once per column.
    std::vector<double> breedten(m_gegevens.aantalTeksten(), -1);
    for (std::size_t k = 0; k < m_opmaak.kolommen.size(); ++k) {
        const LijstKolom& kolom = m_opmaak.kolommen[k];
        if (!kolom.groeit)
            continue;
        const double breedte = px(kolom.breedte, dpi);
        QHash<std::uint32_t, double> omslagen;
        for (int rij = 0; rij < n; ++rij) {
            // A text on one line keeps the band's height.
            const std::uint32_t nummer = m_gegevens.tekstNummer(rij, int(k));
            const QString& t = m_gegevens.tekst(rij, int(k));
            double& w = breedten[nummer];
            if (w < 0)
                w = detail.fm.horizontalAdvance(t);
            if (w <= breedte)
                continue;
            if (!onder)
                onder =
                    std::max(0.0, band - omslag(QStringLiteral("X"), detail.font, &apparaat, px(1440, dpi)));
            auto hoog = omslagen.constFind(nummer);
            if (hoog == omslagen.cend())
                hoog = omslagen.insert(nummer, omslag(t, detail.font, &apparaat, breedte));
            double& h = m_indeling.hoogten[std::size_t(rij)];
            h = std::max(h, *hoog + *onder);
            if (k < 8)
                m_indeling.gegroeid[std::size_t(rij)] |= std::uint8_t(1u << k);
        }
    }

    // Each group's head and foot, as tall as their growing fields make them.
    const GroepOpmaak* groep = m_opmaak.groep ? &*m_opmaak.groep : nullptr;
    const bool groepen = groep && m_gegevens.groepen() > 0;
    if (groepen) {
        const double koppen = groep->kolomKoppen ? px(m_opmaak.hoogtePaginaKop, dpi) : 0;
        for (int g = 0; g < m_gegevens.groepen(); ++g) {
            double kop = koppen, voet = 0;
            for (const GroepBand& band : groep->kop)
                kop += bandHoogte(band, g, apparaat);
            for (const GroepBand& band : groep->voet)
                voet += bandHoogte(band, g, apparaat);
            m_indeling.koppen.push_back(kop);
            m_indeling.voeten.push_back(voet);
        }
    }

    const double boven = px(LijstStijl::kMarge, dpi);
    const double voet = blad.height() - px(LijstStijl::kMarge, dpi) - px(m_opmaak.hoogtePaginaVoet, dpi);
    const double rapportVoet =
        m_opmaak.totaal
            ? px(kHoogteRapportVoet + kTotaalRegel * int(m_gegevens.totalenPer().size()), dpi)
            : 0;
    const double paginaKop = groep && groep->kolomKoppen ? 0 : px(m_opmaak.hoogtePaginaKop, dpi);
    Pagina pagina;
    double y = boven + px(m_opmaak.hoogteRapportKop, dpi) + paginaKop;
    const double eersteY = boven + paginaKop;
    int g = -1;
    for (int rij = 0; rij < n; ++rij) {
        double h = m_indeling.hoogten[std::size_t(rij)];
        bool begint = false;
        if (groepen) {
            // A group's head goes with its first row and its foot with its last.
            if (g + 1 < m_gegevens.groepen() && m_gegevens.eersteRij(g + 1) == rij)
                ++g;
            begint = g >= 0 && m_gegevens.eersteRij(g) == rij;
            if (begint)
                h += m_indeling.koppen[std::size_t(g)];
            if (g >= 0 && m_gegevens.eindRij(g) == rij + 1)
                h += m_indeling.voeten[std::size_t(g)];
        }
        // A line taller than a whole page still gets a page of its own rather than none.
        if (pagina.eindRij > pagina.eersteRij && (y + h > voet || (begint && groep->nieuwePagina))) {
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

void BandRapport::tekenPagina(QPainter& p, const QRectF& blad, int nummer, const QPaintDevice* maat) const
{
    const QPaintDevice& apparaat = maat ? *maat : *p.device();
    const int dpi = apparaat.logicalDpiY();
    const Indeling& ind = indeling(apparaat, blad);
    if (nummer < 1 || nummer > int(ind.paginas.size()))
        return;
    const Pagina& pagina = ind.paginas[std::size_t(nummer - 1)];
    const auto x = [&](int twips) { return blad.left() + px(LijstStijl::kMarge + twips, dpi); };
    const auto b = [&](int twips) { return px(twips, dpi); };
    double y = blad.top() + b(LijstStijl::kMarge);
    const Lettertype& basis = m_opmaak.detail;
    Schrift& detail = schrift(basis, apparaat);
    const auto schrijf = [&](const Lettertype& l, double links, double boven, double breedte,
                             const QString& t, Uitlijning u = Uitlijning::Links, Rand rand = Rand::Knipt,
                             const QColor& achtergrond = QColor()) {
        tekst(p, schrift(l, apparaat), apparaat, l.kleur, links, boven, breedte, t, u, rand, achtergrond);
    };

    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);

    if (nummer == 1 && m_opmaak.hoogteRapportKop > 0) {
        schrijf(LijstStijl::titel(LijstStijl::kTitel), x(m_opmaak.titelLinks), y + b(kTitelBoven),
                b(m_opmaak.rapportBreedte - m_opmaak.titelLinks), m_opmaak.titel, Uitlijning::Links,
                Rand::Knipt, Qt::white);
        if (!m_opmaak.ondertitel.isEmpty())
            schrijf(LijstStijl::titel(LijstStijl::kOndertitel), x(m_opmaak.ondertitelLinks),
                    y + b(kOndertitelBoven), b(m_opmaak.rapportBreedte - m_opmaak.ondertitelLinks),
                    m_opmaak.ondertitel, Uitlijning::Links, Rand::Knipt, Qt::white);
        if (m_opmaak.datum) {
            schrijf(basis, x(5490), y + b(kTitelBoven), b(6135 - 5490), QStringLiteral("Datum :"));
            schrijf(basis, x(6135), y + b(kTitelBoven), b(m_opmaak.rapportBreedte - 6135),
                    Omzetten::datumLang(m_datum));
        }
        y += b(m_opmaak.hoogteRapportKop);
    }

    // As the layout reserved it: with the headings under each group's head, none atop the page.
    if (m_opmaak.hoogtePaginaKop > 0 && !(m_opmaak.groep && m_opmaak.groep->kolomKoppen))
        y = tekenKoppen(p, apparaat, x(0), y);
    const GroepOpmaak* groep = m_opmaak.groep && m_gegevens.groepen() > 0 ? &*m_opmaak.groep : nullptr;

    // The detail lines share one font and pen. A text that fits its column is drawn as it is; only
    // a text that wraps is laid out, and only one wider than a column that does not grow is cut.
    p.setFont(detail.voor(*p.device()));
    p.setPen(basis.kleur);
    int g = groep ? m_gegevens.groepVan(pagina.eersteRij) : -1;
    for (int rij = pagina.eersteRij; rij < pagina.eindRij; ++rij) {
        if (groep) {
            if (g + 1 < m_gegevens.groepen() && m_gegevens.eersteRij(g + 1) == rij)
                ++g;
            if (g >= 0 && m_gegevens.eersteRij(g) == rij) {
                for (const GroepBand& band : groep->kop)
                    y += tekenBand(p, band, g, apparaat, x(0), y);
                if (groep->kolomKoppen)
                    y = tekenKoppen(p, apparaat, x(0), y);
                p.setFont(detail.voor(*p.device()));
                p.setPen(basis.kleur);
            }
        }
        const std::uint8_t gegroeid = ind.gegroeid[std::size_t(rij)];
        for (std::size_t k = 0; k < m_opmaak.kolommen.size(); ++k) {
            const LijstKolom& kolom = m_opmaak.kolommen[k];
            const QString& t = m_gegevens.tekst(rij, int(k));
            if (t.isEmpty())
                continue;
            const double breedte = b(kolom.breedte);
            const bool wraps = kolom.groeit && (k < 8 ? (gegroeid >> k) & 1u : detail.breedte(t) > breedte);
            if (wraps) {
                omslag(t, detail.font, &apparaat, breedte, &p, QPointF(x(kolom.links), y));
            } else if (kolom.groeit) { // drawn where the wrapping would draw its one line
                p.drawText(QPointF(x(kolom.links), y + detail.ascent), t);
            } else {
                const double w = detail.breedte(t);
                if (w > breedte && !kolom.groeit) {
                    tekst(p, detail, apparaat, basis.kleur, x(kolom.links), y, breedte, t, kolom.uitlijning);
                    continue;
                }
                double links = x(kolom.links);
                if (kolom.uitlijning == Uitlijning::Midden)
                    links += (breedte - w) / 2;
                else if (kolom.uitlijning == Uitlijning::Rechts)
                    links += breedte - w;
                p.drawText(QPointF(links, y + detail.ascent), t);
            }
        }
        y += ind.hoogten[std::size_t(rij)];
        if (groep && g >= 0 && m_gegevens.eindRij(g) == rij + 1) {
            for (const GroepBand& band : groep->voet)
                y += tekenBand(p, band, g, apparaat, x(0), y);
            p.setFont(detail.voor(*p.device()));
            p.setPen(basis.kleur);
        }
    }

    if (pagina.rapportVoet && m_opmaak.totaal) {
        const LijstTotaal& t = *m_opmaak.totaal;
        p.setPen(QPen(basis.kleur, std::max(1.0, b(15))));
        p.drawLine(QPointF(x(t.lijnLinks), y + b(kTotaalLijn)),
                   QPointF(x(t.lijnLinks + t.lijnBreedte), y + b(kTotaalLijn)));
        double regel = y + b(kTotaalTekst);
        for (const auto& [soort, bedrag] : m_gegevens.totalenPer()) {
            schrijf(basis, x(t.labelLinks), regel, b(t.waardeLinks - t.labelLinks),
                    QStringLiteral("Totaal ") + soort.toLower() + QStringLiteral(" :"));
            schrijf(basis, x(t.waardeLinks), regel, b(t.waardeBreedte), Omzetten::geldTekst(bedrag),
                    Uitlijning::Rechts);
            regel += b(kTotaalRegel);
        }
        schrijf(LijstStijl::kop(), x(t.labelLinks), regel, b(t.waardeLinks - t.labelLinks),
                QStringLiteral("Totaal :"));
        schrijf(basis, x(t.waardeLinks), regel, b(t.waardeBreedte), Omzetten::geldTekst(m_gegevens.totaal()),
                t.per.isEmpty() ? Uitlijning::Links : Uitlijning::Rechts);
        if (t.tekstBreedte > 0)
            schrijf(basis, x(t.tekstLinks), regel, b(t.tekstBreedte), m_gegevens.voetTekst());
    }

    if (m_opmaak.paginaVoet) {
        const PaginaVoet& v = *m_opmaak.paginaVoet;
        const double voetY = blad.bottom() - b(LijstStijl::kMarge) - b(m_opmaak.hoogtePaginaVoet);
        schrijf(basis, x(v.blz), voetY, b(v.nummer - v.blz), QStringLiteral("blz."));
        // The "/" a little left of its place, so that it reads as "3 / 7" and not as "3 /7".
        schrijf(basis, x(v.nummer), voetY, b(v.streep - v.nummer - 90), QString::number(nummer),
                Uitlijning::Rechts);
        schrijf(basis, x(v.streep - 45), voetY, b(120), QStringLiteral("/"), Uitlijning::Midden);
        schrijf(basis, x(v.totaal), voetY, b(m_opmaak.rapportBreedte - v.totaal),
                QString::number(ind.paginas.size()));
    }
    p.restore();
}

double BandRapport::tekenKoppen(QPainter& p, const QPaintDevice& apparaat, double links, double y) const
{
    const int dpi = apparaat.logicalDpiY();
    const Lettertype kop = LijstStijl::kop();
    Schrift& s = schrift(kop, apparaat);
    if (m_opmaak.bandBreedte > 0)
        p.fillRect(QRectF(links, y, px(m_opmaak.bandBreedte, dpi), px(kPaginaBand, dpi)), LijstStijl::kBand);
    // Only detail fields are cut at their column's edge: a heading wider than its column
    // ("Openstaande lidgelden") is printed whole.
    for (const LijstKolom& k : m_opmaak.kolommen)
        tekst(p, s, apparaat, kop.kleur, links + px(k.links, dpi), y + px(kKopBoven, dpi), px(k.breedte, dpi),
              k.kop, k.uitlijning, Rand::Niet);
    return y + px(m_opmaak.hoogtePaginaKop, dpi);
}

namespace {

// A group's text with its own line breaks, as the text layout breaks lines.
QString metRegels(QString t)
{
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return t;
}

} // namespace

double BandRapport::bandHoogte(const GroepBand& band, int groep, const QPaintDevice& apparaat) const
{
    const int dpi = apparaat.logicalDpiY();
    double h = px(band.hoogte, dpi);
    for (const GroepVeld& veld : band.velden) {
        const QString t = m_gegevens.groepTekst(groep, veld.tekst);
        if (veld.groeit && !t.isEmpty())
            h = std::max(h, px(veld.boven, dpi) + omslag(metRegels(t), schrift(veld.letter, apparaat).font,
                                                         &apparaat, px(veld.breedte, dpi)));
    }
    return h;
}

// Draws the band and gives its height, measured as bandHoogte measures it.
double BandRapport::tekenBand(QPainter& p, const GroepBand& band, int groep, const QPaintDevice& apparaat,
                              double links, double y) const
{
    const int dpi = apparaat.logicalDpiY();
    double h = px(band.hoogte, dpi);
    p.save();
    if (band.lijnBreedte > 0) {
        p.setPen(QPen(m_opmaak.detail.kleur, std::max(1.0, px(15, dpi))));
        p.drawLine(QPointF(links + px(band.lijnLinks, dpi), y),
                   QPointF(links + px(band.lijnLinks + band.lijnBreedte, dpi), y));
    }
    for (const GroepVeld& veld : band.velden) {
        const QString t = m_gegevens.groepTekst(groep, veld.tekst);
        if (t.isEmpty())
            continue;
        Schrift& s = schrift(veld.letter, apparaat);
        const double x = links + px(veld.links, dpi), boven = y + px(veld.boven, dpi);
        if (veld.groeit) {
            p.setPen(veld.letter.kleur);
            h = std::max(h, px(veld.boven, dpi) + omslag(metRegels(t), s.font, &apparaat,
                                                         px(veld.breedte, dpi), &p, QPointF(x, boven)));
        } else {
            tekst(p, s, apparaat, veld.letter.kleur, x, boven, px(veld.breedte, dpi), t, veld.uitlijning);
        }
    }
    p.restore();
    return h;
}
