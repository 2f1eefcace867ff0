/*
 * Builds the settings screen and carries values between its boxes and the shared Instellingen
 * object. The table m_binding, filled by bind(), ties boxes to columns; laad, controleer and the
 * live edits all walk it. A change in a bound box goes to the settings at once as an edit,
 * cmdOpslaan_Click checks and stores, and closing the screen wipes the edits. Each fine per day
 * exists twice, as a visible box in cents and as a hidden amount of cents divided by 100. The
 * constructor makes the widgets, connects them, and only then calls bind() and laad(), since each
 * step uses the one before.
 */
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
#include "services/programmamap.h"
#include "services/stijl.h"
#include "shell/modlendix.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using Stijl::invoer;
using Stijl::knop;

namespace {

// The index ties a label to its check box, hidden box and columns: entry 0 goes with chkBoeteTB0,
// txtBoeteTB1 and the column BoeteTB1. Reordering this list alone would put the stored flags under
// the wrong label.
const char* const kStatussen[] = {"leerling :", "student :", "leerkracht :", "ouder :", "overige :"};
// The same index runs through the cents boxes, the hidden amounts and the percentage boxes: entry
// 1, CD, goes with the columns Boete2, BoeteB2, BoeteC2 and BoeteD2.
const char* const kSoorten[] = {"BOEK", "CD", "DVD", "Tijdschrift"};

// A box that only carries a value; tests and other screens read it by its name.
QLineEdit* verborgen(QWidget* ouder, const QString& naam, const QString& ontwerp = QString())
{
    // The value given as ontwerp stays in place when the column is null. A hidden, read-only box
    // still emits textChanged on setText, which is how a check box reaches the settings through
    // it.
    auto* e = new QLineEdit(ontwerp, ouder);
    e->setObjectName(naam);
    e->setReadOnly(true);
    e->setVisible(false);
    return e;
}

QLabel* uitleg(const QString& tekst, QWidget* ouder)
{
    auto* l = new QLabel(tekst, ouder);
    Stijl::melding(l);
    return l;
}

} // namespace

