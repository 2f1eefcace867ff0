// The animated-GIF splitter and its player: animations made here with the GIF writer, split by the
// marker bytes, each frame's pixels checked against giflib's own decoding of the whole file.
#include "data/fout.h"
#include "imaging/animgif.h"
#include "imaging/gif.h"
#include "imaging/gifanimatie.h"
#include "support/decoders.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gif_lib.h>

namespace {

// A picture in colours the writer keeps exactly (the levels of its colour cube), with a pattern
// that differs per frame so that a frame taken from the wrong place shows.
QImage patroon(int breedte, int hoogte, int zaad)
{
    static const int niveaus[] = {0, 64, 128, 192, 255};
    QImage beeld(breedte, hoogte, QImage::Format_RGB32);
    for (int y = 0; y < hoogte; ++y)
        for (int x = 0; x < breedte; ++x)
            beeld.setPixel(
                x, y,
                qRgb(niveaus[(x + zaad) % 5], niveaus[(y * 3 + zaad) % 5], niveaus[(x * y + zaad) % 5]));
    return beeld;
}

// An 8-bit picture with a palette of its own: the writer keeps it, so the frame gets a local table.
QImage eigenPalet(int breedte, int hoogte)
{
    QImage beeld(breedte, hoogte, QImage::Format_Indexed8);
    QVector<QRgb> palet;
    for (int i = 0; i < 256; ++i)
        palet << qRgb(i, 255 - i, (i * 7) & 0xFF);
    beeld.setColorTable(palet);
    for (int y = 0; y < hoogte; ++y)
        for (int x = 0; x < breedte; ++x)
            beeld.setPixel(x, y, uint((x * 11 + y * 5) % 256));
    return beeld;
}

AnimatieFrame frame(const QImage& beeld, QPoint plek, int vertraging)
{
    AnimatieFrame f;
    f.beeld = beeld;
    f.plek = plek;
    f.vertraging = vertraging;
    return f;
}

QString schrijf(const QTemporaryDir& map, const QString& naam, const QByteArray& bytes)
{
    const QString pad = map.filePath(naam);
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("kan %s niet schrijven", qPrintable(pad));
    return pad;
}

// giflib's frames of a whole file: each frame's own rectangle, transparent pixels as alpha 0.
struct GiflibFrame {
    QImage beeld;
    QPoint plek;
    int vertraging;
};
QVector<GiflibFrame> giflib(const QString& pad)
{
    int fout = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(pad).constData(), &fout);
    QVector<GiflibFrame> uit;
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        if (gif)
            DGifCloseFile(gif, &fout);
        return uit;
    }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& s = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &gcb);
        const ColorMapObject* kaart = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
        QImage beeld(s.ImageDesc.Width, s.ImageDesc.Height, QImage::Format_ARGB32);
        for (int y = 0; y < beeld.height(); ++y)
            for (int x = 0; x < beeld.width(); ++x) {
                const int index = s.RasterBits[y * beeld.width() + x];
                const GifColorType c = kaart->Colors[index];
                beeld.setPixel(x, y, index == gcb.TransparentColor ? 0u : qRgb(c.Red, c.Green, c.Blue));
            }
        uit.append({beeld, QPoint(s.ImageDesc.Left, s.ImageDesc.Top), gcb.DelayTime});
    }
    DGifCloseFile(gif, &fout);
    return uit;
}

// The same pixels; a transparent pixel counts as equal to any other transparent one.
bool gelijk(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int r = 0; r < x.height(); ++r)
        for (int k = 0; k < x.width(); ++k) {
            const QRgb p = x.pixel(k, r), q = y.pixel(k, r);
            if (qAlpha(p) != qAlpha(q) || (qAlpha(p) && p != q))
                return false;
        }
    return true;
}

} // namespace

