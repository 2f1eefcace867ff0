/*
 * Keeps the state of one visit to the returning desk and moves it from step to step. kiesLening
 * shows a loan, leverIn or verleng completes it, and betaal can follow at any moment because it
 * works on the member's debt rather than on the loan shown. Reading and writing go through Balie,
 * and its outcomes are copied into the members before the signals tell listeners to look again.
 * The two fine sums grow over the returns of one member until a payment or another member clears
 * them.
 */
#include "circulation/inleversessie.h"

#include "circulation/boeteregels.h"
#include "circulation/bonnen.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "services/klok.h"

namespace {

// Drops the tiny remainders of binary fractions. 0.1 + 0.2 - 0.3 leaves about 0.00000000000000006,
// which would otherwise still count as a debt in the tests for m_schuld > 0.
double som(double bedrag)
{
    return Omzetten::rondBankiers(bedrag, 10);
}

} // namespace

// Both references are kept, so the store and the settings must outlive the session.
InleverSessie::InleverSessie(Opslag& opslag, const Instellingen& instellingen, QObject* parent)
    : QObject(parent), m_o(opslag), m_inst(instellingen)
{
}

Balie InleverSessie::balie() const
{
    return Balie(m_o, m_inst);
}

QDate InleverSessie::datumInleveren() const
{
    // Without a chosen date the day is asked for on each call, so a loan left on screen past
    // midnight counts to the new day.
    return m_datum.isValid() ? m_datum : Klok::vandaag();
}

// Before the return this is a forecast from the loan shown; afterwards it is what was really
// added, which can differ if the stored rows changed in between. A renewed loan gives no fines.
Balie::Boetes InleverSessie::boetes() const
{
    if (m_stap == Ingeleverd)
        return m_toegevoegd;
    if (m_stap == Gekozen)
        return balie().boetes(*m_lening, m_toestand, datumInleveren());
    return {};
}

QDate InleverSessie::vervaldatum() const
{
    return m_lening ? balie().vervaldatum(*m_lening) : QDate();
}

double InleverSessie::totaal() const
{
    // After the return m_schuld already contains the fines, so adding them again would count them
    // twice. A debt of 2.00 with fines of 1.50 gives 3.50 both before and after.
    return m_stap == Gekozen ? som(m_schuld + boetes().totaal()) : m_schuld;
}

Uitkomst<Balie::Lening> InleverSessie::leesLening(qint64 id) const
{
    return balie().openLening(id);
}

bool InleverSessie::vraagEerstTeBetalen(const Balie::Lening& l) const
{
    return !m_lid.isEmpty() && l.lid != m_lid && m_schuld > 0;
}

void InleverSessie::kiesLening(const Balie::Lening& l)
{
    // Only another member resets the fine sums, so several returns by one member end up on one
    // receipt. When the same member turns out to be deleted, m_schuld is left alone, since it is
    // then the only record of what is owed.
    if (l.lid != m_lid) {
        m_lid = l.lid;
        m_naam = l.naamLid;
        m_schuld = l.schuld;
        m_laat = m_toestandSom = 0;
        m_bon.clear();
    } else if (l.lidBestaat) {
        // The same member again: what they owe is what the file holds now, whoever wrote it.
        m_schuld = l.schuld;
    }
    m_lidBestaat = l.lidBestaat;
    m_lening = l;
    m_stap = Gekozen;
    // A new item starts without a condition fine, and on today.
    m_toestand = Boeteregels::InOrde;
    m_datum = QDate();
    emit leningGewijzigd();
    emit totaalGewijzigd();
}

void InleverSessie::kiesToestand(int toestand)
{
    // Once the loan is returned or renewed its condition can no longer change, as the fines shown
    // must stay those that were written.
    if (m_stap != Gekozen)
        return;
    m_toestand = toestand;
    emit leningGewijzigd();
    emit totaalGewijzigd();
}

