/*
 * Holds the one shared connection and copies the loan period and fine rates from a settings row
 * into program-wide variables.
 */
#include "data/programma.h"

#include "data/omzetten.h"
#include "data/recordset.h"
#include "data/verbinding.h"

namespace Programma {

Verbinding& verbinding()
{
    static Verbinding gedeeld;
    return gedeeld;
}

void laadWaarden(const Recordset& rs)
{
    const auto bedrag = [&](const char* kolom) {
        const QVariant w = rs.waarde(QString::fromLatin1(kolom));
        return w.isNull() ? 0.0 : w.toDouble();
    };
    const QVariant termijn = rs.waarde(QStringLiteral("Termijn"));
    // A Null Termijn becomes 0, not the 14 the variable starts with; so does a value geheel16
    // rejects.
    UitleenTermijn = Omzetten::geheel16(termijn.toDouble()).value_or(0);
    BoeteBoek = bedrag("Boete");
    BoeteCD = bedrag("Boete2");
    BoeteDVD = bedrag("Boete3");
    BoeteTijdschrift = bedrag("Boete4");
}

} // namespace Programma
