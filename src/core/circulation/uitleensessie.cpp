/*
 * Holds the state of one lending desk: a copy of the chosen member, a copy of the chosen item and
 * the lines of the last receipt. Each action asks a newly built Balie to do the work, then brings
 * these copies up to date from its answer and signals the screen. A member and an item must both
 * be chosen before lending, and the member comes first because choosing one clears the item.
 */
#include "circulation/uitleensessie.h"

#include "circulation/bonnen.h"
#include "common/lidgeld.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "services/klok.h"

UitleenSessie::UitleenSessie(Opslag& opslag, const Instellingen& instellingen, QObject* parent)
    : QObject(parent), m_o(opslag), m_inst(instellingen)
{
}

// The session holds references to the store and the settings, so both must outlive it.
Balie UitleenSessie::balie() const
{
    return Balie(m_o, m_inst);
}

QString UitleenSessie::lidgeldWoord() const
{
    if (!m_lid)
        return QString();
    // Judges the copy of the member against today's date, so the word can change overnight without
    // a new read.
    return Lidgeld::BepaalLidgeldStatus(m_lid->lidgeld, m_lid->betaald2, m_lid->datumVerlopen,
                                        Klok::vandaag());
}

bool UitleenSessie::lidgeldTeBetalen() const
{
    return m_lid && Lidgeld::moetBetalen(lidgeldWoord());
}

int UitleenSessie::maximum() const
{
    return m_inst.maxAantal();
}

bool UitleenSessie::maximumBereikt() const
{
    // A count above the limit also qualifies: with a limit of 5, a member who has 6 items has
    // reached it.
    return m_lid && m_lid->aantalOntleend >= maximum();
}

QDate UitleenSessie::datumOntlenen() const
{
    return Klok::vandaag();
}

QDate UitleenSessie::datumInleveren() const
{
    return Klok::vandaag().addDays(m_inst.uitleenTermijn());
}

Uitkomst<Gedaan> UitleenSessie::kiesLid(qint64 id)
{
    const auto gelezen = balie().lid(id, Klok::vandaag());
    // On a refusal the earlier member, item and receipt stay as they were, and no signal is sent.
    if (!gelezen)
        return gelezen.fout();
    m_lid = *gelezen;
    m_item.reset();
    m_bon.clear();
    emit lidGewijzigd();
    emit itemGewijzigd();
    return Gedaan{};
}

Uitkomst<Gedaan> UitleenSessie::kiesItem(qint64 id)
{
    const auto gelezen = balie().item(id);
    if (!gelezen)
        return gelezen.fout();
    m_item = *gelezen;
    emit itemGewijzigd();
    return Gedaan{};
}

void UitleenSessie::wis()
{
    m_lid.reset();
    m_bon.clear();
    emit lidGewijzigd();
    wisItem();
}

void UitleenSessie::wisItem()
{
    m_item.reset();
    emit itemGewijzigd();
}

Uitkomst<Balie::Uitlening> UitleenSessie::leen()
{
    if (!m_lid)
        return BalieFout{
            BalieFout::LidOnbekend, FoutGeenHuidigRecord, QStringLiteral("Kies eerst een lid."), {}, 0};
    if (!m_item)
        return BalieFout{
            BalieFout::ItemOnbekend, FoutGeenHuidigRecord, QStringLiteral("Kies eerst een item."), {}, 0};
    const auto uitkomst = balie().leen(m_lid->lidnummer, m_item->nummer, Klok::vandaag());
    if (uitkomst) {
        m_lid->aantalOntleend = uitkomst->aantalOntleend;
        wisItem();
    } else if (uitkomst.fout().soort == BalieFout::MaximumBereikt) {
        // The refusal carries the member's real count, so maximumBereikt() then agrees with the
        // file.
        m_lid->aantalOntleend = uitkomst.fout().aantal;
    } else if (uitkomst.fout().soort == BalieFout::ItemUitgeleend) {
        wisItem();
    }
    // Sent after a refusal by the desk as well, since the count may have changed. Other refusals
    // leave the item chosen.
    emit lidGewijzigd();
    return uitkomst;
}

Uitkomst<Balie::LidgeldBetaling> UitleenSessie::betaalLidgeld()
{
    if (!m_lid)
        return BalieFout{
            BalieFout::LidOnbekend, FoutGeenHuidigRecord, QStringLiteral("Kies eerst een lid."), {}, 0};
    // The clock is read once, so payment and receipt carry the same day even around midnight.
    const QDate vandaag = Klok::vandaag();
    const auto uitkomst = balie().betaalLidgeld(m_lid->lidnummer, vandaag);
    if (uitkomst) {
        m_lid->lidgeld = uitkomst->lidgeld;
        m_lid->betaald2 = uitkomst->betaald2;
        m_lid->datumVerlopen = uitkomst->datumVerlopen;
        m_bon = Bonnen::lidgeldBon(Bonnen::kop(m_inst), m_lid->naam, vandaag, uitkomst->lidgeld,
                                   m_inst.muntTeken());
    } else if (uitkomst.fout().soort == BalieFout::NietsVerschuldigd) {
        // Paid at another desk meanwhile: show the fee as the file has it now.
        if (const auto nu = balie().lid(m_lid->lidnummer, vandaag))
            m_lid = *nu;
    }
    emit lidGewijzigd();
    return uitkomst;
}
