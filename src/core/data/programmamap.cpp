#include "data/programmamap.h"

#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
QString gekozenMap;

// Tried rather than read off the permission bits: those say nothing of a read-only mount, and root's
// access() answers yes to everything.
bool beschrijfbaar(const QString& map)
{
    QTemporaryFile proef(map + QStringLiteral("/.lendix-XXXXXX"));
    return proef.open();
}

QString gebruikersmap()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Lendix"));
}
} // namespace

QString ProgrammaMap::gedeeld(const QString& programma)
{
    const QDir bin(programma);
    if (bin.dirName() != QLatin1String("bin"))
        return QString();
    const QString map = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/lendix")));
    return QFileInfo(map + QStringLiteral("/Data")).isDir() ? map : QString();
}

QString ProgrammaMap::standaard(const QString& programma, const QString& gebruiker)
{
    // Beside the executable as long as that is where a program folder can be: one is there already,
    // or it is no installed program's and may be written.
    if (QFileInfo(programma + QStringLiteral("/Data")).isDir())
        return programma;
    if (gedeeld(programma).isEmpty() && beschrijfbaar(programma))
        return programma;
    return gebruiker;
}

QString ProgrammaMap::pad()
{
    if (!gekozenMap.isEmpty())
        return gekozenMap;
    // Decided once: where the library is does not change while the program runs.
    static const QString standaardMap = standaard(QCoreApplication::applicationDirPath(), gebruikersmap());
    return standaardMap;
}

bool ProgrammaMap::inGebruikersmap()
{
    return pad() == gebruikersmap();
}

QString ProgrammaMap::meegeleverd()
{
    return gedeeld(QCoreApplication::applicationDirPath());
}

QString ProgrammaMap::vulAan()
{
    return vulAan(meegeleverd());
}

QString ProgrammaMap::vulAan(const QString& bron)
{
    if (bron.isEmpty())
        return QString();
    QDirIterator it(bron, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString van = it.next();
        const QString naar = pad() + QLatin1Char('/') + QDir(bron).relativeFilePath(van);
        if (QFileInfo::exists(naar) || QFileInfo(naar).isSymLink())
            continue;
        if (!QDir().mkpath(QFileInfo(naar).path()) || !QFile::copy(van, naar))
            return QStringLiteral("Het bestand '%1' kan niet gekopieerd worden naar '%2'.")
                .arg(QDir::toNativeSeparators(van), QDir::toNativeSeparators(naar));
        // Installed files are read-only; the copy is the user's to change (a pick list).
        QFile::setPermissions(naar, QFile::permissions(naar) | QFileDevice::WriteOwner);
    }
    return QString();
}

void ProgrammaMap::zet(const QString& map)
{
    gekozenMap = map.isEmpty() ? QString() : QDir::cleanPath(QDir(map).absolutePath());
}

QString ProgrammaMap::data()
{
    return pad() + QStringLiteral("/Data");
}

QString ProgrammaMap::beeld()
{
    return pad() + QStringLiteral("/Beeld");
}

QString ProgrammaMap::barcodes()
{
    return pad() + QStringLiteral("/Barcodes");
}

QString ProgrammaMap::bonnen()
{
    return pad() + QStringLiteral("/Bonnen");
}

QString ProgrammaMap::databaseBestand()
{
    return data() + QStringLiteral("/Lendix.mdb");
}

QString ProgrammaMap::reservekopieen()
{
    return data() + QStringLiteral("/Backups");
}

QString ProgrammaMap::maakBibliotheek()
{
    for (const QString& map : {data(), beeld(), barcodes(), bonnen()})
        if (!QDir().mkpath(map))
            return QStringLiteral("De map '%1' kan niet gemaakt worden.").arg(QDir::toNativeSeparators(map));
    if (const QString fout = vulAan(); !fout.isEmpty())
        return fout;
    return Schema::maakDatabase(databaseBestand());
}
