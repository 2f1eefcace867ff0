/*
 * Keeps a stored settings row in one hash and the screen's unsaved edits in another laid over it.
 * Readers built on waarde() take the edit first and the stored value otherwise, while the loan
 * period, fine rates and condition percentages go through opgeslagen() and skip the edits. Until
 * laad() has filled the row, readers find only edits or their own default. bewaar() checks the
 * numeric columns, writes the edits in one unit and then replaces the row with what the store
 * returns, so that no edit remains.
 */
#include "data/instellingen.h"

#include "data/bestandsopslag.h"
#include "data/fout.h"
#include "data/omzetten.h"
#include "data/wachtwoord.h"
#include "storage/opslag.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// What a numeric column may hold. Money stays below a million; everything else is a whole number.
struct Bereik {
    bool geld;
    double min, max; // whole numbers: min..max inclusive; money: min <= v < max
};

// Built once, on first use. The keys are also the list of columns that bewaar() insists on, so a
// column added here must have a value before anything can be saved.
const QHash<QString, Bereik>& bereiken()
{
    static const QHash<QString, Bereik> b = [] {
        QHash<QString, Bereik> h;
        h.insert(QStringLiteral("Termijn"), {false, 1, 365});
        h.insert(QStringLiteral("MaxAantal"), {false, 0, 99});
        h.insert(QStringLiteral("MaxVerlengingen"), {false, 0, 9});
        for (const char* k : {"Boete", "Boete2", "Boete3", "Boete4", "Lidgeld"})
            h.insert(QString::fromLatin1(k), {true, 0, 1000000});
        // Three letters times four suffixes make twelve keys, such as BoeteB2 and BoeteD4, each a
        // whole number from 0 to 100.
        for (const char* r : {"B", "C", "D"})
            for (const char* n : {"", "2", "3", "4"})
                h.insert(QStringLiteral("Boete") + QLatin1String(r) + QLatin1String(n), {false, 0, 100});
        return h;
    }();
    return b;
}

bool binnen(const Bereik& b, double v)
{
    if (!std::isfinite(v))
        return false;
    // The upper bound is open for money and closed for whole numbers: 999999,99 passes and 1000000
    // does not, while a Termijn of 365 passes and 366 or 14,5 does not.
    if (b.geld)
        return v >= b.min && v < b.max;
    return v == std::floor(v) && v >= b.min && v <= b.max;
}

std::optional<double> alsGetal(const QVariant& w)
{
    if (!w.isValid() || w.isNull())
        return std::nullopt;
    // Values that are numbers already skip the text reader. As text, a double 1.234 would be
    // "1.234", which the regional form reads as 1234.
    switch (w.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return w.toDouble();
    default:
        return Omzetten::geld(w.toString());
    }
}

// The position in these arrays is the status or kind number itself: status 2 reads BoeteTB3 and
// kind 1 reads Boete2. Changing the order changes which column applies.
const char* const kStatusKolom[] = {"BoeteTB1", "BoeteTB2", "BoeteTB3", "BoeteTB4", "BoeteTB5"};
const char* const kLidgeldKolom[] = {"lidgeldTB1", "lidgeldTB2", "lidgeldTB3", "lidgeldTB4", "lidgeldTB5"};
const char* const kBoeteKolom[] = {"Boete", "Boete2", "Boete3", "Boete4"};

} // namespace

void Instellingen::laad(Verbinding& v)
{
    BestandsOpslag opslag(v);
    laad(opslag);
}

void Instellingen::laad(Opslag& opslag)
{
    // When the store throws here, nothing has been assigned yet: the previous row, the edits and
    // the loaded mark all stay as they were.
    m_rij = opslag.instellingen();
    m_geladen = true;
    m_bewerkingen.clear();
}

void Instellingen::vergeet()
{
    m_rij.clear();
    m_bewerkingen.clear();
    m_geladen = false;
}

QVariant Instellingen::opgeslagen(const QString& kolom) const
{
    return m_rij.value(kolom);
}

QVariant Instellingen::waarde(const QString& kolom) const
{
    // Presence decides, not content: a box that was emptied still hides the stored value.
    if (auto it = m_bewerkingen.constFind(kolom); it != m_bewerkingen.constEnd())
        return *it;
    return opgeslagen(kolom);
}

