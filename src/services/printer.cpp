/*
 * Paints a document through a caller's function, either on the default printer or into a PDF. The
 * four variables below are shared by the whole program: setTestMode sets them, print switches its
 * output on them and adds to afgedrukt, and printed reads that list. In test mode print takes the
 * same path as for a real printer, up to the choice of output. printToPdf does not look at the
 * test mode.
 */
#include "services/printer.h"

#include "imaging/bewaren.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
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

bool Printer::print(const QString& documentName, const Tekenen& draw)
{
    const QString naam = defaultPrinterName();
    if (naam.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QString pdf;
    if (testModus) {
        // The number follows the list: after two printouts the next file is afdruk3.pdf. A
        // printout that cannot begin is not added, so its number is used again.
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
    // The painter must end before the file counts as printed, since ending it completes the
    // document.
    painter.end();
    if (testModus)
        afgedrukt << pdf;
    return true;
}

bool Printer::printToPdf(const QString& file, const QString& documentName, const Tekenen& draw, QString* fout)
{
    // The page and resolution a PDF printout gets, so that the file looks like what is printed.
    QPrinter voorbeeld(QPrinter::HighResolution);
    voorbeeld.setOutputFormat(QPrinter::PdfFormat);

    // Made in memory first: the PDF writer does not check its writes, and only a whole file may
    // take the place of an older one.
    QByteArray inhoud;
    QBuffer buffer(&inhoud);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before inhoud is read, so the buffer then holds the
        // finished PDF.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(documentName);
        pdf.setCreator(QStringLiteral("Lendix"));
        pdf.setResolution(voorbeeld.resolution());
        pdf.setPageLayout(voorbeeld.pageLayout());
        QPainter painter;
        if (!painter.begin(&pdf)) {
            if (fout)
                *fout = QStringLiteral("De PDF kan niet gemaakt worden.");
            return false;
        }
        draw(painter, pdf);
        painter.end();
    }
    return BewaarBestand(inhoud, file, fout);
}

void Printer::setTestMode(bool on, const QString& printerName, const QString& pdfFolder)
{
    testModus = on;
    testPrinter = printerName;
    testMap = pdfFolder;
    // Any call, also one that turns the mode off, empties the list and so restarts the numbering
    // at 1.
    afgedrukt.clear();
}

QStringList Printer::printed()
{
    return afgedrukt;
}
