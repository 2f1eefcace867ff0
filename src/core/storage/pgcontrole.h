#pragma once

#include "data/controle.h"

class PgOpslag;

// The library's rules on a server, found and worded as on a file. The server keeps its own pages
// whole, so there is no integrity check of them here: only the rules of the library's rows.
namespace PgControle {

// Every finding, in the order Controle gives them. Reads only. Throws Fout.
QList<Controle::Bevinding> voerUit(PgOpslag& opslag);

// As Controle::herstel: first an archive of the library in `map` (ServerBackup::maak with
// `verbinding`), then the counts and flags in one unit of work, while the desks wait to write.
Controle::Herstel herstel(PgOpslag& opslag, const QString& verbinding, const QString& map, const QDateTime& moment);

} // namespace PgControle
