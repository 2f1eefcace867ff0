/*
 * The screen for browsing the library's items, built on BrowserScherm. The constructor ties the
 * boxes of the form to columns, connects the report, export and import buttons, and then opens the
 * items query. For the item on view toonBijzonder turns the loan status into a word and adapts the
 * form to the kind, using the table of layouts below. Deleting is refused for a lent item and
 * otherwise left to Catalogus; adding and changing go to the editor screen.
 */
#include "catalogue/frmboeken.h"

#include "catalogue/catalogus.h"
#include "catalogue/frmboekenrecord.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "reports/frmlijst.h"
#include "services/stijl.h"

#include "ui_frmboeken.h"
#include "ui_frmboekenafdrukken.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The form's layout per kind; any other kind text lays out as "BOEK" but for the disc count.
struct Vorm {
    const char* aard;
    const char* auteur; // nullptr: no author row
    // Whether boxes 4, 11, 7 and 13 show, in that order.
    bool uitgever, uitgever2, isbn, aantal;
    const char* jaar;
};
constexpr Vorm kVormen[] = {
    {"BOEK", "Auteur :", true, false, true, false, "Jaar :"},
    {"CD", "Artiest :", false, false, false, true, "Jaar :"},
    {"DVD", "Acteur(s) :", false, false, false, true, "Jaar :"},
    {"Tijdschrift", nullptr, false, true, false, false, "Jaargang :"},
};
// Unlike "BOEK" this layout has no ISBN and does show the count.
constexpr Vorm kAnders = {"", "Auteur :", true, false, false, true, "Jaar :"};

const Vorm& vormVan(const QString& aard)
{
    // The match is exact and case-sensitive: "CD" finds its row, "cd" falls through to kAnders.
    // The reference stays valid, as both tables last as long as the program.
    for (const Vorm& o : kVormen)
        if (aard == QLatin1String(o.aard))
            return o;
    return kAnders;
}

} // namespace

FrmBoeken::FrmBoeken(QWidget* parent)
    : BrowserScherm(
          {QStringLiteral("ITEMS"),
           QStringLiteral("Indien de waarde van het veld 'Uitgeleend' 0 (nul) is, is het item aanwezig. "
                          "Indien waarde -1 (min 1)  is, is het uitgeleend."),
           QStringLiteral("Nummer"), QStringLiteral("Er zijn geen items voorhanden."), QString(), QString(),
           true}, // the delete texts name the item: wegTeksten
          parent),
      ui(std::make_unique<Ui::FrmBoeken>()), afdrukken(std::make_unique<Ui::FrmBoekenAfdrukken>())
{
    setObjectName(QStringLiteral("frmBoeken"));
    // setupUi creates the widgets, so both calls must come before any line that uses a box or
    // button.
    ui->setupUi(formulierPagina());
    afdrukken->setupUi(afdrukPagina());
    // Ties a box to a column and to its label. Boxes 4 and 11 get no label, because a label shared
    // by two must not follow one of them; toonBijzonder handles it.
    zetVelden({{ui->txtRecord0, QStringLiteral("Nummer"), ui->lblNummer},
               {ui->txtRecord1, QStringLiteral("Titel"), ui->lblTitel},
               {ui->txtRecord2, QStringLiteral("Aard"), ui->lblAard},
               {ui->txtRecord3, QStringLiteral("Auteur"), ui->lblAuteur},
               {ui->txtRecord4, QStringLiteral("Uitgever"), nullptr}, // lblUitgever serves box 11 too
               {ui->txtRecord5, QStringLiteral("Genre"), ui->lblGenre},
               {ui->txtRecord6, QStringLiteral("Prijs"), ui->lblPrijs},
               {ui->txtRecord7, QStringLiteral("ISBN"), ui->lblISBN},
               {ui->txtRecord8, QStringLiteral("Uitgeleend"), ui->lblStatus},
               {ui->txtRecord9, QStringLiteral("Taal"), ui->lblTaal},
               {ui->txtRecord10, QStringLiteral("Doelgroep"), ui->lblDoelgroep},
               {ui->txtRecord11, QStringLiteral("Uitgever2"), nullptr},
               {ui->txtRecord12, QStringLiteral("Jaargang"), ui->lblJaar},
               {ui->txtRecord13, QStringLiteral("Aantal"), ui->lblAantal},
               {ui->txtRecord14, QStringLiteral("InvoerDatum"), ui->lblDatumInvoer}});
    alsVak(ui->txtMunt);
    for (QToolButton* knop : {afdrukken->cmdRapport1, afdrukken->cmdRapport2, afdrukken->cmdRapport3})
        Stijl::alsKnop(knop, QStyle::SP_FileDialogDetailedView);
    // The first two reports are the same list and differ only in the selection passed along.
    connect(afdrukken->cmdRapport1, &QToolButton::clicked, this,
            [this] { toonLijst(Lijst::Boeken, Lijsten::Selectie::Alles); });
    connect(afdrukken->cmdRapport2, &QToolButton::clicked, this,
            [this] { toonLijst(Lijst::Boeken, Lijsten::Selectie::ZoalsGetoond); });
    connect(afdrukken->cmdRapport3, &QToolButton::clicked, this, [this] { ToonUitgeleendeItems(this); });
    Stijl::alsKnop(afdrukken->cmdTeLaat, QStyle::SP_FileDialogDetailedView);
    connect(afdrukken->cmdTeLaat, &QToolButton::clicked, this, [this] { ToonTeLaat(this); });
    Stijl::alsKnop(afdrukken->cmdExporteren, QStyle::SP_DialogSaveButton);
    Stijl::alsKnop(afdrukken->cmdImporteren, QStyle::SP_DialogOpenButton);
    connect(afdrukken->cmdExporteren, &QToolButton::clicked, this, [this] { exporteren(QStringLiteral("Items")); });
    connect(afdrukken->cmdImporteren, &QToolButton::clicked, this,
            [this] { importeren(Importeren::Doel::Items); });
    // Comes last: boxes, columns and buttons have to be in place before rows are shown in them.
    openen(Sql::Boeken);
}

