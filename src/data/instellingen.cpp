/*
 * Answers questions about the settings by reading the text boxes and labels of one shared settings
 * screen. The getters go through scherm, which makes that screen when there is none, so any of
 * them can be the first call.
 */
#include "data/instellingen.h"

#include "shell/frminstellingen.h"
#include "data/omzetten.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace Instellingen {

namespace {
QPointer<FrmInstellingen> geladen;
}

FrmInstellingen* scherm()
{
    // WA_DeleteOnClose deletes through the event loop, so the pointer can still be set just after
    // closing; isGesloten covers that gap.
    if (!geladen || geladen->isGesloten()) {
        geladen = new FrmInstellingen;
        geladen->setAttribute(Qt::WA_DeleteOnClose);
    }
    return geladen;
}

int maxAantal()
{
    // Text that is no number counts as 0.
    return int(Omzetten::rondBankiers(Omzetten::geld(scherm()->txtMaxAantal->text()).value_or(0), 0));
}

bool afdrukken()
{
    return scherm()->txtAfdrukken->text() == QLatin1String("1");
}

QString muntTeken()
{
    return scherm()->lblMunt->text();
}

QString naam()
{
    return scherm()->txtLendix->text();
}

QString adres()
{
    return scherm()->txtAdres->text();
}

QString postcode()
{
    return scherm()->txtPostcode->text();
}

QString plaats()
{
    return scherm()->txtPlaats->text();
}

QString telefoon()
{
    return scherm()->txtTelefoon->text();
}

bool boeteVoorStatus(int status)
{
    // The range check comes before the index: status 5 or -1 gives false.
    return status >= 0 && status < 5 &&
           scherm()->txtBoeteTB[std::size_t(status)]->text() == QLatin1String("1");
}

bool lidgeldVoorStatus(int status)
{
    return status >= 0 && status < 5 &&
           scherm()->txtLidgeldTB[std::size_t(status)]->text() == QLatin1String("1");
}

QString lidgeldTekst()
{
    return scherm()->txtLidgeld->text();
}

double lidgeld()
{
    return Omzetten::geld(lidgeldTekst()).value_or(0);
}

} // namespace Instellingen
