#include "members/frmledenrecord.h"
#include "ui_frmledenrecord.h"

#include "circulation/drukbetaling.h"
#include "common/rekenmachine.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "data/programmamap.h"
#include "data/recordset.h"
#include "imaging/bewaren.h"
#include "members/ledenregister.h"
#include "services/filedialog.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// The form is laid out before the base gets its parts.
std::unique_ptr<Ui::FrmLedenRecord> opgebouwd(QDialog* d)
{
    auto ui = std::make_unique<Ui::FrmLedenRecord>();
    ui->setupUi(d);
    return ui;
}

const QString kStartStatus = QStringLiteral("leerling");
const QString kStartGeslacht = QStringLiteral("Mannelijk");

} // namespace

FrmLedenRecord::FrmLedenRecord(bool Toevoegen, const QString& OudLidnummer, QWidget* parent)
    : EditorBasis(Toevoegen, OudLidnummer, parent,
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::MSWindowsFixedSizeDialogHint),
      ui(opgebouwd(this))
{
    // What the form cannot say: the program's colours and the pictures on the buttons.
    Stijl::alsTitel(ui->lblTitel);
    for (QLabel* l : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblSter"))))
        Stijl::melding(l);
    for (QLineEdit* v : findChildren<QLineEdit*>())
        Stijl::alsInvoer(v);
    for (QComboBox* c : findChildren<QComboBox*>())
        Stijl::invoerVeld(c);
    Stijl::alsKnop(ui->cmdOpslaan, QStyle::SP_DialogSaveButton);
    Stijl::alsKnop(ui->cmdWissen, QStyle::SP_DialogResetButton);
    Stijl::alsKnop(ui->cmdBarcode, QStyle::SP_FileDialogContentsView);
    Stijl::alsKnop(ui->cmdSluiten, QStyle::SP_DialogCloseButton);
    Stijl::alsKnop(ui->cmdInvoegenFoto, QStyle::SP_DirOpenIcon);
    Stijl::alsKnop(ui->cmdOpslaanFoto, QStyle::SP_DialogSaveButton);
    Stijl::alsKnop(ui->cmdRekenen, QStyle::SP_ComputerIcon);
    Stijl::alsKnop(ui->cmdBetalen, QStyle::SP_DialogApplyButton);
    ui->msdGeboren->setInputMask(QStringLiteral("00-00-0000;_"));
    Stijl::houdPlaats(ui->fraLidgeld);
    ui->fraLidgeld->setVisible(false);

    // One table for filling from a row and for saving; status and sex are read by the save itself.
    std::vector<Veld> velden = {
        {ui->msdNummer, QStringLiteral("Lidnummer")},
        {ui->txtNaam, QStringLiteral("Naam")},
        {ui->txtVoornaam, QStringLiteral("Voornaam")},
        {ui->cboStatus, QStringLiteral("Status")},
        {ui->msdGeboren,
         QStringLiteral("Geboren"),
         {},
         [this]() -> std::optional<QVariant> {
             return ui->msdGeboren->displayText(); // as shown: the register stores it
         }},
        {ui->cboGeslacht, QStringLiteral("Geslacht")},
        {ui->txtAdres, QStringLiteral("Adres")},
        {ui->txtPostcode, QStringLiteral("Postcode")},
        {ui->txtWoonplaats, QStringLiteral("Woonplaats")},
        {ui->txtTelefoon, QStringLiteral("Telefoon")},
        {ui->txtEMail, QStringLiteral("EMail")},
        {ui->lblDatum, QStringLiteral("InvoerDatum"),
         [this](const QVariant& w) { ui->lblDatum->setText(Omzetten::datumKort(w.toDate())); }},
    };
    bouw({ui->lblTitel, ui->msdNummer, ui->cmdOpslaan, ui->cmdWissen, ui->cmdBarcode, ui->cmdSluiten},
         {QStringLiteral("aa000"), 5, 3, QString(), QString(), QStringLiteral("tblLeden"),
          QStringLiteral("Lidnummer")},
         {QStringLiteral("Het nieuwe lid werd toegevoegd aan de database."),
          QStringLiteral("Wil je nog een nieuw lid toevoegen ?"),
          QStringLiteral("De wijzigingen aan de ledengegevens werden opgeslagen.")},
         std::move(velden));
    zetEnterBewaart(true);

    // Any change of the status shown, by mouse or by keyboard, decides the fee again.
    connect(ui->cboStatus, &QComboBox::currentIndexChanged, this, &FrmLedenRecord::toonLidgeld);
    connect(ui->cmdBetalen, &QToolButton::clicked, this, &FrmLedenRecord::cmdBetalen_Click);
    connect(ui->cmdRekenen, &QToolButton::clicked, this, [this] { StartRekenmachine(this); });
    connect(ui->cmdInvoegenFoto, &QToolButton::clicked, this, &FrmLedenRecord::cmdInvoegenFoto_Click);
    connect(ui->cmdOpslaanFoto, &QToolButton::clicked, this, &FrmLedenRecord::cmdOpslaanFoto_Click);

    // Opening.
    ui->lblMunt->setText(Programma::instellingen().muntTeken());
    ui->lblDatum->setText(Omzetten::datumKort(Klok::vandaag()));
    if (Toevoegen) {
        toonLidgeld(); // the preset status pays as any other
        return;
    }
    // Status and sex are fixed once a member exists.
    ui->cboStatus->setEnabled(false);
    ui->cboGeslacht->setEnabled(false);
}

FrmLedenRecord::~FrmLedenRecord() = default;

void FrmLedenRecord::vulUit(Recordset& rij)
{
    vulVelden(rij);
    // The stored photo is shown; it stays in the file unless another one is chosen.
    try {
        const int kolom = rij.kolomIndex(QStringLiteral("Foto"));
        if (rij.grootte(kolom) > 0)
            ui->Foto1->LadenFotoBestand(rij, kolom);
    } catch (const Fout&) {
        // No photo column: nothing shown.
    }
}

void FrmLedenRecord::toonLidgeld()
{
    if (!Toevoegen)
        return;
    m_lidgeld =
        Lidgeld::bijStatusKeuze(Programma::instellingen(), ui->cboStatus->currentText(), Klok::vandaag());
    ui->lblLidgeld->setText(m_lidgeld.verschuldigd ? Omzetten::geldTekst(m_lidgeld.bedrag)
                                                   : QStringLiteral("0,00"));
    // Once received, the fee (one amount for every status) stays paid whatever status is chosen next.
    ui->fraLidgeld->setVisible(m_lidgeld.verschuldigd && !m_lidgeldBetaald);
}

void FrmLedenRecord::cmdBetalen_Click()
{
    // Stored with the member on saving; the receipt is offered once the file holds it.
    m_lidgeldBetaald = true;
    ui->fraLidgeld->setVisible(false);
}

bool FrmLedenRecord::voorControle()
{
    if (!Toevoegen || !m_lidgeld.verschuldigd || m_lidgeldBetaald)
        return true;
    const auto antwoord = MessageBox::show(
        this, MessageBox::Warning, QStringLiteral("EVEN OPLETTEN !"),
        QStringLiteral("Je hebt het lidgeld nog niet betaald !\r\n\r\nWil je het lidgeld nu betalen ?"),
        MessageBox::Ja | MessageBox::Nee);
    // Ja: back to the frame, which is still shown, to pay first.
    return antwoord == MessageBox::Nee;
}

std::optional<QString> FrmLedenRecord::keurNummer(const QString& nummer) const
{
    if (const std::optional<LidFout> f = Ledenregister::keurNummer(nummer))
        return f->omschrijving;
    return std::nullopt;
}

QWidget* FrmLedenRecord::eersteLeegVerplicht() const
{
    for (QLineEdit* v : {ui->txtNaam, ui->txtVoornaam, ui->txtAdres, ui->txtPostcode, ui->txtWoonplaats})
        if (v->text().isEmpty())
            return v;
    return nullptr;
}

std::optional<Weigering> FrmLedenRecord::schrijf(const Kolomwaarden& waarden)
{
    const auto tekst = [&](const char* kolom) {
        for (const auto& [naam, w] : waarden)
            if (naam == QLatin1String(kolom))
                return w.toString();
        return QString();
    };
    Ledenregister::Gegevens g;
    g.lidnummer = tekst("Lidnummer");
    g.naam = tekst("Naam");
    g.voornaam = tekst("Voornaam");
    g.status = tekst("Status");
    g.geboren = tekst("Geboren");
    g.geslacht = tekst("Geslacht");
    g.adres = tekst("Adres");
    g.postcode = tekst("Postcode");
    g.woonplaats = tekst("Woonplaats");
    g.telefoon = tekst("Telefoon");
    g.email = tekst("EMail");
    g.invoerDatum = Omzetten::datum(tekst("InvoerDatum"));
    // Only a newly chosen photo is written; otherwise the stored one stays.
    const Ledenregister::Foto foto = ui->Foto1->FotoVoorOpslag();
    Ledenregister reg(Programma::opslag());
    if (!Toevoegen) {
        const auto uitkomst = reg.wijzig(OudNummer, g, foto);
        if (uitkomst)
            return std::nullopt;
        return uitkomst.fout();
    }
    const auto uitkomst = reg.voegToe(g, Programma::instellingen(), Klok::vandaag(), m_lidgeldBetaald, foto);
    if (!uitkomst)
        return uitkomst.fout();
    m_aangesloten = uitkomst.waarde();
    return std::nullopt;
}

void FrmLedenRecord::naToevoegen()
{
    // A fee received on joining gets its receipt as at the desk.
    if (!m_aangesloten.bon.isEmpty())
        DrukBetaling(this, m_aangesloten.bon, m_aangesloten.lidnummer);
    m_aangesloten = {};
}

void FrmLedenRecord::wis()
{
    for (QLineEdit* v : {ui->txtNaam, ui->txtVoornaam, ui->msdGeboren, ui->txtAdres, ui->txtPostcode,
                         ui->txtWoonplaats, ui->txtTelefoon, ui->txtEMail})
        v->clear();
    m_lidgeldBetaald = false; // nothing received from the next member yet
    ui->cboStatus->setCurrentText(kStartStatus);
    ui->cboGeslacht->setCurrentText(kStartGeslacht);
    // The next member gets a photo only when one is chosen again.
    ui->Foto1->Reset();
    ui->Foto1->NaamFotoBestand.clear();
    toonLidgeld(); // also when the preset status was shown already
}

void FrmLedenRecord::cmdInvoegenFoto_Click()
{
    // A cancelled choice empties the area; a refused file leaves the photo that was shown.
    ui->Foto1->OpenFotoBestand();
}

void FrmLedenRecord::cmdOpslaanFoto_Click()
{
    if (!ui->Foto1->heeftAfbeelding())
        return;
    QString pad = FileDialog::saveFile(
        this, QStringLiteral("Foto opslaan als ..."), ProgrammaMap::beeld() + QStringLiteral("/foto1.gif"),
        QStringLiteral("Afbeeldingen (*.bmp *.ico *.gif *.jpg);;Alle bestanden (*)"));
    if (pad.isEmpty())
        return;
    if (QFileInfo(pad).suffix().isEmpty())
        pad += QStringLiteral(".jpg");
    // Written as a bitmap whatever the name says; an icon (as the shown photo's bytes say) stays an icon.
    const bool icoon = ui->Foto1->soort() == "ico";
    QString fout;
    if (!BewaarAfbeelding(ui->Foto1->afbeelding(), pad, icoon ? "ICO" : "BMP", &fout))
        MessageBox::show(this, MessageBox::NoIcon, QString(), fout);
}
