#pragma once

#include <QString>

// The stored form of the program password: an Argon2id hash with its own salt ("$argon2id$..."),
// or, in a file written earlier, the password itself as plain text.
namespace Wachtwoord {

QString hash(const QString& wachtwoord); // a fresh salt every time
bool isHash(const QString& opgeslagen);
bool klopt(const QString& getypt, const QString& opgeslagen); // plain form: exact, case-sensitive

} // namespace Wachtwoord
