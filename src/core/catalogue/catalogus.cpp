#include "catalogue/catalogus.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "data/transactie.h"
#include "data/verbinding.h"

// --- Saving items (the item editor) ---

namespace {

const QString kItemOp = QStringLiteral("SELECT * FROM tblBoeken WHERE [Nummer] = ?");
const QString kGeenItem = QStringLiteral("SELECT * FROM tblBoeken WHERE 0");

} // namespace

Catalogus::BewaarFout Catalogus::bewaarItem(bool toevoegen, const QString& oudNummer,
                                            const Kolomwaarden& kolommen)
{
    QString nummer;
    for (const auto& [kolom, waarde] : kolommen)
        if (kolom == QLatin1String("Nummer"))
            nummer = waarde.toString();
    try {
        Transactie t(m_v);
        Recordset rij(m_v);
        if (toevoegen) {
            rij.open(kGeenItem);
            rij.addNew();
        } else {
            rij.open(kItemOp, {oudNummer});
            if (rij.recordCount() == 0)
                return {BewaarFout::Verdwenen, FoutGeenHuidigRecord,
                        QStringLiteral("Het item ") + oudNummer + QStringLiteral(" bestaat niet meer.")};
        }
        if (toevoegen || nummer != oudNummer) {
            Recordset ander(m_v);
            ander.open(kItemOp, {nummer}, Recordset::AlleenLezen);
            if (ander.recordCount() > 0)
                return {BewaarFout::BestaatReeds, FoutDatabase,
                        QStringLiteral("Het item ") + nummer + QStringLiteral(" bestaat reeds.")};
        }
        for (const auto& [kolom, waarde] : kolommen)
            if (kolom != QLatin1String("Uitgeleend"))
                rij.zetWaarde(kolom, waarde);
        rij.update();
        t.commit();
        return {};
    } catch (const Fout& f) {
        return {BewaarFout::Database, f.nummer(), f.omschrijving()};
    }
}

std::optional<bool> Catalogus::isUitgeleend(const QString& nummer)
{
    Recordset rij(m_v);
    rij.open(kItemOp, {nummer}, Recordset::AlleenLezen);
    if (rij.recordCount() == 0)
        return std::nullopt;
    return rij.waarde(QStringLiteral("Uitgeleend")).toBool();
}

// --- end of saving items ---

// Deleting an item.
Verwijdering Catalogus::verwijder(qint64 rowid)
{
    return VerwijderRij(m_v, QStringLiteral("tblBoeken"), rowid, [](const Recordset& rij) {
        return rij.waarde(QStringLiteral("Uitgeleend")).toBool();
    });
}
