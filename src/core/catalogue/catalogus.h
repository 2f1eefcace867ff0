#pragma once

#include "common/uitkomst.h"
#include "data/verwijderen.h"
#include "storage/opslag.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The catalogue engine: every write to tblBoeken outside the desk goes through here, each in one
// unit of work on the library's store (a file or a server).
class Catalogus {
public:
    explicit Catalogus(Opslag& o) : m_o(o) {}

    // How staff name an item of a kind at the start of a sentence: "Het boek", "De CD", "De DVD",
    // "Het tijdschrift"; "Het item" for any other kind.
    static QString hetItem(const QString& aard);
    // The item itself, mid-sentence: `het boek BOEK-0001 "De kat"` (without a title: the number only).
    static QString benaming(const QString& aard, const QString& nummer, const QString& titel);

    // --- Saving items (the item editor) ---

    // An item as the editor saves it. `Uitgeleend` is not part of it: lending and returning own it.
    using Item = ItemGegevens;

    // Adds `item`, or changes the item stored as `oudNummer` (`toevoegen` false). A new number is
    // checked again inside the unit of work, so a number added meanwhile is refused too
    // (NummerBestaat); a changed item that is gone is ItemOnbekend; the store's failure, Database.
    Uitkomst<Gedaan> bewaarItem(bool toevoegen, const QString& oudNummer, const Item& item);

    // The number checks of the editor: 9 characters, then 4 letters, a dash and 4 digits (letters
    // of either case: the number is stored in upper case). Empty when the number may be stored.
    static std::optional<Weigering> keurNummer(const QString& nummer);

    // Adds every item of `items` as bewaarItem adds one, all in one unit of work: all of them, or,
    // when one is refused or the store fails, none. Gives how many were added.
    struct Reeksfout {
        std::size_t index = 0; // the item refused (or being written when the store failed)
        Weigering fout;
    };
    Uitkomst<std::size_t, Reeksfout> voegToeAlle(const std::vector<Item>& items);

    // Whether the item is on loan as the store holds it now; nothing when there is no such item.
    // Failures of the store throw Fout.
    std::optional<bool> isUitgeleend(const QString& nummer);

    // --- end of saving items ---

    // Deleting an item by the store's id of it (on a file its rowid).
    // Removes the item row only: its old loans in tblTransacties stay. An item that the store holds
    // as lent is refused (Verwijdering::Geweigerd).
    Verwijdering verwijder(qint64 id);

private:
    // One item added (no `id`) or changed inside the running unit of work.
    Uitkomst<Gedaan> schrijf(std::optional<qint64> id, const QString& oudNummer, const Item& item);

    Opslag& m_o;
};
