#pragma once

class QWidget;

// Starts the desktop calculator; says so when there is none.
void StartRekenmachine(QWidget* ouder);
