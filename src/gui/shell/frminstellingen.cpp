#include "shell/frminstellingen.h"

#include "data/fout.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "data/wachtwoord.h"
#include "imaging/bewaren.h"
#include "imaging/photo.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "data/programmamap.h"
#include "services/stijl.h"
#include "common/modlendix.h"
#include "ui_frminstellingen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace {

const char* const kSoorten[] = {"BOEK", "CD", "DVD", "Tijdschrift"};

// The width a label needs for a text in its own font.
int breedteVoor(const QLabel* label, const QString& tekst)
{
    QLabel maat(tekst);
    maat.setFont(label->font());
    maat.setContentsMargins(label->contentsMargins());
    maat.setMargin(label->margin());
    return maat.sizeHint().width();
}

} // namespace

FrmInstellingen::FrmInstellingen(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FrmInstellingen>())
{
    ui->setupUi(this);
    // The screen's name for whoever lists it; as a child of the main window's screen area it shows
    // no caption.
    setWindowTitle(QStringLiteral("INSTELLINGEN"));

    txtCent = {ui->txtBoeteB, ui->txtBoete2B, ui->txtBoete3B, ui->txtBoete4B};
    lblBoete = {ui->lblBoete, ui->lblBoete2, ui->lblBoete3, ui->lblBoete4};
    txtBedrag = {ui->txtBoete, ui->txtBoete2, ui->txtBoete3, ui->txtBoete4};
    chkBoeteTB = {ui->chkBoeteTB0, ui->chkBoeteTB1, ui->chkBoeteTB2, ui->chkBoeteTB3, ui->chkBoeteTB4};
    txtBoeteTB = {ui->txtBoeteTB1, ui->txtBoeteTB2, ui->txtBoeteTB3, ui->txtBoeteTB4, ui->txtBoeteTB5};
    chkLidgeldTB = {ui->chkLidgeldTB0, ui->chkLidgeldTB1, ui->chkLidgeldTB2, ui->chkLidgeldTB3,
                    ui->chkLidgeldTB4};
    txtLidgeldTB = {ui->txtLidgeldTB1, ui->txtLidgeldTB2, ui->txtLidgeldTB3, ui->txtLidgeldTB4,
                    ui->txtLidgeldTB5};
    txtLicht = {ui->txtBoeteB2, ui->txtBoete2B2, ui->txtBoete3B2, ui->txtBoete4B2};
    txtZwaar = {ui->txtBoeteB4, ui->txtBoete2B4, ui->txtBoete3B4, ui->txtBoete4B4};
    txtVermist = {ui->txtBoeteB3, ui->txtBoete2B3, ui->txtBoete3B3, ui->txtBoete4B3};
    richtIn();

    // Check boxes write "1" or "0" into their hidden boxes, also when set while loading.
    connect(ui->chkLogo, &QCheckBox::toggled, this,
            [this](bool aan) { ui->txtLogo->setText(aan ? "1" : "0"); });
    connect(ui->chkAfdrukken, &QCheckBox::toggled, this,
            [this](bool aan) { ui->txtAfdrukken->setText(aan ? "1" : "0"); });
    for (int i = 0; i < 5; ++i) {
        connect(chkBoeteTB[i], &QCheckBox::toggled, this, [this] {
            for (int k = 0; k < 5; ++k)
                txtBoeteTB[k]->setText(chkBoeteTB[k]->isChecked() ? "1" : "0");
        });
        connect(chkLidgeldTB[i], &QCheckBox::toggled, this, [this] {
            for (int k = 0; k < 5; ++k)
                txtLidgeldTB[k]->setText(chkLidgeldTB[k]->isChecked() ? "1" : "0");
        });
    }
    connect(ui->txtTermijn, &QLineEdit::textChanged, this,
            [this](const QString& t) { nummerCheck(ui->txtTermijn, t); });
    for (int i = 0; i < 4; ++i)
        connect(txtCent[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            nummerCheck(txtCent[i], t);
            schrijfBoeteLabel(i);
            herberekenBedragen();
        });
    connect(ui->cboMunt, &QComboBox::currentTextChanged, this, &FrmInstellingen::cboMunt_Click);
    connect(ui->cmdOpslaan, &QToolButton::clicked, this, &FrmInstellingen::cmdOpslaan_Click);
    connect(ui->cmdSluiten, &QToolButton::clicked, this, &FrmInstellingen::cmdSluiten_Click);
    connect(ui->cmdWordOpenen, &QToolButton::clicked, this, &FrmInstellingen::cmdWordOpenen_Click);
    connect(ui->cmdInvoegenFoto, &QToolButton::clicked, this, &FrmInstellingen::cmdInvoegenFoto_Click);

    bind();
    laad();
}

