// The member list (addresses) on 100,000 members: written as a PDF, against the floor of SQLite
// reading the same cells and a bare QPainter drawing them into a QPdfWriter with one font and no
// measuring; the preview's first page on screen; and the preview's peak memory against the PDF
// writer's. --1m (or LENDIX_BENCH_1M=1) adds the same on 1,000,000 members (minutes, not seconds).
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"
#include "reports/bandrapport.h"
#include "reports/frmlijst.h"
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
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using Proefcatalogus::stop;

const char* const kNamen[] = {
    "Peeters", "Janssens",  "Maes",   "Jacobs",   "Mertens",        "Willems", "Claes",    "Goossens",
    "Wouters", "De Smet",   "Dubois", "Lambert",  "Dupont",         "Martens", "Hermans",  "Vermeulen",
    "Pauwels", "Van Damme", "Desmet", "Michiels", "Van den Broeck", "Smets",   "Leclercq", "Vandenberghe"};
const char* const kVoornamen[] = {"Anna",   "Jan",    "Lotte", "Pieter", "Emma", "Lucas",  "Marie", "Noah",
                                  "Louise", "Arthur", "Elena", "Wout",   "Fien", "Mathis", "Hanne", "Bram"};
const char* const kStraten[] = {"Kerkstraat",  "Stationsstraat", "Schoolstraat", "Dorpsstraat",
                                "Molenstraat", "Nieuwstraat",    "Kapelstraat",  "Beekstraat",
                                "Lindelaan",   "Grote Markt"};
const std::pair<const char*, const char*> kGemeenten[] = {
    {"2000", "Antwerpen"}, {"9000", "Gent"},    {"3000", "Leuven"},       {"8000", "Brugge"},
    {"2800", "Mechelen"},  {"3500", "Hasselt"}, {"9100", "Sint-Niklaas"}, {"8500", "Kortrijk"},
    {"1000", "Brussel"},   {"9300", "Aalst"},   {"2300", "Turnhout"},     {"3200", "Aarschot"}};

std::string lidnummer(int i)
{
    char nummer[8];
    std::snprintf(nummer, sizeof nummer, "%c%c%04d", 'A' + i / 260000 % 26, 'A' + i / 10000 % 26, i % 10000);
    return nummer;
}

// Members with names, addresses and towns as a library has them: many repeat, a few are too long
// for their column and wrap.
void maakLeden(const QString& bestand, int leden)
{
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Postcode, Woonplaats, "
        "Telefoon, EMail, Lidgeld) VALUES (?,?,?,?,?,?,?,?,?,?)",
        -1, &st, nullptr);
    QRandomGenerator r(5);
    const auto tekst = [&](int k, const std::string& s) {
        sqlite3_bind_text(st, k, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
    };
    const auto kies = [&](const auto& lijst) { return lijst[r.bounded(int(std::size(lijst)))]; };
    for (int i = 0; i < leden; ++i) {
        tekst(1, lidnummer(i));
        std::string naam = kies(kNamen);
        if (i % 50 == 0)
            naam += std::string("-") + kies(kNamen) + " de Sousa"; // wraps
        tekst(2, naam);
        tekst(3, kies(kVoornamen));
        tekst(4, i % 5 ? "Leerling" : "Leerkracht");
        std::string adres = std::string(kies(kStraten)) + " " + std::to_string(1 + r.bounded(180));
        if (i % 40 == 0)
            adres += " bus 4, achterbouw links"; // wraps
        tekst(5, adres);
        const auto& gemeente = kies(kGemeenten);
        tekst(6, gemeente.first);
        tekst(7, gemeente.second);
        tekst(8, "03 123 45 67");
        tekst(9, "lid" + std::to_string(i) + "@school.be");
        sqlite3_bind_double(st, 10, 12.5);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}


// The floor: SQLite (opened as the program opens it, without its mutex) reads the list's cells in
// number order as texts, and a bare QPainter draws them at their places with one font, no measuring,
// a new page when the layout's band heights say the page is full.
std::size_t vloer(const QString& bestand)
{
    const LijstOpmaak& o = Opmaak(Lijst::Leden);
    sqlite3* db = nullptr;
    sqlite3_open_v2(bestand.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT Lidnummer, Naam, Voornaam, Adres, Postcode, Woonplaats FROM tblLeden "
                       "ORDER BY Lidnummer",
                       -1, &st, nullptr);
    const int kolommen = int(o.kolommen.size());
    std::vector<QString> cellen;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int k = 0; k < kolommen; ++k)
            cellen.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, k)),
                                               sqlite3_column_bytes(st, k)));
    sqlite3_finalize(st);
    sqlite3_close(db);

    PdfInGeheugen uit;
    QPainter p(&uit.pdf);
    const double dpi = uit.pdf.resolution();
    const auto px = [dpi](int twips) { return twips * dpi / 1440.0; };
    const QRect blad = uit.pdf.pageLayout().paintRectPixels(int(dpi));
    QFont f(o.detail.familie);
    f.setPointSizeF(o.detail.punten);
    p.setFont(f);
    const double ascent = QFontMetricsF(f, &uit.pdf).ascent();
    const double eerste = px(LijstStijl::kMarge + o.hoogtePaginaKop) - blad.top();
    const double voet = blad.height() + blad.top() - px(LijstStijl::kMarge + o.hoogtePaginaVoet);
    double y = eerste + px(o.hoogteRapportKop);
    const std::size_t rijen = cellen.size() / std::size_t(kolommen);
    for (std::size_t rij = 0; rij < rijen; ++rij) {
        if (y + px(o.hoogteDetail) > voet) {
            uit.pdf.newPage();
            y = eerste;
        }
        for (int k = 0; k < kolommen; ++k)
            p.drawText(
                QPointF(px(LijstStijl::kMarge + o.kolommen[std::size_t(k)].links) - blad.left(), y + ascent),
                cellen[rij * std::size_t(kolommen) + std::size_t(k)]);
        y += px(o.hoogteDetail);
    }
    p.end();
    bewaar(uit.inhoud.size());
    return rijen;
}

