/*
 * Gives the fixed date while a valid one is set, otherwise the system's date.
 */
#include "services/klok.h"

namespace {
QDate vasteDatum;
}

QDate Klok::vandaag()
{
    return vasteDatum.isValid() ? vasteDatum : QDate::currentDate();
}

void Klok::zet(const QDate& datum)
{
    vasteDatum = datum;
}

void Klok::herstel()
{
    vasteDatum = QDate();
}
