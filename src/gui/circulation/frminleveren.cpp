#include "circulation/frminleveren.h"
#include "ui_frminleveren.h"

#include "circulation/balie.h"
#include "circulation/bonnen.h"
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
#include "common/modlendix.h"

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

MessageBox::Button vraag(QWidget* ouder, const QString& titel, const QString& tekst)
{
    return MessageBox::show(ouder, MessageBox::Information, titel, tekst, MessageBox::Ja | MessageBox::Nee,
                            MessageBox::Ja);
}

} // namespace

FrmInleveren::FrmInleveren(QWidget* parent) : BalieScherm(parent), ui(std::make_unique<Ui::FrmInleveren>())
{
    ui->setupUi(this);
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
    cboToestand = ui->cboToestand;
    lblAfschrijven = ui->lblAfschrijven;
    lblTelaat = ui->lblTelaat;
    lblTelaat2 = ui->lblTelaat2;
    lblBoete = ui->lblBoete;
    lblBoete2 = ui->lblBoete2;
    lblSchuldTotaal2 = ui->lblSchuldTotaal2;
    lblLidVerwijderd = ui->lblLidVerwijderd;
    lblMunten = {ui->lblMunt0, ui->lblMunt1, ui->lblMunt2, ui->lblMunt3, ui->lblMunt4};
    Calendar1 = ui->Calendar1;
    cmdBoek = ui->cmdBoek;
    cmdInleveren = ui->cmdInleveren;
    cmdKalender = ui->cmdKalender;
    cmdRekenen = ui->cmdRekenen;
    cmdSluiten = ui->cmdSluiten;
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
                         txtAantalOntleend, txtDatum2, txtDatum})
        Stijl::alsLeesVeld(v);
    Stijl::alsInvoer(txtBoete, true);
    txtBoete->installEventFilter(this);
    Stijl::alsKnop(cmdBoek, QStyle::SP_FileDialogContentsView, 20);
    Stijl::alsKnop(cmdBetalen, QStyle::SP_DialogApplyButton);
    Stijl::alsKnop(cmdInleveren, QStyle::SP_ArrowLeft);
    Stijl::alsKnop(cmdKalender, QStyle::SP_FileDialogDetailedView);
    Stijl::alsKnop(cmdRekenen, QStyle::SP_ComputerIcon);
    Stijl::alsKnop(cmdSluiten, QStyle::SP_DialogCloseButton);
    Calendar1->setLocale(Omzetten::locale());
    for (QWidget* deel : {static_cast<QWidget*>(lblAfschrijven), static_cast<QWidget*>(Calendar1),
                          static_cast<QWidget*>(fraBetalen), static_cast<QWidget*>(lblLidVerwijderd)}) {
        deel->setVisible(false);
        Stijl::houdPlaats(deel);
    }

    connect(cmdBoek, &QToolButton::clicked, this, &FrmInleveren::cmdBoek_Click);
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
    for (int i = 0; i < 5; ++i)
        m_betaaltBoete[std::size_t(i)] = instellingen.boeteVoorStatus(i);
    m_percentages = Boeteregels::percentages(instellingen);
    wisItem();
}

FrmInleveren::~FrmInleveren() = default;

