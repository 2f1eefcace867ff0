#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class Verbinding;

// Copies of the library file. A copy is made through SQLite's online backup: it is one consistent
// state of the library, also while the program writes to it, and it never holds half a loan.
namespace Reservekopie {

constexpr int Bewaard = 30;               // the newest copies kept; older ones are removed
constexpr int BewaardVoorTerugzetten = 5; // the newest libraries kept from before a restore

struct Uitkomst {
    QString fout;              // Dutch; empty on success
    QString bestand;           // the copy made (or, for a restore, the library that was put back)
    QString bewaard;           // a restore: where the library as it was before is kept
    QStringList verwijderd;    // file names of the old copies removed
    bool overgeslagen = false; // the daily copy: today's copy was there already
    bool gelukt() const { return fout.isEmpty(); }
};

// "Lendix-yyyy-mm-dd-hhmm.mdb" in `map` (made when missing); a second copy in the same minute gets
// "-2", "-3", ... Keeps the newest `Bewaard` copies and says which it removed.
Uitkomst maak(Verbinding& bron, const QString& map, const QDateTime& moment);

// Writes a whole copy into the file it is given (a new file of this run in the copies' folder);
// empty on success, else the reason. What it leaves after a failure is removed.
using Schrijver = std::function<QString(const QString& deel)>;
// A copy of another kind, as maak makes one: "Lendix-yyyy-mm-dd-hhmm" + `extensie` (".dump": a server
// library's archive), written by `schrijf`, the newest `Bewaard` copies of that extension kept.
Uitkomst maakMet(const Schrijver& schrijf, const QString& map, const QDateTime& moment,
                 const QString& extensie);

// A name of its own beside `doel` for one run's unfinished file: two runs at once never write the
// same file, and a leftover tells which process made it ("<doel>.<pid>-<ms>.deel"; ruimOp knows it).
QString deelNaam(const QString& doel);

// The copy the program makes when it closes: at most one a day, judged by the copies in `map`.
// Nothing for a library open for reading only, which this session cannot have changed.
Uitkomst dagelijks(Verbinding& bron, const QString& map, const QDateTime& moment);

// The copies in `map` in the order they were made, oldest first (file names).
QStringList kopieen(const QString& map, const QString& extensie = QStringLiteral(".mdb"));

// Removes what copies and restores that stopped halfway left in `map` (their unfinished files and
// journals), once older than a day and not of a process that runs now. Gives the names removed.
// Every copy, restore and start of the program does it.
QStringList ruimOp(const QString& map, const QDateTime& moment);

// Puts the copy `kopie` back as the library of the program folder, after checking that it is a
// library of this program. The library as it was is first kept among the copies as
// "Lendix-voor-terugzetten-yyyy-mm-dd-hhmm.mdb"; the newest BewaardVoorTerugzetten of those stay.
// Refused while the program has the library open, for anything but a regular file, and for a copy
// that has a write-ahead log or a journal with changes beside it.
Uitkomst terugzetten(const QString& kopie, const QDateTime& moment);

} // namespace Reservekopie
