#pragma once

#include <QString>

// Scripts the record picker of the desk screens: the next pick chooses the first row that meets a
// criterion ("Lidnummer = 'PE001'"), or, with an empty criterion, closes without a choice.
namespace Kiezer {
void kies(const QString& criterium);
void annuleer();
void herstel(); // back to running the picker modally
} // namespace Kiezer
