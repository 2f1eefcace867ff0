/*
 * Makes the system refuse reading or writing of one path and undoes that on destruction. The
 * constructor saves the old mode bits, clears those of the chosen right and then lowers the
 * capabilities that would bypass them; the destructor raises only what was lowered and restores
 * the saved bits. geweigerd() finds out by trying.
 */
#include "support/zonderrecht.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Raises or lowers capabilities in the effective set of the calling thread. They stay in the
// permitted set, so they can be raised again. Gives those that were lowered.
unsigned zetCapabilities(unsigned welke, bool aan)
{
    __user_cap_header_struct kop{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &kop, data) != 0)
        return 0;
    // Counts only bits the thread really holds, so without such capabilities this is 0 and the
    // destructor has nothing to raise.
    const unsigned gedaan = aan ? welke & data[0].permitted : welke & data[0].effective;
    if (aan)
        data[0].effective |= gedaan;
    else
        data[0].effective &= ~gedaan;
    return syscall(SYS_capset, &kop, data) == 0 ? gedaan : 0;
}

} // namespace

ZonderRecht::ZonderRecht(const QString& pad, Recht recht)
    : m_pad(pad), m_recht(recht), m_bits(QFile::permissions(pad))
{
    const auto weg = recht == Lezen ? QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther
                                    : QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                          QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QFile::setPermissions(pad, m_bits & ~weg);
    unsigned caps = 1u << CAP_DAC_OVERRIDE;
    // CAP_DAC_OVERRIDE gets past both rights, CAP_DAC_READ_SEARCH only past read and search
    // checks, so it matters just for Lezen.
    if (recht == Lezen)
        caps |= 1u << CAP_DAC_READ_SEARCH;
    m_afgelegd = zetCapabilities(caps, false);
}

ZonderRecht::~ZonderRecht()
{
    if (m_afgelegd)
        zetCapabilities(m_afgelegd, true);
    QFile::setPermissions(m_pad, m_bits);
}

bool ZonderRecht::geweigerd() const
{
    if (m_recht == Lezen) {
        // A folder opens for reading as a file does.
        const int fd = ::open(QFile::encodeName(m_pad).constData(), O_RDONLY);
        if (fd < 0)
            return true;
        ::close(fd);
        return false;
    }
    if (QFileInfo(m_pad).isDir()) {
        QFile proef(m_pad + QStringLiteral("/.schrijfproef"));
        if (!proef.open(QIODevice::WriteOnly))
            return true;
        proef.remove();
        return false;
    }
    // ReadWrite leaves the contents alone, where WriteOnly would truncate a file that opens.
    QFile f(m_pad);
    return !f.open(QIODevice::ReadWrite);
}
