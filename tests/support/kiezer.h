#pragma once

#include <QString>

class QWidget;

// Scripts the record picker of the desk screens: the next pick chooses the first row that meets a
// criterion ("Lidnummer = 'PE001'"), or, with an empty criterion, closes without a choice.
namespace Kiezer {
void kies(const QString& criterium);
void annuleer();
// The next pick is a scan: once the picker is active, the text is typed into the control that has
// the focus, followed by Enter, as a barcode scanner does.
void scan(const QString& tekst);
// Activates a window as a window manager would (a new picker, a screen whose picker closed) and
// gives the control in it that has the focus: where the keys of a scanner go.
QWidget* actief(QWidget* venster);
void herstel(); // back to running the picker modally
} // namespace Kiezer