FrmInstellingen::FrmInstellingen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInstellingen"));
    setWindowTitle(QStringLiteral("INSTELLINGEN"));

    auto* titel = Stijl::titel(this, QStringLiteral("INSTELLINGEN"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // ---- " Gegevens"
    auto* gegevens = new QWidget;
    auto* g = new QGridLayout(gegevens);
    auto* form = new QFormLayout;
    txtLendix = invoer(gegevens, QStringLiteral("txtLendix"));
    txtAdres = invoer(gegevens, QStringLiteral("txtAdres"));
    txtPostcode = invoer(gegevens, QStringLiteral("txtPostcode"));
    txtPlaats = invoer(gegevens, QStringLiteral("txtPlaats"));
    txtTelefoon = invoer(gegevens, QStringLiteral("txtTelefoon"));
    txtMail = invoer(gegevens, QStringLiteral("txtMail"));
    form->addRow(QStringLiteral("Lendix :  naam :"), txtLendix);
    form->addRow(QStringLiteral("adres :"), txtAdres);
    form->addRow(QStringLiteral("postcode :"), txtPostcode);
    form->addRow(QStringLiteral("plaats :"), txtPlaats);
    form->addRow(QStringLiteral("telefoon :"), txtTelefoon);
    form->addRow(QStringLiteral("E-mail :"), txtMail);
    // The password box is not in m_binding: laad does not fill it and typing in it is no live
    // edit. Its text goes straight to bewaar when the screen is saved.
    txtWachtwoord = invoer(gegevens, QStringLiteral("txtWachtwoord"), true);
    txtWachtwoord->setEchoMode(QLineEdit::Password);
    txtWachtwoord->setMaxLength(Wachtwoord::MaxLengte);
    form->addRow(QStringLiteral("Wachtwoord programma :"), txtWachtwoord);
    chkLogo = new QCheckBox(QStringLiteral("opstarten met logo en gegevens"), gegevens);
    chkLogo->setObjectName(QStringLiteral("chkLogo"));
    // Set before the signal is connected, so txtLogo gets its matching "1" by hand. Both keep
    // these values when the Logo column is null.
    chkLogo->setChecked(true);
    txtLogo = verborgen(gegevens, QStringLiteral("txtLogo"), QStringLiteral("1"));
    form->addRow(QString(), chkLogo);
    g->addLayout(form, 0, 0, 2, 1);
    auto* logoKader = new QGroupBox(QStringLiteral("Logo :"), gegevens);
    auto* lk = new QVBoxLayout(logoKader);
    // Holds the picture between loading and saving: laad fills it from the stored bytes,
    // cmdInvoegenFoto_Click works on it, and cmdOpslaan_Click writes it to the database and to a
    // file.
    Foto2 = new Photo(logoKader);
    Foto2->setObjectName(QStringLiteral("Foto2"));
    Foto2->setFixedSize(160, 160);
    cmdInvoegenFoto = knop(logoKader, QStringLiteral("cmdInvoegenFoto"),
                           QStringLiteral("AFBEELDING AANPASSEN"), QStyle::SP_DialogOpenButton);
    lk->addWidget(new QLabel(QStringLiteral("afbeelding"), logoKader));
    lk->addWidget(Foto2, 0, Qt::AlignHCenter);
    lk->addWidget(cmdInvoegenFoto, 0, Qt::AlignHCenter);
    g->addWidget(logoKader, 0, 1);
    g->setRowStretch(1, 1);
    SSTab1->addTab(gegevens, QStringLiteral(" Gegevens"));

    // ---- " Financieel"
    auto* financieel = new QWidget;
    auto* fl = new QGridLayout(financieel);
    txtTermijn = invoer(financieel, QStringLiteral("txtTermijn"), true);
    txtMaxAantal = invoer(financieel, QStringLiteral("txtMaxAantal"), true);
    cboMunt = new QComboBox(financieel);
    cboMunt->setObjectName(QStringLiteral("cboMunt"));
    // Must stay editable: bind() uses the combo box's lineEdit(), which is null for a list that
    // cannot be typed in.
    cboMunt->setEditable(true);
    cboMunt->addItems({QStringLiteral("ANG"), QStringLiteral("EURO")});
    // A currency typed by hand stays in the box but is not added to the list when Enter is
    // pressed.
    cboMunt->setInsertPolicy(QComboBox::NoInsert);
    lblMunt = new QLabel(QStringLiteral("€"), financieel);
    lblMunt->setObjectName(QStringLiteral("lblMunt"));
    fl->addWidget(new QLabel(QStringLiteral("Maximum aantal uitleendagen :")), 0, 0);
    fl->addWidget(txtTermijn, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("Maximum aantal ontleningen :")), 1, 0);
    fl->addWidget(txtMaxAantal, 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("Munteenheid : :")), 2, 0);
    fl->addWidget(cboMunt, 2, 1);
    fl->addWidget(lblMunt, 2, 2);
    auto* boeteKader = new QGroupBox(QStringLiteral("Boete per dag te laat ingeleverd :"), financieel);
    auto* bk = new QGridLayout(boeteKader);
    bk->addWidget(uitleg(QStringLiteral("( in CENT - NIET decimaal ! )"), boeteKader), 0, 0, 1, 3);
    // The first box has no digit in its name, so the names are listed instead of built from i:
    // index 0 gives txtBoeteB with the hidden txtBoete, index 1 gives txtBoete2B with txtBoete2.
    const QString centNamen[] = {QStringLiteral("txtBoeteB"), QStringLiteral("txtBoete2B"),
                                 QStringLiteral("txtBoete3B"), QStringLiteral("txtBoete4B")};
    const QString labelNamen[] = {QStringLiteral("lblBoete"), QStringLiteral("lblBoete2"),
                                  QStringLiteral("lblBoete3"), QStringLiteral("lblBoete4")};
    const QString bedragNamen[] = {QStringLiteral("txtBoete"), QStringLiteral("txtBoete2"),
                                   QStringLiteral("txtBoete3"), QStringLiteral("txtBoete4")};
    for (int i = 0; i < 4; ++i) {
        txtCent[i] = invoer(boeteKader, centNamen[i], true);
        lblBoete[i] = new QLabel(boeteKader);
        lblBoete[i]->setObjectName(labelNamen[i]);
        txtBedrag[i] = verborgen(boeteKader, bedragNamen[i]);
        // Row 0 of the grid holds the note about cents, so item i comes in row i + 1.
        bk->addWidget(new QLabel(QString::fromUtf8(kSoorten[i])), i + 1, 0);
        bk->addWidget(txtCent[i], i + 1, 1);
        bk->addWidget(lblBoete[i], i + 1, 2);
    }
    fl->addWidget(boeteKader, 3, 0, 1, 3);
    auto* tbKader = new QGroupBox(QStringLiteral("Dienen (eventueel) een BOETE te betalen :"), financieel);
    auto* tb = new QGridLayout(tbKader);
    tb->addWidget(uitleg(QStringLiteral("( aanvinken indien van toepassing )"), tbKader), 0, 0, 1, 5);
    // Check boxes are numbered from 0 and the hidden boxes from 1, like the columns: chkBoeteTB0
    // writes into txtBoeteTB1. The hidden boxes start at "0" to match check boxes that start
    // unchecked.
    for (int i = 0; i < 5; ++i) {
        chkBoeteTB[i] = new QCheckBox(QString::fromUtf8(kStatussen[i]), tbKader);
        chkBoeteTB[i]->setObjectName(QStringLiteral("chkBoeteTB%1").arg(i));
        txtBoeteTB[i] = verborgen(tbKader, QStringLiteral("txtBoeteTB%1").arg(i + 1), QStringLiteral("0"));
        tb->addWidget(chkBoeteTB[i], 1, i);
    }
    fl->addWidget(tbKader, 4, 0, 1, 3);
    chkAfdrukken = new QCheckBox(QStringLiteral("Betalingen (boetes - lidgeld) afdrukken :"), financieel);
    chkAfdrukken->setObjectName(QStringLiteral("chkAfdrukken"));
    chkAfdrukken->setChecked(true);
    txtAfdrukken = verborgen(financieel, QStringLiteral("txtAfdrukken"), QStringLiteral("1"));
    fl->addWidget(chkAfdrukken, 5, 0, 1, 2);
    fl->addWidget(uitleg(QStringLiteral("( aanvinken indien van toepassing )"), financieel), 5, 2);
    fl->setRowStretch(6, 1);
    SSTab1->addTab(financieel, QStringLiteral(" Financieel"));

    // ---- " Financieel 2"
    auto* financieel2 = new QWidget;
    auto* f2 = new QGridLayout(financieel2);
    txtLidgeld = invoer(financieel2, QStringLiteral("txtLidgeld"), true);
    f2->addWidget(new QLabel(QStringLiteral("Lidgeld :                                   per jaar :")), 0, 0);
    f2->addWidget(txtLidgeld, 0, 1);
    f2->addWidget(uitleg(QStringLiteral("( gebruik de komma voor decimale getallen )"), financieel2), 0, 2);
    auto* lgKader = new QGroupBox(QStringLiteral("Dienen (eventueel) het LIDGELD te betalen :"), financieel2);
    auto* lg = new QGridLayout(lgKader);
    lg->addWidget(uitleg(QStringLiteral("( aanvinken indien van toepassing )"), lgKader), 0, 0, 1, 5);
    for (int i = 0; i < 5; ++i) {
        chkLidgeldTB[i] = new QCheckBox(QString::fromUtf8(kStatussen[i]), lgKader);
        chkLidgeldTB[i]->setObjectName(QStringLiteral("chkLidgeldTB%1").arg(i));
        txtLidgeldTB[i] =
            verborgen(lgKader, QStringLiteral("txtLidgeldTB%1").arg(i + 1), QStringLiteral("0"));
        lg->addWidget(chkLidgeldTB[i], 1, i);
    }
    f2->addWidget(lgKader, 1, 0, 1, 3);
    auto* pKader = new QGroupBox(QStringLiteral("Aanvullende boetes :"), financieel2);
    auto* pk = new QGridLayout(pKader);
    pk->addWidget(uitleg(QStringLiteral("( in PROCENT - NIET decimaal ! )"), pKader), 0, 0, 1, 4);
    pk->addWidget(new QLabel(QStringLiteral("LICHT BESCHADIGD")), 1, 1);
    pk->addWidget(new QLabel(QStringLiteral("ZWAAR BESCHADIGD")), 1, 2);
    pk->addWidget(new QLabel(QStringLiteral("VERMIST / ONTBREKEND")), 1, 3);
    const char* const rijKoppen[] = {"BOEK :", "CD :", "DVD :", "Tijdschrift :"};
    // The suffixes do not follow the order on the screen: light is B2, heavy is B4 and missing is
    // B3. For i = 1 the row holds txtBoete2B2, txtBoete2B4 and txtBoete2B3, from left to right.
    const char* const voorvoegsel[] = {"txtBoete", "txtBoete2", "txtBoete3", "txtBoete4"};
    for (int i = 0; i < 4; ++i) {
        const QString v = QString::fromLatin1(voorvoegsel[i]);
        txtLicht[i] = invoer(pKader, v + QStringLiteral("B2"), true);
        txtZwaar[i] = invoer(pKader, v + QStringLiteral("B4"), true);
        txtVermist[i] = invoer(pKader, v + QStringLiteral("B3"), true);
        pk->addWidget(new QLabel(QString::fromLatin1(rijKoppen[i])), i + 2, 0);
        pk->addWidget(txtLicht[i], i + 2, 1);
        pk->addWidget(txtZwaar[i], i + 2, 2);
        pk->addWidget(txtVermist[i], i + 2, 3);
    }
    f2->addWidget(pKader, 2, 0, 1, 3);
    cmdWordOpenen = knop(financieel2, QStringLiteral("cmdWordOpenen"), QStringLiteral("REGLEMENT OPENEN"),
                         QStyle::SP_FileIcon);
    // The text shows the same folder that cmdWordOpenen_Click opens the document from, with the
    // separators of the platform.
    auto* reglement =
        new QLabel(QStringLiteral("In ") + QDir::toNativeSeparators(ProgrammaMap::data()) +
                       QStringLiteral(" vind je Dienstreglement lendix.doc >> met een tekstverwerker "
                                      "aanpassen en afdrukken >>>"),
                   financieel2);
    reglement->setWordWrap(true);
    f2->addWidget(reglement, 3, 0, 1, 2);
    f2->addWidget(cmdWordOpenen, 3, 2);
    f2->setRowStretch(4, 1);
    SSTab1->addTab(financieel2, QStringLiteral(" Financieel 2"));

    cmdOpslaan =
        knop(this, QStringLiteral("cmdOpslaan"), QStringLiteral("OPSLAAN"), QStyle::SP_DialogSaveButton);
    cmdSluiten =
        knop(this, QStringLiteral("cmdSluiten"), QStringLiteral("SLUITEN"), QStyle::SP_DialogCloseButton);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(cmdOpslaan);
    knoppen->addWidget(cmdSluiten);
    auto* opbouw = new QVBoxLayout(this);
    opbouw->addWidget(titel);
    opbouw->addWidget(SSTab1);
    opbouw->addLayout(knoppen);

    // Check boxes write "1" or "0" into their hidden boxes, also when set while loading.
    connect(chkLogo, &QCheckBox::toggled, this, [this](bool aan) { txtLogo->setText(aan ? "1" : "0"); });
    connect(chkAfdrukken, &QCheckBox::toggled, this,
            [this](bool aan) { txtAfdrukken->setText(aan ? "1" : "0"); });
    // One toggle rewrites all five hidden boxes of its group. QLineEdit emits textChanged only
    // when its text really differs, so boxes that keep their value cause no edit.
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
    // This box and the cents boxes are checked at every change; the other numeric boxes are
    // checked when the screen is saved.
    connect(txtTermijn, &QLineEdit::textChanged, this,
            [this](const QString& t) { nummerCheck(txtTermijn, t); });
    for (int i = 0; i < 4; ++i)
        connect(txtCent[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            // The check comes first because it may clear the box. The two calls after it read the
            // box itself and not t, so they work with what is left after the check.
            nummerCheck(txtCent[i], t);
            schrijfBoeteLabel(i);
            herberekenBedragen();
        });
    // Fires for an item picked from the list as well as for typed text, so the currency label
    // follows each keystroke.
    connect(cboMunt, &QComboBox::currentTextChanged, this, &FrmInstellingen::cboMunt_Click);
    connect(cmdOpslaan, &QToolButton::clicked, this, &FrmInstellingen::cmdOpslaan_Click);
    connect(cmdSluiten, &QToolButton::clicked, this, &FrmInstellingen::cmdSluiten_Click);
    connect(cmdWordOpenen, &QToolButton::clicked, this, &FrmInstellingen::cmdWordOpenen_Click);
    connect(cmdInvoegenFoto, &QToolButton::clicked, this, &FrmInstellingen::cmdInvoegenFoto_Click);

    // bind() goes first, as laad() walks m_binding. Both follow the connections, because the
    // labels and hidden boxes are filled by signals that the loading sets off.
    bind();
    laad();
}

