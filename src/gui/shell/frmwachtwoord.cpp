/*
 * Opens the library and lets the user in once the typed password matches the one stored in it.
 * Each press of the confirm button runs the same chain: try the folder's server, fall back on the
 * local file, read the stored password, check it for damage, and only then compare. A failure in
 * opening or reading ends the dialog with Afsluiten, while a wrong password leaves it open for
 * another try. The free functions at the top show the warnings about a library that is missing,
 * cannot be opened or is read-only.
 */
#include "shell/frmwachtwoord.h"

#include "common/modlendix.h"
#include "data/bijwerken.h"
#include "data/fout.h"
#include "data/programma.h"
#include "data/programmamap.h"
#include "data/programmaslot.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/verbinding.h"
#include "data/wachtwoord.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "services/klok.h"
#include "services/stijl.h"
#include "shell/frmserverwachtwoord.h"
#include "storage/serverinstelling.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

void ToonDatabaseNietGevonden(QWidget* parent)
{
    MessageBox::warning(parent, QStringLiteral("De database werd niet gevonden !"),
                        QStringLiteral("Het bestand 'Lendix.mdb' werd niet gevonden.\nDeze dient zich in ") +
                            QDir::toNativeSeparators(ProgrammaMap::data() + QLatin1Char('/')) +
                            QStringLiteral(" te bevinden."));
}

// Reads the reason and the text from the connection itself, so pass the one whose open just
// failed, before it is used for another attempt.
void ToonDatabaseNietGeopend(QWidget* parent, const Verbinding& verbinding)
{
    if (verbinding.openReden() == OpenReden::Ontbreekt) {
        ToonDatabaseNietGevonden(parent);
        return;
    }
    MessageBox::warning(parent, QStringLiteral("De database kan niet geopend worden !"),
                        verbinding.openMelding());
}

void ToonAlleenLezen(QWidget* parent, const Verbinding& verbinding)
{
    MessageBox::warning(parent, QStringLiteral("Alleen lezen !"), verbinding.openMelding());
}

// The flags leave out the close button in the title bar, so the user leaves through cmdSluiten or
// Escape, and both ask for confirmation first.
FrmWachtwoord::FrmWachtwoord(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmWachtwoord"));
    setWindowTitle(QStringLiteral(" WACHTWOORD"));

    auto* label = new QLabel(QStringLiteral("Wachtwoord intikken a.u.b."), this);
    label->setAlignment(Qt::AlignCenter);

    txtWachtwoord = new QLineEdit(this);
    txtWachtwoord->setObjectName(QStringLiteral("txtWachtwoord"));
    txtWachtwoord->setEchoMode(QLineEdit::Password);
    txtWachtwoord->setAlignment(Qt::AlignCenter);
    // Nothing of the file is read before it passed the checks at open, so the box has the length the
    // settings screen gives a password; a longer stored one is refused as damaged then.
    txtWachtwoord->setMaxLength(Wachtwoord::MaxLengte);
    Stijl::invoerVeld(txtWachtwoord);

    cmdKiezen = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    cmdKiezen->setObjectName(QStringLiteral("cmdKiezen"));
    cmdKiezen->setToolTip(QStringLiteral("BEVESTIGEN"));
    cmdKiezen->setDefault(true);
    cmdKiezen->setAutoDefault(true);
    cmdKiezen->setIconSize(QSize(32, 32));

    cmdSluiten = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this);
    cmdSluiten->setObjectName(QStringLiteral("cmdSluiten"));
    cmdSluiten->setToolTip(QStringLiteral("AFSLUITEN"));
    // Keeps Enter on cmdKiezen even when this button has the focus; otherwise Enter would start
    // closing the program.
    cmdSluiten->setAutoDefault(false);
    cmdSluiten->setIconSize(QSize(32, 32));

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(cmdKiezen);
    knoppen->addWidget(cmdSluiten);
    knoppen->addStretch();

    auto* opbouw = new QVBoxLayout(this);
    opbouw->addWidget(label);
    opbouw->addWidget(txtWachtwoord);
    opbouw->addLayout(knoppen);
    setMinimumWidth(320);

    connect(cmdKiezen, &QPushButton::clicked, this, &FrmWachtwoord::cmdKiezen_Click);
    connect(cmdSluiten, &QPushButton::clicked, this, &FrmWachtwoord::cmdSluiten_Click);
}

FrmWachtwoord::~FrmWachtwoord() = default;

