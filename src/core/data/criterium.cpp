/*
 * Turns a typed filter such as "Naam like 'jan*' and Schuld > 0" into a Criterium and tests rows
 * against it. Parsing goes down three levels, ontleed for OR, ontleedEn for AND and ontleedEen for
 * a single comparison, so a joint criterion holds its parts in m_of or m_en. ontleedEen checks the
 * value against the column's type once and stores it in the form the cells are compared in. past
 * then only picks the comparison by m_vorm, with a quick byte-wise route for ASCII text and a
 * slower one through QString for the rest.
 */
#include "data/criterium.h"

#include "data/fout.h"
#include "data/omzetten.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

Fout typeConflict()
{
    return Fout(FoutTypeConflict,
                QStringLiteral("Het gegevenstype in de criteriumexpressie komt niet overeen."));
}

// A criterion taken apart: column name, operator (lower case) and value, without blanks around.
struct Delen {
    // `naam` has lost its square brackets but may keep blanks from inside them; `waarde` still has
    // its quotes or date signs, which ontleedEen needs to tell the kinds of literal apart.
    QString naam, op, waarde;
};

// Read by hand in one pass, so that a long value (thousands of blanks typed in the search box)
// costs no more than its length.
std::optional<Delen> splits(const QString& t)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    // Answers false past the end, so callers may ask about any later position without a check of
    // their own.
    const auto blanco = [&](qsizetype k) { return k < n && t[k].isSpace(); };
    while (blanco(i))
        ++i;
    Delen d;
    if (i < n && t[i] == QLatin1Char('[')) {
        const qsizetype sluit = t.indexOf(QLatin1Char(']'), i + 1);
        // Refuses both a missing ']' (indexOf gives -1) and an empty name "[]" (it gives i + 1).
        if (sluit <= i + 1)
            return std::nullopt;
        d.naam = t.mid(i + 1, sluit - i - 1);
        i = sluit + 1;
    } else {
        const qsizetype begin = i;
        // A name without brackets also ends at an operator sign, so "Schuld<0" gives the name
        // Schuld, the operator < and the value 0.
        while (i < n && !t[i].isSpace() && !QStringView(u"=<>[]").contains(t[i]))
            ++i;
        if (i == begin)
            return std::nullopt;
        d.naam = t.mid(begin, i - begin);
    }
    while (blanco(i))
        ++i;
    const QStringView rest = QStringView(t).mid(i);
    // The blank after the word is required: "Naam likejan" is no criterion, and neither is a text
    // that ends at "like".
    if (rest.startsWith(QLatin1String("like"), Qt::CaseInsensitive) && blanco(i + 4)) {
        d.op = QStringLiteral("like");
    } else {
        // The two-character signs come first; otherwise "<=5" would be read as "<" with the value
        // "=5".
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"})
            if (rest.startsWith(QLatin1String(op))) {
                d.op = QLatin1String(op);
                break;
            }
        if (d.op.isEmpty())
            return std::nullopt;
    }
    d.waarde = rest.mid(d.op.size()).trimmed().toString();
    return d;
}

// ASCII-insensitive search; the needle is already lower case.
bool bevatAscii(std::string_view hooi, std::string_view naald)
{
    // An empty needle comes from a pattern such as '**' and is found in every text.
    if (naald.empty())
        return true;
    // Must come before the subtraction below, which is unsigned and would wrap round for a
    // haystack shorter than the needle.
    if (hooi.size() < naald.size())
        return false;
    const unsigned char eerste = static_cast<unsigned char>(naald[0]);
    const std::size_t laatste = hooi.size() - naald.size();
    for (std::size_t i = 0; i <= laatste; ++i) {
        if (kKlein[static_cast<unsigned char>(hooi[i])] != eerste)
            continue;
        std::size_t j = 1;
        while (j < naald.size() &&
               kKlein[static_cast<unsigned char>(hooi[i + j])] == static_cast<unsigned char>(naald[j]))
            ++j;
        if (j == naald.size())
            return true;
    }
    return false;
}

