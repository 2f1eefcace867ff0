/*
 * Wraps one SQLite connection, its single level of transaction and the statements prepared on it.
 * open reports failure through its result and laatsteFout, while later failures are thrown as Fout
 * with a message from dbFout. Record sets that write during a transaction register with
 * meldSchrijver, and rollbackTrans has them reload. An Opdracht is prepared on an open connection,
 * given its values, and then stepped until no row is left.
 */
#include "data/verbinding.h"

#include "data/fout.h"
#include "data/recordset.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {
// What went wrong, in words staff can act on, with the engine's own words behind it.
QString dbFout(sqlite3* db)
{
    if (!db)
        return QStringLiteral("De verbinding met de database is niet geopend.");
    // SQLite keeps the message of the latest call only, so dbFout has to run before another call
    // on the same connection.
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
} // namespace

Verbinding::~Verbinding()
{
    close();
}

bool Verbinding::open(const QString& bestand)
{
    // The old connection goes first, so a failed open leaves none at all, though m_bestand already
    // names the new file.
    close();
    m_bestand = bestand;
    if (!QFileInfo(bestand).isFile()) {
        m_laatsteFout = QStringLiteral("Het bestand bestaat niet.");
        return false;
    }
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a file that vanished since the check is an error and not a new,
    // empty database.
    const int rc = sqlite3_open_v2(bestand.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        m_laatsteFout = dbFout(db);
        // SQLite usually hands back a handle even when opening fails, and that one has to be
        // closed too.
        sqlite3_close(db);
        return false;
    }
    // Set before the first read, so that a file locked for a moment is waited for.
    sqlite3_busy_timeout(db, m_wachttijd);
    // A file that is not a database (or is locked by another program) shows itself on the first read.
    char* fout = nullptr;
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &fout) != SQLITE_OK) {
        m_laatsteFout = QString::fromUtf8(fout ? fout : "");
        sqlite3_free(fout);
        sqlite3_close(db);
        return false;
    }
    // One file holds the library: with the rollback journal every commit is in the file itself, so a
    // copy of that file alone is complete. A library in write-ahead mode is switched, which first
    // moves its pending changes into the file.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // Durable writes: a power cut never leaves half a loan.
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // Stored only after the first read worked, which is what makes isOpen mean a readable
    // database.
    m_db = db;
    m_laatsteFout.clear();
    return true;
}

void Verbinding::zetWachttijd(int ms)
{
    // Remembered as well as applied, so it also holds for a later open.
    m_wachttijd = ms;
    if (m_db)
        sqlite3_busy_timeout(m_db, ms);
}

void Verbinding::close()
{
    if (!m_db)
        return;
    // Writers are forgotten here without a reload, unlike in rollbackTrans.
    if (m_inTransactie)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_inTransactie = false;
    m_schrijvers.clear();
    // The v2 form accepts statements that are still prepared: SQLite frees the connection once the
    // last of them is finalised.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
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
    // IMMEDIATE takes the write lock now, so another writer shows up here and not halfway through
    // the changes. The flag is set only when this succeeds.
    voerUit("BEGIN IMMEDIATE");
    m_inTransactie = true;
    m_schrijvers.clear();
}

void Verbinding::commitTrans()
{
    if (!m_inTransactie)
        throw Fout(FoutTransactie, QStringLiteral("Er loopt geen transactie."));
    // When COMMIT throws, the flag stays true, and Transactie's destructor can still roll back.
    voerUit("COMMIT");
    m_inTransactie = false;
    m_schrijvers.clear();
}

void Verbinding::rollbackTrans()
{
    if (!m_inTransactie)
        throw Fout(FoutTransactie, QStringLiteral("Er loopt geen transactie."));
    // Cleared before the reload, so that a record set reloading itself is no longer inside a
    // transaction.
    m_inTransactie = false;
    // The engine may already have ended the transaction on its own after a hard failure.
    if (m_db && !sqlite3_get_autocommit(m_db))
        voerUit("ROLLBACK");
    // The loop runs over a copy, so nothing a reload does can change the list under it. A record
    // set destroyed in the meantime is a null QPointer and is skipped.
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
    // A set that writes several times is listed once and so reloaded once.
    for (const auto& s : m_schrijvers)
        if (s == rs)
            return;
    m_schrijvers.append(rs);
}

Opdracht::Opdracht(Verbinding& v, const QString& sql) : m_v(v)
{
    if (!v.isOpen())
        throw Fout(FoutGeenVerbinding, QStringLiteral("De verbinding met de database is niet geopend."));
    // Only the first statement in the text is compiled; SQLite ignores what follows because no
    // tail pointer is passed.
    const QByteArray tekst = sql.toUtf8();
    if (sqlite3_prepare_v2(v.handle(), tekst.constData(), int(tekst.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // The message is taken before finalize. The destructor does not run when a constructor
        // throws, so the clean-up is done here.
        const QString f = dbFout(v.handle());
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw Fout(FoutDatabase, f);
    }
}

Opdracht::~Opdracht()
{
    sqlite3_finalize(m_stmt);
}

void Opdracht::bind(int index, const QVariant& w)
{
    int rc = SQLITE_OK;
    if (!w.isValid() || w.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (w.typeId()) {
        case QMetaType::Bool:
            // True is stored as -1 and False as 0, the values the items screen explains for
            // Uitgeleend.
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
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is gone before the statement
            // runs.
            rc =
                sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            // ISO text, year first, so comparing or sorting the column as text follows the
            // calendar.
            rc = sqlite3_bind_text(m_stmt, index, w.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        default: {
            // Other types go in as their text form.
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
    // Rows that come back are passed over; the statement has its full effect only once SQLITE_DONE
    // is reached.
    while (stap()) {
    }
}
