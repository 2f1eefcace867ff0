// Writing a 2000 x 2000 picture as GIF, true-colour and indexed, against giflib's encoder
// (EGifPutLine on the same indexed pixels) in the same run; and drawing a barcode at "Groot".
#include "imaging/barcode39.h"
#include "imaging/gif.h"

#include "verzamelaar.h"
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <gif_lib.h>

namespace {

// Width and height of every picture made here. The loops that fill and copy pixels use it
// directly, so all three pictures must keep this size.
constexpr int kZijde = 2000;
QString gMap;
QImage gWareKleuren, gGeindexeerd, gKubus;

// A picture like a scanned cover: soft gradients with some grain.
QImage maakWareKleuren()
{
    QImage beeld(kZijde, kZijde, QImage::Format_RGB32);
    // A fixed seed gives the same grain on every run, so the encoders keep getting the same pixels
    // to compress.
    QRandomGenerator r(11);
    for (int y = 0; y < kZijde; ++y) {
        auto* rij = reinterpret_cast<QRgb*>(beeld.scanLine(y));
        for (int x = 0; x < kZijde; ++x) {
            // One grain value shifts red and green alike and leaves blue smooth. At x = 1999 with
            // grain 23, red is 249 + 23 = 272 and wraps to 16; blue reaches at most 3998 / 16 =
            // 249 and does not wrap.
            const int korrel = int(r.bounded(24));
            rij[x] = qRgb((x / 8 + korrel) % 256, (y / 8 + korrel) % 256, ((x + y) / 16) % 256);
        }
    }
    return beeld;
}

QImage maakGeindexeerd()
{
    QImage beeld(kZijde, kZijde, QImage::Format_Indexed8);
    QVector<QRgb> palet;
    for (int i = 0; i < 256; ++i)
        palet << qRgb(i, 255 - i, (i * 7) % 256);
    beeld.setColorTable(palet);
    QRandomGenerator r(12);
    // The XOR can exceed a byte and the cast keeps its low eight bits: at x = 1999, y = 0 it is
    // 399, stored as 143 when no grain is added.
    for (int y = 0; y < kZijde; ++y)
        for (int x = 0; x < kZijde; ++x)
            beeld.scanLine(y)[x] = uchar(((x / 5) ^ (y / 7)) + (r.bounded(4) == 0 ? r.bounded(8) : 0));
    return beeld;
}

void giflib(const QImage& idx, const char* naam)
{
    int fout = 0;
    // With false an existing file is overwritten; the same name comes back on every round.
    GifFileType* gif = EGifOpenFileName(
        (gMap + QLatin1Char('/') + QLatin1String(naam)).toLocal8Bit().constData(), false, &fout);
    GifColorType kleuren[256];
    for (int i = 0; i < 256; ++i) {
        // A colour table shorter than 256 is filled up with black, since GifMakeMapObject accepts
        // only a power of two as its count.
        const QRgb c = i < idx.colorTable().size() ? idx.colorTable()[i] : 0;
        kleuren[i] = {GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    ColorMapObject* kaart = GifMakeMapObject(256, kleuren);
    // giflib copies the map here, so kaart remains ours and is freed separately at the end.
    EGifPutScreenDesc(gif, idx.width(), idx.height(), 8, 0, kaart);
    // Without a map of its own the picture uses the screen's colours. It is not interlaced, so the
    // lines must follow from top to bottom.
    EGifPutImageDesc(gif, 0, 0, idx.width(), idx.height(), false, nullptr);
    for (int y = 0; y < idx.height(); ++y)
        EGifPutLine(gif, const_cast<GifPixelType*>(idx.constScanLine(y)), idx.width());
    EGifCloseFile(gif, &fout);
    GifFreeMapObject(kaart);
}

} // namespace

int main(int argc, char* argv[])
{
    // Must come before QGuiApplication, which loads its platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir map;
    gMap = map.path();
    gWareKleuren = maakWareKleuren();
    gGeindexeerd = maakGeindexeerd();
    // giflib gets the true-colour picture as our writer indexes it: the same pixels for both.
    gKubus = QImage(kZijde, kZijde, QImage::Format_Indexed8);
    gKubus.setColorTable(GIF::kubusPalet());
    // Done once, before the measuring: giflib's time holds no colour matching, whereas SaveGIF is
    // handed the unindexed picture.
    for (int y = 0; y < kZijde; ++y)
        for (int x = 0; x < kZijde; ++x)
            gKubus.scanLine(y)[x] = uchar(GIF::kubusIndex(gWareKleuren.pixel(x, y)));

    Verzamelaar m;
    m.voegToe("Ons ware kleuren", [&] {
        GIF gif;
        gif.SaveGIF(gWareKleuren, gMap + QStringLiteral("/ons1.gif"), false, 0);
    });
    m.voegToe("giflib ware kleuren", [&] { giflib(gKubus, "giflib1.gif"); });
    m.voegToe("Ons geindexeerd", [&] {
        GIF gif;
        gif.SaveGIF(gGeindexeerd, gMap + QStringLiteral("/ons2.gif"), false, 0);
    });
    m.voegToe("giflib geindexeerd", [&] { giflib(gGeindexeerd, "giflib2.gif"); });
    m.voegToe("Barcode Groot", [&] { bewaar(MaakBarcode(QStringLiteral("ABCD-0001 $/+%.X"), 2)); });
    m.meet();

    Rapport r(m, "GIF-schrijver en barcode");
    r.ratio("Ons ware kleuren", "giflib ware kleuren", 0.9);
    r.ratio("Ons geindexeerd", "giflib geindexeerd", 1.0);
    r.toon("giflib ware kleuren");
    r.toon("giflib geindexeerd");
    r.absoluut("Barcode Groot", 1.0);
    r.uitleg("Ons ...", "GIF::SaveGIF van een beeld van 2000 x 2000, ware kleuren (geindexeerd door ons) en "
                        "geindexeerd");
    r.uitleg("giflib ...", "EGifPutLine op dezelfde geindexeerde pixels");
    r.uitleg("Barcode Groot", "MaakBarcode van 15 tekens in de maat Groot");
    r.druk();
    return 0;
}
