#include "data/programmaslot.h"

#include "data/programmamap.h"

std::unique_ptr<QLockFile> ProgrammaSlot::neem(Uitkomst* uitkomst)
{
    auto slot = std::make_unique<QLockFile>(ProgrammaMap::data() + QStringLiteral("/lendix.lock"));
    // A lock left by a copy that crashed is stale as soon as its process is gone.
    slot->setStaleLockTime(0);
    if (slot->tryLock(0)) {
        *uitkomst = Genomen;
        return slot;
    }
    // Only a living holder counts as "in use"; a folder that cannot be written is another matter.
    *uitkomst = slot->error() == QLockFile::LockFailedError ? InGebruik : Onmogelijk;
    return nullptr;
}
