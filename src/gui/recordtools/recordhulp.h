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

// A number as a scanner or a hand delivers it: without blanks around it and without the asterisks a
// Code 39 scanner may pass on from the label's start and stop signs.
QString AlsNummer(const QString& getypt);

// The row (0-based, as the set shows its rows now) whose first column holds this number, letter case
// and blanks ignored; a number with or without its dashes ("ABCD-1234", "ABCD1234") finds the same
// row, an exact match winning. -1 when there is none. Reads the values of the set, not a grid.
int ZoekNummer(const Recordset& rs, const QString& getypt);

// Adds the columns (except "Picture") to a list as the screens name them, each holding its column
// name as its data; with direction, "Titel (oplopend)" and "Titel (aflopend)", holding the sort
// order ("[Titel] Asc", "[Titel] Desc"). The user reads the captions; the criteria use the names.
void VulVeldenLijst(QComboBox* lijst, const Recordset& rs, bool metRichting);
