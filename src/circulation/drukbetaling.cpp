/*
 * Puts a payment receipt on the default printer, or in a PDF file when there is no such printer.
 * DrukBetaling checks the print setting, then asks the user, and both routes draw the same lines
 * through tekenBon. BonKop supplies the header from which a caller builds those lines.
 */
#include "circulation/drukbetaling.h"

#include "data/instellingen.h"
#include "data/programma.h"
#include "services/filedialog.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "services/programmamap.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

const QString kTitel = QStringLiteral("BETALING AFDRUKKEN ?");

// The receipt's lines from the top of the page down, on paper and in a PDF file alike.
void tekenBon(const QStringList& regels, QPainter& p, QPagedPaintDevice& pagina)
{
    // A fixed-width font keeps the six-blank margin of every line the same.
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(10);
    p.setFont(f);
    // Measured for the page device, so that line heights follow its resolution and not the
    // screen's.
    const QFontMetrics fm(f, &pagina);
    // drawText puts the baseline at y, so the first line starts one ascent down to fit on the
    // page.
    int y = fm.ascent();
    for (const QString& regel : regels) {
        // A line whose descent would pass the bottom edge moves to a new page instead of being cut
        // off.
        if (y + fm.descent() > pagina.height()) {
            pagina.newPage();
            y = fm.ascent();
        }
        p.drawText(0, y, regel);
        y += fm.lineSpacing();
    }
}

bool bewaarAlsPdf(QWidget* ouder, const QStringList& regels, const QString& lidnummer)
{
    const QString map = ProgrammaMap::bonnen();
    QDir().mkpath(map);
    // Member 123 gives "Bon 123 ", the date and ".pdf"; with an empty number the date follows "Bon
    // " directly.
    QString naam = QStringLiteral("Bon ");
    if (!lidnummer.isEmpty())
        naam += lidnummer + QLatin1Char(' ');
    naam += Klok::vandaag().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
    QString pad = FileDialog::saveFile(ouder, QStringLiteral("Bon bewaren als PDF-bestand"),
                                       QDir(map).filePath(naam), QStringLiteral("PDF-bestanden (*.pdf)"));
    if (pad.isEmpty())
        return false; // cancelled: nothing saved, nothing said
    // A typed name "bon" becomes "bon.pdf"; a name that already has a suffix is kept as typed.
    if (QFileInfo(pad).suffix().isEmpty())
        pad += QStringLiteral(".pdf");
    QString fout;
    if (!Printer::printToPdf(
            pad, QStringLiteral("Betaling"),
            [&regels](QPainter& p, QPagedPaintDevice& pagina) { tekenBon(regels, p, pagina); }, &fout)) {
        MessageBox::show(ouder, MessageBox::NoIcon, QString(),
                         QStringLiteral("Fout bij het opslaan van het bestand : ") + fout);
        return false;
    }
    return true;
}

} // namespace

Bonnen::Kop BonKop()
{
    const Instellingen& i = Programma::instellingen();
    // The values go in by position, so their order must match Bonnen::Kop.
    return {i.naam(), i.adres(), i.postcode(), i.plaats(), i.telefoon()};
}

// False covers the setting being off, a refused question, a cancelled file dialog and a failed
// save alike, so a caller cannot tell these apart.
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
