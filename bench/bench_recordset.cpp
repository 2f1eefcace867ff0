// The data layer on a catalogue of 100,000 items (1,000,000 with --1m or LENDIX_BENCH_1M=1). Opening is held
// against the floor: a fresh SQLite connection stepping through the same rows and copying every value.
// Filtering, sorting and a search that finds nothing are held against the floor and against SQLite doing the
// same work on an open connection. Sorting is also held against sorting a tenth of the same rows, for how its
// cost grows. Also the peak memory of an open item set against the table's size in the file.
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"

#include "catalogus.h"
#include "verzamelaar.h"
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

// One query on an open connection, every row it gives copied.
std::size_t vraag(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const std::size_t rijen = Proefcatalogus::kopieerRijen(st);
    sqlite3_finalize(st);
    return rijen;
}

const char* const kSqlFilter = "SELECT * FROM tblBoeken WHERE Titel LIKE '%kat%'";
const char* const kSqlSorteer = "SELECT * FROM tblBoeken ORDER BY Titel";
const char* const kSqlZoek = "SELECT * FROM tblBoeken WHERE Titel LIKE '%giraf%' LIMIT 1";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int items = Proefcatalogus::aantalItems(argc, argv);
    QTemporaryDir map;
    const QString bestand = map.path() + QStringLiteral("/Lendix.mdb");
    std::printf("Catalogus van %d items maken...\n", items);
    Proefcatalogus::maak(bestand, items);

    // Peak memory first, on a fresh heap: the high-water mark is reset, then one set is opened.
    qint64 piekKb = -1;
    {
        const qint64 voor = Proefcatalogus::begingeheugen();
        Verbinding v;
        v.open(bestand);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        piekKb = Proefcatalogus::statusKb("VmHWM:") - voor;
    }
    const qint64 tabelKb = Proefcatalogus::tabelGrootte(bestand, "tblBoeken") / 1024;

    // Our filter, sort and search work on rows already in memory. SQLite gets a page cache that holds
    // the whole table, so that it too reads from memory, from the second query on.
    sqlite3* lezer = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READONLY);
    sqlite3_exec(lezer, ("PRAGMA cache_size = -" + std::to_string(2 * tabelKb + 1024)).c_str(), nullptr,
                 nullptr, nullptr);

    Verbinding v;
    v.open(bestand);
    Recordset filterSet(v), sorteerSet(v), tiendeSet(v), zoekSet(v);
    filterSet.open(Sql::Boeken);
    sorteerSet.open(Sql::Boeken);
    zoekSet.open(Sql::Boeken);
    // Every tenth item (numbers end in 0), its rows spread over the whole set as the full sort's are.
    tiendeSet.open(Sql::Boeken);
    tiendeSet.setFilter(QStringLiteral("[Nummer] like *0"));

    // Both sides must do the same work: the same rows pass the filter, and nothing is found.
    filterSet.setFilter(QStringLiteral("[Titel] like *kat*"));
    const std::size_t sqlKat = vraag(lezer, kSqlFilter);
    zoekSet.find(QStringLiteral("[Titel] like *giraf*"));
    std::printf("Filter op kat: %d rijen bij ons, %zu bij SQLite; zoeken naar giraf: %s, %zu bij SQLite.\n",
                filterSet.recordCount(), sqlKat, zoekSet.eof() ? "niets" : "GEVONDEN",
                vraag(lezer, kSqlZoek));

    Verzamelaar m;
    m.voegToe("Vloer", [&] { Proefcatalogus::leesAlles(bestand); });
    m.voegToe("Openen", [&] {
        Verbinding eigen;
        eigen.open(bestand);
        Recordset rs(eigen);
        rs.open(Sql::Boeken);
        bewaar(rs.recordCount());
    });
    m.voegToe("Filteren", [&] {
        filterSet.setFilter(QStringLiteral("[Titel] like *kat*"));
        bewaar(filterSet.recordCount());
    });
    m.voegToe("SQLite LIKE", [&] { bewaar(vraag(lezer, kSqlFilter)); });
    m.voegToe("Sorteren", [&] {
        sorteerSet.setSort(QStringLiteral("[Titel] Asc"));
        bewaar(sorteerSet.recordCount());
    });
    m.voegToe("Sorteren tiende", [&] {
        tiendeSet.setSort(QStringLiteral("[Titel] Asc"));
        bewaar(tiendeSet.recordCount());
    });
    m.voegToe("SQLite ORDER BY", [&] { bewaar(vraag(lezer, kSqlSorteer)); });
    m.voegToe("Zoeken", [&] {
        // The worst case: nothing matches, every row is looked at.
        zoekSet.moveFirst();
        zoekSet.find(QStringLiteral("[Titel] like *giraf*"));
        bewaar(zoekSet.eof());
    });
    m.voegToe("SQLite LIMIT 1", [&] { bewaar(vraag(lezer, kSqlZoek)); });
    m.meet();

    Rapport r(m, "De gegevenslaag op " + std::to_string(items) + " items");
    r.toon("Vloer");
    r.ratio("Openen", "Vloer", 2.0);
    r.toon("SQLite LIKE");
    r.ratio("Filteren", "Vloer", 0.25);
    r.ratio("Filteren", "SQLite LIKE", 0.5);
    r.toon("SQLite ORDER BY");
    r.ratio("Sorteren", "Vloer", 0.5);
    r.ratio("Sorteren", "SQLite ORDER BY", 0.5);
    // n log n: ten times the rows may cost 10 x log(n) / log(n / 10) times as much.
    const double n = items, tiende = tiendeSet.recordCount();
    r.ratio("Sorteren", "Sorteren tiende", n / tiende * std::log(n) / std::log(tiende));
    r.toon("SQLite LIMIT 1");
    r.ratio("Zoeken", "Vloer", 0.25);
    r.ratio("Zoeken", "SQLite LIMIT 1", 0.5);
    r.vrij("Geheugen", std::to_string(piekKb) + " KiB", "tabel " + std::to_string(tabelKb) + " KiB",
           tabelKb > 0 ? double(piekKb) / double(tabelKb) : 0, 2.0);
    r.uitleg("Vloer", "een nieuwe verbinding leest alle items met SQLite's C API en kopieert elke waarde");
    r.uitleg("Openen", "een nieuwe Verbinding en een Recordset over alle items");
    r.uitleg("Filteren", "[Titel] like *kat* op de open set");
    r.uitleg("Sorteren", "[Titel] Asc op de open set (zonder hoofdletters en accenten)");
    r.uitleg("Sorteren tiende", "[Titel] Asc op de items met een nummer op 0 (een tiende), gefilterd uit "
                                "dezelfde set");
    r.uitleg("Zoeken", "find [Titel] like *giraf* vanaf de eerste rij: niets gevonden, alle rijen bekeken");
    r.uitleg("SQLite ...", "hetzelfde werk door SQLite op een open verbinding met de hele tabel in zijn "
                           "cache, rijen gekopieerd: WHERE Titel LIKE '%kat%', ORDER BY Titel, "
                           "WHERE Titel LIKE '%giraf%' LIMIT 1");
    r.uitleg("Geheugen", "piek van het geheugen bij het openen van de set, tegen de tabel in het bestand");
    r.druk();

    sqlite3_close(lezer);
    return 0;
}
