/*
 * Runs the lending screen: staff pick a member, pick an item and lend it, and can take the
 * membership fee on the way. A picker hands back only a row's identity; the session looks after
 * the rest and signals a change, and toonLid and toonItem then fill the fields from what the
 * session holds. After a choice, a clearing or a loan, volgendeStap places the focus for the next
 * Enter. Refusals come back as results, which the click handlers turn into messages.
 */
#include "circulation/frmuitlenen.h"
#include "ui_frmuitlenen.h"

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

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <utility>

namespace {

// Dark red and bold while something is due, else the field's own colour.
void markeer(QLineEdit* veld, const QString& tekst, bool teBetalen)
{
    // Colour and weight are set on every call, also when nothing is due, so the mark left by an
    // earlier member disappears again.
    veld->setText(tekst);
    // The palette and, below, the font are copies: a change shows only once the copy is set back
    // on the field.
    QPalette p = veld->palette();
    p.setColor(QPalette::Text,
               teBetalen ? Lidgeld::kleur(Lidgeld::NogNietBetaald) : Lidgeld::kleur(Lidgeld::InOrde));
    veld->setPalette(p);
    QFont f = veld->font();
    f.setBold(teBetalen);
    veld->setFont(f);
}

} // namespace

FrmUitlenen::FrmUitlenen(QWidget* parent)
    : BalieScherm(parent), ui(std::make_unique<Ui::FrmUitlenen>()),
      m_sessie(Programma::opslag(), Programma::instellingen())
{
    // The widgets exist only after setupUi, so the member pointers are filled after it. They are
    // children of this form, which deletes them; nothing here may delete them itself.
    ui->setupUi(this);
    txtLid = ui->txtLid;
    txtNaam = ui->txtNaam;
    txtStatus = ui->txtStatus;
    txtAantal = ui->txtAantal;
    txtLidgeld = ui->txtLidgeld;
    txtSchuld = ui->txtSchuld;
    txtTeLaat = ui->txtTeLaat;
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
                         txtDatumInleveren, txtAantal, txtLidgeld, txtSchuld, txtTeLaat})
        Stijl::alsLeesVeld(v);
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

    // In this file these two signals are the only way to toonLid and toonItem. They must be
    // connected before the cmdWissen_Click below, or a signal sent during that first clearing
    // would be missed.
    connect(&m_sessie, &UitleenSessie::lidGewijzigd, this, &FrmUitlenen::toonLid);
    connect(&m_sessie, &UitleenSessie::itemGewijzigd, this, &FrmUitlenen::toonItem);

    lblMunt->setText(Programma::instellingen().muntTeken());
    // A new screen starts through the same route as the WISSEN button, so both give the same
    // state.
    cmdWissen_Click();
}

FrmUitlenen::~FrmUitlenen() = default;

void FrmUitlenen::keyPressEvent(QKeyEvent* e)
{
    // Enter presses the button that has the focus, otherwise the member button (the default);
    // Escape closes, as on the desk of old.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // When volgendeStap gave the focus to the form itself, or a text field has it, the cast
        // yields null and Enter falls through to cmdLid. A focused button that is disabled or
        // hidden falls through in the same way.
        auto* knop = qobject_cast<QAbstractButton*>(focusWidget());
        if (knop && knop->isEnabled() && knop->isVisible() && isAncestorOf(knop))
            knop->click();
        else if (cmdLid->isEnabled())
            cmdLid->click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Reads the flag and clears it in one go: after a picker was closed with Escape, one
        // further Escape is swallowed here, and the one after that closes the screen.
        if (std::exchange(m_escapeVanKiezer, false))
            return;
        cmdSluiten->click();
        return;
    }
    // Another key in between shows that staff are working on this screen again, so the next Escape
    // may close it.
    m_escapeVanKiezer = false;
    QWidget::keyPressEvent(e);
}

// With a member at the maximum and no item, cmdBoek is disabled, so the last branch gives the
// focus to the form and Enter opens the member picker. The same happens with an item but no
// member.
void FrmUitlenen::volgendeStap()
{
    // The focus goes to the button of the next step, so the desk works with Enter and a scanner:
    // the item after the member, UITLENEN after the item; the screen itself gives ZOEK HET LID.
    if (m_sessie.lid() && !m_sessie.item() && cmdBoek->isEnabled())
        cmdBoek->setFocus();
    else if (m_sessie.lid() && m_sessie.item())
        cmdUitlenen->setFocus();
    else
        setFocus();
}

