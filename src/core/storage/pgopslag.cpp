#include "storage/pgopslag.h"

#include "storage/pgschema.h"
#include "storage/pgverbinding.h"

#include <charconv>

namespace {

// The columns the desk reads, named so that a member's photo never travels with a desk step.
const QString kLidKolommen = QStringLiteral("ID, Lidnummer, Naam, Voornaam, Status, AantalOntleend, Schuld, "
                                            "Lidgeld, Betaald, Betaald2, DatumVerlopen");
const QString kItemKolommen = QStringLiteral("ID, Nummer, Titel, Aard, Prijs, Aantal, Uitgeleend");
const QString kLeningKolommen =
    QStringLiteral("ID, Nummer, Lidnummer, NaamLid, Titel, Aard, Status, UitleenDatum, DatumTerug, "
                   "DatumIngeleverd, Ingeleverd, Verlengd");

QString voorWijziging(Opslag::Lees lees)
{
    return lees == Opslag::Lees::VoorWijziging ? QStringLiteral(" FOR UPDATE") : QString();
}

QByteArray naamVoor(const char* naam, Opslag::Lees lees)
{
    return QByteArray("opslag_") + naam + (lees == Opslag::Lees::VoorWijziging ? "_slot" : "");
}

// A text column, empty (NULL) kept apart from an empty text.
QString tekst(const Pg::Resultaat& r, int rij, int kolom)
{
    if (r.isNull(rij, kolom))
        return QString();
    const QString t = r.tekst(rij, kolom);
    return t.isNull() ? QString::fromLatin1("") : t;
}

std::optional<int> geheel(const Pg::Resultaat& r, int rij, int kolom)
{
    if (r.isNull(rij, kolom))
        return std::nullopt;
    return int(r.getal(rij, kolom));
}

// Empty counts as 0; a flag is set by any value other than 0, as the file's -1.
double bedrag(const Pg::Resultaat& r, int rij, int kolom)
{
    return r.waarde(rij, kolom).toDouble();
}

bool vlag(const Pg::Resultaat& r, int rij, int kolom)
{
    return !r.isNull(rij, kolom) && r.getal(rij, kolom) != 0;
}

QDate datum(const Pg::Resultaat& r, int rij, int kolom)
{
    return r.waarde(rij, kolom).toDate();
}

Pg::Waarde alsTekst(const QString& t)
{
    return t.isNull() ? Pg::Waarde::null() : Pg::Waarde::tekst(t);
}

Pg::Waarde alsDatum(const QDate& d)
{
    return d.isValid() ? Pg::Waarde::tekst(d.toString(Qt::ISODate)) : Pg::Waarde::null();
}

// The shortest text that reads back as exactly the same double.
Pg::Waarde alsGetal(double d)
{
    char t[32];
    const auto [eind, ec] = std::to_chars(t, t + sizeof t, d);
    return Pg::Waarde::utf8(QByteArray(t, eind - t));
}

// As the file stores a flag: -1 for true.
Pg::Waarde alsVlag(bool v)
{
    return Pg::Waarde::getal(v ? -1 : 0);
}

LidRij lidUit(const Pg::Resultaat& r, int i)
{
    LidRij l;
    l.id = r.getal(i, 0);
    l.lidnummer = tekst(r, i, 1);
    l.naam = tekst(r, i, 2);
    l.voornaam = tekst(r, i, 3);
    l.status = tekst(r, i, 4);
    l.aantalOntleend = geheel(r, i, 5);
    l.schuld = bedrag(r, i, 6);
    l.lidgeld = bedrag(r, i, 7);
    l.betaald = vlag(r, i, 8);
    l.betaald2 = vlag(r, i, 9);
    l.datumVerlopen = datum(r, i, 10);
    return l;
}

ItemRij itemUit(const Pg::Resultaat& r, int i)
{
    ItemRij it;
    it.id = r.getal(i, 0);
    it.nummer = tekst(r, i, 1);
    it.titel = tekst(r, i, 2);
    it.aard = tekst(r, i, 3);
    it.prijs = bedrag(r, i, 4);
    it.aantal = geheel(r, i, 5);
    it.uitgeleend = vlag(r, i, 6);
    return it;
}

LeningRij leningUit(const Pg::Resultaat& r, int i)
{
    LeningRij l;
    l.id = r.getal(i, 0);
    l.nummer = tekst(r, i, 1);
    l.lidnummer = tekst(r, i, 2);
    l.naamLid = tekst(r, i, 3);
    l.titel = tekst(r, i, 4);
    l.aard = tekst(r, i, 5);
    l.status = tekst(r, i, 6);
    l.uitleenDatum = datum(r, i, 7);
    l.datumTerug = datum(r, i, 8);
    l.datumIngeleverd = datum(r, i, 9);
    l.ingeleverd = vlag(r, i, 10);
    l.verlengd = int(r.getal(i, 11));
    return l;
}

std::vector<LeningRij> leningenUit(const Pg::Resultaat& r)
{
    std::vector<LeningRij> uit;
    uit.reserve(std::size_t(r.rijen()));
    for (int i = 0; i < r.rijen(); ++i)
        uit.push_back(leningUit(r, i));
    return uit;
}

// A write that found no row: the row was deleted after the step read it.
void eisRij(const Pg::Resultaat& r)
{
    if (r.rijen() == 0)
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De rij bestaat niet meer."));
}

} // namespace

