#include "data/rijen.h"

#include "data/fout.h"
#include "data/omzetten.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>

const unsigned char kKlein[256] = {
#define R(x) (unsigned char)((x) >= 'A' && (x) <= 'Z' ? (x) + 32 : (x))
#define R4(x) R(x), R(x + 1), R(x + 2), R(x + 3)
#define R16(x) R4(x), R4(x + 4), R4(x + 8), R4(x + 12)
    R16(0),   R16(16),  R16(32),  R16(48),  R16(64),  R16(80),  R16(96), R16(112), R16(128),
    R16(144), R16(160), R16(176), R16(192), R16(208), R16(224), R16(240)
#undef R16
#undef R4
#undef R
};

bool isAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c & 0x80)
            return false;
    return true;
}

int zoekKolom(const std::vector<Kolom>& kolommen, const QString& naam)
{
    for (std::size_t i = 0; i < kolommen.size(); ++i)
        if (kolommen[i].naam.compare(naam, Qt::CaseInsensitive) == 0)
            return int(i);
    throw Fout(FoutKolomNietGevonden,
               QStringLiteral("Het veld '%1' bestaat niet in deze gegevens.").arg(naam));
}

namespace {
QString tekstVan(const CelWaarde& c)
{
    return QString::fromUtf8(c.bytes.data(), qsizetype(c.bytes.size()));
}
} // namespace

std::optional<double> getalVan(const CelWaarde& c)
{
    switch (c.type) {
    case Cel::Int:
        return double(c.i);
    case Cel::Real:
        return c.d;
    case Cel::Tekst:
        return Omzetten::leesGetal(tekstVan(c));
    default:
        return std::nullopt;
    }
}

std::optional<bool> jaNeeVan(const CelWaarde& c)
{
    switch (c.type) {
    case Cel::Int:
        return c.i != 0;
    case Cel::Real:
        return c.d != 0;
    case Cel::Tekst:
        return Omzetten::jaNee(tekstVan(c));
    default:
        return std::nullopt;
    }
}

namespace {
// Blocks of sets that closed, kept for the next set that opens. Handing them back to the system and
// asking again costs a page fault for every 4 KiB, more than reading the rows themselves; a desk
// opens and closes its pickers all day. One thread uses the record sets; the lock is cheap insurance.
constexpr std::size_t kBewaardeBlokken = 64;
std::mutex voorraadSlot;
std::vector<std::unique_ptr<char[]>> voorraad;
} // namespace

Rijen::Rijen(int kolommen)
{
    wis(kolommen);
}

Rijen::~Rijen()
{
    geefBlokkenTerug();
}

void Rijen::geefBlokkenTerug()
{
    const std::lock_guard<std::mutex> slot(voorraadSlot);
    for (std::size_t i = 0; i < m_blokken.size(); ++i)
        if (m_blokGrootte[i] == kBlok && voorraad.size() < kBewaardeBlokken)
            voorraad.push_back(std::move(m_blokken[i]));
    m_blokken.clear();
    m_blokGrootte.clear();
}

std::unique_ptr<char[]> Rijen::nieuwBlok(std::size_t grootte)
{
    if (grootte == kBlok) {
        const std::lock_guard<std::mutex> slot(voorraadSlot);
        if (!voorraad.empty()) {
            std::unique_ptr<char[]> blok = std::move(voorraad.back());
            voorraad.pop_back();
            return blok;
        }
    }
    return std::unique_ptr<char[]>(new char[grootte]);
}

void Rijen::wis(int kolommen)
{
    m_kolommen = kolommen;
    geefBlokkenTerug();
    m_vrij = 0;
    m_meta.clear();
    m_meta.shrink_to_fit();
}