// What the form cannot say: the shared colours and icons, the password length, the real Data folder.
void FrmInstellingen::richtIn()
{
    Stijl::alsTitel(ui->lblTitel);
    // Every box the user types in is an entry field; the hidden carriers are read-only.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()))
            Stijl::invoerVeld(e);
    for (QLabel* l : {ui->lblCentUitleg, ui->lblBoeteTBUitleg, ui->lblAfdrukkenUitleg, ui->lblLidgeldUitleg,
                      ui->lblLidgeldTBUitleg, ui->lblProcentUitleg})
        Stijl::melding(l);
    Stijl::pictogrammen({{ui->cmdInvoegenFoto, QStyle::SP_DialogOpenButton},
                         {ui->cmdWordOpenen, QStyle::SP_FileIcon},
                         {ui->cmdOpslaan, QStyle::SP_DialogSaveButton},
                         {ui->cmdSluiten, QStyle::SP_DialogCloseButton}});
    ui->txtWachtwoord->setMaxLength(Wachtwoord::MaxLengte);
    ui->lblReglement->setText(QStringLiteral("In ") + QDir::toNativeSeparators(ProgrammaMap::data()) +
                              QStringLiteral(" vind je Dienstreglement lendix.doc >> met een tekstverwerker "
                                             "aanpassen en afdrukken >>>"));
    houdLabelsVast();
}

// The labels that follow what is typed keep the width of their longest valid text, so that typing a
// fine or choosing the currency never moves or squeezes a box.
void FrmInstellingen::houdLabelsVast()
{
    const int boeteBreedte = breedteVoor(lblBoete[0], QStringLiteral("= 99999999 cent = 999999,99 ANG"));
    for (QLabel* l : lblBoete)
        l->setFixedWidth(boeteBreedte);
    ui->lblMunt->setFixedWidth(std::max(breedteVoor(ui->lblMunt, QStringLiteral("ANG")),
                                        breedteVoor(ui->lblMunt, QStringLiteral("€"))));
}

void FrmInstellingen::changeEvent(QEvent* e)
{
    // Placed in a window with another letter, the widths are measured anew.
    if (e->type() == QEvent::FontChange && lblBoete[0])
        houdLabelsVast();
    QWidget::changeEvent(e);
}

