/*
 * Prints what a caller's function draws, straight to the default printer or after the print
 * dialog, or saves it as a PDF file. The function runs once a painter has begun on the device, so
 * when either printing route gives false, nothing was drawn. In test mode those two routes write
 * numbered PDF files and the dialog's answers come from a queue. Saving as PDF works the same in
 * both modes.
 */
#include "services/printer.h"

#include "imaging/bewaren.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QQueue>

namespace {
bool testModus = false;
// Left empty, it plays a computer without a printer: print() then gives false before drawing. The
// route with the dialog does not look at it.
QString testPrinter;
QString testMap;
QStringList afgedrukt;
QQueue<Printer::Keuze> dialoogKeuzes;
int dialogen = 0;

// In test mode a printout becomes the next PDF file in the test folder.
void naarTestPdf(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The number follows the finished printouts: after two of them comes afdruk3.pdf. A printout
    // that could not begin uses up no number.
    printer.setOutputFileName(QDir(testMap.isEmpty() ? QDir::tempPath() : testMap)
                                  .filePath(QStringLiteral("afdruk%1.pdf").arg(afgedrukt.size() + 1)));
}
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
    if (testModus)
        naarTestPdf(printer);
    else
        printer.setPrinterName(naam);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    draw(painter, printer);
    // Ending the painter completes the document, so a file is listed only once it is finished.
    painter.end();
    if (testModus)
        afgedrukt << printer.outputFileName();
    return true;
}

bool Printer::printWithDialog(QWidget* parent, const QString& documentName, int paginas,
                              const TekenenPaginas& draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    // Pages count from 1; a list of 0 pages is raised to 1, or the range would run from 1 to 0.
    printer.setFromTo(1, std::max(paginas, 1));
    // Both stay 0 unless a range is chosen, and `draw` must be able to take that as no range
    // given.
    int van = 0, tot = 0;
    if (testModus) {
        ++dialogen;
        const Keuze keuze = dialoogKeuzes.isEmpty() ? Keuze{} : dialoogKeuzes.dequeue();
        if (!keuze.afdrukken)
            return false;
        van = keuze.van;
        tot = keuze.tot;
        naarTestPdf(printer);
    } else {
        QPrintDialog dialoog(&printer, parent);
        dialoog.setMinMax(1, std::max(paginas, 1));
        dialoog.setOption(QAbstractPrintDialog::PrintPageRange);
        if (dialoog.exec() != QDialog::Accepted)
            return false;
        // The printer already holds 1 up to `paginas` from setFromTo, so its page numbers are read
        // only when the user really chose a range.
        if (printer.printRange() == QPrinter::PageRange) {
            van = printer.fromPage();
            tot = printer.toPage();
        }
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    draw(painter, printer, van, tot);
    painter.end();
    if (testModus)
        afgedrukt << printer.outputFileName();
    return true;
}

bool Printer::printToPdf(const QString& file, const QString& documentName, const Tekenen& draw, QString* fout)
{
    // The page and resolution a PDF printout gets, so that the file looks like what is printed.
    QPrinter voorbeeld(QPrinter::HighResolution);
    // Nothing is drawn on this printer. The format is set first because the resolution and page
    // layout read below depend on it.
    voorbeeld.setOutputFormat(QPrinter::PdfFormat);

    // Made in memory first: the PDF writer does not check its writes, and only a whole file may
    // take the place of an older one.
    QByteArray inhoud;
    QBuffer buffer(&inhoud);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the writer and the painter before the bytes are saved.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(documentName);
        pdf.setCreator(QStringLiteral("Lendix"));
        pdf.setResolution(voorbeeld.resolution());
        pdf.setPageLayout(voorbeeld.pageLayout());
        QPainter painter;
        if (!painter.begin(&pdf)) {
            if (fout)
                *fout = QStringLiteral("De PDF kan niet gemaakt worden.");
            // The file on disk has not been touched yet, so an older one stays as it was.
            return false;
        }
        draw(painter, pdf);
        painter.end();
    }
    // Saving can still fail after the drawing went well; the result and the reason in `fout` then
    // come from here.
    return BewaarBestand(inhoud, file, fout);
}

void Printer::setTestMode(bool on, const QString& printerName, const QString& pdfFolder)
{
    testModus = on;
    testPrinter = printerName;
    testMap = pdfFolder;
    // Starts the numbering at 1 again. Dialog answers are dropped as well, so they must be queued
    // after this call.
    afgedrukt.clear();
    dialoogKeuzes.clear();
    dialogen = 0;
}

void Printer::setNextDialogAnswer(const Keuze& keuze)
{
    dialoogKeuzes.enqueue(keuze);
}

int Printer::dialogsShown()
{
    return dialogen;
}

QStringList Printer::printed()
{
    return afgedrukt;
}
