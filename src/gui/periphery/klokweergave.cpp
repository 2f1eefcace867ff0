/*
 * Builds a repeating timer that writes the current time and date into two labels.
 */
#include "periphery/klokweergave.h"

#include "data/omzetten.h"
#include "services/klok.h"

#include <QLabel>
#include <QTimer>

QTimer* ToonKlok(QWidget* scherm, QLabel* tijd, QLabel* datum)
{
    auto* timer = new QTimer(scherm);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(600);
    const auto toon = [tijd, datum] {
        tijd->setText(Klok::tijd().toString(QStringLiteral("hh:mm")));
        datum->setText(Omzetten::datumKort(Klok::vandaag()));
    };
    // The screen is the context object, so the updates end with it; both labels must live as long.
    QObject::connect(timer, &QTimer::timeout, scherm, toon);
    toon();
    timer->start();
    return timer;
}
