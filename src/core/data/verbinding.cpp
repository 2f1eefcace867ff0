#include "data/verbinding.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/vooruitlezen.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <sqlite3.h>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// What went wrong, in words staff can act on, with the engine's own words behind it.
QString dbFout(sqlite3* db)
{
    if (!db)
        return QStringLiteral("De verbinding met de database is niet geopend.");
    const QString detail = QString::fromUtf8(sqlite3_errmsg(db));
    QString uitleg;
    switch (sqlite3_errcode(db)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        uitleg =
            QStringLiteral("De database is in gebruik door een ander programma. Probeer het straks opnieuw.");
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        uitleg = QStringLiteral("De database kan niet beschreven worden (alleen lezen).");
        break;
    case SQLITE_FULL:
        uitleg = QStringLiteral("De schijf is vol: de gegevens kunnen niet bewaard worden.");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        uitleg = QStringLiteral("Het databasebestand is beschadigd of is geen Lendix-database.");
        break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        uitleg = QStringLiteral("De database kan niet gelezen of geschreven worden.");
        break;
    case SQLITE_CONSTRAINT:
        uitleg =
            QStringLiteral("Deze gegevens zijn niet toegestaan (bijvoorbeeld een nummer dat al bestaat).");
        break;
    default:
        return detail;
    }
    return uitleg + QStringLiteral(" (") + detail + QLatin1Char(')');
}

QString natief(const QString& pad)
{
    return QDir::toNativeSeparators(pad);
}

enum class Recht { Bestaan, Lezen, Schrijven };

// Whether this process may read or write a path, judged as its own file calls will be: by the
// effective user and its capabilities. access() judges by the real user, and QFileInfo uses it.
// `fout` gets the system's reason when it may not.
bool mag(const QString& pad, Recht recht, int* fout = nullptr)
{
#ifdef Q_OS_UNIX
    const int modus = recht == Recht::Bestaan ? F_OK : recht == Recht::Lezen ? R_OK : W_OK;
    const bool ja = faccessat(AT_FDCWD, QFile::encodeName(pad).constData(), modus, AT_EACCESS) == 0;
    if (fout)
        *fout = ja ? 0 : errno;
    return ja;
#else
    const QFileInfo info(pad);
    if (fout)
        *fout = info.exists() ? 0 : ENOENT;
    return info.exists() && (recht != Recht::Lezen || info.isReadable()) &&
           (recht != Recht::Schrijven || info.isWritable());
#endif
}

// The reason an engine failure at open stands for.
OpenReden redenVan(int rc, bool schrijven)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return OpenReden::InGebruik;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_RANGE:
        return OpenReden::GeenBibliotheek;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return OpenReden::GeenLeesrecht;
    case SQLITE_READONLY:
        return OpenReden::GeenSchrijfrecht;
    case SQLITE_CANTOPEN:
        // Read-only, the engine cannot make the files it needs beside the library.
        return schrijven ? OpenReden::Leesfout : OpenReden::GeenSchrijfrecht;
    case SQLITE_IOERR:
        // A file shorter than its own header says is cut off, not unreadable.
        return rc == SQLITE_IOERR_SHORT_READ ? OpenReden::GeenBibliotheek : OpenReden::Leesfout;
    default:
        return OpenReden::Leesfout;
    }
}

// The first column of every row of a read, with an optional text bound as its one parameter.
// Gives the engine's extended code (SQLITE_OK when every row was read) and its words in `fout`.
int leesKolom(sqlite3* db, const char* sql, QStringList& uit, QString& fout,
              const QString& parameter = QString())
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK && !parameter.isNull()) {
        const QByteArray p = parameter.toUtf8();
        rc = sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    }
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            uit << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    const int uitkomst = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    if (uitkomst != SQLITE_OK)
        fout = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return uitkomst;
}

