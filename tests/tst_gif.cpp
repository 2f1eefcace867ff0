// The GIF writer: exact bytes against a literal reading of the encoding rules, pixels read back
// by independent decoders (Qt's reader, giflib's gif2rgb), header fields, progress and refusals.
#include "data/fout.h"
#include "imaging/gif.h"
#include "support/bestanden.h"
#include "support/decoders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <string>

namespace {

// The encoding rules written out as literally as they read: a text-keyed dictionary of three-digit
// indices and a bit-by-bit sub-block buffer. Slow, and independent of the real writer.
QByteArray referentieLzw(const QImage& rijen)
{
    QByteArray bestand;
    // buffer[0] counts the data bytes of the sub-block being filled and the data starts at
    // buffer[1], so 256 bytes hold the length byte plus the most it can count, 255.
    QByteArray buffer(256, 0);
    // 8 means the current byte is full, so the very first bit opens a data byte: the count goes
    // from 0 to 1 and buffer[1] is the first byte used.
    int bitPos = 8;
    const auto schrijfCode = [&](int code) {
        // Codes keep nine bits throughout. The dictionary stops at code 510, below the point where
        // a decoder would switch to ten.
        for (int bit = 0; bit < 9; ++bit) {
            if (bitPos == 8) {
                // A full sub-block goes out whole, length byte included. The new one starts with
                // count 1, because the bit that caused the flush needs a byte straight away.
                if (static_cast<unsigned char>(buffer[0]) == 255) {
                    bestand.append(buffer);
                    buffer.fill(0);
                    buffer[0] = 1;
                } else {
                    buffer[0] = char(static_cast<unsigned char>(buffer[0]) + 1);
                }
                // Bits are only OR-ed in below, so a byte has to start at zero.
                buffer[static_cast<unsigned char>(buffer[0])] = 0;
                bitPos = 0;
            }
            // Lowest bit first. A clear code 256 at the start of the data gives the bytes 00 01:
            // eight zero bits fill the first byte and bit 8 lands in bit 0 of the second.
            if (code & (1 << bit))
                buffer[static_cast<unsigned char>(buffer[0])] =
                    char(static_cast<unsigned char>(buffer[static_cast<unsigned char>(buffer[0])]) |
                         (1 << bitPos));
            ++bitPos;
        }
    };
    // Maps a string of pixel indices to its code. Three digits for each index keep the keys
    // unambiguous: 1 then 23 is "001023", 12 then 3 is "012003".
    std::map<std::string, int> woordenboek;
    const auto sleutel = [](int i) {
        char s[4];
        std::snprintf(s, sizeof s, "%03d", i);
        return std::string(s);
    };
    for (int y = 0; y < rijen.height(); ++y) {
        const uchar* rij = rijen.constScanLine(y);
        // Each row begins with a clear code and an empty dictionary, so no string runs on from one
        // row into the next.
        schrijfCode(256);
        woordenboek.clear();
        int prefix = rij[0];
        // s starts empty although prefix already holds the first pixel. The first pair of a row is
        // therefore stored under its second pixel alone: for 5, 7 the key is "007" with code 258.
        // Later lookups have at least six digits and never match it, so 5, 7, 5, 7 is written as
        // 256, 5, 7, 5, 7. The byte comparisons depend on this.
        std::string s;
        for (int x = 1; x < rijen.width(); ++x) {
            const int k = rij[x];
            const std::string t = s + sleutel(k);
            // A known string is only extended. Nothing is written until a pixel comes that makes
            // it unknown.
            if (auto it = woordenboek.find(t); it != woordenboek.end()) {
                prefix = it->second;
                s = t;
            } else if (woordenboek.size() < 253) {
                // The size before insertion gives the next free code. 256 and 257 are taken by
                // clear and end, so the codes run from 258 up to 258 + 252 = 510.
                const int code = 258 + int(woordenboek.size());
                woordenboek[t] = code;
                schrijfCode(prefix);
                s = sleutel(k);
                prefix = k;
            } else {
                // With 253 entries the new string is not stored. The pending prefix goes out
                // first, then the clear code, and pixel k starts the next string; in the other
                // order the decoder would read the prefix against an emptied dictionary.
                schrijfCode(prefix);
                schrijfCode(256);
                woordenboek.clear();
                s = sleutel(k);
                prefix = k;
            }
        }
        // The last string of the row is still pending here. In a row of one pixel the loop above
        // does not run, and this is the only code after the clear.
        schrijfCode(prefix);
    }
    schrijfCode(257);
    // Cuts the last sub-block to its length byte and used bytes. The zero block and the trailer
    // are left out, so callers compare without the last two bytes of the file.
    bestand.append(buffer.left(static_cast<unsigned char>(buffer[0]) + 1));
    return bestand;
}

// Borrows the palette and the colour mapping from GIF itself. Tests that compare through this
// picture check the encoding and the palette written, but not which cube colour is chosen for a
// pixel.
QImage naarKubus(const QImage& bron)
{
    QImage uit(bron.size(), QImage::Format_Indexed8);
    uit.setColorTable(GIF::kubusPalet());
    for (int y = 0; y < bron.height(); ++y)
        for (int x = 0; x < bron.width(); ++x)
            uit.setPixel(x, y, uint(GIF::kubusIndex(bron.pixel(x, y))));
    return uit;
}

// Noise from a fixed seed, so a failing row gives the same picture again. Runs are rare in it,
// which fills the dictionary quickly and makes wide rows restart it halfway.
QImage ruis(int b, int h, bool geindexeerd, quint32 zaad)
{
    QRandomGenerator r(zaad);
    if (geindexeerd) {
        QImage beeld(b, h, QImage::Format_Indexed8);
        QVector<QRgb> palet;
        for (int i = 0; i < 256; ++i)
            palet << qRgb(int(r.bounded(256)), int(r.bounded(256)), int(r.bounded(256)));
        beeld.setColorTable(palet);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < b; ++x)
                beeld.scanLine(y)[x] = uchar(r.bounded(256));
        return beeld;
    }
    QImage beeld(b, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x)
            beeld.setPixel(x, y, qRgb(int(r.bounded(256)), int(r.bounded(256)), int(r.bounded(256))));
    return beeld;
}

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The casts matter where char is signed: the bytes 2C 01 give 0x2C + 256 = 300, but a byte of 0x80
// or more would be extended with ones and spoil the sum.
int le16(const QByteArray& b, int pos)
{
    return static_cast<unsigned char>(b[pos]) | (static_cast<unsigned char>(b[pos + 1]) << 8);
}

