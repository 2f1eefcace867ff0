#pragma once

struct sqlite3;

// Reading the library file ahead, for the work that reads all of it in one read transaction
// (lendix-tool controle). SQLite reads one page at a time, each a system call of its own; the pages a
// check reads one after another mostly lie together in the file (a table's pages, a photo's overflow
// pages), so reading a run of them at once serves the next ones from memory.
namespace Vooruitlezen {

// The name of the engine's file layer every library connection opens with: the system's own, with
// read-ahead that stays off unless a Venster switches it on.
const char* laag();

// Read-ahead on the main file of `db` while this lives. Only inside one read transaction, which keeps
// the file as it is: what was read ahead is forgotten when it ends, and at any write or unlock. A read
// that fails is made again on its own, so an error is reported as without read-ahead. A connection
// opened on another layer is left as it is.
class Venster {
public:
    explicit Venster(sqlite3* db);
    ~Venster();
    Venster(const Venster&) = delete;
    Venster& operator=(const Venster&) = delete;

private:
    sqlite3* m_db;
};

} // namespace Vooruitlezen
