#pragma once

#include "data/verwijderen.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

class Verbinding;

// The catalogue engine: every write to tblBoeken outside the desk goes through here, each in one
// transaction.
class Catalogus {
public:
    explicit Catalogus(Verbinding& v) : m_v(v) {}

    // --- Saving items (the item editor) ---

    // Column name and value, in the order they are written.
    using Kolomwaarden = QList<QPair<QString, QVariant>>;

    // Why an item was not saved; nothing was written in any of these cases.
    struct BewaarFout {
        enum Soort {
            Geen,         // saved
            Database,     // the file refused, or a value does not fit its column
            BestaatReeds, // another item has that number
            Verdwenen,    // the item being changed is no longer in the file
        };
        Soort soort = Geen;
        int nummer = 0; // for the shared error box
        QString omschrijving;
        bool gelukt() const { return soort == Geen; }
    };

    // Adds an item, or changes the item stored as `oudNummer`, writing the columns by name. A new
    // number is checked again inside the transaction, so a number added meanwhile is refused too.
    // `Uitgeleend` is never written here: lending and returning own it.
    BewaarFout bewaarItem(bool toevoegen, const QString& oudNummer, const Kolomwaarden& kolommen);

    // Whether the item is on loan as the file holds it now; nothing when there is no such item.
    // Failures of the file throw Fout.
    std::optional<bool> isUitgeleend(const QString& nummer);

    // --- end of saving items ---

    // Deleting an item.
    // Removes the item row only: its old loans in tblTransacties stay. An item that the file holds
    // as lent is refused (Verwijdering::Geweigerd).
    Verwijdering verwijder(qint64 rowid);

private:
    Verbinding& m_v;
};