quint32 groot32(const unsigned char* p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// The header against the file: a file cut short (a copy that stopped, a full disk) or a header that
// does not describe it. The engine itself reads a page past the end as zeros, so this is found here
// or not until that page is read. Reads the first 100 bytes only, inside the checks' read transaction.
// A library in write-ahead mode has its newest pages beside the file, so there the file's size tells
// nothing: `inWal` says every page must be read instead.
OpenReden kopEnGrootte(sqlite3* db, bool& inWal, QString& detail)
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return OpenReden::Leesfout;
    unsigned char kop[100];
    sqlite3_int64 grootte = 0;
    const int rc = f->pMethods->xRead(f, kop, sizeof kop, 0);
    if (rc != SQLITE_OK || f->pMethods->xFileSize(f, &grootte) != SQLITE_OK)
        return rc == SQLITE_IOERR_SHORT_READ ? OpenReden::GeenBibliotheek : OpenReden::Leesfout;
    inWal = kop[18] == 2 || kop[19] == 2;
    if (inWal)
        return OpenReden::Geopend;
    const quint32 paginagrootte = kop[16] == 0 && kop[17] == 1 ? 65536u : quint32(kop[16]) << 8 | kop[17];
    const quint32 paginas = groot32(kop + 28);
    const bool paginagrootteGeldig =
        paginagrootte >= 512 && paginagrootte <= 65536 && (paginagrootte & (paginagrootte - 1)) == 0;
    // The count of pages holds only when the header says it was written with the change it belongs to.
    const bool aantalGeldig = groot32(kop + 24) == groot32(kop + 92) && paginas > 0;
    if (!paginagrootteGeldig || !aantalGeldig) {
        detail = QStringLiteral("de kop van het bestand is beschadigd");
        return OpenReden::GeenBibliotheek;
    }
    if (grootte < sqlite3_int64(paginas) * paginagrootte) {
        detail = QStringLiteral("het bestand is afgekapt (%1 van %2 bytes)")
                     .arg(grootte)
                     .arg(sqlite3_int64(paginas) * paginagrootte);
        return OpenReden::GeenBibliotheek;
    }
    // The free-page list lies within the file.
    if (groot32(kop + 32) > paginas || groot32(kop + 36) >= paginas) {
        detail = QStringLiteral("de lijst van vrije pagina's is beschadigd");
        return OpenReden::GeenBibliotheek;
    }
    return OpenReden::Geopend;
}

// What the file is: a library of this version with exactly our tables and columns, or the reason it
// is not. Reads only; `volledig` reads every page too.
OpenReden onderzoek(sqlite3* db, bool volledig, QString& detail, int& gevondenVersie)
{
    const bool schrijven = sqlite3_db_readonly(db, "main") == 0;
    QStringList versie;
    if (const int rc = leesKolom(db, "PRAGMA user_version", versie, detail); rc != SQLITE_OK)
        return redenVan(rc, schrijven);
    // The schema's objects as text, before anything in the file is used: a trigger or a view of
    // someone else's would otherwise run with our reads and writes.
    QList<Schema::Onderdeel> onderdelen;
    {
        sqlite3_stmt* st = nullptr;
        int rc =
            sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1, &st, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                const auto tekst = [st](int k) {
                    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, k)));
                };
                onderdelen.append({tekst(0), tekst(1), tekst(2), tekst(3)});
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            detail = QString::fromUtf8(sqlite3_errmsg(db));
            return redenVan(sqlite3_extended_errcode(db), schrijven);
        }
    }
    const bool eenVanOnze = std::any_of(onderdelen.begin(), onderdelen.end(), [](const Schema::Onderdeel& o) {
        return o.soort == QLatin1String("table") && Schema::tabellen().contains(o.naam, Qt::CaseInsensitive);
    });
    // Some other program's database.
    if (!eenVanOnze)
        return OpenReden::GeenBibliotheek;
    // An older library is checked against the tables of its own version: the upgrade trusts exactly those.
    const int nummer = versie.value(0).toInt();
    if (nummer < Schema::EersteVersie || nummer > Schema::Versie) {
        detail = versie.value(0);
        return OpenReden::AndereVersie;
    }
    gevondenVersie = nummer;
    detail = Schema::onderdelenVerschil(onderdelen, false, nummer);
    if (!detail.isEmpty())
        return OpenReden::VreemdOnderdeel;

    // The same columns with other types, defaults or constraints (a CHECK that refuses our writes).
    // Definitions that are exactly ours name exactly our columns, as SQLite reads them from that very
    // text: only when they differ are the columns read, so that a column missing or renamed is named
    // as such before the definition.
    const QString definities = Schema::onderdelenVerschil(onderdelen, true, nummer);
    if (!definities.isEmpty()) {
        QMap<QString, QStringList> gevonden;
        {
            // One statement for every table, bound anew for each: preparing it per table cost more than
            // reading the columns.
            sqlite3_stmt* st = nullptr;
            int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid", -1, &st,
                                        nullptr);
            for (const QString& tabel : Schema::tabellen(nummer)) {
                QStringList kolommen;
                if (rc == SQLITE_OK) {
                    const QByteArray naam = tabel.toUtf8();
                    rc = sqlite3_bind_text(st, 1, naam.constData(), int(naam.size()), SQLITE_TRANSIENT);
                }
                while (rc == SQLITE_OK || rc == SQLITE_ROW) {
                    rc = sqlite3_step(st);
                    if (rc == SQLITE_ROW)
                        kolommen << QString::fromUtf8(
                            reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                }
                if (rc != SQLITE_DONE) {
                    rc = sqlite3_extended_errcode(db);
                    detail = QString::fromUtf8(sqlite3_errmsg(db));
                    sqlite3_finalize(st);
                    return redenVan(rc, schrijven);
                }
                gevonden.insert(tabel, kolommen);
                sqlite3_reset(st);
                rc = SQLITE_OK;
            }
            sqlite3_finalize(st);
        }
        for (const QString& tabel : Schema::tabellen(nummer)) {
            detail = Schema::verschil(tabel, gevonden.value(tabel), nummer);
            if (!detail.isEmpty())
                return OpenReden::AnderSchema;
        }
        detail = definities;
        return OpenReden::VreemdOnderdeel;
    }
    // A file cut short or with a damaged header; last, when asked, every page: damage inside.
    bool inWal = false;
    if (const OpenReden reden = kopEnGrootte(db, inWal, detail); reden != OpenReden::Geopend)
        return reden;
    if (!volledig && !inWal)
        return OpenReden::Geopend;
    QStringList toestand;
    if (const int rc = leesKolom(db, "PRAGMA quick_check", toestand, detail); rc != SQLITE_OK)
        return redenVan(rc, schrijven);
    if (toestand != QStringList{QStringLiteral("ok")}) {
        detail = toestand.value(0);
        return OpenReden::GeenBibliotheek;
    }
    return OpenReden::Geopend;
}