void FrmInstellingen::bind()
{
    // These are the positions in which the pages were added to SSTab1; controleer uses them to
    // bring up the page with a wrong box. Moving a page means changing them too.
    const int gegevens = 0, financieel = 1, financieel2 = 2;
    // The empty label marks a box that controleer passes over; its value is loaded and edited but
    // not checked here.
    const auto tekst = [this](QLineEdit* veld, const char* kolom, int tab) {
        m_binding.push_back({veld, QString::fromLatin1(kolom), QString(), tab, false});
    };
    // The label both names the box in a warning and makes controleer check it. With cent set, the
    // check uses the rules for cents, and the box is left out of the live edits and of the general
    // loading loop.
    const auto getal = [this](QLineEdit* veld, const QString& kolom, const QString& label, int tab,
                              bool cent = false) {
        m_binding.push_back({veld, kolom, label, tab, cent});
    };
    tekst(txtLendix, "Naam", gegevens);
    tekst(txtAdres, "Adres", gegevens);
    tekst(txtPostcode, "Postcode", gegevens);
    tekst(txtPlaats, "Plaats", gegevens);
    tekst(txtTelefoon, "Telefoon", gegevens);
    tekst(txtMail, "Mail", gegevens);
    tekst(txtLogo, "Logo", gegevens);
    getal(txtTermijn, QStringLiteral("Termijn"), QStringLiteral("Maximum aantal uitleendagen"), financieel);
    getal(txtMaxAantal, QStringLiteral("MaxAantal"), QStringLiteral("Maximum aantal ontleningen"),
          financieel);
    // The bindings hold QLineEdit pointers, so the combo box takes part through its inner edit
    // field, for picked and typed text alike.
    tekst(cboMunt->lineEdit(), "Munt", financieel);
    const char* const boeteKolom[] = {"Boete", "Boete2", "Boete3", "Boete4"};
    for (int i = 0; i < 4; ++i) {
        // The cents box is what staff type and what is checked; the hidden amount is what is stored.
        getal(txtCent[std::size_t(i)], QString::fromLatin1(boeteKolom[i]),
              QStringLiteral("Boete per dag te laat ingeleverd : ") + QString::fromUtf8(kSoorten[i]),
              financieel, true);
        tekst(txtBedrag[std::size_t(i)], boeteKolom[i], financieel);
    }
    // The pointer from constData() lives only until the end of this call. That is enough, because
    // tekst makes a QString of it at once.
    for (int i = 0; i < 5; ++i)
        tekst(txtBoeteTB[std::size_t(i)], QStringLiteral("BoeteTB%1").arg(i + 1).toLatin1().constData(),
              financieel);
    tekst(txtAfdrukken, "Afdrukken", financieel);
    getal(txtLidgeld, QStringLiteral("Lidgeld"), QStringLiteral("Lidgeld"), financieel2);
    for (int i = 0; i < 5; ++i)
        tekst(txtLidgeldTB[std::size_t(i)], QStringLiteral("lidgeldTB%1").arg(i + 1).toLatin1().constData(),
              financieel2);
    // The column names do not follow the names of the boxes: voor holds the columns for light
    // damage. For CD the heavy box txtBoete2B4 goes to BoeteC2 and the missing box txtBoete2B3 to
    // BoeteD2.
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
        // A cents box shares its column with the hidden amount. Connecting it too would write 25
        // where 0.25 belongs.
        if (b.cent)
            continue;
        // The column name is copied into the lambda, which outlives the loop variable. While
        // m_laden is set, values that come from the settings are not sent back as edits.
        connect(b.veld, &QLineEdit::textChanged, this, [this, kolom = b.kolom](const QString& t) {
            if (!m_laden)
                Programma::instellingen().zetBewerking(kolom, t);
        });
    }
}

