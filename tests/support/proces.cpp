/*
 * Waits up to a minute, then returns both outputs as text, also when the code is -1.
 */
#include "support/proces.h"

#include <QProcess>

Uitvoer voerUit(const QString& programma, const QStringList& args)
{
    QProcess p;
    p.start(programma, args);
    const bool klaar = p.waitForFinished(60000);
    return {klaar && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
