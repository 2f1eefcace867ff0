/*
 * A laid-out report gets its own window with preview, printing and saving as PDF, and the
 * functions at the end gather the data for each kind of list. They share one path: read the rows,
 * build a BandRapport, hand it to ToonRapport, and turn any standard exception into an error box
 * and a null result. The window owns both the report and the printer it is measured on, while the
 * preview only points to them. Printing and saving draw from that same report, so they need no new
 * query.
 */
#include "reports/frmlijst.h"

#include "reports/frmperiode.h"
#include "reports/kasboek.h"

#include "ui_frmlijst.h"

#include "circulation/telaat.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "reports/bewaarpdf.h"
#include "reports/herinneringen.h"
#include "reports/lijsten.h"
#include "reports/telaatlijst.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/stijl.h"

#include <QDir>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>

// The window is shown only once the list was laid out: a list that cannot be laid out opens nothing.
FrmLijst* ToonRapport(std::unique_ptr<BandRapport> rapport, QWidget* ouder)
{
    // Owned by the main window, not by the browser: the preview stays when the browser closes.
    std::unique_ptr<FrmLijst> venster(new FrmLijst(std::move(rapport), ouder ? ouder->window() : nullptr));
    // The constructor keeps a layout failure in a flag; here it becomes an exception, and the
    // unique_ptr deletes the window that was not shown.
    if (!venster->opgemaakt())
        throw Fout(FoutOngeldigArgument, QStringLiteral("De lijst kan niet getekend worden."));
    venster->show();
    // From here the window deletes itself when it is closed, or goes with its parent; the caller
    // gets a pointer it does not own.
    return venster.release();
}

FrmLijst::FrmLijst(std::unique_ptr<BandRapport> rapport, QWidget* ouder)
    : QWidget(ouder, Qt::Window), ui(std::make_unique<Ui::FrmLijst>()), m_rapport(std::move(rapport))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_rapport->opmaak().venster);
    Stijl::pictogrammen({{ui->cmdVorige, QStyle::SP_ArrowBack},
                         {ui->cmdVolgende, QStyle::SP_ArrowForward},
                         {ui->cmdAfdrukken, QStyle::SP_FileDialogDetailedView},
                         {ui->cmdBrieven, QStyle::SP_FileDialogContentsView},
                         {ui->cmdMailen, QStyle::SP_CommandLink},
                         {ui->cmdOpslaanPdf, QStyle::SP_DialogSaveButton}});

    // Near the top left corner of the screen, and no larger than it.
    const QRect scherm = (ouder ? ouder->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // On an available area of 1366 by 728 this gives 900 by 688: the width keeps its preferred
    // size and the height leaves 40 pixels free.
    resize(std::min(900, scherm.width() - 40), std::min(760, scherm.height() - 40));
    move(scherm.topLeft() + QPoint(20, 20));

    // Laid out as a PDF printout, which saving reuses; the preview draws a page only when it is shown.
    m_blad = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The format is set before the page layout and resolution are read, because the preview takes
    // its sheet size and font measurements from this device.
    m_blad->setOutputFormat(QPrinter::PdfFormat);
    try {
        // The full sheet is passed, margins included, in device pixels.
        ui->voorbeeld->toon(m_rapport.get(), m_blad.get(),
                            m_blad->pageLayout().fullRectPixels(m_blad->resolution()).size());
        m_opgemaakt = ui->voorbeeld->aantalPaginas() > 0;
    } catch (const std::exception&) {
        m_opgemaakt = false;
    }
    connect(ui->voorbeeld, &Bladvoorbeeld::paginaGewijzigd, this, &FrmLijst::toonPagina);
    connect(ui->cmdInzoomen, &QToolButton::clicked, ui->voorbeeld, &Bladvoorbeeld::inzoomen);
    connect(ui->cmdUitzoomen, &QToolButton::clicked, ui->voorbeeld, &Bladvoorbeeld::uitzoomen);
    connect(ui->cmdPassend, &QToolButton::clicked, ui->voorbeeld, &Bladvoorbeeld::passend);
    // Stepping past either end needs no check here, since zetPagina clamps the number.
    connect(ui->cmdVorige, &QToolButton::clicked, this,
            [this] { ui->voorbeeld->zetPagina(ui->voorbeeld->pagina() - 1); });
    connect(ui->cmdVolgende, &QToolButton::clicked, this,
            [this] { ui->voorbeeld->zetPagina(ui->voorbeeld->pagina() + 1); });
    connect(ui->cmdAfdrukken, &QToolButton::clicked, this, &FrmLijst::afdrukken);
    connect(ui->cmdOpslaanPdf, &QToolButton::clicked, this, &FrmLijst::opslaanAlsPdf);
    // The preview signalled its first page before the connection above existed, so the label and
    // buttons are filled in once by hand.
    toonPagina();
}

FrmLijst::~FrmLijst() = default;

// Each call adds a connection, so a second call for the same action would make one click run both
// functions. The window is the connection's context: the function is dropped with it and may hold
// a plain pointer to it.
void FrmLijst::zetActie(Actie actie, std::function<void()> wat, bool aan)
{
    QToolButton* knop = actie == Actie::Brieven ? ui->cmdBrieven : ui->cmdMailen;
    knop->setVisible(true);
    knop->setEnabled(aan);
    connect(knop, &QToolButton::clicked, this, std::move(wat));
}

