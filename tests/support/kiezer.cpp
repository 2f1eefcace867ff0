#include "support/kiezer.h"

#include "circulation/frmselecteren.h"
#include "data/recordset.h"

#include <QQueue>
#include <QToolButton>

namespace {
QQueue<QString> volgende;
}

namespace Kiezer {

static void zet()
{
    FrmSelecteren::uitvoeren = [](FrmSelecteren& p) {
        const QString criterium = volgende.isEmpty() ? QString() : volgende.dequeue();
        if (criterium.isEmpty()) {
            p.cmdSluiten->click();
            return p.result();
        }
        // The picker's own refresh first, so that a test can also pick a row the mode's filter hides.
        if (criterium.startsWith(QLatin1Char('!'))) {
            p.cmdVernieuwen->click();
            p.recordset().find(criterium.mid(1));
        } else {
            p.recordset().find(criterium);
        }
        p.cmdKiezen->click();
        return p.result();
    };
}

void kies(const QString& criterium)
{
    volgende.enqueue(criterium);
    zet();
}

void annuleer()
{
    volgende.enqueue(QString());
    zet();
}

void herstel()
{
    volgende.clear();
    FrmSelecteren::uitvoeren = [](FrmSelecteren& d) { return d.exec(); };
}

} // namespace Kiezer