void FrmInstellingen::bind()
{
    const int gegevens = 0, financieel = 1, financieel2 = 2;
    const auto tekst = [this](QLineEdit* veld, const char* kolom, int tab) {
        m_binding.push_back({veld, QString::fromLatin1(kolom), QString(), tab, false});
    };
    const auto getal = [this](QLineEdit* veld, const QString& kolom, const QString& label, int tab,
                              bool cent = false) {
        m_binding.push_back({veld, kolom, label, tab, cent});
    };
    tekst(ui->txtLendix, "Naam", gegevens);
    tekst(ui->txtAdres, "Adres", gegevens);
    tekst(ui->txtPostcode, "Postcode", gegevens);
    tekst(ui->txtPlaats, "Plaats", gegevens);
    tekst(ui->txtTelefoon, "Telefoon", gegevens);
    tekst(ui->txtMail, "Mail", gegevens);
    tekst(ui->txtLogo, "Logo", gegevens);
    getal(ui->txtTermijn, QStringLiteral("Termijn"), QStringLiteral("Maximum aantal uitleendagen"),
          financieel);
    getal(ui->txtMaxAantal, QStringLiteral("MaxAantal"), QStringLiteral("Maximum aantal ontleningen"),
          financieel);
    getal(ui->txtMaxVerlengingen, QStringLiteral("MaxVerlengingen"),
          QStringLiteral("Maximum aantal verlengingen"), financieel);
    tekst(ui->cboMunt->lineEdit(), "Munt", financieel);
    const char* const boeteKolom[] = {"Boete", "Boete2", "Boete3", "Boete4"};
    for (int i = 0; i < 4; ++i) {
        // The cents box is what staff type and what is checked; the hidden amount is what is stored.
        getal(txtCent[std::size_t(i)], QString::fromLatin1(boeteKolom[i]),
              QStringLiteral("Boete per dag te laat ingeleverd : ") + QString::fromUtf8(kSoorten[i]),
              financieel, true);
        tekst(txtBedrag[std::size_t(i)], boeteKolom[i], financieel);
    }
    for (int i = 0; i < 5; ++i)
        tekst(txtBoeteTB[std::size_t(i)], QStringLiteral("BoeteTB%1").arg(i + 1).toLatin1().constData(),
              financieel);
    tekst(ui->txtAfdrukken, "Afdrukken", financieel);
    getal(ui->txtLidgeld, QStringLiteral("Lidgeld"), QStringLiteral("Lidgeld"), financieel2);
    for (int i = 0; i < 5; ++i)
        tekst(txtLidgeldTB[std::size_t(i)], QStringLiteral("lidgeldTB%1").arg(i + 1).toLatin1().constData(),
              financieel2);
    const char* const voor[] = {"BoeteB", "BoeteB2", "BoeteB3", "BoeteB4"};
    const char* const zwaar[] = {"BoeteC", "BoeteC2", "BoeteC3", "BoeteC4"};
    const char* const vermist[] = {"BoeteD", "BoeteD2", "BoeteD3", "BoeteD4"};
    for (int i = 0; i < 4; ++i) {
        const QString soort = QString::fromUtf8(kSoorten[i]);
        getal(txtLicht[std::size_t(i)], QString::fromLatin1(voor[i]),
              QStringLiteral("Aanvullende boetes : LICHT BESCHADIGD, ") + soort, financieel2);
        getal(txtZwaar[std::size_t(i)], QString::fromLatin1(zwaar[i]),
              QStringLiteral("Aanvullende boetes : ZWAAR BESCHADIGD, ") + soort, financieel2);
        getal(txtVermist[std::size_t(i)], QString::fromLatin1(vermist[i]),
              QStringLiteral("Aanvullende boetes : VERMIST / ONTBREKEND, ") + soort, financieel2);
    }
    // Every change of a box is an edit of the settings that other screens see at once.
    for (const Binding& b : m_binding) {
        if (b.cent)
            continue;
        connect(b.veld, &QLineEdit::textChanged, this, [this, kolom = b.kolom](const QString& t) {
            if (!m_laden)
                Programma::instellingen().zetBewerking(kolom, t);
        });
    }
}

FrmInstellingen::~FrmInstellingen()
{
    // A screen area may drop its screen without closing it; the edits not saved go with it all the same.
    if (!m_gesloten)
        Programma::instellingen().wisBewerkingen();
}

