/*
 * Offers a panel of buttons that start common desktop programs, one that opens a new e-mail
 * message, and a display of time and date. The constructor describes the program buttons in one
 * table and connects each of them to start, which shows that button's own message when the program
 * cannot be started. The e-mail button goes its own way, because it opens an address instead of a
 * program.
 */
#include "periphery/frmdiverse.h"

#include "periphery/klokweergave.h"
#include "services/desktopshell.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "ui_frmdiverse.h"

#include <QTimer>

FrmDiverse::FrmDiverse(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::FrmDiverse>())
{
    ui->setupUi(this);
    Stijl::alsTitel(ui->lblTitel);
    for (QLabel* l : {ui->lblTijd, ui->lblDatum})
        Stijl::melding(l);

    // The program the panel names, and what it says when this desktop has none of its counterparts.
    const struct {
        // The rows are filled by position, and the last three members have the same type. The
        // compiler would not notice a swap: tekst is the body of the message and titel its
        // caption.
        QToolButton* knop;
        QStyle::StandardPixmap icoon;
        const char* programma;
        const char* tekst;
        const char* titel;
    } tools[] = {
        {ui->cmdNotepad, QStyle::SP_FileIcon, "Notepad.exe",
         "De tekstverwerker werd niet gevonden in je computer.",
         "Het bestand notepad.exe werd niet gevonden !"},
        {ui->cmdRekenen, QStyle::SP_FileDialogListView, "Calc.exe",
         "De rekenmachine werd niet gevonden in je computer.", "Het bestand calc.exe werd niet gevonden !"},
        {ui->cmdPaint, QStyle::SP_DesktopIcon, "MSpaint.exe",
         "Het tekenprogramma werd niet gevonden in je computer.",
         "Het bestand mspaint.exe werd niet gevonden !"},
        {ui->cmdVerkenner, QStyle::SP_DirOpenIcon, "Explorer.exe",
         "De verkenner werd niet gevonden in je computer.", "Het bestand explorer.exe werd niet gevonden !"},
        {ui->cmdInternet, QStyle::SP_DriveNetIcon, "iexplore.exe",
         "De internetbrowser werd niet gevonden in je computer.",
         "Het bestand iexplorer.exe werd niet gevonden !"},
        {ui->cmdMediaPlayer, QStyle::SP_MediaPlay, "wmplayer.exe",
         "De MediaPlayer werd niet gevonden in je computer.",
         "Het bestand wmplayer.exe werd niet gevonden !"},
        {ui->cmdSolitaire, QStyle::SP_DialogYesButton, "sol.exe",
         "Het patience-spel werd niet gevonden in je computer.", "Het bestand sol.exe werd niet gevonden !"},
    };
    for (const auto& t : tools) {
        Stijl::alsKnop(t.knop, t.icoon);
        // Converted here so that the lambda holds its own copies of the strings. The table is
        // local to the constructor and is gone by the time a button is clicked.
        const QString programma = QString::fromLatin1(t.programma), tekst = QString::fromUtf8(t.tekst),
                      titel = QString::fromUtf8(t.titel);
        connect(t.knop, &QToolButton::clicked, this, [=, this] { start(programma, tekst, titel); });
    }
    Stijl::alsKnop(ui->cmdEMail, Stijl::enveloppe());
    connect(ui->cmdEMail, &QToolButton::clicked, this, &FrmDiverse::cmdEMail_Click);
    Stijl::alsKnop(ui->cmdSluiten, QStyle::SP_DialogCloseButton);
    connect(ui->cmdSluiten, &QToolButton::clicked, this, &QWidget::close);

    // Needs the two labels, so it can only come after setupUi.
    Timer1 = ToonKlok(this, ui->lblTijd, ui->lblDatum);
}

FrmDiverse::~FrmDiverse() = default;

// The name goes to DesktopShell as it stands in the table, for example "Calc.exe" for cmdRekenen.
// The user sees a message only when the start fails.
void FrmDiverse::start(const QString& programma, const QString& tekst, const QString& titel)
{
    if (!DesktopShell::startProgram(programma))
        MessageBox::critical(this, titel, tekst);
}

void FrmDiverse::cmdEMail_Click()
{
    // A new message without a recipient; the mail program asks for one.
    DesktopShell::openAddress(QStringLiteral("mailto:?subject=EEN BERICHT VAN DE LENDIX."), this, [this] {
        // Passed along as a callback for the case that the message cannot be opened; the caption
        // comes before the text, as in start.
        MessageBox::critical(this, QStringLiteral("Geen e-mailprogramma !"),
                             QStringLiteral("Er werd geen e-mailprogramma gevonden in je computer."));
    });
}
