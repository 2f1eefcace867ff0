#pragma once

#include "common/lidgeld.h"
#include "common/uitkomst.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Instellingen;
class Recordset;
class Verbinding;

// The register refuses with the shared shape; `kolom` names an empty required field.
using LidFout = Weigering;

// The member register: adding and changing members, each in one transaction, and what deleting
// one would leave behind. Deleting itself is the browser's.
class Ledenregister {
public:
    explicit Ledenregister(Verbinding& v) : m_v(v) {}

    // A member's particulars as the editor holds them.
    struct Gegevens {
        QString lidnummer, naam, voornaam, status, geboren, geslacht, adres, postcode, woonplaats, telefoon,
            email;
        QDate invoerDatum;
    };
    // Writes the photo into the row's picture column; not given: the photo column stays as it is.
    using FotoSchrijver = std::function<void(Recordset&, int kolom)>;

    // The number checks of the editor, in their order: 5 characters, then 2 letters and 3 digits.
    // Empty when the number may be stored (after turning it to upper case).
    static std::optional<LidFout> keurNummer(const QString& nummer);

    // The birth date as it is stored: the masked field untouched (only its prompt and separators)
    // is stored as an empty text, anything else exactly as shown.
    static QString geborenOpslag(const QString& getoond);

    // What adding wrote: the number as stored, and the fee receipt's lines when a fee was due and
    // received (empty otherwise), read back from the stored row so that it tells what the file holds.
    struct Aangesloten {
        QString lidnummer;
        QStringList bon;
    };
    // Adds a member with the fee of the status stored with it, as `instellingen` hold them on
    // `vandaag` (Lidgeld::bijStatusKeuze): the amount and renewal date, and the fee paid when none is
    // due or it was received. The number is stored in upper case. Refuses a number in use by another
    // member or by open loans of a deleted member.
    Uitkomst<Aangesloten, LidFout> voegToe(const Gegevens& g, const Instellingen& instellingen,
                                           const QDate& vandaag, bool lidgeldOntvangen,
                                           const FotoSchrijver& foto = {});

    // Adds every member of `leden` as voegToe adds one, all in one transaction: all of them, or,
    // when one is refused or the file fails, none. The fee is decided per member by its status, with
    // `lidgeldOntvangen` for all. Gives how many were added.
    struct Reeksfout {
        std::size_t index = 0; // the member refused (or being written when the file failed)
        LidFout fout;
    };
    Uitkomst<std::size_t, Reeksfout> voegToeAlle(const std::vector<Gegevens>& leden,
                                                 const Instellingen& instellingen, const QDate& vandaag,
                                                 bool lidgeldOntvangen);

    // Changes the member `oudLidnummer`: particulars and photo only. Status and sex stay as they
    // were, and so do the fee, the loans count and the debt. A new number is refused when it is in
    // use, and while the member still holds items (their loans carry the old number).
    Uitkomst<QString, LidFout> wijzig(const QString& oudLidnummer, const Gegevens& g,
                                      const FotoSchrijver& foto = {});

    // What deleting the member would leave open, as lines to add to the question: the items the
    // member still holds and the debt. Empty when there is nothing.
    Uitkomst<QStringList, LidFout> bijVerwijderen(const QString& lidnummer);

private:
    // One member added inside the running transaction, through `nieuw` (a set opened on no row);
    // gives the number as stored.
    Uitkomst<QString, LidFout> toevoegen(Recordset& nieuw, const Gegevens& g,
                                             const Instellingen& instellingen, const QDate& vandaag,
                                             bool lidgeldOntvangen, const FotoSchrijver& foto);

    Verbinding& m_v;
};
