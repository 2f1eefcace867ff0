/*
 * Supplies FrmLendix with a maker function for every screen it can show, plus one for the intro,
 * so the main window can create a screen by its key without including its class. Nothing is built
 * here: each maker runs when the main window calls it. RegistreerSchermen must therefore run
 * before a screen is asked for; StartLendix does so before it creates the main window.
 */
#include "shell/schermen.h"

#include "catalogue/frmboeken.h"
#include "circulation/frminleveren.h"
#include "circulation/frmuitlenen.h"
#include "members/frmleden.h"
#include "periphery/frmdiverse.h"
#include "periphery/frmgebruik.h"
#include "periphery/frmintro.h"
#include "shell/frminstellingen.h"
#include "shell/frmlendix.h"
#include "statistics/frmstatistieken.h"

namespace {
// A desk screen goes without questions when the program ends.
template <typename Scherm> QWidget* balie(FrmLendix* hoofd)
{
    auto* scherm = new Scherm;
    // Without a main window the screen is still made; it just gets no word of the program ending.
    if (hoofd)
        QObject::connect(hoofd, &FrmLendix::sluitend, scherm, &Scherm::programmaSluit);
    return scherm;
}
} // namespace

void RegistreerSchermen()
{
    FrmLendix::registreerScherm(FrmLendix::Uitlenen, balie<FrmUitlenen>);
    FrmLendix::registreerScherm(FrmLendix::Inleveren, balie<FrmInleveren>);
    FrmLendix::registreerScherm(FrmLendix::Items, [](FrmLendix*) -> QWidget* { return new FrmBoeken; });
    FrmLendix::registreerScherm(FrmLendix::Leden, [](FrmLendix*) -> QWidget* { return new FrmLeden; });
    FrmLendix::registreerScherm(FrmLendix::Instellen,
                                [](FrmLendix*) -> QWidget* { return new FrmInstellingen; });
    FrmLendix::registreerScherm(FrmLendix::Statistieken,
                                [](FrmLendix*) -> QWidget* { return new FrmStatistieken; });
    FrmLendix::registreerScherm(FrmLendix::Diverse, [](FrmLendix*) -> QWidget* { return new FrmDiverse; });
    FrmLendix::registreerScherm(FrmLendix::Gebruik, [](FrmLendix*) -> QWidget* { return new FrmGebruik; });
    FrmLendix::registreerIntro([](QWidget* ouder) -> QDialog* {
        auto* intro = new FrmIntro(ouder);
        // Closed by the user, it gives the tab strip back.
        if (auto* hoofd = qobject_cast<FrmLendix*>(ouder)) {
            // `hoofd` is also the context object, so the connection ends with the main window and
            // the lambda cannot run on a deleted one.
            QObject::connect(intro, &FrmIntro::doorGebruikerGesloten, hoofd,
                             [hoofd] { hoofd->toonTabs(true); });
        }
        return intro;
    });
}
