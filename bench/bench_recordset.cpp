// Opening, filtering, sorting and searching 100,000 items, each printed as a ratio to the floor:
// stepping through the same rows with SQLite's C API and copying every value. Also the peak memory
// of an open item set against the table's size in the file.
#include "data/recordset.h"
#include "data/schema.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"

#include "verzamelaar.h"
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kItems = 100000;

const char* const kWoorden[] = {"de",       "het",      "een",    "verloren", "stille", "gouden", "donkere",
                                "vrolijke", "laatste",  "eerste", "geheime",  "wilde",  "tuin",   "zee",
                                "stad",     "brug",     "molen",  "vos",      "reis",   "winter", "zomer",
                                "boom",     "sleutel",  "brief",  "droom",    "rivier", "toren",  "school",
                                "kaart",    "avontuur", "Één",    "café"};
const char* const kAard[] = {"BOEK", "CD", "DVD", "Tijdschrift"};

void maakCatalogus(const QString& bestand)
{
    Schema::maakDatabase(bestand);
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tblBoeken VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
    QRandomGenerator r(7);
    const auto woord = [&] { return std::string(kWoorden[r.bounded(int(std::size(kWoorden)))]); };
    for (int i = 0; i < kItems; ++i) {
        char nummer[16];
        std::snprintf(nummer, sizeof nummer, "%c%c%c%c-%04d", 'A' + i / 10000 % 26, 'A' + i / 1000 % 26, 'B',
                      'K', i % 10000);
        std::string titel = woord();
        for (int w = 0, n = 2 + int(r.bounded(4)); w < n; ++w)
            titel += " " + woord();
        if (i % 97 == 0)
            titel += " en de kat";
        titel[0] = char(std::toupper(static_cast<unsigned char>(titel[0])));
        const std::string aard = kAard[i % 4];
        const std::string auteur = woord() + " " + woord() + "s";
        const std::string isbn = "978" + std::to_string(100000000 + r.bounded(899999999));
        const auto tekst = [&](int k, const std::string& s) {
            sqlite3_bind_text(st, k, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
        };
        tekst(1, nummer);
        tekst(2, titel);
        tekst(3, aard);
        tekst(4, auteur);
        tekst(5, "Standaard Uitgeverij");
        tekst(6, i % 3 ? "Roman" : "Jeugdboek");
        sqlite3_bind_double(st, 7, double(r.bounded(5000)) / 100.0);
        tekst(8, isbn);
        sqlite3_bind_int(st, 9, i % 10 == 0 ? -1 : 0);
        tekst(10, "Nederlands");
        tekst(11, "Volwassenen");
        tekst(12, aard == "Tijdschrift" ? "Knack" : "");
        tekst(13, aard == "Tijdschrift" ? "2026" : "");
        sqlite3_bind_int(st, 14, 1 + int(r.bounded(3)));
        char datum[16];
        std::snprintf(datum, sizeof datum, "20%02d-%02d-%02d", 10 + int(r.bounded(16)),
                      1 + int(r.bounded(12)), 1 + int(r.bounded(28)));
        tekst(15, datum);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

qint64 tabelGrootte(const QString& bestand)
{
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    qint64 n = 0;
    if (sqlite3_prepare_v2(db, "SELECT sum(pgsize) FROM dbstat WHERE name = 'tblBoeken'", -1, &st, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

qint64 statusKb(const char* veld)
{
    std::ifstream f("/proc/self/status");
    std::string regel;
    while (std::getline(f, regel))
        if (regel.rfind(veld, 0) == 0)
            return std::stoll(regel.substr(std::string(veld).size()));
    return -1;
}

QString gBestand;

void Vloer(benchmark::State& state)
{
    std::string buffer;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(gBestand.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM tblBoeken", -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        std::size_t rijen = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            buffer.clear();
            for (int k = 0; k < n; ++k) {
                switch (sqlite3_column_type(st, k)) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 v = sqlite3_column_int64(st, k);
                    buffer.append(reinterpret_cast<const char*>(&v), sizeof v);
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(st, k);
                    buffer.append(reinterpret_cast<const char*>(&v), sizeof v);
                    break;
                }
                case SQLITE_TEXT:
                    buffer.append(reinterpret_cast<const char*>(sqlite3_column_text(st, k)),
                                  std::size_t(sqlite3_column_bytes(st, k)));
                    break;
                default:
                    break;
                }
            }
            benchmark::DoNotOptimize(buffer.data());
            ++rijen;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        benchmark::DoNotOptimize(rijen);
    }
}

void Openen(benchmark::State& state)
{
    for (auto _ : state) {
        Verbinding v;
        v.open(gBestand);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void Filteren(benchmark::State& state)
{
    Verbinding v;
    v.open(gBestand);
    Recordset rs(v);
    rs.open(Sql::Boeken);
    for (auto _ : state) {
        rs.setFilter(QStringLiteral("[Titel] like *kat*"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void Sorteren(benchmark::State& state)
{
    Verbinding v;
    v.open(gBestand);
    Recordset rs(v);
    rs.open(Sql::Boeken);
    for (auto _ : state) {
        rs.setSort(QStringLiteral("[Titel] Asc"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void Zoeken(benchmark::State& state)
{
    Verbinding v;
    v.open(gBestand);
    Recordset rs(v);
    rs.open(Sql::Boeken);
    for (auto _ : state) {
        // The worst case: nothing matches, every row is looked at.
        rs.moveFirst();
        rs.find(QStringLiteral("[Titel] like *giraf*"));
        benchmark::DoNotOptimize(rs.eof());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    gBestand = map.path() + QStringLiteral("/Lendix.mdb");
    std::printf("Catalogus van %d items maken...\n", kItems);
    maakCatalogus(gBestand);

    // Peak memory first, on a fresh heap: the high-water mark is reset, then one set is opened.
    qint64 piekKb = -1;
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        const qint64 voor = statusKb("VmRSS:");
        Verbinding v;
        v.open(gBestand);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        piekKb = statusKb("VmHWM:") - voor;
    }
    const qint64 tabelKb = tabelGrootte(gBestand) / 1024;

    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Vloer", Vloer)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Openen", Openen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Filteren", Filteren)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Sorteren", Sorteren)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Zoeken", Zoeken)->Unit(benchmark::kMillisecond);
    Verzamelaar rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);

    const double vloer = rapport.ms["Vloer"];
    std::printf("\nTegen de vloer (SQLite C API, alle waarden gekopieerd: %.1f ms):\n", vloer);
    const struct {
        const char* naam;
        double doel;
    } doelen[] = {{"Openen", 2.0}, {"Filteren", 0.25}, {"Sorteren", 1.0}, {"Zoeken", 0.25}};
    bool alles = true;
    for (const auto& d : doelen) {
        const double ratio = rapport.ms[d.naam] / vloer;
        const bool ok = ratio <= d.doel;
        alles = alles && ok;
        std::printf("  %-9s %7.1f ms  ratio %.3f  (doel <= %.2f)  %s\n", d.naam, rapport.ms[d.naam], ratio,
                    d.doel, ok ? "ok" : "TE TRAAG");
    }
    const double geheugen = tabelKb > 0 ? double(piekKb) / double(tabelKb) : 0;
    std::printf("  Geheugen  %lld KiB piek tegen %lld KiB tabel  ratio %.2f  (doel <= 2.00)  %s\n",
                static_cast<long long>(piekKb), static_cast<long long>(tabelKb), geheugen,
                geheugen <= 2.0 ? "ok" : "TE VEEL");
    benchmark::Shutdown();
    return 0;
}
