#pragma once

#include <QDateTime>
#include <QString>

class Verbinding;

// Brings a library made by an earlier release of the program to the version this one works with.
// A copy is made first, as `lendix-tool backup` makes one; then every step runs in one transaction,
// so that a failure leaves the file exactly as it was.
namespace Bijwerken {

struct Uitkomst {
    QString fout;         // Dutch; empty when the library is of this version now
    QString reservekopie; // the copy made before the upgrade; empty when nothing was upgraded
    int vanVersie = 0;    // the version the file had
    bool gelukt() const { return fout.isEmpty(); }
    bool bijgewerkt() const { return gelukt() && !reservekopie.isEmpty(); }
};

// Upgrades the library `bestand`, with its copy in `kopieMap`. A library of this version is left
// alone; one that does not open (damaged, foreign, newer, read-only) is refused with the reason.
Uitkomst werkBij(const QString& bestand, const QString& kopieMap, const QDateTime& moment);

// The same on a connection opened with Verbinding::Versies::OokOuder for reading and writing; the
// connection stays open, of this version when it succeeded.
Uitkomst werkBij(Verbinding& v, const QString& kopieMap, const QDateTime& moment);

} // namespace Bijwerken
