#include "data/verwijderen.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/transactie.h"

Verwijdering VerwijderRij(Verbinding& v, const QString& tabel, qint64 rowid,
                          const std::function<bool(const Recordset& rij)>& weigert)
{
    // The name goes into the SQL text, so only the library's own tables are accepted.
    if (!Schema::tabellen().contains(tabel))
        return {Verwijdering::Database, FoutOngeldigArgument,
                QStringLiteral("De tabel ") + tabel + QStringLiteral(" bestaat niet.")};
    try {
        Transactie t(v);
        Recordset rij(v);
        rij.open(QStringLiteral("SELECT * FROM %1 WHERE _rowid_ = ?").arg(tabel), {rowid});
        if (rij.recordCount() == 0)
            return {Verwijdering::Verdwenen, FoutGeenHuidigRecord,
                    QStringLiteral("Deze gegevens bestaan niet meer in de database.")};
        if (weigert && weigert(rij))
            return {Verwijdering::Geweigerd, 0, QString()};
        rij.deleteRecord();
        t.commit();
        return {};
    } catch (const Fout& f) {
        return {Verwijdering::Database, f.nummer(), f.omschrijving()};
    }
}