QString Instellingen::tekst(const QString& kolom) const
{
    const QVariant w = waarde(kolom);
    if (w.isNull())
        return QString();
    if (w.typeId() == QMetaType::Double)
        return Omzetten::geldTekst(w.toDouble());
    return w.toString();
}

void Instellingen::zetBewerking(const QString& kolom, const QString& tekst)
{
    m_bewerkingen.insert(kolom, tekst);
}

void Instellingen::wisBewerkingen()
{
    m_bewerkingen.clear();
}

std::optional<double> Instellingen::getal(const QString& kolom) const
{
    return alsGetal(waarde(kolom));
}

bool Instellingen::vlag(const QString& kolom) const
{
    // Any value other than 0 switches a flag on; an empty one leaves it off.
    const QVariant w = waarde(kolom);
    if (w.isNull())
        return false;
    // A stored bool arrives as "true" or "false", which jaNee knows, as it does numbers such as
    // "-1". Text that is neither a yes/no word nor a number leaves the flag off.
    return Omzetten::jaNee(w.toString());
}

int Instellingen::maxAantal() const
{
    // A half goes to the even neighbour, so 2,5 gives 2 and 3,5 gives 4. A missing or unreadable
    // value gives 0.
    return int(Omzetten::rondBankiers(getal(QStringLiteral("MaxAantal")).value_or(0), 0));
}

int Instellingen::maxVerlengingen() const
{
    return int(Omzetten::rondBankiers(getal(QStringLiteral("MaxVerlengingen")).value_or(0), 0));
}

bool Instellingen::afdrukken() const
{
    return vlag(QStringLiteral("Afdrukken"));
}

QString Instellingen::muntTeken() const
{
    return tekst(QStringLiteral("Munt")) == QLatin1String("ANG") ? QStringLiteral("ANG")
                                                                 : QStringLiteral("€");
}

QString Instellingen::naam() const
{
    return tekst(QStringLiteral("Naam"));
}

QString Instellingen::adres() const
{
    return tekst(QStringLiteral("Adres"));
}

QString Instellingen::postcode() const
{
    return tekst(QStringLiteral("Postcode"));
}

QString Instellingen::plaats() const
{
    return tekst(QStringLiteral("Plaats"));
}

QString Instellingen::telefoon() const
{
    return tekst(QStringLiteral("Telefoon"));
}

QString Instellingen::mail() const
{
    return tekst(QStringLiteral("Mail"));
}

bool Instellingen::boeteVoorStatus(int status) const
{
    // The range test comes first, so that a status outside 0..4 answers no instead of indexing
    // past the array.
    return status >= 0 && status < 5 && vlag(QString::fromLatin1(kStatusKolom[status]));
}

bool Instellingen::lidgeldVoorStatus(int status) const
{
    return status >= 0 && status < 5 && vlag(QString::fromLatin1(kLidgeldKolom[status]));
}

QString Instellingen::lidgeldTekst() const
{
    return tekst(QStringLiteral("Lidgeld"));
}

double Instellingen::lidgeld() const
{
    return getal(QStringLiteral("Lidgeld")).value_or(0);
}

bool Instellingen::logo() const
{
    // Read in the regional form only. "1" and unreadable text give true; "0" and "2" give false.
    const auto n = Omzetten::getal(tekst(QStringLiteral("Logo")));
    return !n || *n == 1;
}

int Instellingen::uitleenTermijn() const
{
    const auto n = alsGetal(opgeslagen(QStringLiteral("Termijn")));
    // Two fallbacks to 0: for a value that is no number, and for one that does not fit 16 bits
    // after rounding.
    return Omzetten::geheel16(n.value_or(0)).value_or(0);
}

double Instellingen::boetePerDag(int aard) const
{
    if (aard < 0 || aard > 3)
        return 0;
    return alsGetal(opgeslagen(QString::fromLatin1(kBoeteKolom[aard]))).value_or(0);
}

int Instellingen::toestandProcent(const QString& kolom) const
{
    return int(Omzetten::rondBankiers(alsGetal(opgeslagen(kolom)).value_or(0), 0));
}

