/*
 * Carries out the desk's reads and writes on a library in a PostgreSQL server, over the single
 * connection m_v. Reads select a fixed list of columns, and the lidUit, itemUit and leningUit
 * helpers turn a row into a struct by column position; the als helpers turn C++ values back into
 * what the server stores. Statements go through voer, which prepares each one once and then runs
 * it by name. Wherever a step must hold together, begin comes first and commit or rollback ends
 * it, and rows read for change stay locked in between. A write by key that finds no row throws
 * Fout, except verwijder, which answers false.
 */
#include "storage/pgopslag.h"

#include "data/kolomsoort.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "storage/pgbladerbron.h"
#include "storage/pgschema.h"
#include "storage/pgverbinding.h"

#include <charconv>

namespace {

// The columns the desk reads, named so that a member's photo never travels with a desk step.
const QString kLidKolommen = QStringLiteral("ID, Lidnummer, Naam, Voornaam, Status, AantalOntleend, Schuld, "
                                            "Lidgeld, Betaald, Betaald2, DatumVerlopen");
// Read by position: itemUit takes ID as column 0 up to Uitgeleend as column 6. A name added or
// moved here needs the same change there; the lists for members and loans are tied to lidUit and
// leningUit in the same way.
const QString kItemKolommen = QStringLiteral("ID, Nummer, Titel, Aard, Prijs, Aantal, Uitgeleend");
const QString kLeningKolommen =
    QStringLiteral("ID, Nummer, Lidnummer, NaamLid, Titel, Aard, Status, UitleenDatum, DatumTerug, "
                   "DatumIngeleverd, Ingeleverd, Verlengd");

// The server holds a FOR UPDATE lock until the transaction ends. Outside a begin and commit that
// is the end of the statement itself, so the lock protects a later write only inside a unit.
QString voorWijziging(Opslag::Lees lees)
{
    return lees == Opslag::Lees::VoorWijziging ? QStringLiteral(" FOR UPDATE") : QString();
}

// A prepared name stands for one SQL text, so the locking form needs a name of its own: "lid"
// gives opslag_lid for plain reading and opslag_lid_slot with FOR UPDATE. With one shared name,
// whichever form ran first would be used for both.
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
    // A null QString would be written back as NULL by alsTekst, so an empty text from the server
    // is made an empty but non-null string.
    return t.isNull() ? QString::fromLatin1("") : t;
}

// NULL becomes nullopt, so that a count that was not filled in stays apart from a count of 0.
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

// A value that does not convert to a date comes out as an invalid QDate, which alsDatum writes as
// NULL again.
QDate datum(const Pg::Resultaat& r, int rij, int kolom)
{
    return r.waarde(rij, kolom).toDate();
}

// Null and empty differ here: QString() is stored as NULL, while "" is stored as an empty text.
Pg::Waarde alsTekst(const QString& t)
{
    return t.isNull() ? Pg::Waarde::null() : Pg::Waarde::tekst(t);
}

// The ISO form yyyy-mm-dd matches the DateStyle set in zetSessie, so day and month cannot change
// places. An invalid date clears the column.
Pg::Waarde alsDatum(const QDate& d)
{
    return d.isValid() ? Pg::Waarde::tekst(d.toString(Qt::ISODate)) : Pg::Waarde::null();
}

// The shortest text that reads back as exactly the same double.
Pg::Waarde alsGetal(double d)
{
    // The shortest exact form of a double takes at most 24 characters, as in
    // -2.2250738585072014e-308, so 32 is enough. to_chars writes no closing zero, hence the
    // explicit length below, and uses a point whatever the locale.
    char t[32];
    const auto [eind, ec] = std::to_chars(t, t + sizeof t, d);
    return Pg::Waarde::utf8(QByteArray(t, eind - t));
}

// As the file stores a flag: -1 for true.
Pg::Waarde alsVlag(bool v)
{
    return Pg::Waarde::getal(v ? -1 : 0);
}

