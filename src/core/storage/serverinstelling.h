#pragma once

#include <QString>

// Data/server.ini: which PostgreSQL database holds the library of a program folder that moved to a
// server. One libpq connection string, without a password:
//   [server]
//   verbinding=host=bib.local dbname=lendix user=balie
// The password, when the server asks one, comes from the user's ~/.pgpass or PGPASSWORD; the program
// never stores one.
namespace ServerInstelling {

QString bestand(); // ProgrammaMap::data() + "/server.ini"

struct Uitkomst {
    QString verbinding; // the connection string
    QString server, gebruiker; // its host and user, to name them when a password is asked; may be empty
    QString fout;       // Dutch; empty when it was read
    bool gelukt() const { return fout.isEmpty(); }
};

// Reads `pad`; refuses a file without the connection string, a string libpq cannot read, and one
// that holds a password. The message never repeats the string.
Uitkomst lees(const QString& pad);

} // namespace ServerInstelling
