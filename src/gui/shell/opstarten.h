#pragma once

#include <QStringList>

class QApplication;
class FrmLendix;

// After a correct password: refuses a second running copy, shows the main window and, when the
// settings ask for it, the intro. False: the program must end.
bool Opstarten(FrmLendix& hoofdvenster);

// Lets go of the single-copy lock (at the end of the program, and between tests).
void GeefProgrammaVrij();

// Before the password: a folder without a library offers to make a new, empty one there, or to
// choose another program folder. False: there is none and the program must end.
bool ZorgVoorBibliotheek();

// The program's own arguments (`--map MAP`: another program folder, such as one shared by the users
// of a PC). False for one it does not know.
bool LeesOpdrachtregel(const QStringList& argumenten);

// The whole program: password window, then Opstarten, then the event loop. Gives the exit code.
int StartLendix(QApplication& app);
