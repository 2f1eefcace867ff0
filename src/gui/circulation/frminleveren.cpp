/*
 * Runs the return desk as a view on one InleverSessie: the buttons hand their choice to the
 * session, its signals lead to a single redraw, and the redraw reads the session's state again. A
 * visit goes from picking a loan, through its condition and return date, to returning or renewing
 * it, and then to paying or to the next item. The session holds the loan, the member and the
 * amounts. The screen itself remembers just whether the payment frame and the calendar are open.
 * Questions about an unpaid fine come at three moments: after a return, before another member's
 * loan, and on closing.
 */
#include "circulation/frminleveren.h"
#include "ui_frminleveren.h"

#include "catalogue/catalogus.h"
#include "circulation/boeteregels.h"
#include "circulation/drukbetaling.h"
#include "circulation/frmselecteren.h"
#include "common/rekenmachine.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QString geld(double b)
{
    return Omzetten::geldTekst(b);
}

// Ja is the default button, so Enter agrees. Callers compare with Ja, which makes any other answer
// a no.
MessageBox::Button vraag(QWidget* ouder, const QString& titel, const QString& tekst)
{
    return MessageBox::show(ouder, MessageBox::Information, titel, tekst, MessageBox::Ja | MessageBox::Nee,
                            MessageBox::Ja);
}

QString nogEen(const QString& aard)
{
    return Boeteregels::aardIndex(aard) == 0 ? QStringLiteral("Wil je nog een boek inleveren ?")
                                             : QStringLiteral("Wil je nog een item inleveren ?");
}

} // namespace

