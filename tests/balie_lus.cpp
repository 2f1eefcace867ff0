// Lends and returns at random through the desk engine until it is killed; the power-cut test
// kills it at a random moment and checks the library it leaves behind.
#include "circulation/balie.h"
#include "data/bestandsopslag.h"
#include "data/instellingen.h"
#include "data/verbinding.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    Verbinding v;
    if (!v.open(QString::fromLocal8Bit(argv[1])))
        return 3;
    const int items = std::atoi(argv[2]), leden = std::atoi(argv[3]);
    QRandomGenerator toeval(quint32(QCoreApplication::applicationPid()));
    Instellingen instellingen;
    instellingen.laad(v);
    instellingen.zetBewerking(QStringLiteral("MaxAantal"), QStringLiteral("3"));
    BestandsOpslag opslag(v);
    Balie balie(opslag, instellingen);
    std::puts("klaar");
    std::fflush(stdout);
    for (;;) {
        const QString item = QStringLiteral("ITEM-%1").arg(toeval.bounded(items), 4, 10, QLatin1Char('0'));
        const QString lid = QStringLiteral("LD%1").arg(toeval.bounded(leden), 3, 10, QLatin1Char('0'));
        if (!balie.leen(lid, item, QDate(2026, 12, 15))) {
            // On loan already (or the member is at the maximum): return one of the open loans instead.
            for (qint64 id = 1 + toeval.bounded(400); id > 0; --id)
                if (balie.leverIn(id, toeval.bounded(4), QDate(2026, 12, 15).addDays(toeval.bounded(60))))
                    break;
        }
        // One line per step, so the test can wait for work done rather than for time passed.
        std::puts(".");
        std::fflush(stdout);
    }
}
