// The pictures of the user guide (resources/Data/Lendix.html), made from the program's own screens.
// A sample library in a temporary program folder, each screen opened as a librarian opens it and
// brought into a state worth showing, then saved as a PNG. Today's date and the time are fixed, so a
// picture changes only when its screen does. scripts/schermafdrukken.sh builds and runs this.
//
// A new screen gets one entry in `opnamen()` below: the file name and how to bring it on screen.
#include "circulation/frmselecteren.h"
#include "data/demodata.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/instellingen.h"
#include "imaging/frmbarcode.h"
#include "imaging/photo.h"
#include "recordtools/browserscherm.h"
#include "reports/frmlijst.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "data/programmamap.h"
#include "services/filedialog.h"
#include "services/stijl.h"
#include "shell/frmlendix.h"
#include "shell/frmwachtwoord.h"
#include "shell/schermen.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QBuffer>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <set>

namespace {

// Numbers in the sample library (lendix-tool demo), which is the same on every run for the same day.
const QString kLidnummerInOrde = QStringLiteral("MA016"); // a pupil, fee paid, nothing lent
const QString kLidInOrde = QStringLiteral("Lidnummer = '") + kLidnummerInOrde + QLatin1Char('\'');
const QString kLidnummerZonderLidgeld = QStringLiteral("DE006"); // a pupil who never paid the fee
const QString kLidZonderLidgeld = QStringLiteral("Lidnummer = '") + kLidnummerZonderLidgeld + QLatin1Char('\'');
const QString kItemVrij = QStringLiteral("Nummer = 'BOEK-0002'");
const QString kLeningTeLaat = QStringLiteral("Nummer = 'BOEK-0015'"); // 11 days late, with another loan
const QString kBoekUitgeleend = QStringLiteral("BOEK-0008"); // lent, and no picture returns it
const QString kCd = QStringLiteral("CDCD-0001");
// The sample pupil list of the guide's section on importing, as a school's administration saves it.
const QByteArray kLeerlingenCsv =
    "Familienaam;Voornaam;Lidnummer;Straat;Postcode;Gemeente;Geboortedatum;E-mail\r\n"
    "Peeters;Emma;;Kerkstraat 5;9000;Gent;03-05-2016;\r\n"
    "Janssens;Noah;;Molenstraat 12;9000;Gent;17-11-2015;noah.janssens@voorbeeld.be\r\n"
    "De Smet;Lotte;;\"Schoolstraat 3, bus 2\";9050;Gentbrugge;08-02-2016;\r\n"
    "Maes;Finn;;Beekstraat 40;9000;Gent;31-02-2016;\r\n"
    "Claes;;;Dorpsstraat 7;9030;Mariakerke;12-09-2015;\r\n";

[[noreturn]] void stop(const QString& waarom)
{
    std::fprintf(stderr, "schermafdrukken: %s\n", qPrintable(waarom));
    std::exit(1);
}

// The main window on the sample library, as after the password window.
class Hoofdvenster {
public:
    FrmLendix hoofd;

    Hoofdvenster()
    {
        if (!hoofd.laad())
            stop(QStringLiteral("de voorbeeldbibliotheek opent niet"));
        hoofd.tmrIntro->stop();
        hoofd.resize(1000, 420);
        hoofd.show();
    }

    // A click on a tab of the strip, as the librarian does; gives the screen it opened.
    QWidget* tab(FrmLendix::Tab t)
    {
        klik(t);
        QWidget* scherm = hoofd.scherm(t);
        if (!scherm)
            stop(QStringLiteral("het tabblad %1 opent geen scherm").arg(hoofd.SSTab1->tabText(t)));
        return scherm;
    }

