#pragma once

class Instellingen;
class Opslag;
class Verbinding;

// What the whole program shares: the one connection to the library file, the desk's store over it,
// and its settings.
namespace Programma {

Verbinding& verbinding();
Opslag& opslag();
Instellingen& instellingen();

} // namespace Programma