void FrmInstellingen::laad()
{
    Instellingen& instellingen = Programma::instellingen();
    try {
        instellingen.laad(Programma::opslag());
    } catch (const Fout& f) {
        ToonFoutmelding(f);
        return;
    }
    m_laden = true;
    // Check boxes first, as their clicks rewrite the hidden boxes that the row then fills.
    // The intro starts only on 1; the other flags count as on for any value but 0.
    const auto vlag = [&](QCheckBox* chk, const QString& kolom, bool alleenEen) {
        const QVariant w = instellingen.waarde(kolom);
        if (w.isNull())
            return;
        chk->setChecked(alleenEen ? w.toString() == QLatin1String("1") : Omzetten::jaNee(w.toString()));
    };
    vlag(ui->chkLogo, QStringLiteral("Logo"), true);
    vlag(ui->chkAfdrukken, QStringLiteral("Afdrukken"), false);
    for (int i = 0; i < 5; ++i) {
        vlag(chkBoeteTB[std::size_t(i)], QStringLiteral("BoeteTB%1").arg(i + 1), false);
        vlag(chkLidgeldTB[std::size_t(i)], QStringLiteral("lidgeldTB%1").arg(i + 1), false);
    }
    const QByteArray logo = instellingen.opgeslagen(QStringLiteral("Afbeelding")).toByteArray();
    if (!logo.isEmpty()) {
        GeheugenVeld veld(logo);
        ui->Foto2->LadenFotoBestand(veld);
    }
    // A value that is empty leaves the box as designed.
    QLineEdit* munt = ui->cboMunt->lineEdit();
    for (const Binding& b : m_binding) {
        if (b.cent || b.veld == munt)
            continue;
        const QString t = instellingen.tekst(b.kolom);
        if (!instellingen.waarde(b.kolom).isNull())
            b.veld->setText(t);
    }
    // Without a currency the form's choice, the euro, stays as a suggestion. A stored one that is in
    // the list is also chosen there, so that the arrow keys go on from it.
    const QString muntTekst = instellingen.tekst(QStringLiteral("Munt"));
    if (!muntTekst.trimmed().isEmpty()) {
        const int plaats = ui->cboMunt->findText(muntTekst);
        if (plaats >= 0)
            ui->cboMunt->setCurrentIndex(plaats);
        else
            ui->cboMunt->setEditText(muntTekst);
    }
    cboMunt_Click();
    // The cents boxes: 100 times the stored amounts, as plain numbers.
    const char* const bedragen[] = {"Boete", "Boete2", "Boete3", "Boete4"};
    for (int i = 0; i < 4; ++i) {
        const QVariant w = instellingen.waarde(QString::fromLatin1(bedragen[i]));
        if (!w.isNull())
            txtCent[std::size_t(i)]->setText(Omzetten::geldTekst(w.toDouble() * 100));
    }
    cboMunt_Click();
    m_laden = false;
}

void FrmInstellingen::nummerCheck(QLineEdit* veld, const QString& tekst)
{
    if (m_leegmaken)
        return;
    if (Omzetten::getal(tekst)) {
        Stijl::invoerVeld(veld);
        return;
    }
    QString melding;
    if (veld == ui->txtTermijn)
        melding = QStringLiteral(
            "Enkel cijfers invullen voor het aantal dagen.\nHet aantal dagen moet groter dan 0 zijn.");
    else if (veld == txtCent[0])
        melding =
            QStringLiteral("Enkel cijfers invullen voor het bedrag.\nHet bedrag moet groter dan 0 zijn.");
    else
        melding = QStringLiteral("Enkel cijfers invullen.\nHet aantal moet groter dan 0 zijn.");
    MessageBox::warning(this, QStringLiteral("OEPS ! EEN FOUTJE !"), melding);
    MarkeerVeld(veld);
    m_leegmaken = true;
    veld->clear();
    m_leegmaken = false;
    veld->setFocus();
}

void FrmInstellingen::schrijfBoeteLabel(int soort)
{
    const double n = Omzetten::getalVooraan(txtCent[std::size_t(soort)]->text());
    lblBoete[std::size_t(soort)]->setText(QStringLiteral("= ") + Omzetten::geldTekst(n) +
                                          QStringLiteral(" cent = ") + Omzetten::geldTekst(n / 100) +
                                          QLatin1Char(' ') + ui->lblMunt->text());
}