// Gives -1, 0 or 1 without regard to ASCII case. When one text begins with the other, the shorter
// comes first: "jan" against "Jansen" gives -1.
int vergelijkAscii(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = kKlein[static_cast<unsigned char>(a[i])], y = kKlein[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The parts between a blank-surrounded word (AND, OR) outside brackets, quotes and date signs.
QStringList splitsOp(const QString& t, QStringView woord)
{
    QStringList delen;
    // Null while outside. A doubled quote inside a quoted text closes and reopens it at once, so
    // the word in 'd''Hondt and co' is still skipped. A quote without its partner keeps the rest
    // of the text in one part.
    QChar sluit; // the sign that ends the bracket, quote or date we are in
    qsizetype begin = 0;
    const qsizetype n = t.size(), w = woord.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = t[i];
        if (!sluit.isNull()) {
            if (c == sluit)
                sluit = QChar();
            continue;
        }
        if (c == QLatin1Char('['))
            sluit = QLatin1Char(']');
        else if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
            sluit = c;
        else if (c.isSpace() && i + w + 1 < n &&
                 QStringView(t).mid(i + 1, w).compare(woord, Qt::CaseInsensitive) == 0 &&
                 t[i + w + 1].isSpace()) {
            delen << t.mid(begin, i - begin);
            // The next part starts at the blank behind the word, and the loop goes on at that same
            // blank, so it can also be the blank before a following word. "a or or b" thus gives
            // an empty part in the middle, which verbonden turns down.
            begin = i + w + 1;
            i += w;
        }
    }
    // Added even when the word was not found, so a list of one part means there is nothing to
    // join.
    delen << t.mid(begin);
    return delen;
}

// Joint only when every part has the form of a criterion, so that a searched text with the word
// in it stays one criterion; a part's own fault (an unknown column, a value that does not fit) is
// then the fault of the whole.
std::optional<QStringList> verbonden(const QString& t, QStringView woord)
{
    // "Titel = rood or groen" splits into two parts, but "groen" has no operator, so the text
    // stays one criterion with the value "rood or groen".
    const QStringList delen = splitsOp(t, woord);
    if (delen.size() > 1 &&
        std::all_of(delen.begin(), delen.end(), [](const QString& d) { return splits(d).has_value(); }))
        return delen;
    return std::nullopt;
}

} // namespace

Criterium Criterium::ontleed(const QString& tekst, const std::vector<Kolom>& kolommen)
{
    // AND binds before OR: "a AND b OR c" holds when a and b hold, or when c holds.
    if (const auto delen = verbonden(tekst, u"or")) {
        Criterium c;
        for (const QString& deel : *delen)
            c.m_of.push_back(ontleedEn(deel, kolommen));
        // A joint criterion takes the column of its first part; past does not use it, because it
        // returns on the parts before it reads a cell.
        c.m_kolom = c.m_of.front().m_kolom;
        return c;
    }
    return ontleedEn(tekst, kolommen);
}

Criterium Criterium::ontleedEn(const QString& tekst, const std::vector<Kolom>& kolommen)
{
    if (const auto delen = verbonden(tekst, u"and")) {
        Criterium c;
        for (const QString& deel : *delen)
            c.m_en.push_back(ontleedEen(deel, kolommen));
        c.m_kolom = c.m_en.front().m_kolom;
        return c;
    }
    return ontleedEen(tekst, kolommen);
}

