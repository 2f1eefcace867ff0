#include "reports/frmlijst.h"

#include "ui_frmlijst.h"

#include "data/fout.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "reports/bewaarpdf.h"
#include "reports/lijsten.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/stijl.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>

namespace {

// The window is shown only once its pages were drawn: a list that cannot be drawn opens nothing.
FrmLijst* toon(std::unique_ptr<BandRapport> rapport, QWidget* ouder)
{
    // Owned by the main window, not by the browser: the preview stays when the browser closes.
    std::unique_ptr<FrmLijst> venster(new FrmLijst(std::move(rapport), ouder ? ouder->window() : nullptr));
    if (!venster->getekend())
        throw Fout(FoutOngeldigArgument, QStringLiteral("De lijst kan niet getekend worden."));
    venster->show();
    return venster.release();
}

} // namespace

FrmLijst::FrmLijst(std::unique_ptr<BandRapport> rapport, QWidget* ouder)
    : QWidget(ouder, Qt::Window), ui(std::make_unique<Ui::FrmLijst>()), m_rapport(std::move(rapport))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_rapport->opmaak().venster);
    Stijl::pictogrammen({{ui->cmdVorige, QStyle::SP_ArrowBack},
                         {ui->cmdVolgende, QStyle::SP_ArrowForward},
                         {ui->cmdAfdrukken, QStyle::SP_FileDialogDetailedView},
                         {ui->cmdOpslaanPdf, QStyle::SP_DialogSaveButton}});

    // Near the top left corner of the screen, and no larger than it.
    const QRect scherm = (ouder ? ouder->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    resize(std::min(900, scherm.width() - 40), std::min(760, scherm.height() - 40));
    move(scherm.topLeft() + QPoint(20, 20));

    ui->voorbeeld->setViewMode(QPrintPreviewWidget::SinglePageView);
    ui->voorbeeld->fitInView();
    connect(ui->voorbeeld, &QPrintPreviewWidget::paintRequested, this, &FrmLijst::tekenVoorbeeld);
    connect(ui->voorbeeld, &QPrintPreviewWidget::previewChanged, this, &FrmLijst::toonPagina);
    connect(ui->cmdInzoomen, &QToolButton::clicked, ui->voorbeeld, [this] { ui->voorbeeld->zoomIn(); });
    connect(ui->cmdUitzoomen, &QToolButton::clicked, ui->voorbeeld, [this] { ui->voorbeeld->zoomOut(); });
    connect(ui->cmdPassend, &QToolButton::clicked, ui->voorbeeld, &QPrintPreviewWidget::fitInView);
    connect(ui->cmdVorige, &QToolButton::clicked, this, [this] {
        ui->voorbeeld->setCurrentPage(ui->voorbeeld->currentPage() - 1);
        toonPagina();
    });
    connect(ui->cmdVolgende, &QToolButton::clicked, this, [this] {
        ui->voorbeeld->setCurrentPage(ui->voorbeeld->currentPage() + 1);
        toonPagina();
    });
    connect(ui->cmdAfdrukken, &QToolButton::clicked, this, &FrmLijst::afdrukken);
    connect(ui->cmdOpslaanPdf, &QToolButton::clicked, this, &FrmLijst::opslaanAlsPdf);
    ui->voorbeeld->updatePreview();
}

FrmLijst::~FrmLijst() = default;

void FrmLijst::tekenVoorbeeld(QPrinter* printer)
{
    // No failure may leave through the preview's signal: it is told by getekend() instead.
    try {
        QPainter p(printer);
        m_getekend = m_rapport->teken(p, *printer);
    } catch (const std::exception&) {
        m_getekend = false;
    }
}

void FrmLijst::toonPagina()
{
    const int pagina = ui->voorbeeld->currentPage(), aantal = ui->voorbeeld->pageCount();
    ui->lblPagina->setText(QStringLiteral("%1 / %2").arg(pagina).arg(aantal));
    ui->cmdVorige->setEnabled(pagina > 1);
    ui->cmdVolgende->setEnabled(pagina < aantal);
}

void FrmLijst::afdrukken()
{
    Printer::printWithDialog(this, m_rapport->opmaak().venster.simplified(), ui->voorbeeld->pageCount(),
                             [this](QPainter& p, QPagedPaintDevice& blad, int van, int tot) {
                                 m_rapport->teken(p, blad, van, tot);
                             });
}

void FrmLijst::opslaanAlsPdf()
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty())
        map = QDir::homePath();
    BewaarAlsPdf(this, QStringLiteral("Lijst bewaren als PDF-bestand"),
                 QDir(map).filePath(PdfNaam(m_rapport->opmaak().venster)),
                 m_rapport->opmaak().venster.simplified(),
                 [this](QPainter& p, QPagedPaintDevice& blad) { m_rapport->teken(p, blad); });
}

QString PdfNaam(const QString& venster)
{
    QString naam = venster.simplified().toLower();
    if (!naam.isEmpty())
        naam[0] = naam[0].toUpper();
    return naam + QLatin1Char(' ') + Klok::vandaag().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".pdf");
}

FrmLijst* ToonLijst(Lijst soort, const Recordset& gegevens, QWidget* ouder)
{
    try {
        const LijstOpmaak& opmaak = Opmaak(soort);
        return toon(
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
        const std::unique_ptr<Recordset> uitgeleend = Lijsten::openUitgeleend(Programma::verbinding());
        return ToonLijst(Lijst::Transacties, *uitgeleend, ouder);
    } catch (const std::exception& fout) {
        ToonFoutmelding(fout);
    }
    return nullptr;
}
