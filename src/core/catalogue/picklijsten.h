#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The pick lists of the item editor: plain text files in the Data folder that the staff keep up
// themselves with a text editor. Reading them has no widgets, so it is tested on its own.
namespace Picklijsten {

struct Lijst {
    const char* bestand; // file name in the Data folder
    const char* box;     // objectName of the drop-down box it fills
    bool gesorteerd;     // sorted alphabetically (letter case ignored), else in file order
};

// The eight lists in the order they are loaded.
const QList<Lijst>& lijsten();

// Why a list could not be read, as the shared error box shows it.
struct Leesfout {
    int nummer = 0;
    QString omschrijving;
};

// Every line of the file is one entry, character for character: blank lines and blanks around the
// text stay. Lines end with CR LF or LF; a line end after the last line adds no entry. The bytes are
// read as UTF-8 when all of them are valid UTF-8 (a leading byte order mark dropped; a sequence cut
// off by the end of the file is not valid), else as Windows-1252, the code page the lists were
// written in before.
std::optional<QStringList> lees(const QString& pad, Leesfout* fout = nullptr);

// The bytes as text, decoded as lees() does: UTF-8 when all of them are valid UTF-8 (a leading byte
// order mark dropped), else Windows-1252. `utf8` tells which it was.
QString decodeer(const QByteArray& bytes, bool* utf8 = nullptr);

// The entries of one text, split and decoded as lees() does.
QStringList regels(const QByteArray& bytes);

// Alphabetically, letter case ignored; entries equal but for case keep their order.
QStringList gesorteerd(QStringList entries);

} // namespace Picklijsten
