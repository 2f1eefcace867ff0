/*
 * Assembles an animated GIF in memory from still ones. Each frame is saved by GIF to one scratch
 * file, which the next frame overwrites, then read back and cut at fixed offsets into colour table
 * and image block. The first frame's table goes out behind the screen header; after that each
 * frame adds its optional control block and its image block, and one trailer byte closes the
 * result.
 */
#include "imaging/gifanimatie.h"

#include "data/fout.h"
#include "imaging/gif.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// The writer's layout: signature, screen descriptor, a colour table of 256 entries, then the image.
constexpr int Palet = 6 + 7, PaletLengte = 768, Beeld = Palet + PaletLengte;

void zetWoord(QByteArray& b, qsizetype i, int waarde)
{
    b[i] = char(waarde & 0xFF);
    b[i + 1] = char((waarde >> 8) & 0xFF);
}

QByteArray woord(int waarde)
{
    QByteArray b(2, 0);
    zetWoord(b, 0, waarde);
    return b;
}
} // namespace

QByteArray SchrijfAnimatie(QSize scherm, const QVector<AnimatieFrame>& frames)
{
    QTemporaryDir map;
    if (!map.isValid())
        throw Fout(75, QStringLiteral("Er is geen plaats voor een tijdelijk bestand."));
    const QString pad = map.filePath(QStringLiteral("frame.gif"));

    QByteArray uit("GIF89a");
    QByteArray globaal;
    for (const AnimatieFrame& f : frames) {
        GIF schrijver;
        // Saved without transparency, so the writer adds no control block and the image descriptor
        // starts exactly at byte 13 + 768 = 781.
        schrijver.SaveGIF(f.beeld, pad, false, 0);
        QFile bestand(pad);
        if (!bestand.open(QIODevice::ReadOnly))
            throw Fout(75, QStringLiteral("Het bestand '%1' kan niet gelezen worden.").arg(pad));
        const QByteArray enkel = bestand.readAll();
        const QByteArray palet = enkel.mid(Palet, PaletLengte);
        // The image descriptor and its data, up to the block terminator; without the trailer.
        QByteArray beeld = enkel.mid(Beeld, enkel.size() - Beeld - 1);
        // The position follows the separator byte 0x2C, in bytes 1 to 4; the writer put 0, 0
        // there.
        zetWoord(beeld, 1, f.plek.x());
        zetWoord(beeld, 3, f.plek.y());

        if (globaal.isEmpty()) {
            globaal = palet;
            uit += woord(scherm.width()) + woord(scherm.height());
            uit += QByteArray("\xF7\x00\x00", 3); // a global table of 256 entries
            uit += globaal;
            uit += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
        } else if (palet != globaal) {
            beeld[9] = char(0x87); // a local table of 256 entries follows the descriptor
            // The descriptor takes bytes 0 to 9, so the table lands before the code-size byte that
            // opens the compressed data.
            beeld.insert(10, palet);
        }
        if (f.metBesturing) {
            // Disposal 2 with palette index 0 transparent gives 2 << 2 | 1 = 9; without
            // transparency it gives 8.
            const int vlaggen = (f.verwijdering & 7) << 2 | (f.transparant >= 0 ? 1 : 0);
            uit += QByteArray("\x21\xF9\x04", 3) + char(vlaggen) + woord(f.vertraging) +
                   char(qMax(0, f.transparant)) + '\0';
        }
        uit += beeld;
    }
    uit += '\x3B';
    return uit;
}
