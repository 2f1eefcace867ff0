#include "circulation/frmuitlenen.h"
#include "ui_frmuitlenen.h"

#include "circulation/balie.h"
#include "circulation/bonnen.h"
#include "circulation/drukbetaling.h"
#include "circulation/frmselecteren.h"
#include "common/lidgeld.h"
#include "common/rekenmachine.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "common/modlendix.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

int getal(const QLineEdit* veld)
{
    return int(Omzetten::rondBankiers(Omzetten::geld(veld->text()).value_or(0), 0));
}

} // namespace

FrmUitlenen::FrmUitlenen(QWidget* parent) : BalieScherm(parent), ui(std::make_unique<Ui::FrmUitlenen>())
{
    ui->setupUi(this);
    txtLid = ui->txtLid;
    txtNaam = ui->txtNaam;
    txtStatus = ui->txtStatus;
    txtAantal = ui->txtAantal;
    txtLidgeld = ui->txtLidgeld;
    txtLidgeld2 = ui->txtLidgeld2;
    txtBetaald = ui->txtBetaald;
    txtVernieuwen = ui->txtVernieuwen;
    txtMaxAantal = ui->txtMaxAantal;
    txtBoek = ui->txtBoek;
    txtTitel = ui->txtTitel;
    txtAard = ui->txtAard;
    txtDatumOntlenen = ui->txtDatumOntlenen;
    txtDatumInleveren = ui->txtDatumInleveren;
    lblMaxAantal = ui->lblMaxAantal;
    cmdLid = ui->cmdLid;
    cmdBoek = ui->cmdBoek;
    cmdUitlenen = ui->cmdUitlenen;
    cmdWissen = ui->cmdWissen;
    cmdSluiten = ui->cmdSluiten;
    fraLidgeld = ui->fraLidgeld;
    lblLidgeld = ui->lblLidgeld;
    lblMunt = ui->lblMunt;
    cmdBetalen = ui->cmdBetalen;
    cmdRekenen = ui->cmdRekenen;

    // What a form cannot say: the program's colours and the pictures on the buttons.
    Stijl::melding(ui->lblUitleg);
    Stijl::melding(lblMaxAantal);
    Stijl::alsTitel(ui->lblScherm);
    for (QLineEdit* v : {txtLid, txtStatus, txtNaam, txtBoek, txtAard, txtTitel, txtDatumOntlenen,
                         txtDatumInleveren, txtAantal, txtLidgeld})
        Stijl::alsLeesVeld(v);
    for (QLineEdit* v : {txtLidgeld2, txtBetaald, txtVernieuwen, txtMaxAantal}) {
        Stijl::alsLeesVeld(v);
        v->setVisible(false); // they only carry the member's fee values and the maximum
    }
    Stijl::alsKnop(cmdLid, QStyle::SP_FileDialogContentsView, 20);
    Stijl::alsKnop(cmdBoek, QStyle::SP_FileDialogContentsView, 20);
    Stijl::alsKnop(cmdBetalen, QStyle::SP_DialogApplyButton);
    Stijl::alsKnop(cmdRekenen, QStyle::SP_ComputerIcon);
    Stijl::alsKnop(cmdUitlenen, QStyle::SP_ArrowRight);
    Stijl::alsKnop(cmdWissen, QStyle::SP_DialogResetButton);
    Stijl::alsKnop(cmdSluiten, QStyle::SP_DialogCloseButton);
    // The frame and the warning come and go without moving anything else.
    lblMaxAantal->setVisible(false);
    fraLidgeld->setVisible(false);
    Stijl::houdPlaats(fraLidgeld);
    Stijl::houdPlaats(lblMaxAantal);

    connect(cmdLid, &QToolButton::clicked, this, &FrmUitlenen::cmdLid_Click);
    connect(cmdBoek, &QToolButton::clicked, this, &FrmUitlenen::cmdBoek_Click);
    connect(cmdUitlenen, &QToolButton::clicked, this, &FrmUitlenen::cmdUitlenen_Click);
    connect(cmdWissen, &QToolButton::clicked, this, &FrmUitlenen::cmdWissen_Click);
    connect(cmdSluiten, &QToolButton::clicked, this, &FrmUitlenen::cmdSluiten_Click);
    connect(cmdBetalen, &QToolButton::clicked, this, &FrmUitlenen::cmdBetalen_Click);
    connect(cmdRekenen, &QToolButton::clicked, this, &FrmUitlenen::cmdRekenen_Click);

    const Instellingen& instellingen = Programma::instellingen();
    txtMaxAantal->setText(QString::number(instellingen.maxAantal()));
    lblMunt->setText(instellingen.muntTeken());
    cmdWissen_Click();
}

FrmUitlenen::~FrmUitlenen() = default;

