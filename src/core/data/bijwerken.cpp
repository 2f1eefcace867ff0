/*
 * Two overloads share one path: the one given a file name opens a connection that also accepts
 * older versions and hands it to the one that does the work. That one first turns away the cases
 * in which nothing can or need be written, then makes the backup, then runs the schema steps in a
 * transaction, and last reopens the connection. An early return for a failure carries its reason
 * in `fout`.
 */
#include "data/bijwerken.h"

#include "data/fout.h"
#include "data/instellingen.h"
#include "data/reservekopie.h"
#include "data/schema.h"
#include "data/transactie.h"
#include "data/verbinding.h"

#include <QDir>
#include <QFileInfo>

namespace Bijwerken {

Uitkomst werkBij(Verbinding& v, const QString& kopieMap, const QDateTime& moment)
{
    Uitkomst u;
    u.vanVersie = v.versie();
    const QString bestand = QDir::toNativeSeparators(v.bestand());
    if (!v.isOpen()) {
        u.fout = v.openMelding();
        return u;
    }
    // Tested before the read-only check, so a library of this version passes even when it cannot
    // be written. Both texts stay empty then: gelukt() is true and bijgewerkt() false.
    if (u.vanVersie == Schema::Versie)
        return u;
    if (v.alleenLezen()) {
        u.fout = QStringLiteral("De bibliotheek '%1' is van een oudere versie van Lendix (versie %2) en moet "
                                "bijgewerkt worden, maar het bestand of zijn map is alleen-lezen.\nVraag "
                                "schrijfrechten voor de map '%3' en open de bibliotheek opnieuw.")
                     .arg(bestand)
                     .arg(u.vanVersie)
                     .arg(QDir::toNativeSeparators(QFileInfo(v.bestand()).absolutePath()));
        return u;
    }
    const Reservekopie::Uitkomst kopie = Reservekopie::maak(v, kopieMap, moment);
    if (!kopie.gelukt()) {
        u.fout = QStringLiteral("De bibliotheek '%1' moet bijgewerkt worden naar versie %2, maar eerst moet er "
                                "een reservekopie gemaakt worden, en dat lukte niet.\n%3\nDe bibliotheek is "
                                "niet veranderd.")
                     .arg(bestand)
                     .arg(Schema::Versie)
                     .arg(kopie.fout);
        return u;
    }
    QString fout;
    try {
        // The due dates of the open loans follow from the loan period as the settings hold it now.
        Instellingen inst;
        inst.laad(v);
        Transactie t(v);
        // Each step starts from `versie`, so going from version 2 to 4 runs steps 2 and 3. The
        // first step that fills `fout` ends the loop, and the commit below is then skipped.
        for (int versie = u.vanVersie; versie < Schema::Versie && fout.isEmpty(); ++versie)
            Schema::werkBij(v.handle(), versie, inst.uitleenTermijn(), fout);
        if (fout.isEmpty())
            t.commit();
    } catch (const Fout& f) {
        fout = f.omschrijving();
    }
    if (!fout.isEmpty()) {
        u.fout = QStringLiteral("Het bijwerken van de bibliotheek '%1' naar versie %2 is mislukt (%3).\nDe "
                                "bibliotheek is niet veranderd: ze blijft van versie %4. Een reservekopie "
                                "staat in '%5'.")
                     .arg(bestand)
                     .arg(Schema::Versie)
                     .arg(fout)
                     .arg(u.vanVersie)
                     .arg(QDir::toNativeSeparators(kopie.bestand));
        return u;
    }
    u.reservekopie = kopie.bestand;
    // The connection's own idea of the version follows the file.
    const QString pad = v.bestand();
    v.open(pad, false, Verbinding::Nazicht::Snel);
    return u;
}

Uitkomst werkBij(const QString& bestand, const QString& kopieMap, const QDateTime& moment)
{
    Verbinding v;
    // Whether this succeeded is not tested here: the other overload returns openMelding() for a
    // connection that is not open.
    v.open(bestand, false, Verbinding::Nazicht::Volledig, Verbinding::Versies::OokOuder);
    return werkBij(v, kopieMap, moment);
}

} // namespace Bijwerken
