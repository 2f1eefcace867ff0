#include "circulation/balie.h"

#include "common/lidgeld.h"
#include "data/fout.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/transactie.h"
#include "data/verbinding.h"

namespace {

const QString kLid = QStringLiteral("SELECT * FROM tblLeden WHERE [Lidnummer] = ?");
const QString kItem = QStringLiteral("SELECT * FROM tblBoeken WHERE [Nummer] = ?");
const QString kNieuweLening = QStringLiteral("SELECT * FROM tblTransacties WHERE 0");
const QString kLening = QStringLiteral("SELECT * FROM tblTransacties WHERE _rowid_ = ?");
const QString kOpenVanItem =
    QStringLiteral("SELECT * FROM tblTransacties WHERE [Nummer] = ? AND [Ingeleverd] = 0");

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

// The member's open loans as the file holds them now (inside the caller's transaction).
int openLeningen(Verbinding& v, const QString& lid)
{
    Recordset rs(v);
    rs.open(Sql::AantalOpenVanLid, {lid}, Recordset::AlleenLezen);
    return rs.waarde(QStringLiteral("Aantal")).toInt();
}

double bedrag(const Recordset& rs, const char* kolom)
{
    return rs.waarde(QString::fromLatin1(kolom)).toDouble(); // empty counts as 0
}

// One step of the desk in its own transaction; the file's failure comes back as the desk's.
template <typename T, typename Stap> Uitkomst<T> inEenTransactie(Verbinding& v, Stap stap)
{
    return ::inEenTransactie(v, stap, vanDatabase);
}

} // namespace

Uitkomst<Balie::Uitlening> Balie::leen(const QString& lidnummer, const QString& itemnummer,
                                       const QDate& vandaag, int maxAantal)
{
    return inEenTransactie<Uitlening>(m_v, [&]() -> Uitkomst<Uitlening> {
        Recordset lid(m_v);
        if (!vind(lid, kLid, lidnummer))
            return lidOnbekend(lidnummer);
        Recordset item(m_v);
        if (!vind(item, kItem, itemnummer))
            return itemOnbekend(itemnummer);
        Recordset open(m_v);
        open.open(kOpenVanItem, {itemnummer}, Recordset::AlleenLezen);
        if (item.waarde(QStringLiteral("Uitgeleend")).toBool() || open.recordCount() > 0)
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
        lening.zetWaarde(QStringLiteral("UitleenDatum"), vandaag);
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
        return Uitlening{aantal + 1};
    });
}

Uitkomst<Balie::Lening> Balie::openLening(qint64 id)
{
    try {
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
    } catch (const Fout& f) {
        return vanDatabase(f);
    }
}

Uitkomst<Balie::Inlevering> Balie::leverIn(qint64 id, double schuld)
{
    return inEenTransactie<Inlevering>(m_v, [&]() -> Uitkomst<Inlevering> {
        Recordset lening(m_v);
        if (!vind(lening, kLening, id))
            return fout(BalieFout::LeningOnbekend, QStringLiteral("Deze uitlening bestaat niet meer."));
        const QString itemnummer = lening.tekst(QStringLiteral("Nummer"));
        const QString lidnummer = lening.tekst(QStringLiteral("Lidnummer"));
        if (lening.waarde(QStringLiteral("Ingeleverd")).toBool())
            return alIngeleverd(itemnummer, lidnummer);
        Recordset open(m_v);
        open.open(kOpenVanItem, {itemnummer});
        for (int rij = 1; rij <= open.recordCount(); ++rij) {
            open.setAbsolutePosition(rij);
            if (open.rowid() != id)
                return fout(BalieFout::ItemBijAnder, QStringLiteral("Het item ") + itemnummer +
                                                         QStringLiteral(" is nu uitgeleend aan ") +
                                                         open.tekst(QStringLiteral("Lidnummer")) +
                                                         QStringLiteral("."));
        }
        Recordset item(m_v);
        if (!vind(item, kItem, itemnummer))
            return itemOnbekend(itemnummer);
        // A member may be deleted while holding items: the loan keeps the number, the item still
        // comes back, and only the member's own row is not there to be written.
        Recordset lid(m_v);
        const bool lidBestaat = vind(lid, kLid, lidnummer);

        lening.zetWaarde(QStringLiteral("Ingeleverd"), true);
        lening.update();
        item.zetWaarde(QStringLiteral("Uitgeleend"), false);
        item.update();
        const int aantal = openLeningen(m_v, lidnummer);
        if (lidBestaat) {
            lid.zetWaarde(QStringLiteral("AantalOntleend"), aantal);
            lid.zetWaarde(QStringLiteral("Schuld"), schuld);
            lid.update();
        }
        return Inlevering{itemnummer, lidnummer, aantal, lidBestaat};
    });
}

Uitkomst<Balie::LidgeldStand> Balie::betaalLidgeld(const QString& lidnummer, bool vernieuwen)
{
    return inEenTransactie<LidgeldStand>(m_v, [&]() -> Uitkomst<LidgeldStand> {
        Recordset lid(m_v);
        if (!vind(lid, kLid, lidnummer))
            return lidOnbekend(lidnummer);
        lid.zetWaarde(QStringLiteral("Betaald2"), true);
        const QDate verloopt = lid.waarde(QStringLiteral("DatumVerlopen")).toDate();
        if (vernieuwen && verloopt.isValid())
            lid.zetWaarde(QStringLiteral("DatumVerlopen"), Lidgeld::volgendeVervaldatum(verloopt));
        lid.update();
        LidgeldStand stand;
        stand.lidgeld = bedrag(lid, "Lidgeld");
        stand.betaald2 = lid.waarde(QStringLiteral("Betaald2")).toBool();
        stand.datumVerlopen = lid.waarde(QStringLiteral("DatumVerlopen")).toDate();
        return stand;
    });
}

Uitkomst<Balie::Betaald> Balie::betaalBoete(const QString& lidnummer, double nogTeBetalen)
{
    return inEenTransactie<Betaald>(m_v, [&]() -> Uitkomst<Betaald> {
        Recordset lid(m_v);
        if (!vind(lid, kLid, lidnummer))
            return lidOnbekend(lidnummer);
        lid.zetWaarde(QStringLiteral("Schuld"), nogTeBetalen);
        if (nogTeBetalen == 0)
            lid.zetWaarde(QStringLiteral("Betaald"), true);
        lid.update();
        return Betaald{nogTeBetalen};
    });
}