// Every field is written with or without a member, so nothing of the previous one stays behind. It
// ends with toonLimiet because volgendeStap relies on cmdBoek being enabled or not.
void FrmUitlenen::toonLid()
{
    const auto& lid = m_sessie.lid();
    txtLid->setText(lid ? lid->lidnummer : QString());
    txtNaam->setText(lid ? lid->naam : QString());
    txtStatus->setText(lid ? lid->status : QString());
    txtAantal->setText(lid ? QString::number(lid->aantalOntleend) : QString());
    const QString woord = m_sessie.lidgeldWoord();
    markeer(txtLidgeld, woord, Lidgeld::moetBetalen(woord));
    // A debt of 0 is shown as an amount in the normal colour, a higher one is marked, and without
    // a member the field is empty. The test on lid comes first because there is nothing to read
    // without one.
    markeer(txtSchuld, lid ? Omzetten::geldTekst(lid->schuld) : QString(), lid && lid->schuld > 0);
    markeer(txtTeLaat, lid ? QString::number(lid->aantalTeLaat) : QString(), lid && lid->aantalTeLaat > 0);
    lblLidgeld->setText(lid ? Omzetten::geldTekst(lid->lidgeld) : QString());
    fraLidgeld->setVisible(m_sessie.lidgeldTeBetalen());
    toonLimiet();
}

void FrmUitlenen::toonItem()
{
    const auto& item = m_sessie.item();
    txtBoek->setText(item ? item->nummer : QString());
    txtTitel->setText(item ? item->titel : QString());
    txtAard->setText(item ? item->aard : QString());
    // The dates belong to the session, not to the item, so they are written even when no item is
    // chosen.
    txtDatumOntlenen->setText(Omzetten::datumLang(m_sessie.datumOntlenen()));
    txtDatumInleveren->setText(Omzetten::datumLang(m_sessie.datumInleveren()));
}

// Empties no field itself; that is left to toonLid and toonItem.
void FrmUitlenen::cmdWissen_Click()
{
    m_sessie.wis();
    volgendeStap();
}

void FrmUitlenen::toonLimiet()
{
    // Both branches set the label and the button, so a member below the maximum gets back the
    // button that the previous one had lost.
    if (m_sessie.maximumBereikt()) {
        toonLimietLabel();
        cmdBoek->setEnabled(false);
    } else {
        lblMaxAantal->setVisible(false);
        cmdBoek->setEnabled(true);
    }
}

// Separate from toonLimiet because a refused loan shows the warning too; this part leaves cmdBoek
// as it is.
void FrmUitlenen::toonLimietLabel()
{
    lblMaxAantal->setText(QStringLiteral("Het MAXIMUM aantal ontleningen is ") +
                          QString::number(m_sessie.maximum()) +
                          QStringLiteral(".  Dit lid kan geen item meer ontlenen !"));
    lblMaxAantal->setVisible(true);
}

void FrmUitlenen::cmdLid_Click()
{
    // Closing the picker without a choice leaves the screen exactly as it was.
    FrmSelecteren kiezer(1, 0, this);
    kiezer.lblInfo->setText(
        QStringLiteral("Kies een LID door op een veld te klikken.  Klik dan op de knop 'KIEZEN'."));
    kiezer.exec();
    // Taken over after every picker, so a choice made without Escape also clears an older flag.
    m_escapeVanKiezer = kiezer.GeslotenMetEscape;
    if (kiezer.ItemGekozen) {
        // ItemGekozen can be true while GekozenId is 0, when the picker could not read the row's
        // identity, so the result has to be checked.
        if (const auto gekozen = m_sessie.kiesLid(kiezer.GekozenId); !gekozen)
            ToonFoutmelding(gekozen.fout().nummer, gekozen.fout().omschrijving);
    }
    volgendeStap();
}

void FrmUitlenen::cmdBoek_Click()
{
    // Mode 2 with filter 1 offers only items that are not on loan. No member is needed yet: the
    // item may be chosen first.
    FrmSelecteren kiezer(2, 1, this);
    kiezer.lblInfo->setText(
        QStringLiteral("Kies een ITEM (BOEK, CD, DVD, Tijdschrift) door op een veld te klikken. Klik "
                       "dan op de knop 'KIEZEN'."));
    kiezer.exec();
    m_escapeVanKiezer = kiezer.GeslotenMetEscape;
    if (kiezer.ItemGekozen) {
        if (const auto gekozen = m_sessie.kiesItem(kiezer.GekozenId); !gekozen)
            ToonFoutmelding(gekozen.fout().nummer, gekozen.fout().omschrijving);
    }
    volgendeStap();
}

