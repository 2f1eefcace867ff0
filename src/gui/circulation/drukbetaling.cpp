#include "circulation/drukbetaling.h"

#include "data/instellingen.h"
#include "data/programma.h"
#include "data/programmamap.h"
#include "reports/bandrapport.h"
#include "reports/bewaarpdf.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/printer.h"

#include <QDir>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

const QString kTitel = QStringLiteral("BETALING AFDRUKKEN ?");

// The receipt's lines from the top of the page down, on paper and in a PDF file alike: a list of
// one column, so that receipts and lists share page handling, margins and fonts.
void tekenBon(const QStringList& regels, QPainter& p, QPagedPaintDevice& pagina)
{
    BandRapport(BonOpmaak(), LijstGegevens::uitRegels(regels), Klok::vandaag()).teken(p, pagina);
}

bool bewaarAlsPdf(QWidget* ouder, const QStringList& regels, const QString& lidnummer)
{
    const QString map = ProgrammaMap::bonnen();
    QDir().mkpath(map);
    QString naam = QStringLiteral("Bon ");
    if (!lidnummer.isEmpty())
        naam += lidnummer + QLatin1Char(' ');
    naam += Klok::vandaag().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
    return BewaarAlsPdf(ouder, QStringLiteral("Bon bewaren als PDF-bestand"), QDir(map).filePath(naam),
                        QStringLiteral("Betaling"),
                        [&regels](QPainter& p, QPagedPaintDevice& pagina) { tekenBon(regels, p, pagina); });
}

} // namespace

bool DrukBetaling(QWidget* ouder, const QStringList& regels, const QString& lidnummer)
{
    if (!Programma::instellingen().afdrukken())
        return false;
    const QString printer = Printer::defaultPrinterName();
    if (printer.isEmpty()) {
        // Without a printer the receipt would be lost without a word; a PDF file can be printed later.
        if (MessageBox::show(ouder, MessageBox::NoIcon, kTitel,
                             QStringLiteral("Er is geen printer geïnstalleerd.\nWil je de bon als "
                                            "PDF-bestand bewaren ?"),
                             MessageBox::Ja | MessageBox::Nee, MessageBox::Ja) != MessageBox::Ja)
            return false;
        return bewaarAlsPdf(ouder, regels, lidnummer);
    }
    if (MessageBox::show(ouder, MessageBox::NoIcon, kTitel,
                         QStringLiteral("Afdrukken op ") + printer + QStringLiteral(" ?"),
                         MessageBox::Ja | MessageBox::Nee, MessageBox::Ja) != MessageBox::Ja)
        return false;
    return Printer::print(QStringLiteral("Betaling"),
                          [&regels](QPainter& p, QPagedPaintDevice& pagina) { tekenBon(regels, p, pagina); });
}
