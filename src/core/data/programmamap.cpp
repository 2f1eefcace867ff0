#include "data/programmamap.h"

#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString gekozenMap;
}

QString ProgrammaMap::pad()
{
    if (!gekozenMap.isEmpty())
        return gekozenMap;
    return QCoreApplication::applicationDirPath();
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
    for (const QString& map : {data(), beeld(), barcodes()})
        if (!QDir().mkpath(map))
            return QStringLiteral("De map '%1' kan niet gemaakt worden.").arg(QDir::toNativeSeparators(map));
    return Schema::maakDatabase(databaseBestand());
}
