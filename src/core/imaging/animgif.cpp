#include "imaging/animgif.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>

namespace {
// A block terminator followed by the start of a graphic control extension.
const QByteArray merkteken("\x00\x21\xF9", 3);

// Error numbers as the message has always named them.
constexpr int FoutBestandstoegang = 75; // the file cannot be read
constexpr int FoutTeKort = 5;           // a piece too short to hold its own header
constexpr int FoutGeenAfbeelding = 481; // a frame that does not decode

int woord(const QByteArray& b, int i)
{
    return static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8);
}
} // namespace

bool AnimGif::laad(const QString& pad)
{
    m_melding.clear();
    if (pad.isEmpty() || !QFileInfo(pad).isFile()) {
        m_melding = QStringLiteral("Het bestand ") + pad + QStringLiteral(" werd niet gevonden.");
        return false;
    }
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        m_frames.clear();
        return fout(FoutBestandstoegang);
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        m_frames.clear();
        return fout(FoutBestandstoegang);
    }
    return laad(bytes);
}

bool AnimGif::laad(const QByteArray& bytes)
{
    m_melding.clear();
    m_frames.clear();
    const qsizetype eerste = bytes.indexOf(merkteken);
    // The head runs up to and including the 21 of the first marker.
    const QByteArray kop = eerste < 0 ? QByteArray() : bytes.left(eerste + 2);
    if (!kop.startsWith("GIF")) {
        m_melding = QStringLiteral("Dit bestand is geen *.gif bestand.");
        return false;
    }
    qsizetype begin = eerste + 2; // the F9 of the current marker
    for (;;) {
        const qsizetype volgende = bytes.indexOf(merkteken, begin + 1);
        if (volgende < 0)
            break;
        // Up to and including the 21 of the next marker.
        if (!voegToe(kop, bytes.mid(begin, volgende + 2 - begin), false))
            return false;
        begin = volgende + 2;
    }
    // The last piece leaves out the file's last two bytes (its block terminator and trailer).
    // A marker at the very end leaves no piece: without any frame that is a failure, not a success.
    if (begin + 1 < bytes.size() || m_frames.isEmpty())
        return voegToe(kop, bytes.mid(begin, qMax<qsizetype>(0, bytes.size() - 2 - begin)), true);
    return true;
}

bool AnimGif::voegToe(const QByteArray& kop, const QByteArray& stuk, bool laatste)
{
    // Counted from the F9: the delay at 4-5, the frame's left edge at 9-10 and its top at 11-12.
    if (stuk.size() < 12)
        return fout(FoutTeKort);
    AnimFrame frame;
    // 32 bits for every frame: the longest delay a GIF can hold is shown, not refused.
    frame.tijd = woord(stuk, 3) * 10;
    const QPoint plek(woord(stuk, 8), woord(stuk, 10));
    // The first frame lies where the screen put it; only the later ones move by their offset.
    if (!m_frames.isEmpty())
        frame.verschuiving = plek;

    // Whole again: a piece ends in the 21 of the next marker, the last one lacks its block
    // terminator; both get a trailer, so the decoder never has to guess.
    QByteArray gif = kop;
    gif += laatste ? stuk : stuk.chopped(1);
    gif += laatste ? QByteArray("\x00\x3B", 2) : QByteArray("\x3B", 1);
    QBuffer buffer(&gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lezer(&buffer, "gif");
    const QImage scherm = lezer.read();
    if (scherm.isNull())
        return fout(FoutGeenAfbeelding);
    // The decoder draws the frame onto the whole logical screen; keep the frame's own rectangle.
    QRect rechthoek(plek, scherm.size());
    if (stuk.size() >= 16)
        rechthoek.setSize(QSize(woord(stuk, 12), woord(stuk, 14)));
    rechthoek = rechthoek.intersected(scherm.rect());
    frame.beeld = rechthoek.isEmpty() ? scherm : scherm.copy(rechthoek);
    m_frames.append(frame);
    return true;
}

bool AnimGif::fout(int nummer)
{
    m_melding = QStringLiteral("Fout Nr. %1 bij het openen van het bestand.").arg(nummer);
    return false;
}

AnimGifSpeler::AnimGifSpeler(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("tmrAnimGif"));
    connect(m_timer, &QTimer::timeout, this, &AnimGifSpeler::stap);
}

void AnimGifSpeler::start(const AnimGif& gif)
{
    m_timer->stop();
    m_tijden.clear();
    for (const AnimFrame& f : gif.frames())
        m_tijden.append(f.tijd);
    m_huidig = 0;
    if (m_tijden.isEmpty())
        return;
    emit toon(0);
    zetTijd(m_tijden[0]);
}

void AnimGifSpeler::stop()
{
    m_timer->stop();
}

void AnimGifSpeler::stap()
{
    if (m_tijden.isEmpty())
        return;
    m_huidig = m_huidig < m_tijden.size() - 1 ? m_huidig + 1 : 0;
    emit toon(m_huidig);
    zetTijd(m_tijden[m_huidig]);
}

void AnimGifSpeler::zetTijd(int ms)
{
    // An interval of 0 would tick without pause: it stops the animation on this frame instead.
    if (ms <= 0) {
        m_timer->stop();
        return;
    }
    m_timer->start(ms);
}
