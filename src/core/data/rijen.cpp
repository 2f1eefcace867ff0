#include "data/rijen.h"

#include "data/fout.h"
#include "data/omzetten.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <sys/mman.h>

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
// Handing blocks back to the system and asking again costs a page fault for every page, more than
// reading the rows themselves; a desk opens and closes its pickers all day. One thread uses the
// record sets; the lock is cheap insurance.
constexpr std::size_t kBewaardeBytes = std::size_t(64) << 20;
} // namespace

struct Rijen::Voorraad {
    std::mutex slot;
    std::vector<Blok> blokken;
    std::size_t bytes = 0;
};

Rijen::Voorraad& Rijen::voorraad()
{
    // Never destroyed: record sets kept in statics (the pickers' sets) give their blocks back while
    // the program ends, after a static store would already be gone.
    static Voorraad* v = new Voorraad;
    return *v;
}

Rijen::Rijen(int kolommen)
{
    wis(kolommen);
}

Rijen::~Rijen()
{
    geefBlokkenTerug();
}

void Rijen::bewaarBlok(Blok blok)
{
    if (blok.grootte != kBlok && blok.grootte != kGrootBlok)
        return;
    Voorraad& v = voorraad();
    const std::lock_guard<std::mutex> slot(v.slot);
    if (v.bytes + blok.grootte <= kBewaardeBytes) {
        v.bytes += blok.grootte;
        v.blokken.push_back(std::move(blok));
    }
}

void Rijen::geefBlokkenTerug()
{
    for (Blok& blok : m_blokken)
        bewaarBlok(std::move(blok));
    m_blokken.clear();
    m_rij = m_pen = m_grens = nullptr;
}

Rijen::Blok Rijen::nieuwBlok(std::size_t grootte)
{
    if (grootte == kBlok || grootte == kGrootBlok) {
        Voorraad& v = voorraad();
        const std::lock_guard<std::mutex> slot(v.slot);
        for (std::size_t i = v.blokken.size(); i-- > 0;)
            if (v.blokken[i].grootte == grootte) {
                Blok blok = std::move(v.blokken[i]);
                v.blokken.erase(v.blokken.begin() + std::ptrdiff_t(i));
                v.bytes -= grootte;
                return blok;
            }
    }
    Blok blok;
    blok.grootte = grootte;
    if (grootte != kGrootBlok) {
        blok.geheugen.reset(new char[grootte]);
        blok.begin = blok.geheugen.get();
        return blok;
    }
    // Twice the size, so that a whole huge page lies inside; the part before and after it is never
    // touched and takes no memory.
    blok.geheugen.reset(new char[2 * kGrootBlok]);
    const auto adres = reinterpret_cast<std::uintptr_t>(blok.geheugen.get());
    blok.begin = blok.geheugen.get() + ((kGrootBlok - adres % kGrootBlok) % kGrootBlok);
#ifdef MADV_HUGEPAGE
    madvise(blok.begin, kGrootBlok, MADV_HUGEPAGE);
#endif
    return blok;
}

void Rijen::wis(int kolommen)
{
    m_kolommen = kolommen;
    geefBlokkenTerug();
    m_meta.clear();
    m_meta.shrink_to_fit();
}

// The bytes of data behind a code, for those whose length the code alone gives.
struct RijCodes {
    static constexpr std::array<std::uint8_t, 256> lengtes()
    {
        std::array<std::uint8_t, 256> t{};
        t[Rijen::kInt1] = 1;
        t[Rijen::kInt2] = 2;
        t[Rijen::kInt4] = 4;
        t[Rijen::kInt8] = 8;
        t[Rijen::kReal] = 8;
        t[Rijen::kLui] = 8;
        for (std::size_t n = 0; n <= Rijen::kKort; ++n) {
            t[Rijen::kTekstKort + n] = std::uint8_t(n);
            t[Rijen::kBlobKort + n] = std::uint8_t(n);
        }
        return t;
    }
};

namespace {
constexpr std::array<std::uint8_t, 256> kLengte = RijCodes::lengtes();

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

void Rijen::begin(std::int64_t rowid)
{
    if (m_blokken.empty())
        m_rij = m_pen = m_grens = nullptr;
    else
        m_rij = m_pen; // the last row ended here
    m_kolom = 0;
    char kop[10];
    const std::size_t kopLengte = schrijfVarint(kop, std::uint64_t(rowid));
    m_codes = kopLengte;
    const std::size_t nodig = kopLengte + std::size_t(m_kolommen);
    if (std::size_t(m_grens - m_pen) < nodig)
        verhuis(nodig);
    std::memcpy(m_pen, kop, kopLengte);
    m_pen += nodig;
}

void Rijen::verhuis(std::size_t n)
{
    const std::size_t al = std::size_t(m_pen - m_rij);
    // Room for the rest of the row as well: a row that takes more than a block (a picture read
    // whole) keeps a block's worth behind it instead of moving again at its next value.
    // A huge page is taken whole at its first touch: only a set that already filled two blocks is
    // large enough for them, so that a small one (a browser's ten thousand members) takes only the
    // pages its rows fill.
    const std::size_t gewoon = m_blokken.size() < 2 ? kBlok : kGrootBlok;
    const std::size_t grootte = al + n > gewoon / 2 ? al + n + gewoon : gewoon;
    Blok blok = nieuwBlok(grootte);
    char* begin = blok.begin;
    if (al)
        std::memcpy(begin, m_rij, al);
    if (!m_blokken.empty() && m_rij == m_blokken.back().begin) {
        // The row had the last block to itself: it takes the place of that block.
        std::swap(m_blokken.back(), blok);
        bewaarBlok(std::move(blok));
    } else {
        m_blokken.push_back(std::move(blok));
    }
    m_rij = begin;
    m_pen = begin + al;
    m_grens = begin + grootte;
}

void Rijen::lang(std::uint8_t c, const void* p, std::size_t n)
{
    if (n > 0xFFFFFFFFu)
        throw Fout(FoutTypeConflict, QStringLiteral("Een waarde is te groot om in het geheugen te houden."));
    if (std::size_t(m_grens - m_pen) < 4 + n)
        verhuis(4 + n);
    const auto lengte = std::uint32_t(n);
    std::memcpy(m_pen, &lengte, 4);
    m_pen += 4;
    voegToe(c, p, n);
}

void Rijen::geheelMetData(std::int64_t v)
{
    if (v >= INT8_MIN && v <= INT8_MAX) {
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

Rijen::Meta Rijen::sluitRij()
{
    const Meta m{std::uint32_t(m_blokken.size() - 1), std::uint32_t(m_rij - m_blokken.back().begin)};
    m_rij = m_pen;
    return m;
}

std::uint32_t Rijen::eind()
{
    m_meta.push_back(sluitRij());
    return std::uint32_t(m_meta.size() - 1);
}

void Rijen::eindVervang(std::uint32_t rij)
{
    m_meta[rij] = sluitRij();
}

const char* Rijen::rijStart(std::uint32_t rij) const
{
    const Meta& m = m_meta[rij];
    return m_blokken[m.blok & ~kDood].begin + m.offset;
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
