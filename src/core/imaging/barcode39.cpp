/*
 * Turns a text into a Code 39 picture for the screen and scales such a picture onto a printed
 * page. The static width table becomes token patterns once, on first use. The drawing routine
 * measures the caption in the surface's font, lays the bars from left to right through rounded
 * rectangle fills, trims the surface to the width used and prints the caption last. The font must
 * therefore be set before drawing, as the bar height depends on it, and the surface height must be
 * final too, as the bar width follows from it.
 */
#include "imaging/barcode39.h"

#include "data/omzetten.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The standard Code 39 widths of the 43 data characters and "*": bar, gap, bar, ... bar,
// 1 for a wide element.
const struct {
    char teken;
    const char* breedtes;
} kStandaard[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
    {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"}, {'*', "010010100"},
};

// The token form: each bar gives "1" or "2"; a wide gap puts a blank in front of the next bar.
QString tokens(const char* breedtes)
{
    QString t;
    // Even positions are bars, odd ones gaps. For '0', "000110100" becomes "11 221": the wide gap
    // at position 3 gives the blank, the wide bars at 4 and 6 give the twos. A narrow gap leaves
    // no token because the renderer puts one before each bar.
    for (int i = 0; i < 9; ++i) {
        const bool breed = breedtes[i] == '1';
        if (i % 2 == 0)
            t += breed ? QLatin1Char('2') : QLatin1Char('1');
        else if (breed)
            t += QLatin1Char(' ');
    }
    return t;
}

// Indexed by character code, with 'Z' (90) as the highest. Codes without a table entry keep an
// empty string, so they draw nothing and take no width.
const std::array<QString, 91>& patronen()
{
    static const std::array<QString, 91> tabel = [] {
        std::array<QString, 91> t;
        for (const auto& p : kStandaard)
            t[std::size_t(static_cast<unsigned char>(p.teken))] = tokens(p.breedtes);
        t[1] = t[2] = t[std::size_t('*')]; // the internal start and stop markers
        return t;
    }();
    return tabel;
}

} // namespace

QString Barcode39Patroon(int code)
{
    return code >= 0 && code <= 90 ? patronen()[std::size_t(code)] : QString();
}

BarcodeOppervlak::BarcodeOppervlak(int breedte, int hoogte)
    : m_beeld(qMax(1, breedte), qMax(1, hoogte), QImage::Format_RGB32)
{
    m_beeld.fill(Qt::white);
}

// A width below 1 becomes 1, since an image without columns cannot be painted on. Shrinking cuts
// off the right-hand side.
void BarcodeOppervlak::setScaleWidth(int breedte)
{
    breedte = qMax(1, breedte);
    if (breedte == m_beeld.width())
        return;
    QImage nieuw(breedte, m_beeld.height(), QImage::Format_RGB32);
    nieuw.fill(Qt::white);
    QPainter p(&nieuw);
    p.drawImage(0, 0, m_beeld);
    p.end();
    m_beeld = nieuw;
}

void BarcodeOppervlak::setScaleHeight(int hoogte)
{
    hoogte = qMax(1, hoogte);
    if (hoogte == m_beeld.height())
        return;
    QImage nieuw(m_beeld.width(), hoogte, QImage::Format_RGB32);
    nieuw.fill(Qt::white);
    QPainter p(&nieuw);
    p.drawImage(0, 0, m_beeld);
    p.end();
    m_beeld = nieuw;
}

// The text plays no part: the result is the line height of the font, measured at the resolution of
// the image that Print draws on.
double BarcodeOppervlak::TextHeight(const QString&) const
{
    return QFontMetricsF(m_font, &m_beeld).height();
}

double BarcodeOppervlak::TextWidth(const QString& tekst) const
{
    return QFontMetricsF(m_font, &m_beeld).horizontalAdvance(tekst);
}

void BarcodeOppervlak::setFont(const QFont& f)
{
    // Only black and white: a grey fringe around the caption would show against a coloured
    // background once white is transparent in a GIF.
    m_font = f;
    m_font.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::NoAntialias));
}

void BarcodeOppervlak::Cls()
{
    m_beeld.fill(Qt::white);
}

// Edges are rounded before filling, so two rectangles sharing an edge neither overlap nor leave a
// gap. Empty or reversed ones draw nothing, and parts outside the image are clipped.
void BarcodeOppervlak::vul(double x1, double y1, double x2, double y2, const QColor& kleur)
{
    const int links = int(std::lround(x1)), rechts = int(std::lround(x2));
    const int boven = int(std::lround(y1)), onder = int(std::lround(y2));
    if (rechts <= links || onder <= boven)
        return;
    const QRgb rgb = kleur.rgb();
    for (int y = qMax(0, boven); y < qMin(onder, m_beeld.height()); ++y) {
        auto* rij = reinterpret_cast<QRgb*>(m_beeld.scanLine(y));
        for (int x = qMax(0, links); x < qMin(rechts, m_beeld.width()); ++x)
            rij[x] = rgb;
    }
}