void FrmInstellingen::herberekenBedragen()
{
    for (std::size_t i = 0; i < 4; ++i)
        txtBedrag[i]->setText(Omzetten::geldTekst(Omzetten::getalVooraan(txtCent[i]->text()) / 100));
}

void FrmInstellingen::cboMunt_Click()
{
    ui->lblMunt->setText(ui->cboMunt->currentText() == QLatin1String("ANG") ? QStringLiteral("ANG")
                                                                            : QStringLiteral("€"));
    for (int i = 0; i < 4; ++i)
        schrijfBoeteLabel(i);
}

bool FrmInstellingen::controleer()
{
    // Every number is checked before anything is stored; the first wrong one is pointed out.
    for (const Binding& b : m_binding) {
        if (b.label.isEmpty())
            continue;
        const QString t = b.veld->text();
        const bool goed =
            b.cent ? Instellingen::isGeldigeCent(b.kolom, t) : Instellingen::isGeldig(b.kolom, t);
        if (goed && !t.trimmed().isEmpty())
            continue;
        const QString vereiste =
            b.cent ? Instellingen::vereisteCent(b.kolom) : Instellingen::vereiste(b.kolom);
        MessageBox::warning(this, QStringLiteral("OEPS ! EEN FOUTJE !"),
                            QStringLiteral("Vul bij '%1' %2 in.\nDe instellingen werden niet opgeslagen.")
                                .arg(b.label, vereiste));
        ui->SSTab1->setCurrentIndex(b.tab);
        MarkeerVeld(b.veld);
        b.veld->setFocus();
        return false;
    }
    return true;
}

void FrmInstellingen::cmdOpslaan_Click()
{
    herberekenBedragen();
    if (!controleer())
        return;
    // The currency is stored as shown, also the euro suggested when none was stored.
    Programma::instellingen().zetBewerking(QStringLiteral("Munt"), ui->cboMunt->currentText());
    try {
        Programma::instellingen().bewaar(Programma::opslag(), ui->txtWachtwoord->text(),
                                         ui->Foto2->FotoVoorOpslag());
    } catch (const Fout& f) {
        ToonFoutmelding(f);
        return;
    }
    if (!bewaarBestanden() && ui->Foto2->heeftAfbeelding())
        BewaarAfbeelding(ui->Foto2->afbeelding(), QStringLiteral("logo.jpg"), "JPG");
    MessageBox::information(this, QStringLiteral("GEGEVENS BEWAREN"),
                            QStringLiteral("De instellingen werden opgeslagen."));
    close();
}

bool FrmInstellingen::bewaarBestanden()
{
    // Finding nothing to delete is no failure; a file that will not go is.
    for (const QString& map : {ProgrammaMap::beeld(), ProgrammaMap::barcodes()})
        for (const QString& naam : QDir(map).entryList({QStringLiteral("*.tmp")}, QDir::Files))
            if (!QFile::remove(QDir(map).filePath(naam)))
                return false;
    // Without a logo the old file goes; with one, the new file replaces it only once written whole.
    const QString logo = ProgrammaMap::beeld() + QStringLiteral("/logo.jpg");
    if (!ui->Foto2->heeftAfbeelding())
        return !QFile::exists(logo) || QFile::remove(logo);
    return BewaarAfbeelding(ui->Foto2->afbeelding(), logo, "JPG");
}

void FrmInstellingen::closeEvent(QCloseEvent* e)
{
    // What was not saved is forgotten: the next reader sees the stored settings again.
    if (!m_gesloten)
        Programma::instellingen().wisBewerkingen();
    m_gesloten = true;
    QWidget::closeEvent(e);
}

void FrmInstellingen::cmdSluiten_Click()
{
    close();
}

void FrmInstellingen::cmdWordOpenen_Click()
{
    OpenDocument(ProgrammaMap::data() + QStringLiteral("/Dienstreglement lendix.doc"));
}

void FrmInstellingen::cmdInvoegenFoto_Click()
{
    ui->Foto2->OpenFotoBestand();
}