void FrmUitlenen::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the button that has the focus, otherwise the member button (the default);
    // Escape closes, as on the desk of old.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        auto* knop = qobject_cast<QAbstractButton*>(focusWidget());
        if (knop && knop->isEnabled() && knop->isVisible() && isAncestorOf(knop))
            knop->click();
        else if (cmdLid->isEnabled())
            cmdLid->click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        cmdSluiten->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrmUitlenen::volgendeStap()
{
    // The focus goes to the button of the next step, so the desk works with Enter and a scanner:
    // the item after the member, UITLENEN after the item; the screen itself gives ZOEK HET LID.
    if (!txtLid->text().isEmpty() && txtBoek->text().isEmpty() && cmdBoek->isEnabled())
        cmdBoek->setFocus();
    else if (!txtLid->text().isEmpty() && !txtBoek->text().isEmpty())
        cmdUitlenen->setFocus();
    else
        setFocus();
}

void FrmUitlenen::wisItem()
{
    txtTitel->clear();
    txtBoek->clear();
    txtAard->clear();
    const QDate vandaag = Klok::vandaag();
    txtDatumOntlenen->setText(Omzetten::datumLang(vandaag));
    txtDatumInleveren->setText(
        Omzetten::datumLang(vandaag.addDays(Programma::instellingen().uitleenTermijn())));
}

void FrmUitlenen::cmdWissen_Click()
{
    for (QLineEdit* v :
         {txtLid, txtStatus, txtNaam, txtAantal, txtLidgeld, txtLidgeld2, txtBetaald, txtVernieuwen})
        v->clear();
    lblMaxAantal->setVisible(false);
    fraLidgeld->setVisible(false);
    wisItem();
    toonLimiet();
    volgendeStap();
}

void FrmUitlenen::toonLimiet()
{
    const int maximum = getal(txtMaxAantal);
    if (!txtAantal->text().isEmpty() && getal(txtAantal) == maximum) {
        toonLimietLabel(maximum);
        cmdBoek->setEnabled(false);
    } else {
        lblMaxAantal->setVisible(false);
        cmdBoek->setEnabled(true);
    }
}

QString FrmUitlenen::lidgeldWoord() const
{
    return txtLidgeld->text();
}

void FrmUitlenen::toonLidgeldStatus()
{
    if (txtLid->text().isEmpty())
        return;
    const double bedrag = Omzetten::geld(txtLidgeld2->text()).value_or(0);
    lblLidgeld->setText(Omzetten::geldTekst(bedrag));
    const QString woord = Lidgeld::BepaalLidgeldStatus(
        bedrag, Omzetten::jaNee(txtBetaald->text()), Omzetten::datum(txtVernieuwen->text()), Klok::vandaag());
    txtLidgeld->setText(woord);
    QPalette p = txtLidgeld->palette();
    p.setColor(QPalette::Text, Lidgeld::kleur(woord));
    txtLidgeld->setPalette(p);
    QFont f = txtLidgeld->font();
    f.setBold(Lidgeld::vet(woord));
    txtLidgeld->setFont(f);
    fraLidgeld->setVisible(Lidgeld::moetBetalen(woord));
}

void FrmUitlenen::cmdLid_Click()
{
    // Closing the picker without a choice leaves the screen exactly as it was.
    QList<QPair<QLineEdit*, QString>> voor;
    for (QLineEdit* v : findChildren<QLineEdit*>())
        voor.append({v, v->text()});
    const bool maxZichtbaar = lblMaxAantal->isVisible(), fraZichtbaar = fraLidgeld->isVisible();

    for (QLineEdit* v : {txtAantal, txtTitel, txtBoek, txtAard})
        v->clear();
    lblMaxAantal->setVisible(false);
    fraLidgeld->setVisible(false);

    FrmSelecteren kiezer(1, 0, this);
    kiezer.lblInfo->setText(
        QStringLiteral("Kies een LID door op een veld te klikken.  Klik dan op de knop 'KIEZEN'."));
    kiezer.exec();
    if (!kiezer.ItemGekozen) {
        for (const auto& [veld, tekst] : voor)
            veld->setText(tekst);
        lblMaxAantal->setVisible(maxZichtbaar);
        fraLidgeld->setVisible(fraZichtbaar);
        volgendeStap();
        return;
    }
    txtLid->setText(kiezer.gekozen(QStringLiteral("Lidnummer")));
    txtNaam->setText(kiezer.gekozen(QStringLiteral("Naam")) + QLatin1Char(' ') +
                     kiezer.gekozen(QStringLiteral("Voornaam")));
    txtStatus->setText(kiezer.gekozen(QStringLiteral("Status")));
    const QString aantal = kiezer.gekozen(QStringLiteral("AantalOntleend"));
    txtAantal->setText(aantal.isEmpty() ? QStringLiteral("0") : aantal);
    txtLidgeld2->setText(kiezer.gekozen(QStringLiteral("Lidgeld")));
    txtBetaald->setText(kiezer.gekozen(QStringLiteral("Betaald2")));
    txtVernieuwen->setText(kiezer.gekozen(QStringLiteral("DatumVerlopen")));
    toonLidgeldStatus();
    toonLimiet();
    volgendeStap();
}