PgOpslag::PgOpslag(Pg::Verbinding& v) : m_v(v)
{
    zetSessie();
}

PgOpslag::PgOpslag(std::unique_ptr<Pg::Verbinding> v) : m_eigen(std::move(v)), m_v(*m_eigen)
{
    zetSessie();
}

PgOpslag::~PgOpslag() = default;

void PgOpslag::zetSessie()
{
    // Dates come back as yyyy-mm-dd and doubles with every digit, whatever the server's defaults.
    m_v.voerUit(QStringLiteral("SET DateStyle TO ISO, YMD"));
    m_v.voerUit(QStringLiteral("SET extra_float_digits TO 3"));
}

std::unique_ptr<PgOpslag> PgOpslag::open(const QString& connectiestring, QString& fout)
{
    auto v = std::make_unique<Pg::Verbinding>();
    if (!v->open(connectiestring)) {
        fout = v->fout();
        return nullptr;
    }
    try {
        const Pg::Resultaat versie =
            v->voerUit(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"),
                       {Pg::Waarde::tekst(QString::fromLatin1(PgSchema::VersieTabel).toLower())});
        if (versie.tekst(0, 0) != QLatin1String("t")) {
            fout = QStringLiteral("De database bevat geen bibliotheek. Kopieer er eerst een naartoe "
                                  "(lendix-tool naarserver).");
            return nullptr;
        }
        const Pg::Resultaat r = v->voerUit(
            QStringLiteral("SELECT max(Versie) FROM %1").arg(QLatin1String(PgSchema::VersieTabel)));
        if (r.isNull(0, 0) || r.getal(0, 0) != PgSchema::Versie) {
            fout = QStringLiteral("De bibliotheek op de server heeft versie %1; dit programma werkt met "
                                  "versie %2.")
                       .arg(r.tekst(0, 0))
                       .arg(PgSchema::Versie);
            return nullptr;
        }
        return std::make_unique<PgOpslag>(std::move(v));
    } catch (const Fout& f) {
        fout = f.omschrijving();
        return nullptr;
    }
}

Pg::Resultaat PgOpslag::voer(const QByteArray& naam, const QString& sql, const QList<Pg::Waarde>& waarden)
{
    if (!m_voorbereid.contains(naam)) {
        m_v.bereidVoor(naam, sql);
        m_voorbereid.insert(naam);
    }
    return m_v.voerUitVoorbereid(naam, waarden);
}

void PgOpslag::begin()
{
    if (m_eenheid)
        throw Fout(FoutTransactie, QStringLiteral("Er loopt al een transactie."));
    m_eenheid = std::make_unique<Pg::Transactie>(m_v);
}

void PgOpslag::commit()
{
    if (!m_eenheid)
        throw Fout(FoutTransactie, QStringLiteral("Er loopt geen transactie."));
    // Over, also when the server refuses the commit: it rolled back then.
    const auto eenheid = std::move(m_eenheid);
    eenheid->commit();
}

void PgOpslag::rollback()
{
    if (!m_eenheid)
        throw Fout(FoutTransactie, QStringLiteral("Er loopt geen transactie."));
    m_eenheid.reset(); // rolls back
}

bool PgOpslag::inEenheid() const
{
    return m_eenheid != nullptr;
}

QHash<QString, QVariant> PgOpslag::instellingen()
{
    // Named as the file spells them: the server answers in lower case.
    const QStringList kolommen = PgSchema::kolommen(QStringLiteral("tblInstellingen"));
    const Pg::Resultaat r = voer("opslag_instellingen",
                                 QStringLiteral("SELECT %1 FROM tblInstellingen WHERE ID = 1")
                                     .arg(kolommen.join(QStringLiteral(", "))),
                                 {});
    if (r.rijen() == 0)
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De instellingen van de bibliotheek ontbreken."));
    QHash<QString, QVariant> rij;
    for (int k = 0; k < kolommen.size(); ++k)
        rij.insert(kolommen.at(k), r.waarde(0, k));
    return rij;
}

