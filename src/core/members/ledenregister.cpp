/*
 * Checks and stores member records, and reports refusals as values rather than exceptions. Field
 * checks come first and need no store; checks on the number in use and the write itself then run
 * inside one unit of work, so that they belong together. A Fout thrown by the store is turned into
 * a refusal of kind Database at the public methods. Adding one member and adding a list share the
 * same private step, which relies on its caller for the unit of work and for that conversion.
 */
#include "members/ledenregister.h"

#include "circulation/bonnen.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/opzoeken.h"
#include "storage/opslag.h"

namespace {

// Every refusal made here carries the same error number, so callers must tell them apart by
// `soort`. `kolom` is filled only for an empty required field.
LidFout fout(LidFout::Soort soort, const QString& omschrijving, const QString& kolom = QString())
{
    return LidFout{soort, FoutGeenHuidigRecord, omschrijving, kolom};
}

// Keeps the store's own number and description, unlike the refusals built by fout().
LidFout vanDatabase(const Fout& f)
{
    return LidFout{LidFout::Database, f.nummer(), f.omschrijving(), QString()};
}

// The checks that hold for adding and changing alike, before anything is read.
std::optional<LidFout> keurGegevens(const Ledenregister::Gegevens& g)
{
    if (auto f = Ledenregister::keurNummer(g.lidnummer))
        return f;
    // The order decides which field is reported when several are empty: without Naam and Postcode,
    // the refusal names Naam. Only emptiness is tested, so a single space passes.
    const std::pair<const char*, const QString*> verplicht[] = {
        {"Naam", &g.naam},         {"Voornaam", &g.voornaam},     {"Adres", &g.adres},
        {"Postcode", &g.postcode}, {"Woonplaats", &g.woonplaats},
    };
    for (const auto& [kolom, tekst] : verplicht)
        if (tekst->isEmpty())
            return fout(LidFout::VeldLeeg,
                        QStringLiteral("Het veld %1 moet ingevuld zijn.").arg(QLatin1String(kolom)),
                        QString::fromLatin1(kolom));
    return std::nullopt;
}

// A number that another member has, or that open loans of a deleted member still carry: giving
// it out again would hand those loans, and their fines, to the new member.
std::optional<LidFout> nummerVrij(Opslag& o, const QString& nummer)
{
    // A present member is looked for first, so a number whose owner also has loans gives
    // NummerBestaat. Open loans counted after that belong to a number without a member row.
    if (o.lid(nummer))
        return fout(LidFout::NummerBestaat, BestaatReedsTekst(nummer));
    if (o.aantalOpen(nummer) > 0)
        return fout(LidFout::NummerInGebruik,
                    QStringLiteral("Het lidnummer ") + nummer +
                        QStringLiteral(" kan niet gebruikt worden: er zijn nog items op dit nummer "
                                       "uitgeleend aan een verwijderd lid."));
    return std::nullopt;
}

// The particulars both adding and changing write, as they are stored.
LidGegevens opgeslagen(const Ledenregister::Gegevens& g, const Ledenregister::Foto& foto)
{
    // Status, sex and fee are not part of this record. Adding sets them separately in NieuwLid,
    // and changing therefore cannot overwrite them.
    LidGegevens l;
    // Must match the upper-case number that toevoegen() and wijzig() check and return.
    l.lidnummer = g.lidnummer.toUpper();
    l.naam = g.naam;
    l.voornaam = g.voornaam;
    l.geboren = Ledenregister::geborenOpslag(g.geboren);
    l.adres = g.adres;
    l.postcode = g.postcode;
    l.woonplaats = g.woonplaats;
    l.telefoon = g.telefoon;
    l.email = g.email;
    l.invoerDatum = g.invoerDatum;
    l.foto = foto;
    return l;
}

} // namespace

