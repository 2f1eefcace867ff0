/*
 * Carries out the work of the lending desk: lending, returning, renewing, and taking membership
 * fees and fines. Each action that writes runs in one unit of work, reads its rows again with
 * Lees::VoorWijziging, makes its checks and only then writes, so a refusal comes before the first
 * change. Plain lookups go through gelezen instead. Both routes turn a Fout of the store into a
 * BalieFout, so callers get either a result or a reason. Where several kinds of rows are locked,
 * the member comes first, then the item, then the loan; new steps must keep that order or two
 * desks can block each other.
 */
#include "circulation/balie.h"

#include "circulation/boeteregels.h"
#include "common/lidgeld.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "services/klok.h"
#include "storage/opslag.h"

namespace {

using Lees = Opslag::Lees;

// For refusals decided by the desk itself, which share one error number; the kind tells them
// apart. leen fills in aantal afterwards when the maximum is reached.
BalieFout fout(BalieFout::Soort soort, const QString& omschrijving)
{
    return BalieFout{soort, FoutGeenHuidigRecord, omschrijving, {}, 0};
}

BalieFout lidOnbekend(const QString& lid)
{
    return fout(BalieFout::LidOnbekend,
                QStringLiteral("Het lid ") + lid + QStringLiteral(" bestaat niet meer."));
}

BalieFout itemOnbekend(const QString& item)
{
    return fout(BalieFout::ItemOnbekend,
                QStringLiteral("Het item ") + item + QStringLiteral(" bestaat niet meer."));
}

BalieFout leningOnbekend()
{
    return fout(BalieFout::LeningOnbekend, QStringLiteral("Deze uitlening bestaat niet meer."));
}

BalieFout alIngeleverd(const QString& item, const QString& lid)
{
    return fout(BalieFout::LeningIngeleverd, QStringLiteral("De uitlening van ") + item +
                                                 QStringLiteral(" aan ") + lid +
                                                 QStringLiteral(" werd al ingeleverd."));
}

// Keeps the store's own number and text, unlike fout above.
BalieFout vanDatabase(const Fout& f)
{
    return BalieFout{BalieFout::Database, f.nummer(), f.omschrijving(), {}, 0};
}

// On loan: its flag says so, or an open loan of it stands (a store may hold one without the flag).
bool isUitgeleend(Opslag& o, const ItemRij& item)
{
    return item.uitgeleend || !o.openLeningenVanItem(item.nummer).empty();
}

// Sums of amounts kept as binary fractions: 0,1 + 0,2 is stored as 0,3, not 0,30000000000000004.
double som(double bedrag)
{
    return Omzetten::rondBankiers(bedrag, 10);
}

// The payment kept for the cash book, in the caller's unit of work.
void noteerBetaling(Opslag& o, const LidRij& lid, const QString& soort, double bedrag)
{
    o.voegBetalingToe({Klok::nu(), lid.lidnummer, lid.volledigeNaam(), soort, bedrag});
}

// One step of the desk in its own unit of work; the store's failure comes back as the desk's.
template <typename T, typename Stap> Uitkomst<T> inEenEenheid(Opslag& o, Stap stap)
{
    // The leading :: reaches the shared function of the same name, which takes the translation of
    // a Fout as its third argument.
    return ::inEenEenheid(o, stap, vanDatabase);
}

// A read of the desk outside a unit of work; the store's failure comes back as the desk's.
template <typename T, typename Stap> Uitkomst<T> gelezen(Stap stap)
{
    // Only Fout is caught here; an exception of another type passes on to the caller.
    try {
        return stap();
    } catch (const Fout& f) {
        return vanDatabase(f);
    }
}

// Copies what the loan row itself holds. The price, the debt and whether the member still exists
// are not in it: openLening and leverIn look those up, so a Lening straight from here must not be
// used for a fine on the item's condition.
Balie::Lening alsLening(const LeningRij& r)
{
    Balie::Lening l;
    l.id = r.id;
    l.item = r.nummer;
    l.lid = r.lidnummer;
    l.naamLid = r.naamLid;
    l.titel = r.titel;
    l.aard = r.aard;
    l.status = r.status;
    l.uitleenDatum = r.uitleenDatum;
    l.datumTerug = r.datumTerug;
    l.verlengd = r.verlengd;
    return l;
}

QString alsTekst(const std::optional<int>& getal)
{
    // A count that was never filled in becomes an empty text, so it stays distinct from a real 0.
    return getal ? QString::number(*getal) : QString();
}

} // namespace

