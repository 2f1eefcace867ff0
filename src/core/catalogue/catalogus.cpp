/*
 * Names items in Dutch sentences, checks item numbers and writes items to the store. Adding and
 * changing both end in schrijf, which runs only inside a unit of work that bewaarItem or
 * voegToeAlle has opened. A refusal travels back as a Weigering, and a Fout thrown by the store
 * during those two is turned into one by vanDatabase. isUitgeleend does no such translation, so
 * its callers meet the Fout itself.
 */
#include "catalogue/catalogus.h"

#include "circulation/boeteregels.h"
#include "data/fout.h"

QString Catalogus::hetItem(const QString& aard)
{
    // The cases follow the index order of Boeteregels::aardIndex, so a change of that order must
    // be made here too.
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
    // Only the first letter is lowered, so "De CD" becomes "de CD" and the abbreviation keeps its
    // capitals.
    b[0] = b[0].toLower();
    b += QLatin1Char(' ') + nummer;
    if (!titel.isEmpty())
        b += QStringLiteral(" \"") + titel + QLatin1Char('"');
    return b;
}

// --- Saving items (the item editor) ---

namespace {

Weigering vanDatabase(const Fout& f)
{
    return Weigering{Weigering::Database, f.nummer(), f.omschrijving(), QString()};
}

} // namespace

std::optional<Weigering> Catalogus::keurNummer(const QString& nummer)
{
    // The length comes first because the loop below reads positions 0 to 8 without checking them.
    if (nummer.size() != 9)
        return Weigering{Weigering::NummerOnvolledig, FoutGeenHuidigRecord,
                         QStringLiteral("Er zijn 4 letters en 4 cijfers vereist."), QString()};
    // isLetter alone would also accept letters such as é; the limit of 128 leaves A-Z and a-z.
    const auto isAsciiLetter = [](QChar c) { return c.isLetter() && c.unicode() < 128; };
    const auto isAsciiCijfer = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    for (int i = 0; i < 9; ++i) {
        const QChar c = nummer.at(i);
        // In BOEK-0001 positions 0-3 are the letters, 4 is the dash and 5-8 are the digits.
        if (i < 4 ? !isAsciiLetter(c) : i == 4 ? c != QLatin1Char('-') : !isAsciiCijfer(c))
            return Weigering{Weigering::NummerOngeldig, FoutGeenHuidigRecord,
                             QStringLiteral("Nummer bestaat uit 4 letters en 4 cijfers."), QString()};
    }
    return std::nullopt;
}

Uitkomst<Gedaan> Catalogus::schrijf(std::optional<qint64> id, const QString& oudNummer, const Item& item)
{
    // An item that keeps its number skips this check, since it would find its own row and be
    // refused.
    if (!id || item.nummer != oudNummer) {
        if (m_o.item(item.nummer))
            return Weigering{Weigering::NummerBestaat, FoutDatabase,
                             QStringLiteral("Het item ") + item.nummer + QStringLiteral(" bestaat reeds."),
                             QString()};
    }
    Item opgeslagen = item;
    // An empty author has always been stored as one blank.
    if (opgeslagen.auteur.isEmpty())
        opgeslagen.auteur = QStringLiteral(" ");
    if (id)
        m_o.wijzigItem(*id, opgeslagen);
    else
        m_o.voegItemToe(opgeslagen);
    return Gedaan{};
}

Uitkomst<Gedaan> Catalogus::bewaarItem(bool toevoegen, const QString& oudNummer, const Item& item)
{
    return inEenEenheid(
        m_o,
        [&]() -> Uitkomst<Gedaan> {
            if (toevoegen)
                return schrijf(std::nullopt, oudNummer, item);
            // The row is found by its old number but changed by its id, so the number itself can
            // change.
            const auto oud = m_o.item(oudNummer, Opslag::Lees::VoorWijziging);
            if (!oud)
                return Weigering{Weigering::ItemOnbekend, FoutGeenHuidigRecord,
                                 QStringLiteral("Het item ") + oudNummer + QStringLiteral(" bestaat niet meer."),
                                 QString()};
            return schrijf(oud->id, oudNummer, item);
        },
        vanDatabase);
}

Uitkomst<std::size_t, Catalogus::Reeksfout> Catalogus::voegToeAlle(const std::vector<Item>& items)
{
    // Declared outside the unit of work so that the translation of a Fout can still tell which
    // item was being written: a failure at the third item gives index 2.
    std::size_t index = 0;
    return inEenEenheid(
        m_o,
        [&]() -> Uitkomst<std::size_t, Reeksfout> {
            for (; index < items.size(); ++index)
                if (auto u = schrijf(std::nullopt, QString(), items[index]); !u)
                    return Reeksfout{index, u.fout()};
            return items.size();
        },
        [&](const Fout& f) { return Reeksfout{index, vanDatabase(f)}; });
}

std::optional<bool> Catalogus::isUitgeleend(const QString& nummer)
{
    const auto rij = m_o.item(nummer);
    if (!rij)
        return std::nullopt;
    return rij->uitgeleend;
}

// --- end of saving items ---

// Deleting an item.
Verwijdering Catalogus::verwijder(qint64 id)
{
    // A row that is gone makes this test false, so it is not mistaken for a lent item.
    return VerwijderRij(m_o, QStringLiteral("tblBoeken"), id, [this, id] {
        const auto rij = m_o.itemMetId(id, Opslag::Lees::VoorWijziging);
        return rij && rij->uitgeleend;
    });
}