Criterium Criterium::ontleedEen(const QString& tekst, const std::vector<Kolom>& kolommen)
{
    // verbonden hands on only parts that splits can read, so this error arises only for a text
    // that was not split, and the message quotes it whole.
    const auto delen = splits(tekst);
    if (!delen)
        throw Fout(FoutOngeldigArgument,
                   QStringLiteral("Het criterium '%1' kan niet gelezen worden.").arg(tekst));

    Criterium c;
    // Trimmed because "[ Naam ]" keeps its inner blanks. The index is used on the next line, so it
    // has to be a valid one.
    c.m_kolom = zoekKolom(kolommen, delen->naam.trimmed());
    const Soort soort = kolommen[std::size_t(c.m_kolom)].soort;

    const QString& opTekst = delen->op;
    QString waarde = delen->waarde;
    enum class Letterlijk { Kaal, Tekst, Datum } letterlijk = Letterlijk::Kaal;
    // The length test keeps a single quote from counting as both the opening and the closing one.
    // Inside, a doubled quote stands for one: 'd''Hondt' becomes d'Hondt.
    if (waarde.size() >= 2 && waarde.startsWith(QLatin1Char('\'')) && waarde.endsWith(QLatin1Char('\''))) {
        waarde = waarde.mid(1, waarde.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        letterlijk = Letterlijk::Tekst;
    } else if (waarde.size() >= 2 && waarde.startsWith(QLatin1Char('#')) &&
               waarde.endsWith(QLatin1Char('#'))) {
        waarde = waarde.mid(1, waarde.size() - 2);
        letterlijk = Letterlijk::Datum;
    }

    if (opTekst == QLatin1String("like")) {
        const bool voor = waarde.startsWith(QLatin1Char('*')) || waarde.startsWith(QLatin1Char('%'));
        // A lone "*" counts as the front wildcard only. It becomes EindigtMet with an empty
        // needle, which fits every cell that holds a text or a number.
        const bool achter = waarde.size() > (voor ? 1 : 0) &&
                            (waarde.endsWith(QLatin1Char('*')) || waarde.endsWith(QLatin1Char('%')));
        if (letterlijk != Letterlijk::Datum && (voor || achter)) {
            if (soort != Soort::Tekst)
                throw typeConflict();
            // '*jan*' gives Bevat, '*jan' EindigtMet and 'jan*' BegintMet, each with the needle
            // jan.
            c.m_op = voor && achter ? Op::Bevat : (voor ? Op::EindigtMet : Op::BegintMet);
            waarde = waarde.mid(voor ? 1 : 0, waarde.size() - (voor ? 1 : 0) - (achter ? 1 : 0));
        } else {
            // Without a wildcard, like means equal, and the value is then checked against the
            // column's type as for "=".
            c.m_op = Op::Gelijk;
        }
    } else if (opTekst == QLatin1String("=")) {
        c.m_op = Op::Gelijk;
    } else if (opTekst == QLatin1String("<>")) {
        c.m_op = Op::NietGelijk;
    } else if (opTekst == QLatin1String("<")) {
        c.m_op = Op::Kleiner;
    } else if (opTekst == QLatin1String("<=")) {
        c.m_op = Op::KleinerGelijk;
    } else if (opTekst == QLatin1String(">")) {
        c.m_op = Op::Groter;
    } else {
        c.m_op = Op::GroterGelijk;
    }

    if (c.m_op == Op::Bevat || c.m_op == Op::BegintMet || c.m_op == Op::EindigtMet) {
        c.m_vorm = Vorm::Tekst;
    } else {
        switch (soort) {
        case Soort::Tekst:
            c.m_vorm = Vorm::Tekst;
            break;
        case Soort::Geheel:
        case Soort::Getal: {
            if (letterlijk == Letterlijk::Datum)
                throw typeConflict();
            // A number, or True/False as the -1 and 0 they are stored as.
            auto v = Omzetten::leesGetal(waarde);
            if (!v) {
                if (const auto j = Omzetten::leesJaNee(waarde))
                    v = *j ? -1 : 0;
                else
                    throw typeConflict();
            }
            c.m_vorm = Vorm::Getal;
            c.m_getal = *v;
            break;
        }
        case Soort::JaNee: {
            // A date literal is made to look unreadable, so that it ends in the same type error.
            const auto v = letterlijk == Letterlijk::Datum ? std::nullopt : Omzetten::leesJaNee(waarde);
            if (!v)
                throw typeConflict();
            c.m_vorm = Vorm::JaNee;
            c.m_getal = *v ? -1 : 0;
            break;
        }
        case Soort::Datum: {
            // A date needs quotes or # signs around it; a bare value is refused even if it could
            // be read as a date.
            if (letterlijk == Letterlijk::Kaal)
                throw typeConflict();
            const QDate d = Omzetten::datum(waarde);
            if (!d.isValid())
                throw typeConflict();
            c.m_vorm = Vorm::Datum;
            // Rewritten in the stored form, because past compares dates as plain text.
            waarde = Omzetten::datumOpslag(d);
            break;
        }
        case Soort::Afbeelding:
            throw typeConflict();
        }
    }

    c.m_naaldTekst = waarde;
    c.m_naald = waarde.toUtf8().toStdString();
    // Decides the route in pastTekst. The bytes are put in lower case only for an ASCII text
    // needle, as the byte-wise functions expect; m_naaldTekst keeps its case, since Qt's
    // comparisons ignore it.
    c.m_naaldAscii = isAscii(c.m_naald);
    if (c.m_vorm == Vorm::Tekst && c.m_naaldAscii)
        for (char& ch : c.m_naald)
            ch = char(kKlein[static_cast<unsigned char>(ch)]);
    return c;
}

// `verschil` is below, at or above zero as the cell is smaller than, equal to or greater than the
// value. The three wildcard operators are handled in pastTekst and do not belong here.
bool Criterium::vergelijk(int verschil) const
{
    switch (m_op) {
    case Op::Gelijk:
        return verschil == 0;
    case Op::NietGelijk:
        return verschil != 0;
    case Op::Kleiner:
        return verschil < 0;
    case Op::KleinerGelijk:
        return verschil <= 0;
    case Op::Groter:
        return verschil > 0;
    case Op::GroterGelijk:
        return verschil >= 0;
    default:
        return false;
    }
}

bool Criterium::pastTekst(std::string_view hooi) const
{
    if (m_naaldAscii) {
        switch (m_op) {
        case Op::Bevat:
            return bevatAscii(hooi, m_naald);
        case Op::BegintMet:
            // The length test comes first: a shorter text cannot match, and for EindigtMet below
            // the subtraction would wrap round.
            return hooi.size() >= m_naald.size() &&
                   vergelijkAscii(hooi.substr(0, m_naald.size()), m_naald) == 0;
        case Op::EindigtMet:
            return hooi.size() >= m_naald.size() &&
                   vergelijkAscii(hooi.substr(hooi.size() - m_naald.size()), m_naald) == 0;
        default:
            // Equality and order depend on the whole text, so here the cell must be ASCII too. If
            // it is not, control leaves the switch and goes on to the QString comparison.
            if (isAscii(hooi))
                return vergelijk(vergelijkAscii(hooi, m_naald));
        }
    }
    const QString h = QString::fromUtf8(hooi.data(), qsizetype(hooi.size()));
    switch (m_op) {
    case Op::Bevat:
        return h.contains(m_naaldTekst, Qt::CaseInsensitive);
    case Op::BegintMet:
        return h.startsWith(m_naaldTekst, Qt::CaseInsensitive);
    case Op::EindigtMet:
        return h.endsWith(m_naaldTekst, Qt::CaseInsensitive);
    default:
        return vergelijk(h.compare(m_naaldTekst, Qt::CaseInsensitive));
    }
}

bool Criterium::past(const Rijen& rijen, std::uint32_t rij) const
{
    // Parts are tested by past itself, so an OR whose parts are ANDs works without further code.
    // Testing stops at the first part that settles the outcome.
    if (!m_of.empty())
        return std::any_of(m_of.begin(), m_of.end(), [&](const Criterium& c) { return c.past(rijen, rij); });
    if (!m_en.empty())
        return std::all_of(m_en.begin(), m_en.end(), [&](const Criterium& c) { return c.past(rijen, rij); });
    const CelWaarde w = rijen.cel(rij, m_kolom);
    switch (m_vorm) {
    case Vorm::Tekst:
        if (w.type == Cel::Tekst)
            return pastTekst(w.bytes);
        // A number stored in a text column is compared by its written form: 125 fits '12*'.
        if (w.type == Cel::Int || w.type == Cel::Real) {
            const std::string s =
                w.type == Cel::Int ? std::to_string(w.i) : QByteArray::number(w.d).toStdString();
            return pastTekst(s);
        }
        // An empty cell fits no text criterion, not even "<>".
        return false;
    case Vorm::Getal: {
        const auto v = getalVan(w);
        return v && vergelijk(*v < m_getal ? -1 : (*v > m_getal ? 1 : 0));
    }
    case Vorm::JaNee: {
        // Any nonzero value says yes; compared as -1 and 0, so that "< 0" means yes.
        const auto j = jaNeeVan(w);
        if (!j)
            return false;
        const double v = *j ? -1 : 0;
        return vergelijk(v < m_getal ? -1 : (v > m_getal ? 1 : 0));
    }
    case Vorm::Datum: {
        if (w.type != Cel::Tekst)
            return false;
        // Stored as yyyy-mm-dd, possibly with a time behind it that a date criterion ignores.
        const std::string_view d = w.bytes.substr(0, 10);
        // With year, month and day in that order and at fixed width, the order of the texts is the
        // order of the dates. "2024-03-05 14:30" is cut to "2024-03-05" and so equals that day.
        const int c = d.compare(m_naald);
        return vergelijk(c < 0 ? -1 : (c > 0 ? 1 : 0));
    }
    }
    return false;
}