// Reads the store for the two counts, so it can throw Fout and is called inside gelezen.
Balie::Lid Balie::lidUit(const LidRij& rij, const QDate& vandaag)
{
    Lid l;
    l.lidnummer = rij.lidnummer;
    l.naam = rij.volledigeNaam();
    l.status = rij.status;
    l.schuld = rij.schuld;
    l.lidgeld = rij.lidgeld;
    l.betaald2 = rij.betaald2;
    l.datumVerlopen = rij.datumVerlopen;
    // Counted from the open loans, not taken from the count kept in the member's row, which could
    // differ.
    l.aantalOntleend = m_o.aantalOpen(l.lidnummer);
    // Late: past the due date, as a return today would count it.
    l.aantalTeLaat = m_o.aantalTeLaat(l.lidnummer, m_inst.uitleenTermijn(), vandaag);
    return l;
}

Uitkomst<Balie::Lid> Balie::lid(qint64 id, const QDate& vandaag)
{
    // When the id finds no row there is no member number to name, hence the more general message
    // than in the lookup by number.
    return gelezen<Lid>([&]() -> Uitkomst<Lid> {
        const auto rij = m_o.lidMetId(id);
        if (!rij)
            return fout(BalieFout::LidOnbekend, QStringLiteral("Dit lid bestaat niet meer."));
        return lidUit(*rij, vandaag);
    });
}

Uitkomst<Balie::Lid> Balie::lid(const QString& lidnummer, const QDate& vandaag)
{
    return gelezen<Lid>([&]() -> Uitkomst<Lid> {
        const auto rij = m_o.lid(lidnummer);
        if (!rij)
            return lidOnbekend(lidnummer);
        return lidUit(*rij, vandaag);
    });
}

Uitkomst<Balie::Item> Balie::item(qint64 id)
{
    return gelezen<Item>([&]() -> Uitkomst<Item> {
        const auto rij = m_o.itemMetId(id);
        if (!rij)
            return fout(BalieFout::ItemOnbekend, QStringLiteral("Dit item bestaat niet meer."));
        return Item{rij->nummer, rij->titel, rij->aard, isUitgeleend(m_o, *rij)};
    });
}

// Refuses in a fixed order: member unknown, item unknown, item already lent, maximum reached. The
// loan, the item's flag and the member's count are then written together.
Uitkomst<Balie::Uitlening> Balie::leen(const QString& lidnummer, const QString& itemnummer,
                                       const QDate& vandaag)
{
    const int maxAantal = m_inst.maxAantal();
    return inEenEenheid<Uitlening>(m_o, [&]() -> Uitkomst<Uitlening> {
        // The member's row is locked before the open loans are counted, so two desks lending to
        // the same member cannot both take the last free place.
        const auto lid = m_o.lid(lidnummer, Lees::VoorWijziging);
        if (!lid)
            return lidOnbekend(lidnummer);
        const auto item = m_o.item(itemnummer, Lees::VoorWijziging);
        if (!item)
            return itemOnbekend(itemnummer);
        if (isUitgeleend(m_o, *item))
            return fout(BalieFout::ItemUitgeleend,
                        QStringLiteral("Het item ") + itemnummer + QStringLiteral(" is al uitgeleend."));
        const int aantal = m_o.aantalOpen(lidnummer);
        // The loan about to be made counts too. With a maximum of 5, a member with 4 open loans
        // passes (4 + 1 = 5) and one with 5 is refused (6 > 5), with aantal set to 5.
        if (aantal + 1 > maxAantal) {
            BalieFout f = fout(BalieFout::MaximumBereikt,
                               QStringLiteral("Er mogen slechts %1 items ontleend worden.").arg(maxAantal));
            f.aantal = aantal;
            return f;
        }

        // Name, title, kind and status are copied into the loan, so it stays readable after the
        // member is deleted, and boetes can judge it by the status of the day it was lent.
        LeningRij lening;
        lening.nummer = itemnummer;
        lening.lidnummer = lidnummer;
        lening.uitleenDatum = vandaag;
        // The due date is fixed at lending: with a term of 21 days, an item lent on 1 March is due
        // on 22 March, even if the setting changes later.
        lening.datumTerug = vandaag.addDays(m_inst.uitleenTermijn());
        lening.naamLid = lid->volledigeNaam();
        lening.titel = item->titel;
        lening.aard = item->aard;
        lening.status = lid->status;
        const qint64 nieuw = m_o.voegLeningToe(lening);

        // The flag and the count repeat what the new loan already says, so they must change in the
        // same unit of work to stay in step with it.
        m_o.zetUitgeleend(item->id, true);
        LidWijziging w;
        w.aantalOntleend = aantal + 1;
        m_o.wijzigLid(lid->id, w);
        return Uitlening{aantal + 1, lening.datumTerug, nieuw};
    });
}