// The colour each pixel should have once decoded.
QImage verwacht(const QImage& bron)
{
    // An indexed picture keeps its own palette and everything else goes through the cube. The
    // conversion to RGB32 drops alpha, so only colours are compared.
    const QImage idx = bron.format() == QImage::Format_Indexed8 ? bron : naarKubus(bron);
    return idx.convertToFormat(QImage::Format_RGB32);
}

// A picture of every kind the writer is given, filled from a seed: gradients with grain, so that
// rows have runs as well as noise, and alpha that is neither 0 nor 255 where the format has it.
QImage gevuld(int b, int h, QImage::Format formaat, quint32 zaad)
{
    // The sums in vastgelegdeBytes rest on this sequence of draws. Adding, dropping or moving one
    // changes the pictures, and so the recorded sums.
    QRandomGenerator r(zaad);
    QImage argb(b, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x) {
            // One grain value is shared by the three channels of a pixel. A separate draw for
            // alpha is made only where (x * 7 + y) is a multiple of 5.
            const int korrel = int(r.bounded(40));
            argb.setPixel(x, y,
                          qRgba((x * 3 + korrel) % 256, (y * 5 + korrel) % 256, (x + y + korrel) % 256,
                                (x * 7 + y) % 5 == 0 ? int(r.bounded(256)) : 255));
        }
    if (formaat == QImage::Format_Indexed8) {
        // A short palette: the entries after it are written black.
        QImage idx(b, h, QImage::Format_Indexed8);
        QVector<QRgb> palet;
        for (int i = 0; i < 40; ++i)
            palet << qRgb(int(r.bounded(256)), int(r.bounded(256)), int(r.bounded(256)));
        idx.setColorTable(palet);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < b; ++x)
                idx.scanLine(y)[x] = uchar((x / 4 + y / 3 + (r.bounded(6) == 0 ? r.bounded(40) : 0)) % 40);
        return idx;
    }
    return argb.convertToFormat(formaat);
}

