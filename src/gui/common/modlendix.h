#pragma once

#include <QString>

class QWidget;

// Small routines that many screens share.

// True (after a warning and MarkeerVeld on `veld`) when `waarde` already stands in that column.
bool BestaatReeds(const QString& tabel, const QString& kolom, const QString& waarde, QWidget* veld);

// Opens a document with the program the system associates with it.
bool OpenDocument(const QString& pad);
