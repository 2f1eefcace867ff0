#pragma once

// The library the desk benchmarks work on: the catalogue of catalogus.h with members and loans
// beside it, and the member and item a lend and a return are timed with.

#include <QString>
#include <string>

namespace Proefbibliotheek {

constexpr int kLeden = 10000;
constexpr int kLeningen = 20000;
constexpr int kOpen = 2000; // the last loans are still out

// The member number of the i-th member ("AA000").
std::string lidNummer(int i);

// Loan j goes to member lidVan(j): every member has two loans, and the open ones go to different members.
int lidVan(int j);

// Members and loans beside a catalogue of `items` items made by Proefcatalogus::maak; each member's
// loan count as the open loans give it. The open loans are for items marked as lent.
void voegLedenEnLeningenToe(const QString& bestand, int items);

// The desk's timed steps: a member with one item out already lends an item that is in, and brings it back.
std::string proefLid();
std::string proefItem(int items);

} // namespace Proefbibliotheek
