#pragma once

#include <QLockFile>
#include <memory>

// The lock file Data/lendix.lock says that the program has the library open. The running program
// holds it from its start to its end; a restore holds it while it replaces the file, so neither
// can start while the other works. It is an OS lock: a process that died lets go of it at once.
class ProgrammaSlot {
public:
    enum Uitkomst { Genomen, InGebruik, Onmogelijk };

    // Tries once, without waiting. Held while the returned object lives (Genomen only).
    static std::unique_ptr<QLockFile> neem(Uitkomst* uitkomst);
};
