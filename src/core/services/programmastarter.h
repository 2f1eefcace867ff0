#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Runs another program (pg_dump, pg_restore) to its end. The arguments go to it as a list, never
// through a shell, so no value in them can change what runs. Tests can put a stand-in in its place.
namespace ProgrammaStarter {

struct Afloop {
    bool gestart = false; // false: the program could not be started (missing, no right to run it)
    int code = -1;        // its exit code; -1 when it crashed or was stopped
    QByteArray uit, fout; // what it wrote to stdout and stderr
    bool gelukt() const { return gestart && code == 0; }
};

// `programma` is a path; stopped when it has not ended after `wachttijdMs`.
Afloop voerUit(const QString& programma, const QStringList& argumenten, int wachttijdMs = 4 * 3600 * 1000);

// The path of `naam` on PATH, else in the first of `mappen` that holds it; empty when neither has it.
QString zoek(const QString& naam, const QStringList& mappen = {});

// Tests: what runs instead of every program; an empty function puts the real run back.
using Vervanger = std::function<Afloop(const QString& programma, const QStringList& argumenten)>;
void zetVervanger(Vervanger vervanger);

} // namespace ProgrammaStarter
