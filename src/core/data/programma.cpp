#include "data/programma.h"

#include "data/instellingen.h"
#include "data/verbinding.h"

namespace Programma {

Verbinding& verbinding()
{
    static Verbinding gedeeld;
    return gedeeld;
}

Instellingen& instellingen()
{
    static Instellingen gedeeld;
    return gedeeld;
}

} // namespace Programma
