#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// Today's date and the time of day for the whole program. Tests set them; nothing else asks the
// system for the date or the time.
class Klok {
public:
    static QDate vandaag();
    static QTime tijd(); // the time of day, for the clocks on screen
    static QDateTime nu();
    static void zet(const QDate& datum);      // tests: a fixed "today"; the time runs on
    static void zet(const QDateTime& moment); // tests: a fixed date and time
    static void herstel();                    // back to the system's date and time
};
