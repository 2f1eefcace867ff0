/*
 * Builds the late list in one pass over the open loans, which the query delivers grouped by
 * member. Each row becomes a desk loan, gets its due date from the desk and is dropped when that
 * date has not passed. The late ones collect in a buffer until the member number changes; then
 * they are sorted, fined and attached to the member last added. That grouping works because the
 * query orders by member number first.
 */
#include "circulation/telaat.h"

#include "circulation/balie.h"
#include "circulation/boeteregels.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/recordset.h"
#include "storage/opslag.h"

#include <algorithm>

namespace TeLaat {

namespace {

// Every open loan with its member, by member and item. Which of them are late, and the order within a
// member, the desk's own due date decides (Balie::vervaldatum), so the list and the desk agree.
const QString kOpen = QStringLiteral(
    "SELECT t.[Lidnummer] AS Lidnummer, t.[Nummer] AS Nummer, coalesce(b.[Titel], t.[Titel]) AS Titel, "
    "t.[Aard] AS Aard, t.[Status] AS LeenStatus, t.[UitleenDatum] AS UitleenDatum, "
    "t.[DatumTerug] AS DatumTerug, t.[NaamLid] AS NaamLid, "
    "CASE WHEN l.[Lidnummer] IS NULL THEN 0 ELSE 1 END AS Bestaat, "
    "l.[Naam] AS Naam, l.[Voornaam] AS Voornaam, l.[Status] AS Status, l.[Telefoon] AS Telefoon, "
    "l.[EMail] AS EMail, l.[Adres] AS Adres, l.[Postcode] AS Postcode, l.[Woonplaats] AS Woonplaats "
    "FROM tblTransacties t LEFT JOIN tblBoeken b ON b.[Nummer] = t.[Nummer] "
    "LEFT JOIN tblLeden l ON l.[Lidnummer] = t.[Lidnummer] "
    "WHERE t.[Ingeleverd] = 0 ORDER BY t.[Lidnummer], t.[Nummer]");

} // namespace

// The sum of the fines stored by lees(), so nothing is reckoned anew: 0.50 and 1.25 give 1.75, and
// no loans give 0.
double Lid::boete() const
{
    double som = 0;
    for (const Lening& l : leningen)
        som += l.boete;
    return som;
}

QString Lid::lijstNaam() const
{
    // Without a first name, as for a deleted member, no loose space is left behind the name.
    return voornaam.isEmpty() ? naam : naam + QLatin1Char(' ') + voornaam;
}

QString Lid::briefNaam() const
{
    return voornaam.isEmpty() ? naam : voornaam + QLatin1Char(' ') + naam;
}

std::vector<Lid> lees(Opslag& opslag, const Instellingen& instellingen, const QDate& vandaag)
{
    const std::unique_ptr<Recordset> open = opslag.nieuweSet();
    Recordset& rs = *open;
    rs.open(kOpen, {}, Recordset::AlleenLezen);
    // The fines as returning the item today would count them.
    const Balie balie(opslag, instellingen);
    // Column positions are looked up once, by the aliases of the query, and the loop then reads
    // cells by number.
    const auto k = [&](const char* naam) { return rs.kolomIndex(QLatin1String(naam)); };
    const int lidnummer = k("Lidnummer"), nummer = k("Nummer"), titel = k("Titel"), aard = k("Aard"),
              leenStatus = k("LeenStatus"), uitleen = k("UitleenDatum"), terug = k("DatumTerug"),
              naamLid = k("NaamLid"), bestaat = k("Bestaat"), naam = k("Naam"), voornaam = k("Voornaam"),
              status = k("Status"), telefoon = k("Telefoon"), email = k("EMail"), adres = k("Adres"),
              postcode = k("Postcode"), woonplaats = k("Woonplaats");

    // The late loans of one member, latest due date last (a tie by item number, as read).
    struct Laat {
        // The row is kept by its number, so the title can still be read when the group closes; the
        // set has to stay open until then.
        int rij;
        Balie::Lening lening;
        QDate vervalt;
    };
    std::vector<Lid> leden;
    std::vector<Laat> vanLid;
    // Closes the group of the member at the back of the list, so it has to run before the next
    // member is added. It empties the buffer for that next one.
    const auto sluitLid = [&] {
        // The stable sort keeps the query's item number order for loans with the same due date.
        std::stable_sort(vanLid.begin(), vanLid.end(),
                         [](const Laat& a, const Laat& b) { return a.vervalt < b.vervalt; });
        for (const Laat& l : vanLid) {
            const Balie::Boetes b = balie.boetes(l.lening, Boeteregels::InOrde, vandaag);
            leden.back().leningen.push_back({l.lening.item, rs.tekstOp(l.rij, titel), l.lening.aard,
                                             l.lening.uitleenDatum, l.vervalt, b.dagenTeLaat, b.laat});
        }
        vanLid.clear();
    };
    for (int rij = 0; rij < rs.recordCount(); ++rij) {
        // The loan's own stored kind and status reckon its fine.
        Balie::Lening l;
        l.item = rs.tekstOp(rij, nummer);
        l.aard = rs.tekstOp(rij, aard);
        l.status = rs.tekstOp(rij, leenStatus);
        l.uitleenDatum = rs.waardeOp(rij, uitleen).toDate();
        l.datumTerug = rs.waardeOp(rij, terug).toDate();
        const QDate vervalt = balie.vervaldatum(l);
        // A loan due on the 10th is skipped on the 10th and listed from the 11th. One without a
        // valid due date is skipped too. Since members are added after this test, no member ends
        // up with an empty list.
        if (!vervalt.isValid() || vervalt >= vandaag)
            continue;
        const QString nr = rs.tekstOp(rij, lidnummer);
        if (leden.empty() || leden.back().lidnummer != nr) {
            if (!leden.empty())
                sluitLid();
            Lid lid;
            lid.lidnummer = nr;
            lid.bestaat = rs.waardeOp(rij, bestaat).toInt() != 0;
            if (lid.bestaat) {
                lid.naam = rs.tekstOp(rij, naam);
                lid.voornaam = rs.tekstOp(rij, voornaam);
                lid.status = rs.tekstOp(rij, status);
                lid.telefoon = rs.tekstOp(rij, telefoon);
                lid.email = rs.tekstOp(rij, email).trimmed();
                lid.adres = rs.tekstOp(rij, adres);
                lid.postcode = rs.tekstOp(rij, postcode);
                lid.woonplaats = rs.tekstOp(rij, woonplaats);
            } else {
                lid.naam = rs.tekstOp(rij, naamLid);
                lid.status = rs.tekstOp(rij, leenStatus);
            }
            leden.push_back(std::move(lid));
        }
        // The due date was worked out before this, because the loan is moved away here.
        vanLid.push_back({rij, std::move(l), vervalt});
    }
    // The last member has no following row to close the group, so it is closed here.
    if (!leden.empty())
        sluitLid();
    return leden;
}

} // namespace TeLaat
