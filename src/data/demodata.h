#pragma once

#include <QDate>
#include <QString>

class Verbinding;

// Fills an empty library with a realistic Dutch sample to try the program with: about 200 items of
// the four kinds, 50 members of the five statuses, and some open loans, a few of them late.
// Refuses a library that already holds items or members. Empty result: done; else a Dutch message.
QString VulDemoGegevens(Verbinding& verbinding, const QDate& vandaag);
