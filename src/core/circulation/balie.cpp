#include "circulation/balie.h"

#include "circulation/boeteregels.h"
#include "common/lidgeld.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/omzetten.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/transactie.h"
#include "data/verbinding.h"
#include "services/klok.h"

namespace {

const QString kLid = QStringLiteral("SELECT * FROM tblLeden WHERE [Lidnummer] = ?");
const QString kLidVanId = QStringLiteral("SELECT * FROM tblLeden WHERE _rowid_ = ?");
const QString kItem = QStringLiteral("SELECT * FROM tblBoeken WHERE [Nummer] = ?");
const QString kItemVanId = QStringLiteral("SELECT * FROM tblBoeken WHERE _rowid_ = ?");
const QString kNieuweLening = QStringLiteral("SELECT * FROM tblTransacties WHERE 0");
const QString kLening = QStringLiteral("SELECT * FROM tblTransacties WHERE _rowid_ = ?");
const QString kOpenVanItem =
    QStringLiteral("SELECT * FROM tblTransacties WHERE [Nummer] = ? AND [Ingeleverd] = 0");
// Open loans past their due date on the given day; a loan without one is due the loan period after
// it was lent.
const QString kTeLaatVanLid = QStringLiteral(
    "SELECT COUNT(*) AS Aantal FROM tblTransacties WHERE [Lidnummer] = ? AND [Ingeleverd] = 0 AND "
    "coalesce(date([DatumTerug]), date([UitleenDatum], printf('+%d days', ?))) < ?");
const QString kNieuweBetaling = QStringLiteral("SELECT * FROM tblBetalingen WHERE 0");

// Opens the row of `sql` for `sleutel`; false when the file holds none.
bool vind(Recordset& rs, const QString& sql, const QVariant& sleutel,
          Recordset::Slot slot = Recordset::Optimistisch)
{
    rs.open(sql, {sleutel}, slot);
    return rs.recordCount() > 0;
}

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

BalieFout alIngeleverd(const QString& item, const QString& lid)
{
    return fout(BalieFout::LeningIngeleverd, QStringLiteral("De uitlening van ") + item +
                                                 QStringLiteral(" aan ") + lid +
                                                 QStringLiteral(" werd al ingeleverd."));
}

BalieFout vanDatabase(const Fout& f)
{
    return BalieFout{BalieFout::Database, f.nummer(), f.omschrijving(), {}, 0};
}

int telling(Verbinding& v, const QString& sql, const QVariantList& parameters)
{
    Recordset rs(v);
    rs.open(sql, parameters, Recordset::AlleenLezen);
    return rs.waarde(QStringLiteral("Aantal")).toInt();
}

// The member's open loans as the file holds them now (inside the caller's transaction).
int openLeningen(Verbinding& v, const QString& lid)
{
    return telling(v, Sql::AantalOpenVanLid, {lid});
}

// On loan: its flag says so, or an open loan of it stands (a file may hold one without the flag).
bool isUitgeleend(Verbinding& v, const Recordset& item, const QString& nummer)
{
    Recordset open(v);
    open.open(kOpenVanItem, {nummer}, Recordset::AlleenLezen);
    return item.waarde(QStringLiteral("Uitgeleend")).toBool() || open.recordCount() > 0;
}

double bedrag(const Recordset& rs, const char* kolom)
{
    return rs.waarde(QString::fromLatin1(kolom)).toDouble(); // empty counts as 0
}

// Sums of amounts kept as binary fractions: 0,1 + 0,2 is stored as 0,3, not 0,30000000000000004.
double som(double bedrag)
{
    return Omzetten::rondBankiers(bedrag, 10);
}

// The payment kept for the cash book, in the caller's transaction.
void noteerBetaling(Verbinding& v, const Recordset& lid, const QString& soort, double bedrag)
{
    Recordset b(v);
    b.open(kNieuweBetaling);
    b.addNew();
    b.zetWaarde(QStringLiteral("Tijdstip"), Klok::nu().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    b.zetWaarde(QStringLiteral("Lidnummer"), lid.waarde(QStringLiteral("Lidnummer")));
    b.zetWaarde(QStringLiteral("NaamLid"),
                lid.tekst(QStringLiteral("Naam")) + QLatin1Char(' ') + lid.tekst(QStringLiteral("Voornaam")));
    b.zetWaarde(QStringLiteral("Soort"), soort);
    b.zetWaarde(QStringLiteral("Bedrag"), bedrag);
    b.update();
}

// One step of the desk in its own transaction; the file's failure comes back as the desk's.
template <typename T, typename Stap> Uitkomst<T> inEenTransactie(Verbinding& v, Stap stap)
{
    return ::inEenTransactie(v, stap, vanDatabase);
}

// A read of the desk outside a transaction; the file's failure comes back as the desk's.
template <typename T, typename Stap> Uitkomst<T> gelezen(Stap stap)
{
    try {
        return stap();
    } catch (const Fout& f) {
        return vanDatabase(f);
    }
}

} // namespace

Uitkomst<Balie::Lid> Balie::lidUit(const Recordset& rs, const QDate& vandaag)
{
    Lid l;
    l.lidnummer = rs.tekst(QStringLiteral("Lidnummer"));
    l.naam = rs.tekst(QStringLiteral("Naam")) + QLatin1Char(' ') + rs.tekst(QStringLiteral("Voornaam"));
    l.status = rs.tekst(QStringLiteral("Status"));
    l.schuld = bedrag(rs, "Schuld");
    l.lidgeld = bedrag(rs, "Lidgeld");
    l.betaald2 = rs.waarde(QStringLiteral("Betaald2")).toBool();
    l.datumVerlopen = rs.waarde(QStringLiteral("DatumVerlopen")).toDate();
    l.aantalOntleend = openLeningen(m_v, l.lidnummer);
    // Late: past the due date, as a return today would count it.
    l.aantalTeLaat =
        telling(m_v, kTeLaatVanLid, {l.lidnummer, m_inst.uitleenTermijn(), Omzetten::datumOpslag(vandaag)});
    return l;
}

Uitkomst<Balie::Lid> Balie::lid(qint64 id, const QDate& vandaag)
{
    return gelezen<Lid>([&]() -> Uitkomst<Lid> {
        Recordset rs(m_v);
        if (!vind(rs, kLidVanId, id, Recordset::AlleenLezen))
            return fout(BalieFout::LidOnbekend, QStringLiteral("Dit lid bestaat niet meer."));
        return lidUit(rs, vandaag);
    });
}

Uitkomst<Balie::Lid> Balie::lid(const QString& lidnummer, const QDate& vandaag)
{
    return gelezen<Lid>([&]() -> Uitkomst<Lid> {
        Recordset rs(m_v);
        if (!vind(rs, kLid, lidnummer, Recordset::AlleenLezen))
            return lidOnbekend(lidnummer);
        return lidUit(rs, vandaag);
    });
}

Uitkomst<Balie::Item> Balie::item(qint64 id)
{
    return gelezen<Item>([&]() -> Uitkomst<Item> {
        Recordset rs(m_v);
        if (!vind(rs, kItemVanId, id, Recordset::AlleenLezen))
            return fout(BalieFout::ItemOnbekend, QStringLiteral("Dit item bestaat niet meer."));
        Item i;
        i.nummer = rs.tekst(QStringLiteral("Nummer"));
        i.titel = rs.tekst(QStringLiteral("Titel"));
        i.aard = rs.tekst(QStringLiteral("Aard"));
        i.uitgeleend = isUitgeleend(m_v, rs, i.nummer);
        return i;
    });
}

Uitkomst<Balie::Uitlening> Balie::leen(const QString& lidnummer, const QString& itemnummer,
                                       const QDate& vandaag)
{
    const int maxAantal = m_inst.maxAantal();
    return inEenTransactie<Uitlening>(m_v, [&]() -> Uitkomst<Uitlening> {
        Recordset lid(m_v);
        if (!vind(lid, kLid, lidnummer))
            return lidOnbekend(lidnummer);
        Recordset item(m_v);
        if (!vind(item, kItem, itemnummer))
            return itemOnbekend(itemnummer);
        if (isUitgeleend(m_v, item, itemnummer))
            return fout(BalieFout::ItemUitgeleend,
                        QStringLiteral("Het item ") + itemnummer + QStringLiteral(" is al uitgeleend."));
        const int aantal = openLeningen(m_v, lidnummer);
        if (aantal + 1 > maxAantal) {
            BalieFout f = fout(BalieFout::MaximumBereikt,
                               QStringLiteral("Er mogen slechts %1 items ontleend worden.").arg(maxAantal));
            f.aantal = aantal;
            return f;
        }

        Recordset lening(m_v);
        lening.open(kNieuweLening);
        lening.addNew();
        lening.zetWaarde(QStringLiteral("Nummer"), itemnummer);
        lening.zetWaarde(QStringLiteral("Lidnummer"), lidnummer);
        const QDate terug = vandaag.addDays(m_inst.uitleenTermijn());
        lening.zetWaarde(QStringLiteral("UitleenDatum"), vandaag);
        lening.zetWaarde(QStringLiteral("DatumTerug"), terug);
        lening.zetWaarde(QStringLiteral("NaamLid"), lid.tekst(QStringLiteral("Naam")) + QLatin1Char(' ') +
                                                        lid.tekst(QStringLiteral("Voornaam")));
        lening.zetWaarde(QStringLiteral("Titel"), item.waarde(QStringLiteral("Titel")));
        lening.zetWaarde(QStringLiteral("Aard"), item.waarde(QStringLiteral("Aard")));
        lening.zetWaarde(QStringLiteral("Status"), lid.waarde(QStringLiteral("Status")));
        lening.update();

        item.zetWaarde(QStringLiteral("Uitgeleend"), true);
        item.update();
        lid.zetWaarde(QStringLiteral("AantalOntleend"), aantal + 1);
        lid.update();
        return Uitlening{aantal + 1, terug};
    });
}

Uitkomst<Balie::Lening> Balie::openLening(qint64 id)
{
    return gelezen<Lening>([&]() -> Uitkomst<Lening> {
        Recordset rs(m_v);
        if (!vind(rs, kLening, id, Recordset::AlleenLezen))
            return fout(BalieFout::LeningOnbekend, QStringLiteral("Deze uitlening bestaat niet meer."));
        Lening l;
        l.id = id;
        l.item = rs.tekst(QStringLiteral("Nummer"));
        l.lid = rs.tekst(QStringLiteral("Lidnummer"));
        l.naamLid = rs.tekst(QStringLiteral("NaamLid"));
        l.titel = rs.tekst(QStringLiteral("Titel"));
        l.aard = rs.tekst(QStringLiteral("Aard"));
        l.status = rs.tekst(QStringLiteral("Status"));
        l.uitleenDatum = rs.waarde(QStringLiteral("UitleenDatum")).toDate();
        l.datumTerug = rs.waarde(QStringLiteral("DatumTerug")).toDate();
        l.verlengd = rs.waarde(QStringLiteral("Verlengd")).toInt();
        if (rs.waarde(QStringLiteral("Ingeleverd")).toBool())
            return alIngeleverd(l.item, l.lid);
        Recordset lid(m_v);
        lid.open(kLid, {l.lid}, Recordset::AlleenLezen);
        l.lidBestaat = lid.recordCount() > 0;
        if (l.lidBestaat) {
            l.aantalOntleend = lid.tekst(QStringLiteral("AantalOntleend"));
            l.schuld = bedrag(lid, "Schuld");
        }
        Recordset item(m_v);
        item.open(kItem, {l.item}, Recordset::AlleenLezen);
        if (item.recordCount() > 0) {
            l.aantal = item.tekst(QStringLiteral("Aantal"));
            l.prijs = bedrag(item, "Prijs");
        }
        return l;
    });
}

Uitkomst<Balie::Lening> Balie::openLeningVanItem(const QString& itemnummer)
{
    const auto id = gelezen<qint64>([&]() -> Uitkomst<qint64> {
        // As staff type or scan it: in capitals or not, with or without the dash.
        Recordset open(m_v);
        open.open(QStringLiteral("SELECT * FROM tblTransacties WHERE [Ingeleverd] = 0 AND "
                                 "upper(replace([Nummer], '-', '')) = upper(replace(?, '-', '')) "
                                 "ORDER BY [Nummer] = ? DESC"),
                  {itemnummer, itemnummer}, Recordset::AlleenLezen);
        if (open.recordCount() == 0)
            return fout(BalieFout::LeningOnbekend,
                        QStringLiteral("Het item ") + itemnummer + QStringLiteral(" is niet uitgeleend."));
        return open.rowid();
    });
    if (!id)
        return id.fout();
    return openLening(*id);
}

QDate Balie::vervaldatum(const Lening& lening) const
{
    if (lening.datumTerug.isValid())
        return lening.datumTerug;
    return lening.uitleenDatum.isValid() ? lening.uitleenDatum.addDays(m_inst.uitleenTermijn()) : QDate();
}

Balie::Boetes Balie::boetes(const Lening& lening, int toestand, const QDate& datum) const
{
    Boetes b;
    b.dagenTeLaat = Boeteregels::dagenTeLaat(vervaldatum(lening), datum);
    // The status stored with the loan decides, as it was when the item was lent.
    const int status = Boeteregels::statusIndex(lening.status);
    const bool betaalt = status >= 0 && m_inst.boeteVoorStatus(status);
    const double tarief = Boeteregels::tariefPerDag(Boeteregels::tarieven(m_inst), lening.aard);
    b.laat = Boeteregels::lateBoete(b.dagenTeLaat, tarief, betaalt);
    const int procent = Boeteregels::percentages(m_inst).voor(toestand, Boeteregels::aardIndex(lening.aard));
    b.toestand = toestand == Boeteregels::InOrde ? 0 : Boeteregels::toestandBoete(procent, lening.prijs);
    return b;
}

Uitkomst<Balie::Inlevering> Balie::leverIn(qint64 id, int toestand, const QDate& datum)
{
    return inEenTransactie<Inlevering>(m_v, [&]() -> Uitkomst<Inlevering> {
        Recordset lening(m_v);
        if (!vind(lening, kLening, id))
            return fout(BalieFout::LeningOnbekend, QStringLiteral("Deze uitlening bestaat niet meer."));
        Lening l;
        l.id = id;
        l.item = lening.tekst(QStringLiteral("Nummer"));
        l.lid = lening.tekst(QStringLiteral("Lidnummer"));
        l.aard = lening.tekst(QStringLiteral("Aard"));
        l.status = lening.tekst(QStringLiteral("Status"));
        l.uitleenDatum = lening.waarde(QStringLiteral("UitleenDatum")).toDate();
        l.datumTerug = lening.waarde(QStringLiteral("DatumTerug")).toDate();
        if (lening.waarde(QStringLiteral("Ingeleverd")).toBool())
            return alIngeleverd(l.item, l.lid);
        Recordset open(m_v);
        open.open(kOpenVanItem, {l.item});
        for (int rij = 1; rij <= open.recordCount(); ++rij) {
            open.setAbsolutePosition(rij);
            if (open.rowid() != id)
                return fout(BalieFout::ItemBijAnder,
                            QStringLiteral("Het item ") + l.item + QStringLiteral(" is nu uitgeleend aan ") +
                                open.tekst(QStringLiteral("Lidnummer")) + QStringLiteral("."));
        }
        Recordset item(m_v);
        if (!vind(item, kItem, l.item))
            return itemOnbekend(l.item);
        l.prijs = bedrag(item, "Prijs");
        // A member may be deleted while holding items: the loan keeps the number, the item still
        // comes back, and only the member's own row is not there to be written.
        Recordset lid(m_v);
        const bool lidBestaat = vind(lid, kLid, l.lid);

        Inlevering uit{l.item, l.lid, 0, lidBestaat, boetes(l, toestand, datum), 0};
        lening.zetWaarde(QStringLiteral("Ingeleverd"), true);
        lening.zetWaarde(QStringLiteral("DatumIngeleverd"), datum);
        lening.update();
        item.zetWaarde(QStringLiteral("Uitgeleend"), false);
        item.update();
        uit.aantalOntleend = openLeningen(m_v, l.lid);
        if (lidBestaat) {
            uit.schuld = som(bedrag(lid, "Schuld") + uit.boetes.totaal());
            lid.zetWaarde(QStringLiteral("AantalOntleend"), uit.aantalOntleend);
            lid.zetWaarde(QStringLiteral("Schuld"), uit.schuld);
            lid.update();
        }
        return uit;
    });
}

Uitkomst<Balie::LidgeldBetaling> Balie::betaalLidgeld(const QString& lidnummer, const QDate& vandaag)
{
    return inEenTransactie<LidgeldBetaling>(m_v, [&]() -> Uitkomst<LidgeldBetaling> {
        Recordset lid(m_v);
        if (!vind(lid, kLid, lidnummer))
            return lidOnbekend(lidnummer);
        const double lidgeld = bedrag(lid, "Lidgeld");
        const QDate verloopt = lid.waarde(QStringLiteral("DatumVerlopen")).toDate();
        // What is due follows from the row as it is now, not from what a screen showed: a fee
        // paid at another desk meanwhile is not paid twice.
        const QString woord = Lidgeld::BepaalLidgeldStatus(
            lidgeld, lid.waarde(QStringLiteral("Betaald2")).toBool(), verloopt, vandaag);
        if (!Lidgeld::moetBetalen(woord))
            return fout(BalieFout::NietsVerschuldigd,
                        QStringLiteral("Het lidgeld van ") + lidnummer + QStringLiteral(" is in orde."));
        lid.zetWaarde(QStringLiteral("Betaald2"), true);
        if (woord == Lidgeld::TeVernieuwen)
            lid.zetWaarde(QStringLiteral("DatumVerlopen"), Lidgeld::volgendeVervaldatum(verloopt));
        lid.update();
        noteerBetaling(m_v, lid, QStringLiteral("Lidgeld"), lidgeld);
        LidgeldBetaling stand;
        stand.lidgeld = lidgeld;
        stand.betaald2 = lid.waarde(QStringLiteral("Betaald2")).toBool();
        stand.datumVerlopen = lid.waarde(QStringLiteral("DatumVerlopen")).toDate();
        return stand;
    });
}

Uitkomst<Balie::Betaling> Balie::betaalBoete(const QString& lidnummer, double ontvangen)
{
    if (!(ontvangen >= 0))
        return fout(BalieFout::BedragOngeldig,
                    QStringLiteral("Het ontvangen bedrag kan niet negatief zijn."));
    return inEenTransactie<Betaling>(m_v, [&]() -> Uitkomst<Betaling> {
        Recordset lid(m_v);
        if (!vind(lid, kLid, lidnummer))
            return lidOnbekend(lidnummer);
        Betaling b;
        b.schuldVoor = bedrag(lid, "Schuld");
        b.ontvangen = ontvangen;
        if (b.schuldVoor <= 0)
            return fout(BalieFout::NietsVerschuldigd, QStringLiteral("Het lid ") + lidnummer +
                                                          QStringLiteral(" heeft geen boete te betalen."));
        // Change is not kept: paying too much leaves nothing owed.
        b.nogTeBetalen = qMax(0.0, som(b.schuldVoor - ontvangen));
        lid.zetWaarde(QStringLiteral("Schuld"), b.nogTeBetalen);
        if (b.nogTeBetalen == 0)
            lid.zetWaarde(QStringLiteral("Betaald"), true);
        lid.update();
        // What came off the debt is what the desk keeps; change given back is not.
        if (const double betaald = som(b.schuldVoor - b.nogTeBetalen); betaald > 0)
            noteerBetaling(m_v, lid, QStringLiteral("Boete"), betaald);
        return b;
    });
}

namespace {

const QString kOpenVanLid = QStringLiteral(
    "SELECT * FROM tblTransacties WHERE [Lidnummer] = ? AND [Ingeleverd] = 0 ORDER BY [Nummer], _rowid_");

QString aantalItems(int n)
{
    return n == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(n);
}

} // namespace

std::optional<Weigering> Balie::waaromNietVerlengen(const Recordset& rs, const QDate& vandaag) const
{
    Lening l;
    l.item = rs.tekst(QStringLiteral("Nummer"));
    l.lid = rs.tekst(QStringLiteral("Lidnummer"));
    l.uitleenDatum = rs.waarde(QStringLiteral("UitleenDatum")).toDate();
    l.datumTerug = rs.waarde(QStringLiteral("DatumTerug")).toDate();
    if (rs.waarde(QStringLiteral("Ingeleverd")).toBool())
        return alIngeleverd(l.item, l.lid);
    const QString item = QStringLiteral("Het item ") + l.item;
    const QDate terug = vervaldatum(l);
    // A late loan is settled first: renewing it would wipe out the fine it already owes.
    if (terug.isValid() && terug < vandaag)
        return fout(Weigering::LeningTeLaat,
                    item + QStringLiteral(" is te laat (in te leveren op ") + Omzetten::datumKort(terug) +
                        QStringLiteral(") en kan niet verlengd worden: het moet eerst ingeleverd en de "
                                       "boete betaald worden."));
    const int max = m_inst.maxVerlengingen();
    const int verlengd = rs.waarde(QStringLiteral("Verlengd")).toInt();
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
    return std::nullopt;
}

Balie::Verlenging Balie::verlengRij(Recordset& rs, const QDate& vandaag)
{
    Verlenging v;
    v.id = rs.rowid();
    v.item = rs.tekst(QStringLiteral("Nummer"));
    v.titel = rs.tekst(QStringLiteral("Titel"));
    v.aard = rs.tekst(QStringLiteral("Aard"));
    v.datumTerug = vandaag.addDays(m_inst.uitleenTermijn());
    v.verlengd = rs.waarde(QStringLiteral("Verlengd")).toInt() + 1;
    rs.zetWaarde(QStringLiteral("DatumTerug"), v.datumTerug);
    rs.zetWaarde(QStringLiteral("Verlengd"), v.verlengd);
    rs.update();
    return v;
}

Uitkomst<Balie::Verlenging> Balie::verleng(qint64 id, const QDate& vandaag)
{
    return inEenTransactie<Verlenging>(m_v, [&]() -> Uitkomst<Verlenging> {
        Recordset lening(m_v);
        if (!vind(lening, kLening, id))
            return fout(BalieFout::LeningOnbekend, QStringLiteral("Deze uitlening bestaat niet meer."));
        if (const auto nee = waaromNietVerlengen(lening, vandaag))
            return *nee;
        // A member deleted while holding the item can only bring it back.
        const QString lid = lening.tekst(QStringLiteral("Lidnummer"));
        Recordset rij(m_v);
        if (!vind(rij, kLid, lid, Recordset::AlleenLezen))
            return fout(BalieFout::LidOnbekend, QStringLiteral("Het lid ") + lid +
                                                    QStringLiteral(" bestaat niet meer: het item kan alleen "
                                                                   "ingeleverd worden."));
        return verlengRij(lening, vandaag);
    });
}

Uitkomst<Balie::Verlengingen> Balie::verlengAlles(const QString& lidnummer, const QDate& vandaag)
{
    return inEenTransactie<Verlengingen>(m_v, [&]() -> Uitkomst<Verlengingen> {
        Recordset lid(m_v);
        if (!vind(lid, kLid, lidnummer, Recordset::AlleenLezen))
            return lidOnbekend(lidnummer);
        Recordset open(m_v);
        open.open(kOpenVanLid, {lidnummer});
        if (open.recordCount() == 0)
            return fout(BalieFout::LeningOnbekend, QStringLiteral("Het lid ") + lidnummer +
                                                       QStringLiteral(" heeft geen items ontleend."));
        Verlengingen uit;
        uit.lid = lidnummer;
        uit.naam =
            lid.tekst(QStringLiteral("Naam")) + QLatin1Char(' ') + lid.tekst(QStringLiteral("Voornaam"));
        for (int rij = 1; rij <= open.recordCount(); ++rij) {
            open.setAbsolutePosition(rij);
            if (const auto nee = waaromNietVerlengen(open, vandaag))
                uit.geweigerd.append({open.rowid(), open.tekst(QStringLiteral("Nummer")),
                                      open.tekst(QStringLiteral("Titel")), *nee});
            else
                uit.verlengd.append(verlengRij(open, vandaag));
        }
        return uit;
    });
}

QString Balie::Verlengingen::samenvatting() const
{
    const QString wie = lid + QStringLiteral(" (") + naam + QLatin1Char(')');
    QStringList regels;
    if (verlengd.isEmpty()) {
        regels << QStringLiteral("Geen enkel item van ") + wie + QStringLiteral(" werd verlengd :");
    } else {
        regels << aantalItems(int(verlengd.size())) + QStringLiteral(" van ") + wie +
                      (verlengd.size() == 1 ? QStringLiteral(" werd") : QStringLiteral(" werden")) +
                      QStringLiteral(" verlengd tot ") + Omzetten::datumKort(verlengd.first().datumTerug) +
                      QStringLiteral(" :");
        for (const Verlenging& v : verlengd)
            regels << QStringLiteral("   ") + v.item + QStringLiteral("  ") + v.titel;
    }
    if (!geweigerd.isEmpty()) {
        if (!verlengd.isEmpty())
            regels << QString()
                   << QStringLiteral("Niet verlengd (") + aantalItems(int(geweigerd.size())) +
                          QStringLiteral(") :");
        for (const NietVerlengd& n : geweigerd)
            regels << QStringLiteral("   ") + n.reden.omschrijving;
    }
    return regels.join(QLatin1Char('\n'));
}
