#pragma once

#include <QString>

class Recordset;
class Verbinding;

// Whether a value already stands in a column of one of the library's tables (the duplicate check of
// the editors). Table and column must be the library's own; anything else throws Fout.
bool BestaatWaarde(Verbinding& v, const QString& tabel, const QString& kolom, const QString& waarde);
// The same, read through `nieuw`, a set not yet opened (over the file or over a server).
bool BestaatWaarde(Recordset& nieuw, const QString& tabel, const QString& kolom, const QString& waarde);

// What staff read when a new entry would repeat a value that is there already.
QString BestaatReedsTekst(const QString& waarde);