void InleverSessie::kiesDatum(const QDate& dag)
{
    if (!dag.isValid())
        return;
    m_datum = qMin(dag, Klok::vandaag());
    emit leningGewijzigd();
    emit totaalGewijzigd();
}

// Only the loan is cleared. The member, the debt, the fine sums and the receipts stay, so the
// visit can go on to a payment or the next item.
void InleverSessie::wisLening()
{
    m_lening.reset();
    m_stap = Leeg;
    m_toestand = Boeteregels::InOrde;
    m_datum = QDate();
    m_toegevoegd = {};
    emit leningGewijzigd();
    emit totaalGewijzigd();
}

Uitkomst<Balie::Inlevering> InleverSessie::leverIn()
{
    if (m_stap != Gekozen)
        return BalieFout{BalieFout::LeningOnbekend,
                         FoutGeenHuidigRecord,
                         QStringLiteral("Kies eerst een item om in te leveren."),
                         {},
                         0};
    // The desk works the fines out again from the stored rows, which is why the amounts below come
    // from its outcome and not from boetes().
    const auto uitkomst = balie().leverIn(m_lening->id, m_toestand, datumInleveren());
    if (!uitkomst) {
        // Not returned, so its fines are not owed; it can be picked again.
        wisLening();
        return uitkomst;
    }
    const Balie::Inlevering& i = *uitkomst;
    m_toegevoegd = i.boetes;
    m_aantalNa = i.aantalOntleend;
    m_laat = som(m_laat + i.boetes.laat);
    m_toestandSom = som(m_toestandSom + i.boetes.toestand);
    // With a member row the stored debt replaces ours, including changes made at other desks.
    // Without one, the fines are added here.
    if (i.lidBestaat) {
        m_schuld = i.schuld;
    } else {
        m_lidBestaat = false;
        m_schuld = som(m_schuld + i.boetes.totaal());
    }
    m_stap = Ingeleverd;
    emit leningGewijzigd();
    emit totaalGewijzigd();
    return uitkomst;
}

Uitkomst<Balie::Betaling> InleverSessie::betaal(double ontvangen)
{
    // Written as a negation so that NaN, for which every comparison is false, is refused as well.
    if (!(ontvangen >= 0))
        return BalieFout{BalieFout::BedragOngeldig,
                         FoutGeenHuidigRecord,
                         QStringLiteral("Het ontvangen bedrag kan niet negatief zijn."),
                         {},
                         0};
    Balie::Betaling b;
    // The order of the two tests matters: a member found to be deleted in this block falls through
    // to the next one, where the payment is settled against m_schuld.
    if (m_lidBestaat) {
        const auto uitkomst = balie().betaalBoete(m_lid, ontvangen);
        if (!uitkomst && uitkomst.fout().soort == BalieFout::LidOnbekend) {
            // Deleted meanwhile: the money is received all the same, there is only no row to
            // keep what is still owed in.
            m_lidBestaat = false;
        } else if (!uitkomst) {
            if (uitkomst.fout().soort == BalieFout::NietsVerschuldigd) {
                // The debt is already gone from the file, so the sums go too; otherwise a later
                // receipt would list fines that no longer stand.
                m_schuld = 0;
                m_laat = m_toestandSom = 0;
                emit totaalGewijzigd();
            }
            return uitkomst;
        } else {
            b = *uitkomst;
        }
    }
    if (!m_lidBestaat) {
        b.schuldVoor = m_schuld;
        b.ontvangen = ontvangen;
        // Receiving 5.00 for a debt of 3.50 leaves 0, not a credit of 1.50.
        b.nogTeBetalen = qMax(0.0, som(m_schuld - ontvangen));
    }

    Bonnen::Boetebetaling bon;
    bon.naam = m_naam;
    bon.datum = Klok::vandaag();
    bon.laat = m_laat;
    bon.toestand = m_toestandSom;
    // Whatever the returns of this visit do not explain is earlier debt: 7.00 owed less 1.50 late
    // and 3.50 condition fines leaves 2.00. It stops at 0 because part of these fines may have
    // been paid elsewhere, leaving the debt smaller than the sums.
    bon.vorigeSchuld = qMax(0.0, som(b.schuldVoor - m_laat - m_toestandSom));
    bon.totaal = b.schuldVoor;
    bon.ontvangen = b.ontvangen;
    bon.nogTeBetalen = b.nogTeBetalen;
    m_bon = Bonnen::boeteBon(Bonnen::kop(m_inst), bon, m_inst.muntTeken());

    // What is left is owed from now on as an earlier debt.
    m_schuld = b.nogTeBetalen;
    m_laat = m_toestandSom = 0;
    emit totaalGewijzigd();
    return b;
}

