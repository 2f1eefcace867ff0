#include "circulation/drukbetaling.h"

#include "data/instellingen.h"
#include "data/programma.h"
#include "services/messagebox.h"
#include "services/printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

Bonnen::Kop BonKop()
{
    const Instellingen& i = Programma::instellingen();
    return {i.naam(), i.adres(), i.postcode(), i.plaats(), i.telefoon()};
}

bool DrukBetaling(QWidget* ouder, const QStringList& regels)
{
    if (!Programma::instellingen().afdrukken())
        return false;
    const QString printer = Printer::defaultPrinterName();
    if (printer.isEmpty())
        return false;
    if (MessageBox::show(ouder, MessageBox::NoIcon, QStringLiteral("BETALING AFDRUKKEN ?"),
                         QStringLiteral("Afdrukken op ") + printer + QStringLiteral(" ?"),
                         MessageBox::Ja | MessageBox::Nee, MessageBox::Ja) != MessageBox::Ja)
        return false;
    return Printer::print(QStringLiteral("Betaling"), [&regels](QPainter& p, QPrinter& printer) {
        // A fixed-width font keeps the six-blank margin of every line the same.
        QFont f(QStringLiteral("Liberation Mono"));
        f.setStyleHint(QFont::Monospace);
        f.setPointSize(10);
        p.setFont(f);
        const QFontMetrics fm(f, &printer);
        const QRect pagina = printer.pageLayout().paintRectPixels(printer.resolution());
        int y = fm.ascent();
        for (const QString& regel : regels) {
            if (y + fm.descent() > pagina.height()) {
                printer.newPage();
                y = fm.ascent();
            }
            p.drawText(0, y, regel);
            y += fm.lineSpacing();
        }
    });
}
