/*
 * Runs outside programs on a finished file and turns what they print into text, lines or words
 * with their boxes. Every reader goes through voerUit, and pdfBarcode chains two programs: one
 * draws the page, the other reads the drawing. A program that cannot be started shows up as an
 * empty result, the same as a file in which nothing was found.
 */
#include "support/decoders.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

namespace Decoders {

int voerUit(const QString& programma, const QStringList& args, QByteArray* uit, QByteArray* fout)
{
    QProcess p;
    p.start(programma, args);
    // A program that did not start or is still running after a minute gives -1, and `uit` and
    // `fout` keep what they held.
    if (!p.waitForFinished(60000))
        return -1;
    if (uit)
        *uit = p.readAllStandardOutput();
    if (fout)
        *fout = p.readAllStandardError();
    // The exit code means nothing after a crash, so that gives -1 too, though the output read so
    // far is already handed over.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString zbar(const QString& bestand)
{
    QByteArray uit;
    voerUit(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), bestand}, &uit);
    QString tekst = QString::fromUtf8(uit);
    // Only the last line end goes: with several barcodes in one picture, their texts stay on lines
    // of their own.
    if (tekst.endsWith(QLatin1Char('\n')))
        tekst.chop(1);
    return tekst;
}

QString pdfBarcode(const QString& bestand, int dpi)
{
    // With -singlefile pdftoppm adds just ".png" to this name and no page number, so "a.pdf" gives
    // "a.pdf-pagina.png" beside it.
    const QString beeld = bestand + QStringLiteral("-pagina");
    if (voerUit(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), bestand, beeld}) != 0)
        return QString();
    const QString tekst = zbar(beeld + QStringLiteral(".png"));
    QFile::remove(beeld + QStringLiteral(".png"));
    return tekst;
}

QString pdfTekst(const QString& bestand)
{
    QByteArray uit;
    if (voerUit(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), bestand, QStringLiteral("-")},
                &uit) != 0)
        return QString();
    return QString::fromUtf8(uit);
}

QStringList pdfRegels(const QString& bestand, int pagina)
{
    QStringList args{QStringLiteral("-layout")};
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
             << QString::number(pagina);
    QByteArray uit;
    voerUit(QStringLiteral("pdftotext"), args << bestand << QStringLiteral("-"), &uit);
    QStringList r;
    // Simplifying also strips the form feed that pdftotext puts between pages.
    for (const QString& regel : QString::fromUtf8(uit).split(QLatin1Char('\n')))
        if (!regel.simplified().isEmpty())
            r << regel.simplified();
    return r;
}

QList<PdfWoord> pdfWoorden(const QString& bestand)
{
    QByteArray uit;
    const QStringList args{QStringLiteral("-bbox"), bestand, QStringLiteral("-")};
    if (voerUit(QStringLiteral("pdftotext"), args, &uit) != 0)
        return {};
    QList<PdfWoord> woorden;
    int pagina = 0;
    QXmlStreamReader xml(uit);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            // A word does not name its page, so the page tags are counted as they pass; the first
            // makes this 1.
            ++pagina;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            const auto getal = [&a](const char* naam) { return a.value(QLatin1String(naam)).toDouble(); };
            PdfWoord w;
            w.pagina = pagina;
            w.vak = QRectF(QPointF(getal("xMin"), getal("yMin")), QPointF(getal("xMax"), getal("yMax")));
            // This moves the reader on to the word's end tag, so the attributes are taken before
            // it.
            w.tekst = xml.readElementText();
            woorden << w;
        }
    }
    return woorden;
}

} // namespace Decoders
