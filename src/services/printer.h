#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPainter;

// The default printer. No printer means nothing is printed. In test mode the printer has a name
// the test chooses, and what would be printed goes into PDF files that the test can read.
class Printer {
public:
    // Paints a document's pages on a printer or a PDF file (newPage between the pages).
    using Tekenen = std::function<void(QPainter&, QPagedPaintDevice&)>;

    static QString defaultPrinterName(); // empty: there is no printer
    // Prints one document on the default printer.
    static bool print(const QString& documentName, const Tekenen& draw);
    // Writes one document as a PDF file with the page layout of a PDF printout, whole or not at all:
    // afterwards the file is the old one or the complete new one. On failure a Dutch reason in `fout`.
    static bool printToPdf(const QString& file, const QString& documentName, const Tekenen& draw,
                           QString* fout = nullptr);

    static void setTestMode(bool on, const QString& printerName = QStringLiteral("Testprinter"),
                            const QString& pdfFolder = QString());
    static QStringList printed(); // the PDF files written in test mode
};
