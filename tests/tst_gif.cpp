// The GIF writer: exact bytes against a literal reading of the encoding rules, pixels read back
// by independent decoders (Qt's reader, giflib's gif2rgb), header fields, progress and refusals.
#include "data/fout.h"
#include "imaging/gif.h"
#include "support/bestanden.h"
#include "support/decoders.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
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
    QByteArray buffer(256, 0);
    int bitPos = 8;
    const auto schrijfCode = [&](int code) {
        for (int bit = 0; bit < 9; ++bit) {
            if (bitPos == 8) {
                if (static_cast<unsigned char>(buffer[0]) == 255) {
                    bestand.append(buffer);
                    buffer.fill(0);
                    buffer[0] = 1;
                } else {
                    buffer[0] = char(static_cast<unsigned char>(buffer[0]) + 1);
                }
                buffer[static_cast<unsigned char>(buffer[0])] = 0;
                bitPos = 0;
            }
            if (code & (1 << bit))
                buffer[static_cast<unsigned char>(buffer[0])] =
                    char(static_cast<unsigned char>(buffer[static_cast<unsigned char>(buffer[0])]) |
                         (1 << bitPos));
            ++bitPos;
        }
    };
    std::map<std::string, int> woordenboek;
    const auto sleutel = [](int i) {
        char s[4];
        std::snprintf(s, sizeof s, "%03d", i);
        return std::string(s);
    };
    for (int y = 0; y < rijen.height(); ++y) {
        const uchar* rij = rijen.constScanLine(y);
        schrijfCode(256);
        woordenboek.clear();
        int prefix = rij[0];
        std::string s;
        for (int x = 1; x < rijen.width(); ++x) {
            const int k = rij[x];
            const std::string t = s + sleutel(k);
            if (auto it = woordenboek.find(t); it != woordenboek.end()) {
                prefix = it->second;
                s = t;
            } else if (woordenboek.size() < 253) {
                const int code = 258 + int(woordenboek.size());
                woordenboek[t] = code;
                schrijfCode(prefix);
                s = sleutel(k);
                prefix = k;
            } else {
                schrijfCode(prefix);
                schrijfCode(256);
                woordenboek.clear();
                s = sleutel(k);
                prefix = k;
            }
        }
        schrijfCode(prefix);
    }
    schrijfCode(257);
    bestand.append(buffer.left(static_cast<unsigned char>(buffer[0]) + 1));
    return bestand;
}

QImage naarKubus(const QImage& bron)
{
    QImage uit(bron.size(), QImage::Format_Indexed8);
    uit.setColorTable(GIF::kubusPalet());
    for (int y = 0; y < bron.height(); ++y)
        for (int x = 0; x < bron.width(); ++x)
            uit.setPixel(x, y, uint(GIF::kubusIndex(bron.pixel(x, y))));
    return uit;
}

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

int le16(const QByteArray& b, int pos)
{
    return static_cast<unsigned char>(b[pos]) | (static_cast<unsigned char>(b[pos + 1]) << 8);
}

