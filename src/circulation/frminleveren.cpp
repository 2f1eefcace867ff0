/*
 * Takes back a lent item, works out its fines and lets the member pay. cmdBoek_Click loads an open
 * loan and adds its late fine to m_totaal, cboToestand_Click adds or replaces a condition fine,
 * cmdInleveren_Click books the return together with that total, and cmdBetalen_Click books a
 * payment. m_totaal runs on over several items of one member, the one in m_totaalLid, and starts
 * from the debt already on file. wisItem clears what belongs to a single item but leaves the
 * running total alone.
 */
#include "circulation/frminleveren.h"

#include "circulation/balie.h"
#include "circulation/bonnen.h"
#include "circulation/drukbetaling.h"
#include "circulation/frmselecteren.h"
#include "circulation/rekenmachine.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "shell/modlendix.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using Stijl::knop;
using Stijl::leesVeld;

namespace {

QString geld(double b)
{
    return Omzetten::geldTekst(b);
}

MessageBox::Button vraag(QWidget* ouder, const QString& titel, const QString& tekst)
{
    return MessageBox::show(ouder, MessageBox::Information, titel, tekst, MessageBox::Ja | MessageBox::Nee,
                            MessageBox::Ja);
}

} // namespace

FrmInleveren::FrmInleveren(QWidget* parent) : BalieScherm(parent)
{
    setObjectName(QStringLiteral("frmInleveren"));
    setWindowTitle(QStringLiteral("INLEVEREN"));

    auto* uitleg1 = new QLabel(
        QStringLiteral("Klik op de knop bij  'Nummer' en pas daarna (eventueel) de 'Toestand' aan."), this);
    auto* uitleg2 = new QLabel(QStringLiteral("Klik vervolgens op de knop 'INLEVEREN'. "), this);
    Stijl::melding(uitleg1);
    Stijl::melding(uitleg2);

    cmdBoek = knop(this, QStringLiteral("cmdBoek"), QStringLiteral("ZOEK HET BOEK"),
                   QStyle::SP_FileDialogContentsView, 20);
    txtBoek = leesVeld(this, QStringLiteral("txtBoek"));
    txtAard = leesVeld(this, QStringLiteral("txtAard"));
    txtAantal = leesVeld(this, QStringLiteral("txtAantal"));
    txtTitel = leesVeld(this, QStringLiteral("txtTitel"));
    txtLidnummer = leesVeld(this, QStringLiteral("txtLidnummer"));
    txtStatus = leesVeld(this, QStringLiteral("txtStatus"));
    txtNaam = leesVeld(this, QStringLiteral("txtNaam"));
    txtAantalOntleend = leesVeld(this, QStringLiteral("txtAantalOntleend"));
    txtDatum2 = leesVeld(this, QStringLiteral("txtDatum2"));
    txtDatum = leesVeld(this, QStringLiteral("txtDatum"));
    cboToestand = new QComboBox(this);
    cboToestand->setObjectName(QStringLiteral("cboToestand"));
    // The index of the chosen entry goes to cboToestand_Click as a condition value of Boeteregels,
    // so the order of these four texts must follow those values.
    cboToestand->addItems({QStringLiteral("In orde - geen boete"), QStringLiteral("Licht beschadigd"),
                           QStringLiteral("Zwaar beschadigd"), QStringLiteral("Vermist / ontbreekt")});
    cboToestand->setEnabled(false);
    const auto label = [this](const char* naam) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(naam));
        return l;
    };
    lblAfschrijven = label("lblAfschrijven");
    lblAfschrijven->setText(QStringLiteral("NIET VERGETEN : dit item eventueel AFSCHRIJVEN (wissen)"));
    Stijl::melding(lblAfschrijven);
    lblAfschrijven->setVisible(false);
    Stijl::houdPlaats(lblAfschrijven);
    lblTelaat = label("lblTelaat");
    lblTelaat2 = label("lblTelaat2");
    lblTelaat2->setText(QStringLiteral("TE LAAT ingeleverd"));
    Stijl::melding(lblTelaat2);
    lblBoete = label("lblBoete");
    lblBoete2 = label("lblBoete2");
    lblSchuldTotaal2 = label("lblSchuldTotaal2");
    // The temporary byte array lives until the call to label has returned, and label copies the
    // name into a QString, so no pointer is left dangling.
    for (int i = 0; i < 5; ++i)
        lblMunten[std::size_t(i)] = label(QStringLiteral("lblMunt%1").arg(i).toLatin1().constData());
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Calendar1->setLocale(Omzetten::locale());
    Calendar1->setVisible(false);

    auto* g = new QGridLayout;
    // The last widget of each row raises r, so the other widgets of that row have to be added
    // before it.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Nummer :")), r, 0);
    g->addWidget(cmdBoek, r, 1);
    g->addWidget(txtBoek, r, 2);
    g->addWidget(txtAard, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Aantal :")), r, 0);
    g->addWidget(txtAantal, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Titel :")), r, 0);
    g->addWidget(txtTitel, r++, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Lidnummer :")), r, 0);
    g->addWidget(txtLidnummer, r, 2);
    g->addWidget(txtStatus, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Naam :")), r, 0);
    g->addWidget(txtNaam, r++, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Toestand\nbij het inleveren :")), r, 0);
    g->addWidget(cboToestand, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Bedrag boete :")), r, 0);
    g->addWidget(lblBoete2, r, 2);
    g->addWidget(lblMunten[0], r++, 3);
    g->addWidget(lblAfschrijven, r++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Datum ontlenen :")), r, 0);
    g->addWidget(txtDatum2, r++, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Aantal ontleend :")), r, 0);
    g->addWidget(txtAantalOntleend, r++, 2);
    g->addWidget(new QLabel(QStringLiteral("Datum inleveren :")), r, 0);
    g->addWidget(txtDatum, r++, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Aantal dagen :")), r, 0);
    g->addWidget(lblTelaat, r, 2);
    g->addWidget(lblTelaat2, r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Bedrag boete :")), r, 0);
    g->addWidget(lblBoete, r, 2);
    g->addWidget(lblMunten[1], r++, 3);
    g->addWidget(new QLabel(QStringLiteral("Totaal te betalen :")), r, 0);
    g->addWidget(lblSchuldTotaal2, r, 2);
    g->addWidget(lblMunten[2], r++, 3);
    g->setColumnStretch(3, 1);

    fraBetalen = new QGroupBox(QStringLiteral("  BOETE(s)  BETALEN  "), this);
    fraBetalen->setObjectName(QStringLiteral("fraBetalen"));
    auto* f = new QGridLayout(fraBetalen);
    lblSchuldTotaal = new QLabel(fraBetalen);
    lblSchuldTotaal->setObjectName(QStringLiteral("lblSchuldTotaal"));
    txtBoete = Stijl::invoer(fraBetalen, QStringLiteral("txtBoete"), true);
    // Lets eventFilter see mouse clicks and keys in this box before the line edit handles them.
    txtBoete->installEventFilter(this);
    cmdBetalen = knop(fraBetalen, QStringLiteral("cmdBetalen"), QStringLiteral("BETALEN"),
                      QStyle::SP_DialogApplyButton);
    f->addWidget(new QLabel(QStringLiteral("( pas event. het bedrag in het gele vakje aan )")), 0, 0, 1, 3);
    f->addWidget(new QLabel(QStringLiteral("Klik op de knop 'BETALEN' om te vereffenen.")), 1, 0, 1, 3);
    f->addWidget(new QLabel(QStringLiteral("Totaal te betalen :")), 2, 0);
    f->addWidget(lblSchuldTotaal, 2, 1);
    f->addWidget(lblMunten[3], 2, 2);
    f->addWidget(new QLabel(QStringLiteral("Ontvangen :")), 3, 0);
    f->addWidget(txtBoete, 3, 1);
    f->addWidget(lblMunten[4], 3, 2);
    f->addWidget(cmdBetalen, 4, 0);
    fraBetalen->setVisible(false);
    Stijl::houdPlaats(fraBetalen);
    Stijl::houdPlaats(Calendar1);

    auto* titel = Stijl::titel(this, QStringLiteral("INLEVEREN"));
    cmdInleveren =
        knop(this, QStringLiteral("cmdInleveren"), QStringLiteral("INLEVEREN"), QStyle::SP_ArrowLeft);
    cmdKalender = knop(this, QStringLiteral("cmdKalender"), QStringLiteral("KALENDER GEBRUIKEN"),
                       QStyle::SP_FileDialogDetailedView);
    cmdRekenen = knop(this, QStringLiteral("cmdRekenen"), QStringLiteral("REKENMACHINE GEBRUIKEN"),
                      QStyle::SP_ComputerIcon);
    cmdSluiten =
        knop(this, QStringLiteral("cmdSluiten"), QStringLiteral("SLUITEN"), QStyle::SP_DialogCloseButton);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Calendar1);
    rechts->addWidget(fraBetalen);
    rechts->addStretch();
    auto* midden = new QHBoxLayout;
    midden->addLayout(g, 1);
    midden->addLayout(rechts);
    auto* onder = new QHBoxLayout;
    onder->addWidget(titel);
    onder->addStretch();
    for (QToolButton* b : {cmdInleveren, cmdKalender, cmdRekenen, cmdSluiten})
        onder->addWidget(b);
    auto* opbouw = new QVBoxLayout(this);
    opbouw->addWidget(uitleg1);
    opbouw->addWidget(uitleg2);
    // The layout opbouw belongs to this screen, so adding midden to it also gives the labels that
    // were created without a parent their owner.
    opbouw->addLayout(midden);
    opbouw->addStretch();
    opbouw->addLayout(onder);

    connect(cmdBoek, &QToolButton::clicked, this, &FrmInleveren::cmdBoek_Click);
    // activated fires only when the user makes a choice. The setCurrentIndex in cmdBoek_Click
    // therefore does not run cboToestand_Click; a signal that also follows changes from code
    // would.
    connect(cboToestand, &QComboBox::activated, this, &FrmInleveren::cboToestand_Click);
    connect(cmdInleveren, &QToolButton::clicked, this, &FrmInleveren::cmdInleveren_Click);
    connect(cmdBetalen, &QToolButton::clicked, this, &FrmInleveren::cmdBetalen_Click);
    connect(cmdKalender, &QToolButton::clicked, this, &FrmInleveren::cmdKalender_Click);
    connect(cmdRekenen, &QToolButton::clicked, this, &FrmInleveren::cmdRekenen_Click);
    connect(cmdSluiten, &QToolButton::clicked, this, &FrmInleveren::cmdSluiten_Click);
    connect(Calendar1, &QCalendarWidget::clicked, this, [this](QDate d) {
        txtDatum->setText(Omzetten::datumLang(d));
        Calendar1->setVisible(false);
    });

    // Opening: the currency sign, the late-fine flags and the condition percentages.
    const Instellingen& instellingen = Programma::instellingen();
    for (QLabel* l : lblMunten)
        l->setText(instellingen.muntTeken());
    // Position i is the index that Boeteregels::statusIndex gives, 0 to 4, so cmdBoek_Click can
    // look a member's status up directly. The flags are copied here once, while the loan term is
    // read again at each pick.
    for (int i = 0; i < 5; ++i)
        m_betaaltBoete[std::size_t(i)] = instellingen.boeteVoorStatus(i);
    m_percentages = Boeteregels::percentages(instellingen);
    // Comes last because wisItem uses widgets from all over the constructor; called earlier it
    // would go through pointers that are not set yet.
    wisItem();
}

void FrmInleveren::keyPressEvent(QKeyEvent* e)
{
    // Enter starts a new pick, except while the payment frame is showing. With cmdBoek disabled
    // the key is still used up here and does nothing.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !fraBetalen->isVisible()) {
        if (cmdBoek->isEnabled())
            cmdBoek->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool FrmInleveren::eventFilter(QObject* o, QEvent* e)
{
    // A click in the yellow box empties it, ready for the amount received.
    if (o == txtBoete && e->type() == QEvent::MouseButtonPress && !txtBoete->isReadOnly())
        txtBoete->clear();
    // Enter in the yellow box pays, as at a till, and does nothing else: the key goes no further,
    // or the screen would take it as a new ZOEK HET BOEK once the payment frame has gone.
    if (o == txtBoete && e->type() == QEvent::KeyPress) {
        // The check on KeyPress is what makes this cast valid: events of that type are QKeyEvent
        // objects.
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            if (cmdBetalen->isEnabled() && fraBetalen->isVisible())
                cmdBetalen->click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Resets the screen for another item. m_totaal, m_totaalLid, m_totaalNaam and m_lening keep their
// values, and the payment frame stays as it is. The labels with the total are emptied, so a caller
// that wants the total on view must call toonTotaal afterwards.
void FrmInleveren::wisItem()
{
    for (QLabel* l : {lblTelaat, lblBoete, lblSchuldTotaal, lblSchuldTotaal2})
        l->clear();
    for (QLineEdit* v :
         {txtLidnummer, txtBoek, txtTitel, txtNaam, txtBoete, txtAantal, txtAantalOntleend, txtDatum2})
        v->clear();
    txtAard->setVisible(false);
    txtStatus->setVisible(false);
    // Locked until there is something to pay: cmdBoek_Click unlocks it for a late fine and
    // toonBetalen for a payment.
    txtBoete->setReadOnly(true);
    txtDatum->setText(Omzetten::datumLang(Klok::vandaag()));
    txtDatum->setVisible(false);
    txtDatum2->setVisible(true);
    // Setting the fines to 0 does not take them off m_totaal. When they are no longer owed, the
    // caller must subtract them before it calls wisItem.
    m_lateBoete = 0;
    m_toestandBoete = 0;
    m_prijs = 0;
    lblBoete2->setText(QStringLiteral("0"));
    lblBoete2->setVisible(false);
    lblMunten[0]->setVisible(false);
    lblAfschrijven->setVisible(false);
    cmdBoek->setEnabled(true);
    cmdInleveren->setEnabled(true);
    cboToestand->setEnabled(false);
    lblTelaat->setVisible(false);
    lblTelaat2->setVisible(false);
    for (QWidget* w : {static_cast<QWidget*>(lblBoete), static_cast<QWidget*>(lblSchuldTotaal2),
                       static_cast<QWidget*>(lblMunten[1]), static_cast<QWidget*>(lblMunten[2])})
        w->setVisible(false);
}

void FrmInleveren::toonTotaal()
{
    lblSchuldTotaal->setText(geld(m_totaal));
    lblSchuldTotaal2->setText(geld(m_totaal));
}

// Opens the payment frame and proposes the whole running total as the amount received, which the
// user may change before paying.
void FrmInleveren::toonBetalen()
{
    toonTotaal();
    txtBoete->setText(geld(m_totaal));
    txtBoete->setReadOnly(false);
    // Payments stay possible while anything is owed.
    cmdBetalen->setEnabled(m_totaal > 0);
    fraBetalen->setVisible(true);
    // With the focus in the box, Enter reaches eventFilter and pays.
    txtBoete->setFocus();
}

// True means that the user chose to pay now and that the payment frame is open, so the caller must
// stop what it was doing. False lets the caller go on with the debt unpaid.
bool FrmInleveren::herinnering()
{
    if (vraag(this, QStringLiteral("HERINNERING !"),
              QStringLiteral("De boete werd nog niet betaald !\nWil je de totale boete nu betalen ?")) ==
        MessageBox::Ja) {
        toonBetalen();
        return true;
    }
    return false;
}

void FrmInleveren::cmdBoek_Click()
{
    // Clearing comes before the picker, so a cancelled pick leaves an empty form, which
    // cmdInleveren_Click then ignores.
    wisItem();
    // wisItem has just enabled this button. After a successful pick it stays disabled until
    // cmdInleveren_Click has dealt with the loan; otherwise a second pick could add its late fine
    // while the first item's fine is still in m_totaal.
    cmdBoek->setEnabled(false);
    // Mode 3 lists the loans that are not yet returned; the picker does not use the second
    // argument in that mode.
    FrmSelecteren kiezer(3, 2, this);
    kiezer.exec();
    if (!kiezer.ItemGekozen) {
        cmdBoek->setEnabled(true);
        return;
    }
    // The loan is the row that was picked, as the file holds it now.
    const auto gelezen = Balie(Programma::verbinding()).openLening(kiezer.GekozenId);
    if (!gelezen) {
        ToonFoutmelding(gelezen.fout().nummer, gelezen.fout().omschrijving);
        cmdBoek->setEnabled(true);
        return;
    }
    const Balie::Lening& lening = gelezen.waarde();

    // The running total belongs to one member: another member's loan settles the first one's.
    const bool nieuwLid = lening.lid != m_totaalLid;
    // For the same member this block is skipped and m_totaal simply runs on. Taking over
    // lening.schuld at each pick would replace the total that was built up on this screen.
    if (nieuwLid) {
        // With Ja the new pick is dropped: the payment frame opens while m_totaal and m_totaalLid
        // still belong to the earlier member. With Nee the new member's name, number and debt take
        // their place.
        if (m_totaal > 0 && herinnering()) {
            cmdBoek->setEnabled(true);
            return;
        }
        m_totaalLid = lening.lid;
        m_totaalNaam = lening.naamLid;
        // The member's debt from an earlier visit is part of the total from the first pick on.
        m_totaal = lening.schuld;
    }
    // A payment frame still open from an earlier item holds an amount that may no longer fit, so
    // it is hidden until toonBetalen fills it again.
    fraBetalen->setVisible(false);

    // Kept for cmdInleveren_Click, which books the return on this id and not on the item number
    // shown.
    m_lening = lening.id;
    txtBoek->setText(lening.item);
    txtLidnummer->setText(lening.lid);
    txtNaam->setText(lening.naamLid);
    txtTitel->setText(lening.titel);
    txtAard->setText(lening.aard);
    txtStatus->setText(lening.status);
    txtAantalOntleend->setText(lening.aantalOntleend);
    txtAantal->setText(lening.aantal);
    m_prijs = lening.prijs;
    txtDatum2->setText(Omzetten::datumLang(lening.uitleenDatum));
    txtDatum->setVisible(true);

    const Instellingen& instellingen = Programma::instellingen();
    // Days late, not days out: with a term of 21, an item lent 25 days ago gives 4. At a rate of
    // 0.25 a day that is a late fine of 1.00, if the member's status pays fines.
    const int dagen =
        Boeteregels::dagenTeLaat(lening.uitleenDatum, Klok::vandaag(), instellingen.uitleenTermijn());
    lblTelaat->setText(QString::number(dagen));
    lblTelaat->setVisible(dagen > 0);
    lblTelaat2->setVisible(dagen > 0);
    txtAard->setVisible(true);
    txtStatus->setVisible(true);

    const int status = Boeteregels::statusIndex(txtStatus->text());
    // An unknown status has index -1. Testing it first keeps it from being used on the array, and
    // such a member pays no late fine.
    const bool betaalt = status >= 0 && m_betaaltBoete[std::size_t(status)];
    const double tarief = Boeteregels::tariefPerDag(Boeteregels::tarieven(instellingen), txtAard->text());
    m_lateBoete = Boeteregels::lateBoete(dagen, tarief, betaalt);
    lblBoete->setText(geld(m_lateBoete));
    // A member who owed 2.00 and is 1.50 late with a first item comes to 3.50; a second item with
    // a late fine of 0.50 makes it 4.00.
    m_totaal += m_lateBoete;
    toonTotaal();
    // Without a late fine these fields stay hidden and the box stays locked, as wisItem left them,
    // even when m_totaal holds an older debt.
    if (m_lateBoete != 0) {
        txtBoete->setText(geld(m_totaal));
        txtBoete->setReadOnly(false);
        for (QWidget* w : {static_cast<QWidget*>(lblBoete), static_cast<QWidget*>(lblSchuldTotaal2),
                           static_cast<QWidget*>(lblMunten[1]), static_cast<QWidget*>(lblMunten[2])})
            w->setVisible(true);
    }
    // A new item starts without a condition fine.
    cboToestand->setCurrentIndex(Boeteregels::InOrde);
    // Enabled only now, because cboToestand_Click needs the item's kind and price that were filled
    // in above.
    cboToestand->setEnabled(true);
}

// Runs at each choice the user makes, so it has to undo its own earlier result before it adds the
// new one.
void FrmInleveren::cboToestand_Click(int code)
{
    // Taking the previous condition fine off first keeps choices from piling up. With 5.00 for
    // light damage in a total of 6.00, a change to a fine of 10.00 gives 6.00 - 5.00 + 10.00 =
    // 11.00.
    m_totaal -= m_toestandBoete;
    lblAfschrijven->setVisible(code == Boeteregels::ZwaarBeschadigd || code == Boeteregels::Vermist);
    // A kind that aardIndex does not know gives 0 percent. At 25 percent and a price of 40.00 the
    // fine becomes 10.00.
    const int pct = m_percentages.voor(code, Boeteregels::aardIndex(txtAard->text()));
    m_toestandBoete = code == Boeteregels::InOrde ? 0 : Boeteregels::toestandBoete(pct, m_prijs);
    lblBoete2->setText(geld(m_toestandBoete));
    lblBoete2->setVisible(m_toestandBoete > 0);
    lblMunten[0]->setVisible(m_toestandBoete > 0);
    m_totaal += m_toestandBoete;
    toonTotaal();
    txtBoete->setText(geld(m_totaal));
}

void FrmInleveren::cmdInleveren_Click()
{
    // An empty txtBoek means that no loan is loaded. m_lening cannot tell, since wisItem leaves
    // the previous id in it.
    if (txtBoek->text().isEmpty())
        return;
    // Stays disabled until the next wisItem, so the same loan cannot be booked a second time with
    // another click.
    cmdInleveren->setEnabled(false);
    cmdBoek->setEnabled(true);
    // The total goes along with the return: the member's earlier debt plus the fines of the items
    // handled so far, this one included.
    const auto uitkomst = Balie(Programma::verbinding()).leverIn(m_lening, m_totaal);
    if (!uitkomst) {
        // The item was not returned, so its fines are not owed: the total goes back to before the pick.
        m_totaal -= m_lateBoete + m_toestandBoete;
        // Must follow the subtraction, because wisItem sets both fines to 0. toonTotaal then fills
        // the labels that wisItem has emptied.
        wisItem();
        toonTotaal();
        ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
        return;
    }
    const QString item = uitkomst->item, lid = uitkomst->lid;
    const int aantal = uitkomst->aantalOntleend;
    txtAantalOntleend->setText(QString::number(aantal));

    // Nothing is left to return, so there is no question about a next item. Nee goes straight to
    // sluit, which closes without the reminder that cmdSluiten_Click would give.
    if (aantal <= 0) {
        if (vraag(this, QStringLiteral("Lendix"),
                  QStringLiteral("Alle items die ") + lid +
                      QStringLiteral(" ontleende, werden ingeleverd.\n\nWil je de totale boete betalen ?")) ==
            MessageBox::Ja)
            toonBetalen();
        else
            sluit();
        return;
    }
    if (vraag(this, QStringLiteral("Lendix"),
              QStringLiteral("Het boek ") + item + QStringLiteral(" werd ingeleverd door ") + lid +
                  QStringLiteral("\n\nWil je nog een boek inleveren ?")) == MessageBox::Ja) {
        // Only the item is cleared. If the next loan is from the same member, its fines are added
        // to the total that is still in m_totaal.
        wisItem();
        return;
    }
    if (m_totaal == 0) {
        sluit();
        return;
    }
    // Nee leaves the screen open with the debt in m_totaal; cmdSluiten_Click asks once more when
    // the user closes it.
    if (vraag(this, QStringLiteral("Lendix"), QStringLiteral("Wil je de totale boete betalen ?")) ==
        MessageBox::Ja)
        toonBetalen();
}

void FrmInleveren::cmdBetalen_Click()
{
    const auto ontvangen = Omzetten::getal(txtBoete->text());
    // Text that cannot be read as a number stops here, before anything is booked; the total and
    // the payment frame stay as they were.
    if (!ontvangen) {
        MessageBox::warning(
            this, QStringLiteral("OEPS ! EEN FOUTJE !"),
            QStringLiteral("Heb je het gele vakje ingevuld ? Gebruikte je cijfers ?\nHeb je de komma "
                           "gebruikt voor decimale getallen ?"));
        txtBoete->clear();
        txtBoete->setFocus();
        return;
    }
    // Kept for the receipt, because m_totaal already holds the remainder by the time the receipt
    // is made.
    const double totaalVoor = m_totaal;
    // Change is not recorded: paying too much leaves nothing owed.
    const double nogTeBetalen = qMax(0.0, Omzetten::rondBankiers(m_totaal - *ontvangen, 10));
    // What is handed over is the debt that remains, not the amount received. With 7.50 owed, 5.00
    // received leaves 2.50, and 10.00 received leaves 0 through qMax. The rounding to ten decimals
    // removes the tiny remainder that subtracting doubles can leave, which would otherwise count
    // as money still owed.
    const auto uitkomst = Balie(Programma::verbinding()).betaalBoete(m_totaalLid, nogTeBetalen);
    if (!uitkomst) {
        ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
        return;
    }
    // Changed only after the booking has succeeded. After an error the old total and the open
    // frame remain, so the payment can be tried again.
    m_totaal = nogTeBetalen;
    cmdBetalen->setEnabled(m_totaal > 0);
    fraBetalen->setVisible(false);
    toonTotaal();
    // The payment is already booked at this point, so the result is not used: a refused or failed
    // receipt does not undo it.
    DrukBetaling(this, Bonnen::boeteBon(BonKop(), m_totaalNaam, Klok::vandaag(), totaalVoor, m_lateBoete,
                                        m_toestandBoete, Programma::instellingen().muntTeken()));
}

void FrmInleveren::cmdKalender_Click()
{
    Calendar1->setVisible(!Calendar1->isVisible());
}

void FrmInleveren::cmdRekenen_Click()
{
    StartRekenmachine(this);
}

// BalieScherm::closeEvent also comes here when the window is closed another way. Returning without
// sluit leaves m_magSluiten unset, and the window then stays open for the payment.
void FrmInleveren::cmdSluiten_Click()
{
    // With something owed the member may pay now; otherwise the debt stays on the member.
    if (m_totaal != 0 && herinnering())
        return;
    sluit();
}
