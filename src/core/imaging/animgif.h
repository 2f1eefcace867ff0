#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVector>

class QTimer;

// One frame of an animation: its own pixels (the frame's rectangle only), where it goes relative to
// the first frame, and how long it stays, in milliseconds.
struct AnimFrame {
    QImage beeld;
    QPoint verschuiving; // pixels; always (0, 0) for the first frame
    int tijd = 0;        // the delay of its graphic control extension x 10
};

// Cuts an animated GIF into frames without a decoder of its own: the file is split at every
// 00 21 F9 (a block terminator followed by a graphic control extension), and each frame is the
// file's head with that one piece, made whole again with a block terminator and a trailer and
// decoded in memory. Position and time come from the bytes of the piece.
// No widgets and no boxes: a failure leaves its message in `melding()` for the screen to show.
class AnimGif {
public:
    // LaadAnimGif: the frames of the file replace those of an earlier split. False on failure.
    bool laad(const QString& pad);
    bool laad(const QByteArray& bytes); // the same, from bytes already read

    const QVector<AnimFrame>& frames() const { return m_frames; }
    int LaatsteFrame() const { return int(m_frames.size()) - 1; }
    QString melding() const { return m_melding; } // the text to show after a failed split

private:
    bool fout(int nummer);
    bool voegToe(const QByteArray& kop, const QByteArray& stuk, bool laatste);

    QVector<AnimFrame> m_frames;
    QString m_melding;
};

// Plays the frames of a split: one frame is shown at a time; each tick moves to the next and sets
// the timer to that frame's time; after the last the first comes again. A time of 0 stops the timer,
// so playback rests on that frame. `stap` is the tick itself, for a test that will not wait.
class AnimGifSpeler : public QObject {
    Q_OBJECT
public:
    explicit AnimGifSpeler(QObject* parent = nullptr);

    void start(const AnimGif& gif); // frame 0, its time, timer on (when that time is not 0)
    void stop();
    void stap();
    int huidig() const { return m_huidig; }
    QTimer* timer() const { return m_timer; } // objectName "tmrAnimGif"

signals:
    void toon(int frame); // the frame to show now; every other frame is hidden

private:
    void zetTijd(int ms);

    QTimer* m_timer;
    QVector<int> m_tijden;
    int m_huidig = 0;
};
