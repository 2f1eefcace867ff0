// Importing 10,000 members from a CSV file as the preview's IMPORTEREN does (the file read, the
// columns matched, every row checked, the rows added through the member register in one
// transaction), against SQLite inserting the same rows in one transaction with one prepared
// statement, measured in the same run. The engine's part alone is shown beside it.
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/verbinding.h"
#include "exchange/csvtabel.h"
#include "exchange/importeren.h"

#include "catalogus.h"
#include "verzamelaar.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using Proefcatalogus::stop;

constexpr int kLeden = 10000;
// Fixed, so that the run does not depend on the clock. sqliteInvoegen writes the same day as text,
// so the two must change together.
const QDate kVandaag(2026, 12, 15);

// The field order matters: maakLeden fills the struct by position, and the header in alsCsv and
// the parameters in sqliteInvoegen follow the same order.
struct Lid {
    std::string nummer, naam, voornaam, status, geboren, geslacht, adres, postcode, woonplaats, telefoon, email;
};

std::vector<Lid> maakLeden()
{
    static const char* const namen[] = {"Peeters", "Janssens", "Maes", "Jacobs", "Mertens", "Willems", "Claes",
                                        "Goossens", "Wouters", "De Smet"};
    static const char* const voornamen[] = {"Emma", "Noah", "Zoë", "Arthur", "Louise", "Jules", "Mila", "Lucas"};
    static const char* const statussen[] = {"leerling", "student", "leerkracht", "ouder", "overige"};
    std::vector<Lid> leden;
    for (int i = 0; i < kLeden; ++i) {
        // Unique for each i: the digits count within a thousand and the letters count the
        // thousands. 1234 gives AB234 and the last member, 9999, gives AJ999.
        char nummer[8];
        std::snprintf(nummer, sizeof nummer, "%c%c%03d", 'A' + i / 26000, 'A' + (i / 1000) % 26, i % 1000);
        // Days stop at 28 so that the date exists in every month. For i = 9999 the remainders 3, 3
        // and 44 give 04-04-2004.
        char geboren[16];
        std::snprintf(geboren, sizeof geboren, "%02d-%02d-%04d", 1 + i % 28, 1 + i % 12, 1960 + i % 55);
        leden.push_back({nummer, namen[i % 10], voornamen[i % 8], statussen[i % 5], geboren,
                         i % 2 ? "Vrouwelijk" : "Mannelijk", "Kerkstraat " + std::to_string(1 + i % 120), "2000",
                         "Antwerpen", "03 123 45 67", "lid" + std::to_string(i) + "@voorbeeld.be"});
    }
    return leden;
}

// Values are joined without quoting. That holds as long as none contains a semicolon, a quote or a
// line break, which would shift the columns or split the row.
QByteArray alsCsv(const std::vector<Lid>& leden)
{
    // The byte order mark announces UTF-8, which matters for a name such as Zoë. The escape \xBF
    // ends only because L is no hex digit; a header starting with A to F would be drawn into it.
    QByteArray csv("\xEF\xBB\xBFLidnummer;Naam;Voornaam;Status;Geboortedatum;Geslacht;Adres;Postcode;"
                   "Woonplaats;Telefoon;E-mail\r\n");
    for (const Lid& l : leden)
        csv += QByteArray::fromStdString(l.nummer + ';' + l.naam + ';' + l.voornaam + ';' + l.status + ';' +
                                         l.geboren + ';' + l.geslacht + ';' + l.adres + ';' + l.postcode + ';' +
                                         l.woonplaats + ';' + l.telefoon + ';' + l.email + "\r\n");
    return csv;
}

