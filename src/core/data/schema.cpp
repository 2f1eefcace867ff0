#include "data/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <sqlite3.h>

namespace Schema {

namespace {

// Booleans hold -1 and 0; money is REAL; dates are stored as yyyy-mm-dd without a time; pictures are BLOBs.
// The tables as the first version made them. A new file is made from these and then upgraded by the
// same steps as an existing library, so that both hold exactly the same schema.
const char* const kVersie1 = R"SQL(
CREATE TABLE tblInstellingen (
    ID INTEGER NOT NULL PRIMARY KEY,
    Termijn INTEGER,
    Boete REAL,
    Naam TEXT,
    Adres TEXT,
    Postcode TEXT,
    Plaats TEXT,
    Telefoon TEXT,
    Mail TEXT,
    Afbeelding BLOB,
    Logo INTEGER,
    Wachtwoord TEXT,
    Boete2 REAL,
    Boete3 REAL,
    Munt TEXT,
    Boete4 REAL,
    BoeteTB1 INTEGER, BoeteTB2 INTEGER, BoeteTB3 INTEGER, BoeteTB4 INTEGER, BoeteTB5 INTEGER,
    MaxAantal INTEGER,
    Lidgeld REAL,
    lidgeldTB1 INTEGER, lidgeldTB2 INTEGER, lidgeldTB3 INTEGER, lidgeldTB4 INTEGER, lidgeldTB5 INTEGER,
    BoeteB INTEGER, BoeteB2 INTEGER, BoeteB3 INTEGER, BoeteB4 INTEGER,
    BoeteD INTEGER, BoeteD2 INTEGER, BoeteD3 INTEGER, BoeteD4 INTEGER,
    BoeteC INTEGER, BoeteC2 INTEGER, BoeteC3 INTEGER, BoeteC4 INTEGER,
    Afdrukken INTEGER
);
CREATE TABLE tblBoeken (
    Nummer VARCHAR(9),
    Titel VARCHAR(50),
    Aard TEXT,
    Auteur VARCHAR(30),
    Uitgever TEXT,
    Genre VARCHAR(50),
    Prijs REAL,
    ISBN VARCHAR(15),
    Uitgeleend BOOLEAN NOT NULL DEFAULT 0,
    Taal TEXT,
    Doelgroep TEXT,
    Uitgever2 TEXT,
    Jaargang TEXT,
    Aantal SMALLINT,
    InvoerDatum DATE
);
CREATE UNIQUE INDEX idxBoekenNummer ON tblBoeken (Nummer);
CREATE TABLE tblLeden (
    Lidnummer VARCHAR(5),
    Naam VARCHAR(20),
    Voornaam VARCHAR(20),
    Status TEXT,
    Geboren VARCHAR(10),
    Geslacht TEXT,
    Foto BLOB,
    Adres TEXT,
    Postcode TEXT,
    Woonplaats TEXT,
    Telefoon TEXT,
    EMail TEXT,
    InvoerDatum DATE,
    AantalOntleend INTEGER DEFAULT 0,
    Schuld REAL DEFAULT 0,
    Betaald BOOLEAN NOT NULL DEFAULT 0,
    Lidgeld REAL,
    Betaald2 BOOLEAN NOT NULL DEFAULT 0,
    DatumVerlopen DATE
);
CREATE UNIQUE INDEX idxLedenLidnummer ON tblLeden (Lidnummer);
CREATE TABLE tblTransacties (
    Nummer VARCHAR(9),
    Lidnummer VARCHAR(5),
    UitleenDatum DATE,
    Ingeleverd BOOLEAN NOT NULL DEFAULT 0,
    NaamLid TEXT,
    Titel TEXT,
    Aard TEXT,
    Status TEXT
);
CREATE INDEX idxTransactiesNummer ON tblTransacties (Nummer);
CREATE INDEX idxTransactiesLidnummer ON tblTransacties (Lidnummer);
)SQL";

// Version 2: a loan keeps its own due date (changing the loan period no longer moves it), the date
// it came back and how often it was renewed; the settings hold the most renewals; every payment at
// the desk is kept, so that the desk can account for its cash. The due dates of the open loans are
// filled in between the columns and the new table (kNaarVersie2b), with the loan period then in force.
const char* const kNaarVersie2a = R"SQL(
ALTER TABLE tblTransacties ADD COLUMN DatumTerug DATE;
ALTER TABLE tblTransacties ADD COLUMN DatumIngeleverd DATE;
ALTER TABLE tblTransacties ADD COLUMN Verlengd INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tblInstellingen ADD COLUMN MaxVerlengingen INTEGER;
UPDATE tblInstellingen SET MaxVerlengingen = 2;
)SQL";
const char* const kVulVervaldatums =
    "UPDATE tblTransacties SET DatumTerug = date(UitleenDatum, printf('+%d days', ?)) WHERE Ingeleverd = 0";
