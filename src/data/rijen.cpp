/*
 * Keeps the rows of a record set as packed bytes in large blocks instead of as separate cell
 * objects. A row is built with begin, then one value call per column in column order, then eind
 * for a new row or eindVervang for an existing one. Those last two have pak copy the row into the
 * newest block, and cel later decodes one cell from there. Blocks of the standard size go to a
 * shared stock when a set is cleared or destroyed.
 */
#include "data/rijen.h"

#include "data/fout.h"
#include "data/omzetten.h"

#include <cstring>
#include <mutex>

// Lower-case form of each byte, for A to Z alone: 65 becomes 97. Bytes from 128 up stay as they
// are, so UTF-8 sequences are left intact.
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
    // With duplicate names the first column wins. A missing name throws, so callers need not test
    // the index.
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
// Shared by all Rijen objects, so it is touched only while voorraadSlot is held.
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
    // A larger block, made for one big row, is not kept: clear frees it, along with whatever
    // exceeds the stock's limit.
    for (std::size_t i = 0; i < m_blokken.size(); ++i)
        if (m_blokGrootte[i] == kBlok && voorraad.size() < kBewaardeBlokken)
            voorraad.push_back(std::move(m_blokken[i]));
    m_blokken.clear();
    m_blokGrootte.clear();
}

std::unique_ptr<char[]> Rijen::nieuwBlok(std::size_t grootte)
{
    // A block from the stock still holds bytes of an earlier set, and a new one is not zeroed; pak
    // writes a row before anything reads it.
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

void Rijen::begin()
{
    m_bouw.clear();
    m_einden.clear();
    m_types.clear();
}

// Ends are running totals, not lengths: an Int, the text "abc" and a Null give 8, 11 and 11. A
// cell's start is therefore the end of the one before it.
void Rijen::voegToe(Cel type, const void* p, std::size_t n)
{
    if (n)
        m_bouw.insert(m_bouw.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    m_einden.push_back(std::uint32_t(m_bouw.size()));
    m_types.push_back(std::uint8_t(type));
}

void Rijen::null()
{
    voegToe(Cel::Null, nullptr, 0);
}

void Rijen::geheel(std::int64_t v)
{
    voegToe(Cel::Int, &v, sizeof v);
}

void Rijen::getal(double v)
{
    voegToe(Cel::Real, &v, sizeof v);
}

void Rijen::tekst(const char* p, std::size_t n)
{
    voegToe(Cel::Tekst, p, n);
}

void Rijen::blob(const void* p, std::size_t n)
{
    voegToe(Cel::Blob, p, n);
}

void Rijen::luiBlob(std::int64_t n)
{
    // Stores the number n in place of the blob's bytes; the type is then overwritten, so that cel
    // returns n in i and sets lui.
    voegToe(Cel::Blob, &n, sizeof n);
    m_types.back() = kLui;
}

void Rijen::pak(Meta& m)
{
    // Four bytes for the end and one for the type per column. Three columns with 11 data bytes
    // take 15 + 11 = 26. The copies below read m_kolommen entries, so the row must have had a
    // value for every column.
    const std::size_t kop = std::size_t(m_kolommen) * 5;
    const std::size_t totaal = kop + m_bouw.size();
    // A row never spans two blocks; one larger than kBlok gets a block of its own size. Earlier
    // blocks are not reallocated, so stored rows stay where they are.
    if (m_blokken.empty() || m_vrij + totaal > m_blokGrootte.back()) {
        const std::size_t grootte = totaal > kBlok ? totaal : kBlok;
        m_blokken.push_back(nieuwBlok(grootte));
        m_blokGrootte.push_back(grootte);
        m_vrij = 0;
    }
    char* doel = m_blokken.back().get() + m_vrij;
    std::memcpy(doel, m_einden.data(), std::size_t(m_kolommen) * 4);
    std::memcpy(doel + std::size_t(m_kolommen) * 4, m_types.data(), std::size_t(m_kolommen));
    if (!m_bouw.empty())
        std::memcpy(doel + kop, m_bouw.data(), m_bouw.size());
    m.blok = std::uint32_t(m_blokken.size() - 1);
    m.offset = std::uint32_t(m_vrij);
    // Rounds up to a multiple of 8, so 26 becomes 32. The result may pass the end of the block,
    // which the test above then treats as full.
    m_vrij += (totaal + 7) & ~std::size_t(7);
}

std::uint32_t Rijen::eind(std::int64_t rowid)
{
    Meta m{0, 0, rowid};
    pak(m);
    m_meta.push_back(m);
    return std::uint32_t(m_meta.size() - 1);
}

void Rijen::eindVervang(std::uint32_t rij, std::int64_t rowid)
{
    Meta m{0, 0, rowid};
    pak(m);
    // The old bytes stay unused in their block until wis; the row keeps its number.
    m_meta[rij] = m;
}

const char* Rijen::rijStart(std::uint32_t rij) const
{
    const Meta& m = m_meta[rij];
    return m_blokken[m.blok].get() + m.offset;
}

CelWaarde Rijen::cel(std::uint32_t rij, int kolom) const
{
    const char* r = rijStart(rij);
    std::uint32_t eindPos, beginPos = 0;
    // memcpy, because the values are not aligned: with three columns they start at byte 15. With
    // ends 8, 11, 11, column 1 runs from 8 to 11.
    std::memcpy(&eindPos, r + std::size_t(kolom) * 4, 4);
    if (kolom > 0)
        std::memcpy(&beginPos, r + std::size_t(kolom - 1) * 4, 4);
    const auto typeByte = static_cast<std::uint8_t>(r[std::size_t(m_kolommen) * 4 + std::size_t(kolom)]);
    const char* data = r + std::size_t(m_kolommen) * 5 + beginPos;
    CelWaarde w;
    if (typeByte == kLui) {
        w.type = Cel::Blob;
        w.lui = true;
        std::memcpy(&w.i, data, 8);
        return w;
    }
    const Cel type = Cel(typeByte);
    w.type = type;
    switch (type) {
    case Cel::Int:
        std::memcpy(&w.i, data, 8);
        break;
    case Cel::Real:
        std::memcpy(&w.d, data, 8);
        break;
    case Cel::Tekst:
    case Cel::Blob:
        // A view into the block, not a copy: it is valid until the set is cleared or destroyed.
        w.bytes = std::string_view(data, eindPos - beginPos);
        break;
    case Cel::Null:
        break;
    }
    return w;
}
