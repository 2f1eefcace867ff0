#include "reports/lijsten.h"

#include "data/omzetten.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "storage/opslag.h"

namespace Lijsten {

QString filter(Selectie selectie, const QDate& vandaag)
{
    switch (selectie) {
    case Selectie::OpenBoetes:
        return QStringLiteral("[Schuld] > 0");
    case Selectie::OpenLidgelden:
        // The members the fee status (common/lidgeld.h) calls "Nog niet betaald" or "Te vernieuwen".
        // A member without a fee (Lidgeld 0) has nothing open, whatever the paid flag or the date
        // says; an empty renewal date is never passed.
        return QStringLiteral(
                   "[Lidgeld] > 0 AND [Betaald2] like 0 OR [Lidgeld] > 0 AND [DatumVerlopen] < #%1#")
            .arg(Omzetten::datumOpslag(vandaag));
    default:
        return QString();
    }
}

Recordset& bereidVoor(Recordset& gegevens, Selectie selectie, const QDate& vandaag)
{
    switch (selectie) {
    case Selectie::Alles:
        gegevens.setFilter(QString());
        gegevens.requery();
        break;
    case Selectie::ZoalsGetoond:
        break;
    case Selectie::OpenBoetes:
    case Selectie::OpenLidgelden:
        gegevens.setFilter(filter(selectie, vandaag));
        break;
    }
    return gegevens;
}

std::unique_ptr<Recordset> openUitgeleend(Opslag& opslag)
{
    auto rs = opslag.nieuweSet();
    rs->open(Sql::OpenOntleningen, {}, Recordset::AlleenLezen);
    return rs;
}

} // namespace Lijsten