void FrmLijst::toonPagina()
{
    const int pagina = ui->voorbeeld->pagina(), aantal = ui->voorbeeld->aantalPaginas();
    ui->lblPagina->setText(QStringLiteral("%1 / %2").arg(pagina).arg(aantal));
    // Without pages the preview reports page 1 of 0, and both buttons are disabled.
    ui->cmdVorige->setEnabled(pagina > 1);
    ui->cmdVolgende->setEnabled(pagina < aantal);
}

void FrmLijst::afdrukken()
{
    // The page count lets the dialog offer a range; the chosen first and last page come back as
    // van and tot.
    Printer::printWithDialog(this, m_rapport->opmaak().venster.simplified(), ui->voorbeeld->aantalPaginas(),
                             [this](QPainter& p, QPagedPaintDevice& blad, int van, int tot) {
                                 m_rapport->teken(p, blad, van, tot);
                             });
}

void FrmLijst::opslaanAlsPdf()
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Some systems report no documents folder; the home folder then keeps the proposal a full
    // path.
    if (map.isEmpty())
        map = QDir::homePath();
    // The result is not needed, because BewaarAlsPdf tells the user about a failure itself.
    BewaarAlsPdf(this, QStringLiteral("Lijst bewaren als PDF-bestand"),
                 QDir(map).filePath(PdfNaam(m_rapport->opmaak().venster)),
                 m_rapport->opmaak().venster.simplified(),
                 [this](QPainter& p, QPagedPaintDevice& blad) { m_rapport->teken(p, blad); });
}

// "LIJST  LEDEN" becomes "Lijst leden", followed by a blank, today's date as yyyy-MM-dd and
// ".pdf". Year first makes the files of one list sort by date.
QString PdfNaam(const QString& venster)
{
    QString naam = venster.simplified().toLower();
    // An empty title has no first character to change.
    if (!naam.isEmpty())
        naam[0] = naam[0].toUpper();
    return naam + QLatin1Char(' ') + Klok::vandaag().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".pdf");
}

FrmLijst* ToonLijst(Lijst soort, const Recordset& gegevens, QWidget* ouder)
{
    try {
        // The same layout selects what is taken from the record set and how it is drawn, so the
        // two cannot disagree.
        const LijstOpmaak& opmaak = Opmaak(soort);
        return ToonRapport(
            std::make_unique<BandRapport>(opmaak, LijstGegevens::uit(gegevens, opmaak), Klok::vandaag()),
            ouder);
    } catch (const std::exception& fout) {
        ToonFoutmelding(fout);
    }
    return nullptr;
}

FrmLijst* ToonUitgeleendeItems(QWidget* ouder)
{
    try {
        // The list keeps the rows; the record set goes as soon as it has handed them over.
        const std::unique_ptr<Recordset> uitgeleend = Lijsten::openUitgeleend(Programma::opslag());
        // ToonLijst reports its own failures and returns null, so the handler below serves the
        // opening of the record set and no error is shown twice.
        return ToonLijst(Lijst::Transacties, *uitgeleend, ouder);
    } catch (const std::exception& fout) {
        ToonFoutmelding(fout);
    }
    return nullptr;
}

FrmLijst* ToonKasboek(QWidget* ouder)
{
    FrmPeriode periode(Klok::vandaag(), ouder);
    // Cancelling the period leaves before anything is read and without a message.
    if (periode.exec() != QDialog::Accepted)
        return nullptr;
    try {
        // Layout and query take the same two dates, so the heading and the rows cover one period.
        const LijstOpmaak opmaak = Kasboek::opmaak(periode.van(), periode.tot());
        const std::unique_ptr<Recordset> betalingen =
            Kasboek::open(Programma::opslag(), periode.van(), periode.tot());
        return ToonRapport(std::make_unique<BandRapport>(opmaak, LijstGegevens::uit(*betalingen, opmaak), Klok::vandaag()),
                    ouder);
    } catch (const std::exception& fout) {
        ToonFoutmelding(fout);
    }
    return nullptr;
}

FrmLijst* ToonTeLaat(QWidget* ouder)
{
    try {
        // The day is read once and used for the selection, the report and both actions, so a
        // window left open past midnight still works with the day its list was made for.
        const QDate vandaag = Klok::vandaag();
        // Both actions share this list and run long after this function has returned; the shared
        // pointer keeps it alive, and const keeps one from altering it for the other.
        auto leden = std::make_shared<const std::vector<TeLaat::Lid>>(
            TeLaat::lees(Programma::opslag(), Programma::instellingen(), vandaag));
        FrmLijst* venster = ToonRapport(
            std::make_unique<BandRapport>(TeLaatOpmaak(), TeLaatLijst::lijst(*leden), vandaag), ouder);
        // The letters and messages go to the members this list shows, as it shows them.
        venster->zetActie(
            FrmLijst::Actie::Brieven,
            [venster, leden, vandaag] { ToonBrieven(*leden, vandaag, venster->parentWidget()); },
            !leden->empty());
        // The messages get this window itself, whereas the letters get its parent, so that they do
        // not depend on this list staying open. With no members the button is shown but disabled.
        venster->zetActie(
            FrmLijst::Actie::Mailen,
            [venster, leden, vandaag] { MailHerinneringen(*leden, vandaag, venster); }, !leden->empty());
        return venster;
    } catch (const std::exception& fout) {
        ToonFoutmelding(fout);
    }
    return nullptr;
}
