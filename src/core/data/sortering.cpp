#include "data/sortering.h"

#include "data/fout.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

std::vector<SorteerSleutel> leesSortering(const QString& tekst, const std::vector<Kolom>& kolommen)
{
    static const QRegularExpression deel(
        QStringLiteral("^\\s*(?:\\[([^\\]]+)\\]|([^\\s\\[\\],]+))\\s*(asc|desc)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<SorteerSleutel> sleutels;
    if (tekst.trimmed().isEmpty())
        return sleutels;
    for (const QString& stuk : tekst.split(QLatin1Char(','))) {
        const auto m = deel.match(stuk);
        if (!m.hasMatch())
            throw Fout(FoutOngeldigArgument,
                       QStringLiteral("De sortering '%1' kan niet gelezen worden.").arg(tekst));
        const QString naam = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).trimmed();
        SorteerSleutel s;
        s.kolom = zoekKolom(kolommen, naam);
        if (kolommen[std::size_t(s.kolom)].soort == Soort::Afbeelding)
            throw Fout(FoutTypeConflict,
                       QStringLiteral("Op het veld '%1' kan niet gesorteerd worden.").arg(naam));
        s.aflopend = m.captured(3).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        sleutels.push_back(s);
    }
    return sleutels;
}

namespace {

// The rule itself: decomposed, without its non-spacing marks, case-folded.
std::string vouwVolledig(std::string_view s)
{
    const QString d =
        QString::fromUtf8(s.data(), qsizetype(s.size())).normalized(QString::NormalizationForm_D);
    QString uit;
    uit.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            uit.append(c);
    return uit.toCaseFolded().toUtf8().toStdString();
}

// U+0080 to U+024F (the Latin letters of Western and Central European texts), each folded on its own.
// Each decomposes into a base letter and marks, so a text made of them and ASCII folds character by
// character: decomposition reorders only marks that follow one another, and all of them go.
constexpr char32_t kLatijnEinde = 0x250;
const std::array<std::string, kLatijnEinde - 0x80>& latijnGevouwen()
{
    static const auto tabel = [] {
        std::array<std::string, kLatijnEinde - 0x80> t;
        for (char32_t c = 0x80; c < kLatijnEinde; ++c) {
            const char utf8[2] = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
            t[c - 0x80] = vouwVolledig(std::string_view(utf8, 2));
        }
        return t;
    }();
    return tabel;
}

} // namespace

std::string vouwTekst(std::string_view s)
{
    const auto& latijn = latijnGevouwen();
    std::string uit;
    uit.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (p[i] < 0x80) {
            uit.push_back(char(kKlein[p[i]]));
            continue;
        }
        // Two bytes encode U+0080 to U+07FF, leads 0xC2 to 0xC9 up to U+027F.
        if (p[i] >= 0xC2 && p[i] <= 0xC9 && i + 1 < s.size() && (p[i + 1] & 0xC0) == 0x80) {
            const char32_t c = (char32_t(p[i] & 0x1F) << 6) | (p[i + 1] & 0x3F);
            if (c < kLatijnEinde) {
                uit += latijn[c - 0x80];
                ++i;
                continue;
            }
        }
        return vouwVolledig(s); // other scripts, marks on their own, bytes that are no UTF-8
    }
    return uit;
}

namespace {

// A text's sort key: its first 24 folded bytes inline, the rest in one contiguous buffer, so that
// comparisons never reach into the rows (which lie scattered over the record set's blocks), and its
// place in the order given, which decides between equal keys as a stable sort would.
struct TekstSleutel {
    std::uint64_t kop[3]; // folded bytes 0-7, 8-15 and 16-23, big-endian, zero after the end
    std::uint32_t n;      // the folded length
    std::uint32_t plaats;
};

std::uint64_t achtBytes(const unsigned char* p, std::size_t n)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < 8; ++i)
        v = (v << 8) | (i < n ? p[i] : 0u);
    return v;
}

constexpr std::uint32_t kKop = 24;

bool kopKleiner(const TekstSleutel& a, const TekstSleutel& b)
{
    if (a.kop[0] != b.kop[0])
        return a.kop[0] < b.kop[0];
    return a.kop[1] != b.kop[1] ? a.kop[1] < b.kop[1] : a.kop[2] < b.kop[2];
}

bool kopGelijk(const TekstSleutel& a, const TekstSleutel& b)
{
    return a.kop[0] == b.kop[0] && a.kop[1] == b.kop[1] && a.kop[2] == b.kop[2];
}

// Keys compare as their folded bytes do, the shorter first when one is the start of the other (zero
// padding gives the same answer as far as it reaches), equal keys by their place. Only called on
// keys whose first kKop bytes are equal.
struct RestVolgorde {
    const unsigned char* resten;
    const std::size_t* restVan; // by place: where folded byte kKop on lies in `resten`
    bool aflopend;
    bool operator()(const TekstSleutel& a, const TekstSleutel& b) const
    {
        int c = 0;
        const std::uint32_t n = std::min(a.n, b.n);
        if (n > kKop)
            c = std::memcmp(resten + restVan[a.plaats], resten + restVan[b.plaats], n - kKop);
        if (c == 0)
            c = a.n == b.n ? 0 : (a.n < b.n ? -1 : 1);
        if (c == 0)
            return a.plaats < b.plaats;
        return aflopend ? c > 0 : c < 0;
    }
};

