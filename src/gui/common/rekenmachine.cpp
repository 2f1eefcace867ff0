/*
 * Launches calc.exe through the desktop shell and shows a critical message over `ouder` when that
 * launch reports failure.
 */
#include "common/rekenmachine.h"

#include "services/desktopshell.h"
#include "services/messagebox.h"

void StartRekenmachine(QWidget* ouder)
{
    if (!DesktopShell::startProgram(QStringLiteral("calc.exe")))
        MessageBox::critical(ouder, QStringLiteral("Het bestand calc.exe werd niet gevonden !"),
                             QStringLiteral("De rekenmachine werd niet gevonden in je computer."));
}
