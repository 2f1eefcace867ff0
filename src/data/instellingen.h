#pragma once

#include <QString>

class FrmInstellingen;

// The current settings, as the settings screen holds them: read from the row when first asked and
// kept until that screen closes, so that edits not yet saved are seen by the next reader.
// Statuses: 0 leerling, 1 student, 2 leerkracht, 3 ouder, 4 overige.
namespace Instellingen {

FrmInstellingen* scherm(); // loads the screen hidden when it is not loaded

int maxAantal();     // most items on loan at once
bool afdrukken();    // print a receipt for every payment
QString muntTeken(); // "€" or "ANG"
QString naam();
QString adres();
QString postcode();
QString plaats();
QString telefoon();
bool boeteVoorStatus(int status);   // late fines apply
bool lidgeldVoorStatus(int status); // the yearly fee applies
QString lidgeldTekst();             // as typed, decimal comma
double lidgeld();                   // 0 when not a number

} // namespace Instellingen
