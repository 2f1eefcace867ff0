#include "data/programmaslot.h"

#include "data/bijwerken.h"
#include "data/programmamap.h"
#include "data/verbinding.h"

#include <QFile>
#include <QSaveFile>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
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

std::unique_ptr<QLockFile> ProgrammaSlot::neem(Uitkomst* uitkomst)
{
    auto slot = std::make_unique<QLockFile>(slotBestand());
    // A lock left by a copy that crashed is stale as soon as its process is gone.
    slot->setStaleLockTime(0);
    if (slot->tryLock(0)) {
        *uitkomst = Genomen;
        return slot;
    }
    // Only a living holder counts as "in use"; a folder that cannot be written is another matter.
    *uitkomst = slot->error() == QLockFile::LockFailedError ? InGebruik : Onmogelijk;
    return nullptr;
}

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
