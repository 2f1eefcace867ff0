#include "imaging/gif.h"

#include "data/fout.h"
#include "data/omzetten.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int kNiveaus[5] = {0, 64, 128, 192, 255};
constexpr unsigned kClear = 256, kEinde = 257, kEerste = 258, kMaxItems = 253;

// The nearest of the five levels for each channel value; a tie goes to the lower level.
const std::array<std::uint8_t, 256>& niveauVan()
{
    static const std::array<std::uint8_t, 256> tabel = [] {
        std::array<std::uint8_t, 256> t{};
        for (int v = 0; v < 256; ++v) {
            int beste = 0;
            for (int i = 1; i < 5; ++i)
                if (std::abs(kNiveaus[i] - v) < std::abs(kNiveaus[beste] - v))
                    beste = i;
            t[std::size_t(v)] = std::uint8_t(beste);
        }
        return t;
    }();
    return tabel;
}

// Each channel value's cube level, already weighted by its place in the index (blue x 25, green x 5),
// so that a pixel's index is three look-ups and two additions.
struct KubusTabel {
    std::array<std::uint8_t, 256> r{}, g{}, b{};
};
const KubusTabel& kubusTabel()
{
    static const KubusTabel tabel = [] {
        KubusTabel t;
        const auto& n = niveauVan();
        for (std::size_t v = 0; v < 256; ++v) {
            t.r[v] = n[v];
            t.g[v] = std::uint8_t(5 * n[v]);
            t.b[v] = std::uint8_t(25 * n[v]);
        }
        return t;
    }();
    return tabel;
}