QStringList Instellingen::getalKolommen()
{
    QStringList k = bereiken().keys();
    // A QHash has no fixed key order. Sorting makes bewaar() report the same column first when
    // several are wrong.
    k.sort();
    return k;
}

QString Instellingen::vereiste(const QString& kolom)
{
    const auto it = bereiken().constFind(kolom);
    if (it == bereiken().constEnd())
        return QString();
    if (it->geld)
        return QStringLiteral("een bedrag van 0 tot 999999,99 (met de komma voor decimale getallen)");
    return QStringLiteral("een geheel getal van %1 tot %2").arg(it->min).arg(it->max);
}

bool Instellingen::isGeldig(const QString& kolom, const QString& tekst)
{
    const auto it = bereiken().constFind(kolom);
    // A column without a range accepts any text; isGeldigeCent() does the opposite and refuses it.
    if (it == bereiken().constEnd())
        return true;
    const auto v = Omzetten::geld(tekst);
    return v && binnen(*it, *v);
}

QString Instellingen::vereisteCent(const QString& kolom)
{
    const auto it = bereiken().constFind(kolom);
    if (it == bereiken().constEnd() || !it->geld)
        return QString();
    // The money maximum is exclusive, hence the minus one: 1000000 * 100 - 1 = 99999999 cents, or
    // 999999,99.
    return QStringLiteral("een geheel aantal cent van 0 tot %1").arg(qlonglong(it->max * 100 - 1));
}

bool Instellingen::isGeldigeCent(const QString& kolom, const QString& tekst)
{
    const auto it = bereiken().constFind(kolom);
    if (it == bereiken().constEnd() || !it->geld)
        return false;
    // Plain digits only: the label beside the box reads the number up to the first other sign.
    static const QRegularExpression cijfers(QStringLiteral("^\\s*\\d{1,9}\\s*$"));
    if (!cijfers.match(tekst).hasMatch())
        return false;
    // Cents become the column's unit before the range test: 250 is tested as 2,5. Nine digits can
    // still be too many, as 100000000 is 1000000 and fails.
    return binnen(*it, tekst.trimmed().toDouble() / 100);
}

void Instellingen::bewaar(Opslag& opslag, const QString& nieuwWachtwoord,
                          const std::optional<QByteArray>& afbeelding)
{
    // Every numeric setting is checked whole, also one that was empty in the file and never edited.
    for (const QString& kolom : getalKolommen()) {
        const QVariant w = waarde(kolom);
        // isGeldig() reads the regional form first, so a double is written with a decimal comma
        // before it is checked.
        const QString t = w.typeId() == QMetaType::Double ? Omzetten::geldTekst(w.toDouble()) : w.toString();
        if (w.isNull() || !isGeldig(kolom, t))
            throw Fout(FoutTypeConflict,
                       QStringLiteral("Het veld '%1' moet %2 zijn.").arg(kolom, vereiste(kolom)));
    }
    Kolomwaarden waarden;
    for (auto it = m_bewerkingen.constBegin(); it != m_bewerkingen.constEnd(); ++it) {
        // The row's ID is not written from an edit, and the password and image come in only
        // through the parameters, so an edit under one of these names is skipped.
        if (it.key() == QLatin1String("ID") || it.key() == QLatin1String("Wachtwoord") ||
            it.key() == QLatin1String("Afbeelding"))
            continue;
        waarden.emplace_back(it.key(), it.value());
    }
    // Without an image the column is left out of the write altogether; an empty byte array that is
    // given does get written.
    if (afbeelding)
        waarden.emplace_back(QStringLiteral("Afbeelding"), *afbeelding);
    if (!nieuwWachtwoord.isEmpty())
        waarden.emplace_back(QStringLiteral("Wachtwoord"), Wachtwoord::hash(nieuwWachtwoord));
    Eenheid e(opslag);
    opslag.bewaarInstellingen(waarden);
    // What the store holds now, read inside the unit: no other desk's change comes between.
    QHash<QString, QVariant> rij = opslag.instellingen();
    e.commit();
    // The members change only after the commit. If the write, the read or the commit throws, the
    // old row and the edits are still there.
    m_rij = std::move(rij);
    m_geladen = true;
    m_bewerkingen.clear();
}