// The numbers are positions in kLidKolommen, not names; the SELECT must use that list unchanged.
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

// Keeps the order of the server's rows, so the ORDER BY of the query is the order the caller sees.
std::vector<LeningRij> leningenUit(const Pg::Resultaat& r)
{
    std::vector<LeningRij> uit;
    uit.reserve(std::size_t(r.rijen()));
    for (int i = 0; i < r.rijen(); ++i)
        uit.push_back(leningUit(r, i));
    return uit;
}

// The file's columns of a table with their types, so that a value is stored as the file stores it.
const std::vector<Kolom>& bestandsKolommen(const QString& tabel)
{
    // Built once, at the first call, and const afterwards; that is why the function can hand out
    // references that stay valid.
    static const QHash<QString, std::vector<Kolom>> alle = [] {
        QHash<QString, std::vector<Kolom>> h;
        for (const QString& t : Schema::tabellen()) {
            // The reference is taken anew for each table, because inserting the next one may move
            // the values already in the hash.
            std::vector<Kolom>& k = h[t];
            for (const QString& naam : Schema::kolommen(t))
                k.push_back(kolomVoorType(naam, gedeclareerdType(t, naam).constData()));
        }
        return h;
    }();
    const auto it = alle.constFind(tabel);
    if (it == alle.constEnd())
        throw Fout(FoutOngeldigArgument, QStringLiteral("De tabel ") + tabel + QStringLiteral(" bestaat niet."));
    return *it;
}

// A value for a column of the file's table: converted and bounded as the file's record set does it
// (the same refusal when it does not fit), then sent as the server reads that stored form.
Pg::Waarde alsKolomwaarde(const Kolom& kolom, const QVariant& w)
{
    // The conversion comes before the choice of wire form: the switch below looks at the type the
    // column stores, not at the type the caller happened to pass.
    const QVariant opslag = Recordset::naarKolom(kolom, w);
    if (!opslag.isValid() || opslag.isNull())
        return Pg::Waarde::null();
    switch (opslag.typeId()) {
    case QMetaType::LongLong:
        return Pg::Waarde::getal(opslag.toLongLong());
    case QMetaType::Double:
        return alsGetal(opslag.toDouble());
    case QMetaType::QByteArray:
        return Pg::Waarde::bytes(opslag.toByteArray());
    default:
        return Pg::Waarde::tekst(opslag.toString());
    }
}

// The library's own tables only: a table's name goes into the SQL text.
void eisTabel(const QString& tabel)
{
    // The server cannot take a table's name as a $ parameter, so the name is held against the
    // schema's list, letter for letter, before it is joined into a statement.
    if (!Schema::tabellen().contains(tabel))
        throw Fout(FoutOngeldigArgument, QStringLiteral("De tabel ") + tabel + QStringLiteral(" bestaat niet."));
}

// A write that found no row: the row was deleted after the step read it.
void eisRij(const Pg::Resultaat& r)
{
    // Relies on the RETURNING clause of the writes: each row written gives one row back, so no
    // rows means that the WHERE matched nothing.
    if (r.rijen() == 0)
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De rij bestaat niet meer."));
}

} // namespace

// The connection is borrowed and must outlive this object. Its session settings are changed too,
// for whoever else uses the same connection.
PgOpslag::PgOpslag(Pg::Verbinding& v) : m_v(v)
{
    zetSessie();
}

// m_v refers to the object that m_eigen owns, so m_eigen must be declared before m_v in the class:
// members are initialised in the order of their declaration, not of this list.
PgOpslag::PgOpslag(std::unique_ptr<Pg::Verbinding> v) : m_eigen(std::move(v)), m_v(*m_eigen)
{
    zetSessie();
}

// Defined here, where the connection, transaction and row source are complete types; a unique_ptr
// needs that to delete what it holds.
PgOpslag::~PgOpslag() = default;