std::optional<LidRij> PgOpslag::lid(const QString& lidnummer, Lees lees)
{
    const Pg::Resultaat r = voer(naamVoor("lid", lees),
                                 QStringLiteral("SELECT %1 FROM tblLeden WHERE Lidnummer = $1%2")
                                     .arg(kLidKolommen, voorWijziging(lees)),
                                 {Pg::Waarde::tekst(lidnummer)});
    if (r.rijen() == 0)
        return std::nullopt;
    return lidUit(r, 0);
}

std::optional<LidRij> PgOpslag::lidMetId(qint64 id)
{
    const Pg::Resultaat r =
        voer("opslag_lid_id", QStringLiteral("SELECT %1 FROM tblLeden WHERE ID = $1").arg(kLidKolommen),
             {Pg::Waarde::getal(id)});
    if (r.rijen() == 0)
        return std::nullopt;
    return lidUit(r, 0);
}

std::optional<ItemRij> PgOpslag::item(const QString& nummer, Lees lees)
{
    const Pg::Resultaat r = voer(naamVoor("item", lees),
                                 QStringLiteral("SELECT %1 FROM tblBoeken WHERE Nummer = $1%2")
                                     .arg(kItemKolommen, voorWijziging(lees)),
                                 {Pg::Waarde::tekst(nummer)});
    if (r.rijen() == 0)
        return std::nullopt;
    return itemUit(r, 0);
}

std::optional<ItemRij> PgOpslag::itemMetId(qint64 id)
{
    const Pg::Resultaat r =
        voer("opslag_item_id", QStringLiteral("SELECT %1 FROM tblBoeken WHERE ID = $1").arg(kItemKolommen),
             {Pg::Waarde::getal(id)});
    if (r.rijen() == 0)
        return std::nullopt;
    return itemUit(r, 0);
}

std::optional<LeningRij> PgOpslag::lening(qint64 id, Lees lees)
{
    const Pg::Resultaat r = voer(naamVoor("lening", lees),
                                 QStringLiteral("SELECT %1 FROM tblTransacties WHERE ID = $1%2")
                                     .arg(kLeningKolommen, voorWijziging(lees)),
                                 {Pg::Waarde::getal(id)});
    if (r.rijen() == 0)
        return std::nullopt;
    return leningUit(r, 0);
}

std::vector<LeningRij> PgOpslag::openLeningenVanItem(const QString& nummer)
{
    return leningenUit(
        voer("opslag_open_item",
             QStringLiteral("SELECT %1 FROM tblTransacties WHERE Nummer = $1 AND Ingeleverd = 0 "
                            "ORDER BY ID")
                 .arg(kLeningKolommen),
             {Pg::Waarde::tekst(nummer)}));
}

std::vector<LeningRij> PgOpslag::openLeningenVanLid(const QString& lidnummer, Lees lees)
{
    // Numbers in the order of their bytes, as the file orders them.
    return leningenUit(
        voer(naamVoor("open_lid", lees),
             QStringLiteral("SELECT %1 FROM tblTransacties WHERE Lidnummer = $1 AND Ingeleverd = 0 "
                            "ORDER BY Nummer COLLATE \"C\", ID%2")
                 .arg(kLeningKolommen, voorWijziging(lees)),
             {Pg::Waarde::tekst(lidnummer)}));
}

std::optional<qint64> PgOpslag::openLeningVanGetypt(const QString& nummer)
{
    const Pg::Resultaat r =
        voer("opslag_open_getypt",
             QStringLiteral("SELECT ID FROM tblTransacties WHERE Ingeleverd = 0 AND "
                            "upper(replace(Nummer, '-', '')) = upper(replace($1::text, '-', '')) "
                            "ORDER BY Nummer = $1::text DESC, ID LIMIT 1"),
             {Pg::Waarde::tekst(nummer)});
    if (r.rijen() == 0)
        return std::nullopt;
    return r.getal(0, 0);
}

int PgOpslag::aantalOpen(const QString& lidnummer)
{
    return int(
        voer("opslag_aantal_open",
             QStringLiteral("SELECT count(*) FROM tblTransacties WHERE Lidnummer = $1 AND Ingeleverd = 0"),
             {Pg::Waarde::tekst(lidnummer)})
            .getal(0, 0));
}