// Gathers what a return needs to show: the loan, then the member's count and debt, then the item's
// count and price. A loan that was already returned is refused.
Uitkomst<Balie::Lening> Balie::openLening(qint64 id)
{
    return gelezen<Lening>([&]() -> Uitkomst<Lening> {
        const auto rij = m_o.lening(id);
        if (!rij)
            return leningOnbekend();
        Lening l = alsLening(*rij);
        if (rij->ingeleverd)
            return alIngeleverd(l.item, l.lid);
        // The member or the item may have been deleted since. The loan is still given then, with
        // lidBestaat false for a missing member and the fields that row would have filled left as
        // they were.
        const auto lid = m_o.lid(l.lid);
        l.lidBestaat = lid.has_value();
        if (lid) {
            l.aantalOntleend = alsTekst(lid->aantalOntleend);
            l.schuld = lid->schuld;
        }
        if (const auto item = m_o.item(l.item)) {
            l.aantal = alsTekst(item->aantal);
            l.prijs = item->prijs;
        }
        return l;
    });
}

Uitkomst<Balie::Lening> Balie::openLeningVanItem(const QString& itemnummer)
{
    // The search and the reading of the loan are two separate reads. If another desk takes the
    // item in between them, openLening answers that the loan was already returned.
    const auto id = gelezen<qint64>([&]() -> Uitkomst<qint64> {
        // As staff type or scan it: in capitals or not, with or without the dash.
        const auto gevonden = m_o.openLeningVanGetypt(itemnummer);
        if (!gevonden)
            return fout(BalieFout::LeningOnbekend,
                        QStringLiteral("Het item ") + itemnummer + QStringLiteral(" is niet uitgeleend."));
        return *gevonden;
    });
    if (!id)
        return id.fout();
    return openLening(*id);
}

QDate Balie::vervaldatum(const Lening& lening) const
{
    // The date stored with the loan goes first, as it includes renewals. Without one the date
    // follows from the lending date and the present term; when both are missing the result is an
    // invalid date, which callers must test for.
    if (lening.datumTerug.isValid())
        return lening.datumTerug;
    return lening.uitleenDatum.isValid() ? lening.uitleenDatum.addDays(m_inst.uitleenTermijn()) : QDate();
}

// Works out both parts of the fine, for lateness and for the item's condition, without writing
// anything. lening.prijs must have been filled in beforehand, since the second part is a
// percentage of it.
Balie::Boetes Balie::boetes(const Lening& lening, int toestand, const QDate& datum) const
{
    Boetes b;
    b.dagenTeLaat = Boeteregels::dagenTeLaat(vervaldatum(lening), datum);
    // The status stored with the loan decides, as it was when the item was lent.
    const int status = Boeteregels::statusIndex(lening.status);
    // The index is tested first, so a status without a valid index never reaches the settings and
    // counts as one that pays no late fine.
    const bool betaalt = status >= 0 && m_inst.boeteVoorStatus(status);
    const double tarief = Boeteregels::tariefPerDag(Boeteregels::tarieven(m_inst), lening.aard);
    b.laat = Boeteregels::lateBoete(b.dagenTeLaat, tarief, betaalt);
    const int procent = Boeteregels::percentages(m_inst).voor(toestand, Boeteregels::aardIndex(lening.aard));
    // An item in good order costs nothing, whatever percentage or price was found.
    b.toestand = toestand == Boeteregels::InOrde ? 0 : Boeteregels::toestandBoete(procent, lening.prijs);
    return b;
}

