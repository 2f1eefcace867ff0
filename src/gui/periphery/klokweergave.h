#pragma once

class QLabel;
class QTimer;
class QWidget;

// The clock of the intro and of the tools panel: the time as "hh:mm" and the date, from the clock
// service, shown at once and again every 600 ms by the screen's timer "Timer1", which it returns.
QTimer* ToonKlok(QWidget* scherm, QLabel* tijd, QLabel* datum);
