#pragma once

#include "data/reservekopie.h"

#include <QDateTime>
#include <QString>

// Copies of a library on a PostgreSQL server: pg_dump archives (custom format) among the file's
// copies in Data/Backups, named and kept as those are.
namespace ServerBackup {

constexpr const char* Extensie = ".dump";

// pg_dump, pg_restore: on PATH, else in the newest of the server's own folders
// (/usr/lib/postgresql/<versie>/bin); empty when neither has it.
QString zoekProgramma(const QString& naam);

// "Lendix-yyyy-mm-dd-hhmm.dump" in `map` of the library in the database `verbinding` names, after
// checking that it holds a library of this version; the archive is read back (pg_restore --list)
// before it gets its name. Keeps the newest Reservekopie::Bewaard archives and says which it removed.
Reservekopie::Uitkomst maak(const QString& verbinding, const QString& map, const QDateTime& moment);

struct Terugzetten {
    QString fout;     // Dutch; empty when the archive is back
    QString database; // the database it went into, as the server names it
    QString bewaard;  // the archive of the library as it was before
    bool gelukt() const { return fout.isEmpty(); }
};

// Puts the archive `archief` back into the database `verbinding` names, in one transaction
// (pg_restore --clean --single-transaction): only when `bevestiging` is that database's name, when the
// archive holds a library and the database holds one or nothing at all. A library that is there is
// first kept as an archive in `map`, as maak makes one.
Terugzetten terugzetten(const QString& verbinding, const QString& archief, const QString& bevestiging,
                        const QString& map, const QDateTime& moment);

} // namespace ServerBackup
