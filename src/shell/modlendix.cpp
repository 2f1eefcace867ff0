#include "shell/modlendix.h"

#include "data/opzoeken.h"
#include "data/programma.h"
#include "services/desktopshell.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"

bool BestaatReeds(const QString& tabel, const QString& kolom, const QString& waarde, QWidget* veld)
{
    const bool bestaat = BestaatWaarde(Programma::verbinding(), tabel, kolom, waarde);
    if (bestaat) {
        MessageBox::warning(
            nullptr, QStringLiteral("Lendix"),
            QStringLiteral("Deze nieuwe ingave kan niet toegevoegd worden want ") + waarde +
                QStringLiteral(" bestaat reeds in de database.\nControleer a.u.b. en verander de "
                               "ingave.\n\nNota : Een dubbele (identieke) ingave is niet toegestaan "
                               "in dit programma."));
        MarkeerVeld(veld);
    }
    return bestaat;
}

bool OpenDocument(const QString& pad)
{
    return DesktopShell::openDocument(pad);
}
