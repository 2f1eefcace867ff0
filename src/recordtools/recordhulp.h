#pragma once

#include <QString>

class QComboBox;
class Recordset;

// Moving through a record set and listing its columns, as the browsers, the picker, the editors and
// the search, filter and sort dialogs share it.

// 0 first, 1 previous, 2 next, 3 last. Every failure inside is ignored.
void Navigeren(int richting, Recordset& rs);

// Clears the filter, queries again and stands on the first row where the column equals the value.
// Every failure inside is ignored.
void ZoekRecord(Recordset& rs, const QString& kolom, bool alsTekst, const QString& tekst, double getal);

// Adds the column names (except "Picture") to a list, or "[name] Asc" and "[name] Desc" with direction.
void VulVeldenLijst(QComboBox* lijst, const Recordset& rs, bool metRichting);