// Closes the loan, frees the item and adds the fine to the member's debt. No money is taken here:
// betaalBoete does that as a step of its own.
Uitkomst<Balie::Inlevering> Balie::leverIn(qint64 id, int toestand, const QDate& datum)
{
    return inEenEenheid<Inlevering>(m_o, [&]() -> Uitkomst<Inlevering> {
        // Who and what the loan names, so that the member and the item are locked before the loan,
        // in the order every step locks them; the loan is read again once they are.
        const auto eerst = m_o.lening(id);
        if (!eerst)
            return leningOnbekend();
        // A member may be deleted while holding items: the loan keeps the number, the item still
        // comes back, and only the member's own row is not there to be written.
        const auto lid = m_o.lid(eerst->lidnummer, Lees::VoorWijziging);
        const auto item = m_o.item(eerst->nummer, Lees::VoorWijziging);
        const auto rij = m_o.lening(id, Lees::VoorWijziging);
        if (!rij)
            return leningOnbekend();
        Lening l = alsLening(*rij);
        // Another desk may have taken the item in between the first reading and the lock; without
        // this second look the fine would be charged twice.
        if (rij->ingeleverd)
            return alIngeleverd(l.item, l.lid);
        // If another open loan of the same item stands, clearing the flag below would show the
        // item as available while somebody still has it.
        for (const LeningRij& open : m_o.openLeningenVanItem(l.item))
            if (open.id != id)
                return fout(BalieFout::ItemBijAnder, QStringLiteral("Het item ") + l.item +
                                                         QStringLiteral(" is nu uitgeleend aan ") +
                                                         open.lidnummer + QStringLiteral("."));
        // Tested after the loan, so that a loan already returned is reported as such even when its
        // item has been deleted.
        if (!item)
            return itemOnbekend(l.item);
        // Must come before boetes is called, because the loan row holds no price.
        l.prijs = item->prijs;

        // The two zeros are the member's open count and debt, filled in below. For a deleted
        // member the debt stays 0, although the fine itself is still reported.
        Inlevering uit{l.item, l.lid, 0, lid.has_value(), boetes(l, toestand, datum), 0};
        m_o.sluitLening(id, datum);
        m_o.zetUitgeleend(item->id, false);
        // Counted after the loan is closed, so this item no longer takes part: a member who had 3
        // items now has 2.
        uit.aantalOntleend = m_o.aantalOpen(l.lid);
        if (lid) {
            // The fine is added to what the locked row holds, so a debt of 1,50 and a fine of 0,75
            // give 2,25, and a payment made meanwhile is not lost.
            uit.schuld = som(lid->schuld + uit.boetes.totaal());
            LidWijziging w;
            w.aantalOntleend = uit.aantalOntleend;
            w.schuld = uit.schuld;
            m_o.wijzigLid(lid->id, w);
        }
        return uit;
    });
}

Uitkomst<Balie::LidgeldBetaling> Balie::betaalLidgeld(const QString& lidnummer, const QDate& vandaag)
{
    return inEenEenheid<LidgeldBetaling>(m_o, [&]() -> Uitkomst<LidgeldBetaling> {
        const auto lid = m_o.lid(lidnummer, Lees::VoorWijziging);
        if (!lid)
            return lidOnbekend(lidnummer);
        // What is due follows from the row as it is now, not from what a screen showed: a fee
        // paid at another desk meanwhile is not paid twice.
        const QString woord =
            Lidgeld::BepaalLidgeldStatus(lid->lidgeld, lid->betaald2, lid->datumVerlopen, vandaag);
        if (!Lidgeld::moetBetalen(woord))
            return fout(BalieFout::NietsVerschuldigd,
                        QStringLiteral("Het lidgeld van ") + lidnummer + QStringLiteral(" is in orde."));
        // The fee is marked as paid in both cases, but the expiry date moves only when the
        // membership has to be renewed; otherwise the member keeps the present date.
        LidWijziging w;
        w.betaald2 = true;
        LidgeldBetaling stand{lid->lidgeld, true, lid->datumVerlopen};
        if (woord == Lidgeld::TeVernieuwen) {
            stand.datumVerlopen = Lidgeld::volgendeVervaldatum(lid->datumVerlopen);
            w.datumVerlopen = stand.datumVerlopen;
        }
        m_o.wijzigLid(lid->id, w);
        // The amount is the fee in the member's row. It is noted in the same unit of work, so the
        // cash book and the member's row cannot disagree.
        noteerBetaling(m_o, *lid, QStringLiteral("Lidgeld"), lid->lidgeld);
        return stand;
    });
}

