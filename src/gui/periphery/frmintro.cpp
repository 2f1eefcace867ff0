/*
 * Shows the library's stored details and a running clock in a frameless dialog, and plays a GIF by
 * giving each frame its own label and showing one label at a time. The constructor does the work
 * in order: style, connections, clock, animation, stored details, and last the size. The player
 * and the labels are tied by the frame number alone, so imgAnimGif keeps the order of the frames
 * in m_gif. A left click on the dialog and the close button end in the same slot.
 */
#include "periphery/frmintro.h"

#include "data/fout.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "imaging/photo.h"
#include "periphery/klokweergave.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "data/programmamap.h"
#include "services/stijl.h"
#include "ui_frmintro.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

FrmIntro::FrmIntro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), speler(new AnimGifSpeler(this)),
      ui(std::make_unique<Ui::FrmIntro>())
{
    ui->setupUi(this);
    QPalette grijs = palette();
    grijs.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(grijs);
    setAutoFillBackground(true);
    for (QLabel* l : {ui->lblLendix, ui->lblAdres, ui->lblPostcode, ui->lblPlaats, ui->lblTelefoon,
                      ui->lblMail, ui->lblTijd, ui->lblDatum})
        Stijl::melding(l);
    for (QLabel* l : {ui->Label3, ui->Label2}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Stijl::InvoerTekst); // navy
        l->setPalette(p);
    }
    Stijl::alsKnop(ui->cmdSluiten, QStyle::SP_DialogCloseButton);
    connect(ui->cmdSluiten, &QToolButton::clicked, this, &FrmIntro::sluitDoorGebruiker);
    // Element 0 and the connection have to be in place before laadAnimatie starts the player, or a
    // frame signalled at the start would find no label.
    imgAnimGif << ui->imgAnimGif0;
    connect(speler, &AnimGifSpeler::toon, this, &FrmIntro::toonFrame);

    Timer1 = ToonKlok(this, ui->lblTijd, ui->lblDatum);

    laadAnimatie();
    laad();
    adjustSize();
}

FrmIntro::~FrmIntro() = default;

QString FrmIntro::animatiePad()
{
    return QDir::cleanPath(ProgrammaMap::beeld() + QStringLiteral("/beveiliging.gif"));
}

void FrmIntro::laadAnimatie()
{
    const QString pad = animatiePad();
    ui->txtAnimGif->setText(pad);
    // The player stops before any label is deleted, so no frame is shown from a list that is being
    // taken apart.
    speler->stop();
    // An earlier split's extra frames go first; element 0 stays on the form.
    while (imgAnimGif.size() > 1)
        delete imgAnimGif.takeLast();
    if (!m_gif.laad(pad)) {
        MessageBox::critical(this, QString(), m_gif.melding());
        return;
    }
    QSize omvang;
    for (int i = 0; i < m_gif.frames().size(); ++i) {
        const AnimFrame& f = m_gif.frames()[i];
        QLabel* element = i == 0 ? ui->imgAnimGif0 : new QLabel(ui->vakAnimGif);
        if (i > 0) {
            element->setObjectName(QStringLiteral("imgAnimGif%1").arg(i));
            element->hide();
            imgAnimGif << element;
        }
        element->setPixmap(QPixmap::fromImage(f.beeld));
        element->setProperty("Tag", f.tijd);
        element->setGeometry(QRect(f.verschuiving, f.beeld.size()));
        // The box grows to hold each frame at its own offset: a frame of 100 by 80 at (10, 5)
        // needs 110 by 85, and a next one of 120 by 60 at (0, 0) makes it 120 by 85.
        omvang = omvang.expandedTo(QSize(f.verschuiving.x(), f.verschuiving.y()) + f.beeld.size());
    }
    ui->vakAnimGif->setFixedSize(omvang);
    speler->start(m_gif);
}

// Exactly the label with this number is shown; a number outside the list hides them all.
void FrmIntro::toonFrame(int frame)
{
    for (int i = 0; i < imgAnimGif.size(); ++i)
        imgAnimGif[i]->setVisible(i == frame);
}

void FrmIntro::laad()
{
    Instellingen rij;
    try {
        rij.laad(Programma::opslag());
    } catch (const Fout& f) {
        ToonFoutmelding(f);
        return;
    }
    // A field without a value keeps the caption the label had.
    const struct {
        QLabel* label;
        const char* kolom;
    } velden[] = {{ui->lblLendix, "Naam"},   {ui->lblAdres, "Adres"},       {ui->lblPostcode, "Postcode"},
                  {ui->lblPlaats, "Plaats"}, {ui->lblTelefoon, "Telefoon"}, {ui->lblMail, "Mail"}};
    for (const auto& v : velden) {
        const QVariant w = rij.opgeslagen(QString::fromLatin1(v.kolom));
        if (!w.isNull())
            v.label->setText(w.toString());
    }
    // An absent or empty picture leaves Foto2 as it is.
    const QByteArray logo = rij.opgeslagen(QStringLiteral("Afbeelding")).toByteArray();
    if (!logo.isEmpty()) {
        GeheugenVeld veld(logo);
        ui->Foto2->LadenFotoBestand(veld);
    }
}

void FrmIntro::mousePressEvent(QMouseEvent* e)
{
    // Every click that nothing else takes ends up here: the background, the logo, the texts.
    if (e->button() == Qt::LeftButton)
        sluitDoorGebruiker();
    QDialog::mousePressEvent(e);
}

void FrmIntro::sluitDoorGebruiker()
{
    // The signal goes out before the close, so directly connected slots run while the dialog is
    // still open.
    emit doorGebruikerGesloten();
    close();
}
