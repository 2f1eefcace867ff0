#pragma once

#include <QDate>
#include <QString>
#include <memory>

class Recordset;
class Opslag;

// What the browsers do to their record set before a list is printed from it.
namespace Lijsten {

enum class Selectie {
    Alles,         // filter cleared and the query run again
    ZoalsGetoond,  // as the user filtered and sorted it
    OpenBoetes,    // members with a debt: the filter "[Schuld] > 0"
    OpenLidgelden, // members with a fee to pay: never paid, or its year over ("Te vernieuwen")
};

// The filter text of a selection (empty for the first two) on `vandaag`. The two filters replace
// whatever filter the record set had, and stay on it afterwards, so the browser's grid shows the
// same members. The sort stays as the user chose it.
QString filter(Selectie selectie, const QDate& vandaag);

// Prepares the record set; gives it back for handing on. Throws Fout when the record set refuses.
Recordset& bereidVoor(Recordset& gegevens, Selectie selectie, const QDate& vandaag);

// A new read-only record set over the open loans (item, member, title, borrower, date of lending),
// in item-number order. Throws Fout when it cannot be opened.
std::unique_ptr<Recordset> openUitgeleend(Opslag& opslag);

} // namespace Lijsten