// The session is built together with the form, and its signals are connected after the widget
// pointers are set, because the redraw uses nearly all of them.
FrmInleveren::FrmInleveren(QWidget* parent)
    : BalieScherm(parent), ui(std::make_unique<Ui::FrmInleveren>()),
      m_sessie(Programma::opslag(), Programma::instellingen())
{
    ui->setupUi(this);
    // From here on short names for the form's own widgets; they own nothing and can be set once
    // setupUi has made the widgets.
    txtBoek = ui->txtBoek;
    txtTitel = ui->txtTitel;
    txtAard = ui->txtAard;
    txtAantal = ui->txtAantal;
    txtLidnummer = ui->txtLidnummer;
    txtNaam = ui->txtNaam;
    txtStatus = ui->txtStatus;
    txtAantalOntleend = ui->txtAantalOntleend;
    txtDatum2 = ui->txtDatum2;
    txtDatum = ui->txtDatum;
    txtDatumTerug = ui->txtDatumTerug;
    cboToestand = ui->cboToestand;
    lblAfschrijven = ui->lblAfschrijven;
    lblTelaat = ui->lblTelaat;
    lblTelaat2 = ui->lblTelaat2;
    lblBoete = ui->lblBoete;
    lblBoete2 = ui->lblBoete2;
    lblSchuldTotaal2 = ui->lblSchuldTotaal2;
    lblLidVerwijderd = ui->lblLidVerwijderd;
    // The positions have a meaning in toon: 0 goes with the condition fine, 1 with the late fine
    // and 2 with the total. The other two get their currency sign and are not switched on or off.
    lblMunten = {ui->lblMunt0, ui->lblMunt1, ui->lblMunt2, ui->lblMunt3, ui->lblMunt4};
    Calendar1 = ui->Calendar1;
    cmdBoek = ui->cmdBoek;
    cmdInleveren = ui->cmdInleveren;
    cmdKalender = ui->cmdKalender;
    cmdRekenen = ui->cmdRekenen;
    cmdSluiten = ui->cmdSluiten;
    cmdVerlengen = ui->cmdVerlengen;
    cmdAllesVerlengen = ui->cmdAllesVerlengen;
    fraBetalen = ui->fraBetalen;
    lblSchuldTotaal = ui->lblSchuldTotaal;
    txtBoete = ui->txtBoete;
    cmdBetalen = ui->cmdBetalen;

    // What a form cannot say: the program's colours, the pictures on the buttons, the calendar's
    // language, and the parts that come and go while keeping their room.
    for (QLabel* l : {ui->lblUitleg1, ui->lblUitleg2, lblAfschrijven, lblTelaat2, lblLidVerwijderd})
        Stijl::melding(l);
    Stijl::alsTitel(ui->lblScherm);
    for (QLineEdit* v : {txtBoek, txtAard, txtAantal, txtTitel, txtLidnummer, txtStatus, txtNaam,
                         txtAantalOntleend, txtDatum2, txtDatumTerug, txtDatum})
        Stijl::alsLeesVeld(v);
    Stijl::alsInvoer(txtBoete, true);
    // Needed for the click that empties the box and for Enter as payment, both handled in
    // eventFilter.
    txtBoete->installEventFilter(this);
    Stijl::alsKnop(cmdBoek, QStyle::SP_FileDialogContentsView, 20);
    Stijl::alsKnop(cmdBetalen, QStyle::SP_DialogApplyButton);
    Stijl::alsKnop(cmdInleveren, QStyle::SP_ArrowLeft);
    Stijl::alsKnop(cmdVerlengen, QStyle::SP_BrowserReload);
    Stijl::alsKnop(cmdAllesVerlengen, QStyle::SP_MediaSeekForward);
    Stijl::alsKnop(cmdKalender, QStyle::SP_FileDialogDetailedView);
    Stijl::alsKnop(cmdRekenen, QStyle::SP_ComputerIcon);
    Stijl::alsKnop(cmdSluiten, QStyle::SP_DialogCloseButton);
    Calendar1->setLocale(Omzetten::locale());
    // The casts give the list one element type, as the widgets are of different classes.
    for (QWidget* deel : {static_cast<QWidget*>(lblAfschrijven), static_cast<QWidget*>(Calendar1),
                          static_cast<QWidget*>(fraBetalen), static_cast<QWidget*>(lblLidVerwijderd)}) {
        deel->setVisible(false);
        Stijl::houdPlaats(deel);
    }

    connect(cmdBoek, &QToolButton::clicked, this, &FrmInleveren::cmdBoek_Click);
    // activated comes from a choice by the user. The redraw also sets this box, and with a signal
    // for each change of index it would call the session again.
    connect(cboToestand, &QComboBox::activated, this, &FrmInleveren::cboToestand_Click);
    connect(cmdInleveren, &QToolButton::clicked, this, &FrmInleveren::cmdInleveren_Click);
    connect(cmdBetalen, &QToolButton::clicked, this, &FrmInleveren::cmdBetalen_Click);
    connect(cmdVerlengen, &QToolButton::clicked, this, &FrmInleveren::cmdVerlengen_Click);
    connect(cmdAllesVerlengen, &QToolButton::clicked, this, &FrmInleveren::cmdAllesVerlengen_Click);
    connect(cmdKalender, &QToolButton::clicked, this, &FrmInleveren::cmdKalender_Click);
    connect(cmdRekenen, &QToolButton::clicked, this, &FrmInleveren::cmdRekenen_Click);
    connect(cmdSluiten, &QToolButton::clicked, this, &FrmInleveren::cmdSluiten_Click);
    // A date in the calendar is the return date the fines count to: an item found in the return
    // box yesterday is not late by today's count.
    connect(Calendar1, &QCalendarWidget::clicked, this, [this](QDate d) {
        // The calendar closes before the session takes the date, so the redraw that follows finds
        // it hidden.
        Calendar1->setVisible(false);
        m_sessie.kiesDatum(d);
    });
    Calendar1->setMaximumDate(Klok::vandaag());
    ui->lblDatumInleveren->setText(QStringLiteral("Ingeleverd op :"));
    const QString datumUitleg =
        QStringLiteral("De boete wordt berekend tot deze datum. Kies met de kalender een vroegere datum, "
                       "niet later dan vandaag.");
    for (QWidget* w : {static_cast<QWidget*>(ui->lblDatumInleveren), static_cast<QWidget*>(txtDatum)})
        w->setToolTip(datumUitleg);

    // Both signals lead to the same full redraw. Two in a row give the same picture, so their
    // order does not matter.
    connect(&m_sessie, &InleverSessie::leningGewijzigd, this, &FrmInleveren::toon);
    connect(&m_sessie, &InleverSessie::totaalGewijzigd, this, &FrmInleveren::toon);

    for (QLabel* l : lblMunten)
        l->setText(Programma::instellingen().muntTeken());
    // The first drawing is done by hand, since the session has not sent a signal yet.
    toon();
}

