#include "services/printer.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
bool testModus = false;
QString testPrinter;
QString testMap;
QStringList afgedrukt;
} // namespace

QString Printer::defaultPrinterName()
{
    if (testModus)
        return testPrinter;
    return QPrinterInfo::defaultPrinter().printerName();
}

bool Printer::print(const QString& documentName, const std::function<void(QPainter&, QPrinter&)>& draw)
{
    const QString naam = defaultPrinterName();
    if (naam.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QString pdf;
    if (testModus) {
        pdf = QDir(testMap.isEmpty() ? QDir::tempPath() : testMap)
                  .filePath(QStringLiteral("afdruk%1.pdf").arg(afgedrukt.size() + 1));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    } else {
        printer.setPrinterName(naam);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    draw(painter, printer);
    painter.end();
    if (testModus)
        afgedrukt << pdf;
    return true;
}

void Printer::setTestMode(bool on, const QString& printerName, const QString& pdfFolder)
{
    testModus = on;
    testPrinter = printerName;
    testMap = pdfFolder;
    afgedrukt.clear();
}

QStringList Printer::printed()
{
    return afgedrukt;
}
