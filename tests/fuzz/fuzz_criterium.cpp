// libFuzzer target for the criteria of filters and searches: any text, read against a table with a
// column of every kind, then tested on rows that hold every kind of stored value in every column.
// Built by scripts/fuzz-criterium.sh, not by the normal build.
#include "data/criterium.h"
#include "data/fout.h"
#include "data/rijen.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

const std::vector<Kolom>& kolommen()
{
    static const std::vector<Kolom> k = {
        {QStringLiteral("Nummer"), Soort::Tekst, 9},     {QStringLiteral("Titel"), Soort::Tekst, 50},
        {QStringLiteral("Aantal"), Soort::Geheel, 0, true}, {QStringLiteral("Prijs"), Soort::Getal},
        {QStringLiteral("InvoerDatum"), Soort::Datum},   {QStringLiteral("Uitgeleend"), Soort::JaNee},
        {QStringLiteral("Foto"), Soort::Afbeelding},
    };
    return k;
}

// Every column gets every kind of value over the rows: a stored file can hold anything anywhere.
const Rijen& rijen()
{
    static Rijen* r = [] {
        auto* rijen = new Rijen(int(kolommen().size()));
        const auto tekst = [&](const char* s) { rijen->tekst(s, std::strlen(s)); };
        const int n = int(kolommen().size());
        for (int soort = 0; soort < 12; ++soort) {
            rijen->begin();
            for (int k = 0; k < n; ++k) {
                switch ((soort + k) % 12) {
                case 0:
                    rijen->null();
                    break;
                case 1:
                    tekst("AAAA-0001");
                    break;
                case 2:
                    tekst("De kat en de muis");
                    break;
                case 3:
                    tekst("\xc3\x89\xc3\xa9n boom"); // Één boom
                    break;
                case 4:
                    tekst("2006-01-01 10:00:00");
                    break;
                case 5:
                    rijen->geheel(-1);
                    break;
                case 6:
                    rijen->geheel(std::numeric_limits<std::int64_t>::min());
                    break;
                case 7:
                    rijen->getal(12.5);
                    break;
                case 8:
                    rijen->getal(std::numeric_limits<double>::infinity());
                    break;
                case 9:
                    tekst("");
                    break;
                case 10:
                    rijen->blob("\xff\x00\xfe", 3);
                    break;
                default:
                    rijen->luiBlob(100);
                }
            }
            rijen->eind(soort + 1);
        }
        return rijen;
    }();
    return *r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const Criterium c = Criterium::ontleed(tekst, kolommen());
        if (c.kolom() < 0 || c.kolom() >= int(kolommen().size()))
            __builtin_trap();
        for (std::uint32_t rij = 0; rij < rijen().aantal(); ++rij)
            c.past(rijen(), rij);
    } catch (const Fout& f) {
        // Only the three refusals the criteria promise: anything else is a fault of the reader.
        if (f.nummer() != FoutKolomNietGevonden && f.nummer() != FoutTypeConflict &&
            f.nummer() != FoutOngeldigArgument)
            __builtin_trap();
        if (f.omschrijving().isEmpty())
            __builtin_trap();
    }
    return 0;
}