FrmInstellingen::~FrmInstellingen() = default;

// Fills the screen in a fixed order: check boxes, logo, bound boxes, currency, and last the cents
// boxes, whose labels need the currency. If the settings cannot be read, the error is shown and
// the boxes keep the values they were built with.
void FrmInstellingen::laad()
{
    Instellingen& instellingen = Programma::instellingen();
    try {
        instellingen.laad(Programma::verbinding());
    } catch (const Fout& f) {
        ToonFoutmelding(f);
        return;
    }
    m_laden = true;
    // Check boxes first, as their clicks rewrite the hidden boxes that the row then fills.
    // The intro starts only on 1; the other flags count as on for any value but 0.
    const auto vlag = [&](QCheckBox* chk, const QString& kolom, bool alleenEen) {
        // A null column leaves the check box as the constructor set it, so chkLogo and
        // chkAfdrukken stay on and the others off.
        const QVariant w = instellingen.waarde(kolom);
        if (w.isNull())
            return;
        chk->setChecked(alleenEen ? w.toString() == QLatin1String("1") : Omzetten::jaNee(w.toString()));
    };
    vlag(chkLogo, QStringLiteral("Logo"), true);
    vlag(chkAfdrukken, QStringLiteral("Afdrukken"), false);
    for (int i = 0; i < 5; ++i) {
        vlag(chkBoeteTB[std::size_t(i)], QStringLiteral("BoeteTB%1").arg(i + 1), false);
        vlag(chkLidgeldTB[std::size_t(i)], QStringLiteral("lidgeldTB%1").arg(i + 1), false);
    }
    // The picture comes from opgeslagen and not from waarde, as it has no box and no live edit.
    // Without stored bytes Foto2 is left alone.
    const QByteArray logo = instellingen.opgeslagen(QStringLiteral("Afbeelding")).toByteArray();
    if (!logo.isEmpty()) {
        GeheugenVeld veld(logo);
        Foto2->LadenFotoBestand(veld);
    }
    // A value that is empty leaves the box as designed.
    for (const Binding& b : m_binding) {
        if (b.cent)
            continue;
        // Null and empty differ here: null leaves the box as it is, while an empty text that is
        // not null clears it. For a flag, the stored text replaces the "1" or "0" that its check
        // box has just written.
        const QString t = instellingen.tekst(b.kolom);
        if (!instellingen.waarde(b.kolom).isNull())
            b.veld->setText(t);
    }
    // The currency text may be the same as before, in which case no signal came. This direct call
    // makes sure that lblMunt and the four labels agree with it.
    cboMunt_Click();
    // The cents boxes: 100 times the stored amounts, as plain numbers.
    const char* const bedragen[] = {"Boete", "Boete2", "Boete3", "Boete4"};
    // A stored 0.25 becomes 25 in the box. The amounts are read from the settings and not from the
    // hidden boxes, because filling the first cents box makes herberekenBedragen rewrite all four
    // hidden boxes, also those whose cents are not loaded yet. m_laden keeps these passing values
    // out of the settings.
    for (int i = 0; i < 4; ++i) {
        const QVariant w = instellingen.waarde(QString::fromLatin1(bedragen[i]));
        if (!w.isNull())
            txtCent[std::size_t(i)]->setText(Omzetten::geldTekst(w.toDouble() * 100));
    }
    cboMunt_Click();
    // From here on a change in a bound box counts as an edit.
    m_laden = false;
}