std::optional<LidFout> Ledenregister::keurNummer(const QString& nummer)
{
    // The length test comes first because the tests below index positions 0 to 4 directly.
    if (nummer.size() != 5)
        return fout(LidFout::NummerOnvolledig, QStringLiteral("Er zijn 2 letters en 3 cijfers vereist."));
    // isLetter() alone would also accept letters such as é; the limit of 128 leaves A-Z and a-z.
    // Thus "ab123" passes here and is stored as "AB123".
    const auto isAsciiLetter = [](QChar c) { return c.isLetter() && c.unicode() < 128; };
    const auto isAsciiCijfer = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (!isAsciiLetter(nummer[0]) || !isAsciiLetter(nummer[1]) || !isAsciiCijfer(nummer[2]) ||
        !isAsciiCijfer(nummer[3]) || !isAsciiCijfer(nummer[4]))
        return fout(LidFout::NummerOngeldig, QStringLiteral("Lidnummer bestaat uit 2 letters en 3 cijfers."));
    return std::nullopt;
}

QString Ledenregister::geborenOpslag(const QString& getoond)
{
    // One other character is enough to keep the whole text: "__-__-____" becomes empty, while
    // "1_-__-____" is stored as it stands. Nothing checks that it is a real date.
    for (QChar c : getoond)
        if (c != QLatin1Char('_') && c != QLatin1Char('-') && !c.isSpace())
            return getoond;
    return QStringLiteral(""); // an empty text, not a missing value
}

Uitkomst<QString, LidFout> Ledenregister::toevoegen(const Gegevens& g, const Instellingen& instellingen,
                                                    const QDate& vandaag, bool lidgeldOntvangen,
                                                    const Foto& foto)
{
    // Repeated for voegToe(), which has already checked, but needed for voegToeAlle(), which has
    // not.
    if (auto f = keurGegevens(g))
        return *f;
    // Turned to upper case before the lookup, so that the number checked is the number stored.
    const QString nummer = g.lidnummer.toUpper();
    if (auto f = nummerVrij(m_o, nummer))
        return *f;
    // Decided here from the status written, so the fee always belongs to the stored status.
    const Lidgeld::BijAansluiten lidgeld = Lidgeld::bijStatusKeuze(instellingen, g.status, vandaag);
    NieuwLid nieuw;
    nieuw.gegevens = opgeslagen(g, foto);
    nieuw.status = g.status;
    nieuw.geslacht = g.geslacht;
    // With a fee of 25 due and not received, the row gets 25 and unpaid; once received, 25 and
    // paid. When none is due it gets 0 and paid, whatever `lidgeldOntvangen` says.
    nieuw.lidgeld = lidgeld.verschuldigd ? lidgeld.bedrag : 0.0;
    // An unpaid fee leaves Betaald2 at its default, false.
    nieuw.betaald2 = !lidgeld.verschuldigd || lidgeldOntvangen;
    nieuw.datumVerlopen = lidgeld.datumVerlopen;
    m_o.voegLidToe(nieuw);
    return nummer;
}

Uitkomst<Ledenregister::Aangesloten, LidFout>
Ledenregister::voegToe(const Gegevens& g, const Instellingen& instellingen, const QDate& vandaag,
                       bool lidgeldOntvangen, const Foto& foto)
{
    // Checked here as well so that bad input is refused before a unit of work is started.
    if (auto f = keurGegevens(g))
        return *f;
    return inEenEenheid(
        m_o,
        [&]() -> Uitkomst<Aangesloten, LidFout> {
            const auto nummer = toevoegen(g, instellingen, vandaag, lidgeldOntvangen, foto);
            if (!nummer)
                return nummer.fout();
            Aangesloten aangesloten{*nummer, {}};
            // toevoegen() returns only the number, so the fee is worked out again. The same
            // settings, status and date give the same decision.
            const Lidgeld::BijAansluiten lidgeld = Lidgeld::bijStatusKeuze(instellingen, g.status, vandaag);
            if (lidgeld.verschuldigd && lidgeldOntvangen) {
                // The name and amount as the row holds them, as on the desk's fee receipt.
                const std::optional<LidRij> lid = m_o.lid(*nummer);
                // The row was written just above in this unit of work, so its absence is treated
                // as a store failure and thrown, not returned as a refusal.
                if (!lid)
                    throw Fout(FoutGeenHuidigRecord, QStringLiteral("De rij bestaat niet meer."));
                aangesloten.bon = Bonnen::lidgeldBon(Bonnen::kop(instellingen), lid->volledigeNaam(), vandaag,
                                                     lid->lidgeld, instellingen.muntTeken());
            }
            return aangesloten;
        },
        vanDatabase);
}

