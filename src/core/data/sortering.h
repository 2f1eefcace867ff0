#pragma once

#include "data/rijen.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// A sort order such as "[Titel] Asc" or "[Schuld] Desc, Naam": read once, then applied.
// Texts compare without regard to letter case or accents; empty values come first; equal
// keys keep their order (the sort is stable).
struct SorteerSleutel {
    int kolom = -1;
    bool aflopend = false;
};

// Throws Fout: FoutKolomNietGevonden, FoutOngeldigArgument for an unreadable text,
// FoutTypeConflict for a picture column.
std::vector<SorteerSleutel> leesSortering(const QString& tekst, const std::vector<Kolom>& kolommen);

// A text as it sorts: decomposed, without accents and case-folded, so that "Één" sorts with "een".
std::string vouwTekst(std::string_view utf8);

void sorteer(std::vector<std::uint32_t>& volgorde, const Rijen& rijen, const std::vector<Kolom>& kolommen,
             const std::vector<SorteerSleutel>& sleutels);