// Runs on each change of the box. A text that Omzetten::getal accepts gives the box its normal
// entry colours back; any other text is reported, and the box is then marked, emptied and given
// the focus.
void FrmInstellingen::nummerCheck(QLineEdit* veld, const QString& tekst)
{
    if (m_leegmaken)
        return;
    if (Omzetten::getal(tekst)) {
        Stijl::invoerVeld(veld);
        return;
    }
    QString melding;
    // The box itself selects the wording: days for txtTermijn, an amount for the first cents box
    // and a general text for the other three.
    if (veld == txtTermijn)
        melding = QStringLiteral(
            "Enkel cijfers invullen voor het aantal dagen.\nHet aantal dagen moet groter dan 0 zijn.");
    else if (veld == txtCent[0])
        melding =
            QStringLiteral("Enkel cijfers invullen voor het bedrag.\nHet bedrag moet groter dan 0 zijn.");
    else
        melding = QStringLiteral("Enkel cijfers invullen.\nHet aantal moet groter dan 0 zijn.");
    MessageBox::warning(this, QStringLiteral("OEPS ! EEN FOUTJE !"), melding);
    MarkeerVeld(veld);
    // clear() emits textChanged and so calls this method again before it returns. The flag makes
    // that inner call leave at once, so that emptying the box is not checked as if it were typed.
    m_leegmaken = true;
    veld->clear();
    m_leegmaken = false;
    veld->setFocus();
}