Uitkomst<Balie::Betaling> Balie::betaalBoete(const QString& lidnummer, double ontvangen)
{
    // Written as a negated comparison so that a value that is not a number is refused too;
    // ontvangen < 0 would let it through.
    if (!(ontvangen >= 0))
        return fout(BalieFout::BedragOngeldig,
                    QStringLiteral("Het ontvangen bedrag kan niet negatief zijn."));
    return inEenEenheid<Betaling>(m_o, [&]() -> Uitkomst<Betaling> {
        const auto lid = m_o.lid(lidnummer, Lees::VoorWijziging);
        if (!lid)
            return lidOnbekend(lidnummer);
        // With a debt of 2,50 and 5,00 received, nothing stays owed and 2,50 is booked. With 1,00
        // received, 1,50 stays owed and 1,00 is booked.
        Betaling b;
        b.schuldVoor = lid->schuld;
        b.ontvangen = ontvangen;
        if (b.schuldVoor <= 0)
            return fout(BalieFout::NietsVerschuldigd, QStringLiteral("Het lid ") + lidnummer +
                                                          QStringLiteral(" heeft geen boete te betalen."));
        // Change is not kept: paying too much leaves nothing owed.
        b.nogTeBetalen = qMax(0.0, som(b.schuldVoor - ontvangen));
        LidWijziging w;
        w.schuld = b.nogTeBetalen;
        // The exact comparison with 0 works because som has rounded away any tiny remainder. After
        // a part payment betaald is not set here.
        if (b.nogTeBetalen == 0)
            w.betaald = true;
        // An amount of 0 gets this far as well: the row is written, but no payment is noted.
        m_o.wijzigLid(lid->id, w);
        // What came off the debt is what the desk keeps; change given back is not.
        if (const double betaald = som(b.schuldVoor - b.nogTeBetalen); betaald > 0)
            noteerBetaling(m_o, *lid, QStringLiteral("Boete"), betaald);
        return b;
    });
}

namespace {

QString aantalItems(int n)
{
    return n == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(n);
}

} // namespace

// Gives the first reason that stands in the way, or nothing when the loan may be renewed. It
// writes nothing, and verleng and verlengAlles both rely on it, so the rules are the same for one
// item and for all.
std::optional<Weigering> Balie::waaromNietVerlengen(const LeningRij& rij, const QDate& vandaag) const
{
    const Lening l = alsLening(rij);
    if (rij.ingeleverd)
        return alIngeleverd(l.item, l.lid);
    const QString item = QStringLiteral("Het item ") + l.item;
    // An item due today is not late yet. Without a valid due date both date checks are skipped and
    // only the number of renewals counts.
    const QDate terug = vervaldatum(l);
    // A late loan is settled first: renewing it would wipe out the fine it already owes.
    if (terug.isValid() && terug < vandaag)
        return fout(Weigering::LeningTeLaat,
                    item + QStringLiteral(" is te laat (in te leveren op ") + Omzetten::datumKort(terug) +
                        QStringLiteral(") en kan niet verlengd worden: het moet eerst ingeleverd en de "
                                       "boete betaald worden."));
    const int max = m_inst.maxVerlengingen();
    const int verlengd = rij.verlengd;
    // With a maximum of 2, loans renewed 0 or 1 times pass and one renewed twice is refused. A
    // maximum of 0 refuses a loan never renewed, which is why the message has a separate wording
    // for that.
    if (verlengd >= max)
        return fout(Weigering::MaxVerlengd,
                    item +
                        (verlengd == 0 ? QStringLiteral(" kan niet verlengd worden")
                                       : QStringLiteral(" werd al %1 keer verlengd").arg(verlengd)) +
                        QStringLiteral(": het maximum aantal verlengingen is %1.").arg(max));
    // Renewed at another desk today, or a loan period shortened since: a renewal would only use up
    // one of the renewals, or even bring the due date forward.
    if (terug.isValid() && vandaag.addDays(m_inst.uitleenTermijn()) <= terug)
        return fout(Weigering::NietLanger,
                    item + QStringLiteral(" moet pas op ") + Omzetten::datumKort(terug) +
                        QStringLiteral(" terug: verlengen maakt de termijn niet langer."));
    // With a term of 21 days, a renewal on 10 March runs to 31 March: a loan due on 30 March gets
    // here, one due on 31 March was refused above.
    return std::nullopt;
}

