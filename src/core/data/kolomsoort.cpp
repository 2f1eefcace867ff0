/*
 * Turns a declared SQL column type into a Kolom with its kind, length limit and small-integer
 * mark. kolomVoorType() parses the declaration and remembers the result per thread.
 * gedeclareerdType() supplies such declarations from a table filled once, by creating the empty
 * tables in memory and asking SQLite for their columns.
 */
#include "data/kolomsoort.h"

#include "data/schema.h"

#include <QHash>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

Soort soortVanType(const char* decl)
{
    if (!decl)
        return Soort::Tekst;
    // Fragments are matched anywhere in the text and the first hit wins, so the order of the tests
    // settles a type that contains several.
    const QByteArray t = QByteArray(decl).toUpper();
    if (t.contains("BOOL") || t.contains("BIT"))
        return Soort::JaNee;
    if (t.contains("DATE") || t.contains("TIME"))
        return Soort::Datum;
    if (t.contains("BLOB") || t.contains("BINARY") || t.contains("IMAGE") || t.contains("OLE"))
        return Soort::Afbeelding;
    if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB") || t.contains("MEMO"))
        return Soort::Tekst;
    if (t.contains("INT"))
        return Soort::Geheel;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB") || t.contains("MONEY") ||
        t.contains("CURRENCY") || t.contains("NUM") || t.contains("DEC"))
        return Soort::Getal;
    return Soort::Tekst;
}

// VARCHAR(50) takes 50 characters; other types no bound.
int maxTekensVanType(const char* decl)
{
    if (!decl)
        return 0;
    static const QRegularExpression re(QStringLiteral("^\\s*(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromUtf8(decl));
    // 0 means no bound. Only CHAR and VARCHAR at the start count: "VARCHAR(50)" gives 50,
    // "NVARCHAR(50)" gives 0.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool isKleinType(const char* decl)
{
    // The whole declaration must match, so "smallint" counts and "SMALLINT(5)" does not.
    return decl && QByteArray(decl).trimmed().toUpper() == "SMALLINT";
}

// "tabel.kolom" in lower case -> the declared type, read from a library made in memory.
QHash<QString, QByteArray> maakTypen()
{
    QHash<QString, QByteArray> typen;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK && Schema::maakLegeTabellen(db).isEmpty()) {
        for (const QString& tabel : Schema::tabellen()) {
            sqlite3_stmt* st = nullptr;
            const QByteArray sql = "PRAGMA table_info(" + tabel.toUtf8() + ")";
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
                continue;
            while (sqlite3_step(st) == SQLITE_ROW) {
                // SQLite's text pointers last only until the next step, so both the name and the
                // type are copied here.
                const QString naam = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
                typen.insert(tabel.toLower() + QLatin1Char('.') + naam.toLower(),
                             QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))));
            }
            sqlite3_finalize(st);
        }
    }
    // Also reached when opening failed, since SQLite can hand back a handle then too. The
    // statements are finalized first, otherwise the close would be refused.
    sqlite3_close(db);
    return typen;
}

} // namespace

Kolom kolomVoorType(const QString& naam, const char* decl)
{
    // Every opening of a set asks this for each of its columns, and a library has a few dozen
    // declared types: each is read once.
    thread_local QHash<QByteArray, Kolom> gelezen;
    const QByteArray sleutel = decl ? QByteArray(decl) : QByteArray();
    auto it = gelezen.constFind(sleutel);
    if (it == gelezen.constEnd()) {
        Kolom k;
        k.soort = soortVanType(decl);
        k.maxTekens = maxTekensVanType(decl);
        k.klein = isKleinType(decl);
        it = gelezen.insert(sleutel, k);
    }
    // The name is set on a copy: columns sharing a declaration share one cached entry, which holds
    // no name.
    Kolom k = *it;
    k.naam = naam;
    return k;
}

QByteArray gedeclareerdType(const QString& tabel, const QString& kolom)
{
    static const QHash<QString, QByteArray> typen = maakTypen();
    return typen.value(tabel.toLower() + QLatin1Char('.') + kolom.toLower());
}
