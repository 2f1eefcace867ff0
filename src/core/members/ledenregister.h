#pragma once

#include "common/lidgeld.h"
#include "common/uitkomst.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Instellingen;
class Opslag;

// The register refuses with the shared shape; `kolom` names an empty required field.
using LidFout = Weigering;

// The member register: adding and changing members, each in one unit of work on the library's store
// (a file or a server), and what deleting one would leave behind. Deleting itself is the browser's.
class Ledenregister {
public:
    explicit Ledenregister(Opslag& o) : m_o(o) {}

    // A member's particulars as the editor holds them.
    struct Gegevens {
        QString lidnummer, naam, voornaam, status, geboren, geslacht, adres, postcode, woonplaats, telefoon,
            email;
        QDate invoerDatum;
    };
    // A photo is given as its bytes (at most Recordset::GrootsteAfbeelding); not given: the photo
    // column stays as it is.
    using Foto = std::optional<QByteArray>;

    // The number checks of the editor, in their order: 5 characters, then 2 letters and 3 digits.
    // Empty when the number may be stored (after turning it to upper case).
    static std::optional<LidFout> keurNummer(const QString& nummer);

    // The birth date as it is stored: the masked field untouched (only its prompt and separators)
    // is stored as an empty text, anything else exactly as shown.
    static QString geborenOpslag(const QString& getoond);

    // What adding wrote: the number as stored, and the fee receipt's lines when a fee was due and
    // received (empty otherwise), read back from the stored row so that it tells what the store holds.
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
                                           const Foto& foto = {});

    // Adds every member of `leden` as voegToe adds one, all in one unit of work: all of them, or,
    // when one is refused or the store fails, none. The fee is decided per member by its status, with
    // `lidgeldOntvangen` for all. Gives how many were added.
    struct Reeksfout {
        std::size_t index = 0; // the member refused (or being written when the store failed)
        LidFout fout;
    };
    Uitkomst<std::size_t, Reeksfout> voegToeAlle(const std::vector<Gegevens>& leden,
                                                 const Instellingen& instellingen, const QDate& vandaag,
                                                 bool lidgeldOntvangen);

    // Changes the member `oudLidnummer`: particulars and photo only. Status and sex stay as they
    // were, and so do the fee, the loans count and the debt. A new number is refused when it is in
    // use, and while the member still holds items (their loans carry the old number).
    Uitkomst<QString, LidFout> wijzig(const QString& oudLidnummer, const Gegevens& g,
                                      const Foto& foto = {});

    // What deleting the member would leave open, as lines to add to the question: the items the
    // member still holds and the debt. Empty when there is nothing.
    Uitkomst<QStringList, LidFout> bijVerwijderen(const QString& lidnummer);

private:
    // One member added inside the running unit of work; gives the number as stored.
    Uitkomst<QString, LidFout> toevoegen(const Gegevens& g, const Instellingen& instellingen,
                                         const QDate& vandaag, bool lidgeldOntvangen, const Foto& foto);

    Opslag& m_o;
};
