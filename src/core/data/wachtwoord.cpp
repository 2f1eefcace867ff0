#include "data/wachtwoord.h"

#include <sodium.h>
#include <sqlite3.h>
#include <stdexcept>

namespace Wachtwoord {

namespace {
void zorgVoorSodium()
{
    static const bool klaar = sodium_init() >= 0;
    if (!klaar)
        throw std::runtime_error("libsodium kan niet gestart worden");
}
} // namespace

QString hash(const QString& wachtwoord)
{
    zorgVoorSodium();
    const QByteArray w = wachtwoord.toUtf8();
    char uit[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(uit, w.constData(), std::size_t(w.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("onvoldoende geheugen voor het wachtwoord");
    return QString::fromLatin1(uit);
}

bool isHash(const QString& opgeslagen)
{
    return opgeslagen.startsWith(QLatin1String("$argon2id$"));
}

bool klopt(const QString& getypt, const QString& opgeslagen)
{
    if (!isHash(opgeslagen))
        return getypt == opgeslagen;
    zorgVoorSodium();
    const QByteArray w = getypt.toUtf8();
    const QByteArray h = opgeslagen.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), w.constData(), std::size_t(w.size())) == 0;
}

int boxLengte(const QString& bestand)
{
    int lengte = MaxLengte;
    sqlite3* db = nullptr;
    // Read-only, and nothing is created: a file that is not a library stays as it is.
    if (sqlite3_open_v2(bestand.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Wachtwoord FROM tblInstellingen WHERE ID = 1", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT) {
            const QString opgeslagen =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            if (!isHash(opgeslagen))
                lengte = qMax(lengte, int(opgeslagen.size()));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return lengte;
}

} // namespace Wachtwoord