FrmInleveren::~FrmInleveren() = default;

// Makes Enter stand for ZOEK HET ITEM anywhere on the screen while no payment is open. The key is
// used up even when that button is disabled, so it has no second effect with a loan on screen.
void FrmInleveren::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !fraBetalen->isVisible()) {
        if (cmdBoek->isEnabled())
            cmdBoek->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The mouse click is not stopped, so the box still gets its cursor after being emptied. Enter is
// stopped even when the pay button is disabled.
bool FrmInleveren::eventFilter(QObject* o, QEvent* e)
{
    // A click in the yellow box empties it, ready for the amount received.
    if (o == txtBoete && e->type() == QEvent::MouseButtonPress && !txtBoete->isReadOnly())
        txtBoete->clear();
    // Enter in the yellow box pays, as at a till, and does nothing else: the key goes no further,
    // or the screen would take it as a new ZOEK HET ITEM once the payment frame has gone.
    if (o == txtBoete && e->type() == QEvent::KeyPress) {
        // The cast is valid because the event type has just been tested as a key press.
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            if (cmdBetalen->isEnabled() && fraBetalen->isVisible())
                cmdBetalen->click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Puts the session's state on the screen in one pass: texts, fines, total and which buttons can be
// used. Callers need not say what has changed, and a new field has one place to be filled.
void FrmInleveren::toon()
{
    const InleverSessie::Stap stap = m_sessie.stap();
    // Guards the reads through the loan below: without a loan there is nothing behind it, so each
    // text becomes empty instead.
    const bool getoond = stap != InleverSessie::Leeg;
    const auto& l = m_sessie.lening();

    txtBoek->setText(getoond ? l->item : QString());
    txtTitel->setText(getoond ? l->titel : QString());
    txtAard->setText(getoond ? l->aard : QString());
    txtAantal->setText(getoond ? l->aantal : QString());
    txtLidnummer->setText(getoond ? l->lid : QString());
    txtNaam->setText(getoond ? l->naamLid : QString());
    txtStatus->setText(getoond ? l->status : QString());
    // A renewal leaves the member's loans as they were.
    txtAantalOntleend->setText(stap == InleverSessie::Gekozen || stap == InleverSessie::Verlengd ? l->aantalOntleend
                               : stap == InleverSessie::Ingeleverd
                                   ? QString::number(m_sessie.aantalOntleend())
                                   : QString());
    txtAard->setVisible(getoond);
    txtStatus->setVisible(getoond);
    txtDatum2->setText(getoond ? Omzetten::datumLang(l->uitleenDatum) : QString());
    QString terug;
    if (getoond) {
        terug = Omzetten::datumLang(m_sessie.vervaldatum());
        // A loan renewed twice shows its date followed by "(2 keer verlengd)"; one that was not
        // renewed shows the date alone.
        if (l->verlengd > 0)
            terug += QStringLiteral("  (%1 keer verlengd)").arg(l->verlengd);
    }
    txtDatumTerug->setText(terug);
    txtDatum->setText(Omzetten::datumLang(m_sessie.datumInleveren()));
    txtDatum->setVisible(getoond);

    // Days and amount are tested separately below, so a late item whose late fine is 0 still shows
    // its days, without an amount beside them.
    const Balie::Boetes b = m_sessie.boetes();
    lblTelaat->setText(getoond ? QString::number(b.dagenTeLaat) : QString());
    lblTelaat->setVisible(b.dagenTeLaat > 0);
    lblTelaat2->setVisible(b.dagenTeLaat > 0);
    lblBoete->setText(getoond ? geld(b.laat) : QString());
    lblBoete->setVisible(b.laat != 0);
    lblMunten[1]->setVisible(b.laat != 0);
    lblBoete2->setText(geld(b.toestand));
    lblBoete2->setVisible(b.toestand > 0);
    lblMunten[0]->setVisible(b.toestand > 0);
    // The warning about writing off goes with the two gravest conditions, heavily damaged and
    // missing.
    lblAfschrijven->setVisible(getoond && (m_sessie.toestand() == Boeteregels::ZwaarBeschadigd ||
                                           m_sessie.toestand() == Boeteregels::Vermist));
    // The total shows whenever something is owed: a condition fine alone counts too.
    const bool totaalTonen = getoond && m_sessie.totaal() != 0;
    lblSchuldTotaal2->setText(getoond ? geld(m_sessie.totaal()) : QString());
    lblSchuldTotaal2->setVisible(totaalTonen);
    lblMunten[2]->setVisible(totaalTonen);
    // Not blanked without a loan, unlike the total above: this amount stands in the payment frame,
    // which can be open after the loan has been put away.
    lblSchuldTotaal->setText(geld(m_sessie.teBetalen()));

    // Condition, renewal and return date can be changed between picking and returning; after that
    // the fine is settled.
    cboToestand->setEnabled(stap == InleverSessie::Gekozen);
    // The condition doubles as the index, so the entries of the box must stand in the order of the
    // codes in Boeteregels. cboToestand_Click relies on the same order the other way round.
    if (getoond)
        cboToestand->setCurrentIndex(m_sessie.toestand());
    // A loan shown can only be returned before another is picked.
    cmdBoek->setEnabled(stap != InleverSessie::Gekozen);
    // Without a loan the button can still be pressed; cmdInleveren_Click then returns at once.
    cmdInleveren->setEnabled(stap != InleverSessie::Ingeleverd && stap != InleverSessie::Verlengd);
    cmdVerlengen->setEnabled(stap == InleverSessie::Gekozen);
    cmdAllesVerlengen->setEnabled(m_sessie.kanAllesVerlengen());
    cmdKalender->setEnabled(stap == InleverSessie::Gekozen);
    // An open calendar would let the user pick a date for a loan that is returned, renewed or no
    // longer shown.
    if (stap != InleverSessie::Gekozen)
        Calendar1->setVisible(false);

    if (!m_sessie.lidBestaat() && (getoond || fraBetalen->isVisible()))
        lblLidVerwijderd->setText(
            QStringLiteral("Het lid ") + m_sessie.lid() +
            QStringLiteral(
                " bestaat niet meer: het item kan ingeleverd worden, maar een boete wordt niet bij "
                "het lid bewaard."));
    // The same test as for the text above, so the label does not appear with the name of an
    // earlier member. The payment frame counts as well, because it can outlast the loan.
    lblLidVerwijderd->setVisible(!m_sessie.lidBestaat() && (getoond || fraBetalen->isVisible()));
}

// Opens the payment frame for the member of the session, also after the loan itself has been
// cleared by a new search.
void FrmInleveren::toonBetalen()
{
    fraBetalen->setTitle(QStringLiteral("  BOETE(s)  BETALEN  :  ") + m_sessie.lid() + QStringLiteral("  ") +
                         m_sessie.naam() + QStringLiteral("  "));
    // Filled in with the whole debt, so Enter alone pays everything; a click empties the box for
    // another amount.
    txtBoete->setText(geld(m_sessie.teBetalen()));
    txtBoete->setReadOnly(false);
    // Payments stay possible while anything is owed.
    cmdBetalen->setEnabled(m_sessie.teBetalen() > 0);
    fraBetalen->setVisible(true);
    // After the frame is made visible, because the redraw looks at it to decide on the notice
    // about a removed member.
    toon();
    // The focus has to be in this box for Enter to pay, since the filter that does so watches this
    // box.
    txtBoete->setFocus();
}

// True means the member wants to pay now and the payment frame is open; the caller then has to
// drop what it was doing. False lets it go on, with the debt still standing.
bool FrmInleveren::herinnering()
{
    if (vraag(this, QStringLiteral("HERINNERING !"),
              QStringLiteral("De boete van ") + m_sessie.lid() + QStringLiteral(" (") + m_sessie.naam() +
                  QStringLiteral(") werd nog niet betaald !\nWil je de totale boete nu betalen ?")) ==
        MessageBox::Ja) {
        toonBetalen();
        return true;
    }
    return false;
}

// Picks the next loan in steps that can each end the search: the choice in the list, reading the
// loan again, and the reminder to the previous member. The loan enters the session after the last
// of them, so an early end leaves the session without one.
void FrmInleveren::cmdBoek_Click()
{
    m_sessie.wisLening();
    // After wisLening, because a redraw set off by it enables the button again. Each early return
    // below has to enable it by hand.
    cmdBoek->setEnabled(false);
    FrmSelecteren kiezer(3, 2, this);
    kiezer.exec();
    if (!kiezer.ItemGekozen) {
        cmdBoek->setEnabled(true);
        return;
    }
    // The loan is the row that was picked, as the file holds it now.
    const auto gelezen = m_sessie.leesLening(kiezer.GekozenId);
    if (!gelezen) {
        ToonFoutmelding(gelezen.fout().nummer, gelezen.fout().omschrijving);
        cmdBoek->setEnabled(true);
        return;
    }
    // Another member's loan: the member of the visit may pay first.
    if (m_sessie.vraagEerstTeBetalen(*gelezen) && herinnering()) {
        // The picked loan is dropped here: the previous member pays first, and the item must be
        // picked again afterwards. The reminder could still name that member because the new loan
        // was not yet in the session.
        cmdBoek->setEnabled(true);
        return;
    }
    // A payment frame left open belongs to what came before, and while it shows, Enter does not
    // search for an item.
    fraBetalen->setVisible(false);
    m_sessie.kiesLening(*gelezen);
    // The arrow keys choose the condition now; Enter does nothing until INLEVEREN (F6).
    cboToestand->setFocus();
}

void FrmInleveren::cboToestand_Click(int code)
{
    // The index in the box is passed on as the condition code; the fine follows from the session.
    m_sessie.kiesToestand(code);
}

void FrmInleveren::cmdInleveren_Click()
{
    // Also covers a press of the button with no loan picked, when reading the loan on the next
    // line would have nothing to read.
    if (m_sessie.stap() != InleverSessie::Gekozen)
        return;
    // Taken before the return, so the message below does not depend on what the session keeps of
    // the loan.
    const QString aard = m_sessie.lening()->aard;
    const auto uitkomst = m_sessie.leverIn();
    if (!uitkomst) {
        // A failed return ends here, without a question about the next item or about paying.
        ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
        return;
    }
    const QString item = uitkomst->item, lid = uitkomst->lid;
    // Read after the return, so it is the debt as it stands now; the branches below choose their
    // questions by it.
    const bool teBetalen = m_sessie.teBetalen() > 0;

    // The member's last item: there is no next one to ask about, so it comes down to paying or
    // closing.
    if (uitkomst->aantalOntleend <= 0) {
        const QString alles =
            QStringLiteral("Alle items die ") + lid + QStringLiteral(" ontleende, werden ingeleverd.");
        // Nothing to pay: nothing to ask about paying.
        if (!teBetalen) {
            MessageBox::information(this, QStringLiteral("Lendix"), alles);
            sluit();
        } else if (vraag(this, QStringLiteral("Lendix"),
                         alles + QStringLiteral("\n\nWil je de totale boete betalen ?")) == MessageBox::Ja) {
            toonBetalen();
        } else {
            // Closes directly and not through cmdSluiten_Click, which could ask again about the
            // fine that was just declined.
            sluit();
        }
        return;
    }
    if (vraag(this, QStringLiteral("Lendix"),
              Catalogus::hetItem(aard) + QLatin1Char(' ') + item + QStringLiteral(" werd ingeleverd door ") +
                  lid + QStringLiteral("\n\n") + nogEen(aard)) == MessageBox::Ja) {
        // The next item goes before paying, even with a fine open. The reminder returns when
        // another member's loan is picked or the screen is closed.
        m_sessie.wisLening();
        // Gives the focus to the screen itself, so that keyPressEvent receives the key and not a
        // button or a field.
        setFocus(); // Enter: ZOEK HET ITEM for the next item
        return;
    }
    if (!teBetalen) {
        sluit();
        return;
    }
    // Unlike after the last item, a no does not close the screen: the member still has loans and
    // the returned item stays in view.
    if (vraag(this, QStringLiteral("Lendix"), QStringLiteral("Wil je de totale boete betalen ?")) ==
        MessageBox::Ja)
        toonBetalen();
}

void FrmInleveren::cmdVerlengen_Click()
{
    if (m_sessie.stap() != InleverSessie::Gekozen)
        return;
    const QString aard = m_sessie.lening()->aard;
    const auto uitkomst = m_sessie.verleng();
    if (!uitkomst) {
        // A database failure is an error with a number. Other reasons are refusals to renew, told
        // as plain information with the session's own words.
        if (uitkomst.fout().soort == BalieFout::Database)
            ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
        else
            MessageBox::information(this, QStringLiteral("NIET VERLENGD"), uitkomst.fout().omschrijving);
        return;
    }
    MessageBox::information(this, QStringLiteral("Lendix"),
                            Catalogus::hetItem(aard) + QLatin1Char(' ') + uitkomst->item +
                                QStringLiteral(" werd verlengd tot ") +
                                Omzetten::datumLang(uitkomst->datumTerug) + QStringLiteral("."));
    // The renewal is already done at this point. Whether the receipt is printed, kept or declined
    // changes nothing, so the answer is not used.
    DrukVerlenging(this, m_sessie.verlengBon(), m_sessie.lid());
    setFocus(); // Enter: ZOEK HET ITEM for the next item
}

// Renews the member's loans in one go. The result can be mixed, so the summary is shown even when
// some or all of them were not renewed.
void FrmInleveren::cmdAllesVerlengen_Click()
{
    const auto uitkomst = m_sessie.verlengAlles();
    if (!uitkomst) {
        if (uitkomst.fout().soort == BalieFout::Database)
            ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
        else
            MessageBox::information(this, QStringLiteral("NIET VERLENGD"), uitkomst.fout().omschrijving);
        return;
    }
    MessageBox::information(this, QStringLiteral("ALLES VERLENGEN"), uitkomst->samenvatting());
    // A receipt makes sense when at least one loan was renewed; with none there is no question
    // about printing.
    if (!uitkomst->verlengd.isEmpty())
        DrukVerlenging(this, m_sessie.verlengBon(), m_sessie.lid());
    setFocus();
}

void FrmInleveren::cmdBetalen_Click()
{
    const auto ontvangen = Omzetten::getal(txtBoete->text());
    // A text that is no number and a negative amount get the same message. A 0 passes this test
    // and is left to the session to judge.
    if (!ontvangen || *ontvangen < 0) {
        MessageBox::warning(
            this, QStringLiteral("OEPS ! EEN FOUTJE !"),
            QStringLiteral("Heb je het gele vakje ingevuld ? Gebruikte je cijfers ?\nHeb je de komma "
                           "gebruikt voor decimale getallen ?"));
        txtBoete->clear();
        txtBoete->setFocus();
        return;
    }
    // Kept before paying, so the receipt bears this member's number whatever the session does with
    // the visit afterwards.
    const QString lid = m_sessie.lid();
    const auto uitkomst = m_sessie.betaal(*ontvangen);
    if (!uitkomst) {
        // With nothing owed the frame has no more use, so it closes before the message appears.
        // After another failure it stays open with the amount, ready for a new try.
        if (uitkomst.fout().soort == BalieFout::NietsVerschuldigd) {
            fraBetalen->setVisible(false);
            toon();
            MessageBox::information(this, QStringLiteral("  EVEN OPLETTEN."), uitkomst.fout().omschrijving);
        } else {
            ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
        }
        return;
    }
    cmdBetalen->setEnabled(m_sessie.teBetalen() > 0);
    // Hidden before the redraw, which would otherwise still count the frame as open for the notice
    // about a removed member.
    fraBetalen->setVisible(false);
    toon();
    // Last, because it may put a question on the screen: by then the payment is booked and the new
    // debt is shown behind it.
    DrukBetaling(this, m_sessie.bonRegels(), lid);
}

void FrmInleveren::cmdKalender_Click()
{
    // Set again at each opening, since the screen can stay open past midnight. It comes before the
    // selection, because the calendar keeps a selected date within its limits.
    Calendar1->setMaximumDate(Klok::vandaag());
    Calendar1->setSelectedDate(m_sessie.datumInleveren());
    // A second press closes the calendar without changing the date.
    Calendar1->setVisible(!Calendar1->isVisible());
}

void FrmInleveren::cmdRekenen_Click()
{
    StartRekenmachine(this);
}

// Serves the button and the close box alike. Returning without sluit makes BalieScherm ignore the
// close, so the screen stays open with the payment frame showing.
void FrmInleveren::cmdSluiten_Click()
{
    // With something owed the member may pay now; otherwise the debt stays on the member.
    if (m_sessie.herinneringBijSluiten() && herinnering())
        return;
    sluit();
}
