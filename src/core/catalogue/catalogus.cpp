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

std::optional<Weigering> Catalogus::keurNummer(const QString& nummer)
{
    if (nummer.size() != 9)
        return Weigering{Weigering::NummerOnvolledig, FoutGeenHuidigRecord,
                         QStringLiteral("Er zijn 4 letters en 4 cijfers vereist."), QString()};
    const auto isAsciiLetter = [](QChar c) { return c.isLetter() && c.unicode() < 128; };
    const auto isAsciiCijfer = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    for (int i = 0; i < 9; ++i) {
        const QChar c = nummer.at(i);
        if (i < 4 ? !isAsciiLetter(c) : i == 4 ? c != QLatin1Char('-') : !isAsciiCijfer(c))
            return Weigering{Weigering::NummerOngeldig, FoutGeenHuidigRecord,
                             QStringLiteral("Nummer bestaat uit 4 letters en 4 cijfers."), QString()};
    }
    return std::nullopt;
}

Uitkomst<Gedaan> Catalogus::schrijf(Recordset& rij, bool toevoegen, const QString& oudNummer,
                                    const Item& item)
{
    if (toevoegen || item.nummer != oudNummer) {
        Recordset ander(m_v);
        ander.open(kItemOp, {item.nummer}, Recordset::AlleenLezen);
        if (ander.recordCount() > 0)
            return Weigering{Weigering::NummerBestaat, FoutDatabase,
                             QStringLiteral("Het item ") + item.nummer + QStringLiteral(" bestaat reeds."),
                             QString()};
    }
    if (toevoegen)
        rij.addNew();
    schrijfItem(rij, item);
    rij.update();
    return Gedaan{};
}

Uitkomst<Gedaan> Catalogus::bewaarItem(bool toevoegen, const QString& oudNummer, const Item& item)
{
    return inEenTransactie(
        m_v,
        [&]() -> Uitkomst<Gedaan> {
            Recordset rij(m_v);
            if (toevoegen) {
                rij.open(kGeenItem);
            } else {
                rij.open(kItemOp, {oudNummer});
                if (rij.recordCount() == 0)
                    return Weigering{Weigering::ItemOnbekend, FoutGeenHuidigRecord,
                                     QStringLiteral("Het item ") + oudNummer +
                                         QStringLiteral(" bestaat niet meer."),
                                     QString()};
            }
            return schrijf(rij, toevoegen, oudNummer, item);
        },
        vanDatabase);
}

Uitkomst<std::size_t, Catalogus::Reeksfout> Catalogus::voegToeAlle(const std::vector<Item>& items)
{
    std::size_t index = 0;
    return inEenTransactie(
        m_v,
        [&]() -> Uitkomst<std::size_t, Reeksfout> {
            Recordset rij(m_v);
            rij.open(kGeenItem);
            for (; index < items.size(); ++index)
                if (auto u = schrijf(rij, true, QString(), items[index]); !u)
                    return Reeksfout{index, u.fout()};
            return items.size();
        },
        [&](const Fout& f) { return Reeksfout{index, vanDatabase(f)}; });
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
