#pragma once

#include <QDateTime>
#include "data/verbinding.h"
#include <QString>
#include <memory>

namespace Bijwerken {
struct Uitkomst;
}

// The lock file Data/lendix.lock says that the program has the library open. The running program
// holds it from its start to its end; a restore holds it while it replaces the file, so neither
// can start while the other works. A holder that died no longer counts (its process is gone), but
// its file stays behind until the next holder takes the slot: a sign that a run did not end cleanly.
class ProgrammaSlot {
public:
    enum Uitkomst { Genomen, InGebruik, Onmogelijk };

    // The slot while it is held; giving it back removes the lock file.
    class Houder {
    public:
        ~Houder();
        Houder(const Houder&) = delete;
        Houder& operator=(const Houder&) = delete;

    private:
        friend class ProgrammaSlot;
        struct Staat;
        explicit Houder(std::unique_ptr<Staat> staat);
        std::unique_ptr<Staat> m_staat;
    };

    // Tries once, without waiting. Held while the returned object lives (Genomen only).
    static std::unique_ptr<Houder> neem(Uitkomst* uitkomst);

    // At the end of a run that holds the slot, after the library was closed: notes the file as the
    // run left it (Data/lendix.gesloten), for netjesAchtergelaten at the next start.
    static void noteerAfsluiten(const QString& bibliotheek);

    // Whether the library is exactly as a run that ended cleanly left it: no lock file of a run that
    // was killed or still runs, and not a byte written since (its size, times and change counter are
    // as noted). Only then may the start skip reading every page. False where this cannot be told.
    static bool netjesAchtergelaten(const QString& bibliotheek);

    // How much of the library an opening must read to trust it: only the header and the schema when it
    // is exactly as a clean end left it, otherwise every page. The start and `lendix-tool backup` agree.
    static Verbinding::Nazicht nazicht(const QString& bibliotheek);

    // Opens the library as the program's start does: every page is read only when the file is not
    // as a clean end left it. A library of an earlier version is upgraded first (Bijwerken), and
    // `bijgewerkt` then says so and names the copy made before (its name from `moment`). False as Verbinding::open is, or
    // when the upgrade failed (reason OudereVersie, with the upgrade's message).
    static bool openBijStart(Verbinding& v, const QString& bibliotheek, const QDateTime& moment,
                             Bijwerken::Uitkomst* bijgewerkt = nullptr);
};
