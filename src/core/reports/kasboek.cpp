#include "reports/kasboek.h"

#include "data/omzetten.h"
#include "data/recordset.h"

namespace Kasboek {

std::unique_ptr<Recordset> open(Verbinding& v, const QDate& van, const QDate& tot)
{
    auto rs = std::make_unique<Recordset>(v);
    // The moments are stored as "yyyy-mm-dd hh:mm:ss": a day runs from its date to the next one's.
    rs->open(QStringLiteral("SELECT strftime('%d-%m-%Y', Tijdstip) AS Datum, strftime('%H:%M', Tijdstip) AS Uur, "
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
