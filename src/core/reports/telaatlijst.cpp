/*
 * Turns the members with late loans into rows and texts for the overdue list, the reminder letters
 * and the e-mail messages. A reminder text comes from lees() or standaard(), and uitTekst() splits
 * it into subject and body; brieven() and bericht() then fill it for each member through vul(),
 * with the letterhead and currency that bibliotheek() takes from the settings. The letters carry
 * the loans as table rows, a message carries them as lines of text, and mailto() encodes a
 * finished message as a link. Rows and group texts are passed by position, so their order must
 * stay equal to that in TeLaatOpmaak and BriefOpmaak.
 */
#include "reports/telaatlijst.h"

#include "catalogue/picklijsten.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/omzetten.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace TeLaatLijst {

namespace {

// Only exactly 1 takes the singular: 1 gives "1 item", 0 gives "0 items". The words are read as
// Latin-1.
QString aantalTekst(qsizetype n, const char* een, const char* meer)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? een : meer);
}

// Letters and messages show the currency through this; the overdue list prints geldTekst() alone.
QString bedrag(double b, const QString& munt)
{
    return Omzetten::geldTekst(b) + QLatin1Char(' ') + munt;
}

// The date of a letter: "15 december 2026".
QString briefDatum(const QDate& d)
{
    return Omzetten::locale().toString(d, QStringLiteral("d MMMM yyyy"));
}

// Lines of a block, the empty ones left out.
QString regels(const QStringList& r)
{
    // Trimming comes before the test because callers join postcode and place with a blank: when
    // both are empty the line is " ", which must also be dropped, and with only a place the
    // leading blank goes.
    QStringList gevuld;
    for (const QString& t : r)
        if (!t.trimmed().isEmpty())
            gevuld << t.trimmed();
    return gevuld.join(QLatin1Char('\n'));
}

// The late items as lines of plain text, for a message or {items} within a line.
QString itemRegels(const TeLaat::Lid& lid, const QString& munt)
{
    // All values go into one arg() call, which replaces the markers in a single pass, so a title
    // that contains "%3" is printed as it is.
    QStringList r;
    for (const TeLaat::Lening& l : lid.leningen)
        r << QStringLiteral("- %1 %2: terug op %3, %4 te laat, boete %5")
                 .arg(l.item, l.titel, Omzetten::datumKort(l.vervaldatum),
                      aantalTekst(l.dagenTeLaat, "dag", "dagen"), bedrag(l.boete, munt));
    return r.join(QLatin1Char('\n'));
}

