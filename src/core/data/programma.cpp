#include "data/programma.h"

#include "data/bestandsopslag.h"
#include "data/instellingen.h"
#include "data/verbinding.h"

namespace Programma {

Verbinding& verbinding()
{
    static Verbinding gedeeld;
    return gedeeld;
}

Opslag& opslag()
{
    static BestandsOpslag gedeeld(verbinding());
    return gedeeld;
}

Instellingen& instellingen()
{
    static Instellingen gedeeld;
    return gedeeld;
}

} // namespace Programma