QByteArray sha1(const QByteArray& b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex();
}

} // namespace

// Qt Test runs each private slot as a test and repeats it for every row of the slot with the same
// name and _data. The tests share one temporary folder, and some reuse a file name, so each has to
// write its file before reading it.
class TstGif : public QObject {
    Q_OBJECT
    QTemporaryDir map;
    QString pad(const char* naam) { return map.filePath(QString::fromLatin1(naam)); }

private slots:
    void beelden_data()
    {
        QTest::addColumn<QImage>("bron");
        QTest::addColumn<bool>("trans");
        QTest::newRow("ware kleuren, ruis 1000 x 1000") << ruis(1000, 1000, false, 1) << false;
        QTest::newRow("geïndexeerd, ruis") << ruis(300, 200, true, 2) << false;
        QTest::newRow("geïndexeerd, transparant") << ruis(64, 64, true, 3) << true;
        // The narrowest case: each row is one clear code and one index, and no pair is ever
        // formed.
        QTest::newRow("1 pixel breed") << ruis(1, 37, false, 4) << false;
        QTest::newRow("1 rij") << ruis(777, 1, false, 5) << true;
        QImage vlak(513, 20, QImage::Format_RGB32);
        vlak.fill(qRgb(200, 30, 90));
        QTest::newRow("lange gelijke rijen") << vlak << false;
        QImage streep(300, 12, QImage::Format_RGB32);
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 12; ++y)
                streep.setPixel(x, y, (x / 3 + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        QTest::newRow("zwart-wit") << streep << true;
    }
    void beelden()
    {
        QFETCH(QImage, bron);
        QFETCH(bool, trans);
        const QString bestand = pad("b.gif");
        GIF gif;
        QVERIFY(gif.SaveGIF(bron, bestand, trans, 0xFFFFFF));
        const QByteArray b = lees(bestand);

        // The bytes are exactly those of the rules.
        const QImage idx = bron.format() == QImage::Format_Indexed8 ? bron : naarKubus(bron);
        // The offset of the first sub-block: signature 6, screen descriptor 7, palette 256 * 3 =
        // 768, the extension of 8 if there is one, image descriptor 10 and code size 1. That makes
        // 792 without and 800 with transparency.
        const int data = 6 + 7 + 768 + (trans ? 8 : 0) + 10 + 1;
        QCOMPARE(b.mid(data, b.size() - data - 2), referentieLzw(idx));
        // The empty sub-block that ends the picture data, then the trailer that ends the file.
        QCOMPARE(b.right(2), QByteArray("\x00\x3B", 2));

        // Qt's own reader sees the same pixels.
        QImage terug(bestand);
        QVERIFY(!terug.isNull());
        QImage zonderAlfa = terug.convertToFormat(QImage::Format_RGB32);
        // With transparency only the size is compared through Qt. The colours of those rows are
        // checked through gif2rgb below.
        if (trans) {
            // The transparent colour reads back as transparent; compare the others.
            QCOMPARE(terug.size(), bron.size());
        } else {
            QCOMPARE(zonderAlfa, verwacht(bron));
        }

        // And giflib's gif2rgb, a decoder of its own.
        QByteArray rgb;
        // With -1 the tool writes a single file of bare red, green and blue bytes, without a
        // header, so a pixel sits at (y * width + x) * 3.
        QCOMPARE(Decoders::voerUit(QStringLiteral("gif2rgb"),
                                   {QStringLiteral("-1"), QStringLiteral("-o"), pad("uit.rgb"), bestand}),
                 0);
        rgb = lees(pad("uit.rgb"));
        const QImage v = verwacht(bron);
        // Must hold before the loop, which indexes rgb by the dimensions of v.
        QCOMPARE(rgb.size(), qsizetype(v.width()) * v.height() * 3);
        bool gelijk = true;
        for (int y = 0; y < v.height() && gelijk; ++y)
            for (int x = 0; x < v.width() && gelijk; ++x) {
                const int i = (y * v.width() + x) * 3;
                const QRgb c = v.pixel(x, y);
                gelijk = static_cast<unsigned char>(rgb[i]) == qRed(c) &&
                         static_cast<unsigned char>(rgb[i + 1]) == qGreen(c) &&
                         static_cast<unsigned char>(rgb[i + 2]) == qBlue(c);
            }
        QVERIFY(gelijk);
    }

    // The whole file, byte for byte, as the writer wrote it before it converted colours row by row
    // and packed its codes straight into the sub-blocks; read back by giflib with the colours the
    // picture has once made 32-bit, which is how every format reaches the colour cube.
    void vastgelegdeBytes_data()
    {
        QTest::addColumn<QImage>("bron");
        QTest::addColumn<bool>("trans");
        QTest::addColumn<QByteArray>("som");
        const auto rij = [](const char* naam, const QImage& beeld, bool trans, const char* som) {
            QTest::newRow(naam) << beeld << trans << QByteArray(som);
        };
        rij("RGB32 640 x 480", gevuld(640, 480, QImage::Format_RGB32, 21), false,
            "3878651724d9a2fea63194ab70a6186ed92d551d");
        rij("ARGB32, halfdoorzichtig", gevuld(333, 101, QImage::Format_ARGB32, 22), false,
            "1c895eeb6e2c27bcb217301c0e12b81e7f95d385");
        rij("ARGB32 premultiplied", gevuld(250, 77, QImage::Format_ARGB32_Premultiplied, 23), true,
            "51aa94a55bf2e60a1c160efcf71f426fe5c9a499");
        rij("RGB888", gevuld(301, 65, QImage::Format_RGB888, 24), false,
            "76c9c979415520a5bddab6dae5b6f5f758a6d542");
        rij("RGB16", gevuld(128, 128, QImage::Format_RGB16, 25), false,
            "942cc0a8b316521866b6ae3622d16d4589838248");
        rij("grijs", gevuld(199, 50, QImage::Format_Grayscale8, 26), true,
            "cf23c1db7090086d726bfd66a0864a5664a5af17");
        rij("zwart-wit (mono)", gevuld(97, 31, QImage::Format_Mono, 27), false,
            "1ebdfc6828df47a8cb8684df900662e9c2642932");
        rij("geïndexeerd, kort palet", gevuld(500, 90, QImage::Format_Indexed8, 28), true,
            "2cbee71418a673c17c06d5225dcdb3c02536717d");
        // The smallest file: clear, one index and end make 27 bits, so the data is a single
        // sub-block of 4 bytes.
        rij("1 x 1", gevuld(1, 1, QImage::Format_RGB32, 29), false,
            "d6352b64cc4a06fc7a2fc81523a0f8eef359cedd");
        rij("2 pixels breed", gevuld(2, 300, QImage::Format_RGB32, 30), false,
            "274c3489727f231b8f6ef2e044a7e82965c23011");
        rij("breed, 1 rij", gevuld(4099, 1, QImage::Format_RGB32, 31), false,
            "87088a4b424b8b1858f3bf745226597c3ca8ed04");
        // Strings grow by a pixel at a time, so a row of 2000 equal pixels takes only some 60
        // codes and the dictionary does not fill up.
        QImage vlak(2000, 3, QImage::Format_RGB32);
        vlak.fill(qRgb(10, 130, 250));
        rij("vlak, lange herhalingen", vlak, false, "314bc981ab1a479a367c7df7becb9a2cf68f8a7f");
        QImage tekening(400, 300, QImage::Format_RGB32);
        tekening.fill(Qt::white);
        {
            // The inner block ends the painter before the picture is copied into the test row.
            // Smoothed edges bring in many in-between colours, so this sum also depends on how Qt
            // draws them.
            QPainter p(&tekening);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(200, 40, 40));
            p.drawEllipse(40, 30, 300, 220);
            p.setPen(QPen(Qt::black, 5));
            p.drawLine(0, 0, 399, 299);
        }
        rij("tekening", tekening, true, "de1f84c0561b065e5fc1bf65ace881e315646a17");
    }
    void vastgelegdeBytes()
    {
        QFETCH(QImage, bron);
        QFETCH(bool, trans);
        QFETCH(QByteArray, som);
        const QString bestand = pad("v.gif");
        GIF gif;
        QVERIFY(gif.SaveGIF(bron, bestand, trans, 0xFFFFFF));
        const QByteArray b = lees(bestand);
        // The sum covers the whole file, header and palette included. It shows that something
        // changed, and the decoding below tells whether the pixels are still right.
        QCOMPARE(sha1(b), som);

        QCOMPARE(Decoders::voerUit(QStringLiteral("gif2rgb"),
                                   {QStringLiteral("-1"), QStringLiteral("-o"), pad("v.rgb"), bestand}),
                 0);
        const QByteArray rgb = lees(pad("v.rgb"));
        // Formats other than Indexed8 become RGB32 before the cube mapping, so the expected
        // colours start from the same 32-bit values. Mono goes this way too, although it has a
        // palette.
        const QImage v = verwacht(
            bron.format() == QImage::Format_Indexed8 ? bron : bron.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(rgb.size(), qsizetype(v.width()) * v.height() * 3);
        // Counts all differing pixels instead of stopping at the first, so a failure shows how
        // much of the picture is wrong.
        int anders = 0;
        for (int y = 0; y < v.height(); ++y)
            for (int x = 0; x < v.width(); ++x) {
                const int i = (y * v.width() + x) * 3;
                const QRgb c = v.pixel(x, y);
                anders += static_cast<unsigned char>(rgb[i]) != qRed(c) ||
                          static_cast<unsigned char>(rgb[i + 1]) != qGreen(c) ||
                          static_cast<unsigned char>(rgb[i + 2]) != qBlue(c);
            }
        QCOMPARE(anders, 0);
    }

    void kop()
    {
        // A width of 300 needs both bytes of its field (2C 01), so swapped bytes or a lost high
        // byte would show.
        QImage beeld(300, 20, QImage::Format_RGB32);
        beeld.fill(Qt::white);
        GIF gif;
        QVERIFY(gif.SaveGIF(beeld, pad("k.gif"), false, 0xFFFFFF));
        QByteArray b = lees(pad("k.gif"));
        QCOMPARE(b.left(6), QByteArray("GIF87a"));
        QCOMPARE(le16(b, 6), 300);
        QCOMPARE(le16(b, 8), 20);
        // The top bit announces a global colour table, and the low three bits, 7, give its size:
        // 2^(7 + 1) = 256 entries.
        QCOMPARE(static_cast<unsigned char>(b[10]), 0xF7);
        QCOMPARE(b.mid(11, 2), QByteArray("\0\0", 2));
        QCOMPARE(static_cast<unsigned char>(b[13 + 768]), 0x2C); // no extension
        QCOMPARE(b.mid(13 + 768 + 1, 4), QByteArray(4, 0));
        QCOMPARE(le16(b, 13 + 768 + 5), 300);
        QCOMPARE(le16(b, 13 + 768 + 7), 20);
        QCOMPARE(static_cast<unsigned char>(b[13 + 768 + 9]), 0x07);
        // Code size 8 means indices of eight bits, hence 256 for clear, 257 for end and codes that
        // start at nine bits.
        QCOMPARE(static_cast<unsigned char>(b[13 + 768 + 10]), 8);
        // The cube: 0 black, 124 white, 125 and up black.
        QCOMPARE(b.mid(13, 3), QByteArray(3, 0));
        QCOMPARE(b.mid(13 + 124 * 3, 3), QByteArray(3, char(255)));
        QCOMPARE(b.mid(13 + 125 * 3, 3), QByteArray(3, 0));

        // Transparent white: GIF89a and the extension with white's index 124.
        QVERIFY(gif.SaveGIF(beeld, pad("k.gif"), true, 0xFFFFFF));
        b = lees(pad("k.gif"));
        QCOMPARE(b.left(6), QByteArray("GIF89a"));
        // 0x7C is index 124, and the lowest bit of 0x09 switches transparency on. The last zero
        // closes the extension.
        QCOMPARE(b.mid(13 + 768, 8), QByteArray("\x21\xF9\x04\x09\x00\x00\x7C\x00", 8));
        QCOMPARE(QImage(pad("k.gif")).pixelColor(5, 5).alpha(), 0);

        // A colour that is not in the palette: index 0.
        QVERIFY(gif.SaveGIF(beeld, pad("k.gif"), true, 0x123456));
        // Byte 6 of the extension is the transparent index, where the case above had 0x7C.
        QCOMPARE(static_cast<unsigned char>(lees(pad("k.gif"))[13 + 768 + 6]), 0);
    }

    void zwartWitGebruiktTweeIndices()
    {
        QImage beeld(50, 30, QImage::Format_ARGB32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 50; ++x)
                beeld.setPixel(x, y, (x + y) % 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        GIF gif;
        QVERIFY(gif.SaveGIF(beeld, pad("zw.gif"), false, 0));
        // The indices written are those of the cube mapping (the exact bytes are checked above),
        // and black and white map to 0 and 124 only.
        const QImage idx = naarKubus(beeld);
        QSet<int> gebruikt;
        for (int y = 0; y < idx.height(); ++y)
            for (int x = 0; x < idx.width(); ++x)
                gebruikt << idx.pixelIndex(x, y);
        QCOMPARE(gebruikt, (QSet<int>{0, 124}));
        const QByteArray b = lees(pad("zw.gif"));
        const int data = 6 + 7 + 768 + 10 + 1; // header, screen, colour table, image descriptor, code size
        QCOMPARE(b.mid(data, b.size() - data - 2), referentieLzw(idx));
        QCOMPARE(QImage(pad("zw.gif")).convertToFormat(QImage::Format_RGB32), verwacht(beeld));
    }

    void eenPixelBreed()
    {
        // Every row is the clear code and the pixel's index, then the end code.
        QImage beeld(1, 3, QImage::Format_Indexed8);
        beeld.setColorTable({qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(2, 2, 2)});
        // Three different indices out of order, so rows that are swapped or repeated show up in
        // the codes.
        beeld.scanLine(0)[0] = 2;
        beeld.scanLine(1)[0] = 0;
        beeld.scanLine(2)[0] = 1;
        GIF gif;
        QVERIFY(gif.SaveGIF(beeld, pad("1.gif"), false, 0));
        const QByteArray b = lees(pad("1.gif"));
        // One byte further than the code size plus one: this skips the length byte of the
        // sub-block, which is read into n below.
        const QByteArray data = b.mid(6 + 7 + 768 + 10 + 1 + 1);
        // Seven codes of nine bits are 63 bits, or 8 bytes, which just fits. A fourth row would
        // need 81 bits and a wider store.
        quint64 bits = 0;
        const int n = static_cast<unsigned char>(b[6 + 7 + 768 + 10 + 1]);
        for (int i = 0; i < n; ++i)
            bits |= quint64(static_cast<unsigned char>(data[i])) << (8 * i);
        QList<int> codes;
        for (int i = 0; i < 7; ++i)
            codes << int((bits >> (9 * i)) & 0x1FF);
        QCOMPARE(codes, (QList<int>{256, 2, 256, 0, 256, 1, 257}));
    }

    void voortgang_data()
    {
        QTest::addColumn<int>("rijen");
        QTest::addColumn<QList<int>>("meldingen");
        // The lists fit one report after every tenth row, as a rounded percentage: with 15 rows
        // only row 10 reports, 10 / 15 = 67, and with 9 rows there is none. 100 appears only when
        // the height is a multiple of ten.
        QTest::newRow("100 rijen") << 100 << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
        QTest::newRow("minder dan 10") << 9 << QList<int>{};
        QTest::newRow("15 rijen") << 15 << QList<int>{67};
        QTest::newRow("40 rijen") << 40 << QList<int>{25, 50, 75, 100};
    }
    void voortgang()
    {
        QFETCH(int, rijen);
        QFETCH(QList<int>, meldingen);
        GIF gif;
        // Has to listen before SaveGIF is called, because the reports come during that call.
        QSignalSpy spy(&gif, &GIF::Progress);
        QImage beeld(20, rijen, QImage::Format_RGB32);
        beeld.fill(Qt::red);
        QVERIFY(gif.SaveGIF(beeld, pad("v.gif"), false, 0));
        QList<int> gezien;
        for (const auto& m : spy)
            gezien << m.at(0).toInt();
        QCOMPARE(gezien, meldingen);
    }

    // A slot of Progress that replaces the caller's picture (by a smaller one, or draws into it) does
    // not reach the file being written: it holds the picture as it was given.
    void bronVeranderdTijdensOpslaan()
    {
        for (const QImage::Format formaat : {QImage::Format_RGB32, QImage::Format_Indexed8}) {
            QImage beeld = gevuld(120, 60, formaat, 40);
            GIF gif;
            // The undisturbed file is made before the slot is connected and serves as the
            // reference for the second one.
            QVERIFY(gif.SaveGIF(beeld, pad("rustig.gif"), false, 0));
            // Runs inside SaveGIF, on the variable that was passed to it. With 60 rows the reports
            // are 17, 33, 50, 67, 83 and 100, so the picture is first blanked twice and then
            // replaced by one of 3 by 2.
            connect(&gif, &GIF::Progress, this, [&](qint16 procent) {
                if (procent < 50)
                    beeld.fill(0);
                else
                    beeld = gevuld(3, 2, formaat, 41);
            });
            QVERIFY(gif.SaveGIF(beeld, pad("gestoord.gif"), false, 0));
            QCOMPARE(lees(pad("gestoord.gif")), lees(pad("rustig.gif")));
        }
    }

    void bezigWeigert()
    {
        GIF gif;
        QImage beeld(10, 20, QImage::Format_RGB32);
        beeld.fill(Qt::blue);
        // Starts as true, so the test also fails if the slot never runs.
        bool tweede = true;
        // Twenty rows give reports while the first save is still busy. The nested call has to come
        // back with false, without an exception and without creating its file.
        connect(&gif, &GIF::Progress, this,
                [&] { tweede = gif.SaveGIF(beeld, pad("tweede.gif"), false, 0); });
        QVERIFY(gif.SaveGIF(beeld, pad("eerste.gif"), false, 0));
        QVERIFY(!tweede);
        QVERIFY(!QFile::exists(pad("tweede.gif")));
        QVERIFY(!gif.isBezig());
    }

    void teGroot()
    {
        GIF gif;
        const QImage breed(32768, 1, QImage::Format_Indexed8);
        try {
            gif.SaveGIF(breed, pad("groot.gif"), false, 0);
            // Reached only if nothing was thrown. QFAIL returns from the slot, so the checks below
            // run only after the refusal.
            QFAIL("een te brede afbeelding werd aanvaard");
        } catch (const Fout& f) {
            QVERIFY(!f.omschrijving().isEmpty());
        }
        QVERIFY(!QFile::exists(pad("groot.gif")));
        // The busy state has to be cleared on the way out through an exception as well, or the
        // object would refuse later saves.
        QVERIFY(!gif.isBezig());
    }

    void overschrijftVolledig()
    {
        QFile oud(pad("o.gif"));
        oud.open(QIODevice::WriteOnly);
        // Far longer than the new file, so any remainder of the old contents would break the size
        // check. By the reference rules the new one takes 851 bytes: 792 up to the data, 57 for
        // one sub-block and 2 at the end.
        oud.write(QByteArray(100000, 'x'));
        oud.close();
        QImage beeld(8, 8, QImage::Format_RGB32);
        beeld.fill(Qt::green);
        GIF gif;
        // Taken while the old file already exists, so an equal list afterwards means that nothing
        // was added or removed.
        const QStringList voor = Bestanden::namen(map.path());
        QVERIFY(gif.SaveGIF(beeld, pad("o.gif"), false, 0));
        QVERIFY(QFileInfo(pad("o.gif")).size() < 1000);
        QVERIFY(!QImage(pad("o.gif")).isNull());
        QCOMPARE(Bestanden::namen(map.path()), voor); // no temporary file beside it
    }

    void mislukkingLaatHetOude_data()
    {
        QTest::addColumn<QString>("hoe");
        QTest::addColumn<QString>("melding");
        QTest::newRow("te groot") << QStringLiteral("te groot") << QStringLiteral("te groot");
        QTest::newRow("schijf vol") << QStringLiteral("schijf vol")
                                    << QStringLiteral("kan niet geschreven worden");
        // Another program puts a folder where the file was while the picture is being encoded.
        QTest::newRow("vervangen onmogelijk")
            << QStringLiteral("map in de plaats") << QStringLiteral("kan niet vervangen worden");
    }
    void mislukkingLaatHetOude()
    {
        QFETCH(QString, hoe);
        QFETCH(QString, melding);
        // A folder for each row, so the listings below see only what this save leaves behind.
        const QTemporaryDir eigen;
        const QString m = eigen.path();
        const QString doel = m + QStringLiteral("/doel.gif");
        const QByteArray oud = QByteArray("GIF87a, het vorige bestand ") + QByteArray(3000, 'o');
        Bestanden::schrijf(doel, oud);

        // Forty rows, so that Progress is reported and the slot below gets its chance to swap the
        // file during the save.
        QImage beeld(hoe == QLatin1String("te groot") ? 32768 : 300, 40, QImage::Format_RGB32);
        beeld.fill(Qt::red);
        GIF gif;
        QString binnen; // what the folder put in the file's place holds
        if (hoe == QLatin1String("map in de plaats"))
            connect(&gif, &GIF::Progress, this, [&] {
                // Progress comes several times, and the swap must happen only once: a second
                // rename would move the folder itself.
                if (QFileInfo(doel).isDir())
                    return;
                QVERIFY(QFile::rename(doel, m + QStringLiteral("/weg")));
                QVERIFY(QDir().mkpath(doel));
                // A file inside makes the folder non-empty, and lets the end of the test prove
                // that its contents were left alone.
                Bestanden::schrijf(doel + QStringLiteral("/binnen"), oud);
                binnen = doel + QStringLiteral("/binnen");
            });
        const QStringList voor = Bestanden::namen(m);
        try {
            // Declared inside the try, so it is destroyed before the handler runs and does not
            // outlive the save. For the other rows it stays empty.
            std::unique_ptr<Bestanden::Limiet> vol;
            if (hoe == QLatin1String("schijf vol"))
                vol = std::make_unique<Bestanden::Limiet>(1000);
            gif.SaveGIF(beeld, doel, false, 0);
            QFAIL("de opslag lukte");
        } catch (const Fout& f) {
            // The number separates a picture that is refused for its size, 6, from a file that
            // cannot be written or replaced, 75. The text then tells the last two apart.
            QCOMPARE(f.nummer(), hoe == QLatin1String("te groot") ? 6 : 75);
            QVERIFY2(f.omschrijving().contains(melding), qPrintable(f.omschrijving()));
        }
        QVERIFY(!gif.isBezig());
        // binnen is filled only when the slot made the swap. Otherwise the old file must still be
        // there unchanged, with nothing beside it.
        if (binnen.isEmpty()) {
            QCOMPARE(Bestanden::lees(doel), oud);
            QCOMPARE(Bestanden::namen(m), voor);
        } else {
            QCOMPARE(Bestanden::lees(binnen), oud);
            // Only the folder and the file moved aside may remain. A leftover temporary file would
            // be an extra name.
            QCOMPARE(Bestanden::namen(m), (QStringList{QStringLiteral("doel.gif"), QStringLiteral("weg")}));
            QCOMPARE(Bestanden::namen(doel), QStringList{QStringLiteral("binnen")});
        }
    }

    void mapBestaatNiet()
    {
        QImage beeld(8, 8, QImage::Format_RGB32);
        GIF gif;
        // A failure to write comes as a Fout, while the false in bezigWeigert stands for a save
        // that was refused because another is running.
        QVERIFY_THROWS_EXCEPTION(Fout, gif.SaveGIF(beeld, pad("geen/map/x.gif"), false, 0));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the definition.
QTEST_MAIN(TstGif)
#include "tst_gif.moc"
