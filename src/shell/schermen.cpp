#include "shell/schermen.h"

#include "circulation/frminleveren.h"
#include "circulation/frmuitlenen.h"
#include "shell/frminstellingen.h"
#include "data/instellingen.h"
#include "shell/frmlendix.h"

void RegistreerSchermen()
{
    // The settings screen may already be loaded hidden by a reader; showing it shows that one.
    FrmLendix::registreerScherm(FrmLendix::Uitlenen, [](FrmLendix*) -> QWidget* { return new FrmUitlenen; });
    FrmLendix::registreerScherm(FrmLendix::Inleveren,
                                [](FrmLendix*) -> QWidget* { return new FrmInleveren; });
    FrmLendix::registreerScherm(FrmLendix::Instellen,
                                [](FrmLendix*) -> QWidget* { return Instellingen::scherm(); });
}
