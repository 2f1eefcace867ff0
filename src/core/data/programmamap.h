#pragma once

#include <QString>

// The program folder, with Data, Beeld, Barcodes and Bonnen below it. Unless one is chosen (`zet`:
// `--map`, the tool's MAP, tests), it is the folder of the executable, as for a program run from its
// build folder or from a stick; for an installed program (the executable in a `bin` beside
// `share/lendix`, or in a folder it may not write) it is the user's own data folder, `Lendix` in
// QStandardPaths' GenericDataLocation (~/.local/share/Lendix). Every routine that needs it asks here.
class ProgrammaMap {
public:
    static QString pad();                // without a trailing separator
    static void zet(const QString& map); // --map, the companion tool's MAP, tests
    static QString data();               // pad() + "/Data"
    static QString beeld();              // pad() + "/Beeld"
    static QString barcodes();           // pad() + "/Barcodes"
    static QString bonnen();             // pad() + "/Bonnen": receipts kept as PDF files
    static QString databaseBestand();    // pad() + "/Data/Lendix.mdb"
    static QString reservekopieen();     // pad() + "/Data/Backups": copies of the library

    // A new program folder here: Data, Beeld, Barcodes and Bonnen, the installed files it lacks, and a new,
    // empty library (never over an existing one). Empty on success, else a Dutch message.
    static QString maakBibliotheek();

    // The installed files a program folder starts from (pick lists, the guide, the usage agreement,
    // the screen saver's picture), laid out as a program folder; empty when the program is not
    // installed (the build folder has them beside the executable already).
    static QString meegeleverd();
    // Copies every installed file the program folder lacks into it; what is there stays untouched.
    // Empty on success, else a Dutch message.
    static QString vulAan();
    static QString vulAan(const QString& bron); // from another folder laid out the same way
    // Whether the program folder is the user's own data folder, which the program makes itself.
    static bool inGebruikersmap();

    // The decision pad() makes, given the executable's folder and the user's data folder.
    static QString standaard(const QString& programma, const QString& gebruiker);
    // The installed files of a program in `programma` (`<prefix>/bin` beside `<prefix>/share/lendix`).
    static QString gedeeld(const QString& programma);
};