void BarcodeOppervlak::Print(double x, double y, const QString& tekst)
{
    QPainter p(&m_beeld);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(m_font);
    p.setPen(Qt::black);
    const QFontMetricsF fm(m_font, &m_beeld);
    // `y` is the top of the text, while drawText expects the baseline, hence the added ascent.
    p.drawText(QPointF(x, y + fm.ascent()), tekst);
}

void TekenBarcode39(const QString& tekst, BarcodeOppervlak& opp)
{
    if (tekst.isEmpty()) {
        opp.Cls();
        return;
    }
    const QString boven = tekst.toUpper();
    opp.Cls();
    // The narrow width in pixels: a height of 56 gives 1.4 and so 1, 96 gives 2, 120 gives 3.
    const int n = qMax(1, int(Omzetten::rondBankiers(opp.ScaleHeight() / 40.0, 0)));
    const double h = opp.TextHeight(boven);
    const double w = opp.TextWidth(boven);
    const QString symbool = QChar(1) + boven + QChar(2);
    const int lengte = int(symbool.size());
    const double barBoven = opp.ScaleTop();
    // The bars leave 1.5 line heights free: a quarter above the caption, the caption itself and a
    // quarter below it.
    const double barOnder = opp.ScaleTop() + opp.ScaleHeight() - 1.5 * h;
    // A provisional width of 16.5 x n per symbol, more than the 13 x n one needs, because fills
    // beyond the image would be clipped away.
    opp.setScaleWidth(int(std::ceil(lengte * 1.1 * (15 * n))));

    double x = opp.ScaleLeft();
    for (const QChar teken : symbool) {
        int code = teken.unicode();
        // Entry 0 is empty, so a character beyond the table is skipped in the bars though it still
        // appears in the caption.
        if (code > 90)
            code = 0;
        for (const QChar token : patronen()[std::size_t(code)]) {
            if (token == QLatin1Char(' ')) {
                opp.vul(x, barBoven, x + n, barOnder, Qt::white);
                x += n;
                continue;
            }
            // This narrow gap before each bar also separates one symbol from the next. A symbol
            // thus takes 13 x n: six narrow elements, three double ones and this leading gap.
            opp.vul(x, barBoven, x + n, barOnder, Qt::white);
            x += n;
            const int breed = token == QLatin1Char('2') ? 2 * n : n;
            opp.vul(x, barBoven, x + breed, barOnder, Qt::black);
            x += breed;
        }
    }
    opp.vul(x, barBoven, x + n, barOnder, Qt::white);
    x += n;
    // Trims to the final width before the caption is centred on it. "A1" with n = 2 gives (13 x 4
    // + 2) x 2 = 108 pixels.
    opp.setScaleWidth(int(x) + n);
    opp.Print((opp.ScaleWidth() - w) / 2, barOnder + 0.25 * h, boven);
}

BarcodeMaat BarcodeMaatVan(int index)
{
    switch (index) {
    case 0:
        return {56, 8};
    case 1:
        return {96, 10};
    // Any index other than 0 or 1 gets the largest size.
    default:
        return {120, 14};
    }
}

QFont BarcodeFont(int puntgrootte)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPointSize(puntgrootte);
    f.setStyleStrategy(QFont::NoAntialias); // a barcode picture holds black and white only
    return f;
}

QImage MaakBarcode(const QString& tekst, int maat)
{
    const BarcodeMaat m = BarcodeMaatVan(maat);
    // The 300 only lasts for an empty text, which yields a blank picture of that width; otherwise
    // the renderer sets its own.
    BarcodeOppervlak opp(300, m.hoogte);
    opp.setFont(BarcodeFont(m.puntgrootte));
    TekenBarcode39(tekst, opp);
    return opp.beeld();
}

void TekenBarcodeOpPagina(const QImage& barcode, QPainter& p, const QPaintDevice& pagina)
{
    // Rounds to whole device pixels per picture pixel, at least 1: 300 dpi gives 3.125 and so 3.
    // Smoothing stays off below so that bar edges remain sharp.
    const auto schaal = [](int dpi) { return std::max(1, qRound(dpi / 96.0)); };
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, barcode.width() * schaal(pagina.logicalDpiX()),
                      barcode.height() * schaal(pagina.logicalDpiY())),
                barcode);
    p.restore();
}
