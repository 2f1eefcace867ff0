#pragma once

#include "services/printer.h"

class QWidget;

// Asks through the file dialog where to keep a document as a PDF file, proposing `voorstel` (a full
// path), adds ".pdf" to a name without extension and writes the file whole. A failure is told in a
// message box; cancelling says nothing. True when the file was written. Lists and receipts alike.
bool BewaarAlsPdf(QWidget* ouder, const QString& titel, const QString& voorstel, const QString& documentNaam,
                  const Printer::Tekenen& tekenen);
