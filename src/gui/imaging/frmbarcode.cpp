/*
 * Draws the typed text as a Code 39 barcode and lets staff copy, save or print it. Typing runs
 * teken and choosing a size runs kiesMaat, which sets height and font and then calls teken as
 * well. Both draw on the surface m_opp, and its image is the one source for the preview, the
 * clipboard, the files and the printout. The number to show and the last folder live outside the
 * window, so PreviewBarcode has to be called before the window is constructed.
 */
#include "imaging/frmbarcode.h"

#include "data/fout.h"
#include "data/programmamap.h"
#include "imaging/barcode39.h"
#include "imaging/bewaren.h"
#include "imaging/gif.h"
#include "reports/bewaarpdf.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "services/stijl.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString teTonen;   // the number handed over by the caller
QString vorigeMap; // the folder of the last file saved from this window

// These strings are both the entries of the save dialog and the values its answer is compared
// with, so an entry and its comparison must use the same constant.
const QString kBmp = QStringLiteral("Bitmaps (*.bmp)");
const QString kGif = QStringLiteral("Gif (*.gif)");
const QString kTransparant = QStringLiteral("Transparante Gif (*.gif)");

// "gif" of "Gif (*.gif)"
QString extensieVan(const QString& type)
{
    // In "Gif (*.gif)" the "*." stands at 5 and the ")" at 10, so 10 - 5 - 2 = 3 characters are
    // taken from position 7. A type without "*." gives an empty string, which makes the caller
    // leave the file name alone.
    const int ster = type.indexOf(QStringLiteral("*."));
    return ster < 0 ? QString() : type.mid(ster + 2, type.indexOf(QLatin1Char(')'), ster) - ster - 2);
}

// The file name proposed for the barcode of `tekst` ("ABCD-0001.bmp"): the text as the bars encode
// it, with what cannot stand in a file name replaced.
QString bestandsnaam(const QString& tekst, const QString& extensie)
{
    QString naam = tekst.trimmed().toUpper();
    naam.replace(QLatin1Char('/'), QLatin1Char('-')); // a Code 39 character, but a folder in a path
    if (naam.isEmpty())
        naam = QStringLiteral("barcode");
    return naam + QLatin1Char('.') + extensie;
}

// The program's barcode folder serves until a save has set another one.
QString barcodeMap()
{
    return vorigeMap.isEmpty() ? ProgrammaMap::barcodes() : vorigeMap;
}

// The hourglass, restored on every way out.
struct Zandloper {
    // Qt stacks override cursors, so each one set needs exactly one restore; tying the pair to an
    // object's lifetime keeps the count right.
    Zandloper() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Zandloper() { QApplication::restoreOverrideCursor(); }
};
} // namespace

// Only stores the number. The constructor reads it, so a window that already exists does not
// change.
void FrmBarcode::PreviewBarcode(const QString& BarcodeNo)
{
    teTonen = BarcodeNo;
}

QString FrmBarcode::laatsteMap()
{
    return vorigeMap;
}