int PgOpslag::aantalTeLaat(const QString& lidnummer, int termijn, const QDate& vandaag)
{
    return int(
        voer("opslag_aantal_te_laat",
             QStringLiteral("SELECT count(*) FROM tblTransacties WHERE Lidnummer = $1 AND Ingeleverd = 0 "
                            "AND coalesce(DatumTerug, UitleenDatum + $2::integer) < $3::date"),
             {Pg::Waarde::tekst(lidnummer), Pg::Waarde::getal(termijn), alsDatum(vandaag)})
            .getal(0, 0));
}

qint64 PgOpslag::voegLeningToe(const LeningRij& l)
{
    return voer("opslag_nieuwe_lening",
                QStringLiteral(
                    "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, NaamLid, "
                    "Titel, Aard, Status) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING ID"),
                {alsTekst(l.nummer), alsTekst(l.lidnummer), alsDatum(l.uitleenDatum), alsDatum(l.datumTerug),
                 alsTekst(l.naamLid), alsTekst(l.titel), alsTekst(l.aard), alsTekst(l.status)})
        .getal(0, 0);
}

void PgOpslag::sluitLening(qint64 id, const QDate& ingeleverd)
{
    eisRij(
        voer("opslag_sluit_lening",
             QStringLiteral("UPDATE tblTransacties SET Ingeleverd = $2, DatumIngeleverd = $3 WHERE ID = $1 "
                            "RETURNING ID"),
             {Pg::Waarde::getal(id), alsVlag(true), alsDatum(ingeleverd)}));
}

void PgOpslag::verlengLening(qint64 id, const QDate& datumTerug, int verlengd)
{
    eisRij(voer(
        "opslag_verleng_lening",
        QStringLiteral("UPDATE tblTransacties SET DatumTerug = $2, Verlengd = $3 WHERE ID = $1 RETURNING ID"),
        {Pg::Waarde::getal(id), alsDatum(datumTerug), Pg::Waarde::getal(verlengd)}));
}

void PgOpslag::zetUitgeleend(qint64 itemId, bool uitgeleend)
{
    eisRij(voer("opslag_zet_uitgeleend",
                QStringLiteral("UPDATE tblBoeken SET Uitgeleend = $2 WHERE ID = $1 RETURNING ID"),
                {Pg::Waarde::getal(itemId), alsVlag(uitgeleend)}));
}

void PgOpslag::wijzigLid(qint64 lidId, const LidWijziging& w)
{
    // Only the columns given are written; one statement for every combination that occurs.
    QStringList zet;
    QList<Pg::Waarde> waarden{Pg::Waarde::getal(lidId)};
    QByteArray naam = "opslag_wijzig_lid";
    const auto neem = [&](const char* kolom, const Pg::Waarde& waarde) {
        waarden << waarde;
        zet << QStringLiteral("%1 = $%2").arg(QLatin1String(kolom)).arg(waarden.size());
        naam += '_' + QByteArray(kolom).toLower();
    };
    if (w.aantalOntleend)
        neem("AantalOntleend", Pg::Waarde::getal(*w.aantalOntleend));
    if (w.schuld)
        neem("Schuld", alsGetal(*w.schuld));
    if (w.betaald)
        neem("Betaald", alsVlag(*w.betaald));
    if (w.betaald2)
        neem("Betaald2", alsVlag(*w.betaald2));
    if (w.datumVerlopen)
        neem("DatumVerlopen", alsDatum(*w.datumVerlopen));
    if (zet.isEmpty()) {
        // Nothing to change; the row must still be there, as the file's write asks.
        if (!lidMetId(lidId))
            throw Fout(FoutGeenHuidigRecord, QStringLiteral("De rij bestaat niet meer."));
        return;
    }
    eisRij(voer(naam,
                QStringLiteral("UPDATE tblLeden SET %1 WHERE ID = $1 RETURNING ID")
                    .arg(zet.join(QStringLiteral(", "))),
                waarden));
}

void PgOpslag::voegBetalingToe(const BetalingRij& b)
{
    voer("opslag_nieuwe_betaling",
         QStringLiteral("INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) "
                        "VALUES ($1, $2, $3, $4, $5)"),
         {Pg::Waarde::tekst(b.tijdstip.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
          alsTekst(b.lidnummer), alsTekst(b.naamLid), Pg::Waarde::tekst(b.soort), alsGetal(b.bedrag)});
}
