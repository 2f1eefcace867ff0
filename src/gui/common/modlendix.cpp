/*
 * Checks a value against a table column, warning and marking the field on a hit, and passes
 * documents to the desktop shell; both report the outcome as a bool.
 */
#include "common/modlendix.h"

#include "data/opzoeken.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "services/desktopshell.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"

bool BestaatReeds(const QString& tabel, const QString& kolom, const QString& waarde, QWidget* veld)
{
    const bool bestaat = BestaatWaarde(*Programma::nieuweSet(), tabel, kolom, waarde);
    if (bestaat) {
        MessageBox::warning(nullptr, QStringLiteral("Lendix"), BestaatReedsTekst(waarde));
        MarkeerVeld(veld);
    }
    return bestaat;
}

bool OpenDocument(const QString& pad)
{
    return DesktopShell::openDocument(pad);
}
