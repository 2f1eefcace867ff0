#include "support/kiezer.h"

#include "circulation/frmselecteren.h"
#include "data/recordset.h"
#include "support/modaal.h"
#include "support/vinden.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace Kiezer {

void kies(const QString& criterium)
{
    Modaal::bijVolgende<FrmSelecteren>([criterium](FrmSelecteren* p) {
        // The picker's own refresh first, so that a test can also pick a row the mode's filter hides.
        QString c = criterium;
        if (c.startsWith(QLatin1Char('!'))) {
            vind<QToolButton>(p, QStringLiteral("cmdVernieuwen"))->click();
            c = c.mid(1);
        }
        p->recordset().find(c); // the grid follows the row, as after a search
        vind<QToolButton>(p, QStringLiteral("cmdKiezen"))->click();
    });
}

void annuleer()
{
    Modaal::bijVolgende<FrmSelecteren>(
        [](FrmSelecteren* p) { vind<QToolButton>(p, QStringLiteral("cmdSluiten"))->click(); });
}

void scan(const QString& tekst)
{
    Modaal::bijVolgende<FrmSelecteren>([tekst](FrmSelecteren* p) {
        QWidget* doel = QTest::qWaitForWindowActive(p) ? QApplication::focusWidget() : nullptr;
        if (!doel || doel->window() != p) {
            qWarning("De kiezer heeft de focus niet: de scan gaat verloren.");
            QTest::keyClick(p, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(doel, tekst);
        QTest::keyClick(doel, Qt::Key_Return);
    });
}

void herstel()
{
    Modaal::vergeet();
}

} // namespace Kiezer
