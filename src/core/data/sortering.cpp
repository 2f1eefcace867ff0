#include "data/sortering.h"

#include "data/fout.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <deque>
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

// Folds a text outside ASCII to lower case without accents, so that "Één" sorts with "een".
std::string vouw(std::string_view s)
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

struct TekstSleutel {
    std::uint64_t prefix; // first 8 folded bytes, big-endian, so that most comparisons stop here
    const char* p;
    std::uint32_t n;
    std::uint32_t rij;
    bool leeg;
};

std::uint64_t prefixVan(const char* p, std::uint32_t n)
{
    std::uint64_t v = 0;
    for (std::uint32_t i = 0; i < 8; ++i)
        v = (v << 8) | (i < n ? kKlein[static_cast<unsigned char>(p[i])] : 0u);
    return v;
}

int vergelijkRest(const TekstSleutel& a, const TekstSleutel& b)
{
    const std::uint32_t n = std::min(a.n, b.n);
    for (std::uint32_t i = 8; i < n; ++i) {
        const int x = kKlein[static_cast<unsigned char>(a.p[i])],
                  y = kKlein[static_cast<unsigned char>(b.p[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.n == b.n ? 0 : (a.n < b.n ? -1 : 1);
}

void sorteerTekst(std::vector<std::uint32_t>& volgorde, const Rijen& rijen, int kolom, bool aflopend,
                  bool vouwen)
{
    std::deque<std::string> gevouwen; // stable addresses for folded keys
    std::vector<TekstSleutel> sl;
    sl.reserve(volgorde.size());
    for (std::uint32_t rij : volgorde) {
        const CelWaarde w = rijen.cel(rij, kolom);
        TekstSleutel k{0, nullptr, 0, rij, true};
        std::string_view s;
        std::string tijdelijk;
        if (w.type == Cel::Tekst || w.type == Cel::Blob) {
            s = w.bytes;
        } else if (w.type == Cel::Int) {
            tijdelijk = std::to_string(w.i);
        } else if (w.type == Cel::Real) {
            tijdelijk = std::to_string(w.d);
        }
        if (!tijdelijk.empty()) {
            gevouwen.push_back(std::move(tijdelijk));
            s = gevouwen.back();
        }
        if (w.type != Cel::Null) {
            if (vouwen && !isAscii(s)) {
                gevouwen.push_back(vouw(s));
                s = gevouwen.back();
            }
            k.leeg = false;
            k.p = s.data();
            k.n = std::uint32_t(s.size());
            k.prefix = prefixVan(k.p, k.n);
        }
        sl.push_back(k);
    }
    auto kleiner = [](const TekstSleutel& a, const TekstSleutel& b) {
        if (a.leeg != b.leeg)
            return a.leeg;
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return vergelijkRest(a, b) < 0;
    };
    if (aflopend)
        std::stable_sort(sl.begin(), sl.end(),
                         [&](const TekstSleutel& a, const TekstSleutel& b) { return kleiner(b, a); });
    else
        std::stable_sort(sl.begin(), sl.end(), kleiner);
    for (std::size_t i = 0; i < sl.size(); ++i)
        volgorde[i] = sl[i].rij;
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