// The floor: the same rows with the columns the register writes, in one transaction.
void sqliteInvoegen(sqlite3* db, const std::vector<Lid>& leden)
{
    // One transaction around all rows, so that SQLite commits once and not 10,000 times.
    Proefcatalogus::voerUit(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Geboren, Geslacht, Adres, "
                           "Postcode, Woonplaats, Telefoon, EMail, InvoerDatum, Lidgeld, Betaald2, DatumVerlopen) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &st, nullptr) != SQLITE_OK)
        stop(sqlite3_errmsg(db));
    for (const Lid& l : leden) {
        int k = 0;
        // SQLite numbers its parameters from 1, hence ++k: the texts take 1 to 11 and the four
        // fixed values below 12 to 15. SQLITE_STATIC makes no copy, so the strings must stay in
        // place until the step has run.
        for (const std::string* s : {&l.nummer, &l.naam, &l.voornaam, &l.status, &l.geboren, &l.geslacht, &l.adres,
                                     &l.postcode, &l.woonplaats, &l.telefoon, &l.email})
            sqlite3_bind_text(st, ++k, s->c_str(), int(s->size()), SQLITE_STATIC);
        sqlite3_bind_text(st, ++k, "2026-12-15", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, ++k, 5.0);
        sqlite3_bind_int(st, ++k, 0);
        sqlite3_bind_text(st, ++k, "2027-12-15", -1, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE)
            stop(sqlite3_errmsg(db));
        // A stepped statement must be reset before it accepts new values. The old ones stay bound,
        // but the next row replaces all fifteen.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Proefcatalogus::voerUit(db, "COMMIT");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
    Proefcatalogus::maak(bestand, 1);
    const std::vector<Lid> leden = maakLeden();
    const QString csv = map.path() + QStringLiteral("/leden.csv");
    {
        // Leaving this block destroys f, which flushes and closes the file before plan() reads it.
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly) || f.write(alsCsv(leden)) < 0)
            stop("het CSV-bestand kan niet geschreven worden");
    }

    // A second connection to the same file, beside the program's. A count made on it after an
    // import sees only what the program's connection has committed.
    sqlite3* db = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READWRITE);
    Verbinding& v = Programma::verbinding();
    if (!v.open(bestand))
        stop(v.openMelding().toStdString());
    Instellingen& instellingen = Programma::instellingen();
    instellingen.laad(v);
    // Each round adds the same member numbers again, so the table has to be emptied in between.
    const auto leeg = [&] { Proefcatalogus::voerUit(db, "DELETE FROM tblLeden"); };
    const auto aantal = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM tblLeden", -1, &st, nullptr);
        sqlite3_step(st);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };

    // The first half of an import, up to the checked rows. It must add no members itself, because
    // "Lezen en keuren" repeats it without emptying the table.
    const auto plan = [&] {
        const auto tabel = Csv::leesBestand(csv);
        if (!tabel)
            stop(tabel.fout().toStdString());
        return Importeren::bereidVoor(Programma::opslag(), Importeren::Doel::Leden, *tabel,
                                      Importeren::koppel(Importeren::Doel::Leden, tabel->kop), {}, kVandaag);
    };
    const auto importeren = [&] {
        // A refused row would leave less to write and flatter the time, so anything but 10,000
        // accepted rows stops the run.
        const Importeren::Plan p = plan();
        if (!p.geweigerd.empty() || p.aantal() != std::size_t(kLeden))
            stop("niet elke rij werd aanvaard");
        if (!Importeren::voerUit(Programma::opslag(), p, instellingen, {}, kVandaag))
            stop("het importeren mislukte");
    };
    // Each way adds every row.
    importeren();
    if (aantal() != kLeden)
        stop("het importeren voegde niet elke rij toe");
    // Otherwise the rows of SQLite would meet the imported ones, and the count below would not
    // prove that this way adds all of them.
    leeg();
    sqliteInvoegen(db, leden);
    if (aantal() != kLeden)
        stop("SQLite voegde niet elke rij toe");
    leeg();
    // Made once and reused by each round of "Rijen toevoegen". Its rows were checked against an
    // empty table, so each round has to leave the table empty again.
    const Importeren::Plan klaar = plan();

    Verzamelaar m(7, 0);
    // The whole path, from reading the file to the commit. Emptying the table goes through
    // s.buiten, so that the DELETE does not count as importing.
    m.voegToe("Importeren", [&](Stopwatch& s) {
        importeren();
        s.buiten(leeg);
    });
    m.voegToe("Rijen toevoegen", [&](Stopwatch& s) {
        if (!Importeren::voerUit(Programma::opslag(), klaar, instellingen, {}, kVandaag))
            stop("het importeren mislukte");
        s.buiten(leeg);
    });
    m.voegToe("Lezen en keuren", [&] { bewaar(plan().aantal()); });
    m.voegToe("SQLite", [&](Stopwatch& s) {
        sqliteInvoegen(db, leden);
        s.buiten(leeg);
    });
    m.meet();

    Rapport r(m, "10.000 leden importeren uit een CSV-bestand");
    r.ratio("Importeren", "SQLite", 25.0);
    // "Importeren" does this step and the next one in turn, so these two figures show which half a
    // change in its time comes from.
    r.ratio("Rijen toevoegen", "SQLite", 0);
    r.ratio("Lezen en keuren", "SQLite", 0);
    r.toon("SQLite");
    r.uitleg("Importeren",
             "het bestand gelezen (libcsv), de kolommen gekoppeld, elke rij gekeurd en de rijen met "
             "Ledenregister::voegToeAlle in een transactie toegevoegd, zoals IMPORTEREN in het voorbeeld");
    r.uitleg("Rijen toevoegen", "alleen voegToeAlle: per lid de keuring van de editor, het nummer opgezocht, de rij "
                                "geschreven via de recordset");
    r.uitleg("Lezen en keuren", "alleen het bestand lezen en de rijen keuren (het voorbeeld)");
    r.uitleg("SQLite", "dezelfde rijen met een voorbereide INSERT in een transactie, zonder controles");
    r.druk();
    v.close();
    // sqlite3_close refuses a connection that still has open statements; aantal and sqliteInvoegen
    // each finalize their own.
    sqlite3_close(db);
    return 0;
}
