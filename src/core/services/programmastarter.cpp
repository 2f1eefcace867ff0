/*
 * Runs a program and blocks until it ends or its time is up, and looks up where a program is. A
 * replacement function, once set, takes over before a process is made.
 */
#include "services/programmastarter.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ProgrammaStarter {

namespace {
Vervanger vervanger;
} // namespace

Afloop voerUit(const QString& programma, const QStringList& argumenten, int wachttijdMs)
{
    if (vervanger)
        return vervanger(programma, argumenten);
    Afloop a;
    QProcess p;
    // Nothing to read from: a program that asks (a password) fails at once instead of waiting.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programma, argumenten);
    if (!p.waitForStarted()) {
        a.fout = p.errorString().toUtf8();
        return a;
    }
    a.gestart = true;
    if (!p.waitForFinished(wachttijdMs)) {
        // The second wait lets the killed process end, so that exitStatus() no longer reads as a
        // normal exit and the code becomes -1. What it wrote before that is still returned.
        p.kill();
        p.waitForFinished();
    }
    a.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    a.uit = p.readAllStandardOutput();
    a.fout = p.readAllStandardError();
    return a;
}

QString zoek(const QString& naam, const QStringList& mappen)
{
    const QString opPad = QStandardPaths::findExecutable(naam);
    if (!opPad.isEmpty())
        return opPad;
    for (const QString& map : mappen) {
        const QFileInfo f(map + QLatin1Char('/') + naam);
        if (f.isFile() && f.isExecutable())
            return f.absoluteFilePath();
    }
    return QString();
}

void zetVervanger(Vervanger v)
{
    vervanger = std::move(v);
}

} // namespace ProgrammaStarter
