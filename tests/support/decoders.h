#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Independent programs that read our files back.
namespace Decoders {

// The text zbarimg reads from a barcode picture ("" when it reads none).
QString zbar(const QString& bestand);

// The text zbarimg reads from the first page of a PDF file, drawn by pdftoppm at `dpi` ("" when it reads
// none): a barcode printed too small or blurred to scan reads as "".
QString pdfBarcode(const QString& bestand, int dpi = 150);

// The text pdftotext reads from a PDF file, laid out as on the page ("" when it reads none).
QString pdfTekst(const QString& bestand);
// Its lines (of one page, 1-based, when `pagina` is given), blanks folded, empty lines dropped.
QStringList pdfRegels(const QString& bestand, int pagina = 0);

// A word pdftotext reads, and the box it stands in on its page, in points from the top left corner.
struct PdfWoord {
    int pagina = 0; // 1-based
    QRectF vak;
    QString tekst;
};
// Every word of a PDF file, page by page, as pdftotext reads them with their boxes (empty when it
// reads none).
QList<PdfWoord> pdfWoorden(const QString& bestand);

// Runs a program; gives its exit code, its standard output in `uit` and its error output in `fout`.
int voerUit(const QString& programma, const QStringList& args, QByteArray* uit = nullptr,
            QByteArray* fout = nullptr);

} // namespace Decoders
