/*
 * Deletes one row inside one unit of work and turns each outcome, a thrown Fout included, into a
 * Verwijdering value, so callers test a result.
 */
#include "data/verwijderen.h"

#include "data/fout.h"
#include "data/schema.h"
#include "storage/opslag.h"

Verwijdering VerwijderRij(Opslag& o, const QString& tabel, qint64 id, const std::function<bool()>& weigert)
{
    // The name goes into the SQL text, so only the library's own tables are accepted.
    if (!Schema::tabellen().contains(tabel))
        return {Verwijdering::Database, FoutOngeldigArgument,
                QStringLiteral("De tabel ") + tabel + QStringLiteral(" bestaat niet.")};
    try {
        Eenheid e(o);
        // An empty function counts as no objection. Returning here skips commit(), as does the
        // return for a vanished row below.
        if (weigert && weigert())
            return {Verwijdering::Geweigerd, 0, QString()};
        if (!o.verwijder(tabel, id))
            return {Verwijdering::Verdwenen, FoutGeenHuidigRecord,
                    QStringLiteral("Deze gegevens bestaan niet meer in de database.")};
        e.commit();
        return {};
    } catch (const Fout& f) {
        return {Verwijdering::Database, f.nummer(), f.omschrijving()};
    }
}
