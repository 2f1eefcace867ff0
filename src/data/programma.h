#pragma once

#include <QtGlobal>

class Verbinding;
class Recordset;

// Program-wide values: the shared connection, and the loan period and late-fine rates held since
// start-up and refreshed when the settings are saved.
namespace Programma {

Verbinding& verbinding();

inline qint16 UitleenTermijn = 14;
inline double BoeteBoek = 0;
inline double BoeteCD = 0;
inline double BoeteDVD = 0;
inline double BoeteTijdschrift = 0;

// Reads Termijn and Boete .. Boete4 from the current row of a settings record set.
void laadWaarden(const Recordset& instellingen);

} // namespace Programma
