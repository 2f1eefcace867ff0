#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QPrinter;

// The default printer. No printer means nothing is printed. In test mode the printer has a name
// the test chooses, and what would be printed goes into PDF files that the test can read.
class Printer {
public:
    static QString defaultPrinterName(); // empty: there is no printer
    // Prints one document on the default printer; `draw` paints its pages (newPage between them).
    static bool print(const QString& documentName, const std::function<void(QPainter&, QPrinter&)>& draw);

    static void setTestMode(bool on, const QString& printerName = QStringLiteral("Testprinter"),
                            const QString& pdfFolder = QString());
    static QStringList printed(); // the PDF files written in test mode
};
