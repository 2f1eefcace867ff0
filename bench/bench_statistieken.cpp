// The statistics screen on a library of 100,000 items, 10,000 members and 200,000 loans spread over a
// year: each view's figures as the screen gets them (Statistieken::tabel), and each view shown in the
// screen (chart and table made, the screen painted), against SQLite running the view's grouped query
// alone on a connection opened as the program's, copying every value it gives.
#include "data/programma.h"
#include "data/verbinding.h"
#include "services/klok.h"
#include "services/stijl.h"
#include "statistics/frmstatistieken.h"
#include "statistics/statistieken.h"

#include "catalogus.h"
#include "verzamelaar.h"
#include <QApplication>
#include <QTabBar>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sqlite3.h>
#include <string>

namespace {

using Proefcatalogus::stop;
using Proefcatalogus::voerUit;

// These sizes also serve as the moduli in vulAan, so loans and payments keep pointing at existing
// member rows when the counts change.
constexpr int kLeden = 10000;
constexpr int kLeningen = 200000;
constexpr int kBetalingen = 20000;

// Members, genres and a year of loans, made in SQL on the benchmark's catalogue.
void vulAan(const QString& bestand)
{
    // Writes through a connection of its own and closes it before main opens the file. One
    // transaction spans all the statements, so the bulk rows are committed once.
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    voerUit(db, "BEGIN");
    // Remainder 6 leaves the genre empty, as for row 13, so the views that group by genre also get
    // rows for their '(geen)' group.
    voerUit(db, "UPDATE tblBoeken SET Genre = CASE _rowid_ % 7 WHEN 0 THEN 'Roman' WHEN 1 THEN 'Strip' "
                "WHEN 2 THEN 'Thriller' WHEN 3 THEN 'Jeugdboek' WHEN 4 THEN 'Informatief' WHEN 5 THEN "
                "'Poezie' ELSE '' END");
    // The recursive n counts from 0 to kLeden - 1. The first letter comes from the thousands and
    // the last three digits from the rest, so numbers stay unique up to 26,000 members: i = 1234
    // gives BG234.
    voerUit(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    std::to_string(kLeden - 1) +
                    ") INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status) SELECT "
                    "char(65 + i / 1000 % 26) || char(65 + i * 7 % 26) || substr('000' || (i % 1000), -3), "
                    "'Naam' || i, 'Voornaam', CASE i % 5 WHEN 0 THEN 'leerling' WHEN 1 THEN 'student' "
                    "WHEN 2 THEN 'leerkracht' WHEN 3 THEN 'ouder' ELSE 'overige' END FROM n");
    // Multiplying by a number that shares no factor with the modulus scatters the rows without
    // random numbers, so every run gets the same data. Days back run from 0 to 364: i = 10 gives
    // 370 % 365 = 5, so 2026-12-10. The joins go by _rowid_ and are inner joins, so they need
    // items and members numbered from 1 without gaps; a gap would silently drop loans.
    voerUit(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    std::to_string(kLeningen - 1) +
                    ") INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd, NaamLid, Titel, "
                    "Aard, Status) SELECT b.Nummer, l.Lidnummer, date('2026-12-15', '-' || (n.i * 37 % 365) || "
                    "' days'), -1, l.Naam || ' Voornaam', b.Titel, b.Aard, l.Status FROM n "
                    "JOIN tblBoeken b ON b._rowid_ = 1 + n.i * 7919 % " +
                    std::to_string(Proefcatalogus::kItems) + " JOIN tblLeden l ON l._rowid_ = 1 + n.i * 31 % " +
                    std::to_string(kLeden));
    // Same spreading over days and members as the loans. Every third payment is 'Lidgeld' and
    // amounts run from 0.5 to 3.5: i = 5 gives a 'Boete' of 3.0, 185 days back. Tijdstip holds a
    // time as well as a day, which matters for the period's upper bound.
    voerUit(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    std::to_string(kBetalingen - 1) +
                    ") INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) SELECT "
                    "datetime('2026-12-15 10:00:00', '-' || (n.i * 37 % 365) || ' days'), l.Lidnummer, "
                    "l.Naam || ' Voornaam', CASE n.i % 3 WHEN 0 THEN 'Lidgeld' ELSE 'Boete' END, "
                    "0.5 + n.i % 7 * 0.5 FROM n JOIN tblLeden l ON l._rowid_ = 1 + n.i * 31 % " +
                    std::to_string(kLeden));
    voerUit(db, "COMMIT");
    sqlite3_close(db);
}

// The query each view runs, as SQLite runs it alone, in the order of Statistieken::weergaven(): ?1 and ?2
// the period's first and last day, ?3 the day after it.
const char* const kVloer[] = {
    "SELECT substr(CAST(date(UitleenDatum) AS TEXT), 1, 7) AS Maand, Aard, count(*) FROM tblTransacties "
    "WHERE date(UitleenDatum) BETWEEN ?1 AND ?2 GROUP BY Maand, Aard",
    "SELECT t.Nummer, coalesce(max(b.Titel), max(t.Titel)), count(*) AS Aantal FROM tblTransacties t "
    "LEFT JOIN tblBoeken b ON b.Nummer = t.Nummer WHERE date(t.UitleenDatum) BETWEEN ?1 AND ?2 "
    "GROUP BY t.Nummer ORDER BY Aantal DESC, t.Nummer LIMIT 20",
    "SELECT t.Lidnummer, coalesce(max(l.Naam || ' ' || l.Voornaam), max(t.NaamLid)), count(*) AS Aantal "
    "FROM tblTransacties t LEFT JOIN tblLeden l ON l.Lidnummer = t.Lidnummer "
    "WHERE date(t.UitleenDatum) BETWEEN ?1 AND ?2 GROUP BY t.Lidnummer ORDER BY Aantal DESC, t.Lidnummer "
    "LIMIT 20",
    "SELECT coalesce(nullif(Status, ''), '(geen)') AS S, count(*) AS Aantal FROM tblTransacties "
    "WHERE date(UitleenDatum) BETWEEN ?1 AND ?2 GROUP BY S ORDER BY Aantal DESC, S",
    "SELECT CASE WHEN b.Nummer IS NULL THEN '(verwijderd)' ELSE coalesce(nullif(b.Genre, ''), '(geen)') END "
    "AS G, count(*) AS Aantal FROM tblTransacties t LEFT JOIN tblBoeken b ON b.Nummer = t.Nummer "
    "WHERE date(t.UitleenDatum) BETWEEN ?1 AND ?2 GROUP BY G ORDER BY Aantal DESC, G",
    "SELECT coalesce(nullif(Aard, ''), '(geen)') AS S, coalesce(nullif(Genre, ''), '(geen)') AS G, count(*), "
    "sum(CASE WHEN Uitgeleend <> 0 THEN 1 ELSE 0 END), "
    "sum(CASE WHEN EXISTS (SELECT 1 FROM tblTransacties t WHERE t.Nummer = b.Nummer) THEN 0 ELSE 1 END) "
    "FROM tblBoeken b GROUP BY S, G",
    "SELECT substr(Tijdstip, 1, 7) AS Maand, Soort, sum(Bedrag) FROM tblBetalingen "
    "WHERE Tijdstip >= ?1 AND Tijdstip < ?3 GROUP BY Maand, Soort",
};

} // namespace

