#pragma once

#include <QImage>
#include <QObject>
#include <QVector>

// Writes a picture as a GIF file: one image, a 256-entry global colour table, no interlacing, and
// LZW data with fixed 9-bit codes, a clear code at the start of every row and at most 253
// dictionary entries, so that any decoder reads it without ever widening its codes.
// An 8-bit indexed picture keeps its own colours; any other is mapped to a fixed 5-level colour
// cube (0 black .. 124 white). GIF89a with a transparent colour, else GIF87a.
class GIF : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // `TransColor` is red + 256 x green + 65536 x blue; with `UseTrans` the first palette entry of
    // that colour becomes transparent. False: this object is already busy saving.
    // Failures (a size beyond 16 bits, a file that cannot be replaced or written) throw Fout and
    // leave an old file of that name as it was: the new one replaces it only once written whole.
    bool SaveGIF(const QImage& pic, const QString& sFileName, bool UseTrans, quint32 TransColor);
    bool isBezig() const { return m_bezig; }

    // The colour cube of pictures that are not 8-bit indexed.
    static QVector<QRgb> kubusPalet(); // 256 entries; 125..255 black
    static int kubusIndex(QRgb kleur); // the nearest cube entry

signals:
    void Progress(qint16 Percents); // every tenth row, in percent of the rows

private:
    bool m_bezig = false;
};