class TstAnimGif : public QObject {
    Q_OBJECT
    QTemporaryDir map;

private slots:
    // Frames, their times and their places, and their pixels as giflib reads the whole file.
    void splitsen_data()
    {
        QTest::addColumn<QSize>("scherm");
        QTest::addColumn<QVector<AnimatieFrame>>("frames");
        QTest::addColumn<QVector<int>>("tijden");

        AnimatieFrame doorzichtig = frame(patroon(12, 9, 3), QPoint(20, 4), 15);
        doorzichtig.transparant = GIF::kubusIndex(qRgb(0, 0, 0));
        AnimatieFrame laten = frame(eigenPalet(16, 16), QPoint(0, 0), 7);
        laten.verwijdering = 1;
        QTest::newRow("drie frames, verschoven, eigen kleuren en doorzichtig")
            << QSize(40, 30)
            << QVector<AnimatieFrame>{frame(patroon(40, 30, 0), QPoint(0, 0), 10), doorzichtig, laten}
            << QVector<int>{100, 150, 70};
        // The first frame's own offset is not applied: it lies where element 0 lies.
        QTest::newRow("eerste frame met verschuiving")
            << QSize(30, 30)
            << QVector<AnimatieFrame>{frame(patroon(10, 10, 1), QPoint(5, 6), 20),
                                      frame(patroon(10, 10, 2), QPoint(15, 16), 20)}
            << QVector<int>{200, 200};
        QTest::newRow("één frame") << QSize(8, 8) << QVector<AnimatieFrame>{frame(patroon(8, 8, 4), {}, 50)}
                                   << QVector<int>{500};
        QTest::newRow("vertraging nul")
            << QSize(8, 8)
            << QVector<AnimatieFrame>{frame(patroon(8, 8, 0), {}, 0), frame(patroon(8, 8, 1), {}, 3)}
            << QVector<int>{0, 30};
        // Above 3276 hundredths the old 16-bit sum overflowed on the last frame: shown now, as the
        // others always were; the largest delay a GIF can hold is 65535.
        QTest::newRow("lange vertraging, ook op het laatste frame")
            << QSize(8, 8)
            << QVector<AnimatieFrame>{frame(patroon(8, 8, 0), {}, 3277), frame(patroon(8, 8, 1), {}, 65535)}
            << QVector<int>{32770, 655350};
    }
    void splitsen()
    {
        QFETCH(QSize, scherm);
        QFETCH(QVector<AnimatieFrame>, frames);
        QFETCH(QVector<int>, tijden);
        const QString pad = schrijf(map, QStringLiteral("anim.gif"), SchrijfAnimatie(scherm, frames));

        AnimGif gif;
        QVERIFY2(gif.laad(pad), qPrintable(gif.melding()));
        QCOMPARE(gif.melding(), QString());
        QCOMPARE(gif.LaatsteFrame(), frames.size() - 1);
        const QVector<GiflibFrame> verwacht = giflib(pad);
        QCOMPARE(verwacht.size(), frames.size());
        for (int i = 0; i < frames.size(); ++i) {
            const AnimFrame& f = gif.frames()[i];
            QCOMPARE(f.tijd, tijden[i]);
            QCOMPARE(f.tijd, verwacht[i].vertraging * 10);
            QCOMPARE(f.verschuiving, i == 0 ? QPoint(0, 0) : verwacht[i].plek);
            QVERIFY2(gelijk(f.beeld, verwacht[i].beeld), qPrintable(QStringLiteral("frame %1").arg(i)));
        }
    }

    // Frames are found only where the marker is: a GIF without any graphic control extension is not
    // an animation, and an image without one goes with the frame before it.
    void zonderBesturing()
    {
        const QString enkel = map.filePath(QStringLiteral("enkel.gif"));
        GIF schrijver;
        schrijver.SaveGIF(patroon(10, 10, 0), enkel, false, 0); // GIF87a, no extension at all
        AnimGif gif;
        QVERIFY(!gif.laad(enkel));
        QCOMPARE(gif.melding(), QStringLiteral("Dit bestand is geen *.gif bestand."));

        AnimatieFrame kaal = frame(patroon(10, 10, 2), {}, 0);
        kaal.metBesturing = false;
        const QString pad = schrijf(map, QStringLiteral("kaal.gif"),
                                    SchrijfAnimatie(QSize(10, 10), {frame(patroon(10, 10, 0), {}, 10), kaal,
                                                                    frame(patroon(10, 10, 1), {}, 20)}));
        QVERIFY(gif.laad(pad));
        QCOMPARE(gif.LaatsteFrame(), 1);
        const QVector<GiflibFrame> verwacht = giflib(pad);
        QVERIFY(gelijk(gif.frames()[0].beeld, verwacht[0].beeld));
        QVERIFY(gelijk(gif.frames()[1].beeld, verwacht[2].beeld));
        QCOMPARE(gif.frames()[1].tijd, 200);
    }

