#include "members/ledenregister.h"

#include "circulation/bonnen.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/opzoeken.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/transactie.h"
#include "data/verbinding.h"

namespace {

const QString kLid = QStringLiteral("SELECT * FROM tblLeden WHERE [Lidnummer] = ?");
const QString kNieuwLid = QStringLiteral("SELECT * FROM tblLeden WHERE 0");

LidFout fout(LidFout::Soort soort, const QString& omschrijving, const QString& kolom = QString())
{
    return LidFout{soort, FoutGeenHuidigRecord, omschrijving, kolom};
}

LidFout vanDatabase(const Fout& f)
{
    return LidFout{LidFout::Database, f.nummer(), f.omschrijving(), QString()};
}

int openLeningen(Verbinding& v, const QString& lid)
{
    Recordset rs(v);
    rs.open(Sql::AantalOpenVanLid, {lid}, Recordset::AlleenLezen);
    return rs.waarde(QStringLiteral("Aantal")).toInt();
}

// The checks that hold for adding and changing alike, before anything is read.
std::optional<LidFout> keurGegevens(const Ledenregister::Gegevens& g)
{
    if (auto f = Ledenregister::keurNummer(g.lidnummer))
        return f;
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
std::optional<LidFout> nummerVrij(Verbinding& v, const QString& nummer)
{
    if (BestaatWaarde(v, QStringLiteral("tblLeden"), QStringLiteral("Lidnummer"), nummer))
        return fout(LidFout::NummerBestaat, BestaatReedsTekst(nummer));
    if (openLeningen(v, nummer) > 0)
        return fout(LidFout::NummerInGebruik,
                    QStringLiteral("Het lidnummer ") + nummer +
                        QStringLiteral(" kan niet gebruikt worden: er zijn nog items op dit nummer "
                                       "uitgeleend aan een verwijderd lid."));
    return std::nullopt;
}

// The particulars both adding and changing write, by name.
void schrijfGegevens(Recordset& rs, const Ledenregister::Gegevens& g,
                     const Ledenregister::FotoSchrijver& foto)
{
    rs.zetWaarde(QStringLiteral("Lidnummer"), g.lidnummer.toUpper());
    rs.zetWaarde(QStringLiteral("Naam"), g.naam);
    rs.zetWaarde(QStringLiteral("Voornaam"), g.voornaam);
    rs.zetWaarde(QStringLiteral("Geboren"), Ledenregister::geborenOpslag(g.geboren));
    if (foto)
        foto(rs, rs.kolomIndex(QStringLiteral("Foto")));
    rs.zetWaarde(QStringLiteral("Adres"), g.adres);
    rs.zetWaarde(QStringLiteral("Postcode"), g.postcode);
    rs.zetWaarde(QStringLiteral("Woonplaats"), g.woonplaats);
    rs.zetWaarde(QStringLiteral("Telefoon"), g.telefoon);
    rs.zetWaarde(QStringLiteral("EMail"), g.email);
    rs.zetWaarde(QStringLiteral("InvoerDatum"),
                 g.invoerDatum.isValid() ? QVariant(g.invoerDatum) : QVariant());
}

} // namespace

std::optional<LidFout> Ledenregister::keurNummer(const QString& nummer)
{
    if (nummer.size() != 5)
        return fout(LidFout::NummerOnvolledig, QStringLiteral("Er zijn 2 letters en 3 cijfers vereist."));
    const auto isAsciiLetter = [](QChar c) { return c.isLetter() && c.unicode() < 128; };
    const auto isAsciiCijfer = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (!isAsciiLetter(nummer[0]) || !isAsciiLetter(nummer[1]) || !isAsciiCijfer(nummer[2]) ||
        !isAsciiCijfer(nummer[3]) || !isAsciiCijfer(nummer[4]))
        return fout(LidFout::NummerOngeldig, QStringLiteral("Lidnummer bestaat uit 2 letters en 3 cijfers."));
    return std::nullopt;
}

QString Ledenregister::geborenOpslag(const QString& getoond)
{
    for (QChar c : getoond)
        if (c != QLatin1Char('_') && c != QLatin1Char('-') && !c.isSpace())
            return getoond;
    return QStringLiteral(""); // an empty text, not a missing value
}

Uitkomst<QString, LidFout>
Ledenregister::toevoegen(Recordset& rs, const Gegevens& g, const Instellingen& instellingen,
                         const QDate& vandaag, bool lidgeldOntvangen, const FotoSchrijver& foto)
{
    if (auto f = keurGegevens(g))
        return *f;
    const QString nummer = g.lidnummer.toUpper();
    if (auto f = nummerVrij(m_v, nummer))
        return *f;
    // Decided here from the status written, so the fee always belongs to the stored status.
    const Lidgeld::BijAansluiten lidgeld = Lidgeld::bijStatusKeuze(instellingen, g.status, vandaag);
    rs.addNew();
    schrijfGegevens(rs, g, foto);
    rs.zetWaarde(QStringLiteral("Status"), g.status);
    rs.zetWaarde(QStringLiteral("Geslacht"), g.geslacht);
    rs.zetWaarde(QStringLiteral("Lidgeld"), lidgeld.verschuldigd ? lidgeld.bedrag : 0.0);
    // An unpaid fee leaves Betaald2 at its default, false.
    if (!lidgeld.verschuldigd || lidgeldOntvangen)
        rs.zetWaarde(QStringLiteral("Betaald2"), true);
    rs.zetWaarde(QStringLiteral("DatumVerlopen"), lidgeld.datumVerlopen);
    rs.update();
    return nummer;
}

Uitkomst<Ledenregister::Aangesloten, LidFout>
Ledenregister::voegToe(const Gegevens& g, const Instellingen& instellingen, const QDate& vandaag,
                       bool lidgeldOntvangen, const FotoSchrijver& foto)
{
    if (auto f = keurGegevens(g))
        return *f;
    return inEenTransactie(
        m_v,
        [&]() -> Uitkomst<Aangesloten, LidFout> {
            Recordset rs(m_v);
            rs.open(kNieuwLid);
            const auto nummer = toevoegen(rs, g, instellingen, vandaag, lidgeldOntvangen, foto);
            if (!nummer)
                return nummer.fout();
            Aangesloten aangesloten{*nummer, {}};
            const Lidgeld::BijAansluiten lidgeld = Lidgeld::bijStatusKeuze(instellingen, g.status, vandaag);
            if (lidgeld.verschuldigd && lidgeldOntvangen) {
                // The name and amount as the row holds them, as on the desk's fee receipt.
                Recordset lid(m_v);
                lid.open(kLid, {*nummer}, Recordset::AlleenLezen);
                aangesloten.bon = Bonnen::lidgeldBon(
                    Bonnen::kop(instellingen),
                    lid.tekst(QStringLiteral("Naam")) + QLatin1Char(' ') +
                        lid.tekst(QStringLiteral("Voornaam")),
                    vandaag, lid.waarde(QStringLiteral("Lidgeld")).toDouble(), instellingen.muntTeken());
            }
            return aangesloten;
        },
        vanDatabase);
}

Uitkomst<std::size_t, Ledenregister::Reeksfout>
Ledenregister::voegToeAlle(const std::vector<Gegevens>& leden, const Instellingen& instellingen,
                           const QDate& vandaag, bool lidgeldOntvangen)
{
    std::size_t index = 0;
    return inEenTransactie(
        m_v,
        [&]() -> Uitkomst<std::size_t, Reeksfout> {
            Recordset rs(m_v);
            rs.open(kNieuwLid);
            // No receipts: a fee received from many at once was not paid at the desk.
            for (; index < leden.size(); ++index)
                if (auto u = toevoegen(rs, leden[index], instellingen, vandaag, lidgeldOntvangen, {}); !u)
                    return Reeksfout{index, u.fout()};
            return leden.size();
        },
        [&](const Fout& f) { return Reeksfout{index, vanDatabase(f)}; });
}

Uitkomst<QString, LidFout> Ledenregister::wijzig(const QString& oudLidnummer, const Gegevens& g,
                                                 const FotoSchrijver& foto)
{
    if (auto f = keurGegevens(g))
        return *f;
    const QString nummer = g.lidnummer.toUpper();
    return inEenTransactie(
        m_v,
        [&]() -> Uitkomst<QString, LidFout> {
            Recordset rs(m_v);
            rs.open(kLid, {oudLidnummer});
            if (rs.recordCount() == 0)
                return fout(LidFout::LidOnbekend, QStringLiteral("Het lid ") + oudLidnummer +
                                                      QStringLiteral(" bestaat niet meer."));
            if (nummer != oudLidnummer) {
                if (auto f = nummerVrij(m_v, nummer))
                    return *f;
                if (openLeningen(m_v, oudLidnummer) > 0)
                    return fout(LidFout::NummerInGebruik,
                                QStringLiteral("Het lidnummer van ") + oudLidnummer +
                                    QStringLiteral(" kan niet veranderen zolang dit lid nog items in "
                                                   "bezit heeft."));
            }
            schrijfGegevens(rs, g, foto);
            rs.update();
            return nummer;
        },
        vanDatabase);
}

Uitkomst<QStringList, LidFout> Ledenregister::bijVerwijderen(const QString& lidnummer)
{
    try {
        QStringList regels;
        const int items = openLeningen(m_v, lidnummer);
        if (items > 0)
            regels << QStringLiteral("Dit lid heeft nog %1 item(s) in bezit.").arg(items);
        Recordset lid(m_v);
        lid.open(kLid, {lidnummer}, Recordset::AlleenLezen);
        const double schuld = lid.recordCount() > 0 ? lid.waarde(QStringLiteral("Schuld")).toDouble() : 0;
        if (schuld > 0)
            regels << QStringLiteral("Dit lid heeft nog een schuld van ") + Omzetten::geldTekst(schuld) +
                          QStringLiteral(".");
        return regels;
    } catch (const Fout& f) {
        return vanDatabase(f);
    }
}