const char* const kNaarVersie2b = R"SQL(
CREATE TABLE tblBetalingen (
    ID INTEGER PRIMARY KEY,
    Tijdstip TEXT NOT NULL,
    Lidnummer VARCHAR(5),
    NaamLid TEXT,
    Soort TEXT NOT NULL,
    Bedrag REAL NOT NULL
);
CREATE INDEX idxBetalingenTijdstip ON tblBetalingen (Tijdstip);
)SQL";

// A new library: 14 days, 20 cent a day for every kind, the euro, receipts on, the intro on,
// at most 3 loans, no fee, and an empty password, so that Enter opens it the first time.
const char* const kEersteRij = R"SQL(
INSERT INTO tblInstellingen VALUES (
    1, 14, 0.2, 'Mijn bibliotheek', '', '', '', '', '', NULL, 1, '', 0.2, 0.2, 'EURO', 0.2,
    0, 0, 0, 0, 0,
    3, 0,
    0, 0, 0, 0, 0,
    0, 0, 0, 0,
    0, 0, 0, 0,
    0, 0, 0, 0,
    1
);
)SQL";

// Runs `sql` (statements without parameters); false with the engine's message.
bool voerUit(sqlite3* db, const char* sql, QString& fout)
{
    char* f = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &f) == SQLITE_OK)
        return true;
    fout = QString::fromUtf8(f ? f : sqlite3_errmsg(db));
    sqlite3_free(f);
    return false;
}

bool vulVervaldatums(sqlite3* db, int termijn, QString& fout)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, kVulVervaldatums, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int(st, 1, termijn);
        rc = sqlite3_step(st);
    }
    if (rc != SQLITE_DONE)
        fout = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

QStringList kolommenVersie1(const QString& tabel)
{
    if (tabel == QLatin1String("tblInstellingen"))
        return QStringLiteral(
                   "ID Termijn Boete Naam Adres Postcode Plaats Telefoon Mail Afbeelding Logo Wachtwoord "
                   "Boete2 Boete3 Munt Boete4 BoeteTB1 BoeteTB2 BoeteTB3 BoeteTB4 BoeteTB5 MaxAantal "
                   "Lidgeld lidgeldTB1 lidgeldTB2 lidgeldTB3 lidgeldTB4 lidgeldTB5 BoeteB BoeteB2 "
                   "BoeteB3 BoeteB4 BoeteD BoeteD2 BoeteD3 BoeteD4 BoeteC BoeteC2 BoeteC3 BoeteC4 "
                   "Afdrukken")
            .split(QLatin1Char(' '));
    if (tabel == QLatin1String("tblBoeken"))
        return QStringLiteral("Nummer Titel Aard Auteur Uitgever Genre Prijs ISBN Uitgeleend Taal Doelgroep "
                              "Uitgever2 Jaargang Aantal InvoerDatum")
            .split(QLatin1Char(' '));
    if (tabel == QLatin1String("tblLeden"))
        return QStringLiteral(
                   "Lidnummer Naam Voornaam Status Geboren Geslacht Foto Adres Postcode Woonplaats "
                   "Telefoon EMail InvoerDatum AantalOntleend Schuld Betaald Lidgeld Betaald2 "
                   "DatumVerlopen")
            .split(QLatin1Char(' '));
    if (tabel == QLatin1String("tblTransacties"))
        return QStringLiteral("Nummer Lidnummer UitleenDatum Ingeleverd NaamLid Titel Aard Status")
            .split(QLatin1Char(' '));
    return {};
}

} // namespace

