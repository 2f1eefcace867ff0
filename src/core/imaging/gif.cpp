#include "imaging/gif.h"

#include "data/fout.h"
#include "data/omzetten.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <array>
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

// Codes of 9 bits, least significant bit first, into one byte stream.
class Bits {
public:
    explicit Bits(std::size_t verwacht) { m_uit.reserve(verwacht); }
    void code(unsigned c)
    {
        m_acc |= std::uint64_t(c) << m_bits;
        m_bits += 9;
        while (m_bits >= 8) {
            m_uit.push_back(std::uint8_t(m_acc));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    std::vector<std::uint8_t>& einde()
    {
        if (m_bits > 0)
            m_uit.push_back(std::uint8_t(m_acc));
        m_bits = 0;
        return m_uit;
    }

private:
    std::vector<std::uint8_t> m_uit;
    std::uint64_t m_acc = 0;
    int m_bits = 0;
};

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

    // The pixels as 8-bit indices, row 1 on top, with their colour table.
    QImage rijen;
    QVector<QRgb> palet;
    if (pic.format() == QImage::Format_Indexed8) {
        rijen = pic;
        palet = pic.colorTable();
        palet.resize(256);
        for (int i = pic.colorTable().size(); i < 256; ++i)
            palet[i] = qRgb(0, 0, 0);
    } else {
        const QImage rgb = pic.convertToFormat(QImage::Format_RGB32);
        rijen = QImage(breedte, hoogte, QImage::Format_Indexed8);
        palet = kubusPalet();
        rijen.setColorTable(palet);
        const auto& n = niveauVan();
        for (int y = 0; y < hoogte; ++y) {
            const auto* bron = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            std::uint8_t* doel = rijen.scanLine(y);
            for (int x = 0; x < breedte; ++x) {
                const QRgb c = bron[x];
                doel[x] = std::uint8_t(25 * n[std::size_t(qBlue(c))] + 5 * n[std::size_t(qGreen(c))] +
                                       n[std::size_t(qRed(c))]);
            }
        }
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

    // The dictionary, keyed by (code of the sequence so far, next pixel); 0 = not there.
    // Only the slots used since the last clear are emptied again.
    std::vector<std::uint16_t> woordenboek(512u * 256u, 0);
    std::vector<std::uint32_t> gebruikt;
    gebruikt.reserve(kMaxItems);
    unsigned items = 0;
    const auto wis = [&] {
        for (std::uint32_t i : gebruikt)
            woordenboek[i] = 0;
        gebruikt.clear();
        items = 0;
    };
    Bits bits(std::size_t(breedte) * std::size_t(hoogte) + 64);
    for (int y = 0; y < hoogte; ++y) {
        const std::uint8_t* rij = rijen.constScanLine(y);
        bits.code(kClear);
        wis();
        unsigned prefix = rij[0];
        bool sLeeg = true; // the sequence starts empty: the first entry of a row is a single pixel
        for (int x = 1; x < breedte; ++x) {
            const unsigned k = rij[x];
            const std::uint32_t sleutel = (prefix << 8) | k;
            if (!sLeeg) {
                if (const std::uint16_t c = woordenboek[sleutel]) {
                    prefix = c;
                    continue;
                }
            }
            if (items < kMaxItems) {
                if (!sLeeg) { // a single-pixel entry can never match, so it only takes its code
                    woordenboek[sleutel] = std::uint16_t(kEerste + items);
                    gebruikt.push_back(sleutel);
                }
                ++items;
                bits.code(prefix);
            } else {
                bits.code(prefix);
                bits.code(kClear);
                wis();
            }
            sLeeg = false;
            prefix = k;
        }
        bits.code(prefix);
        const int rijNummer = y + 1;
        if (rijNummer % 10 == 0) {
            emit Progress(qint16(Omzetten::rondBankiers(rijNummer * 100.0 / hoogte, 0)));
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
        }
    }
    bits.code(kEinde);
    const std::vector<std::uint8_t>& data = bits.einde();

    QByteArray uit = kop;
    uit.reserve(kop.size() + qsizetype(data.size()) + qsizetype(data.size()) / 255 + 8);
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        uit.append(char(n));
        uit.append(reinterpret_cast<const char*>(data.data() + i), qsizetype(n));
    }
    uit.append(char(0));
    uit.append(char(0x3B));
    // A short write (a full disk) need not set an error: the count decides. Whatever throws here
    // leaves the old file as it was, and `bestand` takes its temporary file along.
    if (bestand.write(uit) != uit.size() || !bestand.commit()) {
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