// Makes no checks of its own: callers first ask waaromNietVerlengen, within the same unit of work.
// The new term runs from today, not from the old due date, so renewing early does not add the days
// still left.
Balie::Verlenging Balie::verlengRij(const LeningRij& rij, const QDate& vandaag)
{
    Verlenging v;
    v.id = rij.id;
    v.item = rij.nummer;
    v.titel = rij.titel;
    v.aard = rij.aard;
    v.datumTerug = vandaag.addDays(m_inst.uitleenTermijn());
    v.verlengd = rij.verlengd + 1;
    m_o.verlengLening(rij.id, v.datumTerug, v.verlengd);
    return v;
}

Uitkomst<Balie::Verlenging> Balie::verleng(qint64 id, const QDate& vandaag)
{
    return inEenEenheid<Verlenging>(m_o, [&]() -> Uitkomst<Verlenging> {
        // Locked so that the count and due date being judged are the ones replaced; two desks
        // renewing at once cannot both start from the same count.
        const auto lening = m_o.lening(id, Lees::VoorWijziging);
        if (!lening)
            return leningOnbekend();
        if (const auto nee = waaromNietVerlengen(*lening, vandaag))
            return *nee;
        // A member deleted while holding the item can only bring it back.
        if (!m_o.lid(lening->lidnummer))
            return fout(BalieFout::LidOnbekend, QStringLiteral("Het lid ") + lening->lidnummer +
                                                    QStringLiteral(" bestaat niet meer: het item kan alleen "
                                                                   "ingeleverd worden."));
        return verlengRij(*lening, vandaag);
    });
}

// Judges each open loan separately: a refused one goes on the list with its reason and does not
// hold back the others. The outcome is therefore a success even when no loan could be renewed, and
// callers have to look at both lists.
Uitkomst<Balie::Verlengingen> Balie::verlengAlles(const QString& lidnummer, const QDate& vandaag)
{
    return inEenEenheid<Verlengingen>(m_o, [&]() -> Uitkomst<Verlengingen> {
        const auto lid = m_o.lid(lidnummer, Lees::VoorWijziging);
        if (!lid)
            return lidOnbekend(lidnummer);
        const auto open = m_o.openLeningenVanLid(lidnummer, Lees::VoorWijziging);
        if (open.empty())
            return fout(BalieFout::LeningOnbekend, QStringLiteral("Het lid ") + lidnummer +
                                                       QStringLiteral(" heeft geen items ontleend."));
        Verlengingen uit;
        uit.lid = lidnummer;
        uit.naam = lid->volledigeNaam();
        for (const LeningRij& rij : open) {
            if (const auto nee = waaromNietVerlengen(rij, vandaag))
                uit.geweigerd.append({rij.id, rij.nummer, rij.titel, *nee});
            else
                uit.verlengd.append(verlengRij(rij, vandaag));
        }
        return uit;
    });
}

// Builds the message for staff: the renewed items under a heading, then the refused ones with
// their reasons.
QString Balie::Verlengingen::samenvatting() const
{
    const QString wie = lid + QStringLiteral(" (") + naam + QLatin1Char(')');
    QStringList regels;
    if (verlengd.isEmpty()) {
        regels << QStringLiteral("Geen enkel item van ") + wie + QStringLiteral(" werd verlengd :");
    } else {
        // One date can stand for the whole list, because verlengAlles renews every loan from the
        // same day with the same term.
        regels << aantalItems(int(verlengd.size())) + QStringLiteral(" van ") + wie +
                      (verlengd.size() == 1 ? QStringLiteral(" werd") : QStringLiteral(" werden")) +
                      QStringLiteral(" verlengd tot ") + Omzetten::datumKort(verlengd.first().datumTerug) +
                      QStringLiteral(" :");
        for (const Verlenging& v : verlengd)
            regels << QStringLiteral("   ") + v.item + QStringLiteral("  ") + v.titel;
    }
    if (!geweigerd.isEmpty()) {
        // The blank line and second heading are needed only after a list of renewed items;
        // otherwise the first line has already said that nothing was renewed.
        if (!verlengd.isEmpty())
            regels << QString()
                   << QStringLiteral("Niet verlengd (") + aantalItems(int(geweigerd.size())) +
                          QStringLiteral(") :");
        // The reason already names the item, so its number is not put in front again.
        for (const NietVerlengd& n : geweigerd)
            regels << QStringLiteral("   ") + n.reden.omschrijving;
    }
    return regels.join(QLatin1Char('\n'));
}
