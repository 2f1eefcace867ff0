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
        QWidget* doel = actief(p);
        QTest::keyClicks(doel, tekst);
        QTest::keyClick(doel, Qt::Key_Return);
    });
}

QWidget* actief(QWidget* venster)
{
    // The offscreen platform leaves activation to us.
    venster->activateWindow();
    if (!QTest::qWaitFor([venster] { return QApplication::activeWindow() == venster; }))
        qFatal("%s wordt niet actief.", qPrintable(venster->objectName()));
    QWidget* doel = QApplication::focusWidget();
    if (!doel || doel->window() != venster)
        qFatal("De focus staat niet in %s.", qPrintable(venster->objectName()));
    return doel;
}

void herstel()
{
    Modaal::vergeet();
}

} // namespace Kiezer
