#pragma once

#include <QDate>
#include <QString>

class Verbinding;

// Fills an empty library with a realistic Dutch sample to try the program with: about 200 items of
// the four kinds, 50 members of the five statuses, and some open loans, several of them late. It
// also switches on the rules that the sample shows: late fines for some statuses, condition fines,
// and a yearly fee that some members have not paid or must renew; some members owe an earlier debt.
// Refuses a library that already holds items or members. Empty result: done; else a Dutch message.
QString VulDemoGegevens(Verbinding& verbinding, const QDate& vandaag);
