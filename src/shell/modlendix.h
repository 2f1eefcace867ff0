#pragma once

#include <QString>

class QComboBox;
class QWidget;
class Recordset;

// Small routines that many screens share.

// True (after a warning and MarkeerVeld on `veld`) when `waarde` already stands in that column.
bool BestaatReeds(const QString& tabel, const QString& kolom, const QString& waarde, QWidget* veld);

// 0 first, 1 previous, 2 next, 3 last. Every failure inside is ignored.
void Navigeren(int richting, Recordset& rs);

// Clears the filter, queries again and stands on the first row where the column equals the value.
// Every failure inside is ignored.
void ZoekRecord(Recordset& rs, const QString& kolom, bool alsTekst, const QString& tekst, double getal);

// Adds the column names (except "Picture") to a list, or "[name] Asc" and "[name] Desc" with direction.
void VulVeldenLijst(QComboBox* lijst, const Recordset& rs, bool metRichting);

// Opens a document with the program the system associates with it.
bool OpenDocument(const QString& pad);
