#pragma once

#include "catalogue/catalogus.h"
#include "common/uitkomst.h"
#include "exchange/csvtabel.h"
#include "members/ledenregister.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Instellingen;
class Opslag;

// Bringing members or items in from a table a spreadsheet wrote: which column fills which field,
// every row checked as the editor checks it, and the rows that pass added through the register or
// the catalogue in one transaction. The preview dialog and `lendix-tool importeer` share it.
namespace Importeren {

enum class Doel { Leden, Items };

// A field a column can fill: the table's column and how staff name it.
struct Veld {
    QString kolom;
    QString bijschrift;
};
const std::vector<Veld>& velden(Doel doel);

// A name as the matching compares it: lower case, without accents, blanks or punctuation.
QString vouw(const QString& naam);

// For each column of the header, the field it fills (an index into velden()) or -1: by the field's
// name or one of its usual Dutch names, folded. A field is filled by the first column that names it.
std::vector<int> koppel(Doel doel, const QStringList& kop);

struct Opties {
    bool nummersGeven = false;     // a row without a number gets the next free one of its prefix
    bool lidgeldOntvangen = false; // members: the fee due on joining was received from all
};

// A row that will not be added, and why, in Dutch.
struct Geweigerd {
    int regel = 0;
    QString reden;
};

// What an import would do: the rows that pass, typed as the engines take them, with their lines;
// the rows refused.
struct Plan {
    Doel doel = Doel::Leden;
    std::vector<int> regels;
    std::vector<Ledenregister::Gegevens> leden;
    std::vector<Catalogus::Item> items;
    std::vector<Geweigerd> geweigerd;
    std::size_t aantal() const { return regels.size(); }
};

// Checks every row of `tabel` against the library as the store holds it now: numbers in their
// pattern (stored in upper case) and not in the library nor twice in the file, the required fields,
// lengths, dates, amounts, status and kind from their lists. Empty fields get what the editor shows
// for a new row. Failures of the store throw Fout.
Plan bereidVoor(Opslag& opslag, Doel doel, const Csv::Tabel& tabel, const std::vector<int>& koppeling,
                const Opties& opties, const QDate& vandaag);

// The values of accepted row `i` as they will be stored, one text per field of velden().
QStringList alsTekst(const Plan& plan, std::size_t i);

// Adds the rows of the plan in one unit of work on the store through the register or the catalogue:
// all of them, or, when the store refuses one, none (the refusal names its line).
Uitkomst<std::size_t, Geweigerd> voerUit(Opslag& opslag, const Plan& plan, const Instellingen& instellingen,
                                         const Opties& opties, const QDate& vandaag);

} // namespace Importeren