// Needs a loan to be shown, as m_lening is read without a test. Any failure to read it clears the
// loan; a success leaves the step and m_schuld as they were.
void InleverSessie::herlees()
{
    const auto l = balie().openLening(m_lening->id);
    if (!l) {
        wisLening();
        return;
    }
    // The condition and return date chosen stay; only what the file says about the loan is new.
    m_lening = *l;
    m_lidBestaat = l->lidBestaat;
    emit leningGewijzigd();
    emit totaalGewijzigd();
}

void InleverSessie::maakVerlengBon(const QList<Balie::Verlenging>& verlengd)
{
    QList<Bonnen::Verlengd> items;
    for (const Balie::Verlenging& v : verlengd)
        items.append({v.item, v.titel, v.datumTerug});
    m_verlengBon = Bonnen::verlengBon(Bonnen::kop(m_inst), m_naam, Klok::vandaag(), items);
}

Uitkomst<Balie::Verlenging> InleverSessie::verleng()
{
    if (m_stap != Gekozen)
        return BalieFout{BalieFout::LeningOnbekend,
                         FoutGeenHuidigRecord,
                         QStringLiteral("Kies eerst een item om te verlengen."),
                         {},
                         0};
    const auto uitkomst = balie().verleng(m_lening->id, Klok::vandaag());
    if (!uitkomst) {
        // A database failure says nothing about the loan, so what is shown stays. Other refusals
        // may mean that the row has changed.
        if (uitkomst.fout().soort != BalieFout::Database)
            herlees();
        return uitkomst;
    }
    m_lening->datumTerug = uitkomst->datumTerug;
    m_lening->verlengd = uitkomst->verlengd;
    // Leaving Gekozen blocks a return or second renewal until the loan is picked again.
    m_stap = Verlengd;
    maakVerlengBon({*uitkomst});
    emit leningGewijzigd();
    emit totaalGewijzigd();
    return uitkomst;
}

Uitkomst<Balie::Verlengingen> InleverSessie::verlengAlles()
{
    // No loan has to be shown for this; a known member who still exists is enough.
    if (!kanAllesVerlengen())
        return BalieFout{BalieFout::LidOnbekend,
                         FoutGeenHuidigRecord,
                         QStringLiteral("Kies eerst een item van het lid."),
                         {},
                         0};
    const auto uitkomst = balie().verlengAlles(m_lid, Klok::vandaag());
    if (!uitkomst) {
        if (uitkomst.fout().soort == BalieFout::LidOnbekend) {
            m_lidBestaat = false;
            emit leningGewijzigd();
        }
        return uitkomst;
    }
    if (m_stap == Gekozen) {
        // The loan shown was among them: renewed, or left as the file holds it now.
        herlees();
        // The step is tested before m_lening is read, because herlees may have just cleared the
        // loan.
        for (const Balie::Verlenging& v : uitkomst->verlengd)
            if (m_stap == Gekozen && v.id == m_lening->id) {
                m_stap = Verlengd;
                emit leningGewijzigd();
                emit totaalGewijzigd();
            }
    }
    // When every loan was refused, the receipt of the previous renewal is kept.
    if (!uitkomst->verlengd.isEmpty())
        maakVerlengBon(uitkomst->verlengd);
    return uitkomst;
}
