#include "reports/kasboek.h"

#include "data/omzetten.h"
#include "data/recordset.h"
#include "storage/opslag.h"

namespace Kasboek {

std::unique_ptr<Recordset> open(Opslag& opslag, const QDate& van, const QDate& tot)
{
    auto rs = opslag.nieuweSet();
    // The moments are stored as "yyyy-mm-dd hh:mm:ss": a day runs from its date to the next one's, and
    // the date and the time are cut from the text, as every store can.
    rs->open(QStringLiteral("SELECT substr(Tijdstip, 9, 2) || '-' || substr(Tijdstip, 6, 2) || '-' || "
                            "substr(Tijdstip, 1, 4) AS Datum, substr(Tijdstip, 12, 5) AS Uur, "
                            "Lidnummer, NaamLid, Soort, Bedrag FROM tblBetalingen "
                            "WHERE Tijdstip >= ? AND Tijdstip < ? ORDER BY Tijdstip, ID"),
             {Omzetten::datumOpslag(van), Omzetten::datumOpslag(tot.addDays(1))}, Recordset::AlleenLezen);
    return rs;
}

LijstOpmaak opmaak(const QDate& van, const QDate& tot)
{
    LijstOpmaak o = Opmaak(Lijst::Kasboek);
    const auto dag = [](const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); };
    o.ondertitel = van == tot ? dag(van) : QStringLiteral("VAN %1 TOT EN MET %2").arg(dag(van), dag(tot));
    return o;
}

} // namespace Kasboek
