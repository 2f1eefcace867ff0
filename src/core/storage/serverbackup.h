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

} // namespace ServerBackup
