#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <csignal>
#include <sys/resource.h>

// Files as a test checks them after a save: the bytes, and every name in a folder (hidden ones
// too, so that a temporary file left behind shows).
namespace Bestanden {

QByteArray lees(const QString& pad);
void schrijf(const QString& pad, const QByteArray& inhoud);
QStringList namen(const QString& map);

// A real BMP picture of exactly `grootte` bytes (at least a few rows' worth): 1024 pixels wide, as many
// rows as fit, the rest zero bytes after the pixels, which a reader skips. Each row has its own grey.
QByteArray bmp(qint64 grootte);

// While it lives, no file of this process (nor of the programs it starts) grows past `bytes`: a
// write stops short as on a full disk, even for root, who passes every permission check.
class Limiet {
public:
    explicit Limiet(rlim_t bytes);
    ~Limiet();
    Limiet(const Limiet&) = delete;
    Limiet& operator=(const Limiet&) = delete;

private:
    rlimit m_oud{};
    struct sigaction m_oudSignaal {};
};

} // namespace Bestanden
