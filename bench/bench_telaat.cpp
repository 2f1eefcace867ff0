// The overdue list and the reminder letters on a library of 100,000 items, 10,000 members and 20,000
// open loans of which 2,000 are late (1,000 members, two each): the time until the first page is on
// the screen and the whole PDF, each against SQLite reading the same rows on a connection opened as the
// program's, copying every value.
#include "circulation/telaat.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/verbinding.h"
#include "reports/bandrapport.h"
#include "reports/frmlijst.h"
#include "reports/telaatlijst.h"
#include "services/klok.h"
#include "services/stijl.h"

#include "catalogus.h"
#include "pdfingeheugen.h"
#include "verzamelaar.h"
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

using Proefcatalogus::stop;
using Proefcatalogus::voerUit;

// Loan i goes to member i % kLeden, and loans with i % 10 == 0 are late. Loans 0 and 10000 both
// fall to member 0 and both are late, which is how 2,000 late loans come to 1,000 members with two
// each. The number must stay a multiple of ten for that.
constexpr int kLeden = 10000;
// Loan i takes the item in row 1 + 5 * i, so the last one, 19999, takes row 99996. Loan 20000
// would need row 100001 of 100,000 items, and the join in vulAan would drop it without an error.
constexpr int kOpen = 20000;

// Members with an address, a phone and (four in five) an e-mail address; 20,000 open loans of
// different items, two a member, every tenth past its due date on 15 December 2026; late fines for
// every status.
void vulAan(const QString& bestand)
{
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    // One transaction around the whole fill, so that SQLite does not commit, and wait on the disk,
    // after each statement.
    voerUit(db, "BEGIN");
    voerUit(db, "UPDATE tblInstellingen SET Naam = 'Schoolbibliotheek', Adres = 'Schoolstraat 1', Postcode = "
                "'2000', Plaats = 'Antwerpen', BoeteTB1 = -1, BoeteTB2 = -1, BoeteTB3 = -1, BoeteTB4 = -1, "
                "BoeteTB5 = -1");
    voerUit(db,
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(kLeden - 1) +
                ") INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Postcode, Woonplaats, "
                "Telefoon, EMail) SELECT printf('L%04d', i), 'Naam' || i, 'Voornaam', "
                "CASE i % 2 WHEN 0 THEN 'leerling' ELSE 'student' END, 'Kerkstraat ' || (i % 180 + 1), "
                "'2000', 'Antwerpen', '03 123 45 67', CASE WHEN i % 5 THEN 'lid' || i || '@school.be' END "
                "FROM n");
    // The joins go by row number, which counts from 1 in order of insertion, so the members must
    // be in before this runs. Loan 10 takes item row 51 and member row 11 (L0010), went out on 20
    // November and was due on 4 December. Loan 11 is due on 24 December and is not late.
    voerUit(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    std::to_string(kOpen - 1) +
                    ") INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, Ingeleverd, "
                    "NaamLid, Titel, Aard, Status) SELECT b.Nummer, l.Lidnummer, "
                    "CASE WHEN n.i % 10 THEN '2026-12-10' ELSE '2026-11-20' END, "
                    "CASE WHEN n.i % 10 THEN '2026-12-24' ELSE '2026-12-04' END, 0, l.Naam || ' Voornaam', "
                    "b.Titel, b.Aard, l.Status FROM n JOIN tblBoeken b ON b._rowid_ = 1 + n.i * 5 "
                    "JOIN tblLeden l ON l._rowid_ = 1 + n.i % " +
                    std::to_string(kLeden));
    // The loans took every fifth item, which includes every tenth one that Proefcatalogus::maak
    // had marked already. After this the marks and the open loans agree: 20,000 of each.
    voerUit(db, "UPDATE tblBoeken SET Uitgeleend = -1 WHERE Nummer IN (SELECT Nummer FROM tblTransacties)");
    voerUit(db, "COMMIT");
    sqlite3_close(db);
}

