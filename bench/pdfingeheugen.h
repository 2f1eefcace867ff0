#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QPrinter>

// The writer's page and resolution as a PDF printout gets them (Printer::printToPdf), in memory.
struct PdfInGeheugen {
    QByteArray inhoud;
    QBuffer buffer{&inhoud};
    QPdfWriter pdf{&buffer};
    PdfInGeheugen()
    {
        buffer.open(QIODevice::WriteOnly);
        QPrinter voorbeeld(QPrinter::HighResolution);
        voorbeeld.setOutputFormat(QPrinter::PdfFormat);
        pdf.setResolution(voorbeeld.resolution());
        pdf.setPageLayout(voorbeeld.pageLayout());
    }
};
