/*
 * Turns the item editor's controls into catalogue values and back, through one table of fields
 * that the constructor hands to the base class. A kind number chosen by the user or read from a
 * row decides which controls share the form at that moment, and whether a control is hidden
 * decides in turn what is saved for the second publisher and the number of discs. The pick lists
 * are loaded before the first layout, because laying out also selects entries in them. A list that
 * failed to load leaves the form usable for looking, but saving is refused until a reload
 * succeeds.
 */
#include "catalogue/frmboekenrecord.h"
#include "ui_frmboekenrecord.h"

#include "catalogue/catalogus.h"
#include "catalogue/picklijsten.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "data/programmamap.h"
#include "services/desktopshell.h"
#include "services/filedialog.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The order counts: the position plus one is the kind in m_aard, so "CD" at index 1 is kind 2. The
// same texts are compared with the Aard column, so a changed text would no longer match stored
// items.
const QStringList kAarden = {QStringLiteral("BOEK"), QStringLiteral("CD"), QStringLiteral("DVD"),
                             QStringLiteral("Tijdschrift")};
const QString kAlgemeen = QStringLiteral("0 - Algemeen");
const QString kGeen = QStringLiteral(" - - -");

// The form is laid out before the base gets its parts.
std::unique_ptr<Ui::FrmBoekenRecord> opgebouwd(QDialog* d)
{
    // Called from the member initialiser, when the base dialog already exists, so the controls are
    // there for the whole constructor body.
    auto ui = std::make_unique<Ui::FrmBoekenRecord>();
    ui->setupUi(d);
    return ui;
}

// A box of the third row is saved only while its kind shows it.
std::optional<QVariant> alsZichtbaar(const QComboBox* box, const std::optional<QVariant>& anders)
{
    // isHidden looks at the box's own flag. isVisible would also be false while the dialog itself
    // is not on screen, and would then drop a box that belongs to the current kind.
    return box->isHidden() ? anders : std::optional<QVariant>(box->currentText());
}

} // namespace

