#pragma once

#include "common/uitkomst.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// CSV files as spreadsheets write them, read with libcsv and written by hand (quoting is all a
// writer needs). Reading: comma or semicolon, whichever the first line holds more of outside
// quotes (a header row names every column, so it shows the separator best); UTF-8 with or without a byte order mark, else Windows-1252, as the pick lists are read;
// quoted fields with separators, quotes and line breaks inside.
namespace Csv {

struct Rij {
    int regel = 0; // the line of the file the row starts on, 1-based
    QStringList velden;
};

struct Tabel {
    char scheiding = ';';
    bool utf8 = true; // false: read as Windows-1252
    QStringList kop;  // the first row that is not empty
    std::vector<Rij> rijen;
};

// The rows of a file's bytes; a row whose fields are all empty is skipped, as is an empty line.
// Refused (with the reason in Dutch) when a quoted field is not closed as it should be, or when the
// file holds no row at all.
Uitkomst<Tabel, QString> lees(const QByteArray& bytes);
Uitkomst<Tabel, QString> leesBestand(const QString& pad);

// The separator a text uses: ';' when its first line that is not blank holds more semicolons than
// commas outside quotes, else ','.
char scheidingVan(const QByteArray& bytes);

// A table as a Dutch-language spreadsheet opens it: UTF-8 with a byte order mark, semicolons, CR LF
// line ends; a field is quoted when it holds a separator, a quote or a line break, or starts or ends
// with a blank (which a reader would drop).
QByteArray schrijf(const QStringList& kop, const std::vector<QStringList>& rijen);
// One row, with its line end, as schrijf writes it.
void schrijfRij(QByteArray& doel, const QStringList& velden);

} // namespace Csv