void PgOpslag::zetSessie()
{
    // Dates come back as yyyy-mm-dd and doubles with every digit, whatever the server's defaults.
    m_v.voerUit(QStringLiteral("SET DateStyle TO ISO, YMD"));
    m_v.voerUit(QStringLiteral("SET extra_float_digits TO 3"));
}

// Any failure ends in nullptr with the reason in fout: no connection, no library, another version,
// or a Fout thrown on the way, including one from zetSessie in the constructor.
std::unique_ptr<PgOpslag> PgOpslag::open(const QString& connectiestring, QString& fout, const QString& wachtwoord)
{
    auto v = std::make_unique<Pg::Verbinding>();
    if (!v->open(connectiestring, wachtwoord)) {
        fout = v->fout();
        return nullptr;
    }
    try {
        // to_regclass gives NULL for an unknown table where a plain SELECT would fail, so a
        // database without a library gets its own message. The name is lowered because the server
        // folds unquoted names to lower case.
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
        // max() over an empty table still gives one row, holding NULL, so that is tested before
        // the number. The version must be equal: a newer library is refused just like an older
        // one.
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

// The name alone decides which statement runs; the SQL is looked at only the first time. A name
// must therefore go with one fixed text, and text that varies needs a varying name or the overload
// below.
Pg::Resultaat PgOpslag::voer(const QByteArray& naam, const QString& sql, const QList<Pg::Waarde>& waarden)
{
    if (!m_voorbereid.contains(naam)) {
        m_v.bereidVoor(naam, sql);
        // Noted only after the server accepted the statement, so one that failed to prepare is
        // prepared again at the next call.
        m_voorbereid.insert(naam);
    }
    return m_v.voerUitVoorbereid(naam, waarden);
}

// For SQL put together at run time. Each distinct text gets a number at first use,
// opslag_schrijf_0, then opslag_schrijf_1, and keeps it, so the same set of columns in the same
// order reuses its prepared statement.
Pg::Resultaat PgOpslag::voer(const QString& sql, const QList<Pg::Waarde>& waarden)
{
    auto it = m_naamVoorTekst.constFind(sql);
    if (it == m_naamVoorTekst.constEnd())
        it = m_naamVoorTekst.insert(sql, "opslag_schrijf_" + QByteArray::number(m_naamVoorTekst.size()));
    return voer(*it, sql, waarden);
}

// Builds names and places side by side: values for Nummer and Titel give (Nummer, Titel) VALUES
// ($1, $2). The new row's key comes back from the same statement, so no second query is needed to
// find it.
qint64 PgOpslag::voegToe(const QString& tabel, const Kolomwaarden& waarden)
{
    const std::vector<Kolom>& kolommen = bestandsKolommen(tabel);
    QStringList namen, plaatsen;
    QList<Pg::Waarde> w;
    for (const auto& [kolom, waarde] : waarden) {
        // The name that goes into the SQL is the schema's own, k.naam, and not the text the caller
        // gave.
        const Kolom& k = kolommen[std::size_t(zoekKolom(kolommen, kolom))];
        w << alsKolomwaarde(k, waarde);
        namen << k.naam;
        plaatsen << QStringLiteral("$%1").arg(w.size());
    }
    return voer(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                    .arg(tabel, namen.join(QStringLiteral(", ")), plaatsen.join(QStringLiteral(", ")),
                         PgSchema::sleutel(tabel)),
                w)
        .getal(0, 0);
}

// The key column's name goes into the SQL as it stands, so callers pass a fixed name, as the ones
// below do with ID.
void PgOpslag::wijzig(const QString& tabel, const QString& sleutel, qint64 id, const Kolomwaarden& waarden)
{
    const std::vector<Kolom>& kolommen = bestandsKolommen(tabel);
    QStringList zet;
    // The key takes $1, so the first value is $2: the number is read from the list's size after
    // the value was added.
    QList<Pg::Waarde> w{Pg::Waarde::getal(id)};
    for (const auto& [kolom, waarde] : waarden) {
        const Kolom& k = kolommen[std::size_t(zoekKolom(kolommen, kolom))];
        w << alsKolomwaarde(k, waarde);
        zet << QStringLiteral("%1 = $%2").arg(k.naam).arg(w.size());
    }
    // An UPDATE without columns is not valid SQL. The row is looked up instead, so that a missing
    // row is refused here as well.
    if (zet.isEmpty()) {
        eisRij(voer(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = $1").arg(tabel, sleutel), w));
        return;
    }
    eisRij(voer(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $1 RETURNING %3")
                    .arg(tabel, zet.join(QStringLiteral(", ")), sleutel),
                w));
}

void PgOpslag::begin()
{
    // Units do not nest: a second begin is refused and leaves the running unit as it was.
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
    // m_eenheid is already empty at this point, so if the commit throws, inEenheid answers false
    // and a new begin is possible.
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
    // The columns are asked for in the order of kolommen, and the loop below pairs name k with
    // column k.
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

// The number must match exactly as stored. No match is an ordinary answer, nullopt, and not an
// error; the other reads of a single row do the same.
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

std::optional<LidRij> PgOpslag::lidMetId(qint64 id, Lees lees)
{
    const Pg::Resultaat r = voer(naamVoor("lid_id", lees),
                                 QStringLiteral("SELECT %1 FROM tblLeden WHERE ID = $1%2")
                                     .arg(kLidKolommen, voorWijziging(lees)),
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

std::optional<ItemRij> PgOpslag::itemMetId(qint64 id, Lees lees)
{
    const Pg::Resultaat r = voer(naamVoor("item_id", lees),
                                 QStringLiteral("SELECT %1 FROM tblBoeken WHERE ID = $1%2")
                                     .arg(kItemKolommen, voorWijziging(lees)),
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

// A list, because the rows do not rule out two open loans for one item. The lowest ID comes first,
// and the rows are not locked.
std::vector<LeningRij> PgOpslag::openLeningenVanItem(const QString& nummer)
{
    return leningenUit(
        voer("opslag_open_item",
             QStringLiteral("SELECT %1 FROM tblTransacties WHERE Nummer = $1 AND Ingeleverd = 0 "
                            "ORDER BY ID")
                 .arg(kLeningKolommen),
             {Pg::Waarde::tekst(nummer)}));
}

// Under the "C" collation capitals sort before small letters, whatever the database's language: B1
// comes before a1. ID settles equal numbers, so the order is the same at each reading.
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

// Finds a loan from a number typed loosely: dashes and case are ignored on both sides, so ab-12
// finds AB12. If several match, the one spelled exactly as typed comes first, since true sorts
// before false under DESC; after that the lowest ID wins.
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

// Counts the loan rows themselves and not the AantalOntleend kept with the member. count(*) gives
// a row even when nothing matches, so a member without loans gets 0.
int PgOpslag::aantalOpen(const QString& lidnummer)
{
    return int(
        voer("opslag_aantal_open",
             QStringLiteral("SELECT count(*) FROM tblTransacties WHERE Lidnummer = $1 AND Ingeleverd = 0"),
             {Pg::Waarde::tekst(lidnummer)})
            .getal(0, 0));
}

// A loan's own DatumTerug goes first; only without one is the term added to the lending date. Lent
// on 1 March with a term of 21 days, it is due on 22 March and counts as late from 23 March,
// because the comparison is strict. A loan with neither date is not counted.
int PgOpslag::aantalTeLaat(const QString& lidnummer, int termijn, const QDate& vandaag)
{
    return int(
        voer("opslag_aantal_te_laat",
             QStringLiteral("SELECT count(*) FROM tblTransacties WHERE Lidnummer = $1 AND Ingeleverd = 0 "
                            "AND coalesce(DatumTerug, UitleenDatum + $2::integer) < $3::date"),
             {Pg::Waarde::tekst(lidnummer), Pg::Waarde::getal(termijn), alsDatum(vandaag)})
            .getal(0, 0));
}

// The columns left out, such as Ingeleverd and Verlengd, take the table's defaults; values for
// them in l are not written.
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

// Writes the loan row only. The item's flag and the member's count are set by zetUitgeleend and
// wijzigLid, so a caller that wants the three to agree needs them in one unit.
void PgOpslag::sluitLening(qint64 id, const QDate& ingeleverd)
{
    eisRij(
        voer("opslag_sluit_lening",
             QStringLiteral("UPDATE tblTransacties SET Ingeleverd = $2, DatumIngeleverd = $3 WHERE ID = $1 "
                            "RETURNING ID"),
             {Pg::Waarde::getal(id), alsVlag(true), alsDatum(ingeleverd)}));
}

// verlengd is the new value of the column, not a number to add to it.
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
    // Adds value, assignment and name part together, so the three stay in step. With only Schuld
    // and Betaald given, the text is Schuld = $2, Betaald = $3 and the name
    // opslag_wijzig_lid_schuld_betaald. The fixed order of the tests below gives each combination
    // one text and one name.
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
    // Given but invalid is not the same as not given: an invalid date sets the column to NULL, an
    // absent one leaves it alone.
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

// The time is stored to the second; the format drops the milliseconds.
void PgOpslag::voegBetalingToe(const BetalingRij& b)
{
    voer("opslag_nieuwe_betaling",
         QStringLiteral("INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) "
                        "VALUES ($1, $2, $3, $4, $5)"),
         {Pg::Waarde::tekst(b.tijdstip.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
          alsTekst(b.lidnummer), alsTekst(b.naamLid), Pg::Waarde::tekst(b.soort), alsGetal(b.bedrag)});
}

// Goes through the general insert, so that each value is converted and bounded by its column's
// type. The fixed statements above bind their values directly.
qint64 PgOpslag::voegItemToe(const ItemGegevens& item)
{
    return voegToe(QStringLiteral("tblBoeken"), kolomwaarden(item));
}

void PgOpslag::wijzigItem(qint64 id, const ItemGegevens& item)
{
    wijzig(QStringLiteral("tblBoeken"), QStringLiteral("ID"), id, kolomwaarden(item));
}

qint64 PgOpslag::voegLidToe(const NieuwLid& lid)
{
    return voegToe(QStringLiteral("tblLeden"), kolomwaarden(lid));
}

void PgOpslag::wijzigLidGegevens(qint64 id, const LidGegevens& lid)
{
    wijzig(QStringLiteral("tblLeden"), QStringLiteral("ID"), id, kolomwaarden(lid));
}

// RETURNING gives a row for what was deleted, so true means that the row was there and false that
// it was already gone.
bool PgOpslag::verwijder(const QString& tabel, qint64 id)
{
    eisTabel(tabel);
    // The server's key where the file has only the rowid; the others' own ID.
    QString sleutel = PgSchema::sleutel(tabel);
    if (sleutel.isEmpty())
        sleutel = QStringLiteral("ID");
    return voer(QStringLiteral("DELETE FROM %1 WHERE %2 = $1 RETURNING %2").arg(tabel, sleutel),
                {Pg::Waarde::getal(id)})
               .rijen() > 0;
}

void PgOpslag::bewaarInstellingen(const Kolomwaarden& waarden)
{
    // The row first, as the file finds it before it takes a value.
    if (voer("opslag_instellingen_slot", QStringLiteral("SELECT ID FROM tblInstellingen WHERE ID = 1 FOR UPDATE"), {})
            .rijen() == 0)
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De instellingen van de bibliotheek ontbreken."));
    wijzig(QStringLiteral("tblInstellingen"), QStringLiteral("ID"), 1, waarden);
}

// The sets share one source, made at first use and owned here. It reads over m_v as well, so a set
// read inside a unit sees that unit's own uncommitted writes.
std::unique_ptr<Recordset> PgOpslag::nieuweSet()
{
    if (!m_lezen)
        m_lezen = std::make_unique<PgBladerbron>(m_v);
    return std::make_unique<Recordset>(*m_lezen);
}
