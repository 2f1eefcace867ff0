/*
 * Looks for a value in a table column and words the message for a duplicate. The overload on a
 * connection makes its own Recordset and passes it to the other, which checks the names, opens the
 * set read-only and counts rows.
 */
#include "data/opzoeken.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "data/schema.h"

bool BestaatWaarde(Verbinding& v, const QString& tabel, const QString& kolom, const QString& waarde)
{
    Recordset rs(v);
    return BestaatWaarde(rs, tabel, kolom, waarde);
}

bool BestaatWaarde(Recordset& rs, const QString& tabel, const QString& kolom, const QString& waarde)
{
    // Names only from the schema this program knows; the value is bound, never pasted into the SQL.
    if (!Schema::tabellen().contains(tabel) || !Schema::kolommen(tabel).contains(kolom))
        throw Fout(FoutOngeldigArgument, QStringLiteral("Ongeldige tabel of veldnaam."));
    // The set is left open on the matching rows, so a caller that passed its own can still read
    // them.
    rs.open(QStringLiteral("SELECT * FROM %1 WHERE [%2] = ?").arg(tabel, kolom), {waarde},
            Recordset::AlleenLezen);
    return rs.recordCount() > 0;
}

QString BestaatReedsTekst(const QString& waarde)
{
    return QStringLiteral("Deze nieuwe ingave kan niet toegevoegd worden want ") + waarde +
           QStringLiteral(" bestaat reeds in de database.\nControleer a.u.b. en verander de "
                          "ingave.\n\nNota : Een dubbele (identieke) ingave is niet toegestaan "
                          "in dit programma.");
}
