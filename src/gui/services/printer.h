#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

// The default printer. No printer means nothing is printed. In test mode the printer has a name
// the test chooses, and what would be printed goes into PDF files that the test can read.
class Printer {
public:
    // Paints a document's pages on a printer or a PDF file (newPage between the pages).
    using Tekenen = std::function<void(QPainter&, QPagedPaintDevice&)>;

    // Paints the pages `van` to `tot` (1-based, both included; 0 = from the first, to the last).
    using TekenenPaginas = std::function<void(QPainter&, QPagedPaintDevice&, int van, int tot)>;

    static QString defaultPrinterName(); // empty: there is no printer
    // Prints one document on the default printer.
    static bool print(const QString& documentName, const Tekenen& draw);
    // Writes one document as a PDF file with the page layout of a PDF printout, whole or not at all:
    // afterwards the file is the old one or the complete new one. On failure a Dutch reason in `fout`.
    static bool printToPdf(const QString& file, const QString& documentName, const Tekenen& draw,
                           QString* fout = nullptr);

    // Shows the printer dialog (printer, pages, copies) and prints what was chosen. A document of
    // `paginas` pages. False when the user cancels or printing fails.
    static bool printWithDialog(QWidget* parent, const QString& documentName, int paginas,
                                const TekenenPaginas& draw);

    static void setTestMode(bool on, const QString& printerName = QStringLiteral("Testprinter"),
                            const QString& pdfFolder = QString());
    static QStringList printed(); // the PDF files written in test mode
    // Test mode: the printer dialog is not shown; it answers with the next scripted choice (printing
    // every page when none is scripted).
    struct Keuze {
        bool afdrukken = true;
        int van = 0, tot = 0; // 0: every page
    };
    static void setNextDialogAnswer(const Keuze& keuze);
    static int dialogsShown(); // printer dialogs asked for since test mode was set
};