// Defaulted here and not in the class, because unique_ptr needs the complete Ui types to delete
// them, and their headers are included in this file.
FrmBoeken::~FrmBoeken() = default;

void FrmBoeken::naOpenen()
{
    // The currency sign comes from the settings and belongs to no column, which is why txtMunt is
    // missing from the field list.
    ui->txtMunt->setText(Programma::instellingen().muntTeken());
}

void FrmBoeken::toonBijzonder()
{
    // The status as a word: a lent item stands out.
    if (heeftHuidigeRij()) {
        const bool uitgeleend = recordset().waarde(QStringLiteral("Uitgeleend")).toBool();
        ui->txtRecord8->setText(uitgeleend ? QStringLiteral("uitgeleend") : QStringLiteral("aanwezig"));
        // Colour and weight are set for both states, so that going from a lent item to one that is
        // present takes the marking away again.
        QPalette p = ui->txtRecord8->palette();
        p.setColor(QPalette::Text, uitgeleend ? Stijl::Melding : Stijl::InvoerTekst);
        ui->txtRecord8->setPalette(p);
        QFont f = ui->txtRecord8->font();
        f.setBold(uitgeleend);
        ui->txtRecord8->setFont(f);
    }

    // Read from the box, not from the record set, so the layout is also chosen when there is no
    // current row.
    const Vorm& o = vormVan(ui->txtRecord2->text());
    toon(ui->txtRecord3, o.auteur != nullptr);
    // For "Tijdschrift" auteur is nullptr: box 3 is switched off and the label's text left alone.
    if (o.auteur)
        ui->lblAuteur->setText(QString::fromUtf8(o.auteur));
    toon(ui->txtRecord4, o.uitgever);
    toon(ui->txtRecord11, o.uitgever2);
    // One label for two boxes, visible when either is: shown for "BOEK" through box 4 and for
    // "Tijdschrift" through box 11, hidden for "CD" and "DVD".
    ui->lblUitgever->setVisible(o.uitgever || o.uitgever2);
    toon(ui->txtRecord7, o.isbn);
    toon(ui->txtRecord13, o.aantal);
    ui->lblJaar->setText(QString::fromUtf8(o.jaar));
}

bool FrmBoeken::magWeg(const Recordset& rij) const
{
    // toBool takes any number but 0 as true, so the stored -1 counts as lent.
    return !rij.waarde(QStringLiteral("Uitgeleend")).toBool();
}

BrowserScherm::WegTeksten FrmBoeken::wegTeksten(const Recordset& rij) const
{
    // A CD is no book: the kind, the number and the title say which item is meant.
    QString item = Catalogus::benaming(rij.tekst(QStringLiteral("Aard")), rij.tekst(QStringLiteral("Nummer")),
                                       rij.tekst(QStringLiteral("Titel")));
    // Built before the capital is set below, because here the name stands in mid-sentence; in the
    // later texts it opens the sentence.
    const QString vraag =
        QStringLiteral("Ben je zeker dat je ") + item + QStringLiteral(" wil verwijderen ?");
    // Needs a name of at least one character.
    item[0] = item[0].toUpper();
    // The order has to match the members of WegTeksten: the question, the confirmation, then the
    // heading and explanation for a lent item.
    return {vraag, item + QStringLiteral(" werd verwijderd."), QStringLiteral("  DIT ITEM IS UITGELEEND."),
            item + QStringLiteral(" is uitgeleend: verwijderen kan pas na het inleveren.")};
}

Verwijdering FrmBoeken::verwijder(qint64 rowid)
{
    // A Catalogus made for this one call on the shared storage; its verdict goes back unchanged.
    return Catalogus(Programma::opslag()).verwijder(rowid);
}

void FrmBoeken::wijzigen(bool toevoegen)
{
    // The template argument picks the editor screen for items, and the flag is passed through as
    // it came.
    openEditor<FrmBoekenRecord>(toevoegen);
}
