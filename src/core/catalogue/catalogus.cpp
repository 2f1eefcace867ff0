#include "catalogue/catalogus.h"

#include "circulation/boeteregels.h"
#include "data/fout.h"
#include "data/recordset.h"
#include "data/transactie.h"
#include "data/verbinding.h"

QString Catalogus::hetItem(const QString& aard)
{
    switch (Boeteregels::aardIndex(aard)) {
    case 0:
        return QStringLiteral("Het boek");
    case 1:
        return QStringLiteral("De CD");
    case 2:
        return QStringLiteral("De DVD");
    case 3:
        return QStringLiteral("Het tijdschrift");
    default:
        return QStringLiteral("Het item");
    }
}

QString Catalogus::benaming(const QString& aard, const QString& nummer, const QString& titel)
{
    QString b = hetItem(aard);
    b[0] = b[0].toLower();
    b += QLatin1Char(' ') + nummer;
    if (!titel.isEmpty())
        b += QStringLiteral(" \"") + titel + QLatin1Char('"');
    return b;
}

// --- Saving items (the item editor) ---

namespace {

const QString kItemOp = QStringLiteral("SELECT * FROM tblBoeken WHERE [Nummer] = ?");
const QString kGeenItem = QStringLiteral("SELECT * FROM tblBoeken WHERE 0");

Weigering vanDatabase(const Fout& f)
{
    return Weigering{Weigering::Database, f.nummer(), f.omschrijving(), QString()};
}

// Every column the editor saves, by name.
void schrijfItem(Recordset& rij, const Catalogus::Item& item)
{
    const auto zet = [&rij](const char* kolom, const QVariant& waarde) {
        rij.zetWaarde(QString::fromLatin1(kolom), waarde);
    };
    zet("Nummer", item.nummer);
    zet("Titel", item.titel);
    zet("Aard", item.aard);
    // An empty author has always been stored as one blank.
    zet("Auteur", item.auteur.isEmpty() ? QStringLiteral(" ") : item.auteur);
    zet("Uitgever", item.uitgever);
    zet("Genre", item.genre);
    zet("Prijs", item.prijs);
    zet("ISBN", item.isbn);
    zet("Taal", item.taal);
    zet("Doelgroep", item.doelgroep);
    if (item.uitgever2)
        zet("Uitgever2", *item.uitgever2);
    zet("Jaargang", item.jaargang);
    zet("Aantal", item.aantal);
    zet("InvoerDatum", item.invoerDatum.isValid() ? QVariant(item.invoerDatum) : QVariant());
}

} // namespace

Uitkomst<Gedaan> Catalogus::bewaarItem(bool toevoegen, const QString& oudNummer, const Item& item)
{
    return inEenTransactie(
        m_v,
        [&]() -> Uitkomst<Gedaan> {
            Recordset rij(m_v);
            if (toevoegen) {
                rij.open(kGeenItem);
                rij.addNew();
            } else {
                rij.open(kItemOp, {oudNummer});
                if (rij.recordCount() == 0)
                    return Weigering{Weigering::ItemOnbekend, FoutGeenHuidigRecord,
                                     QStringLiteral("Het item ") + oudNummer +
                                         QStringLiteral(" bestaat niet meer."),
                                     QString()};
            }
            if (toevoegen || item.nummer != oudNummer) {
                Recordset ander(m_v);
                ander.open(kItemOp, {item.nummer}, Recordset::AlleenLezen);
                if (ander.recordCount() > 0)
                    return Weigering{Weigering::NummerBestaat, FoutDatabase,
                                     QStringLiteral("Het item ") + item.nummer +
                                         QStringLiteral(" bestaat reeds."),
                                     QString()};
            }
            schrijfItem(rij, item);
            rij.update();
            return Gedaan{};
        },
        vanDatabase);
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
