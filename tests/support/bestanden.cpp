/*
 * Reads, writes and lists files for tests, makes a picture of a chosen size and caps how far files
 * may grow. A test file that cannot be written ends the process through qFatal, while one that
 * cannot be read gives empty bytes, just as an empty file does. The cap is state of the whole
 * process, saved on construction and put back on destruction.
 */
#include "support/bestanden.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstring>

namespace Bestanden {

QByteArray lees(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void schrijf(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhoud) != inhoud.size())
        qFatal("Testbestand %s kan niet geschreven worden", qPrintable(pad));
}

QStringList namen(const QString& map)
{
    return QDir(map).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

QByteArray bmp(qint64 grootte)
{
    constexpr int kBreedte = 1024, kKop = 54, kRij = kBreedte * 3;
    // Whole rows only: 10000 bytes leave 9946 after the header, so 3 rows of 3072, and 730 bytes
    // are filled up below.
    QImage beeld(kBreedte, int((grootte - kKop) / kRij), QImage::Format_RGB888);
    for (int y = 0; y < beeld.height(); ++y)
        std::memset(beeld.scanLine(y), y % 256, kRij);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!beeld.save(&buffer, "BMP") || bytes.size() > grootte)
        qFatal("Testafbeelding van %lld bytes kan niet gemaakt worden", grootte);
    bytes.append(QByteArray(grootte - bytes.size(), '\0'));
    return bytes;
}

Limiet::Limiet(rlim_t bytes)
{
    // Past the limit the kernel sends SIGXFSZ, which would end the process; ignored, the write
    // fails instead. An ignored signal stays ignored in a started program too.
    struct sigaction negeer {};
    negeer.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &negeer, &m_oudSignaal);
    getrlimit(RLIMIT_FSIZE, &m_oud);
    rlimit nieuw = m_oud;
    // Only the soft limit drops; the hard one stays, so the destructor may raise it again.
    nieuw.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &nieuw) != 0)
        qFatal("De bestandslimiet kan niet gezet worden");
}

Limiet::~Limiet()
{
    // The limit goes first, while the signal is still ignored.
    setrlimit(RLIMIT_FSIZE, &m_oud);
    sigaction(SIGXFSZ, &m_oudSignaal, nullptr);
}

} // namespace Bestanden
