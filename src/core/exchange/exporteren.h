#pragma once

#include "data/rijen.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Recordset;
class Verbinding;

// Taking a view out to a spreadsheet: the rows a record set shows now (its filter and its order),
// every column by its name except pictures, written as CSV (UTF-8 with a byte order mark,
// semicolons) or as an Excel workbook (.xlsx, through libxlsxwriter). Dates read dd-mm-jjjj and
// amounts have a decimal comma.
namespace Exporteren {

struct Tabel {
    QStringList kop;
    std::vector<Soort> soorten;               // per column
    std::vector<std::vector<QVariant>> rijen; // as the record set gives the values
};

// The rows seen now, in the order seen; columns by name, as the set has them.
Tabel vanRecordset(const Recordset& rs);

// A value as the CSV holds it: a date dd-mm-jjjj, an amount in its shortest form with a decimal
// comma, yes/no as Ja/Nee, anything else as text.
QString alsTekst(Soort soort, const QVariant& waarde);

// The whole table of `wat` ("leden", "items", "uitleningen"), in the order of its numbers (loans:
// as they were made). Failures of the file throw Fout; an unknown name gives an empty table.
Tabel vanTabel(Verbinding& v, const QString& wat);

// Writes the table whole or not at all (the old file stays): .xlsx as a workbook, any other name as
// CSV. Empty when done, else why not, in Dutch.
QString bewaar(const Tabel& tabel, const QString& pad);

} // namespace Exporteren
