#pragma once

#include "reports/lijstopmaak.h"

#include <QDate>
#include <memory>

class Recordset;
class Opslag;

// The cash book: every payment taken at the desk in a period, so that the desk can account for
// the money in its drawer.
namespace Kasboek {

// The payments of the days `van` to `tot` (both included), in the order they came in: Datum
// (dd-mm-jjjj), Uur (uu:mm), Lidnummer, NaamLid, Soort ("Boete" or "Lidgeld") and Bedrag.
// Throws Fout when it cannot be read.
std::unique_ptr<Recordset> open(Opslag& opslag, const QDate& van, const QDate& tot);

// The list's layout with its period as the subtitle.
LijstOpmaak opmaak(const QDate& van, const QDate& tot);

} // namespace Kasboek
