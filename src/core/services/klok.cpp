/*
 * Gives a date and time that hold fixed values while these are valid and follow the system clock
 * otherwise; an invalid QDate or QTime stands for "not fixed".
 */
#include "services/klok.h"

namespace {
QDate vasteDatum;
QTime vasteTijd;
} // namespace

QDate Klok::vandaag()
{
    return vasteDatum.isValid() ? vasteDatum : QDate::currentDate();
}

QTime Klok::tijd()
{
    return vasteTijd.isValid() ? vasteTijd : QTime::currentTime();
}

QDateTime Klok::nu()
{
    return QDateTime(vandaag(), tijd());
}

void Klok::zet(const QDate& datum)
{
    vasteDatum = datum;
    vasteTijd = QTime();
}

void Klok::zet(const QDateTime& moment)
{
    vasteDatum = moment.date();
    vasteTijd = moment.time();
}

void Klok::herstel()
{
    vasteDatum = QDate();
    vasteTijd = QTime();
}