// The rows the list and the letters read, as SQLite gives them alone.
const char* const kVloer =
    "SELECT t.Lidnummer, t.Nummer, coalesce(b.Titel, t.Titel), t.Aard, t.Status, t.UitleenDatum, "
    "t.DatumTerug, "
    "t.NaamLid, l.Lidnummer IS NOT NULL, l.Naam, l.Voornaam, l.Status, l.Telefoon, l.EMail, l.Adres, "
    "l.Postcode, l.Woonplaats, coalesce(date(t.DatumTerug), date(t.UitleenDatum, printf('+%d days', 14))) AS "
    "V "
    "FROM tblTransacties t LEFT JOIN tblBoeken b ON b.Nummer = t.Nummer "
    "LEFT JOIN tblLeden l ON l.Lidnummer = t.Lidnummer WHERE t.Ingeleverd = 0 AND V < '2026-12-15' "
    "ORDER BY t.Lidnummer, V, t.Nummer";


// Paints the whole report into memory, so that no disk write is in the time. A report that cannot
// be drawn ends the benchmark, as its time would mean nothing.
void naarPdf(const BandRapport& rapport)
{
    PdfInGeheugen uit;
    QPainter p(&uit.pdf);
    if (!rapport.teken(p, uit.pdf))
        stop("het rapport wordt niet getekend");
    // The writer completes the document when painting ends; the size is read after that, when the
    // buffer holds the whole PDF.
    p.end();
    bewaar(uit.inhoud.size());
}

// Reads through the program's own connection, settings and clock, so main must have opened, loaded
// and set these before the first call.
std::vector<TeLaat::Lid> lees()
{
    return TeLaat::lees(Programma::opslag(), Programma::instellingen(), Klok::vandaag());
}

FrmLijst* lijstVenster(QWidget* hoofd)
{
    FrmLijst* l = ToonTeLaat(hoofd);
    if (!l)
        stop("de lijst te laat opent niet");
    return l;
}