// Shows the cents together with their value in the currency: 25 in the box gives 25 cent and 25 /
// 100 = 0.25, followed by the text of lblMunt. The box is read anew, so the label also suits a box
// that nummerCheck has just emptied.
void FrmInstellingen::schrijfBoeteLabel(int soort)
{
    const double n = Omzetten::getalVooraan(txtCent[std::size_t(soort)]->text());
    lblBoete[std::size_t(soort)]->setText(QStringLiteral("= ") + Omzetten::geldTekst(n) +
                                          QStringLiteral(" cent = ") + Omzetten::geldTekst(n / 100) +
                                          QLatin1Char(' ') + lblMunt->text());
}

// Derives all four hidden amounts from the cents boxes: 150 becomes 1.5. Outside loading, a
// changed amount goes on to the settings through its own textChanged connection, so the cents
// boxes themselves need none.
void FrmInstellingen::herberekenBedragen()
{
    for (std::size_t i = 0; i < 4; ++i)
        txtBedrag[i]->setText(Omzetten::geldTekst(Omzetten::getalVooraan(txtCent[i]->text()) / 100));
}

void FrmInstellingen::cboMunt_Click()
{
    // Only the exact text "ANG" gives that label; "EURO" and anything typed by hand give the euro
    // sign. The label is set before the loop because schrijfBoeteLabel reads the currency from it.
    lblMunt->setText(cboMunt->currentText() == QLatin1String("ANG") ? QStringLiteral("ANG")
                                                                    : QStringLiteral("€"));
    for (int i = 0; i < 4; ++i)
        schrijfBoeteLabel(i);
}

