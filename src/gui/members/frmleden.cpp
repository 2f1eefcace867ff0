/*
 * Shows the member register in a browser screen whose frame, grid and record set come from
 * BrowserScherm. The constructor fills two pages, one with the record form and one with the print
 * buttons, ties the boxes to columns and then opens the set. The overrides add what is special to
 * members: toonBijzonder sets the photo area, the e-mail button and the fee word for the current
 * row, and bijVraag, verwijder and wijzigen handle deleting and editing. The photo is read only
 * when its button is clicked, so moving through the rows does not load pictures.
 */
#include "members/frmleden.h"

#include "common/lidgeld.h"
#include "data/fout.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/verwijderen.h"
#include "members/frmledenrecord.h"
#include "members/ledenregister.h"
#include "reports/frmlijst.h"
#include "services/desktopshell.h"
#include "services/klok.h"
#include "reports/frmlijst.h"
#include "services/stijl.h"

#include "ui_frmleden.h"
#include "ui_frmledenafdrukken.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

FrmLeden::FrmLeden(QWidget* parent)
    : BrowserScherm(
          {QStringLiteral("LEDEN"),
           QStringLiteral("Indien het veld 'Foto' tekens bevat, is er een foto van het lid voorhanden."),
           QStringLiteral("Lidnummer"), QStringLiteral("Er zijn geen leden aanwezig in de database."),
           QStringLiteral("Ben je zeker dat je dit lid wil verwijderen ?"),
           QStringLiteral("Het lid werd verwijderd."), false, true},
          parent),
      ui(std::make_unique<Ui::FrmLeden>()), afdrukken(std::make_unique<Ui::FrmLedenAfdrukken>())
{
    setObjectName(QStringLiteral("frmLeden"));
    // Both layouts are built on pages the base supplies. This has to come first, because
    // everything below uses the widgets made here.
    ui->setupUi(formulierPagina());
    afdrukken->setupUi(afdrukPagina());
    // There is no box 6: the photo is shown only on request.
    zetVelden({{ui->txtRecord0, QStringLiteral("Lidnummer"), ui->lblNummer},
               {ui->txtRecord1, QStringLiteral("Naam"), ui->lblNaam},
               {ui->txtRecord2, QStringLiteral("Voornaam"), ui->lblVoornaam},
               {ui->txtRecord3, QStringLiteral("Status"), ui->lblStatus},
               {ui->txtRecord4, QStringLiteral("Geboren"), ui->lblGeboren},
               {ui->txtRecord5, QStringLiteral("Geslacht"), ui->lblGeslacht},
               {ui->txtRecord7, QStringLiteral("Adres"), ui->lblAdres},
               {ui->txtRecord8, QStringLiteral("Postcode"), ui->lblPostcode},
               {ui->txtRecord9, QStringLiteral("Woonplaats"), ui->lblWoonplaats},
               {ui->txtRecord10, QStringLiteral("Telefoon"), ui->lblTelefoon},
               {ui->txtRecord11, QStringLiteral("EMail"), ui->lblEMailVeld},
               {ui->txtRecord12, QStringLiteral("InvoerDatum"), ui->lblDatumInvoer}});
    alsVak(ui->txtLidgeld);
    Stijl::alsKnop(ui->cmdFotoTonen, QStyle::SP_DirOpenIcon);
    Stijl::alsKnop(ui->cmdEMail, QStyle::SP_CommandLink);
    Stijl::houdPlaats(ui->cmdFotoTonen);
    Stijl::houdPlaats(ui->shpEMail);
    connect(ui->cmdFotoTonen, &QToolButton::clicked, this, &FrmLeden::cmdFotoTonen_Click);
    connect(ui->cmdEMail, &QToolButton::clicked, this, &FrmLeden::cmdEMail_Click);
    for (int n = 1; n <= 5; ++n) {
        // The five report buttons are looked up by name, cmdRapport1 to cmdRapport5. The pointer
        // is used at once without a test, so a button renamed in the form must be renamed here
        // too. The lambda copies n, so each button keeps its own number.
        auto* knop = afdrukPagina()->findChild<QToolButton*>(QStringLiteral("cmdRapport%1").arg(n));
        Stijl::alsKnop(knop, QStyle::SP_FileDialogDetailedView);
        connect(knop, &QToolButton::clicked, this, [this, n] { rapport(n); });
    }
    Stijl::alsKnop(afdrukken->cmdTeLaat, QStyle::SP_FileDialogDetailedView);
    connect(afdrukken->cmdTeLaat, &QToolButton::clicked, this, [this] { ToonTeLaat(this); });
    Stijl::alsKnop(afdrukken->cmdKasboek, QStyle::SP_FileDialogDetailedView);
    connect(afdrukken->cmdKasboek, &QToolButton::clicked, this, [this] { ToonKasboek(this); });
    Stijl::alsKnop(afdrukken->cmdExporteren, QStyle::SP_DialogSaveButton);
    Stijl::alsKnop(afdrukken->cmdImporteren, QStyle::SP_DialogOpenButton);
    connect(afdrukken->cmdExporteren, &QToolButton::clicked, this, [this] { exporteren(QStringLiteral("Leden")); });
    connect(afdrukken->cmdImporteren, &QToolButton::clicked, this,
            [this] { importeren(Importeren::Doel::Leden); });
    // Comes last, so that the boxes, buttons and connections are in place before the set is
    // opened.
    openen(Sql::Leden);
}

