/*
 * Turns the members of an overdue list into reminders: letters in a preview window, or messages
 * opened in the mail program. Both routes take the same reminder text from the data folder and the
 * library's details from the settings. The letters window gets a button that starts the mail route
 * for the same members. That route splits the members by usable address, asks for a yes, opens the
 * messages one by one and closes by naming those left out.
 */
#include "reports/herinneringen.h"

#include "data/instellingen.h"
#include "data/programma.h"
#include "data/programmamap.h"
#include "reports/frmlijst.h"
#include "reports/telaatlijst.h"
#include "services/desktopshell.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"

#include <memory>

namespace {

const QString kMailen = QStringLiteral("Mailen");
constexpr int kGenoemd = 15; // names in a summary; the rest are counted

// An exception from reading passes through here; both callers catch it and show it.
TeLaatLijst::Herinnering herinnering()
{
    return TeLaatLijst::lees(ProgrammaMap::data() + QLatin1Char('/') + TeLaatLijst::kBestand);
}

// One name a line: 18 names give the first 15 and "... en nog 3 andere", while exactly 15 get no
// extra line.
QString namen(const QStringList& wie)
{
    QStringList r = wie.mid(0, kGenoemd);
    if (wie.size() > kGenoemd)
        r << QStringLiteral("... en nog %1 andere").arg(wie.size() - kGenoemd);
    return r.join(QLatin1Char('\n'));
}

} // namespace

FrmLijst* ToonBrieven(const std::vector<TeLaat::Lid>& leden, const QDate& vandaag, QWidget* ouder)
{
    try {
        const auto bib = TeLaatLijst::bibliotheek(Programma::instellingen());
        FrmLijst* venster =
            ToonRapport(std::make_unique<BandRapport>(
                            BriefOpmaak(), TeLaatLijst::brieven(leden, herinnering(), bib, vandaag), vandaag),
                        ouder);
        // The window lives on after this call and perhaps after the caller's list, so the button's
        // handler holds a copy of the members.
        auto kopie = std::make_shared<const std::vector<TeLaat::Lid>>(leden);
        venster->zetActie(FrmLijst::Actie::Mailen,
                          [venster, kopie, vandaag] { MailHerinneringen(*kopie, vandaag, venster); });
        return venster;
    } catch (const std::exception& fout) {
        ToonFoutmelding(fout);
    }
    return nullptr;
}

void MailHerinneringen(const std::vector<TeLaat::Lid>& leden, const QDate& vandaag, QWidget* ouder)
{
    TeLaatLijst::Herinnering tekst;
    try {
        // Read before the question is asked, so that a text that cannot be read stops everything
        // before the user has agreed to anything.
        tekst = herinnering();
    } catch (const std::exception& fout) {
        ToonFoutmelding(fout);
        return;
    }
    // Pointers into `leden`, not copies: the vector must stay unchanged until the last message is
    // opened.
    std::vector<const TeLaat::Lid*> met;
    QStringList zonder;
    for (const TeLaat::Lid& lid : leden) {
        if (TeLaatLijst::isMailadres(lid.email))
            met.push_back(&lid);
        else
            zonder << lid.lidnummer + QLatin1Char(' ') + lid.lijstNaam() +
                          (lid.email.isEmpty() ? QString()
                                               : QStringLiteral(" (onbruikbaar adres: %1)").arg(lid.email));
    }
    if (met.empty()) {
        MessageBox::information(
            ouder, kMailen,
            QStringLiteral("Geen van deze leden heeft een e-mailadres (stuur hen een brief):\n\n") +
                namen(zonder));
        return;
    }
    const QString vraag =
        met.size() == 1 ? QStringLiteral("Je e-mailprogramma opent 1 bericht. Doorgaan ?")
                        : QStringLiteral("Je e-mailprogramma opent %1 berichten, een per lid. Doorgaan ?")
                              .arg(met.size());
    // The box has no Annuleren, so closing it counts as Nee.
    if (MessageBox::show(ouder, MessageBox::Question, kMailen, vraag, MessageBox::Ja | MessageBox::Nee,
                         MessageBox::Ja) != MessageBox::Ja)
        return;

    const auto bib = TeLaatLijst::bibliotheek(Programma::instellingen());
    // A missing mail program is told once, whether it is known at once or a moment later.
    auto gemeld = std::make_shared<bool>(false);
    // This can run after the function has returned, when the desktop's opener answers late. It
    // therefore captures by value and shares the flag.
    const auto geenProgramma = [ouder, gemeld] {
        if (*gemeld)
            return;
        *gemeld = true;
        MessageBox::critical(ouder, QStringLiteral("Geen e-mailprogramma !"),
                             QStringLiteral("Er werd geen e-mailprogramma gevonden in je computer."));
    };
    // False means the failure was known at once and the handler has already run: the other
    // messages and the summary are skipped. A failure that comes later only reaches the handler
    // and does not stop this loop.
    for (const TeLaat::Lid* lid : met)
        if (!DesktopShell::openAddress(TeLaatLijst::mailto(TeLaatLijst::bericht(*lid, tekst, bib, vandaag)),
                                       ouder, geenProgramma))
            return;
    if (!zonder.isEmpty())
        MessageBox::information(
            ouder, kMailen,
            QStringLiteral(
                "%1 geopend in je e-mailprogramma.\n\nZonder e-mailadres (stuur hen een brief):\n\n")
                    .arg(met.size() == 1 ? QStringLiteral("1 bericht")
                                         : QStringLiteral("%1 berichten").arg(met.size())) +
                namen(zonder));
}
