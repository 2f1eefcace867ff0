#pragma once

#include <QString>

// The program folder: the folder of the lendix executable, with Data, Beeld and Barcodes below it.
// Every routine that needs it asks here; tests point it at a temporary folder.
class ProgrammaMap {
public:
    static QString pad();                // without a trailing separator
    static void zet(const QString& map); // tests and the companion tool
    static QString data();               // pad() + "/Data"
    static QString beeld();              // pad() + "/Beeld"
    static QString barcodes();           // pad() + "/Barcodes"
    static QString bonnen();             // pad() + "/Bonnen": receipts kept as PDF files
    static QString databaseBestand();    // pad() + "/Data/Lendix.mdb"
    static QString reservekopieen();     // pad() + "/Data/Backups": copies of the library

    // A new program folder here: Data, Beeld and Barcodes, and a new, empty library (never over an
    // existing one). Empty on success, else a Dutch message.
    static QString maakBibliotheek();
};
