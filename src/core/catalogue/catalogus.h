#pragma once

#include "common/uitkomst.h"
#include "data/verwijderen.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Recordset;
class Verbinding;

// The catalogue engine: every write to tblBoeken outside the desk goes through here, each in one
// transaction.
class Catalogus {
public:
    explicit Catalogus(Verbinding& v) : m_v(v) {}

    // How staff name an item of a kind at the start of a sentence: "Het boek", "De CD", "De DVD",
    // "Het tijdschrift"; "Het item" for any other kind.
    static QString hetItem(const QString& aard);
    // The item itself, mid-sentence: `het boek BOEK-0001 "De kat"` (without a title: the number only).
    static QString benaming(const QString& aard, const QString& nummer, const QString& titel);

    // --- Saving items (the item editor) ---

    // An item as the editor saves it. `Uitgeleend` is not part of it: lending and returning own it.
    struct Item {
        QString nummer, titel, aard, auteur, uitgever, genre, isbn, taal, doelgroep, jaargang;
        double prijs = 0;
        int aantal = 1; // discs; other kinds count as one
        // The magazine publisher; not given: the column stays as it is (empty for a new item).
        std::optional<QString> uitgever2;
        QDate invoerDatum; // not valid: stored empty
    };

    // Adds `item`, or changes the item stored as `oudNummer` (`toevoegen` false). A new number is
    // checked again inside the transaction, so a number added meanwhile is refused too
    // (NummerBestaat); a changed item that is gone is ItemOnbekend; the file's failure, Database.
    Uitkomst<Gedaan> bewaarItem(bool toevoegen, const QString& oudNummer, const Item& item);

    // The number checks of the editor: 9 characters, then 4 letters, a dash and 4 digits (letters
    // of either case: the number is stored in upper case). Empty when the number may be stored.
    static std::optional<Weigering> keurNummer(const QString& nummer);

    // Adds every item of `items` as bewaarItem adds one, all in one transaction: all of them, or,
    // when one is refused or the file fails, none. Gives how many were added.
    struct Reeksfout {
        std::size_t index = 0; // the item refused (or being written when the file failed)
        Weigering fout;
    };
    Uitkomst<std::size_t, Reeksfout> voegToeAlle(const std::vector<Item>& items);

    // Whether the item is on loan as the file holds it now; nothing when there is no such item.
    // Failures of the file throw Fout.
    std::optional<bool> isUitgeleend(const QString& nummer);

    // --- end of saving items ---

    // Deleting an item.
    // Removes the item row only: its old loans in tblTransacties stay. An item that the file holds
    // as lent is refused (Verwijdering::Geweigerd).
    Verwijdering verwijder(qint64 rowid);

private:
    // One item added or changed inside the running transaction, through `rij` (opened on the item
    // to change, or on no row to add).
    Uitkomst<Gedaan> schrijf(Recordset& rij, bool toevoegen, const QString& oudNummer, const Item& item);

    Verbinding& m_v;
};