// Defined here because the header only forward declares the two Ui classes, and unique_ptr needs
// the complete types to delete them.
FrmLeden::~FrmLeden() = default;

void FrmLeden::toonBijzonder()
{
    // Every move shows the button again and no photo: a photo never stays beside another member.
    ui->Foto3->Reset();
    ui->cmdFotoTonen->setVisible(true);

    // Judged by the text in the box: without an address the button, its shape and its label all
    // disappear, so cmdEMail_Click is not offered for an empty recipient.
    const bool email = !ui->txtRecord11->text().isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(ui->cmdEMail), static_cast<QWidget*>(ui->shpEMail),
                       static_cast<QWidget*>(ui->lblEMail)})
        w->setVisible(email);

    // Cleared before both early returns below, so that the fee word of the previous member cannot
    // stay when there is no row or a column cannot be read.
    ui->txtLidgeld->clear();
    if (!heeftHuidigeRij())
        return;
    const Recordset& rs = recordset();
    QString woord;
    try {
        woord = Lidgeld::BepaalLidgeldStatus(
            rs.waarde(QStringLiteral("Lidgeld")).toDouble(), rs.waarde(QStringLiteral("Betaald2")).toBool(),
            rs.waarde(QStringLiteral("DatumVerlopen")).toDate(), Klok::vandaag());
    } catch (const Fout&) {
        return; // a column the set lacks leaves the word out
    }
    // Colour and weight are both derived from the word itself. The palette and the font are
    // changed as copies, so they have to be set back on the box to take effect.
    ui->txtLidgeld->setText(woord);
    QPalette p = ui->txtLidgeld->palette();
    p.setColor(QPalette::Text, Lidgeld::kleur(woord));
    ui->txtLidgeld->setPalette(p);
    QFont f = ui->txtLidgeld->font();
    f.setBold(Lidgeld::vet(woord));
    ui->txtLidgeld->setFont(f);
}

void FrmLeden::cmdFotoTonen_Click()
{
    // Hidden before anything is read, so the button also goes away when the member has no photo.
    // The next call of toonBijzonder brings it back.
    ui->cmdFotoTonen->setVisible(false);
    ui->Foto3->Reset();
    if (!heeftHuidigeRij())
        return;
    try {
        Recordset& rs = recordset();
        const int kolom = rs.kolomIndex(QStringLiteral("Foto"));
        // A size of 0 means that no photo is stored, and the area then stays as Reset left it.
        if (rs.grootte(kolom) > 0)
            ui->Foto3->LadenFotoBestand(rs, kolom);
    } catch (const Fout&) {
        // No photo to read: the area stays empty.
    }
}

void FrmLeden::cmdEMail_Click()
{
    // The address is not checked; a mail program that does not start is not reported.
    DesktopShell::openAddress(QStringLiteral("mailto:") + ui->txtRecord11->text());
}

QStringList FrmLeden::bijVraag(const Recordset& rij)
{
    const auto regels =
        Ledenregister(Programma::opslag()).bijVerwijderen(rij.tekst(QStringLiteral("Lidnummer")));
    // The register hands a failure back as a result. It is thrown on as a Fout with the same
    // number and description, so waarde() is read only after success.
    if (!regels)
        throw Fout(regels.fout().nummer, regels.fout().omschrijving);
    return regels.waarde();
}

// The row is deleted by its rowid, whereas bijVraag looks the member up by Lidnummer.
Verwijdering FrmLeden::verwijder(qint64 rowid)
{
    // A member goes whatever loans, fines or fee are open; the loans keep the member's number.
    return VerwijderRij(Programma::opslag(), QStringLiteral("tblLeden"), rowid);
}

// The same editor serves both cases: with toevoegen true it adds a member, otherwise it changes an
// existing one.
void FrmLeden::wijzigen(bool toevoegen)
{
    openEditor<FrmLedenRecord>(toevoegen);
}

void FrmLeden::rapport(int knop)
{
    using Lijsten::Selectie;
    // Per button 1 to 5; the two filters stay on the browser's set afterwards.
    static const std::pair<Lijst, Selectie> keuzes[] = {{Lijst::Leden, Selectie::Alles},
                                                        {Lijst::Leden, Selectie::ZoalsGetoond},
                                                        {Lijst::Boetes, Selectie::OpenBoetes},
                                                        {Lijst::Leden2, Selectie::Alles},
                                                        {Lijst::Lidgeld, Selectie::OpenLidgelden}};
    // Buttons count from 1 and the table from 0: button 3 takes entry 2, the fines list with only
    // the open fines. There is no range check, so knop must be 1 to 5, as the constructor's loop
    // passes it. A sixth button needs a sixth entry.
    toonLijst(keuzes[knop - 1].first, keuzes[knop - 1].second);
}