    // The click alone, for a tab that shows a window of its own (" Scherm").
    void klik(FrmLendix::Tab t)
    {
        hoofd.toonTabs(true);
        QTest::mouseClick(hoofd.SSTab1, Qt::LeftButton, {}, hoofd.SSTab1->tabRect(t).center());
    }
};

// A list's preview window as the guide shows it, at one size; the window goes afterwards.
QImage lijstFoto(QWidget* lijst)
{
    lijst->resize(760, 620);
    QCoreApplication::processEvents();
    const QImage beeld = lijst->grab().toImage();
    delete lijst;
    return beeld;
}

template <typename T> T* knop(const QObject* scherm, const char* naam)
{
    return vind<T>(scherm, QString::fromLatin1(naam));
}

// The picture of a modal dialog that `open` brings up: `klaarzetten` fills it in, then the picture
// is taken, then `verder` answers it (and must close it).
QImage modaal(const std::function<void()>& open, const std::function<void(QDialog*)>& klaarzetten,
              const std::function<void(QDialog*)>& verder)
{
    QImage beeld;
    Modaal::bijVolgende([&](QDialog* d) {
        klaarzetten(d);
        QCoreApplication::processEvents(); // the grid scrolls to the chosen row
        beeld = d->grab().toImage();
        verder(d);
    });
    open();
    if (beeld.isNull())
        stop(QStringLiteral("er opende geen venster"));
    return beeld;
}

// A record picker as the desk opens it: the row that meets `criterium` chosen, photographed, then
// taken with KIEZEN.
QImage kies(QToolButton* zoekKnop, const QString& criterium)
{
    return modaal([zoekKnop] { zoekKnop->click(); },
                  [criterium](QDialog* d) {
                      auto* kiezer = qobject_cast<FrmSelecteren*>(d);
                      if (!kiezer)
                          stop(QStringLiteral("er opende geen kiezer"));
                      kiezer->recordset().find(criterium); // the grid follows the row
                      if (kiezer->recordset().eof())
                          stop(QStringLiteral("de kiezer vindt %1 niet").arg(criterium));
                  },
                  [](QDialog* d) { knop<QToolButton>(d, "cmdKiezen")->click(); });
}

// A message box as the program really shows it; the button with the text `antwoord` answers it.
QImage melding(const std::function<void()>& actie, const QString& antwoord)
{
    MessageBox::setTestMode(false);
    const QImage beeld = modaal(
        actie, [](QDialog*) {},
        [antwoord](QDialog* d) {
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                if (b->text() == antwoord) {
                    b->click();
                    return;
                }
            stop(QStringLiteral("de melding heeft geen knop %1").arg(antwoord));
        });
    MessageBox::setTestMode(true);
    return beeld;
}

// Screens that name the program folder show this one rather than the temporary folder of the run.
QImage metVasteMap(const std::function<QImage()>& maak)
{
    const QString echt = ProgrammaMap::pad();
    ProgrammaMap::zet(QStringLiteral("/home/bibliotheek/Lendix"));
    const QImage beeld = maak();
    ProgrammaMap::zet(echt);
    return beeld;
}

void antwoord(MessageBox::Button knop)
{
    MessageBox::setNextAnswer(knop);
}

// The settings screen on one of its tabs, closed without saving.
QImage instellen(Hoofdvenster& p, int tab)
{
    QWidget* s = p.tab(FrmLendix::Instellen);
    // The library's own details, typed as on a new library.
    const char* const gegevens[][2] = {{"txtLendix", "Bibliotheek De Linde"},
                                       {"txtAdres", "Schoolstraat 12"},
                                       {"txtPostcode", "9000"},
                                       {"txtPlaats", "Gent"},
                                       {"txtTelefoon", "09 123 45 67"},
                                       {"txtMail", "bib@voorbeeld.be"}};
    for (const auto& [veld, tekst] : gegevens) {
        auto* v = knop<QLineEdit>(s, veld);
        v->clear();
        QTest::keyClicks(v, QString::fromUtf8(tekst));
    }
    auto* tabs = vind<QTabWidget>(s, QStringLiteral("SSTab1"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    const QImage beeld = s->grab().toImage();
    knop<QToolButton>(s, "cmdSluiten")->click();
    return beeld;
}

// The lending screen with a member chosen, and an item when one is given.
QWidget* uitlenen(Hoofdvenster& p, const QString& lid, const QString& item = QString())
{
    QWidget* s = p.tab(FrmLendix::Uitlenen);
    kies(knop<QToolButton>(s, "cmdLid"), lid);
    if (!item.isEmpty())
        kies(knop<QToolButton>(s, "cmdBoek"), item);
    return s;
}

// The returning screen with the loan that meets `lening` picked.
QWidget* inleveren(Hoofdvenster& p, const QString& lening)
{
    QWidget* s = p.tab(FrmLendix::Inleveren);
    kies(knop<QToolButton>(s, "cmdBoek"), lening);
    return s;
}

// The picture of a screen as it stands. The screen then goes without asking anything, as at the end
// of the program, even with a fee or a fine still open.
QImage foto(QWidget* scherm)
{
    const QImage beeld = scherm->grab().toImage();
    delete scherm;
    return beeld;
}

// The record picker that the button `zoekKnop` of the screen of `tab` opens, on the row of `criterium`.
QImage kiezer(Hoofdvenster& p, FrmLendix::Tab tab, const char* zoekKnop, const QString& criterium)
{
    QWidget* s = p.tab(tab);
    const QImage beeld = kies(knop<QToolButton>(s, zoekKnop), criterium);
    delete s;
    return beeld;
}

// A register browser on the row whose first column holds `nummer`, found as a librarian finds it:
// ZOEKEN, the column `kolom`, the number, Zoeken.
void zoek(QWidget* s, const QString& kolom, const QString& nummer)
{
    antwoord(MessageBox::Ok); // "Klik op de knop 'Volgende' voor de volgende record ..."
    modaal([s] { knop<QToolButton>(s, "cmdTaakUitvoeren0")->click(); },
           [&](QDialog* d) {
               auto* veld = d->findChild<QComboBox*>();
               veld->setCurrentIndex(veld->findText(kolom));
               QTest::keyClicks(knop<QLineEdit>(d, "txtZoeken"), nummer);
               knop<QToolButton>(d, "cmdZoeken")->click();
           },
           [](QDialog* d) {
               if (d->isVisible())
                   knop<QToolButton>(d, "cmdSluiten")->click();
           });
    if (knop<QLineEdit>(s, "txtRecord0")->text() != nummer)
        stop(QStringLiteral("ZOEKEN vindt %1 niet").arg(nummer));
}

// The item browser as the tab " Items" opens it; with a number, on that item.
QWidget* items(Hoofdvenster& p, const QString& nummer = QString())
{
    QWidget* s = p.tab(FrmLendix::Items);
    if (!nummer.isEmpty())
        zoek(s, QStringLiteral("Nummer"), nummer);
    return s;
}

// A tab of a register screen (" Formulier", " Velden", " Afdrukken"), clicked.
void tabblad(QWidget* scherm, const QString& titel)
{
    auto* tabs = vind<QTabWidget>(scherm, QStringLiteral("SSTab1"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == titel) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            return;
        }
    stop(QStringLiteral("geen tabblad %1").arg(titel));
}

// An entry of a drop-down box picked from its list, as with the mouse.
void kiesUit(QComboBox* box, const QString& tekst)
{
    const int i = box->findText(tekst, Qt::MatchExactly);
    if (i < 0)
        stop(QStringLiteral("%1 heeft geen %2").arg(box->objectName(), tekst));
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(i, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
}

// The library's details and a logo as Instellen stores them, for the screen saver that shows them.
void bibliotheekGegevens()
{
    Instellingen& instellingen = Programma::instellingen();
    const char* const gegevens[][2] = {{"Naam", "Bibliotheek De Linde"}, {"Adres", "Schoolstraat 12"},
                                       {"Postcode", "9000"},           {"Plaats", "Gent"},
                                       {"Telefoon", "09 123 45 67"},   {"Mail", "bib@voorbeeld.be"}};
    for (const auto& [kolom, tekst] : gegevens)
        instellingen.zetBewerking(QString::fromLatin1(kolom), QString::fromUtf8(tekst));
    // A simple logo: a green linden leaf over an open book.
    QImage logo(160, 160, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        QPainter v(&logo);
        v.setRenderHint(QPainter::Antialiasing);
        v.setPen(Qt::NoPen);
        v.setBrush(QColor(0, 120, 60));
        v.drawEllipse(QRect(45, 12, 70, 80));
        v.setBrush(QColor(110, 70, 30));
        v.drawRect(76, 80, 8, 30);
        v.setBrush(QColor(0, 0, 128));
        v.drawPolygon(QPolygon({{15, 110}, {80, 122}, {80, 150}, {15, 138}}));
        v.drawPolygon(QPolygon({{145, 110}, {80, 122}, {80, 150}, {145, 138}}));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    instellingen.bewaar(Programma::opslag(), QString(), png);
}

struct Opname {
    const char* bestand;
    std::function<QImage(Hoofdvenster&)> maak;
};

// Every picture of the guide, in the order the guide shows them.
std::vector<Opname> opnamen()
{
    return {
        {"wachtwoord.png",
         [](Hoofdvenster&) {
             FrmWachtwoord w;
             w.show();
             return w.grab().toImage();
         }},
        {"hoofdvenster.png",
         [](Hoofdvenster& p) {
             // The menu, the tab strip and a strip of the grey area below.
             return p.hoofd.grab(QRect(0, 0, p.hoofd.width(), 200)).toImage();
         }},
        {"uitlenen-lid-kiezen.png",
         [](Hoofdvenster& p) { return kiezer(p, FrmLendix::Uitlenen, "cmdLid", kLidInOrde); }},
        {"uitlenen.png", [](Hoofdvenster& p) { return foto(uitlenen(p, kLidInOrde, kItemVrij)); }},
        {"uitlenen-gelukt.png",
         [](Hoofdvenster& p) {
             QWidget* s = uitlenen(p, kLidInOrde, kItemVrij);
             // No further item: the screen closes itself.
             return melding([s] { knop<QToolButton>(s, "cmdUitlenen")->click(); }, QStringLiteral("Nee"));
         }},
        {"uitlenen-lidgeld.png", [](Hoofdvenster& p) { return foto(uitlenen(p, kLidZonderLidgeld)); }},
        {"inleveren-kiezen.png",
         [](Hoofdvenster& p) { return kiezer(p, FrmLendix::Inleveren, "cmdBoek", kLeningTeLaat); }},
        {"inleveren.png", [](Hoofdvenster& p) { return foto(inleveren(p, kLeningTeLaat)); }},
        {"inleveren-verlengen.png",
         [](Hoofdvenster& p) {
             // ALLES VERLENGEN for the member of the late item: the other item is renewed, the late one
             // must come back first. Receipts off, so that the summary is the only message.
             Programma::instellingen().zetBewerking(QStringLiteral("Afdrukken"), QStringLiteral("0"));
             QWidget* s = inleveren(p, kLeningTeLaat);
             const QImage beeld =
                 melding([s] { knop<QToolButton>(s, "cmdAllesVerlengen")->click(); }, QStringLiteral("OK"));
             Programma::instellingen().wisBewerkingen();
             delete s;
             return beeld;
         }},
        {"inleveren-betalen.png",
         [](Hoofdvenster& p) {
             QWidget* s = inleveren(p, kLeningTeLaat);
             // Lightly damaged on top of late; then no other item, and the member pays now.
             auto* toestand = vind<QComboBox>(s, QStringLiteral("cboToestand"));
             toestand->setFocus();
             QTest::keyClick(toestand, Qt::Key_Home);
             QTest::keyClick(toestand, Qt::Key_Down);
             antwoord(MessageBox::Nee);
             antwoord(MessageBox::Ja);
             knop<QToolButton>(s, "cmdInleveren")->click();
             return foto(s);
         }},
        {"instellen-gegevens.png", [](Hoofdvenster& p) { return instellen(p, 0); }},
        {"instellen-financieel.png", [](Hoofdvenster& p) { return instellen(p, 1); }},
        {"instellen-financieel2.png",
         [](Hoofdvenster& p) { return metVasteMap([&p] { return instellen(p, 2); }); }},
        {"barcode.png",
         [](Hoofdvenster&) {
             // With its menu open, as after a right click on the barcode.
             FrmBarcode::PreviewBarcode(QStringLiteral("BOEK-0001"));
             FrmBarcode w;
             w.show();
             QImage beeld = w.grab().toImage();
             const QImage menu = w.mnuImageBarcode->grab().toImage();
             QPainter(&beeld).drawImage(w.picBarcode->geometry().center(), menu);
             return beeld;
         }},
        {"items-boek.png",
         [](Hoofdvenster& p) { return foto(items(p, kBoekUitgeleend)); }},
        {"items-cd.png", [](Hoofdvenster& p) { return foto(items(p, kCd)); }},
        {"item-toevoegen-cd.png",
         [](Hoofdvenster& p) {
             // A new CD half filled in, then closed without saving.
             QWidget* s = items(p);
             const QImage beeld = modaal(
                 [s] { knop<QToolButton>(s, "cmdWijzigen1")->click(); },
                 [](QDialog* d) {
                     auto* nummer = knop<QLineEdit>(d, "msdNummer");
                     nummer->setFocus();
                     nummer->home(false);
                     QTest::keyClicks(nummer, QStringLiteral("cdcd0031"));
                     kiesUit(knop<QComboBox>(d, "cboAard"), QStringLiteral("CD"));
                     QTest::keyClicks(knop<QLineEdit>(d, "txtTitel"), QStringLiteral("Liedjes voor onderweg"));
                     QTest::keyClicks(knop<QLineEdit>(d, "txtAuteur"), QStringLiteral("Kinderkoor De Linde"));
                     kiesUit(knop<QComboBox>(d, "cboLijstCD"), QStringLiteral("Kinderliedjes"));
                     kiesUit(knop<QComboBox>(d, "cboAantal"), QStringLiteral("2"));
                     kiesUit(knop<QComboBox>(d, "cboDoelgroep"), QStringLiteral("Kleuters"));
                     QTest::keyClicks(knop<QLineEdit>(d, "txtPrijs"), QStringLiteral("12,5"));
                 },
                 [](QDialog* d) { knop<QToolButton>(d, "cmdSluiten")->click(); });
             delete s;
             return beeld;
         }},
        {"leden.png",
         [](Hoofdvenster& p) {
             QWidget* s = p.tab(FrmLendix::Leden);
             zoek(s, QStringLiteral("Lidnummer"), kLidnummerZonderLidgeld);
             return foto(s);
         }},
        {"lid-toevoegen.png",
         [](Hoofdvenster& p) {
             // A new pupil filled in, whose status pays a fee: the frame to pay it shows. Closed unsaved.
             QWidget* s = p.tab(FrmLendix::Leden);
             const QImage beeld = modaal(
                 [s] { knop<QToolButton>(s, "cmdWijzigen1")->click(); },
                 [](QDialog* d) {
                     auto* nummer = knop<QLineEdit>(d, "msdNummer");
                     nummer->setFocus();
                     nummer->home(false);
                     QTest::keyClicks(nummer, QStringLiteral("cl101"));
                     QTest::keyClicks(knop<QLineEdit>(d, "txtNaam"), QStringLiteral("Claes"));
                     QTest::keyClicks(knop<QLineEdit>(d, "txtVoornaam"), QStringLiteral("Lotte"));
                     kiesUit(knop<QComboBox>(d, "cboStatus"), QStringLiteral("leerling"));
                     auto* geboren = knop<QLineEdit>(d, "msdGeboren");
                     geboren->setFocus();
                     geboren->home(false);
                     QTest::keyClicks(geboren, QStringLiteral("03052016"));
                     kiesUit(knop<QComboBox>(d, "cboGeslacht"), QStringLiteral("Vrouwelijk"));
                     QTest::keyClicks(knop<QLineEdit>(d, "txtAdres"), QStringLiteral("Kerkstraat 5"));
                     QTest::keyClicks(knop<QLineEdit>(d, "txtPostcode"), QStringLiteral("9000"));
                     QTest::keyClicks(knop<QLineEdit>(d, "txtWoonplaats"), QStringLiteral("Gent"));
                     QTest::keyClicks(knop<QLineEdit>(d, "txtTelefoon"), QStringLiteral("09 234 56 78"));
                 },
                 [](QDialog* d) { knop<QToolButton>(d, "cmdSluiten")->click(); });
             delete s;
             return beeld;
         }},
        {"items-afdrukken.png",
         [](Hoofdvenster& p) {
             QWidget* s = items(p);
             tabblad(s, QStringLiteral(" Afdrukken"));
             return foto(s);
         }},
        {"lijst.png",
         [](Hoofdvenster& p) {
             // The list of all items over the browser's record set, as its first button shows it.
             auto* s = qobject_cast<BrowserScherm*>(items(p));
             FrmLijst* lijst = ToonLijst(Lijst::Boeken, s->recordset(), s);
             if (!lijst)
                 stop(QStringLiteral("de lijst opent niet"));
             const QImage beeld = lijstFoto(lijst);
             delete s;
             return beeld;
         }},
        {"leden-afdrukken.png",
         [](Hoofdvenster& p) {
             QWidget* s = p.tab(FrmLendix::Leden);
             tabblad(s, QStringLiteral(" Afdrukken"));
             return foto(s);
         }},
        {"importeren.png",
         [](Hoofdvenster& p) {
             // The guide's sample pupil list, its numbers given out; cancelled, so the sample stays.
             const QString pad = QDir::tempPath() + QStringLiteral("/Leerlingen 2026.csv");
             QFile f(pad);
             if (!f.open(QIODevice::WriteOnly) || f.write(kLeerlingenCsv) < 0)
                 stop(QStringLiteral("%1 niet geschreven").arg(pad));
             f.close();
             QWidget* s = p.tab(FrmLendix::Leden);
             tabblad(s, QStringLiteral(" Afdrukken"));
             FileDialog::setNextFileName(pad);
             const QImage beeld = modaal(
                 [s] { knop<QToolButton>(s, "cmdImporteren")->click(); },
                 [](QDialog* d) {
                     d->resize(1000, 620);
                     knop<QCheckBox>(d, "chkNummers")->click();
                 },
                 [](QDialog* d) { knop<QPushButton>(d, "cmdAnnuleren")->click(); });
             QFile::remove(pad);
             delete s;
             return beeld;
         }},
        {"telaat.png",
         [](Hoofdvenster& p) {
             // The overdue list of the sample library, as the Afdrukken tab's button shows it.
             QWidget* s = items(p);
             FrmLijst* lijst = ToonTeLaat(s);
             if (!lijst)
                 stop(QStringLiteral("de lijst te laat opent niet"));
             const QImage beeld = lijstFoto(lijst);
             delete s;
             return beeld;
         }},
        {"herinneringen.png",
         [](Hoofdvenster& p) {
             // The first letter, with the library's own letterhead.
             bibliotheekGegevens();
             QWidget* s = items(p);
             FrmLijst* lijst = ToonTeLaat(s);
             if (!lijst)
                 stop(QStringLiteral("de lijst te laat opent niet"));
             knop<QToolButton>(lijst, "cmdBrieven")->click();
             FrmLijst* brieven = nullptr;
             for (FrmLijst* f : lijst->parentWidget()->findChildren<FrmLijst*>(Qt::FindDirectChildrenOnly))
                 if (f->windowTitle() == QStringLiteral("  HERINNERINGEN"))
                     brieven = f;
             if (!brieven)
                 stop(QStringLiteral("de brieven openen niet"));
             brieven->resize(700, 860);
             QCoreApplication::processEvents();
             const QImage beeld = brieven->grab().toImage();
             delete brieven;
             delete lijst;
             delete s;
             return beeld;
         }},
        {"diverse.png", [](Hoofdvenster& p) { return foto(p.tab(FrmLendix::Diverse)); }},
        {"statistieken.png",
         [](Hoofdvenster& p) {
             // The last twelve months, loans per month: the demo's year of loans.
             QWidget* s = p.tab(FrmLendix::Statistieken);
             kiesUit(knop<QComboBox>(s, "cboPeriode"), QStringLiteral("de laatste 12 maanden"));
             return foto(s);
         }},
        {"statistieken-ontvangsten.png",
         [](Hoofdvenster& p) {
             // What the desk took in over the last twelve months: the demo's fees and fines.
             QWidget* s = p.tab(FrmLendix::Statistieken);
             kiesUit(knop<QComboBox>(s, "cboPeriode"), QStringLiteral("de laatste 12 maanden"));
             auto* tabs = knop<QTabBar>(s, "tabWeergave");
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(6).center());
             return foto(s);
         }},
        {"kasboek.png",
         [](Hoofdvenster& p) {
             // The cash book of the last three months, as KASBOEK shows it after the period is chosen.
             QWidget* s = p.tab(FrmLendix::Leden);
             tabblad(s, QStringLiteral(" Afdrukken"));
             Modaal::bijVolgende([](QDialog* d) {
                 knop<QDateEdit>(d, "datVan")->setDate(Klok::vandaag().addMonths(-3));
                 knop<QDialogButtonBox>(d, "knoppen")->button(QDialogButtonBox::Ok)->click();
             });
             knop<QToolButton>(s, "cmdKasboek")->click();
             FrmLijst* lijst = nullptr;
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (auto* f = qobject_cast<FrmLijst*>(w); f && f->windowTitle() == QStringLiteral("  KASBOEK"))
                     lijst = f;
             if (!lijst)
                 stop(QStringLiteral("het kasboek opent niet"));
             const QImage beeld = lijstFoto(lijst);
             return beeld;
         }},
        {"statistieken-genre.png",
         [](Hoofdvenster& p) {
             QWidget* s = p.tab(FrmLendix::Statistieken);
             auto* tabs = knop<QTabBar>(s, "tabWeergave");
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
             return foto(s);
         }},
        {"schermbeveiliging.png",
         [](Hoofdvenster& p) {
             bibliotheekGegevens();
             // Opened from the tab, as a screen saver; a click closes it.
             return modaal(
                 [&p] { p.klik(FrmLendix::Scherm); }, [](QDialog*) {},
                 [](QDialog* d) { QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5)); });
         }},
        {"kiezen-scannen.png",
         [](Hoofdvenster& p) {
             // A member card scanned into the member list: the number stands in the line under the
             // list; the scanner's Enter then chooses the member.
             QWidget* s = p.tab(FrmLendix::Uitlenen);
             const QImage beeld = modaal(
                 [s] { knop<QToolButton>(s, "cmdLid")->click(); },
                 [](QDialog* d) {
                     auto* grid = d->findChild<QTableView*>();
                     grid->setFocus();
                     QTest::keyClicks(grid, kLidnummerInOrde);
                 },
                 [](QDialog* d) { QTest::keyClick(d->findChild<QTableView*>(), Qt::Key_Return); });
             if (knop<QLineEdit>(s, "txtLid")->text() != kLidnummerInOrde)
                 stop(QStringLiteral("de scan kiest %1 niet").arg(kLidnummerInOrde));
             delete s;
             return beeld;
         }},
        {"niet-gevonden.png",
         [](Hoofdvenster&) {
             return metVasteMap(
                 [] { return melding([] { ToonDatabaseNietGevonden(nullptr); }, QStringLiteral("OK")); });
         }},
    };
}

// Few colours, as screens have: a palette keeps the file small without changing a pixel.
bool bewaar(const QImage& beeld, const QString& pad)
{
    QImage uit = beeld.convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> kleuren;
    for (int y = 0; y < uit.height() && kleuren.size() <= 256; ++y) {
        const auto* lijn = reinterpret_cast<const QRgb*>(uit.constScanLine(y));
        kleuren.insert(lijn, lijn + uit.width());
    }
    if (kleuren.size() <= 256)
        uit = uit.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    return uit.save(pad, "PNG", 0);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Gebruik: schermafdrukken MAP\n");
        return 2;
    }
    const QString doel = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QApplication::setApplicationName(QStringLiteral("Lendix"));
    QLocale::setDefault(Omzetten::locale());
    Stijl::toepassen(app);
    RegistreerSchermen();

    TestOmgeving omgeving; // a new library in a temporary program folder, services in test mode
    Klok::zet(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    omgeving.openVerbinding();
    const QString fout = VulDemoGegevens(Programma::verbinding(), Klok::vandaag());
    if (!fout.isEmpty())
        stop(fout);
    omgeving.herlaadInstellingen();
    // The screen saver's animation, as the installation brings it.
    QDir().mkpath(ProgrammaMap::beeld());
    QFile::copy(QStringLiteral(LENDIX_BRONBEELD "/beveiliging.gif"),
                ProgrammaMap::beeld() + QStringLiteral("/beveiliging.gif"));
    // The pick lists the installation brings, for the item editor.
    for (const QString& lijst : QDir(QStringLiteral(LENDIX_BRONDATA)).entryList({QStringLiteral("*.txt")}))
        QFile::copy(QStringLiteral(LENDIX_BRONDATA "/") + lijst, omgeving.pad() + QStringLiteral("/Data/") + lijst);

    QDir().mkpath(doel);
    int gemaakt = 0;
    {
        Hoofdvenster p;
        for (const Opname& o : opnamen()) {
            const QImage beeld = o.maak(p);
            // A screen that closed itself goes now, so the next picture opens it afresh.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QString pad = doel + QLatin1Char('/') + QString::fromLatin1(o.bestand);
            if (beeld.isNull() || !bewaar(beeld, pad))
                stop(QStringLiteral("%1 niet bewaard").arg(pad));
            std::printf("%s  %dx%d\n", o.bestand, beeld.width(), beeld.height());
            std::fflush(stdout);
            ++gemaakt;
        }
    }
    const QStringList onverwacht = TestOmgeving::onverwacht();
    if (!onverwacht.isEmpty())
        stop(QStringLiteral("onverwachte meldingen: ") + onverwacht.join(QStringLiteral("; ")));
    std::printf("%d afbeeldingen in %s\n", gemaakt, qPrintable(doel));
    return 0;
}
