#pragma once

#include <QString>

class Recordset;
class Verbinding;

// The stored form of the program password: an Argon2id hash with its own salt ("$argon2id$..."),
// or, in a file written earlier, the password itself as plain text.
namespace Wachtwoord {

// The most characters the password boxes take.
constexpr int MaxLengte = 20;

// The most an Argon2id hash may ask to be checked: the program writes 64 MiB and 2 passes; a file
// that asks for more is treated as damaged, so a wrong try never costs minutes and gigabytes.
constexpr long long MaxGeheugenKiB = 256 * 1024;
constexpr int MaxPassen = 10;

QString hash(const QString& wachtwoord); // a fresh salt every time
bool isHash(const QString& opgeslagen);

// Why a stored password cannot be checked, in Dutch: a plain text longer than the boxes take, a
// hash that is not one of ours or asks for more than the bounds above. Empty when it can be.
QString beschadigd(const QString& opgeslagen);

// The stored form as the settings row holds it, no more of it than enough to tell that it is too
// long for a password of ours (a file from elsewhere may hold millions of characters there). A
// missing password is an empty one, as in a new library. Throws Fout without a settings row.
QString opgeslagen(Verbinding& v);
// The same, read through `nieuw`, a set not yet opened (over the file or over a server).
QString opgeslagen(Recordset& nieuw);

// Plain form: exact, case-sensitive. A damaged stored password never matches.
bool klopt(const QString& getypt, const QString& opgeslagen);

} // namespace Wachtwoord
