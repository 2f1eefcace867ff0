#include "circulation/telaat.h"

#include "circulation/balie.h"
#include "circulation/boeteregels.h"
#include "data/bestandsopslag.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/recordset.h"

namespace TeLaat {

namespace {

// The due date as Balie::vervaldatum gives it: the stored one, or the lending date plus the loan
// period now.
const QString kTeLaat = QStringLiteral(
    "SELECT t.[Lidnummer] AS Lidnummer, t.[Nummer] AS Nummer, coalesce(b.[Titel], t.[Titel]) AS Titel, "
    "t.[Aard] AS Aard, t.[Status] AS LeenStatus, t.[UitleenDatum] AS UitleenDatum, "
    "t.[DatumTerug] AS DatumTerug, t.[NaamLid] AS NaamLid, l.[Lidnummer] IS NOT NULL AS Bestaat, "
    "l.[Naam] AS Naam, l.[Voornaam] AS Voornaam, l.[Status] AS Status, l.[Telefoon] AS Telefoon, "
    "l.[EMail] AS EMail, l.[Adres] AS Adres, l.[Postcode] AS Postcode, l.[Woonplaats] AS Woonplaats, "
    "coalesce(date(t.[DatumTerug]), date(t.[UitleenDatum], printf('+%d days', ?))) AS Vervaldatum "
    "FROM tblTransacties t LEFT JOIN tblBoeken b ON b.[Nummer] = t.[Nummer] "
    "LEFT JOIN tblLeden l ON l.[Lidnummer] = t.[Lidnummer] "
    "WHERE t.[Ingeleverd] = 0 AND Vervaldatum < ? "
    "ORDER BY t.[Lidnummer], Vervaldatum, t.[Nummer]");

} // namespace

double Lid::boete() const
{
    double som = 0;
    for (const Lening& l : leningen)
        som += l.boete;
    return som;
}

QString Lid::lijstNaam() const
{
    return voornaam.isEmpty() ? naam : naam + QLatin1Char(' ') + voornaam;
}

QString Lid::briefNaam() const
{
    return voornaam.isEmpty() ? naam : voornaam + QLatin1Char(' ') + naam;
}

std::vector<Lid> lees(Verbinding& verbinding, const Instellingen& instellingen, const QDate& vandaag)
{
    Recordset rs(verbinding);
    rs.open(kTeLaat, {instellingen.uitleenTermijn(), Omzetten::datumOpslag(vandaag)}, Recordset::AlleenLezen);
    // The fines as returning the item today would count them; the list itself still reads the file.
    BestandsOpslag opslag(verbinding);
    const Balie balie(opslag, instellingen);
    const auto k = [&](const char* naam) { return rs.kolomIndex(QLatin1String(naam)); };
    const int lidnummer = k("Lidnummer"), nummer = k("Nummer"), titel = k("Titel"), aard = k("Aard"),
              leenStatus = k("LeenStatus"), uitleen = k("UitleenDatum"), terug = k("DatumTerug"),
              naamLid = k("NaamLid"), bestaat = k("Bestaat"), naam = k("Naam"), voornaam = k("Voornaam"),
              status = k("Status"), telefoon = k("Telefoon"), email = k("EMail"), adres = k("Adres"),
              postcode = k("Postcode"), woonplaats = k("Woonplaats");

    std::vector<Lid> leden;
    for (int rij = 0; rij < rs.recordCount(); ++rij) {
        const QString nr = rs.tekstOp(rij, lidnummer);
        if (leden.empty() || leden.back().lidnummer != nr) {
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
        // The fine as returning it today would reckon it, from the loan's own stored kind and status.
        Balie::Lening l;
        l.item = rs.tekstOp(rij, nummer);
        l.aard = rs.tekstOp(rij, aard);
        l.status = rs.tekstOp(rij, leenStatus);
        l.uitleenDatum = rs.waardeOp(rij, uitleen).toDate();
        l.datumTerug = rs.waardeOp(rij, terug).toDate();
        const Balie::Boetes b = balie.boetes(l, Boeteregels::InOrde, vandaag);
        leden.back().leningen.push_back({l.item, rs.tekstOp(rij, titel), l.aard, l.uitleenDatum,
                                         balie.vervaldatum(l), b.dagenTeLaat, b.laat});
    }
    return leden;
}

} // namespace TeLaat
