// Draws the intro's animation "Beeld/beveiliging.gif": an open book whose right page turns over to the
// left, frame by frame, each frame cut to the part of the picture it covers and placed by its offset.
// Only straight edges and no smoothing, so the same program draws the same bytes every time.
//   maak-beveiliging <file.gif>        (the repository's copy is resources/Beeld/beveiliging.gif)
#include "data/fout.h"
#include "imaging/gif.h"
#include "imaging/gifanimatie.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPolygon>
#include <cstdio>

namespace {

constexpr int Breedte = 96, Hoogte = 72;
const QColor Sleutel(255, 0, 255); // the background, transparent in the file
const QColor Kaft(0, 0, 128), Papier(255, 255, 255), Rand(64, 64, 64), Regel(128, 128, 192),
    Omslag(192, 192, 192);

// Lines of text on a page between x0 and x1, from y0 down.
void regels(QPainter& p, int x0, int x1, int y0, int aantal)
{
    p.setPen(Regel);
    for (int i = 0; i < aantal; ++i)
        p.drawLine(x0 + 4, y0 + 6 + i * 6, x1 - 4 - (i % 3) * 5, y0 + 6 + i * 6);
}

// Step `stap` of `stappen`: 0 is the book at rest, the right page lies flat; at the last step it lies
// on the left.
QImage tekening(int stap, int stappen)
{
    QImage beeld(Breedte, Hoogte, QImage::Format_RGB32);
    beeld.fill(Sleutel);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int rug = Breedte / 2, boven = 24, onder = 64, links = 8, rechts = Breedte - 8;

    // The cover and the two pages lying open.
    p.fillRect(QRect(QPoint(links - 4, boven - 2), QPoint(rechts + 4, onder + 4)), Kaft);
    p.fillRect(QRect(QPoint(links, boven), QPoint(rug - 1, onder)), Papier);
    p.fillRect(QRect(QPoint(rug + 1, boven), QPoint(rechts, onder)), Papier);
    regels(p, links, rug, boven, 6);
    regels(p, rug, rechts, boven, 6);
    p.setPen(Rand);
    p.drawLine(rug, boven, rug, onder);

    if (stap > 0 && stap < stappen) {
        // The turning page: its outer edge swings from the right over the spine to the left, and
        // rises above the book the nearer it is to standing upright.
        const double t = double(stap) / stappen;
        const int rand = int(rechts - t * (rechts - links));
        const int lift = int(20 * (1 - (2 * t - 1) * (2 * t - 1)));
        const QPolygon blad(
            {QPoint(rug, boven), QPoint(rand, boven - lift), QPoint(rand, onder - lift), QPoint(rug, onder)});
        p.setPen(Rand);
        p.setBrush(t < 0.5 ? Papier : Omslag);
        p.drawPolygon(blad);
    }
    return beeld;
}

// The smallest rectangle that holds every pixel that is not background.
QRect bedekt(const QImage& beeld)
{
    QRect r;
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x)
            if (beeld.pixelColor(x, y) != Sleutel)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "gebruik: maak-beveiliging <bestand.gif>\n");
        return 2;
    }
    constexpr int Stappen = 8;
    QVector<AnimatieFrame> frames;
    for (int stap = 0; stap <= Stappen; ++stap) {
        const QImage volledig = tekening(stap, Stappen);
        const QRect r = bedekt(volledig);
        AnimatieFrame f;
        f.beeld = volledig.copy(r);
        f.plek = r.topLeft();
        // A pause with the book at rest, a quick turn, a short pause once it has turned.
        f.vertraging = stap == 0 ? 100 : stap == Stappen ? 50 : 12;
        f.transparant = GIF::kubusIndex(Sleutel.rgb());
        frames << f;
    }
    try {
        const QByteArray bytes = SchrijfAnimatie(QSize(Breedte, Hoogte), frames);
        QFile uit(QString::fromLocal8Bit(argv[1]));
        if (!uit.open(QIODevice::WriteOnly) || uit.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "kan %s niet schrijven\n", argv[1]);
            return 1;
        }
    } catch (const Fout& f) {
        std::fprintf(stderr, "%s\n", qPrintable(f.omschrijving()));
        return 1;
    }
    return 0;
}