bool werkBij(sqlite3* db, int vanVersie, int termijn, QString& fout)
{
    switch (vanVersie) {
    case 1:
        return voerUit(db, kNaarVersie2a, fout) && vulVervaldatums(db, termijn, fout) &&
               voerUit(db, kNaarVersie2b, fout) && voerUit(db, "PRAGMA user_version = 2", fout);
    default:
        fout = QStringLiteral("er is geen stap van versie %1 naar versie %2").arg(vanVersie).arg(vanVersie + 1);
        return false;
    }
}

namespace {

// From version 1 up to `versie`, step by step, with the loan period of the first settings row.
bool naarVersie(sqlite3* db, int versie, QString& fout)
{
    for (int v = 1; v < versie; ++v)
        if (!werkBij(db, v, 14, fout))
            return false;
    return true;
}

// The tables of `versie` made from nothing, in an empty database.
bool maakTabellen(sqlite3* db, int versie, QString& fout)
{
    return voerUit(db, kVersie1, fout) && voerUit(db, "PRAGMA user_version = 1", fout) &&
           naarVersie(db, versie, fout);
}

} // namespace

QString maakLegeTabellen(sqlite3* db)
{
    QString fout;
    return maakTabellen(db, Versie, fout) ? QString() : fout;
}

QStringList tabellen(int versie)
{
    QStringList t{QStringLiteral("tblInstellingen"), QStringLiteral("tblBoeken"), QStringLiteral("tblLeden"),
                  QStringLiteral("tblTransacties")};
    if (versie >= 2)
        t << QStringLiteral("tblBetalingen");
    return t;
}

QStringList kolommen(const QString& tabel, int versie)
{
    QStringList k = kolommenVersie1(tabel);
    if (versie >= 2) {
        if (tabel == QLatin1String("tblTransacties"))
            k << QStringLiteral("DatumTerug") << QStringLiteral("DatumIngeleverd") << QStringLiteral("Verlengd");
        else if (tabel == QLatin1String("tblInstellingen"))
            k << QStringLiteral("MaxVerlengingen");
        else if (tabel == QLatin1String("tblBetalingen"))
            k = QStringLiteral("ID Tijdstip Lidnummer NaamLid Soort Bedrag").split(QLatin1Char(' '));
    }
    return k;
}

namespace {

QString genormaliseerd(QString sql)
{
    return sql.simplified();
}

QString soortNaam(const QString& soort)
{
    if (soort == QLatin1String("table"))
        return QStringLiteral("tabel");
    return soort; // index, trigger, view: the same word in Dutch
}

using Onderdelen = QList<QPair<Onderdeel, QStringList>>;

// Our own objects of `versie`, as SQLite lists them for a file made by maakTabellen, with the
// definitions that files made by earlier releases of the program hold too.
Onderdelen maakEigenOnderdelen(int versie)
{
    Onderdelen lijst;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    QString fout;
    maakTabellen(db, versie, fout);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Onderdeel o;
            const auto tekst = [st](int k) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, k)));
            };
            o.soort = tekst(0);
            o.naam = tekst(1);
            o.tabel = tekst(2);
            o.sql = genormaliseerd(tekst(3));
            QStringList toegestaan{o.sql};
            // The first libraries had these two counts NOT NULL.
            if (o.naam == QLatin1String("tblLeden"))
                toegestaan << QString(o.sql)
                                  .replace(QStringLiteral("AantalOntleend INTEGER DEFAULT 0"),
                                           QStringLiteral("AantalOntleend INTEGER NOT NULL DEFAULT 0"))
                                  .replace(QStringLiteral("Schuld REAL DEFAULT 0"),
                                           QStringLiteral("Schuld REAL NOT NULL DEFAULT 0"));
            lijst.append({o, toegestaan});
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return lijst;
}

const Onderdelen& eigenOnderdelen(int versie)
{
    static const Onderdelen versie1 = maakEigenOnderdelen(1);
    static const Onderdelen laatste = maakEigenOnderdelen(Versie);
    return versie == 1 ? versie1 : laatste;
}

} // namespace

