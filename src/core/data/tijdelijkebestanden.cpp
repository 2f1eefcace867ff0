/*
 * Deletes matching files, hidden ones included, and goes on after a failure, so that one file in
 * use does not keep the rest.
 */
#include "data/tijdelijkebestanden.h"

#include <QDir>
#include <QFile>

bool verwijderTijdelijkeBestanden(const QString& map)
{
    const QStringList namen = QDir(map).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
    if (namen.isEmpty())
        return false;
    bool alles = true;
    for (const QString& naam : namen)
        if (!QFile::remove(QDir(map).filePath(naam)))
            alles = false;
    return alles;
}
