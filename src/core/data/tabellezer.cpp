/*
 * Reads tables row by row with each value's storage class intact. While a Leesmoment lives, a
 * count from telRijen and the rows from leesRijen describe the same state. Rows pass through one
 * reused list to the callback, not collected first.
 */
#include "data/tabellezer.h"

#include "data/verbinding.h"

#include <QStringList>
#include <sqlite3.h>

namespace TabelLezer {

Leesmoment::Leesmoment(Verbinding& v) : m_v(v)
{
    // A deferred BEGIN fixes no state yet; the first read after it does. Inside a running
    // transaction it throws, before query_only is set.
    Opdracht(v, QStringLiteral("BEGIN DEFERRED")).voerUit();
    // Nothing that reads the file this way can write to it, whatever it runs.
    sqlite3_exec(v.handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
}

Leesmoment::~Leesmoment()
{
    if (!m_v.isOpen())
        return;
    if (!sqlite3_get_autocommit(m_v.handle()))
        sqlite3_exec(m_v.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(m_v.handle(), "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
}

void leesRijen(Verbinding& v, const QString& tabel, const QStringList& kolommen,
               const std::function<void(qint64, const QList<Cel>&)>& perRij)
{
    // The names come from Schema, never from the user.
    Opdracht q(v, QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                      .arg(kolommen.join(QStringLiteral(", ")), tabel));
    sqlite3_stmt* st = q.stmt();
    QList<Cel> cellen(kolommen.size());
    while (q.stap()) {
        // Column 0 is the rowid, so cell 0 reads column 1. Numbers from an earlier row may linger
        // in geheel and reeel: soort tells which field counts.
        for (int k = 0; k < kolommen.size(); ++k) {
            Cel& c = cellen[k];
            c.bytes.clear();
            switch (sqlite3_column_type(st, k + 1)) {
            case SQLITE_NULL:
                c.soort = Cel::Leeg;
                break;
            case SQLITE_INTEGER:
                c.soort = Cel::Geheel;
                c.geheel = sqlite3_column_int64(st, k + 1);
                break;
            case SQLITE_FLOAT:
                c.soort = Cel::Reeel;
                c.reeel = sqlite3_column_double(st, k + 1);
                break;
            case SQLITE_TEXT:
                c.soort = Cel::Tekst;
                c.bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, k + 1)),
                                     sqlite3_column_bytes(st, k + 1));
                break;
            default:
                c.soort = Cel::Bytes;
                // An empty blob gives a null pointer with length 0; soort still tells it from
                // Leeg.
                c.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, k + 1)),
                                     sqlite3_column_bytes(st, k + 1));
                break;
            }
        }
        perRij(sqlite3_column_int64(st, 0), cellen);
    }
}

qint64 telRijen(Verbinding& v, const QString& tabel)
{
    Opdracht q(v, QStringLiteral("SELECT count(*) FROM %1").arg(tabel));
    // count(*) gives one row even for an empty table, so the result needs no check.
    q.stap();
    return sqlite3_column_int64(q.stmt(), 0);
}

} // namespace TabelLezer
