#pragma once

class Instellingen;
class Verbinding;

// What the whole program shares: the one connection to the library file and its settings.
namespace Programma {

Verbinding& verbinding();
Instellingen& instellingen();

} // namespace Programma