// Builds the form in a fixed order: style the controls, describe the fields, let the base build on
// them, connect the picks, load the lists and lay out the first kind. For a change, vulUit fills
// in the values afterwards; the loan check at the end works from OudNummer alone and needs no row.
FrmBoekenRecord::FrmBoekenRecord(bool Toevoegen, const QString& OudNummer, QWidget* parent)
    : EditorBasis(Toevoegen, OudNummer, parent), ui(opgebouwd(this))
{
    // What the form cannot say: the program's colours and the pictures on the buttons.
    Stijl::alsTitel(ui->lblTitel);
    for (QLabel* l : {ui->lblSter0, ui->lblSter1, ui->lblSter2, ui->lblSter3, ui->lblSterAantal})
        Stijl::melding(l);
    for (QLineEdit* v : {ui->msdNummer, ui->txtTitel, ui->txtAuteur, ui->txtPrijs, ui->txtISBN})
        Stijl::alsInvoer(v);
    Stijl::alsLeesVeld(ui->txtMunt);
    // Takes in the hidden boxes too, so a box that appears with another kind already has its
    // style.
    for (QComboBox* c : findChildren<QComboBox*>())
        Stijl::invoerVeld(c);
    Stijl::alsKnop(ui->cmdOpslaan, QStyle::SP_DialogSaveButton);
    Stijl::alsKnop(ui->cmdWissen, QStyle::SP_DialogResetButton);
    Stijl::alsKnop(ui->cmdAanpassen, QStyle::SP_FileDialogDetailedView);
    Stijl::alsKnop(ui->cmdVernieuwen, QStyle::SP_BrowserReload);
    Stijl::alsKnop(ui->cmdBarcode, QStyle::SP_FileDialogContentsView);
    Stijl::alsKnop(ui->cmdSluiten, QStyle::SP_DialogCloseButton);
    // Leads the price's loss of focus to eventFilter, which rewrites the amount in its display
    // form.
    ui->txtPrijs->installEventFilter(this);
    ui->lblStatus2->setVisible(false);
    Stijl::houdPlaats(ui->lblStatus2);

    // One table for filling from a row and for saving.
    std::vector<Veld> velden = {
        {ui->msdNummer, QStringLiteral("Nummer")},
        {ui->txtTitel, QStringLiteral("Titel")},
        {ui->cboAard, QStringLiteral("Aard"),
         [this](const QVariant& w) {
             // The stored text goes to two places: the box selects it, and txtControle keeps it as
             // it was read. vulUit takes the kind from txtControle, so it does not depend on what
             // the box could select.
             zetKeuze(ui->cboAard, w.toString());
             ui->txtControle->setText(w.toString());
         }},
        {ui->cboUitgever, QStringLiteral("Uitgever")},
        {ui->txtGenre, QStringLiteral("Genre"),
         [this](const QVariant& w) {
             // cboControle holds the stored genre until ToonAard knows which of the three genre
             // lists belongs to the kind and can select it there.
             ui->txtGenre->setText(w.toString());
             zetKeuze(ui->cboControle, w.toString());
         }},
        {ui->txtPrijs,
         QStringLiteral("Prijs"),
         {},
         [this]() -> std::optional<QVariant> {
             const std::optional<double> prijs = Omzetten::geld(ui->txtPrijs->text());
             if (!prijs)
                 throw Fout(FoutTypeConflict, QStringLiteral("De prijs \"") + ui->txtPrijs->text() +
                                                  QStringLiteral("\" is geen bedrag. Gebruik een komma "
                                                                 "voor de decimalen, bijv. 12,34."));
             return *prijs;
         }},
        {ui->txtISBN, QStringLiteral("ISBN")},
        {ui->lblStatus, QStringLiteral("Uitgeleend"),
         [this](const QVariant& w) {
             // Shown for information: schrijf takes no Uitgeleend value, so saving an item here
             // does not touch its loan state.
             ui->lblStatus->setText(w.toBool() ? QStringLiteral("uitgeleend") : QStringLiteral("aanwezig"));
         },
         nooit},
        {ui->cboTaal, QStringLiteral("Taal")},
        {ui->cboDoelgroep, QStringLiteral("Doelgroep")},
        {ui->cboUitgever2,
         QStringLiteral("Uitgever2"),
         {},
         [this] { return alsZichtbaar(ui->cboUitgever2, std::nullopt); }},
        {ui->cboJaargang, QStringLiteral("Jaargang")},
        {ui->cboAantal,
         QStringLiteral("Aantal"),
         {},
         [this]() -> std::optional<QVariant> {
             // Books and magazines do not show the box and are saved as 1. A CD with 3 discs that
             // is changed into a book therefore goes back to 1, whatever the hidden box still
             // says.
             if (ui->cboAantal->isHidden())
                 return QVariant(1);
             // The box can be typed in; the column holds a 16-bit whole number.
             const QString tekst = ui->cboAantal->currentText();
             // Two steps that can each fail: the text must be a number, and that number must fit
             // 16 bits. "2" gives 2, "twee" fails at the first step, and 70000 at the second
             // because a qint16 ends at 32767. Both end in the same message.
             const std::optional<double> getal = Omzetten::leesGetal(tekst);
             const std::optional<qint16> aantal = getal ? Omzetten::geheel16(*getal) : std::nullopt;
             if (!aantal)
                 throw Fout(FoutTypeConflict, QStringLiteral("Het aantal discs \"") + tekst +
                                                  QStringLiteral("\" is geen geheel getal."));
             return QVariant(int(*aantal));
         }},
        {ui->txtDatum, QStringLiteral("InvoerDatum"),
         [this](const QVariant& w) {
             // The visible label repeats txtDatum, and saving reads the date back from txtDatum,
             // so the two have to be set together.
             ui->txtDatum->setText(Omzetten::datumKort(w.toDate()));
             ui->lblDatum->setText(ui->txtDatum->text());
         },
         [this]() -> std::optional<QVariant> { return Omzetten::datum(ui->txtDatum->text()); }},
        {ui->txtAuteur, QStringLiteral("Auteur")},
    };
    // The mask counts 9 characters: four letters, a hyphen and four digits. The field table is
    // moved into the base here, so velden must not be used after this call.
    bouw({ui->lblTitel, ui->msdNummer, ui->cmdOpslaan, ui->cmdWissen, ui->cmdBarcode, ui->cmdSluiten},
         {QStringLiteral("aaaa-0000"), 9, 4, QStringLiteral("Er zijn 4 letters en 4 cijfers vereist."),
          QStringLiteral("Nummer bestaat uit 4 letters en 4 cijfers."), QStringLiteral("tblBoeken"),
          QStringLiteral("Nummer")},
         {QStringLiteral("Het item (boek-CD-DVD of Tijdschrift) werd toegevoegd aan de database."),
          QStringLiteral("Nog een item (boek-CD-DVD of Tijdschrift) toevoegen ?"),
          QStringLiteral("De wijzigingen aan het item (boek-CD-DVD of Tijdschrift) werden opgeslagen.")},
         std::move(velden));

    // Only a pick changes the layout or the genre; typed text does not.
    connect(ui->cboAard, &QComboBox::activated, this, &FrmBoekenRecord::kiesAard);
    // The genre lists have no place in the field table. Their pick is copied to txtGenre, the
    // control behind the Genre column, so one column serves three lists.
    for (QComboBox* lijst : {ui->cboLijstBoek, ui->cboLijstCD, ui->cboLijstDVD})
        connect(lijst, &QComboBox::activated, this,
                [this, lijst](int i) { ui->txtGenre->setText(lijst->itemText(i)); });
    connect(ui->cmdAanpassen, &QToolButton::clicked, this, &FrmBoekenRecord::cmdAanpassen_Click);
    connect(ui->cmdVernieuwen, &QToolButton::clicked, this, &FrmBoekenRecord::cmdVernieuwen_Click);

    // Opening.
    ui->txtMunt->setText(Programma::instellingen().muntTeken());
    for (int jaar = 2006; jaar <= 2040; ++jaar)
        ui->cboJaargang->addItem(QString::number(jaar));
    zetKeuze(ui->cboJaargang, huidigJaar());
    // Must come before ToonAard, which selects start values in the boxes filled here. A failure
    // does not stop the form from opening; the result is kept for magBewaren.
    m_lijstenGeladen = LaadLijsten();
    m_aard = 1;
    ToonAard();
    // A new item has no loan state to show and gets today as its entry date. It also skips the
    // loan check below, which needs an existing number.
    if (Toevoegen) {
        ui->lblStatus->clear();
        ui->txtDatum->setText(Omzetten::datumKort(Klok::vandaag()));
        ui->lblDatum->setText(ui->txtDatum->text());
        return;
    }
    // An item on loan is shown but cannot be changed until it comes back.
    try {
        // When isUitgeleend has no answer for this number, the item counts as not on loan and the
        // form stays open for changes.
        if (Catalogus(Programma::opslag()).isUitgeleend(OudNummer).value_or(false))
            vergrendel(
                ui->lblStatus2,
                QStringLiteral("Dit item is uitgeleend en kan pas aangepast worden als het ingeleverd is."),
                {ui->lblHintAard, ui->lblHintPrijs});
    } catch (const Fout& f) {
        // Caught here because an exception that leaves a constructor leaves no dialog behind; now
        // the message appears and the form still opens.
        ToonFoutmelding(f);
    }
}

