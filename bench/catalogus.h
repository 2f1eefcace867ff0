#pragma once

// The library the benchmarks work on, made straight with SQLite's C API, and the floor they are held
// against: SQLite stepping through rows and copying every value.

#include <QString>
#include <cstddef>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Proefcatalogus {

// Stops the benchmark with the reason, on standard error: a benchmark that cannot set itself up has
// nothing to measure.
[[noreturn]] void stop(const std::string& waarom);
// Runs SQL on a connection of the benchmark's own, or stops with SQLite's reason.
void voerUit(sqlite3* db, const std::string& sql);
// A statement prepared on such a connection, or a stop with SQLite's reason.
sqlite3_stmt* bereid(sqlite3* db, const char* sql);
// Binds a text to parameter k, copied.
void tekst(sqlite3_stmt* st, int k, const std::string& s);
// Runs a statement that gives no rows and resets it for the next values, or stops.
void stapKlaar(sqlite3* db, sqlite3_stmt* st);

constexpr int kItems = 100000;
constexpr int kGrootItems = 1000000;

// The number of items a benchmark works on: kItems, or kGrootItems when it is started with --1m or
// with LENDIX_BENCH_1M=1 in its environment (the large case takes minutes, so it is asked for).
int aantalItems(int argc, char* argv[]);

// The item number of the i-th item ("AABK-0001"), unique up to 6,240,000 items.
std::string itemNummer(int i);

// Makes `map` the program folder, with Data, Beeld and Barcodes; returns where the library file goes.
QString maakProgrammaMap(const QString& map);

// A new library file with `items` items: titles of a few Dutch words (about one in a hundred ends in
// "en de kat"), every tenth item marked as lent.
void maak(const QString& bestand, int items = kItems);

// The bytes a table takes in the file.
long long tabelGrootte(const QString& bestand, const char* tabel);

// Steps through what the statement gives and copies every value; returns the number of rows.
std::size_t kopieerRijen(sqlite3_stmt* st);

// A connection for a floor, opened as Verbinding opens the program's: without SQLite's own mutex, as
// the program uses its connection from one thread. A floor with the mutex pays for locking that the
// program does not, and flatters the program's ratios. `vlaggen`: SQLITE_OPEN_READONLY and the like.
sqlite3* openVloer(const QString& bestand, int vlaggen);

// The floor: a fresh read-only connection reads every row of the table and copies every value.
std::size_t leesAlles(const QString& bestand, const char* tabel = "tblBoeken");

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when it is missing.
long long statusKb(const char* veld);

// Starts a peak-memory measurement: memory the heap holds free goes back to the system first, so
// that what a step takes cannot hide in it, then the high-water mark is reset. Gives VmRSS in KiB;
// the step's peak is statusKb("VmHWM:") minus that.
long long begingeheugen();

} // namespace Proefcatalogus