FrmBarcode::FrmBarcode(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmBarcode"));
    setWindowTitle(QStringLiteral("  BARCODE (39) MAKEN"));

    txtBarcode = new QLineEdit(this);
    txtBarcode->setObjectName(QStringLiteral("txtBarcode"));
    // This limit also sets the size of the preview area below. Qt cuts a longer text handed over
    // by the program to the same length.
    txtBarcode->setMaxLength(15);
    txtBarcode->setAlignment(Qt::AlignCenter);
    Stijl::invoerVeld(txtBarcode);
    txtBarcode->installEventFilter(this);

    auto* label2 = new QLabel(QStringLiteral("( of voer zelf een tekst van maximum 15 karakters in )"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    auto* label5 = new QLabel(QStringLiteral("Afmeting van de barcode :"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    cboBarcode = new QComboBox(this);
    cboBarcode->setObjectName(QStringLiteral("cboBarcode"));
    cboBarcode->addItems({QStringLiteral("Klein"), QStringLiteral("Medium"), QStringLiteral("Groot")});
    cboBarcode->setCurrentIndex(-1);
    auto* label1 =
        new QLabel(QStringLiteral("Klik met de rechter muisknop op de barcode voor de opties"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont onderlijnd = label1->font();
    onderlijnd.setUnderline(true);
    label1->setFont(onderlijnd);

    picBarcode = new QLabel(this);
    picBarcode->setObjectName(QStringLiteral("picBarcode"));
    picBarcode->setAlignment(Qt::AlignCenter);
    // A label does not fill its background by default, so the white set below would not show
    // without this.
    picBarcode->setAutoFillBackground(true);
    QPalette wit = picBarcode->palette();
    wit.setColor(QPalette::Window, Qt::white);
    picBarcode->setPalette(wit);
    // Room for the largest barcode from the start: 15 characters at "Groot". The window then never
    // changes size while the text is typed, so nothing is cut off and the controls above stay put.
    const QSize grootste = MaakBarcode(QString(txtBarcode->maxLength(), QLatin1Char('W')), 2).size();
    // The image is centred, so the extra 24 by 20 pixels leave at least 12 at each side and 10
    // above and below.
    picBarcode->setFixedSize(grootste + QSize(24, 20));
    picBarcode->installEventFilter(this);

    mnuImageBarcode = new QMenu(QStringLiteral("Image Barcode"), this);
    mnuImageBarcode->setObjectName(QStringLiteral("mnuImageBarcode"));
    mnuKopie = mnuImageBarcode->addAction(QStringLiteral("Kopieer deze barcode naar het Klembord"));
    mnuKopie->setObjectName(QStringLiteral("mnuKopie"));
    mnuOpslaan = mnuImageBarcode->addAction(QStringLiteral("Opslaan als ..."));
    mnuOpslaan->setObjectName(QStringLiteral("mnuOpslaan"));
    connect(mnuKopie, &QAction::triggered, this, &FrmBarcode::KopieNaarKlembord);
    connect(mnuOpslaan, &QAction::triggered, this, &FrmBarcode::BestandOpslaan);

    voortgang = new QProgressBar(this);
    voortgang->setObjectName(QStringLiteral("voortgang"));
    voortgang->setRange(0, 100);
    voortgang->setVisible(false);
    QSizePolicy houdtPlaats = voortgang->sizePolicy();
    houdtPlaats.setRetainSizeWhenHidden(true); // showing it while saving moves nothing either
    voortgang->setSizePolicy(houdtPlaats);

    cmdAfdrukken = new QToolButton(this);
    cmdAfdrukken->setObjectName(QStringLiteral("cmdAfdrukken"));
    cmdAfdrukken->setText(QStringLiteral("AFDRUKKEN"));
    cmdAfdrukken->setToolTip(QStringLiteral("DE BARCODE AFDRUKKEN"));
    Stijl::alsKnop(cmdAfdrukken, QStyle::SP_FileDialogDetailedView, 24);
    cmdAfdrukken->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(cmdAfdrukken, &QToolButton::clicked, this, &FrmBarcode::Afdrukken);

    auto* opbouw = new QVBoxLayout(this);
    opbouw->addWidget(txtBarcode);
    opbouw->addWidget(label2);
    opbouw->addWidget(label5);
    opbouw->addWidget(cboBarcode);
    opbouw->addWidget(label1);
    opbouw->addWidget(picBarcode);
    opbouw->addWidget(voortgang);
    opbouw->addWidget(cmdAfdrukken, 0, Qt::AlignHCenter);
    // Holds the window at the layout's own size, so staff cannot resize it. It stays constant
    // because the preview has a fixed size and the hidden progress bar keeps its place.
    opbouw->setSizeConstraint(QLayout::SetFixedSize);

    // The surface must exist before the two signals are connected, as teken and kiesMaat use it
    // without a check.
    m_opp = std::make_unique<BarcodeOppervlak>(300, BarcodeMaatVan(2).hoogte);
    connect(txtBarcode, &QLineEdit::textChanged, this, &FrmBarcode::teken);
    connect(cboBarcode, &QComboBox::currentIndexChanged, this, &FrmBarcode::kiesMaat);

    txtBarcode->setText(teTonen);
    // Choosing "Groot" fires kiesMaat, which gives the surface its font and height and draws the
    // first proper image. With an empty number this is also the only drawing, since setting an
    // empty text on an empty box signals no change.
    cboBarcode->setCurrentIndex(2);
}

FrmBarcode::~FrmBarcode() = default;

QImage FrmBarcode::barcode() const
{
    return m_opp->beeld();
}

// Redraws the surface from the current text and copies it to the preview. Every change of text or
// size must end here, or the copied, saved and printed image would lag behind the box.
void FrmBarcode::teken()
{
    TekenBarcode39(txtBarcode->text(), *m_opp);
    picBarcode->setPixmap(QPixmap::fromImage(m_opp->beeld()));
    cmdAfdrukken->setEnabled(!txtBarcode->text().isEmpty()); // nothing to print without a text
}

// The index is the position in cboBarcode and goes straight to BarcodeMaatVan, so the order Klein,
// Medium, Groot (0, 1, 2) must match its numbering. A negative index means nothing is selected and
// keeps the present size.
void FrmBarcode::kiesMaat(int index)
{
    if (index < 0)
        return;
    const BarcodeMaat maat = BarcodeMaatVan(index);
    m_opp->setScaleHeight(maat.hoogte);
    m_opp->setFont(BarcodeFont(maat.puntgrootte));
    teken();
}

// popup returns at once, so true means that the menu was opened, not that something was chosen.
// Refusing an empty text also keeps copying and saving out of reach, as the window offers them
// only through this menu.
bool FrmBarcode::toonMenu(const QPoint& plaats)
{
    if (txtBarcode->text().isEmpty())
        return false;
    mnuImageBarcode->popup(plaats);
    return true;
}

// Watches the text box and the preview for the window. A press in the box, with whichever button,
// clears it and is then passed on, so the box still handles the click; clearing also blanks the
// preview and disables printing through teken. A context menu request on the preview is consumed
// even when no menu opens.
bool FrmBarcode::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtBarcode && e->type() == QEvent::MouseButtonPress) {
        // Clicking into the box starts a new text.
        txtBarcode->clear();
    } else if (o == picBarcode && e->type() == QEvent::ContextMenu) {
        toonMenu(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void FrmBarcode::keyPressEvent(QKeyEvent* e)
{
    // Escape takes the same way out as the close button in the title bar; other keys keep the
    // standard dialog handling.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmBarcode::KopieNaarKlembord()
{
    QClipboard* klembord = QGuiApplication::clipboard();
    klembord->clear();
    klembord->setImage(m_opp->beeld());
}

// Asks for a name and type, completes the extension, then writes the image as drawn. Failures
// thrown as Fout, from either format, end in the one message at the bottom.
void FrmBarcode::BestandOpslaan()
{
    Zandloper zandloper;
    QString gekozen;
    QString pad = FileDialog::saveFile(
        this, QStringLiteral("Opslaan als"),
        QDir(barcodeMap()).filePath(bestandsnaam(txtBarcode->text(), extensieVan(kBmp))),
        kBmp + QStringLiteral(";;") + kGif + QStringLiteral(";;") + kTransparant, &gekozen);
    if (pad.isEmpty())
        return; // cancelled: nothing saved, nothing said
    // A file without the extension of its type would not show in this dialog's own list next time.
    const QString extensie = extensieVan(gekozen);
    // The extension is added, not exchanged: "label" saved as Gif becomes "label.gif" and
    // "foto.png" saved as a bitmap becomes "foto.png.bmp". "foto.BMP" stays as it is, because case
    // is ignored.
    if (!extensie.isEmpty() && QFileInfo(pad).suffix().compare(extensie, Qt::CaseInsensitive) != 0) {
        pad += QLatin1Char('.') + extensie;
        // The dialog asked about replacing the name typed, not this one.
        if (QFileInfo::exists(pad) &&
            MessageBox::show(this, MessageBox::Warning, QStringLiteral("Opslaan als"),
                             QStringLiteral("Het bestand '%1' bestaat al.\nWil je het vervangen ?")
                                 .arg(QFileInfo(pad).fileName()),
                             MessageBox::Ja | MessageBox::Nee, MessageBox::Nee) != MessageBox::Ja)
            return;
    }
    // Set before the writing starts, so the folder is remembered even when the write fails.
    vorigeMap = QFileInfo(pad).absolutePath();
    // Lets waiting events, such as repainting where the dialog stood, go through before the write
    // occupies this thread.
    QCoreApplication::processEvents();
    const QImage beeld = m_opp->beeld();
    try {
        if (gekozen == kBmp) {
            // BewaarAfbeelding reports failure by its result; throwing here brings it to the same
            // message as an error from the GIF branch.
            if (!BewaarAfbeelding(beeld, pad, "BMP"))
                throw Fout(75, QStringLiteral("Het bestand '%1' kan niet geschreven worden.").arg(pad));
        } else {
            // The top left pixel supplies the colour to make transparent. It is packed with red in
            // the lowest byte, the reverse of QRgb: red 255, green 128, blue 0 gives 255 + 256 *
            // 128 = 33023.
            const QRgb hoek = beeld.pixel(0, 0);
            const quint32 kleur =
                quint32(qRed(hoek)) + 256u * quint32(qGreen(hoek)) + 65536u * quint32(qBlue(hoek));
            GIF gif;
            voortgang->setValue(0);
            voortgang->setVisible(true);
            // The connection ends with `gif`, which lives only for this block.
            connect(&gif, &GIF::Progress, voortgang,
                    [this](qint16 procent) { voortgang->setValue(procent); });
            // Hides the bar when the block is left, also when SaveGIF throws.
            struct Verberg {
                QProgressBar* balk;
                ~Verberg() { balk->setVisible(false); }
            } verberg{voortgang};
            gif.SaveGIF(beeld, pad, gekozen == kTransparant, kleur);
        }
    } catch (const Fout& f) {
        MessageBox::show(this, MessageBox::NoIcon, QString(),
                         QStringLiteral("Fout bij het opslaan van het bestand : %1 - %2")
                             .arg(f.nummer())
                             .arg(f.omschrijving()));
    }
}

// Paints through one function whether the label goes to a printer or to a PDF file. The check on
// an empty text repeats the disabled button, because this method is public and can be called
// without it.
void FrmBarcode::Afdrukken()
{
    if (txtBarcode->text().isEmpty())
        return;
    const QImage label = m_opp->beeld();
    // `label` is captured by reference, so the painting has to be finished before this method
    // returns. The name hides the member teken() here; this one draws the finished image and
    // leaves the surface alone.
    const auto teken = [&label](QPainter& p, QPagedPaintDevice& pagina) {
        TekenBarcodeOpPagina(label, p, pagina);
    };
    const QString document = QStringLiteral("Barcode ") + txtBarcode->text().toUpper();
    // An empty default printer name is taken to mean that there is no printer at all.
    if (Printer::defaultPrinterName().isEmpty()) {
        // As with a receipt: a PDF file can be printed elsewhere or later.
        if (MessageBox::show(this, MessageBox::NoIcon, QStringLiteral("BARCODE AFDRUKKEN"),
                             QStringLiteral("Er is geen printer geïnstalleerd.\nWil je de barcode als "
                                            "PDF-bestand bewaren ?"),
                             MessageBox::Ja | MessageBox::Nee, MessageBox::Ja) != MessageBox::Ja)
            return;
        // The proposal starts in the same folder as a saved image, but a PDF does not change
        // vorigeMap.
        BewaarAlsPdf(this, QStringLiteral("Barcode bewaren als PDF-bestand"),
                     QDir(barcodeMap()).filePath(bestandsnaam(txtBarcode->text(), QStringLiteral("pdf"))),
                     document, teken);
        return;
    }
    // The two numbers the printer passes along are ignored, as the label is drawn the same way on
    // each call.
    Printer::printWithDialog(
        this, document, 1, [&teken](QPainter& p, QPagedPaintDevice& pagina, int, int) { teken(p, pagina); });
}
