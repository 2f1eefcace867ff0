/*
 * Saving goes through the file dialog, the extension and the printing in turn, and ends at the
 * first that yields nothing.
 */
#include "reports/bewaarpdf.h"

#include "services/filedialog.h"
#include "services/messagebox.h"

#include <QFileInfo>

bool BewaarAlsPdf(QWidget* ouder, const QString& titel, const QString& voorstel, const QString& documentNaam,
                  const Printer::Tekenen& tekenen)
{
    QString pad = FileDialog::saveFile(ouder, titel, voorstel, QStringLiteral("PDF-bestanden (*.pdf)"));
    if (pad.isEmpty())
        return false;
    // "Leden" becomes "Leden.pdf", while a name with another extension, such as "leden.txt", is
    // kept as typed.
    if (QFileInfo(pad).suffix().isEmpty())
        pad += QStringLiteral(".pdf");
    QString fout;
    if (!Printer::printToPdf(pad, documentNaam, tekenen, &fout)) {
        MessageBox::show(ouder, MessageBox::NoIcon, QString(),
                         QStringLiteral("Fout bij het opslaan van het bestand : ") + fout);
        return false;
    }
    return true;
}