// The device and file number of a file; empty when it cannot be told.
QByteArray identiteit(const QString& pad)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(pad).constData(), &st) != 0)
        return QByteArray();
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
#else
    Q_UNUSED(pad);
    return QByteArray();
#endif
}

// The journal mode in the file's header: 2 in both version bytes is the write-ahead log.
bool kopZegtWal(const QString& bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(18))
        return false;
    return f.read(2) == QByteArray("\x02\x02", 2);
}

} // namespace

Verbinding::~Verbinding()
{
    close();
}

void Verbinding::sluitHandle()
{
    if (!m_db)
        return;
    // The kept statements first: a statement left unfinalized would keep the file open.
    for (const auto& [sql, stmt] : m_bewaard)
        sqlite3_finalize(stmt);
    m_bewaard.clear();
    sqlite3_finalize(m_dataVersie);
    m_dataVersie = nullptr;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Verbinding::weiger(OpenReden reden, const QString& detail)
{
    sluitHandle();
    m_reden = reden;
    const QString bestand = natief(m_bestand);
    const QString map = natief(QFileInfo(m_bestand).absolutePath());
    const QString naam = QFileInfo(m_bestand).fileName();
    switch (reden) {
    case OpenReden::Geopend:
    case OpenReden::AlleenLezen:
        m_melding.clear();
        return;
    case OpenReden::Ontbreekt:
        m_melding = QStringLiteral("Het bestand '%1' bestaat niet.").arg(bestand);
        return;
    case OpenReden::InGebruik:
        m_melding = QStringLiteral("Het bestand '%1' is in gebruik door een ander programma.\n"
                                   "Sluit het andere programma dat de bibliotheek open heeft en probeer het "
                                   "opnieuw. Het bestand zelf is in orde: vervang het niet.")
                        .arg(bestand);
        return;
    case OpenReden::GeenBibliotheek:
        m_melding = QStringLiteral("Het bestand '%1' is beschadigd of is geen Lendix-bibliotheek.\n"
                                   "Zet een reservekopie van %2 terug in de map '%3'.")
                        .arg(bestand, naam, map);
        return;
    case OpenReden::AndereVersie:
        m_melding = QStringLiteral("Het bestand '%1' hoort bij een andere versie van Lendix (versie %2; dit "
                                   "programma werkt met versie %3).\nOpen het met de versie van Lendix die "
                                   "het gemaakt heeft, of zet een reservekopie terug die met dit programma "
                                   "gemaakt werd.")
                        .arg(bestand, detail)
                        .arg(Schema::Versie);
        return;
    case OpenReden::OudereVersie:
        m_melding = QStringLiteral("Het bestand '%1' is een bibliotheek van een oudere versie van Lendix (versie "
                                   "%2; dit programma werkt met versie %3).\nLendix werkt ze bij wanneer het "
                                   "programma ze opent, of met 'lendix-tool upgrade'; eerst wordt een "
                                   "reservekopie gemaakt.")
                        .arg(bestand, detail)
                        .arg(Schema::Versie);
        return;
    case OpenReden::AnderSchema:
        m_melding = QStringLiteral("Het bestand '%1' heeft niet de indeling die dit programma verwacht: %2\n"
                                   "Het wordt niet geopend, zodat er geen gegevens in een verkeerde kolom "
                                   "terechtkomen. Zet een reservekopie van %3 terug.")
                        .arg(bestand, detail, naam);
        return;
    case OpenReden::VreemdOnderdeel:
        m_melding = detail + QStringLiteral("\nHet bestand '%1' wordt niet geopend en niet gewijzigd: zo'n "
                                            "onderdeel kan gegevens veranderen zonder dat je het ziet. Zet "
                                            "een reservekopie van %2 terug die met dit programma gemaakt "
                                            "werd.")
                                 .arg(bestand, naam);
        return;
    case OpenReden::GeenLeesrecht:
        m_melding =
            QStringLiteral("Je hebt geen toestemming om het bestand '%1' te lezen.\nVraag de beheerder "
                           "van deze computer om lees- en schrijfrechten voor de map '%2'.")
                .arg(bestand, map);
        return;
    case OpenReden::GeenSchrijfrecht:
        m_melding =
            QStringLiteral("De map '%1' is alleen-lezen, en de bibliotheek kan zo niet geopend worden: "
                           "er zijn nog wijzigingen die eerst in het bestand '%2' verwerkt moeten "
                           "worden.\nVraag schrijfrechten voor deze map, of kopieer %3 samen met de "
                           "bestanden die met '%3-' beginnen naar een map waarin je mag schrijven.")
                .arg(map, bestand, naam);
        return;
    case OpenReden::Leesfout:
        m_melding = QStringLiteral("Het bestand '%1' kan niet gelezen worden (%2).\nControleer de schijf of "
                                   "de netwerkverbinding en probeer het opnieuw.")
                        .arg(bestand, detail);
        return;
    }
}

bool Verbinding::open(const QString& bestand, bool alsKopie, Nazicht nazicht, Versies versies)
{
    close();
    m_bestand = bestand;
    m_nazicht = nazicht;
    m_versies = versies;
    m_versie = 0;
    // Taken before the engine opens it: a file put in its place later is then never taken for this one.
    m_identiteit = identiteit(bestand);
    int fout = 0;
    if (!mag(bestand, Recht::Bestaan, &fout) || !mag(bestand, Recht::Lezen, &fout)) {
        weiger(fout == ENOENT || fout == ENOTDIR ? OpenReden::Ontbreekt : OpenReden::GeenLeesrecht);
        return false;
    }
    if (QFileInfo(bestand).isDir()) {
        weiger(OpenReden::GeenBibliotheek);
        return false;
    }
    if (alsKopie) {
        const OpenReden reden = probeerOpen(false, true);
        if (reden == OpenReden::AlleenLezen)
            m_melding.clear();
        return reden == OpenReden::AlleenLezen;
    }
    const QString map = QFileInfo(bestand).absolutePath();
    // The journal is made beside the file, so the folder must take new files too.
    const bool mapSchrijfbaar = mag(map, Recht::Schrijven);
    const bool bestandSchrijfbaar = mag(bestand, Recht::Schrijven);

    OpenReden reden = probeerOpen(mapSchrijfbaar && bestandSchrijfbaar, false);
    // A library left in write-ahead mode needs a shared-memory file beside it even to be read. In a
    // read-only folder that file cannot be made; without a log of pending changes the file alone is
    // complete, and nobody can change it there, so it is read as it stands.
    if (reden == OpenReden::GeenSchrijfrecht && !mapSchrijfbaar && kopZegtWal(bestand) &&
        QFileInfo(bestand + QStringLiteral("-wal")).size() == 0)
        reden = probeerOpen(false, true);
    if (reden != OpenReden::AlleenLezen)
        return reden == OpenReden::Geopend;

    const QString wat = mapSchrijfbaar
                            ? QStringLiteral("Het bestand '%1' is alleen-lezen").arg(natief(bestand))
                            : QStringLiteral("De map '%1' is alleen-lezen").arg(natief(map));
    const QString doen =
        mapSchrijfbaar
            ? QStringLiteral("vraag schrijfrechten voor dit bestand (of zet 'Alleen-lezen' uit in de "
                             "eigenschappen van het bestand).")
            : QStringLiteral("vraag schrijfrechten voor deze map, of kopieer %1 naar een map waarin "
                             "je mag schrijven.")
                  .arg(QFileInfo(bestand).fileName());
    m_melding =
        wat +
        QStringLiteral(": je kunt de gegevens bekijken, maar wijzigingen kunnen niet bewaard worden.\n"
                       "Wil je uitlenen, inleveren of iets wijzigen, sluit dan het programma en ") +
        doen;
    return true;
}

namespace {
// Numbers no stamp of any connection has had, so that none outlives an opening or a rollback.
quint64 nieuwTijdperk()
{
    static quint64 laatste = 0;
    return ++laatste;
}
} // namespace

OpenReden Verbinding::probeerOpen(bool schrijven, bool onveranderlijk)
{
    // The program uses the connection from its one thread only, so SQLite's own mutex is not needed.
    int vlaggen = (schrijven ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    QByteArray naam = m_bestand.toUtf8();
    if (onveranderlijk) {
        vlaggen |= SQLITE_OPEN_URI;
        naam = QUrl::fromLocalFile(QFileInfo(m_bestand).absoluteFilePath()).toEncoded() + "?immutable=1";
    }
    const int rc = sqlite3_open_v2(naam.constData(), &m_db, vlaggen, Vooruitlezen::laag());
    m_tijdperk = nieuwTijdperk();
    if (rc != SQLITE_OK) {
        const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
        weiger(redenVan(sqlite3_extended_errcode(m_db), schrijven), detail);
        return m_reden;
    }
    zetWachter();
    // Any rollback, asked for or forced by an error, may put back rows a record set has read since.
    sqlite3_rollback_hook(
        m_db, [](void* v) { static_cast<Verbinding*>(v)->m_tijdperk = nieuwTijdperk(); }, this);
    sqlite3_update_hook(
        m_db,
        [](void* v, int, const char*, const char* tabel, sqlite3_int64 rowid) {
            static_cast<Verbinding*>(v)->noteer(tabel, rowid);
        },
        this);
    // The engine falls back to reading when the file itself refuses writes.
    if (schrijven && sqlite3_db_readonly(m_db, "main") == 1)
        schrijven = false;

    const OpenReden reden = controleer();
    if (reden != OpenReden::Geopend)
        return reden;
    if (schrijven) {
        // One file holds the library: with the rollback journal every commit is in the file itself,
        // so a copy of that file alone is complete. A library in write-ahead mode is switched, which
        // first moves its pending changes into the file. Only now, after the checks, is anything written.
        QStringList modus;
        QString detail;
        if (const int rc = leesKolom(m_db, "PRAGMA journal_mode=DELETE", modus, detail); rc != SQLITE_OK) {
            weiger(redenVan(rc, true), detail);
            return m_reden;
        }
        if (modus != QStringList{QStringLiteral("delete")}) {
            weiger(OpenReden::InGebruik);
            return m_reden;
        }
        // Durable writes: a power cut never leaves half a loan.
        sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    m_reden = schrijven ? OpenReden::Geopend : OpenReden::AlleenLezen;
    m_melding.clear();
    return m_reden;
}

// The checks see one state of the file, in one read transaction that writes nothing.
OpenReden Verbinding::controleer()
{
    QString detail;
    OpenReden reden = OpenReden::Geopend;
    if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
        reden = onderzoek(m_db, m_nazicht == Nazicht::Volledig, detail, m_versie);
        if (reden == OpenReden::Geopend && m_versie < Schema::Versie && m_versies == Versies::Deze) {
            reden = OpenReden::OudereVersie;
            detail = QString::number(m_versie);
        }
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        detail = QString::fromUtf8(sqlite3_errmsg(m_db));
        reden = redenVan(sqlite3_extended_errcode(m_db), sqlite3_db_readonly(m_db, "main") == 0);
    }
    if (reden != OpenReden::Geopend)
        weiger(reden, detail);
    return reden;
}

bool Verbinding::controleerElkePagina()
{
    if (!m_db)
        return false;
    QStringList toestand;
    QString detail;
    if (const int rc = leesKolom(m_db, "PRAGMA quick_check", toestand, detail); rc != SQLITE_OK) {
        weiger(redenVan(rc, sqlite3_db_readonly(m_db, "main") == 0), detail);
        return false;
    }
    if (toestand != QStringList{QStringLiteral("ok")}) {
        weiger(OpenReden::GeenBibliotheek, toestand.value(0));
        return false;
    }
    return true;
}

bool Verbinding::heeftOpen(const QString& bestand) const
{
    // Where the file cannot be told apart from another one, it is never taken for the same.
    return m_db && bestand == m_bestand && !m_identiteit.isEmpty() && identiteit(bestand) == m_identiteit;
}

void Verbinding::zetWachttijd(int ms)
{
    m_wachttijd = ms;
    if (m_db)
        zetWachter();
}

// While another program holds the file, look again every millisecond until the wait is up. SQLite's
// own wait (sqlite3_busy_timeout) looks ever more rarely, at last only every tenth of a second; a desk
// that works without pause leaves the file free only for a moment between two of its steps, which
// such rare looks seldom hit, so the other desk waited out its whole time and was refused.
void Verbinding::zetWachter()
{
    sqlite3_busy_handler(
        m_db,
        [](void* v, int keer) -> int {
            auto* self = static_cast<Verbinding*>(v);
            if (keer == 0)
                self->m_wachtSinds.start();
            if (self->m_wachtSinds.elapsed() >= self->m_wachttijd)
                return 0;
            sqlite3_sleep(1);
            return 1;
        },
        this);
}

void Verbinding::close()
{
    if (!m_db)
        return;
    if (m_inTransactie)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_inTransactie = false;
    m_schrijvers.clear();
    sluitHandle();
    m_journaalBegin = journaalPositie();
    m_journaal.clear();
}

void Verbinding::weigerMet(OpenReden reden, const QString& melding)
{
    close();
    m_reden = reden;
    m_melding = melding;
}

void Verbinding::voerUit(const char* sql)
{
    if (!m_db)
        throw Fout(FoutGeenVerbinding, QStringLiteral("De verbinding met de database is niet geopend."));
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Fout(FoutDatabase, dbFout(m_db));
}

void Verbinding::beginTrans()
{
    if (m_inTransactie)
        throw Fout(FoutTransactie, QStringLiteral("Er loopt al een transactie."));
    voerUit("BEGIN IMMEDIATE");
    m_inTransactie = true;
    m_schrijvers.clear();
}

void Verbinding::commitTrans()
{
    if (!m_inTransactie)
        throw Fout(FoutTransactie, QStringLiteral("Er loopt geen transactie."));
    voerUit("COMMIT");
    m_inTransactie = false;
    m_schrijvers.clear();
}

void Verbinding::rollbackTrans()
{
    if (!m_inTransactie)
        throw Fout(FoutTransactie, QStringLiteral("Er loopt geen transactie."));
    m_inTransactie = false;
    // The engine may already have ended the transaction on its own after a hard failure.
    if (m_db && !sqlite3_get_autocommit(m_db))
        voerUit("ROLLBACK");
    const auto schrijvers = m_schrijvers;
    m_schrijvers.clear();
    for (const auto& rs : schrijvers)
        if (rs)
            rs->herlaadNaRollback();
}

void Verbinding::meldSchrijver(Recordset* rs)
{
    if (!m_inTransactie)
        return;
    // The sets a step opens and closes row by row go as they came: a long unit stays a short list.
    m_schrijvers.removeIf([](const QPointer<Recordset>& s) { return s.isNull(); });
    for (const auto& s : m_schrijvers)
        if (s == rs)
            return;
    m_schrijvers.append(rs);
}

namespace {
// Enough for every statement of a desk step, a register's checks and a browser's queries.
constexpr std::size_t kBewaard = 48;
} // namespace

sqlite3_stmt* Verbinding::neemBewaard(const QByteArray& sql)
{
    for (auto it = m_bewaard.end(); it != m_bewaard.begin();) {
        --it;
        if (it->first == sql) {
            sqlite3_stmt* stmt = it->second;
            m_bewaard.erase(it);
            return stmt;
        }
    }
    return nullptr;
}

void Verbinding::bewaar(const QByteArray& sql, sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    // A statement of a connection closed since, or of another, is not this one's to keep.
    if (!m_db || sqlite3_db_handle(stmt) != m_db) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (m_bewaard.size() >= kBewaard) {
        sqlite3_finalize(m_bewaard.front().second);
        m_bewaard.erase(m_bewaard.begin());
    }
    m_bewaard.emplace_back(sql, stmt);
}

Opdracht::Opdracht(Verbinding& v, const QString& sql) : m_v(v)
{
    if (!v.isOpen())
        throw Fout(FoutGeenVerbinding, QStringLiteral("De verbinding met de database is niet geopend."));
    m_sql = sql.toUtf8();
    m_stmt = v.neemBewaard(m_sql);
    if (m_stmt)
        return;
    if (sqlite3_prepare_v2(v.handle(), m_sql.constData(), int(m_sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const QString f = dbFout(v.handle());
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw Fout(FoutDatabase, f);
    }
}

Opdracht::~Opdracht()
{
    m_v.bewaar(m_sql, m_stmt);
}

void Opdracht::bind(int index, const QVariant& w)
{
    int rc = SQLITE_OK;
    if (!w.isValid() || w.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (w.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, index, w.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(m_stmt, index, w.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, w.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = w.toByteArray();
            rc =
                sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            rc = sqlite3_bind_text(m_stmt, index, w.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        default: {
            const QByteArray t = w.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw Fout(FoutDatabase, dbFout(m_v.handle()));
}

void Opdracht::bindAlle(const QVariantList& waarden)
{
    for (int i = 0; i < waarden.size(); ++i)
        bind(i + 1, waarden.at(i));
}

bool Opdracht::stap()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw Fout(FoutDatabase, dbFout(m_v.handle()));
}

void Opdracht::voerUit()
{
    while (stap()) {
    }
}

void Opdracht::herbegin()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::optional<Verbinding::Stand> Verbinding::stand() const
{
    if (!m_db)
        return std::nullopt;
    if (!m_dataVersie &&
        sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &m_dataVersie, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_dataVersie);
        m_dataVersie = nullptr;
        return std::nullopt;
    }
    std::optional<Stand> uit;
    if (sqlite3_step(m_dataVersie) == SQLITE_ROW)
        uit = Stand{m_tijdperk, sqlite3_column_int64(m_dataVersie, 0), qint64(sqlite3_total_changes(m_db))};
    sqlite3_reset(m_dataVersie);
    return uit;
}

void Verbinding::noteer(const char* tabel, qint64 rowid)
{
    // Enough for a day at the desk; past it, the oldest half goes and a set that read before then
    // reads everything again.
    constexpr std::size_t kMaxRegels = 1u << 20;
    if (m_journaal.size() >= kMaxRegels) {
        const std::size_t weg = kMaxRegels / 2;
        m_journaal.erase(m_journaal.begin(), m_journaal.begin() + std::ptrdiff_t(weg));
        m_journaalBegin += weg;
    }
    std::uint32_t t = 0;
    while (t < m_journaalTabellen.size() && m_journaalTabellen[t] != tabel)
        ++t;
    if (t == m_journaalTabellen.size())
        m_journaalTabellen.emplace_back(tabel);
    m_journaal.push_back({t, rowid});
}

std::optional<std::vector<qint64>> Verbinding::gewijzigd(const QString& tabel, quint64 vanaf,
                                                         qint64 wijzigingen) const
{
    if (vanaf < m_journaalBegin || vanaf > journaalPositie() ||
        qint64(journaalPositie() - vanaf) != wijzigingen)
        return std::nullopt;
    const QByteArray naam = tabel.toUtf8();
    std::uint32_t t = 0;
    while (t < m_journaalTabellen.size() && m_journaalTabellen[t].compare(naam, Qt::CaseInsensitive) != 0)
        ++t;
    std::vector<qint64> uit;
    for (std::size_t i = std::size_t(vanaf - m_journaalBegin); i < m_journaal.size(); ++i)
        if (m_journaal[i].tabel == t)
            uit.push_back(m_journaal[i].rowid);
    return uit;
}
