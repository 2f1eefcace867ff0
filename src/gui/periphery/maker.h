#pragma once

#include <QString>

// The maker of the program, as the usage agreement names it: one place for both addresses.
namespace Maker {

inline QString mail()
{
    return QStringLiteral("info@kovami.example.org");
}
inline QString website()
{
    return QStringLiteral("https://www.kovami.example.org");
}

} // namespace Maker
