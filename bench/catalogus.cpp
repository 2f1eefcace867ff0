/*
 * Builds the benchmark's catalogue and provides the plain SQLite reading that other steps are
 * compared with. maakProgrammaMap sets the folder and gives the path, maak creates and fills the
 * file there, and openVloer, kopieerRijen and leesAlles read it back without the program's own
 * data layer. Items follow from their index and from a random generator with a fixed seed, so
 * other benchmark code can work out which item has which number and which is lent. The small
 * helpers around SQLite stop the process on an error; the last functions read the process's memory
 * use from Linux's /proc.
 */
#include "catalogus.h"

#include "data/programmamap.h"
#include "data/schema.h"
#include "verzamelaar.h"

#include <QDir>
#include <QRandomGenerator>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <sqlite3.h>
#include <string_view>

namespace Proefcatalogus {

// The message starts on a new line because the progress text of Verzamelaar::meet leaves the
// cursor at the end of its own.
[[noreturn]] void stop(const std::string& waarom)
{
    std::fprintf(stderr, "\n%s\n", waarom.c_str());
    std::exit(1);
}

void voerUit(sqlite3* db, const std::string& sql)
{
    char* fout = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &fout) != SQLITE_OK)
        stop(sql + ": " + (fout ? fout : "?"));
}

// The caller owns the statement and must finalize it before closing the connection: sqlite3_close
// refuses while one is left.
sqlite3_stmt* bereid(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        stop(std::string(sql) + ": " + sqlite3_errmsg(db));
    return st;
}

// Parameters count from 1. SQLite takes its own copy, so a temporary string may be passed.
void tekst(sqlite3_stmt* st, int k, const std::string& s)
{
    sqlite3_bind_text(st, k, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
}

// A row counts as a failure here too. Resetting keeps the bound values, so a parameter that is not
// bound again carries its old value into the next row.
void stapKlaar(sqlite3* db, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        stop(sqlite3_errmsg(db));
    sqlite3_reset(st);
}


namespace {
const char* const kWoorden[] = {"de",       "het",      "een",    "verloren", "stille", "gouden", "donkere",
                                "vrolijke", "laatste",  "eerste", "geheime",  "wilde",  "tuin",   "zee",
                                "stad",     "brug",     "molen",  "vos",      "reis",   "winter", "zomer",
                                "boom",     "sleutel",  "brief",  "droom",    "rivier", "toren",  "school",
                                "kaart",    "avontuur", "Één",    "café"};
const char* const kAard[] = {"BOEK", "CD", "DVD", "Tijdschrift"};
} // namespace

// The folder is set before the path is asked for, since databaseBestand() takes no argument.
// Folders that exist already are left as they are.
QString maakProgrammaMap(const QString& map)
{
    ProgrammaMap::zet(map);
    for (const char* deel : {"Data", "Beeld", "Barcodes"})
        QDir(map).mkpath(QString::fromLatin1(deel));
    return ProgrammaMap::databaseBestand();
}

// Item 10123 is "BKBK-0123" and item 270123 is "BKCK-0123": only the third letter differs.
std::string itemNummer(int i)
{
    char nummer[16];
    // The first two letters and the digits repeat after 260,000 items: the third letter tells those
    // blocks apart, so a catalogue of a million items has a million numbers.
    std::snprintf(nummer, sizeof nummer, "%c%c%c%c-%04d", 'A' + i / 10000 % 26, 'A' + i / 1000 % 26,
                  'B' + i / 260000 % 24, 'K', i % 10000);
    return nummer;
}

void maak(const QString& bestand, int items)
{
    // The tables must exist before the insert below can be prepared. That insert names no columns,
    // so its fifteen values must follow the order and number of the columns in tblBoeken.
    Schema::maakDatabase(bestand);
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tblBoeken VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
    // A fixed seed gives the same sequence of draws on each run. An extra draw anywhere in the
    // loop changes all the items after it.
    QRandomGenerator r(7);
    const auto woord = [&] { return std::string(kWoorden[r.bounded(int(std::size(kWoorden)))]); };
    for (int i = 0; i < items; ++i) {
        const std::string nummer = itemNummer(i);
        std::string titel = woord();
        // Two to five words after the first, so three to six in all.
        for (int w = 0, n = 2 + int(r.bounded(4)); w < n; ++w)
            titel += " " + woord();
        if (i % 97 == 0)
            titel += " en de kat";
        // Raises one byte only, so a word that starts with an accented letter has to be in the
        // list with its capital.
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
        // Items 0, 10, 20 and so on. Proefbibliotheek gives its open loans to exactly such items,
        // so this step of ten must change in both places.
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

// Adds up the pages stored under the table's own name; its indexes have names of their own and are
// not counted. An SQLite built without dbstat fails to prepare the query, and the answer is then
// 0, as for an unknown table.
long long tabelGrootte(const QString& bestand, const char* tabel)
{
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    long long n = 0;
    if (sqlite3_prepare_v2(db, "SELECT sum(pgsize) FROM dbstat WHERE name = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, tabel, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// Leaves the statement to the caller to finalize. One buffer serves all rows, so that the time
// goes to reading and copying and hardly to allocation.
std::size_t kopieerRijen(sqlite3_stmt* st)
{
    std::string buffer;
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
        // Makes the compiler treat the copied bytes as used, row by row; otherwise it could drop
        // the copying that is being timed.
        bewaar(buffer.data());
        ++rijen;
    }
    return rijen;
}

sqlite3* openVloer(const QString& bestand, int vlaggen)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(bestand.toUtf8().constData(), &db, vlaggen | SQLITE_OPEN_NOMUTEX, nullptr);
    return db;
}

// Opening, preparing and closing are part of each call, so a caller that times it pays for them
// too. The table name is joined into the text because SQL parameters stand for values, not names.
std::size_t leesAlles(const QString& bestand, const char* tabel)
{
    sqlite3* db = openVloer(bestand, SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + tabel).c_str(), -1, &st, nullptr);
    const std::size_t rijen = kopieerRijen(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
    bewaar(rijen);
    return rijen;
}

// Either switch is enough. The argument must be exactly --1m, others are ignored, and a variable
// that is unset or no number counts as 0.
int aantalItems(int argc, char* argv[])
{
    bool groot = qEnvironmentVariableIntValue("LENDIX_BENCH_1M") != 0;
    for (int i = 1; i < argc; ++i)
        groot = groot || std::string_view(argv[i]) == "--1m";
    return groot ? kGrootItems : kItems;
}

// The name must start the line and include its colon: the number is read from right after it.
// "VmRSS:    5120 kB" gives 5120, as stoll skips the leading blanks and stops at the unit.
long long statusKb(const char* veld)
{
    std::ifstream f("/proc/self/status");
    std::string regel;
    while (std::getline(f, regel))
        if (regel.rfind(veld, 0) == 0)
            return std::stoll(regel.substr(std::string(veld).size()));
    return -1;
}

long long begingeheugen()
{
    malloc_trim(0);
    // The stream is a temporary, closed at the end of this statement, so the reset has reached the
    // kernel before VmRSS is read.
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusKb("VmRSS:");
}

} // namespace Proefcatalogus
