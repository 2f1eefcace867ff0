#pragma once

#include <QString>
#include <QStringList>

// The four tables of the library file, their columns in the order every screen relies on.
namespace Schema {

constexpr int Versie = 1; // PRAGMA user_version of a file made by this program

QStringList kolommen(const QString& tabel); // the column names in order
QStringList tabellen();                     // tblInstellingen, tblBoeken, tblLeden, tblTransacties

// How the columns found in a file differ from those of the table, as a Dutch sentence naming the
// first difference; empty when they are the same, in the same order and spelled exactly so.
QString verschil(const QString& tabel, const QStringList& gevonden);

// Makes a new library file with the tables and the first settings row. Refuses an existing file.
// Returns an empty text on success, else a Dutch message.
QString maakDatabase(const QString& bestand);

} // namespace Schema
