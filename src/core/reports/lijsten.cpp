#include "reports/lijsten.h"

#include "data/recordset.h"
#include "data/sqlteksten.h"

namespace Lijsten {

QString filter(Selectie selectie)
{
    switch (selectie) {
    case Selectie::OpenBoetes:
        return QStringLiteral("[Schuld] > 0");
    case Selectie::OpenLidgelden:
        // A member without a fee (Lidgeld 0) has nothing open, whatever the paid flag says.
        return QStringLiteral("[Lidgeld] > 0 AND [Betaald2] like 0");
    default:
        return QString();
    }
}

Recordset& bereidVoor(Recordset& gegevens, Selectie selectie)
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
        gegevens.setFilter(filter(selectie));
        break;
    }
    return gegevens;
}

std::unique_ptr<Recordset> openUitgeleend(Verbinding& verbinding)
{
    auto rs = std::make_unique<Recordset>(verbinding);
    rs->open(Sql::OpenOntleningen, {}, Recordset::AlleenLezen);
    return rs;
}

} // namespace Lijsten