Uitkomst<std::size_t, Ledenregister::Reeksfout>
Ledenregister::voegToeAlle(const std::vector<Gegevens>& leden, const Instellingen& instellingen,
                           const QDate& vandaag, bool lidgeldOntvangen)
{
    // Declared outside the unit of work because the failure handler below reads it too: when the
    // store throws on the third member, it reports index 2.
    std::size_t index = 0;
    return inEenEenheid(
        m_o,
        [&]() -> Uitkomst<std::size_t, Reeksfout> {
            // No receipts: a fee received from many at once was not paid at the desk.
            for (; index < leden.size(); ++index)
                if (auto u = toevoegen(leden[index], instellingen, vandaag, lidgeldOntvangen, {}); !u)
                    return Reeksfout{index, u.fout()};
            // An empty list skips the loop and gives 0, which is a success.
            return leden.size();
        },
        [&](const Fout& f) { return Reeksfout{index, vanDatabase(f)}; });
}

Uitkomst<QString, LidFout> Ledenregister::wijzig(const QString& oudLidnummer, const Gegevens& g,
                                                 const Foto& foto)
{
    if (auto f = keurGegevens(g))
        return *f;
    const QString nummer = g.lidnummer.toUpper();
    return inEenEenheid(
        m_o,
        [&]() -> Uitkomst<QString, LidFout> {
            // Read inside the unit of work, and for changing, because the checks and the write
            // below all rest on this row.
            const std::optional<LidRij> oud = m_o.lid(oudLidnummer, Opslag::Lees::VoorWijziging);
            if (!oud)
                return fout(LidFout::LidOnbekend, QStringLiteral("Het lid ") + oudLidnummer +
                                                      QStringLiteral(" bestaat niet meer."));
            // An unchanged number skips both checks; otherwise the member would be refused for its
            // own number. The comparison is case-sensitive, so `oudLidnummer` has to be given as
            // stored, in upper case.
            if (nummer != oudLidnummer) {
                if (auto f = nummerVrij(m_o, nummer))
                    return *f;
                if (m_o.aantalOpen(oudLidnummer) > 0)
                    return fout(LidFout::NummerInGebruik,
                                QStringLiteral("Het lidnummer van ") + oudLidnummer +
                                    QStringLiteral(" kan niet veranderen zolang dit lid nog items in "
                                                   "bezit heeft."));
            }
            // The row is addressed by its id, not its number, since the number may be among the
            // values that change.
            m_o.wijzigLidGegevens(oud->id, opgeslagen(g, foto));
            return nummer;
        },
        vanDatabase);
}

Uitkomst<QStringList, LidFout> Ledenregister::bijVerwijderen(const QString& lidnummer)
{
    // Two reads and no write, so there is no unit of work, and a Fout has to be converted here.
    try {
        QStringList regels;
        const int items = m_o.aantalOpen(lidnummer);
        if (items > 0)
            regels << QStringLiteral("Dit lid heeft nog %1 item(s) in bezit.").arg(items);
        // A missing member is no error: the debt counts as 0, and the line about items, counted by
        // number alone, can still be given.
        const std::optional<LidRij> lid = m_o.lid(lidnummer);
        const double schuld = lid ? lid->schuld : 0;
        if (schuld > 0)
            regels << QStringLiteral("Dit lid heeft nog een schuld van ") + Omzetten::geldTekst(schuld) +
                          QStringLiteral(".");
        return regels;
    } catch (const Fout& f) {
        return vanDatabase(f);
    }
}