QString onderdelenVerschil(const QList<Onderdeel>& gevonden, bool tabeldefinities, int versie)
{
    const auto& eigen = eigenOnderdelen(versie);
    for (const Onderdeel& g : gevonden) {
        const auto zelfde = std::find_if(eigen.begin(), eigen.end(), [&g](const auto& e) {
            return e.first.soort == g.soort && e.first.naam.compare(g.naam, Qt::CaseInsensitive) == 0;
        });
        if (zelfde == eigen.end())
            return QStringLiteral("De bibliotheek bevat een onbekend onderdeel: %1 '%2'.")
                .arg(soortNaam(g.soort), g.naam);
        const bool definitieTelt = tabeldefinities || g.soort != QLatin1String("table");
        if (zelfde->first.tabel.compare(g.tabel, Qt::CaseInsensitive) != 0 ||
            (definitieTelt && !zelfde->second.contains(genormaliseerd(g.sql))))
            return QStringLiteral("In de bibliotheek is het onderdeel %1 '%2' anders dan dit programma het "
                                  "maakt.")
                .arg(soortNaam(g.soort), g.naam);
    }
    // What is missing is named after the column check has had its say about the tables.
    if (!tabeldefinities)
        return QString();
    for (const auto& [e, toegestaan] : eigen) {
        const bool er = std::any_of(gevonden.begin(), gevonden.end(), [&e](const Onderdeel& g) {
            return g.soort == e.soort && g.naam.compare(e.naam, Qt::CaseInsensitive) == 0;
        });
        if (!er)
            return QStringLiteral("In de bibliotheek ontbreekt het onderdeel %1 '%2'.")
                .arg(soortNaam(e.soort), e.naam);
    }
    return QString();
}

QString verschil(const QString& tabel, const QStringList& gevonden, int versie)
{
    const QStringList verwacht = kolommen(tabel, versie);
    if (gevonden == verwacht)
        return QString();
    if (gevonden.isEmpty())
        return QStringLiteral("de tabel '%1' ontbreekt.").arg(tabel);
    qsizetype i = 0;
    while (i < verwacht.size() && i < gevonden.size() && verwacht.at(i) == gevonden.at(i))
        ++i;
    const QString nodig = verwacht.value(i), staat = gevonden.value(i);
    if (i < verwacht.size() && !gevonden.contains(nodig)) {
        for (const QString& k : gevonden)
            if (k.compare(nodig, Qt::CaseInsensitive) == 0)
                return QStringLiteral("in de tabel '%1' heet de kolom '%2' anders: '%3'.")
                    .arg(tabel, nodig, k);
        return QStringLiteral("in de tabel '%1' ontbreekt de kolom '%2'.").arg(tabel, nodig);
    }
    if (i < gevonden.size() && !verwacht.contains(staat))
        return QStringLiteral("de tabel '%1' heeft een onbekende kolom '%2'.").arg(tabel, staat);
    return QStringLiteral("in de tabel '%1' staat op plaats %2 de kolom '%3' in plaats van '%4'.")
        .arg(tabel)
        .arg(i + 1)
        .arg(staat, nodig);
}

QString maakDatabase(const QString& bestand, int versie)
{
    if (QFileInfo::exists(bestand))
        return QStringLiteral("Het bestand '%1' bestaat al; het wordt niet overschreven.")
            .arg(QDir::toNativeSeparators(bestand));
    if (!QDir().mkpath(QFileInfo(bestand).absolutePath()))
        return QStringLiteral("De map van '%1' kan niet gemaakt worden.")
            .arg(QDir::toNativeSeparators(bestand));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(bestand.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString f = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return QStringLiteral("Het bestand kan niet gemaakt worden: %1").arg(f);
    }
    QString melding;
    // The rollback journal, as Verbinding keeps it: every commit lands in the file itself.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    QString fout;
    if (!voerUit(db, "BEGIN", fout) || !voerUit(db, kVersie1, fout) || !voerUit(db, kEersteRij, fout) ||
        !voerUit(db, "PRAGMA user_version = 1", fout) || !naarVersie(db, versie, fout) ||
        !voerUit(db, "COMMIT", fout))
        melding = QStringLiteral("De tabellen kunnen niet gemaakt worden: %1").arg(fout);
    sqlite3_close(db);
    if (!melding.isEmpty())
        QFile::remove(bestand);
    return melding;
}

} // namespace Schema
