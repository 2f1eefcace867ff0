// The Code 39 renderer: widths, bars and caption, read back by zbarimg.
#include "imaging/barcode39.h"
#include "imaging/gif.h"
#include "support/bestanden.h"
#include "support/decoders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The widths of the black and white runs along the top pixel row.
QList<int> loop(const QImage& beeld)
{
    // The picture must have at least one pixel, because the first run takes its colour from the
    // pixel at (0, 0). The lengths add up to the width of the picture.
    QList<int> uit;
    QRgb vorige = beeld.pixel(0, 0);
    int lengte = 0;
    for (int x = 0; x < beeld.width(); ++x) {
        // A change of colour closes the run before the current pixel is counted, so that pixel
        // becomes the first of the next run.
        if (beeld.pixel(x, 0) != vorige) {
            uit << lengte;
            lengte = 0;
            vorige = beeld.pixel(x, 0);
        }
        ++lengte;
    }
    // No change of colour follows the last run, so it is added after the loop.
    uit << lengte;
    return uit;
}

// What the runs should be for a text, from the pattern table: white first.
QList<int> verwachteLoop(const QString& tekst, int n)
{
    QList<int> uit;
    // Starting in white with length 0 fits the picture: a pattern begins with its gap, so the
    // first number in the list is a white run.
    bool wit = true;
    int lengte = 0;
    // Neighbouring pieces of one colour are joined here, as they are in the pixels. A run goes
    // into the list when the other colour starts, so whoever calls this last must still add the
    // open run.
    const auto voeg = [&](bool w, int breedte) {
        if (w != wit) {
            uit << lengte;
            lengte = 0;
            wit = w;
        }
        lengte += breedte;
    };
    // Codes 1 and 2 stand around the text as start and stop. They have the same pattern as '*',
    // but a '*' in the text remains an ordinary character.
    for (const QChar c : QChar(1) + tekst.toUpper() + QChar(2)) {
        // Codes above 90 become 0, which has an empty pattern, so such a character adds no width
        // at all.
        const int code = c.unicode() > 90 ? 0 : c.unicode();
        // A narrow gap precedes each element, and a space draws no bar, so its gap joins the next
        // one into a wide gap. With n = 1, "2 1112" gives white 1, black 2, white 2, black 1,
        // white 1, black 1, white 1, black 1, white 1, black 2: 13 pixels.
        for (const QChar t : Barcode39Patroon(code)) {
            voeg(true, n);
            if (t != QLatin1Char(' '))
                voeg(false, t == QLatin1Char('2') ? 2 * n : n);
        }
    }
    // White margin after the stop character. It follows a bar, so it forms a run of its own of 2n
    // pixels.
    voeg(true, 2 * n);
    uit << lengte;
    return uit;
}

// The width for k characters that have a pattern: 13 units each, the same for start and stop, and
// 2 units of margin at the end. "A1" at n = 1 gives 13 * 4 + 2 = 54.
int breedteVoor(int k, int n)
{
    return (13 * (k + 2) + 2) * n;
}