void FrmInleveren::keyPressEvent(QKeyEvent* e)
{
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
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            if (cmdBetalen->isEnabled() && fraBetalen->isVisible())
                cmdBetalen->click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void FrmInleveren::wisItem()
{
    for (QLabel* l : {lblTelaat, lblBoete, lblSchuldTotaal, lblSchuldTotaal2})
        l->clear();
    for (QLineEdit* v :
         {txtLidnummer, txtBoek, txtTitel, txtNaam, txtBoete, txtAantal, txtAantalOntleend, txtDatum2})
        v->clear();
    txtAard->setVisible(false);
    txtStatus->setVisible(false);
    txtBoete->setReadOnly(true);
    txtDatum->setText(Omzetten::datumLang(Klok::vandaag()));
    txtDatum->setVisible(false);
    txtDatum2->setVisible(true);
    m_lateBoete = 0;
    m_toestandBoete = 0;
    m_prijs = 0;
    lblBoete2->setText(QStringLiteral("0"));
    lblBoete2->setVisible(false);
    lblMunten[0]->setVisible(false);
    lblAfschrijven->setVisible(false);
    lblLidVerwijderd->setVisible(false);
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

void FrmInleveren::toonBetalen()
{
    toonTotaal();
    txtBoete->setText(geld(m_totaal));
    txtBoete->setReadOnly(false);
    // Payments stay possible while anything is owed.
    cmdBetalen->setEnabled(m_totaal > 0);
    if (!m_totaalLidBestaat)
        toonLidVerwijderd(m_totaalLid);
    fraBetalen->setVisible(true);
    txtBoete->setFocus();
}

void FrmInleveren::toonLidVerwijderd(const QString& lid)
{
    lblLidVerwijderd->setText(QStringLiteral("Het lid ") + lid +
                              QStringLiteral(" bestaat niet meer: het item kan ingeleverd worden, maar een "
                                             "boete wordt niet bij het lid bewaard."));
    lblLidVerwijderd->setVisible(true);
}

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
    wisItem();
    cmdBoek->setEnabled(false);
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
    if (nieuwLid) {
        if (m_totaal > 0 && herinnering()) {
            cmdBoek->setEnabled(true);
            return;
        }
        m_totaalLid = lening.lid;
        m_totaalNaam = lening.naamLid;
        // The member's debt from an earlier visit is part of the total from the first pick on.
        m_totaal = lening.schuld;
        m_vorigeSchuld = lening.schuld;
    }
    // The member may have been deleted with items on loan; the loan can still be returned.
    m_totaalLidBestaat = lening.lidBestaat;
    if (!lening.lidBestaat)
        toonLidVerwijderd(lening.lid);
    fraBetalen->setVisible(false);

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
    const int dagen =
        Boeteregels::dagenTeLaat(lening.uitleenDatum, Klok::vandaag(), instellingen.uitleenTermijn());
    lblTelaat->setText(QString::number(dagen));
    lblTelaat->setVisible(dagen > 0);
    lblTelaat2->setVisible(dagen > 0);
    txtAard->setVisible(true);
    txtStatus->setVisible(true);

    const int status = Boeteregels::statusIndex(txtStatus->text());
    const bool betaalt = status >= 0 && m_betaaltBoete[std::size_t(status)];
    const double tarief = Boeteregels::tariefPerDag(Boeteregels::tarieven(instellingen), txtAard->text());
    m_lateBoete = Boeteregels::lateBoete(dagen, tarief, betaalt);
    lblBoete->setText(geld(m_lateBoete));
    m_totaal += m_lateBoete;
    toonTotaal();
    if (m_lateBoete != 0) {
        txtBoete->setText(geld(m_totaal));
        txtBoete->setReadOnly(false);
        for (QWidget* w : {static_cast<QWidget*>(lblBoete), static_cast<QWidget*>(lblSchuldTotaal2),
                           static_cast<QWidget*>(lblMunten[1]), static_cast<QWidget*>(lblMunten[2])})
            w->setVisible(true);
    }
    // A new item starts without a condition fine.
    cboToestand->setCurrentIndex(Boeteregels::InOrde);
    cboToestand->setEnabled(true);
    // The arrow keys choose the condition now; Enter does nothing until INLEVEREN (F6).
    cboToestand->setFocus();
}

void FrmInleveren::cboToestand_Click(int code)
{
    m_totaal -= m_toestandBoete;
    lblAfschrijven->setVisible(code == Boeteregels::ZwaarBeschadigd || code == Boeteregels::Vermist);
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
    if (txtBoek->text().isEmpty())
        return;
    cmdInleveren->setEnabled(false);
    cmdBoek->setEnabled(true);
    const auto uitkomst = Balie(Programma::verbinding()).leverIn(m_lening, m_totaal);
    if (!uitkomst) {
        // The item was not returned, so its fines are not owed: the total goes back to before the pick.
        m_totaal -= m_lateBoete + m_toestandBoete;
        wisItem();
        toonTotaal();
        ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
        return;
    }
    const QString item = uitkomst->item, lid = uitkomst->lid;
    const int aantal = uitkomst->aantalOntleend;
    txtAantalOntleend->setText(QString::number(aantal));
    if (!uitkomst->lidBestaat) {
        m_totaalLidBestaat = false;
        toonLidVerwijderd(lid);
    }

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
        wisItem();
        setFocus(); // Enter: ZOEK HET BOEK for the next item
        return;
    }
    if (m_totaal == 0) {
        sluit();
        return;
    }
    if (vraag(this, QStringLiteral("Lendix"), QStringLiteral("Wil je de totale boete betalen ?")) ==
        MessageBox::Ja)
        toonBetalen();
}

void FrmInleveren::cmdBetalen_Click()
{
    const auto ontvangen = Omzetten::getal(txtBoete->text());
    if (!ontvangen) {
        MessageBox::warning(
            this, QStringLiteral("OEPS ! EEN FOUTJE !"),
            QStringLiteral("Heb je het gele vakje ingevuld ? Gebruikte je cijfers ?\nHeb je de komma "
                           "gebruikt voor decimale getallen ?"));
        txtBoete->clear();
        txtBoete->setFocus();
        return;
    }
    const double totaalVoor = m_totaal;
    // Change is not recorded: paying too much leaves nothing owed.
    const double nogTeBetalen = qMax(0.0, Omzetten::rondBankiers(m_totaal - *ontvangen, 10));
    // The money is received all the same when the member was deleted; there is only no row to
    // keep what is still owed in.
    if (m_totaalLidBestaat) {
        const auto uitkomst = Balie(Programma::verbinding()).betaalBoete(m_totaalLid, nogTeBetalen);
        if (!uitkomst && uitkomst.fout().soort == BalieFout::LidOnbekend) {
            m_totaalLidBestaat = false;
            toonLidVerwijderd(m_totaalLid);
        } else if (!uitkomst) {
            ToonFoutmelding(uitkomst.fout().nummer, uitkomst.fout().omschrijving);
            return;
        }
    }
    m_totaal = nogTeBetalen;
    cmdBetalen->setEnabled(m_totaal > 0);
    fraBetalen->setVisible(false);
    toonTotaal();
    DrukBetaling(this,
                 Bonnen::boeteBon(BonKop(), m_totaalNaam, Klok::vandaag(), totaalVoor, m_lateBoete,
                                  m_toestandBoete, Programma::instellingen().muntTeken(), m_vorigeSchuld),
                 m_totaalLid);
}

void FrmInleveren::cmdKalender_Click()
{
    Calendar1->setVisible(!Calendar1->isVisible());
}

void FrmInleveren::cmdRekenen_Click()
{
    StartRekenmachine(this);
}

void FrmInleveren::cmdSluiten_Click()
{
    // With something owed the member may pay now; otherwise the debt stays on the member.
    if (m_totaal != 0 && herinnering())
        return;
    sluit();
}