// Walks the bindings in the order bind() added them and stops at the first wrong number, so the
// user gets one warning at a time. It changes no value.
bool FrmInstellingen::controleer()
{
    // Every number is checked before anything is stored; the first wrong one is pointed out.
    for (const Binding& b : m_binding) {
        if (b.label.isEmpty())
            continue;
        const QString t = b.veld->text();
        const bool goed =
            b.cent ? Instellingen::isGeldigeCent(b.kolom, t) : Instellingen::isGeldig(b.kolom, t);
        // A blank box fails here even if the settings would accept it: a text of two spaces is
        // empty once trimmed.
        if (goed && !t.trimmed().isEmpty())
            continue;
        const QString vereiste =
            b.cent ? Instellingen::vereisteCent(b.kolom) : Instellingen::vereiste(b.kolom);
        MessageBox::warning(this, QStringLiteral("OEPS ! EEN FOUTJE !"),
                            QStringLiteral("Vul bij '%1' %2 in.\nDe instellingen werden niet opgeslagen.")
                                .arg(b.label, vereiste));
        // The page is brought up first, because a box on a page that is not shown cannot visibly
        // take the focus.
        SSTab1->setCurrentIndex(b.tab);
        MarkeerVeld(b.veld);
        b.veld->setFocus();
        return false;
    }
    return true;
}

