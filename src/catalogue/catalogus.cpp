/*
 * Deletes one tblBoeken row by rowid, leaving the work to VerwijderRij.
 */
#include "catalogue/catalogus.h"

#include "data/recordset.h"

Catalogus::Catalogus(Verbinding& v) : m_v(v) {}

// Deleting an item.
Verwijdering Catalogus::verwijder(qint64 rowid)
{
    // The callback gives VerwijderRij the row's Uitgeleend value as a bool.
    return VerwijderRij(m_v, QStringLiteral("tblBoeken"), rowid, [](const Recordset& rij) {
        return rij.waarde(QStringLiteral("Uitgeleend")).toBool();
    });
}
