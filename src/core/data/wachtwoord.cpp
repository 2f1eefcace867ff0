/*
 * Makes, recognises and checks the stored form of the password. A new password goes through hash,
 * which has libsodium write an Argon2id text; a stored one is fetched by opgeslagen and compared
 * by klopt. Before comparing, klopt asks beschadigd, which reads the cost out of the hash text, so
 * the expensive verification starts only within the bounds of the header. The sole state kept
 * between calls is the one-time start of libsodium, which must come before hashing and verifying.
 */
#include "data/wachtwoord.h"

#include "data/fout.h"
#include "data/recordset.h"

#include <QStringList>
#include <optional>
#include <sodium.h>
#include <stdexcept>

namespace Wachtwoord {

namespace {
void zorgVoorSodium()
{
    // A local static is initialised once, even when threads arrive together. sodium_init returns 1
    // when the library was already started, so just a negative result is a failure.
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

namespace {

// The cost an Argon2id hash asks for: "$argon2id$v=19$m=65536,t=2,p=1$salt$hash".
struct Kosten {
    long long geheugenKiB = -1;
    long long passen = -1;
    long long banen = -1;
};
std::optional<Kosten> kosten(const QString& opgeslagen)
{
    const QStringList delen = opgeslagen.split(QLatin1Char('$'));
    // The text begins with '$', so the split yields an empty part first and six in all: "",
    // "argon2id", "v=19", the cost, the salt and the hash.
    if (delen.size() != 6 || !delen.at(0).isEmpty() || delen.at(1) != QLatin1String("argon2id") ||
        delen.at(2) != QLatin1String("v=19") || delen.at(4).isEmpty() || delen.at(5).isEmpty())
        return std::nullopt;
    Kosten k;
    for (const QString& paar : delen.at(3).split(QLatin1Char(','))) {
        bool getal = false;
        // "m=65536" gives 65536. A pair shorter than three characters leaves nothing to convert
        // and is refused below.
        const long long waarde = paar.mid(2).toLongLong(&getal);
        if (!getal || paar.size() < 3 || paar.at(1) != QLatin1Char('='))
            return std::nullopt;
        if (paar.startsWith(QLatin1String("m=")))
            k.geheugenKiB = waarde;
        else if (paar.startsWith(QLatin1String("t=")))
            k.passen = waarde;
        else if (paar.startsWith(QLatin1String("p=")))
            k.banen = waarde;
        else
            return std::nullopt;
    }
    // A part still at -1 was not named in the text, so a cost without m, t or p is refused here,
    // as is a negative value.
    if (k.geheugenKiB < 0 || k.passen < 0 || k.banen < 0)
        return std::nullopt;
    return k;
}

} // namespace

QString beschadigd(const QString& opgeslagen)
{
    if (!isHash(opgeslagen)) {
        if (opgeslagen.size() > MaxLengte)
            return QStringLiteral("Het opgeslagen wachtwoord is langer dan %1 tekens.").arg(MaxLengte);
        return QString();
    }
    const auto k = kosten(opgeslagen);
    if (!k)
        return QStringLiteral("Het opgeslagen wachtwoord is geen geldige versleuteling.");
    if (k->geheugenKiB > MaxGeheugenKiB || k->passen > MaxPassen || k->passen < 1 || k->banen != 1)
        return QStringLiteral("De versleuteling van het opgeslagen wachtwoord vraagt meer dan dit programma "
                              "toelaat (%1 MiB en %2 rondes; hoogstens %3 MiB en %4 rondes).")
            .arg(k->geheugenKiB / 1024)
            .arg(k->passen)
            .arg(MaxGeheugenKiB / 1024)
            .arg(MaxPassen);
    return QString();
}

bool klopt(const QString& getypt, const QString& opgeslagen)
{
    if (!beschadigd(opgeslagen).isEmpty())
        return false;
    if (!isHash(opgeslagen))
        return getypt == opgeslagen;
    zorgVoorSodium();
    const QByteArray w = getypt.toUtf8();
    const QByteArray h = opgeslagen.toLatin1();
    // The salt and the cost are read back from the stored text, so the typed password is hashed
    // under the same conditions before the comparison.
    return crypto_pwhash_str_verify(h.constData(), w.constData(), std::size_t(w.size())) == 0;
}

QString opgeslagen(Recordset& rs)
{
    // 200 characters hold a whole hash, which stays under crypto_pwhash_STRBYTES (128), and are
    // still more than MaxLengte, so beschadigd recognises a cut-off plain text as too long.
    rs.open(QStringLiteral("SELECT substr(Wachtwoord, 1, 200) AS Wachtwoord FROM tblInstellingen"), {},
            Recordset::AlleenLezen);
    if (rs.recordCount() == 0)
        throw Fout(FoutGeenHuidigRecord, QStringLiteral("De instellingen van de bibliotheek ontbreken."));
    return rs.waarde(QStringLiteral("Wachtwoord")).toString();
}

QString opgeslagen(Verbinding& v)
{
    Recordset rs(v);
    return opgeslagen(rs);
}

} // namespace Wachtwoord
