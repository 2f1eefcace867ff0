#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QPaintDevice;

// The drawing surface of a barcode: a white raster image whose width the renderer sets, with a font
// for the caption. Sizes are in pixels; the top-left is (0, 0). It holds pure black and white only.
class BarcodeOppervlak {
public:
    BarcodeOppervlak(int breedte, int hoogte);

    int ScaleWidth() const { return m_beeld.width(); }
    int ScaleHeight() const { return m_beeld.height(); }
    int ScaleTop() const { return 0; }
    int ScaleLeft() const { return 0; }
    void setScaleWidth(int breedte); // keeps what is drawn, white where it grows
    void setScaleHeight(int hoogte);

    QFont font() const { return m_font; }
    void setFont(const QFont& f); // drawn without anti-aliasing, whatever `f` asks
    double TextHeight(const QString& tekst) const;
    double TextWidth(const QString& tekst) const;

    void Cls(); // all white
    // Fills the columns x1 up to (not including) x2 and the rows y1 up to y2.
    void vul(double x1, double y1, double x2, double y2, const QColor& kleur);
    void Print(double x, double y, const QString& tekst);

    const QImage& beeld() const { return m_beeld; }

private:
    QImage m_beeld;
    QFont m_font;
};

// Draws the text as a Code 39 barcode (2:1, start and stop "*") with the text centred under it,
// and sets the surface's width to hold it exactly: (13 x (k + 2) + 2) x n pixels for k encodable
// characters, n being the surface height / 40 (at least 1). An empty text only clears the surface.
void TekenBarcode39(const QString& tekst, BarcodeOppervlak& oppervlak);

// The token pattern of a character code 0..90 ("1" narrow bar, "2" wide bar, " " extra gap);
// empty for a character without a pattern. Codes 1 and 2 are the start and stop markers.
QString Barcode39Patroon(int code);

// The three sizes of the barcode window: 0 Klein, 1 Medium, 2 Groot.
struct BarcodeMaat {
    int hoogte;
    int puntgrootte;
};
BarcodeMaat BarcodeMaatVan(int index);
QFont BarcodeFont(int puntgrootte); // the caption font: a sans serif, bold

// The barcode of a text at one of the three sizes, as the barcode window draws it.
QImage MaakBarcode(const QString& tekst, int maat);

// A barcode picture on paper at the size it has on the screen: at the top left of the page's printable
// area, 96 pixels to the inch, each pixel a whole number of device pixels so that every bar keeps its
// width against the others (a scanner reads the ratios).
void TekenBarcodeOpPagina(const QImage& barcode, QPainter& p, const QPaintDevice& pagina);