namespace {
// The code byte of a value. Short texts and blobs carry their length in it; longer ones put a 4-byte
// length before their bytes.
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
constexpr std::size_t kKort = 119;

// The bytes of data behind a code, for those whose length the code alone gives.
constexpr std::array<std::uint8_t, 256> maakLengtes()
{
    std::array<std::uint8_t, 256> t{};
    t[kInt1] = 1;
    t[kInt2] = 2;
    t[kInt4] = 4;
    t[kInt8] = 8;
    t[kReal] = 8;
    t[kLui] = 8;
    for (std::size_t n = 0; n <= kKort; ++n) {
        t[kTekstKort + n] = std::uint8_t(n);
        t[kBlobKort + n] = std::uint8_t(n);
    }
    return t;
}
constexpr std::array<std::uint8_t, 256> kLengte = maakLengtes();

std::uint32_t leesLengte(const char* p)
{
    std::uint32_t n;
    std::memcpy(&n, p, 4);
    return n;
}

template <typename T>
std::int64_t leesGeheel(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::size_t schrijfVarint(char* doel, std::uint64_t v)
{
    std::size_t n = 0;
    do {
        const auto byte = std::uint8_t(v & 0x7F);
        v >>= 7;
        doel[n++] = char(v ? byte | 0x80 : byte);
    } while (v);
    return n;
}

const char* leesVarint(const char* p, std::uint64_t& v)
{
    v = 0;
    for (int schuif = 0;; schuif += 7) {
        const auto byte = std::uint8_t(*p++);
        v |= std::uint64_t(byte & 0x7F) << schuif;
        if (!(byte & 0x80))
            return p;
    }
}
} // namespace

void Rijen::begin()
{
    m_bouw.clear();
    m_codes.clear();
}

void Rijen::voegToe(std::uint8_t code, const void* p, std::size_t n)
{
    if (n)
        m_bouw.insert(m_bouw.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    m_codes.push_back(code);
}

void Rijen::lang(std::uint8_t code, const void* p, std::size_t n)
{
    if (n > 0xFFFFFFFFu)
        throw Fout(FoutTypeConflict, QStringLiteral("Een waarde is te groot om in het geheugen te houden."));
    const auto lengte = std::uint32_t(n);
    m_bouw.insert(m_bouw.end(), reinterpret_cast<const char*>(&lengte),
                  reinterpret_cast<const char*>(&lengte) + 4);
    voegToe(code, p, n);
}

void Rijen::null()
{
    voegToe(kNull, nullptr, 0);
}

void Rijen::geheel(std::int64_t v)
{
    if (v == 0 || v == 1) {
        voegToe(v ? kEen : kNul, nullptr, 0);
    } else if (v >= INT8_MIN && v <= INT8_MAX) {
        const auto w = std::int8_t(v);
        voegToe(kInt1, &w, 1);
    } else if (v >= INT16_MIN && v <= INT16_MAX) {
        const auto w = std::int16_t(v);
        voegToe(kInt2, &w, 2);
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
        const auto w = std::int32_t(v);
        voegToe(kInt4, &w, 4);
    } else {
        voegToe(kInt8, &v, 8);
    }
}

void Rijen::getal(double v)
{
    voegToe(kReal, &v, sizeof v);
}

void Rijen::tekst(const char* p, std::size_t n)
{
    if (n <= kKort)
        voegToe(std::uint8_t(kTekstKort + n), p, n);
    else
        lang(kTekstLang, p, n);
}

void Rijen::blob(const void* p, std::size_t n)
{
    if (n <= kKort)
        voegToe(std::uint8_t(kBlobKort + n), p, n);
    else
        lang(kBlobLang, p, n);
}

void Rijen::luiBlob(std::int64_t n)
{
    voegToe(kLui, &n, sizeof n);
}

void Rijen::pak(Meta& m, std::int64_t rowid)
{
    char kop[10];
    const std::size_t kopLengte = schrijfVarint(kop, std::uint64_t(rowid));
    const std::size_t totaal = kopLengte + m_codes.size() + m_bouw.size();
    if (m_blokken.empty() || m_vrij + totaal > m_blokGrootte.back()) {
        const std::size_t grootte = totaal > kBlok ? totaal : kBlok;
        m_blokken.push_back(nieuwBlok(grootte));
        m_blokGrootte.push_back(grootte);
        m_vrij = 0;
    }
    char* doel = m_blokken.back().get() + m_vrij;
    std::memcpy(doel, kop, kopLengte);
    std::memcpy(doel + kopLengte, m_codes.data(), m_codes.size());
    if (!m_bouw.empty())
        std::memcpy(doel + kopLengte + m_codes.size(), m_bouw.data(), m_bouw.size());
    m.blok = std::uint32_t(m_blokken.size() - 1);
    m.offset = std::uint32_t(m_vrij);
    m_vrij += totaal;
}

std::uint32_t Rijen::eind(std::int64_t rowid)
{
    Meta m{0, 0};
    pak(m, rowid);
    m_meta.push_back(m);
    return std::uint32_t(m_meta.size() - 1);
}

void Rijen::eindVervang(std::uint32_t rij, std::int64_t rowid)
{
    Meta m{0, 0};
    pak(m, rowid);
    m_meta[rij] = m;
}

const char* Rijen::rijStart(std::uint32_t rij) const
{
    const Meta& m = m_meta[rij];
    return m_blokken[m.blok & ~kDood].get() + m.offset;
}

std::int64_t Rijen::rowid(std::uint32_t rij) const
{
    std::uint64_t v;
    leesVarint(rijStart(rij), v);
    return std::int64_t(v);
}

CelWaarde Rijen::cel(std::uint32_t rij, int kolom) const
{
    std::uint64_t rowid;
    const auto* codes = reinterpret_cast<const std::uint8_t*>(leesVarint(rijStart(rij), rowid));
    const char* data = reinterpret_cast<const char*>(codes) + m_kolommen;
    for (int k = 0; k < kolom; ++k) {
        const std::uint8_t c = codes[k];
        data += (c == kTekstLang || c == kBlobLang) ? 4 + std::size_t(leesLengte(data)) : kLengte[c];
    }
    const std::uint8_t code = codes[kolom];
    CelWaarde w;
    switch (code) {
    case kNull:
        break;
    case kNul:
    case kEen:
        w.type = Cel::Int;
        w.i = code == kEen;
        break;
    case kInt1:
        w.type = Cel::Int;
        w.i = leesGeheel<std::int8_t>(data);
        break;
    case kInt2:
        w.type = Cel::Int;
        w.i = leesGeheel<std::int16_t>(data);
        break;
    case kInt4:
        w.type = Cel::Int;
        w.i = leesGeheel<std::int32_t>(data);
        break;
    case kInt8:
        w.type = Cel::Int;
        w.i = leesGeheel<std::int64_t>(data);
        break;
    case kReal:
        w.type = Cel::Real;
        std::memcpy(&w.d, data, 8);
        break;
    case kLui:
        w.type = Cel::Blob;
        w.lui = true;
        std::memcpy(&w.i, data, 8);
        break;
    case kTekstLang:
    case kBlobLang:
        w.type = code == kTekstLang ? Cel::Tekst : Cel::Blob;
        w.bytes = std::string_view(data + 4, leesLengte(data));
        break;
    default:
        w.type = code >= kBlobKort ? Cel::Blob : Cel::Tekst;
        w.bytes = std::string_view(data, kLengte[code]);
        break;
    }
    return w;
}
