#pragma once

#include "data/rijen.h"

#include <QString>

// A column as a record set sees it, from the type its table declares (SQLite's column declaration);
// null for a computed column, which is then taken as text.
Kolom kolomVoorType(const QString& naam, const char* decl);

// The type the file's table of this version declares for the column (as the library file is made),
// empty when the table has no such column: a server library reports its columns as the file would.
QByteArray gedeclareerdType(const QString& tabel, const QString& kolom);