void FrmInstellingen::cmdOpslaan_Click()
{
    // The amounts are what gets stored, so they are brought in line with the cents boxes before
    // the check and the saving.
    herberekenBedragen();
    if (!controleer())
        return;
    try {
        // The box values are not passed along, as the live edits already brought them to the
        // settings. Only the password and the picture are handed over here, the picture through a
        // callback that writes it into the given column.
        Programma::instellingen().bewaar(Programma::verbinding(), txtWachtwoord->text(),
                                         [this](Recordset& rs, int kolom) { Foto2->FotoOpslaan(rs, kolom); });
    } catch (const Fout& f) {
        ToonFoutmelding(f);
        // Leaves the screen open with all entries in place, and touches no files.
        return;
    }
    // By now the settings are stored, so trouble with the files does not undo the saving. If
    // bewaarBestanden fails and there is a picture, it is written under a bare file name, relative
    // to the current folder.
    if (!bewaarBestanden() && Foto2->heeftAfbeelding())
        BewaarAfbeelding(Foto2->afbeelding(), QStringLiteral("logo.jpg"), "JPG");
    MessageBox::information(this, QStringLiteral("GEGEVENS BEWAREN"),
                            QStringLiteral("De instellingen werden opgeslagen."));
    close();
}

// Clears temporary files from two folders and then brings logo.jpg in line with Foto2. It ends
// with false at the first file that cannot be removed, and the logo is then not touched. A folder
// that does not exist gives an empty list and so no failure.
bool FrmInstellingen::bewaarBestanden()
{
    // Finding nothing to delete is no failure; a file that will not go is.
    for (const QString& map : {ProgrammaMap::beeld(), ProgrammaMap::barcodes()})
        for (const QString& naam : QDir(map).entryList({QStringLiteral("*.tmp")}, QDir::Files))
            if (!QFile::remove(QDir(map).filePath(naam)))
                return false;
    // Without a logo the old file goes; with one, the new file replaces it only once written whole.
    const QString logo = ProgrammaMap::beeld() + QStringLiteral("/logo.jpg");
    // True if there was no old logo or if it could be removed; remove is not tried on a file that
    // is not there, since that would count as a failure.
    if (!Foto2->heeftAfbeelding())
        return !QFile::exists(logo) || QFile::remove(logo);
    return BewaarAfbeelding(Foto2->afbeelding(), logo, "JPG");
}

// Both buttons that close the screen and the window itself end up here. After a successful save
// the edits are wiped as well, which loses nothing because bewaar has stored them.
void FrmInstellingen::closeEvent(QCloseEvent* e)
{
    // What was not saved is forgotten: the next reader sees the stored settings again.
    if (!m_gesloten)
        Programma::instellingen().wisBewerkingen();
    // A widget can be closed more than once. The flag lets only the first close wipe the edits, so
    // a later one leaves alone what another screen has entered since.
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
    // Works on the picture in Foto2 alone; the database and logo.jpg keep the old one until
    // cmdOpslaan_Click runs.
    Foto2->OpenFotoBestand();
}
