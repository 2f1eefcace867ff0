#pragma once

#include <QDate>

// Today's date for the whole program. Tests set it; nothing else asks the system for the date.
class Klok {
public:
    static QDate vandaag();
    static void zet(const QDate& datum); // tests: a fixed "today"
    static void herstel();               // back to the system's date
};
