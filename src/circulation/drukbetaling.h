#pragma once

#include "circulation/bonnen.h"

class QWidget;

// Prints a payment receipt on the default printer, after asking. Nothing is asked or printed when
// the print setting is off or there is no printer. True when it was printed.
bool DrukBetaling(QWidget* ouder, const QStringList& regels);

// The receipt header: the library's name and address from the current settings.
Bonnen::Kop BonKop();
