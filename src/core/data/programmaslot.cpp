#include "data/programmaslot.h"

#include "data/bijwerken.h"
#include "data/programmamap.h"
#include "data/verbinding.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSysInfo>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace {

QString slotBestand()
{
    return ProgrammaMap::data() + QStringLiteral("/lendix.lock");
}

QString afsluitBestand()
{
    return ProgrammaMap::data() + QStringLiteral("/lendix.gesloten");
}

// What tells one state of the file from every later one: which file it is, its size, when its data
// and its inode last changed (to the nanosecond), and the change counter every commit raises in its
// header. Empty when it cannot be told.
QByteArray toestand(const QString& bibliotheek)
{
#ifdef Q_OS_UNIX
    QFile f(bibliotheek);
    struct stat st {};
    if (!f.open(QIODevice::ReadOnly) || ::fstat(f.handle(), &st) != 0)
        return QByteArray();
    const QByteArray kop = f.read(100);
    if (kop.size() < 100)
        return QByteArray();
    return QByteArrayList{
        QByteArray::number(quint64(st.st_dev)),
        QByteArray::number(quint64(st.st_ino)),
        QByteArray::number(qint64(st.st_size)),
        QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec)),
        QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.' + QByteArray::number(qint64(st.st_ctim.tv_nsec)),
        kop.mid(24, 4).toHex()}
        .join(' ');
#else
    Q_UNUSED(bibliotheek);
    return QByteArray();
#endif
}

} // namespace

#ifdef Q_OS_UNIX

// The lock is the system's own lock on the open file (flock, and a record lock for network file
// systems, as QLockFile takes them), which the system drops when the holder dies: nothing on disk
// needs to be trusted or synced, so taking the slot costs no write to the disk. The file holds the
// holder's process id, host and name as QLockFile writes them, so that a copy that uses QLockFile
// sees a living holder too.
struct ProgrammaSlot::Houder::Staat {
    int fd = -1;
    QByteArray pad;
};

ProgrammaSlot::Houder::Houder(std::unique_ptr<Staat> staat) : m_staat(std::move(staat)) {}

ProgrammaSlot::Houder::~Houder()
{
    // Removed while still held, so that the next holder finds no file, or a file of its own.
    ::unlink(m_staat->pad.constData());
    ::close(m_staat->fd);
}

std::unique_ptr<ProgrammaSlot::Houder> ProgrammaSlot::neem(Uitkomst* uitkomst)
{
    const QByteArray pad = QFile::encodeName(slotBestand());
    // A holder that gives the slot back removes the file between our open and our lock: then the
    // lock is on a file no longer there, and the next try opens the one that is.
    for (int poging = 0; poging < 8; ++poging) {
        const int fd = ::open(pad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            *uitkomst = Onmogelijk;
            return nullptr;
        }
        struct flock record {};
        record.l_type = F_WRLCK;
        record.l_whence = SEEK_SET;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fcntl(fd, F_SETLK, &record) != 0) {
            const bool bezet = errno == EWOULDBLOCK || errno == EAGAIN || errno == EACCES;
            ::close(fd);
            *uitkomst = bezet ? InGebruik : Onmogelijk;
            return nullptr;
        }
        struct stat open {}, opSchijf {};
        if (::fstat(fd, &open) != 0 || ::stat(pad.constData(), &opSchijf) != 0 || open.st_ino != opSchijf.st_ino ||
            open.st_dev != opSchijf.st_dev) {
            ::close(fd);
            continue;
        }
        const QByteArray inhoud = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                  QCoreApplication::applicationName().toUtf8() + '\n' +
                                  QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) != 0 || ::write(fd, inhoud.constData(), size_t(inhoud.size())) != inhoud.size()) {
            ::unlink(pad.constData());
            ::close(fd);
            *uitkomst = Onmogelijk;
            return nullptr;
        }
        *uitkomst = Genomen;
        auto staat = std::make_unique<Houder::Staat>();
        staat->fd = fd;
        staat->pad = pad;
        return std::unique_ptr<Houder>(new Houder(std::move(staat)));
    }
    *uitkomst = Onmogelijk;
    return nullptr;
}

#else

struct ProgrammaSlot::Houder::Staat {
    explicit Staat(const QString& pad) : slot(pad) {}
    QLockFile slot;
};

ProgrammaSlot::Houder::Houder(std::unique_ptr<Staat> staat) : m_staat(std::move(staat)) {}

ProgrammaSlot::Houder::~Houder() = default;

std::unique_ptr<ProgrammaSlot::Houder> ProgrammaSlot::neem(Uitkomst* uitkomst)
{
    auto staat = std::make_unique<Houder::Staat>(slotBestand());
    // A lock left by a copy that crashed is stale as soon as its process is gone.
    staat->slot.setStaleLockTime(0);
    if (!staat->slot.tryLock(0)) {
        // Only a living holder counts as "in use"; a folder that cannot be written is another matter.
        *uitkomst = staat->slot.error() == QLockFile::LockFailedError ? InGebruik : Onmogelijk;
        return nullptr;
    }
    *uitkomst = Genomen;
    return std::unique_ptr<Houder>(new Houder(std::move(staat)));
}

#endif

void ProgrammaSlot::noteerAfsluiten(const QString& bibliotheek)
{
    const QByteArray stand = toestand(bibliotheek);
    if (stand.isEmpty()) {
        QFile::remove(afsluitBestand());
        return;
    }
    // Not being able to note it costs only a full check at the next start.
    QSaveFile f(afsluitBestand());
    if (f.open(QIODevice::WriteOnly) && f.write(stand + '\n') == stand.size() + 1)
        f.commit();
}

bool ProgrammaSlot::netjesAchtergelaten(const QString& bibliotheek)
{
    if (QFile::exists(slotBestand()))
        return false;
    QFile f(afsluitBestand());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray genoteerd = f.read(4096).trimmed();
    const QByteArray nu = toestand(bibliotheek);
    return !nu.isEmpty() && genoteerd == nu;
}

Verbinding::Nazicht ProgrammaSlot::nazicht(const QString& bibliotheek)
{
    return netjesAchtergelaten(bibliotheek) ? Verbinding::Nazicht::Snel : Verbinding::Nazicht::Volledig;
}

bool ProgrammaSlot::openBijStart(Verbinding& v, const QString& bibliotheek, const QDateTime& moment,
                                 Bijwerken::Uitkomst* bijgewerkt)
{
    if (v.open(bibliotheek, false, nazicht(bibliotheek)))
        return true;
    if (v.openReden() != OpenReden::OudereVersie)
        return false;
    // A library of an earlier release: upgraded once, with a copy made first.
    const Bijwerken::Uitkomst u = Bijwerken::werkBij(bibliotheek, ProgrammaMap::reservekopieen(), moment);
    if (!u.gelukt()) {
        v.weigerMet(OpenReden::OudereVersie, u.fout);
        return false;
    }
    if (bijgewerkt)
        *bijgewerkt = u;
    // The upgrade read every page of it just now.
    return v.open(bibliotheek, false, Verbinding::Nazicht::Snel);
}