// The library must be open before the password can be judged, because the stored password is
// inside it. That is why the typed text is looked at last, and why opening problems are reported
// whatever was typed.
void FrmWachtwoord::cmdKiezen_Click()
{
    Verbinding& v = Programma::verbinding();
    const QString bibliotheek = ProgrammaMap::databaseBestand();
    // A folder whose library moved to a server (Data/server.ini) opens that instead of the file.
    QString serverFout;
    // The first attempt goes without a password. GeenServer leads to the local file further down,
    // WachtwoordNodig to the question below, and Mislukt to the error message; any other result
    // goes straight on to the password check.
    Programma::ServerStart server = Programma::openServerVanMap(serverFout);
    if (server == Programma::ServerStart::WachtwoordNodig) {
        // The server wants a password that ~/.pgpass does not hold: the user gives it now, for this
        // session only. Cancelling ends the program, as closing this window does.
        const ServerInstelling::Uitkomst instelling = ServerInstelling::lees(ServerInstelling::bestand());
        // The settings are read here only to name the user and the server in the question;
        // openServerVanMap is not given them.
        const std::optional<QString> wachtwoord =
            FrmServerWachtwoord::vraag(instelling.gebruiker, instelling.server, this);
        if (!wachtwoord) {
            done(Afsluiten);
            return;
        }
        server = Programma::openServerVanMap(serverFout, *wachtwoord);
    }
    // WachtwoordNodig at this point means that the password just given did not suffice. It is
    // treated as a failure, so the server's password is asked at most once per press and the
    // program then ends.
    if (server == Programma::ServerStart::Mislukt || server == Programma::ServerStart::WachtwoordNodig) {
        MessageBox::critical(this, QStringLiteral("De bibliotheek op de server kan niet geopend worden !"),
                             serverFout);
        done(Afsluiten);
        return;
    }
    // This connection is the program's from here on. Another try after a wrong password keeps what
    // this window opened, as long as it is still the file there.
    if (server == Programma::ServerStart::GeenServer && (!m_geopend || !v.heeftOpen(bibliotheek))) {
        Bijwerken::Uitkomst bijgewerkt;
        m_geopend = ProgrammaSlot::openBijStart(v, bibliotheek, Klok::nu(), &bijgewerkt);
        if (!m_geopend) {
            ToonDatabaseNietGeopend(this, v);
            done(Afsluiten);
            return;
        }
        // The update is part of opening, so this message can appear before the password has been
        // found right. Each arg fills the lowest marker left: the old version goes to %1,
        // Schema::Versie to %2 and the path to %3. The path comes last so that a percent sign in a
        // folder name is not taken for a marker.
        if (bijgewerkt.bijgewerkt())
            MessageBox::information(
                this, QStringLiteral("De bibliotheek werd bijgewerkt"),
                QStringLiteral("De bibliotheek kwam van een oudere versie van Lendix (versie %1) en werd "
                               "bijgewerkt naar versie %2: uitleningen hebben nu een eigen terugbrengdatum "
                               "en kunnen verlengd worden, en betalingen komen in het kasboek.\nDe "
                               "bibliotheek zoals ze was, staat als reservekopie in '%3'.")
                    .arg(bijgewerkt.vanVersie)
                    .arg(Schema::Versie)
                    .arg(QDir::toNativeSeparators(bijgewerkt.reservekopie)));
    }
    QString opgeslagen;
    try {
        opgeslagen = Wachtwoord::opgeslagen(*Programma::nieuweSet());
    } catch (const Fout& f) {
        // The file was checked at open; what fails here is the settings row or the disk.
        ToonFoutmelding(f);
        // Both the file connection and the server are closed, since either may have supplied the
        // library. Clearing m_geopend keeps the flag in step with the closed connection, so a
        // later press would open the file anew.
        v.close();
        Programma::sluitServer();
        m_geopend = false;
        done(Afsluiten);
        return;
    }
    // An empty reason means that the stored value can be used. This has to come before the
    // comparison, or a damaged value would be reported as a wrong password and the user would keep
    // trying in vain.
    if (const QString reden = Wachtwoord::beschadigd(opgeslagen); !reden.isEmpty()) {
        MessageBox::warning(this, QStringLiteral("Het wachtwoord is beschadigd !"),
                            reden +
                                QStringLiteral("\nDe bibliotheek wordt niet geopend. Zet een reservekopie "
                                               "van Lendix.mdb terug die met dit programma gemaakt werd."));
        v.close();
        Programma::sluitServer();
        m_geopend = false;
        done(Afsluiten);
        return;
    }
    // No done here: the dialog stays, the library stays open and the number of tries is not
    // limited. Only the box is emptied and given the focus for the next one.
    if (!Wachtwoord::klopt(txtWachtwoord->text(), opgeslagen)) {
        MessageBox::warning(this, QStringLiteral("  WACHTWOORD"),
                            QStringLiteral("Het wachtwoord is niet juist.\nProbeer opnieuw."));
        txtWachtwoord->clear();
        txtWachtwoord->setFocus();
        return;
    }
    // Told once, when it starts to matter; the main window goes on with this connection.
    if (v.alleenLezen())
        ToonAlleenLezen(this, v);
    // The only way out with Geopend, and the connection is deliberately left open: FrmLendix::laad
    // finds it with heeftOpen and does not open the file a second time.
    done(Geopend);
}

void FrmWachtwoord::cmdSluiten_Click()
{
    // Ok is the default button, so Enter confirms closing; with any other answer the password
    // window stays as it was.
    const auto antwoord = MessageBox::show(this, MessageBox::Question, QStringLiteral(" LENDIX"),
                                           QStringLiteral("Het programma wordt afgesloten. Akkoord ?"),
                                           MessageBox::Ok | MessageBox::Annuleren, MessageBox::Ok);
    if (antwoord == MessageBox::Ok)
        done(Afsluiten);
}

// QDialog calls this for Escape and for a close request, so neither can skip the question.
// cmdSluiten_Click must end the window with done, because calling reject there would come back
// here without end.
void FrmWachtwoord::reject()
{
    cmdSluiten_Click();
}
