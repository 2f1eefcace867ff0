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

// What a receipt is called in the question, in the print queue and in the proposed file name.
struct Soort {
    QString titel, document, bestand;
};
const Soort kBetaling{QStringLiteral("BETALING AFDRUKKEN ?"), QStringLiteral("Betaling"),
                      QStringLiteral("Bon")};
const Soort kVerlenging{QStringLiteral("VERLENGING AFDRUKKEN ?"), QStringLiteral("Verlenging"),
                        QStringLiteral("Verlenging")};

// The receipt's lines from the top of the page down, on paper and in a PDF file alike: a list of
// one column, so that receipts and lists share page handling, margins and fonts.
void tekenBon(const QStringList& regels, QPainter& p, QPagedPaintDevice& pagina)
{
    BandRapport(BonOpmaak(), LijstGegevens::uitRegels(regels), Klok::vandaag()).teken(p, pagina);
}

bool bewaarAlsPdf(QWidget* ouder, const QStringList& regels, const QString& lidnummer, const Soort& soort)
{
    const QString map = ProgrammaMap::bonnen();
    QDir().mkpath(map);
    QString naam = soort.bestand + QLatin1Char(' ');
    if (!lidnummer.isEmpty())
        naam += lidnummer + QLatin1Char(' ');
    naam += Klok::vandaag().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
    return BewaarAlsPdf(ouder, QStringLiteral("Bon bewaren als PDF-bestand"), QDir(map).filePath(naam),
                        soort.document,
                        [&regels](QPainter& p, QPagedPaintDevice& pagina) { tekenBon(regels, p, pagina); });
}

bool drukBon(QWidget* ouder, const QStringList& regels, const QString& lidnummer, const Soort& soort)
{
    if (!Programma::instellingen().afdrukken())
        return false;
    const QString printer = Printer::defaultPrinterName();
    if (printer.isEmpty()) {
        // Without a printer the receipt would be lost without a word; a PDF file can be printed later.
        if (MessageBox::show(ouder, MessageBox::NoIcon, soort.titel,
                             QStringLiteral("Er is geen printer geïnstalleerd.\nWil je de bon als "
                                            "PDF-bestand bewaren ?"),
                             MessageBox::Ja | MessageBox::Nee, MessageBox::Ja) != MessageBox::Ja)
            return false;
        return bewaarAlsPdf(ouder, regels, lidnummer, soort);
    }
    if (MessageBox::show(ouder, MessageBox::NoIcon, soort.titel,
                         QStringLiteral("Afdrukken op ") + printer + QStringLiteral(" ?"),
                         MessageBox::Ja | MessageBox::Nee, MessageBox::Ja) != MessageBox::Ja)
        return false;
    return Printer::print(soort.document,
                          [&regels](QPainter& p, QPagedPaintDevice& pagina) { tekenBon(regels, p, pagina); });
}

} // namespace

bool DrukBetaling(QWidget* ouder, const QStringList& regels, const QString& lidnummer)
{
    return drukBon(ouder, regels, lidnummer, kBetaling);
}

bool DrukVerlenging(QWidget* ouder, const QStringList& regels, const QString& lidnummer)
{
    return drukBon(ouder, regels, lidnummer, kVerlenging);
}
