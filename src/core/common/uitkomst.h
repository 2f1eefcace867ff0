#pragma once

#include <QString>
#include <utility>
#include <variant>

// Why an engine refused a step, or why the store did not take it. One shape for every engine, so
// that a screen turns any refusal into a message the same way. Nothing was written in any case.
struct Weigering {
    enum Soort {
        Database,          // the store refused: number and description as the data layer gave them
        LidOnbekend,       // no member with that number (or it is gone)
        ItemOnbekend,      // no item with that number (or it is gone)
        ItemUitgeleend,    // the item is on loan already
        MaximumBereikt,    // the member has the most items allowed on loan
        LeningOnbekend,    // the loan row is gone
        LeningIngeleverd,  // that loan was returned already
        ItemBijAnder,      // the item of that loan is on loan to someone else now
        NummerOnvolledig,  // a number without all its characters
        NummerOngeldig,    // a number that does not follow its pattern
        NummerBestaat,     // another row has that number
        NummerInGebruik,   // open loans stand on that number, so it cannot be given or taken
        VeldLeeg,          // a required field is empty; `kolom` names it
        BedragOngeldig,    // an amount that is not a number, or below zero
        NietsVerschuldigd, // nothing is owed (any more): nothing to pay
        LeningTeLaat,      // a renewal of a loan past its due date: it must come back first
        MaxVerlengd,       // a renewal of a loan renewed the most times allowed
        NietLanger,        // a renewal that would not move the due date later
    };
    Soort soort = Database;
    int nummer = 0;       // for the shared error box
    QString omschrijving; // in Dutch, as staff read it
    QString kolom;        // the field concerned, when there is one
    int aantal = 0;       // MaximumBereikt: the member's open loans now
};

// A result, or the refusal that took its place.
template <typename T, typename F = Weigering> class Uitkomst {
public:
    Uitkomst(T waarde) : m_w(std::in_place_index<0>, std::move(waarde)) {}
    Uitkomst(F fout) : m_w(std::in_place_index<1>, std::move(fout)) {}
    bool gelukt() const { return m_w.index() == 0; }
    explicit operator bool() const { return gelukt(); }
    const T& waarde() const { return std::get<0>(m_w); }
    const T* operator->() const { return &waarde(); }
    const T& operator*() const { return waarde(); }
    const F& fout() const { return std::get<1>(m_w); }

private:
    std::variant<T, F> m_w;
};

// A step that gives nothing back but may be refused.
struct Gedaan {};