void sorteerTekst(std::vector<std::uint32_t>& volgorde, const Rijen& rijen, int kolom, bool aflopend,
                  bool vouwen)
{
    std::vector<TekstSleutel> sl;
    sl.reserve(volgorde.size());
    std::vector<std::uint32_t> leeg; // empty values, in the order given: first ascending, last descending
    std::vector<unsigned char> resten;
    std::vector<std::size_t> restVan(volgorde.size());
    unsigned char kop[kKop];
    std::string tijdelijk;
    for (std::uint32_t plaats = 0; plaats < volgorde.size(); ++plaats) {
        const CelWaarde w = rijen.cel(volgorde[plaats], kolom);
        std::string_view s;
        if (w.type == Cel::Null) {
            leeg.push_back(plaats);
            continue;
        }
        if (w.type == Cel::Tekst || w.type == Cel::Blob) {
            s = w.bytes;
        } else if (w.type == Cel::Int) {
            tijdelijk = std::to_string(w.i);
            s = tijdelijk;
        } else if (w.type == Cel::Real) {
            tijdelijk = std::to_string(w.d);
            s = tijdelijk;
        }
        if (vouwen && !isAscii(s)) {
            tijdelijk = vouwTekst(s);
            s = tijdelijk;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const std::size_t n = s.size();
        for (std::size_t i = 0; i < kKop && i < n; ++i)
            kop[i] = kKlein[p[i]];
        sl.push_back({{achtBytes(kop, n), n > 8 ? achtBytes(kop + 8, n - 8) : 0,
                       n > 16 ? achtBytes(kop + 16, n - 16) : 0},
                      std::uint32_t(n),
                      plaats});
        restVan[plaats] = resten.size();
        if (n > kKop) {
            const std::size_t begin = resten.size();
            resten.resize(begin + n - kKop);
            for (std::size_t i = kKop; i < n; ++i)
                resten[begin + i - kKop] = kKlein[p[i]];
        }
    }
    // First on the first kKop bytes alone, which decide almost every comparison without leaving the keys;
    // then each run of keys that share them on the rest and the place, within the run.
    if (aflopend)
        std::sort(sl.begin(), sl.end(),
                  [](const TekstSleutel& a, const TekstSleutel& b) { return kopKleiner(b, a); });
    else
        std::sort(sl.begin(), sl.end(), kopKleiner);
    const RestVolgorde rest{resten.data(), restVan.data(), aflopend};
    for (auto run = sl.begin(); run != sl.end();) {
        auto eind = run + 1;
        while (eind != sl.end() && kopGelijk(*eind, *run))
            ++eind;
        if (eind - run > 1)
            std::sort(run, eind, rest);
        run = eind;
    }
    const std::vector<std::uint32_t> gegeven = volgorde;
    std::size_t i = 0;
    if (!aflopend)
        for (std::uint32_t plaats : leeg)
            volgorde[i++] = gegeven[plaats];
    for (const TekstSleutel& k : sl)
        volgorde[i++] = gegeven[k.plaats];
    if (aflopend)
        for (std::uint32_t plaats : leeg)
            volgorde[i++] = gegeven[plaats];
}

// Numbers, and yes/no as -1 and 0 whatever nonzero value says yes. A text that is no number
// counts as empty.
void sorteerGetal(std::vector<std::uint32_t>& volgorde, const Rijen& rijen, int kolom, bool aflopend,
                  bool jaNee)
{
    struct Sleutel {
        double v;
        std::uint32_t rij;
        bool leeg;
    };
    std::vector<Sleutel> sl;
    sl.reserve(volgorde.size());
    for (std::uint32_t rij : volgorde) {
        const CelWaarde w = rijen.cel(rij, kolom);
        std::optional<double> v;
        if (!jaNee)
            v = getalVan(w);
        else if (const auto j = jaNeeVan(w))
            v = *j ? -1 : 0;
        sl.push_back(Sleutel{v.value_or(0), rij, !v});
    }
    auto kleiner = [](const Sleutel& a, const Sleutel& b) {
        if (a.leeg != b.leeg)
            return a.leeg;
        return a.v < b.v;
    };
    if (aflopend)
        std::stable_sort(sl.begin(), sl.end(),
                         [&](const Sleutel& a, const Sleutel& b) { return kleiner(b, a); });
    else
        std::stable_sort(sl.begin(), sl.end(), kleiner);
    for (std::size_t i = 0; i < sl.size(); ++i)
        volgorde[i] = sl[i].rij;
}

} // namespace

void sorteer(std::vector<std::uint32_t>& volgorde, const Rijen& rijen, const std::vector<Kolom>& kolommen,
             const std::vector<SorteerSleutel>& sleutels)
{
    // Stable sorts from the last key to the first give the combined order.
    for (auto it = sleutels.rbegin(); it != sleutels.rend(); ++it) {
        switch (kolommen[std::size_t(it->kolom)].soort) {
        case Soort::Tekst:
            sorteerTekst(volgorde, rijen, it->kolom, it->aflopend, true);
            break;
        case Soort::Datum: // yyyy-mm-dd sorts as text
            sorteerTekst(volgorde, rijen, it->kolom, it->aflopend, false);
            break;
        case Soort::JaNee:
            sorteerGetal(volgorde, rijen, it->kolom, it->aflopend, true);
            break;
        default:
            sorteerGetal(volgorde, rijen, it->kolom, it->aflopend, false);
        }
    }
}