void FrmUitlenen::cmdBoek_Click()
{
    FrmSelecteren kiezer(2, 1, this);
    kiezer.lblInfo->setText(
        QStringLiteral("Kies een ITEM (BOEK, CD, DVD, Tijdschrift) door op een veld te klikken. Klik "
                       "dan op de knop 'KIEZEN'."));
    kiezer.exec();
    if (kiezer.ItemGekozen) {
        txtBoek->setText(kiezer.gekozen(QStringLiteral("Nummer")));
        txtTitel->setText(kiezer.gekozen(QStringLiteral("Titel")));
        txtAard->setText(kiezer.gekozen(QStringLiteral("Aard")));
    }
    toonLimiet();
    volgendeStap();
}

void FrmUitlenen::toonMaximum(int maximum)
{
    MessageBox::information(this, QStringLiteral("  EVEN OPLETTEN."),
                            QStringLiteral("Er mogen slechts ") + QString::number(maximum) +
                                QStringLiteral(" items ontleend worden !"));
    toonLimietLabel(maximum);
}

void FrmUitlenen::toonLimietLabel(int maximum)
{
    lblMaxAantal->setText(QStringLiteral("Het MAXIMUM aantal ontleningen is ") + QString::number(maximum) +
                          QStringLiteral(".  Dit lid kan geen item meer ontlenen !"));
    lblMaxAantal->setVisible(true);
}

void FrmUitlenen::cmdUitlenen_Click()
{
    if (txtLid->text().isEmpty()) {
        txtLid->setFocus();
        return;
    }
    if (txtBoek->text().isEmpty()) {
        txtBoek->setFocus();
        return;
    }
    toonLimiet();
    const QString voor = txtAantal->text();
    const int maximum = getal(txtMaxAantal);

    // The desk counts from what the file holds, not from the count on screen: another screen may
    // have lent or taken back an item of this member meanwhile.
    const QString lid = txtLid->text(), item = txtBoek->text();
    const auto uitkomst = Balie(Programma::verbinding()).leen(lid, item, Klok::vandaag(), maximum);
    if (!uitkomst) {
        const BalieFout& f = uitkomst.fout();
        switch (f.soort) {
        case BalieFout::MaximumBereikt:
            txtAantal->setText(QString::number(f.aantal));
            toonMaximum(maximum);
            break;
        case BalieFout::ItemUitgeleend:
            MessageBox::information(
                this, QStringLiteral("  EVEN OPLETTEN."),
                QStringLiteral("Het item ") + item +
                    QStringLiteral(" is al uitgeleend.\nHet kan pas opnieuw uitgeleend worden als het "
                                   "ingeleverd is."));
            wisItem();
            toonLimiet();
            volgendeStap();
            break;
        default:
            txtAantal->setText(voor);
            ToonFoutmelding(f.nummer, f.omschrijving);
        }
        return;
    }
    txtAantal->setText(QString::number(uitkomst->aantalOntleend));

    const auto antwoord =
        MessageBox::show(this, MessageBox::Information, QStringLiteral("Lendix"),
                         QStringLiteral("Het item ") + item + QStringLiteral(" werd uitgeleend aan ") + lid +
                             QStringLiteral(".\nWil je een nog een item uitlenen aan dit lid ?"),
                         MessageBox::Ja | MessageBox::Nee, MessageBox::Ja);
    if (antwoord == MessageBox::Ja) {
        wisItem();
        toonLimiet();
        volgendeStap();
    } else {
        sluit();
    }
}

void FrmUitlenen::cmdSluiten_Click()
{
    if (!txtLid->text().isEmpty() && Lidgeld::moetBetalen(lidgeldWoord())) {
        const auto antwoord =
            MessageBox::show(this, MessageBox::Information, QStringLiteral("HERINNERING !"),
                             QStringLiteral("Het lidgeld werd nog niet betaald !\nWil je het lidgeld nu "
                                            "betalen ?"),
                             MessageBox::Ja | MessageBox::Nee, MessageBox::Ja);
        if (antwoord == MessageBox::Ja) {
            fraLidgeld->setVisible(true);
            return;
        }
    }
    sluit();
}

void FrmUitlenen::cmdBetalen_Click()
{
    fraLidgeld->setVisible(false);
    const auto uitkomst =
        Balie(Programma::verbinding()).betaalLidgeld(txtLid->text(), lidgeldWoord() == Lidgeld::TeVernieuwen);
    if (!uitkomst) {
        ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
        fraLidgeld->setVisible(true);
        return;
    }
    txtLidgeld2->setText(Omzetten::geldTekst(uitkomst->lidgeld));
    txtBetaald->setText(uitkomst->betaald2 ? QStringLiteral("Waar") : QStringLiteral("Onwaar"));
    txtVernieuwen->setText(Omzetten::datumKort(uitkomst->datumVerlopen));
    toonLidgeldStatus();
    DrukBetaling(this,
                 Bonnen::lidgeldBon(BonKop(), txtNaam->text(), Klok::vandaag(), uitkomst->lidgeld,
                                    Programma::instellingen().muntTeken()),
                 txtLid->text());
}

void FrmUitlenen::cmdRekenen_Click()
{
    StartRekenmachine(this);
}
