#pragma once

class QApplication;
class FrmLendix;

// After a correct password: refuses a second running copy, shows the main window and, when the
// settings ask for it, the intro. False: the program must end.
bool Opstarten(FrmLendix& hoofdvenster);

// Lets go of the single-copy lock (at the end of the program, and between tests).
void GeefProgrammaVrij();

// The whole program: password window, then Opstarten, then the event loop. Gives the exit code.
int StartLendix(QApplication& app);