// Looks from row vanRij down to the bottom, so a start near the bottom edge finds the caption and
// 0 takes in the whole picture. Anything darker than mid-grey counts as black.
bool heeftZwart(const QImage& b, int vanRij)
{
    for (int y = vanRij; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (qGray(b.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

// One temporary folder serves the whole run, so the tests share it and overwrite each other's
// fixed names. The name x.gif must stay unused elsewhere, since hulpprogrammaFouten checks that it
// does not exist.
class TstBarcode39 : public QObject {
    Q_OBJECT
    QTemporaryDir map;

private slots:
    // As on a machine without a desktop session, where the tool runs from scripts.
    void initTestCase() { qunsetenv("XDG_RUNTIME_DIR"); }

    // verwachteLoop builds its expectations from this same table, so the pixel tests cannot notice
    // a wrong pattern by themselves. The fixed strings and the counts here guard the table.
    void patroonTabel()
    {
        QCOMPARE(Barcode39Patroon('0'), QStringLiteral("11 221"));
        QCOMPARE(Barcode39Patroon('A'), QStringLiteral("211 12"));
        QCOMPARE(Barcode39Patroon('U'), QStringLiteral("2 1112"));
        QCOMPARE(Barcode39Patroon('$'), QStringLiteral("1 1 1 11"));
        QCOMPARE(Barcode39Patroon('*'), QStringLiteral("1 1221"));
        QCOMPARE(Barcode39Patroon(1), Barcode39Patroon('*'));
        QCOMPARE(Barcode39Patroon(2), Barcode39Patroon('*'));
        for (int code : {0, int('#'), 64, int('!'), int(',')})
            QVERIFY(Barcode39Patroon(code).isEmpty());
        // Every pattern: five bars, three wide elements, 13 narrow units with the leading gap.
        int gevuld = 0;
        // Starts at 3 because 1 and 2 repeat the pattern of '*' and would be counted double. The
        // total is then 43 data characters and '*' itself: 44.
        for (int code = 3; code <= 90; ++code) {
            const QString p = Barcode39Patroon(code);
            if (p.isEmpty())
                continue;
            ++gevuld;
            const int balken = int(p.count(QLatin1Char('1')) + p.count(QLatin1Char('2')));
            const int breed = int(p.count(QLatin1Char('2')) + p.count(QLatin1Char(' ')));
            // A '1' is a narrow gap with a narrow bar (2 units), a '2' a narrow gap with a wide
            // bar (3), and a space widens a gap by 1. For "11 221" that is 2 * 3 + 3 * 2 + 1 = 13.
            const int eenheden = 2 * int(p.count(QLatin1Char('1'))) + 3 * int(p.count(QLatin1Char('2'))) +
                                 int(p.count(QLatin1Char(' ')));
            QCOMPARE(balken, 5);
            QCOMPARE(breed, 3);
            QCOMPARE(eenheden, 13);
        }
        QCOMPARE(gevuld, 44);
    }

    // The height decides the bar width n: 56 gives 1, 96 gives 2 and 120 gives 3. Heights under 20
    // still give 1, so the bars never vanish.
    void breedte_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("hoogte");
        QTest::addColumn<int>("breedte");
        QTest::newRow("A1 bij n = 1") << "A1" << 56 << 54;
        QTest::newRow("hoogte 96: n = 2") << "A1" << 96 << breedteVoor(2, 2);
        QTest::newRow("hoogte 120: n = 3") << "ABCD-0001" << 120 << breedteVoor(9, 3);
        QTest::newRow("lager dan 20: n = 1") << "A1" << 19 << 54;
        QTest::newRow("heel laag") << "A1" << 5 << 54;
        // None of these characters has a pattern, so start, stop and margin remain: 28 pixels.
        QTest::newRow("zonder patroon") << "#@!,é_" << 56 << breedteVoor(0, 1);
        QTest::newRow("ster") << "*" << 56 << breedteVoor(1, 1);
        // This needs (13 * 17 + 2) * 3 = 669 pixels, more than the 500 the surface starts with, so
        // drawing must be able to widen it as well as narrow it.
        QTest::newRow("vijftien") << "ABCDEFGHIJKLMNO" << 120 << breedteVoor(15, 3);
    }
    void breedte()
    {
        QFETCH(QString, tekst);
        QFETCH(int, hoogte);
        QFETCH(int, breedte);
        BarcodeOppervlak opp(500, hoogte);
        opp.setFont(BarcodeFont(8));
        TekenBarcode39(tekst, opp);
        QCOMPARE(opp.ScaleWidth(), breedte);
        QCOMPARE(opp.ScaleHeight(), hoogte);
    }

    void balkenPerPixel_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("maat");
        QTest::newRow("A1 klein") << "A1" << 0;
        QTest::newRow("nummer medium") << "ABCD-0001" << 1;
        QTest::newRow("alle tekens groot") << "$/+% .-*XYZ" << 2;
        QTest::newRow("zonder patroon ertussen") << "AB#12" << 2;
    }
    void balkenPerPixel()
    {
        QFETCH(QString, tekst);
        QFETCH(int, maat);
        const QImage b = MaakBarcode(tekst, maat);
        // Sizes 0, 1 and 2 draw with n = 1, 2 and 3.
        const int n = maat + 1;
        QString zonder = tekst;
        zonder.remove(QLatin1Char('#'));
        QCOMPARE(loop(b), verwachteLoop(zonder, n));
    }

    // Whole pictures are compared, so the caption has to be the same too, not just the bars.
    void kleineLetters()
    {
        QCOMPARE(MaakBarcode(QStringLiteral("ab12"), 2), MaakBarcode(QStringLiteral("AB12"), 2));
    }

    void tekensZonderPatroonWordenGedrukt()
    {
        const QImage b = MaakBarcode(QStringLiteral("#@!"), 2);
        QCOMPARE(b.width(), breedteVoor(0, 3));
        QCOMPARE(loop(b), verwachteLoop(QString(), 3));
        // The caption is there, below the bars.
        QVERIFY(heeftZwart(b, b.height() - 10));
    }

    // An empty text wipes what was drawn but leaves the width alone. The first drawing brings the
    // surface from 77 to 54 pixels; had the empty text been drawn as start and stop, the width
    // would have become 28.
    void legeTekst()
    {
        BarcodeOppervlak opp(77, 56);
        opp.setFont(BarcodeFont(8));
        TekenBarcode39(QStringLiteral("AB"), opp);
        const int breedte = opp.ScaleWidth();
        TekenBarcode39(QString(), opp);
        QCOMPARE(opp.ScaleWidth(), breedte);
        QVERIFY(!heeftZwart(opp.beeld(), 0));
    }

    void alleenZwartEnWit_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("maat");
        const char* maten[] = {"klein", "medium", "groot"};
        for (const char* t : {"ABCD-0001", "WQ%$ 8/+", "#@!,_"})
            for (int m = 0; m < 3; ++m)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(t), QLatin1String(maten[m]))))
                    << QString::fromLatin1(t) << m;
    }
    void alleenZwartEnWit()
    {
        // A grey pixel in the caption becomes a fringe on a coloured background in a transparent GIF.
        QFETCH(QString, tekst);
        QFETCH(int, maat);
        const QImage b = MaakBarcode(tekst, maat);
        QVERIFY(heeftZwart(b, b.height() - 10)); // the caption is there
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                // The alpha byte is masked off, so that black and white are compared by colour
                // alone.
                const QRgb p = b.pixel(x, y) & 0xFFFFFF;
                if (p != 0 && p != 0xFFFFFF)
                    QFAIL(qPrintable(
                        QStringLiteral("(%1, %2) is #%3").arg(x).arg(y).arg(p, 6, 16, QLatin1Char('0'))));
            }
    }

    void zbarLeestElkTeken_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("maat");
        QTest::addColumn<QString>("formaat");
        // The 43 data characters in three texts of at most 15.
        const QStringList teksten = {QStringLiteral("0123456789ABCDE"), QStringLiteral("FGHIJKLMNOPQRST"),
                                     QStringLiteral("UVWXYZ-. $/+%")};
        const char* maten[] = {"klein", "medium", "groot"};
        for (const QString& t : teksten)
            for (int m = 0; m < 3; ++m)
                for (const char* f : {"bmp", "gif"})
                    QTest::newRow(qPrintable(
                        QStringLiteral("%1 %2 %3").arg(t, QLatin1String(maten[m]), QLatin1String(f))))
                        << t << m << QString::fromLatin1(f);
    }
    // The whole text must come back exactly, without start and stop. Each row writes b.bmp or
    // b.gif anew in the shared folder.
    void zbarLeestElkTeken()
    {
        QFETCH(QString, tekst);
        QFETCH(int, maat);
        QFETCH(QString, formaat);
        const QImage b = MaakBarcode(tekst, maat);
        const QString pad = map.filePath(QStringLiteral("b.") + formaat);
        if (formaat == QLatin1String("bmp")) {
            QVERIFY(b.save(pad, "BMP"));
        } else {
            GIF gif;
            QVERIFY(gif.SaveGIF(b, pad, false, 0xFFFFFF));
        }
        QCOMPARE(Decoders::zbar(pad), tekst);
    }

    void zbarLeestEenTekenPerTekst()
    {
        // Each character on its own, at the smallest size.
        const QString alle = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.$/+%");
        for (const QChar c : alle) {
            const QString pad = map.filePath(QStringLiteral("los.bmp"));
            QVERIFY(MaakBarcode(QString(c), 0).save(pad, "BMP"));
            QCOMPARE(Decoders::zbar(pad), QString(c));
        }
    }

    void hulpprogramma_data()
    {
        QTest::addColumn<QStringList>("opties");
        QTest::addColumn<int>("maat");
        // The output is called tool.bin in each row, so the first bytes of the file have to show
        // which format was written.
        QTest::addColumn<QByteArray>("begin");
        QTest::newRow("standaard: groot, gif") << QStringList() << 2 << QByteArray("GIF87a");
        QTest::newRow("klein bmp") << QStringList{"--size", "klein", "--format", "bmp"} << 0
                                   << QByteArray("BM");
        QTest::newRow("medium transparant")
            << QStringList{"--size", "medium", "--format", "tgif"} << 1 << QByteArray("GIF89a");
    }
    void hulpprogramma()
    {
        QFETCH(QStringList, opties);
        QFETCH(int, maat);
        QFETCH(QByteArray, begin);
        const QString uit = map.filePath(QStringLiteral("tool.bin"));
        // A file left by the previous row could otherwise pass for the output of this one.
        QFile::remove(uit);
        QByteArray fout;
        QCOMPARE(
            Decoders::voerUit(QStringLiteral(LENDIX_TOOL),
                              QStringList{"barcode"} + opties + QStringList{"--output", uit, "ABCD-0007"},
                              nullptr, &fout),
            0);
        QCOMPARE(QString::fromLocal8Bit(fout), QString()); // says nothing it does not mean
        QFile f(uit);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(begin.size()), begin);
        QCOMPARE(Decoders::zbar(uit), QStringLiteral("ABCD-0007"));
        // The same picture as the window shows.
        QCOMPARE(QImage(uit).convertToFormat(QImage::Format_RGB32).size(),
                 MaakBarcode(QStringLiteral("ABCD-0007"), maat).size());
    }

    // Exit code 1 means the arguments were understood but the barcode could not be made: a folder
    // that is missing, or 16 characters where 15 is the most. Code 2 means the command line itself
    // is wrong: an unknown size, or no --output.
    void hulpprogrammaFouten()
    {
        const QString tool = QStringLiteral(LENDIX_TOOL);
        QCOMPARE(Decoders::voerUit(tool, {"barcode", "--output", map.filePath("geen/map/x.gif"), "AB"}), 1);
        QCOMPARE(Decoders::voerUit(tool, {"barcode", "--output", map.filePath("x.gif"), "1234567890123456"}),
                 1);
        QCOMPARE(
            Decoders::voerUit(tool, {"barcode", "--size", "reuze", "--output", map.filePath("x.gif"), "AB"}),
            2);
        QCOMPARE(Decoders::voerUit(tool, {"barcode", "AB"}), 2);
        QVERIFY(!QFile::exists(map.filePath("x.gif")));
    }

    void hulpprogrammaVervangtAlleenMetEenHeelBestand_data()
    {
        QTest::addColumn<QString>("formaat");
        QTest::newRow("bmp") << QStringLiteral("bmp");
        QTest::newRow("gif") << QStringLiteral("gif");
        QTest::newRow("tgif") << QStringLiteral("tgif");
    }
    // The same command runs twice over an old file: first with too little room, then without a
    // limit.
    void hulpprogrammaVervangtAlleenMetEenHeelBestand()
    {
        QFETCH(QString, formaat);
        // A folder of its own, so that the listing shows any temporary file the tool leaves
        // behind.
        const QTemporaryDir eigen;
        const QString uit = eigen.filePath(QStringLiteral("label"));
        const QByteArray oud = QByteArray("vorig label ") + QByteArray(3000, '=');
        // Written before the limit is set, because these 3012 bytes would not fit under 100
        // themselves.
        Bestanden::schrijf(uit, oud);
        const QStringList args{"barcode", "--format", formaat, "--output", uit, "ABCD-0009"};
        {
            // The tool inherits the limit: its disk is full halfway.
            Bestanden::Limiet vol(100);
            QCOMPARE(Decoders::voerUit(QStringLiteral(LENDIX_TOOL), args), 1);
        }
        // The old label must be there byte for byte, neither cut short nor partly overwritten.
        QCOMPARE(Bestanden::lees(uit), oud);
        QCOMPARE(Bestanden::namen(eigen.path()), QStringList{QStringLiteral("label")});
        QCOMPARE(Decoders::voerUit(QStringLiteral(LENDIX_TOOL), args), 0);
        QCOMPARE(Decoders::zbar(uit), QStringLiteral("ABCD-0009"));
        QCOMPARE(Bestanden::namen(eigen.path()), QStringList{QStringLiteral("label")});
    }

    void zonderPatroonLeestZonderDieTekens()
    {
        const QString pad = map.filePath(QStringLiteral("z.gif"));
        GIF gif;
        QVERIFY(gif.SaveGIF(MaakBarcode(QStringLiteral("ab#12_@x"), 1), pad, true, 0xFFFFFF));
        QCOMPARE(Decoders::zbar(pad), QStringLiteral("AB12X"));
    }
};

// The caption is drawn with a font, which needs a GUI application object; QTEST_GUILESS_MAIN would
// not make one.
QTEST_MAIN(TstBarcode39)
#include "tst_barcode39.moc"
