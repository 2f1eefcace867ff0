#include "shell/opstarten.h"

#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "data/programmamap.h"
#include "data/programmaslot.h"
#include "data/reservekopie.h"
#include "data/verbinding.h"
#include "circulation/frmselecteren.h"
#include "storage/serverinstelling.h"
#include "services/filedialog.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "shell/frmlendix.h"
#include "shell/frmwachtwoord.h"
#include "shell/schermen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace {
std::unique_ptr<ProgrammaSlot::Houder> slot;

bool IsReedsGeopend()
{
    ProgrammaSlot::Uitkomst uitkomst;
    slot = ProgrammaSlot::neem(&uitkomst);
    // Only another living copy refuses the start; a folder we cannot write to does not.
    return uitkomst == ProgrammaSlot::InGebruik;
}

bool IntroGevraagd()
{
    // 1, or an empty or missing value, shows the intro.
    return Programma::instellingen().logo();
}
} // namespace

bool ZorgVoorBibliotheek()
{
    // The library is on a server: the folder needs no file.
    if (QFileInfo::exists(ServerInstelling::bestand()))
        return true;
    // An installed program's first start for this user: their own folder, made without a question,
    // as staff expect of a program from the menu.
    if (ProgrammaMap::inGebruikersmap() && !QFileInfo::exists(ProgrammaMap::databaseBestand())) {
        const QString fout = ProgrammaMap::maakBibliotheek();
        if (!fout.isEmpty())
            MessageBox::warning(nullptr, QStringLiteral("De bibliotheek kon niet gemaakt worden !"), fout);
    }
    while (!QFileInfo::exists(ProgrammaMap::databaseBestand())) {
        const auto antwoord =
            MessageBox::show(nullptr, MessageBox::Question, QStringLiteral("Geen bibliotheek gevonden"),
                             QStringLiteral("In de map ") + QDir::toNativeSeparators(ProgrammaMap::data()) +
                                 QStringLiteral(" staat geen bibliotheek (Lendix.mdb).\n\n"
                                                "Ja: hier een nieuwe, lege bibliotheek maken.\n"
                                                "Nee: een andere programmamap kiezen.\n"
                                                "Annuleren: het programma afsluiten."),
                             MessageBox::Ja | MessageBox::Nee | MessageBox::Annuleren, MessageBox::Ja);
        if (antwoord == MessageBox::Ja) {
            const QString fout = ProgrammaMap::maakBibliotheek();
            if (fout.isEmpty())
                return true;
            MessageBox::warning(nullptr, QStringLiteral("De bibliotheek kon niet gemaakt worden !"), fout);
        } else if (antwoord == MessageBox::Nee) {
            const QString map = FileDialog::folder(nullptr, QStringLiteral("Kies de programmamap van Lendix"),
                                                   ProgrammaMap::pad());
            if (!map.isEmpty())
                ProgrammaMap::zet(map); // asked again when that folder holds no library either
        } else {
            return false;
        }
    }
    return true;
}

void GeefProgrammaVrij()
{
    slot.reset();
}

bool Opstarten(FrmLendix& hoofdvenster)
{
    if (IsReedsGeopend()) {
        MessageBox::critical(
            nullptr, QStringLiteral("EVEN OPLETTEN !"),
            QStringLiteral("Het programma 'LENDIX' is reeds geopend !\nJe mag dit programma niet 2x "
                           "gelijktijdig openen."));
        return false;
    }
    // What a copy or a restore that was stopped halfway left behind.
    const QDateTime nu = Klok::nu();
    Reservekopie::ruimOp(ProgrammaMap::data(), nu);
    Reservekopie::ruimOp(ProgrammaMap::reservekopieen(), nu);
    // Without a window manager "maximised" means nothing: take the whole screen ourselves.
    if (QScreen* scherm = QGuiApplication::primaryScreen())
        hoofdvenster.setGeometry(scherm->availableGeometry());
    hoofdvenster.showMaximized();
    if (!hoofdvenster.laad())
        return false;
    if (IntroGevraagd())
        hoofdvenster.toonIntro();
    hoofdvenster.tmrIntro->start();
    return true;
}

bool LeesOpdrachtregel(const QStringList& argumenten)
{
    for (qsizetype i = 1; i < argumenten.size(); ++i) {
        const QString& a = argumenten.at(i);
        if (a == QLatin1String("--map") && i + 1 < argumenten.size())
            ProgrammaMap::zet(argumenten.at(++i));
        else if (a.startsWith(QLatin1String("--map=")))
            ProgrammaMap::zet(a.mid(6));
        else
            return false;
    }
    return true;
}

int StartLendix(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Lendix"));
    // No display name: Qt would add it to every caption, and the captions are the program's own.
    QLocale::setDefault(Omzetten::locale());
    Stijl::toepassen(app);
    RegistreerSchermen();

    int uitkomst = 0;
    if (!LeesOpdrachtregel(QCoreApplication::arguments())) {
        MessageBox::critical(nullptr, QStringLiteral("Lendix"),
                             QStringLiteral("Gebruik: lendix [--map MAP]\n\nMAP is de programmamap met de "
                                            "bibliotheek (Data/Lendix.mdb)."));
        return 2;
    }
    if (!ZorgVoorBibliotheek())
        return 0;
    {
        FrmWachtwoord wachtwoord;
        if (wachtwoord.exec() != FrmWachtwoord::Geopend)
            return 0;
    }
    auto hoofdvenster = std::make_unique<FrmLendix>();
    hoofdvenster->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool gestart = Opstarten(*hoofdvenster);
    if (gestart)
        uitkomst = app.exec();
    hoofdvenster.reset();
    FrmSelecteren::vergeetBewaardeSets();
    Programma::verbinding().close();
    Programma::sluitServer();
    // Only the run that holds the slot may say how it left the library, and only once it is closed.
    if (gestart && slot)
        ProgrammaSlot::noteerAfsluiten(ProgrammaMap::databaseBestand());
    GeefProgrammaVrij();
    return uitkomst;
}