int main(int argc, char* argv[])
{
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Stijl::toepassen(app);
    // The same day from which vulAan counts back its dates, so the period derived from
    // Klok::vandaag() does not drift away from the data as real time passes.
    Klok::zet(QDate(2026, 12, 15));
    QTemporaryDir map;
    const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
    Proefcatalogus::maak(bestand);
    vulAan(bestand);
    Verbinding& v = Programma::verbinding();
    if (!v.open(bestand))
        stop(v.openMelding().toStdString());
    // A second connection to the same file, next to the program's own; read-only is enough because
    // the floor only runs SELECTs.
    sqlite3* vloer = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READONLY);
    const Statistieken::Periode jaar = Statistieken::periode(Statistieken::Keuze::Laatste12Maanden, Klok::vandaag());
    // Bound with SQLITE_STATIC, so SQLite keeps pointers into these strings and they must outlive
    // each statement. The day after is needed because timestamps compare as text: '2026-12-15
    // 10:00:00' sorts after '2026-12-15', but before '2026-12-16'.
    const std::string van = jaar.van.toString(Qt::ISODate).toStdString(),
                      tot = jaar.tot.toString(Qt::ISODate).toStdString(),
                      daarna = jaar.tot.addDays(1).toString(Qt::ISODate).toStdString();

    // Shown and laid out before measuring starts, so building the window does not count towards a
    // view.
    FrmStatistieken scherm;
    scherm.resize(1200, 700);
    scherm.show();
    auto* tabs = scherm.findChild<QTabBar*>(QStringLiteral("tabWeergave"));
    QApplication::processEvents();

    Verzamelaar m;
    const QList<Statistieken::Weergave> weergaven = Statistieken::weergaven();
    // One index i selects the view, its query in kVloer and its tab, so all three must keep the
    // same order. Only the number of queries is checked here; a swapped pair would compare a view
    // with another's query.
    if (std::size_t(weergaven.size()) != std::size(kVloer))
        stop("elke weergave heeft een vloer nodig in kVloer");
    std::vector<std::string> namen;
    for (int i = 0; i < weergaven.size(); ++i) {
        const std::string naam = Statistieken::titel(weergaven.at(i)).toStdString();
        namen.push_back(naam);
        // i is captured by value because the loop variable is gone when the measurement runs;
        // everything else is taken by reference and lives in main until the end.
        m.voegToe("SQLite " + naam, [&, i] {
            sqlite3_stmt* st = nullptr;
            // Preparing and finalizing happen inside the measured function, so the floor includes
            // compiling the SQL.
            sqlite3_prepare_v2(vloer, kVloer[i], -1, &st, nullptr);
            sqlite3_bind_text(st, 1, van.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, tot.c_str(), -1, SQLITE_STATIC);
            // The count is the highest parameter number in the query, so only the payments query
            // gets ?3. The stock query has no parameters at all: its two binds above return
            // SQLITE_RANGE and change nothing.
            if (sqlite3_bind_parameter_count(st) >= 3)
                sqlite3_bind_text(st, 3, daarna.c_str(), -1, SQLITE_STATIC);
            bewaar(Proefcatalogus::kopieerRijen(st));
            sqlite3_finalize(st);
        });
        // Uses the same period as the floor's bound dates, so both sides count the same loans.
        m.voegToe("Tabel " + naam, [&, i] { bewaar(Statistieken::tabel(Programma::opslag(), weergaven.at(i), jaar).rijen.size()); });
        m.voegToe("Scherm " + naam, [&, i](Stopwatch& s) {
            // Another view first, outside the clock, so that the click changes the view.
            s.buiten([&] { tabs->setCurrentIndex((i + 1) % int(weergaven.size())); });
            // The index really changes here, since the step before selected the next tab, wrapping
            // from the last view to the first.
            tabs->setCurrentIndex(i);
            // repaint() paints immediately, where update() would only queue a paint event that
            // could fall outside the measurement.
            scherm.repaint();
        });
    }
    // The screen's period is this school year; the benchmark's views take the last twelve months.
    scherm.findChild<QWidget*>(QStringLiteral("cboPeriode"))->setProperty("currentIndex", 2);
    m.meet();

    Rapport r(m, "Statistieken op 100.000 items, 10.000 leden, 200.000 uitleningen en 20.000 betalingen");
    // The report finds measurements by name, so prefix and title must match those given to voegToe
    // exactly.
    for (const std::string& naam : namen) {
        r.ratio("Tabel " + naam, "SQLite " + naam, 1.5);
        r.ratio("Scherm " + naam, "SQLite " + naam, 1.5);
    }
    r.uitleg("SQLite ...", "de gegroepeerde vraag van de weergave alleen, elke waarde gekopieerd");
    r.uitleg("Tabel ...", "Statistieken::tabel: de getallen zoals het scherm ze krijgt");
    r.uitleg("Scherm ...", "het tabblad van de weergave gekozen: getallen, grafiek en tabel gemaakt en getekend");
    r.druk();
    // Both connections are closed before the return, where the QTemporaryDir destructor removes
    // the directory holding the library.
    sqlite3_close(vloer);
    v.close();
    return 0;
}
