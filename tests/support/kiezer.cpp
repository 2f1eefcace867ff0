#include "support/kiezer.h"

#include "circulation/frmselecteren.h"
#include "data/recordset.h"
#include "support/modaal.h"

#include <QToolButton>

namespace Kiezer {

void kies(const QString& criterium)
{
    Modaal::bijVolgende<FrmSelecteren>([criterium](FrmSelecteren* p) {
        // The picker's own refresh first, so that a test can also pick a row the mode's filter hides.
        QString c = criterium;
        if (c.startsWith(QLatin1Char('!'))) {
            p->cmdVernieuwen->click();
            c = c.mid(1);
        }
        p->recordset().find(c); // the grid follows the row, as after a search
        p->cmdKiezen->click();
    });
}

void annuleer()
{
    Modaal::bijVolgende<FrmSelecteren>([](FrmSelecteren* p) { p->cmdSluiten->click(); });
}

void herstel()
{
    Modaal::vergeet();
}

} // namespace Kiezer
