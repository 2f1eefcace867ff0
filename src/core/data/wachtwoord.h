#pragma once

#include <QString>

// The stored form of the program password: an Argon2id hash with its own salt ("$argon2id$..."),
// or, in a file written earlier, the password itself as plain text.
namespace Wachtwoord {

// The most characters the password boxes take.
constexpr int MaxLengte = 20;

QString hash(const QString& wachtwoord); // a fresh salt every time
bool isHash(const QString& opgeslagen);
bool klopt(const QString& getypt, const QString& opgeslagen); // plain form: exact, case-sensitive

// How many characters the password box must take to type the stored password of a library file in
// full: MaxLengte, or more for a longer password kept as plain text by an older file. Only reads.
int boxLengte(const QString& bestand);

} // namespace Wachtwoord