// The list as the member browser's button prints it: the record set read again, its rows copied
// into the list, laid out and drawn.
void lijstNaarPdf(Recordset& rs)
{
    rs.requery();
    const LijstOpmaak& o = Opmaak(Lijst::Leden);
    const BandRapport rapport(o, LijstGegevens::uit(rs, o), Klok::vandaag());
    PdfInGeheugen uit;
    QPainter p(&uit.pdf);
    if (!rapport.teken(p, uit.pdf))
        stop("de lijst wordt niet getekend");
    p.end();
    bewaar(uit.inhoud.size());
}

QWidget* hoofdvenster = nullptr;

// The preview as the button shows it, until its first page was painted on the screen.
void voorbeeld(Recordset& rs)
{
    rs.requery();
    FrmLijst* lijst = ToonLijst(Lijst::Leden, rs, hoofdvenster);
    if (!lijst)
        stop("het voorbeeld opent niet");
    QCoreApplication::processEvents();
    lijst->repaint();
    delete lijst;
}

void meet(const QString& bestand, int leden)
{
    Verbinding& v = Programma::verbinding();
    v.close();
    if (!v.open(bestand))
        stop(v.openMelding().toStdString());
    Recordset rs(v);
    rs.open(Sql::Leden);

    // Peak memory, each from the open record set: the preview with its first page, and the PDF.
    long long voor = Proefcatalogus::begingeheugen();
    voorbeeld(rs);
    const long long voorbeeldKb = Proefcatalogus::statusKb("VmHWM:") - voor;
    voor = Proefcatalogus::begingeheugen();
    lijstNaarPdf(rs);
    const long long pdfKb = Proefcatalogus::statusKb("VmHWM:") - voor;

    Verzamelaar m(leden > 100000 ? 3 : 7);
    m.voegToe("Vloer", [&] { vloer(bestand); });
    m.voegToe("Lijst als PDF", [&] { lijstNaarPdf(rs); });
    m.voegToe("Voorbeeld, blz. 1", [&] { voorbeeld(rs); });
    m.meet();

    Rapport r(m, "De ledenlijst (adressen) op " + std::to_string(leden) + " leden");
    r.toon("Vloer");
    r.ratio("Lijst als PDF", "Vloer", 1.3);
    r.absoluut("Voorbeeld, blz. 1", 1000, "Vloer");
    r.vrij("Geheugen voorbeeld", std::to_string(voorbeeldKb) + " KiB",
           "PDF " + std::to_string(pdfKb) + " KiB", pdfKb > 0 ? double(voorbeeldKb) / double(pdfKb) : 0, 2.0);
    r.uitleg("Vloer", "SQLite (zonder mutex, zoals het programma) leest de cellen op lidnummer, een kale "
                      "QPainter tekent ze met een lettertype, zonder meten, in een QPdfWriter");
    r.uitleg("Lijst als PDF",
             "record set opnieuw gelezen, LijstGegevens, BandRapport::teken in een QPdfWriter");
    r.uitleg("Voorbeeld, blz. 1", "ToonLijst tot de eerste bladzijde op het scherm staat");
    r.uitleg("Geheugen voorbeeld", "piek van het voorbeeld met zijn eerste bladzijde, tegen die van de PDF");
    r.druk();
    rs.close();
    v.close();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Stijl::toepassen(app);
    QWidget hoofd;
    hoofd.resize(1000, 700);
    hoofd.show();
    QCoreApplication::processEvents();
    hoofdvenster = &hoofd;

    std::vector<int> groottes{Proefcatalogus::kItems};
    if (Proefcatalogus::aantalItems(argc, argv) == Proefcatalogus::kGrootItems)
        groottes.push_back(Proefcatalogus::kGrootItems);
    for (const int leden : groottes) {
        QTemporaryDir map;
        const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
        std::printf("Ledenregister maken: %d leden...\n", leden);
        Proefcatalogus::maak(bestand, 100);
        maakLeden(bestand, leden);
        meet(bestand, leden);
    }
    return 0;
}