    void weigeringen_data()
    {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("melding");
        const QByteArray goed =
            SchrijfAnimatie(QSize(8, 8), {frame(patroon(8, 8, 0), {}, 10), frame(patroon(8, 8, 1), {}, 10)});
        QTest::newRow("leeg bestand") << QByteArray() << "Dit bestand is geen *.gif bestand.";
        QTest::newRow("merkteken maar geen GIF")
            << QByteArray("PNG\x00\x21\xF9\x04\x00\x0A\x00\x00\x00\x2C", 14)
            << "Dit bestand is geen *.gif bestand.";
        // The last piece must at least hold the frame's header bytes.
        QTest::newRow("afgebroken na het merkteken")
            << goed.left(goed.lastIndexOf(QByteArray("\x00\x21\xF9", 3)) + 8)
            << "Fout Nr. 5 bij het openen van het bestand.";
        QByteArray onzin = goed;
        const qsizetype tweede = goed.lastIndexOf(QByteArray("\x00\x21\xF9", 3));
        for (qsizetype i = tweede + 3 + 6 + 10; i < onzin.size() - 2; ++i)
            onzin[i] = char(0xFF); // no image data a decoder can read
        QTest::newRow("frame zonder leesbare beeldgegevens")
            << onzin << "Fout Nr. 481 bij het openen van het bestand.";
    }
    void weigeringen()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        AnimGif gif;
        QVERIFY(!gif.laad(schrijf(map, QStringLiteral("fout.gif"), inhoud)));
        QCOMPARE(gif.melding(), melding);
    }

    void nietGevonden()
    {
        AnimGif gif;
        const QString weg = map.filePath(QStringLiteral("weg.gif"));
        QVERIFY(!gif.laad(weg));
        QCOMPARE(gif.melding(),
                 QStringLiteral("Het bestand ") + weg + QStringLiteral(" werd niet gevonden."));
        QVERIFY(!gif.laad(QString()));
        QCOMPARE(gif.melding(), QStringLiteral("Het bestand  werd niet gevonden."));
        QVERIFY(!gif.laad(map.path())); // a folder is no file
        QCOMPARE(gif.melding(),
                 QStringLiteral("Het bestand ") + map.path() + QStringLiteral(" werd niet gevonden."));
    }

    // A second split leaves exactly the frames of the second file.
    void tweemaalSplitsen()
    {
        const QString drie = schrijf(
            map, QStringLiteral("drie.gif"),
            SchrijfAnimatie(QSize(9, 9), {frame(patroon(9, 9, 0), {}, 1), frame(patroon(9, 9, 1), {}, 2),
                                          frame(patroon(9, 9, 2), {}, 3)}));
        const QString twee = schrijf(map, QStringLiteral("twee.gif"),
                                     SchrijfAnimatie(QSize(6, 6), {frame(patroon(6, 6, 3), {}, 40),
                                                                   frame(patroon(4, 4, 4), {1, 2}, 50)}));
        AnimGif gif;
        QVERIFY(gif.laad(drie));
        QCOMPARE(gif.LaatsteFrame(), 2);
        QVERIFY(gif.laad(twee));
        QCOMPARE(gif.LaatsteFrame(), 1);
        const QVector<GiflibFrame> verwacht = giflib(twee);
        QCOMPARE(gif.frames()[0].tijd, 400);
        QCOMPARE(gif.frames()[1].tijd, 500);
        QCOMPARE(gif.frames()[1].verschuiving, QPoint(1, 2));
        QVERIFY(gelijk(gif.frames()[0].beeld, verwacht[0].beeld));
        QVERIFY(gelijk(gif.frames()[1].beeld, verwacht[1].beeld));
    }

    // The animation the program ships: made again by its program, byte for byte, and a real animation
    // with frames at offsets and times of their own.
    void beveiliging()
    {
        const QString opnieuw = map.filePath(QStringLiteral("opnieuw.gif"));
        QCOMPARE(Decoders::voerUit(QStringLiteral(MAAK_BEVEILIGING), {opnieuw}), 0);
        QFile a(opnieuw), b(QStringLiteral(BEVEILIGING_GIF));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY(a.readAll() == b.readAll());

        AnimGif gif;
        QVERIFY(gif.laad(QStringLiteral(BEVEILIGING_GIF)));
        QVERIFY(gif.LaatsteFrame() >= 5);
        QSet<QPoint> plekken;
        QSet<int> tijden;
        for (const AnimFrame& f : gif.frames()) {
            plekken << f.verschuiving;
            tijden << f.tijd;
            QVERIFY(f.tijd > 0);
        }
        QVERIFY(plekken.size() > 2);
        QVERIFY(tijden.size() > 1);
        const QVector<GiflibFrame> verwacht = giflib(QStringLiteral(BEVEILIGING_GIF));
        QCOMPARE(verwacht.size(), gif.frames().size());
        for (int i = 0; i < verwacht.size(); ++i)
            QVERIFY(gelijk(gif.frames()[i].beeld, verwacht[i].beeld));
    }

    // Each tick shows the next frame for its own time; after the last, the first again.
    // A time of 0 halts on its frame; one frame is shown on every tick.
    void afspelen_data()
    {
        QTest::addColumn<QVector<int>>("vertragingen"); // hundredths
        QTest::addColumn<QVector<int>>("getoond");      // the frame after each step
        QTest::addColumn<QVector<int>>("intervallen");  // the timer after each step, 0: stopped
        QTest::newRow("drie frames") << QVector<int>{10, 20, 30} << QVector<int>{1, 2, 0, 1}
                                     << QVector<int>{200, 300, 100, 200};
        QTest::newRow("één frame") << QVector<int>{25} << QVector<int>{0, 0} << QVector<int>{250, 250};
        QTest::newRow("nul houdt stil") << QVector<int>{10, 0, 10} << QVector<int>{1} << QVector<int>{0};
    }
    void afspelen()
    {
        QFETCH(QVector<int>, vertragingen);
        QFETCH(QVector<int>, getoond);
        QFETCH(QVector<int>, intervallen);
        QVector<AnimatieFrame> frames;
        for (int i = 0; i < vertragingen.size(); ++i)
            frames << frame(patroon(6, 6, i), {}, vertragingen[i]);
        AnimGif gif;
        QVERIFY(gif.laad(schrijf(map, QStringLiteral("speel.gif"), SchrijfAnimatie(QSize(6, 6), frames))));

        AnimGifSpeler speler;
        QSignalSpy toon(&speler, &AnimGifSpeler::toon);
        speler.start(gif);
        QCOMPARE(speler.huidig(), 0);
        QCOMPARE(toon.takeFirst().at(0).toInt(), 0);
        QVERIFY(speler.timer()->isActive());
        QCOMPARE(speler.timer()->interval(), vertragingen[0] * 10);
        for (int i = 0; i < getoond.size(); ++i) {
            speler.stap();
            QCOMPARE(speler.huidig(), getoond[i]);
            QCOMPARE(toon.takeFirst().at(0).toInt(), getoond[i]);
            QCOMPARE(speler.timer()->isActive() ? speler.timer()->interval() : 0, intervallen[i]);
        }
    }

    // The real timer moves on by itself.
    void timerLooptVanzelf()
    {
        AnimGif gif;
        QVERIFY(gif.laad(schrijf(
            map, QStringLiteral("vlug.gif"),
            SchrijfAnimatie(QSize(6, 6), {frame(patroon(6, 6, 0), {}, 1), frame(patroon(6, 6, 1), {}, 1)}))));
        AnimGifSpeler speler;
        speler.start(gif);
        QTRY_COMPARE(speler.huidig(), 1);
    }
};

QTEST_GUILESS_MAIN(TstAnimGif)
#include "tst_animgif.moc"