// Blanks around it and letter case do not matter: "  {ITEMS} " is a table line. "Items: {items}"
// is not, and gets the loans as text through vul().
bool alleenItems(const QString& regel)
{
    return regel.trimmed().compare(QLatin1String("{items}"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Keeps members and loans in the order given.
LijstGegevens lijst(const std::vector<TeLaat::Lid>& leden)
{
    LijstGegevens g(7);
    qsizetype items = 0;
    for (const TeLaat::Lid& lid : leden) {
        // Six texts for each member: 0 to 3 for the group's head, 4 and 5 for its foot. For
        // someone who is no longer a member, a note takes the place of the phone number.
        g.nieuweGroep({lid.lidnummer, lid.lijstNaam(), lid.status,
                       lid.bestaat ? lid.telefoon : QStringLiteral("(geen lid meer)"),
                       QStringLiteral("Totaal (%1) :")
                           .arg(aantalTekst(qsizetype(lid.leningen.size()), "item", "items")),
                       Omzetten::geldTekst(lid.boete())});
        // The fine is passed twice: as formatted text for its column and as the bare number beside
        // the row.
        for (const TeLaat::Lening& l : lid.leningen)
            g.voegToe({l.item, l.titel, l.aard, Omzetten::datumKort(l.uitleenDatum),
                       Omzetten::datumKort(l.vervaldatum), QString::number(l.dagenTeLaat),
                       Omzetten::geldTekst(l.boete)},
                      l.boete);
        items += qsizetype(lid.leningen.size());
    }
    // Two members with 3 items and 1 item give "4 items te laat bij 2 leden".
    g.zetVoetTekst(aantalTekst(items, "item", "items") + QStringLiteral(" te laat bij ") +
                   aantalTekst(qsizetype(leden.size()), "lid", "leden"));
    return g;
}

// Goes through uitTekst() like a text from a file, so the subject line is split off and the blank
// end removed by the same rules. The line with only {items} marks the place of the table in the
// letters.
Herinnering standaard()
{
    return uitTekst(QStringLiteral(
        "Onderwerp: Herinnering van {bibliotheek}: nog niet ingeleverd\n"
        "\n"
        "Beste {voornaam},\n"
        "\n"
        "Volgens onze gegevens heb je nog {aantal} item(s) van {bibliotheek} in huis waarvan de "
        "inleverdatum voorbij is:\n"
        "\n"
        "{items}\n"
        "\n"
        "Wil je ze zo snel mogelijk terugbrengen? Dan kunnen ook anderen ze weer lenen. Tot vandaag "
        "({datum}) bedraagt de boete {boete}; zolang de items niet terug zijn, loopt ze elke dag verder "
        "op.\n"
        "\n"
        "Heb je de items intussen al ingeleverd? Dan mag je deze herinnering vergeten.\n"
        "\n"
        "Met vriendelijke groeten,\n"
        "\n"
        "{bibliotheek}\n"));
}

Herinnering uitTekst(const QString& tekst)
{
    // Works on a copy, since replace() changes the string itself. Without this step, lines from
    // Windows would keep a CR at their end.
    QStringList r =
        QString(tekst).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    Herinnering h;
    static const QString kOnderwerp = QStringLiteral("Onderwerp:");
    // Only the very first line can be the subject; after a blank line, "Onderwerp:" is ordinary
    // text. Letter case and outer blanks are ignored: "onderwerp:  Te laat " gives "Te laat". The
    // blank lines below it are dropped too, but without a subject line the text keeps its leading
    // blank lines.
    if (!r.isEmpty() && r.first().trimmed().startsWith(kOnderwerp, Qt::CaseInsensitive)) {
        h.onderwerp = r.takeFirst().trimmed().mid(kOnderwerp.size()).trimmed();
        while (!r.isEmpty() && r.first().trimmed().isEmpty())
            r.removeFirst();
    }
    while (!r.isEmpty() && r.last().trimmed().isEmpty())
        r.removeLast();
    h.tekst = r.join(QLatin1Char('\n'));
    // Covers both a text without a subject line and one with nothing after the colon.
    if (h.onderwerp.isEmpty())
        h.onderwerp = QStringLiteral("Herinnering");
    return h;
}

Herinnering lees(const QString& pad)
{
    // A missing file is normal and gives the default text; a file that exists but cannot be read
    // is an error and must not be replaced silently by the default.
    if (!QFileInfo::exists(pad))
        return standaard();
    Picklijsten::Leesfout fout;
    const auto r = Picklijsten::lees(pad, &fout);
    if (!r)
        throw Fout(fout.nummer, fout.omschrijving);
    return uitTekst(r->join(QLatin1Char('\n')));
}

Bibliotheek bibliotheek(const Instellingen& i)
{
    // Filled by position, and the fields are all strings: the compiler would not notice two that
    // are swapped, so keep the order of the struct.
    return {i.naam(), i.adres(), i.postcode(), i.plaats(), i.telefoon(), i.mail(), i.muntTeken()};
}

QString vul(const QString& tekst, const TeLaat::Lid& lid, const Bibliotheek& bib, const QDate& vandaag,
            const QString& items)
{
    // Only letters count between the braces, so something like "{e-mail}" is not matched and stays
    // in the text.
    static const QRegularExpression plaats(QStringLiteral("\\{([A-Za-z]+)\\}"));
    QString uit;
    qsizetype vanaf = 0;
    // Searches the original text and builds the result separately. In "Beste {voornaam}," the
    // match runs from 6 to 16: "Beste " is copied, the name is added, vanaf becomes 16, and the
    // comma follows after the loop.
    for (auto i = plaats.globalMatch(tekst); i.hasNext();) {
        const auto m = i.next();
        const QString sleutel = m.captured(1).toLower();
        QString waarde;
        // The key is already in lower case here. {voornaam} falls back on the name when the first
        // name is empty, and an unknown key puts back the whole match, braces and letter case
        // included.
        if (sleutel == QLatin1String("naam"))
            waarde = lid.briefNaam();
        else if (sleutel == QLatin1String("voornaam"))
            waarde = lid.voornaam.isEmpty() ? lid.naam : lid.voornaam;
        else if (sleutel == QLatin1String("lidnummer"))
            waarde = lid.lidnummer;
        else if (sleutel == QLatin1String("bibliotheek"))
            waarde = bib.naam;
        else if (sleutel == QLatin1String("aantal"))
            waarde = QString::number(lid.leningen.size());
        else if (sleutel == QLatin1String("boete"))
            waarde = bedrag(lid.boete(), bib.munt);
        else if (sleutel == QLatin1String("datum"))
            waarde = briefDatum(vandaag);
        else if (sleutel == QLatin1String("items"))
            waarde = items;
        else
            waarde = m.captured(0);
        uit += QStringView(tekst).mid(vanaf, m.capturedStart() - vanaf);
        uit += waarde;
        vanaf = m.capturedEnd();
    }
    // The rest after the last placeholder, or the whole text when there was none.
    uit += QStringView(tekst).mid(vanaf);
    return uit;
}

LijstGegevens brieven(const std::vector<TeLaat::Lid>& leden, const Herinnering& herinnering,
                      const Bibliotheek& bib, const QDate& vandaag)
{
    // The text before and after the line that holds the table.
    const QStringList r = herinnering.tekst.split(QLatin1Char('\n'));
    // Only the first such line becomes the table; a later one is filled by vul() with the loans as
    // text.
    const auto tabel = std::find_if(r.begin(), r.end(), alleenItems);
    const QString voor = QStringList(r.begin(), tabel).join(QLatin1Char('\n'));
    // Without a table line everything is in voor and the table follows it. The test is needed
    // because tabel + 1 would lie beyond the end of the list.
    const QString na = tabel == r.end() ? QString() : QStringList(tabel + 1, r.end()).join(QLatin1Char('\n'));

    const QString hoofding =
        regels({bib.adres, bib.postcode + QLatin1Char(' ') + bib.plaats, bib.telefoon, bib.mail});
    // Without a place the date stands alone, so that the line does not begin with a comma.
    const QString datum = bib.plaats.trimmed().isEmpty()
                              ? briefDatum(vandaag)
                              : bib.plaats.trimmed() + QStringLiteral(", ") + briefDatum(vandaag);
    LijstGegevens g(5);
    for (const TeLaat::Lid& lid : leden) {
        const QString items = itemRegels(lid, bib.munt);
        // Nine texts, numbered 0 to 8 in BriefOpmaak: 0 to 5 above the table, 6 to 8 below it.
        // Trimming the two parts of the text removes the blank lines around the table line, as the
        // bands already set the distance.
        g.nieuweGroep({bib.naam, hoofding,
                       regels({lid.briefNaam(), lid.adres, lid.postcode + QLatin1Char(' ') + lid.woonplaats}),
                       datum, vul(herinnering.onderwerp, lid, bib, vandaag, items),
                       vul(voor, lid, bib, vandaag, items).trimmed(), QStringLiteral("Totaal :"),
                       bedrag(lid.boete(), bib.munt), vul(na, lid, bib, vandaag, items).trimmed()});
        for (const TeLaat::Lening& l : lid.leningen)
            g.voegToe({l.item, l.titel, Omzetten::datumKort(l.vervaldatum), QString::number(l.dagenTeLaat),
                       bedrag(l.boete, bib.munt)},
                      l.boete);
    }
    return g;
}

// Fills the text as a whole: a message has no table, so a line with only {items} becomes one line
// of text for each loan.
Bericht bericht(const TeLaat::Lid& lid, const Herinnering& herinnering, const Bibliotheek& bib,
                const QDate& vandaag)
{
    const QString items = itemRegels(lid, bib.munt);
    return {lid.email, vul(herinnering.onderwerp, lid, bib, vandaag, items),
            vul(herinnering.tekst, lid, bib, vandaag, items)};
}

bool isMailadres(const QString& adres)
{
    static const QRegularExpression een(
        QStringLiteral("^[^@\\s,;:<>()\\[\\]\"\\\\]+@[^@\\s,;:<>()\\[\\]\"\\\\]+$"));
    return een.match(adres).hasMatch();
}

QString mailto(const Bericht& b)
{
    // Encodes everything except letters, digits and "-._~", so "Te laat & boete" becomes
    // "Te%20laat%20%26%20boete" and the "&" does not start a new part. Only the address keeps its
    // "@".
    const auto deel = [](const QString& t, const QByteArray& behoud = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(t, behoud));
    };
    QString tekst = b.tekst;
    // First brings all line ends to LF and then to CR LF; in one step, a CR LF already there would
    // become CR CR LF.
    tekst.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return QStringLiteral("mailto:") + deel(b.aan, "@") + QStringLiteral("?subject=") + deel(b.onderwerp) +
           QStringLiteral("&body=") + deel(tekst);
}

} // namespace TeLaatLijst