// Until the first page of the window that opened last is painted.
void toonEersteBlad(QWidget* hoofd, const QString& titel)
{
    // Delivers the events that opening the window left waiting, before the paint is asked for.
    QCoreApplication::processEvents();
    // The title picks the window, because the list is still open when the letters appear. It is
    // compared character for character, double spaces included. repaint() paints before it
    // returns, where update() would only ask for a paint later.
    for (QWidget* w : hoofd->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow() && w->windowTitle() == titel)
            w->repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt picks its platform when the QApplication is made, so this must come first. A platform set
    // by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Stijl::toepassen(app);
    // The fixed day decides what is late. It goes with the dates vulAan writes and with the date
    // spelled out in kVloer: change them together, or the program and the floor read different
    // rows.
    Klok::zet(QDate(2026, 12, 15));
    QTemporaryDir map;
    const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
    std::printf("Bibliotheek maken: 100.000 items, 10.000 leden, 20.000 uitleningen...\n");
    Proefcatalogus::maak(bestand);
    vulAan(bestand);
    Verbinding& v = Programma::verbinding();
    if (!v.open(bestand))
        stop(v.openMelding().toStdString());
    // Comes after vulAan, which writes the library's name, address and fines to the file, and
    // after the connection is open.
    Programma::instellingen().laad(v);
    sqlite3* vloer = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READONLY);
    // Counts loans, not members: lees() gives one entry a member, with that member's late loans
    // inside.
    const std::size_t teLaat = [&] {
        std::size_t n = 0;
        for (const TeLaat::Lid& l : lees())
            n += l.leningen.size();
        return n;
    }();
    // Checks that the filled library and the fixed day still give the 2,000 late loans named in
    // the report's title, before anything is timed.
    if (teLaat != std::size_t(kOpen / 10))
        stop("er zijn " + std::to_string(teLaat) + " uitleningen te laat, niet 2000");

    QWidget hoofd;
    hoofd.resize(1000, 700);
    hoofd.show();
    QCoreApplication::processEvents();
    // Closes what a run opened, so that the next one finds no older window with the same title.
    // findChildren gives a list of its own, so deleting a window does not disturb the loop.
    const auto sluitAlles = [&] {
        for (QWidget* w : hoofd.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isWindow())
                delete w;
    };

    Verzamelaar m;
    // Preparing and finalizing are inside the timed step, so each run also pays for compiling the
    // query.
    m.voegToe("SQLite", [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(vloer, kVloer, -1, &st, nullptr);
        bewaar(Proefcatalogus::kopieerRijen(st));
        sqlite3_finalize(st);
    });
    // The windows are closed off the clock, but within the step: a sample may run it several
    // times, and each run must start with none open.
    m.voegToe("Lijst, blz. 1", [&](Stopwatch& s) {
        lijstVenster(&hoofd);
        toonEersteBlad(&hoofd, QStringLiteral("  LIJST  TE  LAAT"));
        s.buiten(sluitAlles);
    });
    // lees() runs within the step, so reading, layout and painting all count. The temporary report
    // lives until naarPdf returns.
    m.voegToe("Lijst als PDF",
              [&] { naarPdf(BandRapport(TeLaatOpmaak(), TeLaatLijst::lijst(lees()), Klok::vandaag())); });
    m.voegToe("Brieven, blz. 1", [&](Stopwatch& s) {
        // From the click on BRIEVEN in the list's preview, which holds the members already.
        FrmLijst* l = nullptr;
        // Opening the list is kept off the clock; timing resumes when buiten() returns, just
        // before the click.
        s.buiten([&] { l = lijstVenster(&hoofd); });
        l->findChild<QToolButton*>(QStringLiteral("cmdBrieven"))->click();
        toonEersteBlad(&hoofd, QStringLiteral("  HERINNERINGEN"));
        s.buiten(sluitAlles);
    });
    m.voegToe("Brieven als PDF", [&] {
        naarPdf(BandRapport(BriefOpmaak(),
                            TeLaatLijst::brieven(lees(), TeLaatLijst::standaard(),
                                                 TeLaatLijst::bibliotheek(Programma::instellingen()),
                                                 Klok::vandaag()),
                            Klok::vandaag()));
    });
    // Must run before the report is filled: Rapport looks up the times as each row is added, and a
    // name without a measurement throws.
    m.meet();

    Rapport r(
        m, "Lijst te laat en herinneringen: 100.000 items, 10.000 leden, 20.000 uitleningen, 2.000 te laat");
    r.toon("SQLite");
    // The names must be spelled as in voegToe. A step of 50 ms against a floor of 10 ms shows
    // 5.00; with 0 as target nothing is judged.
    r.ratio("Lijst, blz. 1", "SQLite", 0);
    r.ratio("Lijst als PDF", "SQLite", 0);
    r.ratio("Brieven, blz. 1", "SQLite", 0);
    r.ratio("Brieven als PDF", "SQLite", 0);
    r.uitleg("SQLite", "de rijen van de lijst (uitleningen te laat met lid en item), elke waarde gekopieerd, "
                       "op een verbinding zoals die van het programma");
    r.uitleg("Lijst, blz. 1",
             "ToonTeLaat tot de eerste bladzijde op het scherm staat (gelezen, opgemaakt, getekend)");
    r.uitleg("Lijst als PDF", "TeLaat::lees, de lijst en BandRapport::teken in een QPdfWriter: 1 PDF");
    r.uitleg("Brieven, blz. 1",
             "de klik op BRIEVEN in het voorbeeld van de lijst tot de eerste brief op het scherm staat");
    r.uitleg("Brieven als PDF", "TeLaat::lees, 1.000 brieven en BandRapport::teken in een QPdfWriter");
    r.druk();
    // Both connections are closed before main returns, when the temporary folder with the library
    // file is removed.
    sqlite3_close(vloer);
    v.close();
    return 0;
}
