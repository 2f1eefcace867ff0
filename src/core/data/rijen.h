#pragma once

#include <QString>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// What a column holds, decided from its declared type in the schema.
enum class Soort : std::uint8_t { Tekst, Geheel, Getal, Datum, JaNee, Afbeelding };

struct Kolom {
    QString naam;
    Soort soort = Soort::Tekst;
    // What the column's declared type bounds, so that no writer stores more than it takes:
    // VARCHAR(n) at most n characters, SMALLINT 16 bits.
    int maxTekens = 0; // 0: no bound
    bool klein = false;
};

// The position of the column with this name, letter case ignored. Throws Fout with
// FoutKolomNietGevonden when there is none: screens tell that apart from a value that does not fit.
int zoekKolom(const std::vector<Kolom>& kolommen, const QString& naam);

// How one stored value is encoded in memory: as SQLite gave it.
enum class Cel : std::uint8_t { Null = 0, Int = 1, Real = 2, Tekst = 3, Blob = 4 };

struct CelWaarde {
    Cel type = Cel::Null;
    std::int64_t i = 0;
    double d = 0;
    std::string_view bytes; // text (UTF-8) or blob
    // A blob left in the file: `i` holds its size and `bytes` is empty until the owner reads it.
    bool lui = false;
};

// A stored value read as a number (a text through Omzetten::leesGetal); none for empty or unreadable.
std::optional<double> getalVan(const CelWaarde& c);
// A stored value read as yes/no: any nonzero number is yes, a text as Omzetten::jaNee reads it;
// none for empty or a blob.
std::optional<bool> jaNeeVan(const CelWaarde& c);

// The rows of a record set, packed into 1 MiB blocks so that a register stays close to its size in
// the file. A row is [rowid as a varint][one code byte per column][data]: the code gives the kind and,
// for short values, the length, so 0 and 1 take no data and a short text only its bytes. Reaching a
// column walks the codes before it, a few steps for the tables of this program. Blocks never move, so
// a row never pays for a reallocation. Changed rows are written anew at the end.
class Rijen {
public:
    explicit Rijen(int kolommen = 0);
    ~Rijen();
    Rijen(const Rijen&) = delete;
    Rijen& operator=(const Rijen&) = delete;
    void wis(int kolommen);

    int kolommen() const { return m_kolommen; }
    std::uint32_t aantal() const { return std::uint32_t(m_meta.size()); }

    // Building a row, written straight into its block: begin with its rowid, one call per column in
    // order, then eind (which gives its index). A row that outgrows its block moves once to a new one.
    // Inline, as a load calls them for every cell.
    void begin(std::int64_t rowid);
    void null() { code(kNull); }
    void geheel(std::int64_t v)
    {
        if (v == 0 || v == 1)
            code(v ? kEen : kNul);
        else
            geheelMetData(v);
    }
    void getal(double v) { voegToe(kReal, &v, sizeof v); }
    void tekst(const char* p, std::size_t n)
    {
        if (n <= kKort)
            voegToe(std::uint8_t(kTekstKort + n), p, n);
        else
            lang(kTekstLang, p, n);
    }
    void blob(const void* p, std::size_t n)
    {
        if (n <= kKort)
            voegToe(std::uint8_t(kBlobKort + n), p, n);
        else
            lang(kBlobLang, p, n);
    }
    // A blob of `n` bytes that stays in the file; cel() reports it as a lazy blob of that size.
    void luiBlob(std::int64_t n) { voegToe(kLui, &n, sizeof n); }
    std::uint32_t eind();
    // Same, but the finished row takes the place of row `rij` (an update read back from the file).
    void eindVervang(std::uint32_t rij);

    CelWaarde cel(std::uint32_t rij, int kolom) const;
    std::int64_t rowid(std::uint32_t rij) const;
    bool levend(std::uint32_t rij) const { return !(m_meta[rij].blok & kDood); }
    // A deleted row keeps its rowid readable, so a row can still be found by it.
    void markeerDood(std::uint32_t rij) { m_meta[rij].blok |= kDood; }

private:
    static constexpr std::uint32_t kDood = 0x80000000u; // a flag on the block number
    static constexpr std::size_t kBlok = 1u << 20;
    // The blocks after a set's second: a huge page of the system each, so that filling a large set
    // costs one page fault per 2 MiB instead of one per 4 KiB.
    static constexpr std::size_t kGrootBlok = 2u << 20;
    // The code byte of a value. Short texts and blobs carry their length in it; longer ones put a
    // 4-byte length before their bytes.
    enum Code : std::uint8_t {
        kNull = 0,
        kNul = 1, // the integer 0
        kEen = 2, // the integer 1
        kInt1 = 3,
        kInt2 = 4,
        kInt4 = 5,
        kInt8 = 6,
        kReal = 7,
        kLui = 8, // a blob left in the file: 8 bytes of size
        kTekstLang = 9,
        kBlobLang = 10,
        kTekstKort = 16, // up to kKort bytes: kTekstKort + length
        kBlobKort = 136, // up to kKort bytes: kBlobKort + length
    };
    static constexpr std::size_t kKort = 119;
    friend struct RijCodes;

    struct Meta {
        std::uint32_t blok;
        std::uint32_t offset;
    };
    void code(std::uint8_t c) { m_rij[m_codes + m_kolom++] = char(c); }
    void voegToe(std::uint8_t c, const void* p, std::size_t n)
    {
        if (std::size_t(m_grens - m_pen) < n)
            verhuis(n);
        if (n)
            std::memcpy(m_pen, p, n);
        m_pen += n;
        code(c);
    }
    void geheelMetData(std::int64_t v);
    void lang(std::uint8_t c, const void* p, std::size_t n);
    // Makes room for `n` more bytes of the row being built: a new block, the row so far copied there.
    void verhuis(std::size_t n);
    // A block: the memory taken and where its rows begin (a large block starts on a huge page).
    struct Blok {
        std::unique_ptr<char[]> geheugen;
        char* begin = nullptr;
        std::size_t grootte = 0;
    };
    // Blocks of sets that closed, kept for the next set that opens.
    struct Voorraad;
    static Voorraad& voorraad();
    static void bewaarBlok(Blok blok);
    void geefBlokkenTerug();
    static Blok nieuwBlok(std::size_t grootte);
    const char* rijStart(std::uint32_t rij) const;
    Meta sluitRij();

    int m_kolommen = 0;
    std::vector<Blok> m_blokken;
    std::vector<Meta> m_meta;
    // The row being built, in the last block: where it starts, where its codes start (after the
    // rowid), the next column, where its next data goes and where the block ends.
    char* m_rij = nullptr;
    std::size_t m_codes = 0;
    int m_kolom = 0;
    char* m_pen = nullptr;
    char* m_grens = nullptr;
};

// ASCII case folding table shared by criteria and sorting.
extern const unsigned char kKlein[256];
bool isAscii(std::string_view s);
