/*
 * Makes and checks the stored form of a password with libsodium. klopt looks at the prefix first:
 * a hash is verified by libsodium, other text is compared as it stands.
 */
#include "data/wachtwoord.h"

#include <sodium.h>
#include <stdexcept>

namespace Wachtwoord {

namespace {
void zorgVoorSodium()
{
    // A static runs sodium_init once; it returns 1 when the library was already started, hence >=
    // 0.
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
    // The result string carries salt and cost settings, so verifying needs nothing else stored.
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
    // The hash string is plain ASCII, so Latin-1 loses nothing.
    const QByteArray h = opgeslagen.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), w.constData(), std::size_t(w.size())) == 0;
}

} // namespace Wachtwoord