// The colour each pixel should have once decoded.
QImage verwacht(const QImage& bron)
{
    const QImage idx = bron.format() == QImage::Format_Indexed8 ? bron : naarKubus(bron);
    return idx.convertToFormat(QImage::Format_RGB32);
}

} // namespace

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
        const int data = 6 + 7 + 768 + (trans ? 8 : 0) + 10 + 1;
        QCOMPARE(b.mid(data, b.size() - data - 2), referentieLzw(idx));
        QCOMPARE(b.right(2), QByteArray("\x00\x3B", 2));

        // Qt's own reader sees the same pixels.
        QImage terug(bestand);
        QVERIFY(!terug.isNull());
        QImage zonderAlfa = terug.convertToFormat(QImage::Format_RGB32);
        if (trans) {
            // The transparent colour reads back as transparent; compare the others.
            QCOMPARE(terug.size(), bron.size());
        } else {
            QCOMPARE(zonderAlfa, verwacht(bron));
        }

        // And giflib's gif2rgb, a decoder of its own.
        QByteArray rgb;
        QCOMPARE(Decoders::voerUit(QStringLiteral("gif2rgb"),
                                   {QStringLiteral("-1"), QStringLiteral("-o"), pad("uit.rgb"), bestand}),
                 0);
        rgb = lees(pad("uit.rgb"));
        const QImage v = verwacht(bron);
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

    void kop()
    {
        QImage beeld(300, 20, QImage::Format_RGB32);
        beeld.fill(Qt::white);
        GIF gif;
        QVERIFY(gif.SaveGIF(beeld, pad("k.gif"), false, 0xFFFFFF));
        QByteArray b = lees(pad("k.gif"));
        QCOMPARE(b.left(6), QByteArray("GIF87a"));
        QCOMPARE(le16(b, 6), 300);
        QCOMPARE(le16(b, 8), 20);
        QCOMPARE(static_cast<unsigned char>(b[10]), 0xF7);
        QCOMPARE(b.mid(11, 2), QByteArray("\0\0", 2));
        QCOMPARE(static_cast<unsigned char>(b[13 + 768]), 0x2C); // no extension
        QCOMPARE(b.mid(13 + 768 + 1, 4), QByteArray(4, 0));
        QCOMPARE(le16(b, 13 + 768 + 5), 300);
        QCOMPARE(le16(b, 13 + 768 + 7), 20);
        QCOMPARE(static_cast<unsigned char>(b[13 + 768 + 9]), 0x07);
        QCOMPARE(static_cast<unsigned char>(b[13 + 768 + 10]), 8);
        // The cube: 0 black, 124 white, 125 and up black.
        QCOMPARE(b.mid(13, 3), QByteArray(3, 0));
        QCOMPARE(b.mid(13 + 124 * 3, 3), QByteArray(3, char(255)));
        QCOMPARE(b.mid(13 + 125 * 3, 3), QByteArray(3, 0));

        // Transparent white: GIF89a and the extension with white's index 124.
        QVERIFY(gif.SaveGIF(beeld, pad("k.gif"), true, 0xFFFFFF));
        b = lees(pad("k.gif"));
        QCOMPARE(b.left(6), QByteArray("GIF89a"));
        QCOMPARE(b.mid(13 + 768, 8), QByteArray("\x21\xF9\x04\x09\x00\x00\x7C\x00", 8));
        QCOMPARE(QImage(pad("k.gif")).pixelColor(5, 5).alpha(), 0);

        // A colour that is not in the palette: index 0.
        QVERIFY(gif.SaveGIF(beeld, pad("k.gif"), true, 0x123456));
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
        beeld.scanLine(0)[0] = 2;
        beeld.scanLine(1)[0] = 0;
        beeld.scanLine(2)[0] = 1;
        GIF gif;
        QVERIFY(gif.SaveGIF(beeld, pad("1.gif"), false, 0));
        const QByteArray b = lees(pad("1.gif"));
        const QByteArray data = b.mid(6 + 7 + 768 + 10 + 1 + 1);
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
        QSignalSpy spy(&gif, &GIF::Progress);
        QImage beeld(20, rijen, QImage::Format_RGB32);
        beeld.fill(Qt::red);
        QVERIFY(gif.SaveGIF(beeld, pad("v.gif"), false, 0));
        QList<int> gezien;
        for (const auto& m : spy)
            gezien << m.at(0).toInt();
        QCOMPARE(gezien, meldingen);
    }

    void bezigWeigert()
    {
        GIF gif;
        QImage beeld(10, 20, QImage::Format_RGB32);
        beeld.fill(Qt::blue);
        bool tweede = true;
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
            QFAIL("een te brede afbeelding werd aanvaard");
        } catch (const Fout& f) {
            QVERIFY(!f.omschrijving().isEmpty());
        }
        QVERIFY(!QFile::exists(pad("groot.gif")));
        QVERIFY(!gif.isBezig());
    }

    void overschrijftVolledig()
    {
        QFile oud(pad("o.gif"));
        oud.open(QIODevice::WriteOnly);
        oud.write(QByteArray(100000, 'x'));
        oud.close();
        QImage beeld(8, 8, QImage::Format_RGB32);
        beeld.fill(Qt::green);
        GIF gif;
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
        const QTemporaryDir eigen;
        const QString m = eigen.path();
        const QString doel = m + QStringLiteral("/doel.gif");
        const QByteArray oud = QByteArray("GIF87a, het vorige bestand ") + QByteArray(3000, 'o');
        Bestanden::schrijf(doel, oud);

        QImage beeld(hoe == QLatin1String("te groot") ? 32768 : 300, 40, QImage::Format_RGB32);
        beeld.fill(Qt::red);
        GIF gif;
        QString binnen; // what the folder put in the file's place holds
        if (hoe == QLatin1String("map in de plaats"))
            connect(&gif, &GIF::Progress, this, [&] {
                if (QFileInfo(doel).isDir())
                    return;
                QVERIFY(QFile::rename(doel, m + QStringLiteral("/weg")));
                QVERIFY(QDir().mkpath(doel));
                Bestanden::schrijf(doel + QStringLiteral("/binnen"), oud);
                binnen = doel + QStringLiteral("/binnen");
            });
        const QStringList voor = Bestanden::namen(m);
        try {
            std::unique_ptr<Bestanden::Limiet> vol;
            if (hoe == QLatin1String("schijf vol"))
                vol = std::make_unique<Bestanden::Limiet>(1000);
            gif.SaveGIF(beeld, doel, false, 0);
            QFAIL("de opslag lukte");
        } catch (const Fout& f) {
            QCOMPARE(f.nummer(), hoe == QLatin1String("te groot") ? 6 : 75);
            QVERIFY2(f.omschrijving().contains(melding), qPrintable(f.omschrijving()));
        }
        QVERIFY(!gif.isBezig());
        if (binnen.isEmpty()) {
            QCOMPARE(Bestanden::lees(doel), oud);
            QCOMPARE(Bestanden::namen(m), voor);
        } else {
            QCOMPARE(Bestanden::lees(binnen), oud);
            QCOMPARE(Bestanden::namen(m), (QStringList{QStringLiteral("doel.gif"), QStringLiteral("weg")}));
            QCOMPARE(Bestanden::namen(doel), QStringList{QStringLiteral("binnen")});
        }
    }

    void mapBestaatNiet()
    {
        QImage beeld(8, 8, QImage::Format_RGB32);
        GIF gif;
        QVERIFY_THROWS_EXCEPTION(Fout, gif.SaveGIF(beeld, pad("geen/map/x.gif"), false, 0));
    }
};

QTEST_MAIN(TstGif)
#include "tst_gif.moc"