// Defined here, where the generated form class is complete; in the header it is merely declared,
// and unique_ptr cannot delete an incomplete type.
FrmBoekenRecord::~FrmBoekenRecord() = default;

QString FrmBoekenRecord::huidigJaar() const
{
    return QString::number(Klok::vandaag().year());
}

void FrmBoekenRecord::vulUit(const Recordset& rij)
{
    // First of all, because the field functions fill txtControle and cboControle, which the steps
    // below read. "DVD" at index 2 gives kind 3; an unknown text gives -1 + 1 = 0 and falls back
    // to kind 1.
    vulVelden(rij);
    // A stored kind that is none of the four gets the book layout and keeps its text.
    const int aard = int(kAarden.indexOf(ui->txtControle->text())) + 1;
    m_aard = aard > 0 ? aard : 1;
    // Without false the layout would put language, audience, publishers and genre back to their
    // start values, over the row that was just read.
    ToonAard(false);
    toonPrijs();
}

// Away from the field the price shows with two decimals and thousands ("1.234,50"), when that
// fits its 8 characters; a text that is no amount stays as typed, for the save to point out.
void FrmBoekenRecord::toonPrijs()
{
    const std::optional<double> prijs = Omzetten::geld(ui->txtPrijs->text());
    if (!prijs)
        return;
    // A copy of the program's locale, so switching the thousands separator on has no effect
    // elsewhere.
    QLocale taal = Omzetten::locale();
    taal.setNumberOptions(taal.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString getoond = taal.toString(*prijs, 'f', 2);
    // QLineEdit cuts a text that is longer than its maximum. "12.345,50" has 9 characters and
    // would lose its last digit, so such a price stays as typed.
    if (getoond.size() <= ui->txtPrijs->maxLength())
        ui->txtPrijs->setText(getoond);
}

bool FrmBoekenRecord::eventFilter(QObject* o, QEvent* e)
{
    // Watches without stopping the event: it goes on to the base, so the field still handles its
    // own loss of focus.
    if (o == ui->txtPrijs && e->type() == QEvent::FocusOut)
        toonPrijs();
    return EditorBasis::eventFilter(o, e);
}

// Hides whatever differs between kinds and then shows what m_aard asks for, so the result does not
// depend on the previous layout. m_aard must be 1 to 4 before the call.
void FrmBoekenRecord::ToonAard(bool herstel)
{
    // A control that depends on the kind belongs in this list; left out, it would stay on screen
    // after a switch to a kind that does not use it.
    const QList<QWidget*> wisselend = {ui->cboLijstBoek, ui->cboLijstCD, ui->cboLijstDVD, ui->cboUitgever,
                                       ui->cboUitgever2, ui->cboAantal,  ui->txtAuteur,   ui->lblAuteur,
                                       ui->txtISBN,      ui->lblISBN,    ui->cboJaargang, ui->lblJaar,
                                       ui->lblSterAantal};
    for (QWidget* w : wisselend)
        w->setVisible(false);
    if (herstel) {
        zetKeuze(ui->cboTaal, QStringLiteral("Nederlands"));
        for (QComboBox* c : {ui->cboDoelgroep, ui->cboUitgever, ui->cboUitgever2})
            zetKeuze(c, kGeen);
    }

    const bool disc = m_aard == 2 || m_aard == 3;
    // Indexed with m_aard - 1 and three texts long. The test for kind 4 below keeps a magazine,
    // which has no author row, from reading past the end.
    static const char* const auteurs[] = {"Auteur :", "Artiest :", "Acteur(s) :"};
    if (m_aard != 4) {
        ui->lblAuteur->setText(QString::fromUtf8(auteurs[m_aard - 1]));
        ui->lblAuteur->setVisible(true);
        ui->txtAuteur->setVisible(true);
    }
    // Magazines share the genre list of the books, so kinds 1 and 4 both end at cboLijstBoek.
    QComboBox* genre = m_aard == 2 ? ui->cboLijstCD : m_aard == 3 ? ui->cboLijstDVD : ui->cboLijstBoek;
    genre->setVisible(true);
    if (herstel) {
        const QString start = disc ? kGeen : kAlgemeen;
        zetKeuze(genre, start);
        // Selecting by code does not send activated, so the connection that copies a pick to
        // txtGenre stays silent. Without this line the genre of the previous kind would be saved.
        ui->txtGenre->setText(start);
    } else {
        // Selects the stored genre in the list that now shows. txtGenre is left alone, so a genre
        // that is no longer in the list keeps its text.
        zetKeuze(genre, ui->cboControle->currentText());
    }
    ui->lblDerde->setText(disc ? QStringLiteral("Aantal discs :") : QStringLiteral("Uitgever :"));
    // One row, three meanings: discs for CD and DVD, the second publisher box for a magazine, the
    // first for a book. The save functions of Uitgever2 and Aantal test the visibility set here.
    QComboBox* derde = disc ? ui->cboAantal : m_aard == 4 ? ui->cboUitgever2 : ui->cboUitgever;
    derde->setVisible(true);
    ui->lblSterAantal->setVisible(disc);
    if (disc && herstel)
        zetKeuze(ui->cboAantal, QStringLiteral("1"));
    ui->lblJaar->setText(m_aard == 4 ? QStringLiteral("Jaargang :") : QStringLiteral("Jaar :"));
    ui->lblJaar->setVisible(true);
    ui->cboJaargang->setVisible(true);
    ui->lblISBN->setVisible(m_aard == 1);
    ui->txtISBN->setVisible(m_aard == 1);
}

// Looks up the text and not the index, so the order of the box need not follow kAarden. A known
// kind brings a full reset of the kind's boxes, while title, price and number keep what was typed.
void FrmBoekenRecord::kiesAard(int index)
{
    const int aard = int(kAarden.indexOf(ui->cboAard->itemText(index))) + 1;
    if (aard == 0)
        return;
    m_aard = aard;
    ToonAard();
}

// Refills the boxes named in the pick list table and stops at the first file that cannot be read.
// Both the constructor and VERNIEUWEN store the answer in m_lijstenGeladen.
bool FrmBoekenRecord::LaadLijsten()
{
    for (const Picklijsten::Lijst& lijst : Picklijsten::lijsten()) {
        // The name in the table must be the object name of a combo box on this form, because the
        // pointer is used straight away.
        auto* box = findChild<QComboBox*>(QString::fromLatin1(lijst.box));
        // Emptied before reading, so a list that fails shows nothing rather than its old entries.
        box->clear();
        box->clearEditText();
        Picklijsten::Leesfout fout;
        const std::optional<QStringList> regels = Picklijsten::lees(
            ProgrammaMap::data() + QLatin1Char('/') + QString::fromLatin1(lijst.bestand), &fout);
        if (!regels) {
            // This list stays empty and the ones after it are not loaded.
            ToonFoutmelding(fout.nummer, fout.omschrijving);
            return false;
        }
        box->addItems(lijst.gesorteerd ? Picklijsten::gesorteerd(*regels) : *regels);
    }
    return true;
}

// Refuses the save while a list is missing, since the boxes could then hold blanks in place of
// real choices. A successful VERNIEUWEN lifts the refusal.
bool FrmBoekenRecord::magBewaren()
{
    if (m_lijstenGeladen)
        return true;
    ToonFoutmelding(FoutGeenVerbinding,
                    QStringLiteral("De keuzelijsten werden niet volledig geladen: het item kan niet "
                                   "opgeslagen worden. Herstel de lijst en klik op 'VERNIEUWEN'."));
    return false;
}

QWidget* FrmBoekenRecord::eersteLeegVerplicht() const
{
    // The title is the one field demanded here; a null pointer means nothing is missing. A title
    // of spaces counts as filled in.
    return ui->txtTitel->text().isEmpty() ? ui->txtTitel : nullptr;
}

void FrmBoekenRecord::voorSchrijven()
{
    // An empty price means 0. Writing it in the box lets the price function read a real amount and
    // shows the user what is stored.
    if (ui->txtPrijs->text().isEmpty())
        ui->txtPrijs->setText(QStringLiteral("0"));
}

// Gathers the column values in a Catalogus::Item and lets the catalogue store it. The answer is
// turned round: an empty optional means saved, a filled one carries the reason for refusal.
std::optional<Weigering> FrmBoekenRecord::schrijf(const Kolomwaarden& waarden)
{
    // Searches by column name and gives nothing for a column that is absent. The names must match
    // the field table in the constructor: a misspelt one raises no error and gives an empty or
    // default value.
    const auto waarde = [&](const char* kolom) -> std::optional<QVariant> {
        for (const auto& [naam, w] : waarden)
            if (naam == QLatin1String(kolom))
                return w;
        return std::nullopt;
    };
    const auto tekst = [&](const char* kolom) { return waarde(kolom).value_or(QVariant()).toString(); };
    Catalogus::Item item;
    item.nummer = tekst("Nummer");
    item.titel = tekst("Titel");
    item.aard = tekst("Aard");
    item.auteur = tekst("Auteur");
    item.uitgever = tekst("Uitgever");
    item.genre = tekst("Genre");
    item.prijs = waarde("Prijs").value_or(0.0).toDouble();
    item.isbn = tekst("ISBN");
    item.taal = tekst("Taal");
    item.doelgroep = tekst("Doelgroep");
    // Assigned when a value came along. For a book or a disc the hidden box gives none, and the
    // field keeps the default of Catalogus::Item.
    if (const std::optional<QVariant> uitgever2 = waarde("Uitgever2"))
        item.uitgever2 = uitgever2->toString();
    item.jaargang = tekst("Jaargang");
    item.aantal = waarde("Aantal").value_or(1).toInt();
    item.invoerDatum = waarde("InvoerDatum").value_or(QVariant()).toDate();

    // OudNummer goes along beside the item, because item.nummer may be a number the user has just
    // changed.
    const Uitkomst<Gedaan> uitkomst =
        Catalogus(Programma::opslag()).bewaarItem(Toevoegen, OudNummer, item);
    if (uitkomst)
        return std::nullopt;
    return uitkomst.fout();
}

// Back to an empty book. Selecting BOEK by code does not call kiesAard, so m_aard and the layout
// are set by hand. The item number is not emptied here.
void FrmBoekenRecord::wis()
{
    m_aard = 1;
    ToonAard();
    ui->txtTitel->clear();
    zetKeuze(ui->cboAard, QStringLiteral("BOEK"));
    ui->txtPrijs->clear();
    ui->txtAuteur->clear();
    zetKeuze(ui->cboJaargang, huidigJaar());
    ui->txtISBN->clear();
}

void FrmBoekenRecord::cmdVernieuwen_Click()
{
    m_lijstenGeladen = LaadLijsten();
    // Reloading has emptied the boxes, so the form is cleared through the button to select start
    // values again. After a failure the typed fields are left as they are.
    if (m_lijstenGeladen)
        ui->cmdWissen->click();
}

void FrmBoekenRecord::cmdAanpassen_Click()
{
    const QString tekst =
        QStringLiteral("Als je op 'Ja' klikt, wordt een venster met de lijsten geopend.\n"
                       "\n"
                       "Klik daarin op het bestand van de lijst die je wilt aanpassen,\n"
                       "en klik daarna op de knop 'Openen'.\n"
                       "\n"
                       "Het tekstbestand met de lijst wordt geopend in een teksteditor.\n"
                       "\n"
                       "Pas het bestand aan zoals je wenst (toevoegen of verwijderen).\n"
                       "Niet vergeten : OPSLAAN van de wijzigingen ! ! !\n"
                       "\n"
                       "Als het tekstbestand gesloten is, keer je terug naar het invulscherm\n"
                       "en klik je op de knop 'VERNIEUWEN' onderaan het scherm.\n"
                       "De lijst in het scherm wordt dan aangepast met jouw gegevens.");
    if (MessageBox::show(this, MessageBox::Information, QStringLiteral("EVEN  OPLETTEN !"), tekst,
                         MessageBox::Ja | MessageBox::Nee) != MessageBox::Ja)
        return;
    // The chosen list opens in a text editor with a window of its own; the user reloads with VERNIEUWEN.
    const QString bestand = FileDialog::openFile(this, QStringLiteral("Tekstbestand openen ..."),
                                                 ProgrammaMap::data() + QStringLiteral("/GenreBoek.txt"),
                                                 QStringLiteral("Tekstbestanden (*.txt)"));
    // An empty name means the file dialog was cancelled.
    if (bestand.isEmpty())
        return;
    // The function passed along is for when no editor can be started. It holds its own copy of the
    // file name, so it can still run after this method has returned.
    DesktopShell::editText(bestand, this, [this, bestand] {
        MessageBox::warning(this, QStringLiteral("Geen teksteditor gevonden"),
                            QStringLiteral("Er werd geen teksteditor gevonden in je computer.\n\n"
                                           "Open het bestand\n") +
                                QDir::toNativeSeparators(bestand) +
                                QStringLiteral("\nzelf in een teksteditor, pas het aan en bewaar het.\n"
                                               "Klik daarna op de knop 'VERNIEUWEN' onderaan het scherm."));
    });
}