// Codes of 9 bits, least significant bit first, packed straight into the image data's sub-blocks in
// the output buffer: every 255 bytes a length byte is left in place for the next block.
class Blokken {
public:
    explicit Blokken(std::uint8_t* begin) : m_lengte(begin), m_p(begin + 1), m_blokEinde(begin + 256) {}
    void code(unsigned c)
    {
        m_acc |= std::uint32_t(c) << m_bits;
        m_bits += 9;
        byte(std::uint8_t(m_acc));
        m_acc >>= 8;
        m_bits -= 8;
        if (m_bits >= 8) { // every eighth code completes a second byte
            byte(std::uint8_t(m_acc));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    // Flushes the last bits, closes the last block and writes the terminator; gives the end.
    std::uint8_t* einde()
    {
        if (m_bits > 0)
            byte(std::uint8_t(m_acc));
        const auto n = std::size_t(m_p - m_lengte - 1);
        if (n == 0) // a full last block: its successor's length byte is the terminator
            m_p = m_lengte;
        else
            *m_lengte = std::uint8_t(n);
        *m_p++ = 0;
        return m_p;
    }

private:
    void byte(std::uint8_t b)
    {
        *m_p++ = b;
        if (m_p == m_blokEinde) {
            *m_lengte = 255;
            m_lengte = m_p++;
            m_blokEinde = m_p + 255;
        }
    }
    std::uint8_t* m_lengte; // where the current block's length goes
    std::uint8_t* m_p;
    std::uint8_t* m_blokEinde;
    std::uint32_t m_acc = 0;
    int m_bits = 0;
};

// The dictionary of one run between clear codes: at most 253 entries keyed by (code of the sequence so
// far, next pixel), in an open-addressed table small enough to stay in the first-level cache. Only
// the slots used since the last clear are emptied again.
class Woordenboek {
public:
    Woordenboek() { m_gebruikt.reserve(kMaxItems); }
    // The entry's code, 0 when there is none; `plek` is where a new entry for this key would go.
    unsigned zoek(std::uint32_t sleutel, std::uint32_t& plek) const
    {
        std::uint32_t i = (sleutel * 0x9E3779B1u) >> (32 - kBits);
        const std::uint32_t gezocht = (sleutel + 1) << 9;
        for (;; i = (i + 1) & (kSlots - 1)) {
            const std::uint32_t s = m_slots[i];
            if (s == 0) {
                plek = i;
                return 0;
            }
            if ((s & ~0x1FFu) == gezocht)
                return s & 0x1FFu;
        }
    }
    void voegToe(std::uint32_t plek, std::uint32_t sleutel, unsigned code)
    {
        m_slots[plek] = ((sleutel + 1) << 9) | code;
        m_gebruikt.push_back(std::uint16_t(plek));
    }
    void wis()
    {
        for (std::uint16_t i : m_gebruikt)
            m_slots[i] = 0;
        m_gebruikt.clear();
    }

private:
    static constexpr int kBits = 10;
    static constexpr std::uint32_t kSlots = 1u << kBits; // a quarter full at most
    std::array<std::uint32_t, kSlots> m_slots{};
    std::vector<std::uint16_t> m_gebruikt;
};

// One row's codes: a clear code, then LZW with 9-bit codes, and a clear (without a new entry) each
// time the dictionary holds 253 entries.
inline void comprimeerRij(const std::uint8_t* rij, int breedte, Woordenboek& wb, Blokken& uit)
{
    uit.code(kClear);
    wb.wis();
    unsigned items = 0;
    unsigned prefix = rij[0];
    bool sLeeg = true; // the sequence starts empty: the first entry of a row is a single pixel
    for (int x = 1; x < breedte; ++x) {
        const unsigned k = rij[x];
        const std::uint32_t sleutel = (prefix << 8) | k;
        std::uint32_t plek = 0;
        if (!sLeeg) {
            if (const unsigned c = wb.zoek(sleutel, plek)) {
                prefix = c;
                continue;
            }
        }
        if (items < kMaxItems) {
            if (!sLeeg) // a single-pixel entry can never match, so it only takes its code
                wb.voegToe(plek, sleutel, kEerste + items);
            ++items;
            uit.code(prefix);
        } else {
            uit.code(prefix);
            uit.code(kClear);
            wb.wis();
            items = 0;
        }
        sLeeg = false;
        prefix = k;
    }
    uit.code(prefix);
}

void le16(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

} // namespace

QVector<QRgb> GIF::kubusPalet()
{
    QVector<QRgb> palet(256, qRgb(0, 0, 0));
    for (int i = 0; i < 125; ++i)
        palet[i] = qRgb(kNiveaus[i % 5], kNiveaus[(i / 5) % 5], kNiveaus[i / 25]);
    return palet;
}

int GIF::kubusIndex(QRgb kleur)
{
    const auto& n = niveauVan();
    return 25 * n[std::size_t(qBlue(kleur))] + 5 * n[std::size_t(qGreen(kleur))] +
           n[std::size_t(qRed(kleur))];
}

bool GIF::SaveGIF(const QImage& pic, const QString& sFileName, bool UseTrans, quint32 TransColor)
{
    if (m_bezig)
        return false;
    struct Bezig {
        bool& vlag;
        explicit Bezig(bool& v) : vlag(v) { vlag = true; }
        ~Bezig() { vlag = false; }
    } bezig(m_bezig);

    const int breedte = pic.width(), hoogte = pic.height();
    if (pic.isNull() || breedte > 32767 || hoogte > 32767)
        throw Fout(6,
                   QStringLiteral("De afbeelding is te groot (of leeg) voor een GIF-bestand: %1 x %2 pixels.")
                       .arg(breedte)
                       .arg(hoogte));

    // The colour table: an 8-bit indexed picture keeps its own, any other is mapped to the cube row by
    // row while it is compressed, so no indexed copy of the whole picture is made.
    // A shared copy: what a slot of Progress does to the caller's picture leaves this one as it was.
    const QImage beeld = pic;
    const bool geindexeerd = beeld.format() == QImage::Format_Indexed8;
    QVector<QRgb> palet;
    if (geindexeerd) {
        palet = beeld.colorTable();
        palet.resize(256);
        for (int i = beeld.colorTable().size(); i < 256; ++i)
            palet[i] = qRgb(0, 0, 0);
    } else {
        palet = kubusPalet();
    }

    QByteArray kop;
    kop.reserve(800);
    kop.append(UseTrans ? "GIF89a" : "GIF87a");
    le16(kop, breedte);
    le16(kop, hoogte);
    kop.append(char(0xF7));
    kop.append(char(0));
    kop.append(char(0));
    int transparant = 0;
    bool gevonden = false;
    const QRgb gezocht =
        qRgb(int(TransColor & 0xFF), int((TransColor >> 8) & 0xFF), int((TransColor >> 16) & 0xFF));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = palet[i];
        kop.append(char(qRed(c)));
        kop.append(char(qGreen(c)));
        kop.append(char(qBlue(c)));
        if (!gevonden && qRgb(qRed(c), qGreen(c), qBlue(c)) == gezocht) {
            transparant = i;
            gevonden = true;
        }
    }
    if (UseTrans) {
        const char gce[] = {0x21, char(0xF9), 0x04, 0x09, 0x00, 0x00, char(transparant), 0x00};
        kop.append(gce, sizeof gce);
    }
    kop.append(char(0x2C));
    le16(kop, 0);
    le16(kop, 0);
    le16(kop, breedte);
    le16(kop, hoogte);
    kop.append(char(0x07));
    kop.append(char(8));

    // The new file is a temporary one beside the old, opened before any encoding so that a folder
    // that cannot take it fails at once; the old file is replaced only when the new one is whole.
    // Unbuffered: commit() does not notice a buffered rest that fails to reach the disk.
    QSaveFile bestand(sFileName);
    if (!bestand.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Fout(75, QStringLiteral("Het bestand '%1' kan niet geschreven worden: %2")
                           .arg(sFileName, bestand.errorString()));

    // The whole file in one buffer, sized for the worst case: per row a clear code, a code per pixel,
    // a clear per 253 entries and the end code, 9 bits each, plus a length byte per 255 data bytes.
    // Pages the data never reaches are never touched.
    const std::size_t codesPerRij = std::size_t(breedte) + std::size_t(breedte) / kMaxItems + 3;
    const std::size_t dataBytes = (codesPerRij * std::size_t(hoogte) * 9 + 7) / 8 + 1;
    QByteArray uit(qsizetype(std::size_t(kop.size()) + dataBytes + dataBytes / 255 + 8), Qt::Uninitialized);
    std::memcpy(uit.data(), kop.constData(), std::size_t(kop.size()));
    Blokken blokken(reinterpret_cast<std::uint8_t*>(uit.data()) + kop.size());

    Woordenboek woordenboek;
    std::vector<std::uint8_t> indices(geindexeerd ? 0 : std::size_t(breedte));
    // Formats other than 32-bit RGB are made 32-bit a strip at a time, as a whole conversion would.
    constexpr int kStrook = 32;
    QImage strook;
    int strookBegin = 0;
    const KubusTabel& kt = kubusTabel();
    for (int y = 0; y < hoogte; ++y) {
        const std::uint8_t* rij;
        if (geindexeerd) {
            rij = beeld.constScanLine(y);
        } else {
            const QRgb* bron;
            if (beeld.format() == QImage::Format_RGB32) {
                bron = reinterpret_cast<const QRgb*>(beeld.constScanLine(y));
            } else {
                if (y % kStrook == 0) {
                    strookBegin = y;
                    strook = beeld.copy(0, y, breedte, std::min(kStrook, hoogte - y))
                                 .convertToFormat(QImage::Format_RGB32);
                }
                bron = reinterpret_cast<const QRgb*>(strook.constScanLine(y - strookBegin));
            }
            std::uint8_t* doel = indices.data();
            for (int x = 0; x < breedte; ++x) {
                const QRgb c = bron[x];
                doel[x] = std::uint8_t(kt.b[qBlue(c)] + kt.g[qGreen(c)] + kt.r[qRed(c)]);
            }
            rij = doel;
        }
        comprimeerRij(rij, breedte, woordenboek, blokken);
        const int rijNummer = y + 1;
        if (rijNummer % 10 == 0) {
            emit Progress(qint16(Omzetten::rondBankiers(rijNummer * 100.0 / hoogte, 0)));
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
        }
    }
    blokken.code(kEinde);
    std::uint8_t* eind = blokken.einde();
    *eind++ = 0x3B;
    const qint64 lengte = qint64(eind - reinterpret_cast<std::uint8_t*>(uit.data()));

    // A short write (a full disk) need not set an error: the count decides. Whatever throws here
    // leaves the old file as it was, and `bestand` takes its temporary file along.
    if (bestand.write(uit.constData(), lengte) != lengte || !bestand.commit()) {
        if (bestand.error() == QFileDevice::RenameError)
            throw Fout(
                75, QStringLiteral("Het bestaande bestand '%1' kan niet vervangen worden.").arg(sFileName));
        throw Fout(75, QStringLiteral("Het bestand '%1' kan niet geschreven worden: %2")
                           .arg(sFileName, bestand.error() == QFileDevice::NoError
                                               ? QStringLiteral("niet alles werd geschreven.")
                                               : bestand.errorString()));
    }
    return true;
}
