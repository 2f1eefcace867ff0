#include "storage/pgcontrole.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "storage/pgopslag.h"
#include "storage/pgverbinding.h"
#include "storage/serverbackup.h"

#include <algorithm>

namespace PgControle {

namespace {

// The open loans are counted once per member and once per item; the server joins them to the rows.
// The items and borrowers are listed in the order the loans were made, as on the file.
const QString kAantallen = QStringLiteral(
    "SELECT l.ID AS Rij, l.Lidnummer AS Lidnummer, l.Voornaam AS Voornaam, l.Naam AS Naam, "
    "l.AantalOntleend AS AantalOntleend, COALESCE(o.Open, 0) AS Open, o.Items AS Items FROM tblLeden l "
    "LEFT JOIN (SELECT Lidnummer, count(*) AS Open, string_agg(Nummer, ', ' ORDER BY ID) AS Items "
    "FROM tblTransacties WHERE Ingeleverd = 0 GROUP BY Lidnummer) o ON o.Lidnummer = l.Lidnummer "
    "WHERE COALESCE(l.AantalOntleend, 0) <> COALESCE(o.Open, 0) ORDER BY l.Lidnummer");

const QString kVlaggen = QStringLiteral(
    "SELECT b.ID AS Rij, b.Nummer AS Nummer, b.Titel AS Titel, COALESCE(o.Open, 0) AS Open, o.Leden AS Leden "
    "FROM tblBoeken b LEFT JOIN (SELECT Nummer, count(*) AS Open, string_agg(Lidnummer, ', ' ORDER BY ID) "
    "AS Leden FROM tblTransacties WHERE Ingeleverd = 0 GROUP BY Nummer) o ON o.Nummer = b.Nummer "
    "WHERE (COALESCE(b.Uitgeleend, 0) <> 0) <> (COALESCE(o.Open, 0) > 0) ORDER BY b.Nummer");

Controle::Regels regels()
{
    Controle::Regels r;
    r.aantallen = Controle::Vraag{kAantallen, {}};
    r.vlaggen = Controle::Vraag{kVlaggen, {}};
    r.onbekendeItems = Controle::onbekendeItems();
    r.dubbeleUitleningen = Controle::dubbeleUitleningen();
    r.schulden = Controle::negatieveSchulden();
    return r;
}

} // namespace

QList<Controle::Bevinding> voerUit(PgOpslag& opslag)
{
    const std::unique_ptr<Recordset> rs = opslag.nieuweSet();
    return Controle::meld(*rs, regels());
}

Controle::Herstel herstel(PgOpslag& opslag, const QString& verbinding, const QString& map, const QDateTime& moment)
{
    Controle::Herstel h;
    const QList<Controle::Bevinding> bevindingen = voerUit(opslag);
    if (std::none_of(bevindingen.begin(), bevindingen.end(),
                     [](const Controle::Bevinding& b) { return b.herstelbaar(); }))
        return h;
    const Reservekopie::Uitkomst kopie = ServerBackup::maak(verbinding, map, moment);
    if (!kopie.gelukt()) {
        h.fout = QStringLiteral("Er wordt niets hersteld zonder reservekopie. ") + kopie.fout;
        return h;
    }
    h.reservekopie = kopie.bestand;
    try {
        Eenheid e(opslag);
        // The desks' writes wait until the counts are set: what is counted is what is written. Reading
        // goes on; the tables are taken in the order the desk's steps lock their rows.
        opslag.verbinding().voerUit(
            QStringLiteral("LOCK TABLE tblLeden, tblBoeken, tblTransacties IN EXCLUSIVE MODE"));
        const std::unique_ptr<Recordset> fout = opslag.nieuweSet();
        h.wijzigingen = Controle::herstelTellers(opslag, *fout, regels());
        e.commit();
    } catch (const Fout& f) {
        h.wijzigingen.clear();
        h.fout = QStringLiteral("Er werd niets hersteld: ") + f.omschrijving();
    }
    return h;
}

} // namespace PgControle