void FrmUitlenen::cmdUitlenen_Click()
{
    // Pressed too early, the button only moves the focus to the field still empty, without a
    // message.
    if (!m_sessie.lid()) {
        txtLid->setFocus();
        return;
    }
    if (!m_sessie.item()) {
        txtBoek->setFocus();
        return;
    }
    // Copied before leen(), because the session may change its member and item during the loan
    // while the messages below still need both numbers.
    const QString lid = m_sessie.lid()->lidnummer, item = m_sessie.item()->nummer;
    const auto uitkomst = m_sessie.leen();
    if (!uitkomst) {
        const BalieFout& f = uitkomst.fout();
        // The two refusals staff can expect get their own explanation; everything else is shown
        // with its number and description. In each case the screen stays open.
        switch (f.soort) {
        case BalieFout::MaximumBereikt:
            MessageBox::information(this, QStringLiteral("  EVEN OPLETTEN."),
                                    QStringLiteral("Er mogen slechts ") +
                                        QString::number(m_sessie.maximum()) +
                                        QStringLiteral(" items ontleend worden !"));
            toonLimietLabel();
            break;
        case BalieFout::ItemUitgeleend:
            MessageBox::information(
                this, QStringLiteral("  EVEN OPLETTEN."),
                QStringLiteral("Het item ") + item +
                    QStringLiteral(" is al uitgeleend.\nHet kan pas opnieuw uitgeleend worden als het "
                                   "ingeleverd is."));
            volgendeStap();
            break;
        default:
            ToonFoutmelding(f.nummer, f.omschrijving);
        }
        return;
    }

    const auto antwoord =
        MessageBox::show(this, MessageBox::Information, QStringLiteral("Lendix"),
                         QStringLiteral("Het item ") + item + QStringLiteral(" werd uitgeleend aan ") + lid +
                             QStringLiteral(".\nWil je nog een item uitlenen aan dit lid ?"),
                         MessageBox::Ja | MessageBox::Nee, MessageBox::Ja);
    // Ja keeps the member. If the session then holds no item, the focus goes to cmdBoek, or to the
    // form when this loan brought the member to the maximum.
    if (antwoord == MessageBox::Ja)
        volgendeStap();
    else
        cmdSluiten_Click(); // leaving this way reminds of an unpaid fee too
}

void FrmUitlenen::cmdSluiten_Click()
{
    if (m_sessie.herinneringBijSluiten()) {
        const auto antwoord =
            MessageBox::show(this, MessageBox::Information, QStringLiteral("HERINNERING !"),
                             QStringLiteral("Het lidgeld werd nog niet betaald !\nWil je het lidgeld nu "
                                            "betalen ?"),
                             MessageBox::Ja | MessageBox::Nee, MessageBox::Ja);
        // Ja cancels the closing and puts the focus on cmdBetalen, so that Enter pays at once;
        // with Nee the screen closes with the fee still open.
        if (antwoord == MessageBox::Ja) {
            fraLidgeld->setVisible(true);
            cmdBetalen->setFocus();
            return;
        }
    }
    sluit();
}

void FrmUitlenen::cmdBetalen_Click()
{
    // Read before the payment, and empty without a member; whether anything can be paid is left to
    // betaalLidgeld.
    const QString lid = m_sessie.lid() ? m_sessie.lid()->lidnummer : QString();
    const auto uitkomst = m_sessie.betaalLidgeld();
    if (!uitkomst) {
        // Nothing being due is an ordinary answer, so it appears as information and not as an
        // error.
        if (uitkomst.fout().soort == BalieFout::NietsVerschuldigd)
            MessageBox::information(this, QStringLiteral("  EVEN OPLETTEN."), uitkomst.fout().omschrijving);
        else
            ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
        return;
    }
    // Reached only when the payment succeeded, so a refused one never gets this far.
    DrukBetaling(this, m_sessie.bonRegels(), lid);
}

void FrmUitlenen::cmdRekenen_Click()
{
    StartRekenmachine(this);
}
