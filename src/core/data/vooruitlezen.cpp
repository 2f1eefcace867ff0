/*
 * Puts a layer between SQLite and the system's file access that, while a Venster is in force,
 * answers page reads from large runs held in memory. laag() registers the layer once and gives the
 * name a connection has to be opened with; Venster then switches reading ahead on and off through
 * a file-control code. Each open file keeps its own runs, which lees fills and which a write, a
 * truncation or giving up the lock empties. The other calls pass straight to the system's methods.
 */
#include "data/vooruitlezen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace Vooruitlezen {

namespace {

// Runs of 512 KiB, eight of them: the check reads a table and its index, or a row and its overflow
// pages, side by side, and each keeps its own run. Four MiB in all, reused for the whole file: a page
// cache that holds the file costs more in new memory than reading the pages again. Runs of 128 KiB
// made a third more system calls, which showed in the check's time.
constexpr int kRun = 512 * 1024;
constexpr int kRuns = 8;

// A file-control code of our own: on (non-zero) or off.
constexpr int kZetVooruit = 0x4C4E4458;

// Holds the file's bytes from begin up to begin + lengte. gebruikt is the file's klok at the last
// use, so the lowest value marks the run unused for longest.
struct Run {
    std::unique_ptr<char[]> data;
    sqlite3_int64 begin = 0;
    int lengte = 0; // 0: empty
    std::uint64_t gebruikt = 0;
};

// The file as SQLite sees it; the system's own file lies right behind it (echt()).
struct Bestand {
    // Must stay the first member: SQLite knows only this sqlite3_file, and als() casts its address
    // back to the whole.
    sqlite3_file basis;
    bool aan;
    std::uint64_t klok;
    // SQLite provides raw memory and runs no constructor or destructor on it, so this is a plain
    // pointer that open clears and zet allocates and frees. Null while reading ahead is off.
    std::array<Run, kRuns>* runs;
    sqlite3_file* echt() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

// The system's default layer, set by registreer before SQLite can call any method here, so they
// use it unchecked.
sqlite3_vfs* onder = nullptr;

Bestand* als(sqlite3_file* f)
{
    return reinterpret_cast<Bestand*>(f);
}

// Marks the runs empty by their length alone; their memory stays for the next fill.
void vergeet(Bestand* b)
{
    if (b->runs)
        for (Run& r : *b->runs)
            r.lengte = 0;
}

// Switching on twice keeps the runs that are there. Switching off frees them, so a later switch on
// starts with empty ones.
void zet(Bestand* b, bool aan)
{
    b->aan = aan;
    if (!aan) {
        delete b->runs;
        b->runs = nullptr;
    } else if (!b->runs) {
        b->runs = new std::array<Run, kRuns>;
    }
}

int sluit(sqlite3_file* f)
{
    Bestand* b = als(f);
    // Frees the runs first, as nothing else does so once SQLite drops the file's memory.
    zet(b, false);
    return b->echt()->pMethods->xClose(b->echt());
}

int lees(sqlite3_file* f, void* buffer, int n, sqlite3_int64 plaats)
{
    Bestand* b = als(f);
    sqlite3_file* echt = b->echt();
    // A request larger than a run can never fit in one.
    if (!b->aan || n > kRun)
        return echt->pMethods->xRead(echt, buffer, n, plaats);
    for (Run& r : *b->runs) {
        // Only a request lying wholly inside one run is a hit. With a run from 524288, a read of
        // 4096 bytes at 528384 is copied from offset 4096 in it.
        if (r.lengte > 0 && plaats >= r.begin && plaats + n <= r.begin + r.lengte) {
            std::memcpy(buffer, r.data.get() + (plaats - r.begin), std::size_t(n));
            r.gebruikt = ++b->klok;
            return SQLITE_OK;
        }
    }
    // Runs start at multiples of kRun, so two runs never overlap in part: place 1000000 falls in
    // the run that begins at 524288.
    const sqlite3_int64 begin = plaats / kRun * kRun;
    sqlite3_int64 grootte = 0;
    // What lies over a run's edge or past the end of the file is read as asked, so the file itself
    // says what happens there.
    if (plaats + n > begin + kRun || echt->pMethods->xFileSize(echt, &grootte) != SQLITE_OK ||
        plaats + n > grootte)
        return echt->pMethods->xRead(echt, buffer, n, plaats);
    // Picks the run unused for longest. A run never filled has 0, while klok gives out 1 first, so
    // those go before any filled run is replaced.
    Run* run = &(*b->runs)[0];
    for (Run& r : *b->runs)
        if (r.gebruikt < run->gebruikt)
            run = &r;
    if (!run->data)
        run->data = std::make_unique<char[]>(kRun);
    // The file's last run is shorter: in a file of 600000 bytes the second run holds 75712.
    const int lengte = int(std::min<sqlite3_int64>(kRun, grootte - begin));
    if (echt->pMethods->xRead(echt, run->data.get(), lengte, begin) != SQLITE_OK) {
        // The failed read may have overwritten part of the old contents, so the run no longer
        // counts. Reading just the bytes asked for lets SQLite get the result that belongs to
        // them.
        run->lengte = 0;
        return echt->pMethods->xRead(echt, buffer, n, plaats);
    }
    run->begin = begin;
    run->lengte = lengte;
    run->gebruikt = ++b->klok;
    std::memcpy(buffer, run->data.get() + (plaats - begin), std::size_t(n));
    return SQLITE_OK;
}

int schrijf(sqlite3_file* f, const void* buffer, int n, sqlite3_int64 plaats)
{
    Bestand* b = als(f);
    // Done before the write, so that even one that fails halfway leaves no old bytes in memory.
    vergeet(b);
    return b->echt()->pMethods->xWrite(b->echt(), buffer, n, plaats);
}

int kapAf(sqlite3_file* f, sqlite3_int64 grootte)
{
    Bestand* b = als(f);
    vergeet(b);
    return b->echt()->pMethods->xTruncate(b->echt(), grootte);
}

int synchroniseer(sqlite3_file* f, int vlaggen)
{
    return als(f)->echt()->pMethods->xSync(als(f)->echt(), vlaggen);
}

int grootte(sqlite3_file* f, sqlite3_int64* uit)
{
    return als(f)->echt()->pMethods->xFileSize(als(f)->echt(), uit);
}

int vergrendel(sqlite3_file* f, int niveau)
{
    return als(f)->echt()->pMethods->xLock(als(f)->echt(), niveau);
}

int ontgrendel(sqlite3_file* f, int niveau)
{
    // Going down to a shared lock keeps the runs; only a full release empties them.
    Bestand* b = als(f);
    // Without a lock another program may write: nothing read before counts any more.
    if (niveau == SQLITE_LOCK_NONE)
        vergeet(b);
    return b->echt()->pMethods->xUnlock(b->echt(), niveau);
}

int isGereserveerd(sqlite3_file* f, int* uit)
{
    return als(f)->echt()->pMethods->xCheckReservedLock(als(f)->echt(), uit);
}

int bestuur(sqlite3_file* f, int opdracht, void* argument)
{
    Bestand* b = als(f);
    // Our own code is answered here and not passed down; its argument must point to an int.
    if (opdracht == kZetVooruit) {
        zet(b, *static_cast<int*>(argument) != 0);
        return SQLITE_OK;
    }
    return b->echt()->pMethods->xFileControl(b->echt(), opdracht, argument);
}

int sectorGrootte(sqlite3_file* f)
{
    return als(f)->echt()->pMethods->xSectorSize(als(f)->echt());
}

int eigenschappen(sqlite3_file* f)
{
    return als(f)->echt()->pMethods->xDeviceCharacteristics(als(f)->echt());
}

// This and the other three shm methods sit only in the tables for version 2 and up, so the
// system's file has them whenever SQLite calls.
int shmMap(sqlite3_file* f, int pagina, int grootte, int uitbreiden, void volatile** uit)
{
    return als(f)->echt()->pMethods->xShmMap(als(f)->echt(), pagina, grootte, uitbreiden, uit);
}

int shmLock(sqlite3_file* f, int begin, int n, int vlaggen)
{
    return als(f)->echt()->pMethods->xShmLock(als(f)->echt(), begin, n, vlaggen);
}

void shmBarrier(sqlite3_file* f)
{
    als(f)->echt()->pMethods->xShmBarrier(als(f)->echt());
}

int shmUnmap(sqlite3_file* f, int wis)
{
    return als(f)->echt()->pMethods->xShmUnmap(als(f)->echt(), wis);
}

// Pages fetched this way come from the system's own mapping and bypass lees and its runs.
int fetch(sqlite3_file* f, sqlite3_int64 plaats, int n, void** uit)
{
    return als(f)->echt()->pMethods->xFetch(als(f)->echt(), plaats, n, uit);
}

int unfetch(sqlite3_file* f, sqlite3_int64 plaats, void* p)
{
    return als(f)->echt()->pMethods->xUnfetch(als(f)->echt(), plaats, p);
}

// One table per version of the system's file methods, so that SQLite sees what the file can do
// (write-ahead mode needs version 2).
std::array<sqlite3_io_methods, 4> maakMethoden()
{
    // The index is the version; entry 0 stays zeroed and is not used, as open clamps to 1 through
    // 3.
    std::array<sqlite3_io_methods, 4> m{};
    for (int versie = 1; versie <= 3; ++versie) {
        sqlite3_io_methods& t = m[std::size_t(versie)];
        t.iVersion = versie;
        t.xClose = sluit;
        t.xRead = lees;
        t.xWrite = schrijf;
        t.xTruncate = kapAf;
        t.xSync = synchroniseer;
        t.xFileSize = grootte;
        t.xLock = vergrendel;
        t.xUnlock = ontgrendel;
        t.xCheckReservedLock = isGereserveerd;
        t.xFileControl = bestuur;
        t.xSectorSize = sectorGrootte;
        t.xDeviceCharacteristics = eigenschappen;
        if (versie >= 2) {
            t.xShmMap = shmMap;
            t.xShmLock = shmLock;
            t.xShmBarrier = shmBarrier;
            t.xShmUnmap = shmUnmap;
        }
        if (versie >= 3) {
            t.xFetch = fetch;
            t.xUnfetch = unfetch;
        }
    }
    return m;
}

const std::array<sqlite3_io_methods, 4>& methoden()
{
    // Static because open files point into these tables for as long as they are open.
    static const std::array<sqlite3_io_methods, 4> m = maakMethoden();
    return m;
}

int open(sqlite3_vfs*, const char* naam, sqlite3_file* f, int vlaggen, int* uitVlaggen)
{
    Bestand* b = als(f);
    // Cleared before anything can fail: SQLite looks at pMethods after a failed open to decide
    // whether to call xClose.
    b->basis.pMethods = nullptr;
    b->aan = false;
    b->klok = 0;
    b->runs = nullptr;
    const int rc = onder->xOpen(onder, naam, b->echt(), vlaggen, uitVlaggen);
    // Methods exactly when the system's file has them, also after a failure: SQLite then closes it.
    if (const sqlite3_io_methods* echt = b->echt()->pMethods)
        b->basis.pMethods = &methoden()[std::size_t(std::clamp(echt->iVersion, 1, 3))];
    return rc;
}

int verwijder(sqlite3_vfs*, const char* naam, int sync)
{
    return onder->xDelete(onder, naam, sync);
}

int bestaat(sqlite3_vfs*, const char* naam, int vlaggen, int* uit)
{
    return onder->xAccess(onder, naam, vlaggen, uit);
}

int volledigPad(sqlite3_vfs*, const char* naam, int n, char* uit)
{
    return onder->xFullPathname(onder, naam, n, uit);
}

void* dlOpen(sqlite3_vfs*, const char* naam)
{
    return onder->xDlOpen(onder, naam);
}

void dlFout(sqlite3_vfs*, int n, char* uit)
{
    onder->xDlError(onder, n, uit);
}

void (*dlSym(sqlite3_vfs*, void* p, const char* naam))(void)
{
    return onder->xDlSym(onder, p, naam);
}

void dlSluit(sqlite3_vfs*, void* p)
{
    onder->xDlClose(onder, p);
}

int toeval(sqlite3_vfs*, int n, char* uit)
{
    return onder->xRandomness(onder, n, uit);
}

int slaap(sqlite3_vfs*, int microseconden)
{
    return onder->xSleep(onder, microseconden);
}

int tijd(sqlite3_vfs*, double* uit)
{
    return onder->xCurrentTime(onder, uit);
}

int laatsteFout(sqlite3_vfs*, int n, char* uit)
{
    // A system layer may leave this method out; the answer is then 0.
    return onder->xGetLastError ? onder->xGetLastError(onder, n, uit) : 0;
}

int tijd64(sqlite3_vfs*, sqlite3_int64* uit)
{
    return onder->xCurrentTimeInt64(onder, uit);
}

int zetSysteemaanroep(sqlite3_vfs*, const char* naam, sqlite3_syscall_ptr p)
{
    return onder->xSetSystemCall(onder, naam, p);
}

sqlite3_syscall_ptr systeemaanroep(sqlite3_vfs*, const char* naam)
{
    return onder->xGetSystemCall(onder, naam);
}

const char* volgendeSysteemaanroep(sqlite3_vfs*, const char* naam)
{
    return onder->xNextSystemCall(onder, naam);
}

sqlite3_vfs* registreer()
{
    onder = sqlite3_vfs_find(nullptr);
    if (!onder)
        return nullptr;
    // Static, since SQLite keeps the pointer after registration.
    static sqlite3_vfs laag{};
    // Claims no more than the system's layer offers, nor more than the version 3 methods filled in
    // below.
    laag.iVersion = std::min(onder->iVersion, 3);
    // SQLite allocates this many bytes per file: Bestand first, then the room for the system's
    // file that echt() points to.
    laag.szOsFile = int(sizeof(Bestand)) + onder->szOsFile;
    laag.mxPathname = onder->mxPathname;
    laag.zName = "lendix-vooruit";
    laag.xOpen = open;
    laag.xDelete = verwijder;
    laag.xAccess = bestaat;
    laag.xFullPathname = volledigPad;
    laag.xDlOpen = dlOpen;
    laag.xDlError = dlFout;
    laag.xDlSym = dlSym;
    laag.xDlClose = dlSluit;
    laag.xRandomness = toeval;
    laag.xSleep = slaap;
    laag.xCurrentTime = tijd;
    laag.xGetLastError = laatsteFout;
    if (laag.iVersion >= 2)
        laag.xCurrentTimeInt64 = tijd64;
    if (laag.iVersion >= 3) {
        laag.xSetSystemCall = zetSysteemaanroep;
        laag.xGetSystemCall = systeemaanroep;
        laag.xNextSystemCall = volgendeSysteemaanroep;
    }
    // The 0 keeps the system's layer the default, so only connections that ask for this one by
    // name go through it.
    return sqlite3_vfs_register(&laag, 0) == SQLITE_OK ? &laag : nullptr;
}

} // namespace

const char* laag()
{
    // Registers at the first call. A failure is kept too: later calls then return null without
    // trying again.
    static sqlite3_vfs* const l = registreer();
    return l ? l->zName : nullptr;
}

// Concerns only the main database file, not attached ones. The result is ignored: a file opened
// through another layer does not know the code and is read as usual.
Venster::Venster(sqlite3* db) : m_db(db)
{
    int aan = 1;
    sqlite3_file_control(m_db, "main", kZetVooruit, &aan);
}

// The connection must still be open here. Switching is not counted, so of two windows on one
// connection the first to end switches it off for both.
Venster::~Venster()
{
    int aan = 0;
    sqlite3_file_control(m_db, "main", kZetVooruit, &aan);
}

} // namespace Vooruitlezen
