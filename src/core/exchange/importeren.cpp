/*
 * Turns a CSV table into members or items and adds them to the library. koppel matches the header
 * to fields, bereidVoor has a Keuring judge the rows and then gives the missing numbers, and the
 * Plan that results holds accepted rows beside refused ones with their lines. Up to that point the
 * library is just read; voerUit hands the plan to Ledenregister or Catalogus. The position of a
 * field in definities is its index throughout: in the coupling, the values of a row, the length
 * limits and the texts of alsTekst.
 */
#include "exchange/importeren.h"

#include "circulation/boeteregels.h"
#include "data/omzetten.h"
#include "data/recordset.h"
#include "storage/opslag.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace Importeren {

namespace {

// One field that can be imported. kolom has to be a real column of the table, as Keuring looks up
// its length limit by that name; bijschrift is what messages and field lists show.
struct Definitie {
    const char* kolom;
    const char* bijschrift;
    std::vector<const char*> namen; // folded, besides the column's own name
};

// The order is a contract: the enums Lid and It and the lists in alsTekst follow it, so a field
// added here must be added there at the same place. Other names must be spelled as vouw returns
// them, in lower case with nothing but letters and digits, or they never match: "Tel. nr" arrives
// as "telnr".
const std::vector<Definitie>& definities(Doel doel)
{
    static const std::vector<Definitie> leden = {
        {"Lidnummer", "Lidnummer", {"nummer", "lidnr", "nr", "leerlingnummer"}},
        {"Naam", "Naam", {"familienaam", "achternaam"}},
        {"Voornaam", "Voornaam", {"roepnaam"}},
        {"Status", "Status", {"categorie"}},
        {"Geboren", "Geboren op", {"geboortedatum", "geborenop", "geboortedag"}},
        {"Geslacht", "Geslacht", {"gender"}},
        {"Adres", "Adres", {"straat", "straatennummer", "straatnr"}},
        {"Postcode", "Postcode", {"postnummer"}},
        {"Woonplaats", "Woonplaats", {"gemeente", "plaats", "stad"}},
        {"Telefoon", "Telefoon", {"tel", "telefoonnummer", "telnr", "gsm"}},
        {"EMail", "E-mail", {"emailadres", "mail", "mailadres"}},
        {"InvoerDatum", "Datum invoer", {"datuminvoer", "ingeschreven", "inschrijvingsdatum"}},
    };
    static const std::vector<Definitie> items = {
        {"Nummer", "Nummer", {"itemnummer", "nr", "boeknummer"}},
        {"Titel", "Titel", {}},
        {"Aard", "Aard", {"soort", "type"}},
        {"Auteur", "Auteur", {"schrijver", "artiest", "acteur", "acteurs", "maker"}},
        {"Uitgever", "Uitgever", {"uitgeverij"}},
        {"Genre", "Genre", {}},
        {"Prijs", "Prijs", {"bedrag", "aankoopprijs"}},
        {"ISBN", "ISBN", {"isbnnummer"}},
        {"Taal", "Taal", {}},
        {"Doelgroep", "Doelgroep", {"leeftijd"}},
        {"Uitgever2", "Uitgever tijdschrift", {"uitgevertijdschrift"}},
        {"Jaargang", "Jaargang", {"jaar"}},
        {"Aantal", "Aantal discs", {"aantaldiscs"}},
        {"InvoerDatum", "Datum invoer", {"datuminvoer", "ingevoerd"}},
    };
    return doel == Doel::Leden ? leden : items;
}

// The field indexes, by column name, as the rows below read them.
enum Lid { LNummer, LNaam, LVoornaam, LStatus, LGeboren, LGeslacht, LAdres, LPostcode, LWoonplaats,
           LTelefoon, LEMail, LInvoer };
// Kept in step with the items list, from INummer = 0 to IInvoer = 13, just as Lid runs from 0 to
// 11 along the members list.
enum It { INummer, ITitel, IAard, IAuteur, IUitgever, IGenre, IPrijs, IISBN, ITaal, IDoelgroep,
          IUitgever2, IJaargang, IAantal, IInvoer };

// Spelled in lower case, because keurLid lowers the value before looking it up. The first entry is
// used when the file gives no status.
const QStringList kStatussen = {QStringLiteral("leerling"), QStringLiteral("student"),
                                QStringLiteral("leerkracht"), QStringLiteral("ouder"), QStringLiteral("overige")};
// The same order as kStandaardVoorvoegsel below, which is read with the same index. The first
// entry is the kind of an item whose kind is empty.
const QStringList kAarden = {QStringLiteral("BOEK"), QStringLiteral("CD"), QStringLiteral("DVD"),
                             QStringLiteral("Tijdschrift")};
// What the item editor shows in a new row's lists.
const QString kAlgemeen = QStringLiteral("0 - Algemeen");
// Fills an empty publisher or audience, and an empty genre for a disc.
const QString kGeen = QStringLiteral(" - - -");
const QString kTaal = QStringLiteral("Nederlands");
// The prefix of a kind in a library that has no item of it yet, as the demo numbers them.
const char* const kStandaardVoorvoegsel[] = {"BOEK", "CDCD", "DVDV", "TIJD"};

// An absent date is an invalid QDate here and becomes an empty text.
QString datumTekst(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// One row on its way: its line, its values by field, what stands in the way, and the typed row.
struct Kandidaat {
    // An empty reden means accepted. Just one of lid and item is filled, depending on the goal.
    // With nummerGeven set the row is accepted but has no number until bereidVoor asks for one in
    // its second pass.
    int regel = 0;
    QString reden;
    Ledenregister::Gegevens lid;
    Catalogus::Item item;
    bool nummerGeven = false;
    QString voorvoegsel; // where a number is to be given
};

// Judges rows against the library and against the rows before them, so it keeps state: the numbers
// taken, the lines that use them and the highest number per prefix. The library is read once, in
// the constructor. Let keur see all rows before the first geefNummer, because a number given
// earlier could be one that a later row names.
class Keuring {
public:
    Keuring(Opslag& o, Doel doel, const Opties& opties, const QDate& vandaag)
        : m_doel(doel), m_opties(opties), m_vandaag(vandaag)
    {
        const bool leden = doel == Doel::Leden;
        const std::unique_ptr<Recordset> kolommen = o.nieuweSet();
        Recordset& leeg = *kolommen;
        // The condition lets no row through; the set is opened for its column descriptions alone.
        leeg.open(leden ? QStringLiteral("SELECT * FROM tblLeden WHERE 1 = 0")
                        : QStringLiteral("SELECT * FROM tblBoeken WHERE 1 = 0"),
                  {}, Recordset::AlleenLezen);
        // Filled in the order of definities, so m_maxTekens[i] is the limit of field i.
        for (const Definitie& d : definities(doel))
            m_maxTekens.push_back(leeg.kolommen()[std::size_t(zoekKolom(leeg.kolommen(),
                                                                        QString::fromLatin1(d.kolom)))]
                                      .maxTekens);
        const std::unique_ptr<Recordset> bestaand = o.nieuweSet();
        Recordset& nummers = *bestaand;
        // Members have no kind, so an empty constant takes its place and both queries can be read
        // by the same loop.
        nummers.open(leden ? QStringLiteral("SELECT Lidnummer AS N, '' AS A FROM tblLeden")
                           : QStringLiteral("SELECT Nummer AS N, Aard AS A FROM tblBoeken"),
                     {}, Recordset::AlleenLezen);
        std::map<QString, std::map<QString, int>> perAard; // kind -> prefix -> items
        for (int r = 0; r < nummers.recordCount(); ++r) {
            // Upper case, like the numbers from the file, so "ja013" in one and "JA013" in the
            // other count as the same.
            const QString n = nummers.tekstOp(r, 0).toUpper();
            m_bestaand.insert(n);
            neemOp(n);
            // keurNummer returns a refusal, so nullopt means the number fits the pattern. Others
            // are left out of the count, as their first four characters need not be a prefix.
            if (!leden && Catalogus::keurNummer(n) == std::nullopt)
                ++perAard[nummers.tekstOp(r, 1)][n.left(4)];
        }
        if (leden) {
            // Open loans of a deleted member keep its number taken.
            const std::unique_ptr<Recordset> lopend = o.nieuweSet();
            Recordset& open = *lopend;
            open.open(QStringLiteral("SELECT DISTINCT Lidnummer FROM tblTransacties WHERE Ingeleverd = 0"),
                      {}, Recordset::AlleenLezen);
            // Kept apart from m_bestaand so that keurNummer can give a reason of its own. Loans of
            // present members are in here too, but their numbers are found in m_bestaand first.
            for (int r = 0; r < open.recordCount(); ++r)
                m_openLeningen.insert(open.tekstOp(r, 0).toUpper());
        } else {
            for (int a = 0; a < kAarden.size(); ++a) {
                QString beste = QString::fromLatin1(kStandaardVoorvoegsel[a]);
                int meeste = 0;
                // The prefix with the most items wins. The map runs in sorted order and a tie does
                // not replace the earlier one: with 40 items each under BOEK and ROMA the choice
                // is BOEK. A kind without items gives an empty map here and keeps its standard
                // prefix.
                for (const auto& [voorvoegsel, aantal] : perAard[kAarden.at(a)])
                    if (aantal > meeste) {
                        meeste = aantal;
                        beste = voorvoegsel;
                    }
                m_voorvoegselVanAard.insert(kAarden.at(a), beste);
            }
        }
    }

    // w must hold one value per field, in the order of definities, already trimmed. The checks
    // fill k as they go and stop at the first objection, so a refused candidate may be half filled
    // and its data is not to be used.
    Kandidaat keur(int regel, const QStringList& w)
    {
        Kandidaat k;
        k.regel = regel;
        k.reden = m_doel == Doel::Leden ? keurLid(w, k) : keurItem(w, k);
        return k;
    }

    // The next free number of the prefix, or none when the prefix has no number left.
    std::optional<QString> geefNummer(const QString& voorvoegsel)
    {
        const bool leden = m_doel == Doel::Leden;
        const int cijfers = leden ? 3 : 4;
        const int grootste = leden ? 999 : 9999;
        // Counting goes on from the highest number noted for the prefix, not from a gap below it.
        // With 12 as the highest, JA gives JA013; with 41, BOEK gives BOEK-0042.
        int n = m_hoogste.value(voorvoegsel, 0);
        QString nummer;
        // Numbers of open loans do not raise m_hoogste, so they can lie ahead and are stepped over
        // here: when JA013 is still on loan, JA014 follows.
        do {
            if (++n > grootste)
                return std::nullopt;
            nummer = voorvoegsel + (leden ? QString() : QStringLiteral("-")) +
                     QStringLiteral("%1").arg(n, cijfers, 10, QLatin1Char('0'));
        } while (m_bestaand.contains(nummer) || m_openLeningen.contains(nummer));
        // Raises the highest number, so the next call for this prefix moves on.
        neemOp(nummer);
        return nummer;
    }

private:
    // Notes the number as taken, and how far its prefix is given out.
    void neemOp(const QString& nummer)
    {
        const bool leden = m_doel == Doel::Leden;
        const bool geldig = leden ? !Ledenregister::keurNummer(nummer) : !Catalogus::keurNummer(nummer);
        // A number that does not fit the pattern is still taken, but it says nothing about how far
        // a prefix has come, so it stops after this.
        m_bestaand.insert(nummer);
        if (!geldig)
            return;
        // JA013 splits into JA and 13, BOEK-0042 into BOEK and 42; the hyphen falls between the
        // two parts.
        const QString voorvoegsel = nummer.left(leden ? 2 : 4);
        const int n = nummer.right(leden ? 3 : 4).toInt();
        if (n > m_hoogste.value(voorvoegsel, 0))
            m_hoogste.insert(voorvoegsel, n);
    }

    QString teLang(const QStringList& w) const
    {
        const auto& defs = definities(m_doel);
        // A limit of 0 or less means the column has none. The first field that is too long is the
        // one reported.
        for (std::size_t i = 0; i < defs.size(); ++i)
            if (m_maxTekens[i] > 0 && w.at(qsizetype(i)).size() > m_maxTekens[i])
                return QStringLiteral("Het veld %1 is te lang: hoogstens %2 tekens.")
                    .arg(QString::fromLatin1(defs[i].bijschrift))
                    .arg(m_maxTekens[i]);
        return QString();
    }

    // A number from the file: its pattern, then whether it is free in the library and in the file.
    QString keurNummer(const QString& nummer, bool lid, int regel)
    {
        const std::optional<Weigering> f = lid ? Ledenregister::keurNummer(nummer) : Catalogus::keurNummer(nummer);
        const QString naam = lid ? QStringLiteral("Lidnummer") : QStringLiteral("Nummer");
        if (f)
            return naam + QStringLiteral(" \"") + nummer + QStringLiteral("\": ") + f->omschrijving;
        // This has to come before the look in m_bestaand: an accepted number is put there as well,
        // so a repeat within the file would otherwise be reported as already in the library.
        if (const auto eerder = m_inBestand.constFind(nummer); eerder != m_inBestand.cend())
            return naam + QStringLiteral(" %1 staat ook op regel %2.").arg(nummer).arg(*eerder);
        if (m_bestaand.contains(nummer))
            return naam + QStringLiteral(" %1 bestaat reeds in de bibliotheek.").arg(nummer);
        if (m_openLeningen.contains(nummer))
            return naam + QStringLiteral(" %1 kan niet gebruikt worden: er zijn nog items op dit nummer "
                                         "uitgeleend aan een verwijderd lid.")
                              .arg(nummer);
        // Reached only by a number that passed all checks, so a refused number does not block a
        // later row.
        m_inBestand.insert(nummer, regel);
        neemOp(nummer);
        return QString();
    }

    // Three outcomes: an empty text gives an invalid QDate, a good one its date, and a text that
    // is no date gives nullopt with reden filled. Callers test the optional first and isValid
    // after that.
    std::optional<QDate> datum(const QString& tekst, const QString& veld, QString& reden) const
    {
        if (tekst.isEmpty())
            return QDate();
        const QDate d = Omzetten::datum(tekst);
        if (!d.isValid()) {
            reden = QStringLiteral("%1 \"%2\" is geen geldige datum (dd-mm-jjjj).").arg(veld, tekst);
            return std::nullopt;
        }
        return d;
    }

    QString keurLid(const QStringList& w, Kandidaat& k)
    {
        Ledenregister::Gegevens& g = k.lid;
        g.lidnummer = w.at(LNummer).toUpper();
        g.naam = w.at(LNaam);
        g.voornaam = w.at(LVoornaam);
        g.adres = w.at(LAdres);
        g.postcode = w.at(LPostcode);
        g.woonplaats = w.at(LWoonplaats);
        g.telefoon = w.at(LTelefoon);
        g.email = w.at(LEMail);
        // Required fields are checked before the lengths, in this order, and the first empty one
        // is named.
        const std::pair<int, const char*> verplicht[] = {
            {LNaam, "Naam"}, {LVoornaam, "Voornaam"}, {LAdres, "Adres"}, {LPostcode, "Postcode"},
            {LWoonplaats, "Woonplaats"}};
        for (const auto& [veld, naam] : verplicht)
            if (w.at(veld).isEmpty())
                return QStringLiteral("Het veld %1 moet ingevuld zijn.").arg(QLatin1String(naam));
        if (QString lang = teLang(w); !lang.isEmpty())
            return lang;
        // The status from its list, as the editor spells it; none: the editor's first.
        if (w.at(LStatus).isEmpty()) {
            g.status = kStatussen.first();
        } else {
            // "Leerkracht" is found as "leerkracht", and the spelling of the list is what gets
            // stored.
            const qsizetype s = kStatussen.indexOf(w.at(LStatus).toLower());
            if (s < 0)
                return QStringLiteral("De status \"%1\" staat niet in de lijst (%2).")
                    .arg(w.at(LStatus), kStatussen.join(QStringLiteral(", ")));
            g.status = kStatussen.at(s);
        }
        // Folding drops case and punctuation, so "M." and "m" are the same. An empty value leaves
        // the field unset; one that is not recognised refuses the row.
        const QString geslacht = vouw(w.at(LGeslacht));
        if (QStringList{"m", "man", "mannelijk", "jongen"}.contains(geslacht))
            g.geslacht = QStringLiteral("Mannelijk");
        else if (QStringList{"v", "vrouw", "vrouwelijk", "meisje"}.contains(geslacht))
            g.geslacht = QStringLiteral("Vrouwelijk");
        else if (!geslacht.isEmpty())
            return QStringLiteral("Het geslacht \"%1\" is geen Mannelijk of Vrouwelijk.").arg(w.at(LGeslacht));
        QString reden;
        const auto geboren = datum(w.at(LGeboren), QStringLiteral("De geboortedatum"), reden);
        if (!geboren)
            return reden;
        // The date of birth is stored as text and may stay empty, while the date of entry is a
        // real date that falls back on today.
        g.geboren = datumTekst(*geboren);
        const auto invoer = datum(w.at(LInvoer), QStringLiteral("De datum van invoer"), reden);
        if (!invoer)
            return reden;
        g.invoerDatum = invoer->isValid() ? *invoer : m_vandaag;
        if (g.lidnummer.isEmpty()) {
            if (!m_opties.nummersGeven)
                return QStringLiteral("Het lidnummer ontbreekt.");
            // The library's pattern: the first two letters of the surname.
            QString letters;
            // vouw has already split off accents, so "Özer" gives OZ and "De Smet" gives DE.
            // Letters outside a to z are passed over, and X fills what is lacking: "O" gives OX,
            // and a name without any such letter XX.
            for (const QChar c : vouw(g.naam))
                if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                    letters += c.toUpper();
            k.voorvoegsel = letters.left(2).leftJustified(2, QLatin1Char('X'));
            k.nummerGeven = true;
            return QString();
        }
        // The number comes last, because keurNummer also claims it: a row refused for another
        // reason must not make its number count as used.
        return keurNummer(g.lidnummer, true, k.regel);
    }

    QString keurItem(const QStringList& w, Kandidaat& k)
    {
        Catalogus::Item& it = k.item;
        it.nummer = w.at(INummer).toUpper();
        it.titel = w.at(ITitel);
        if (it.titel.isEmpty())
            return QStringLiteral("Het veld Titel moet ingevuld zijn.");
        if (QString lang = teLang(w); !lang.isEmpty())
            return lang;
        if (w.at(IAard).isEmpty()) {
            it.aard = kAarden.first();
        } else {
            // Case is ignored and the spelling of the list is kept, so "dvd" is stored as "DVD".
            // The comparisons below can then be exact.
            const auto a = std::find_if(kAarden.cbegin(), kAarden.cend(), [&](const QString& aard) {
                return aard.compare(w.at(IAard), Qt::CaseInsensitive) == 0;
            });
            if (a == kAarden.cend())
                return QStringLiteral("De aard \"%1\" staat niet in de lijst (%2).")
                    .arg(w.at(IAard), kAarden.join(QStringLiteral(", ")));
            it.aard = *a;
        }
        const bool disc = it.aard == QLatin1String("CD") || it.aard == QLatin1String("DVD");
        const bool tijdschrift = it.aard == QLatin1String("Tijdschrift");
        it.auteur = w.at(IAuteur);
        it.isbn = w.at(IISBN);
        // An empty cell gets the value to fall back on; a filled one is taken as it is, without
        // comparing it to a list.
        const auto ofAnders = [&](int veld, const QString& anders) {
            return w.at(veld).isEmpty() ? anders : w.at(veld);
        };
        it.uitgever = ofAnders(IUitgever, kGeen);
        it.genre = ofAnders(IGenre, disc ? kGeen : kAlgemeen);
        it.taal = ofAnders(ITaal, kTaal);
        it.doelgroep = ofAnders(IDoelgroep, kGeen);
        // For the other kinds the value stays unset, even when the file has one in this column.
        if (tijdschrift)
            it.uitgever2 = ofAnders(IUitgever2, kGeen);
        it.jaargang = ofAnders(IJaargang, QString::number(m_vandaag.year()));
        // An amount as the editor reads it; a currency sign around it is no part of it.
        QString prijs = w.at(IPrijs);
        // A cell with nothing but a currency sign is blank after this and counts as having no
        // price. The message below still quotes the cell as the file has it.
        prijs.remove(QChar(0x20AC)).remove(QLatin1Char('$'));
        if (!prijs.trimmed().isEmpty()) {
            const std::optional<double> bedrag = Omzetten::geld(prijs);
            if (!bedrag)
                return QStringLiteral("De prijs \"%1\" is geen bedrag. Gebruik een komma voor de decimalen, "
                                      "bijv. 12,34.")
                    .arg(w.at(IPrijs));
            it.prijs = *bedrag;
        }
        it.aantal = 1;
        // The column counts for discs alone; a book or periodical gets 1 whatever the file says.
        if (disc && !w.at(IAantal).isEmpty()) {
            const std::optional<double> getal = Omzetten::leesGetal(w.at(IAantal));
            // Two steps, reading a number and then fitting it into 16 bits as a whole number;
            // failing at either gives the same message.
            const std::optional<qint16> aantal = getal ? Omzetten::geheel16(*getal) : std::nullopt;
            if (!aantal)
                return QStringLiteral("Het aantal discs \"%1\" is geen geheel getal.").arg(w.at(IAantal));
            it.aantal = *aantal;
        }
        QString reden;
        const auto invoer = datum(w.at(IInvoer), QStringLiteral("De datum van invoer"), reden);
        if (!invoer)
            return reden;
        it.invoerDatum = invoer->isValid() ? *invoer : m_vandaag;
        if (it.nummer.isEmpty()) {
            if (!m_opties.nummersGeven)
                return QStringLiteral("Het nummer ontbreekt.");
            // The most used prefix of this kind, as worked out in the constructor. The number
            // itself waits for the second pass.
            k.voorvoegsel = m_voorvoegselVanAard.value(it.aard);
            k.nummerGeven = true;
            return QString();
        }
        return keurNummer(it.nummer, false, k.regel);
    }

    Doel m_doel;
    Opties m_opties;
    QDate m_vandaag;
    // By field index, as in definities.
    std::vector<int> m_maxTekens;
    // Both in upper case. m_bestaand starts with the numbers of the library and grows with those
    // accepted from the file and those given out.
    QSet<QString> m_bestaand, m_openLeningen;
    QHash<QString, int> m_inBestand; // number -> the line that has it
    QHash<QString, int> m_hoogste;   // prefix -> the highest number given
    QHash<QString, QString> m_voorvoegselVanAard;
};

} // namespace

// The fields to choose from when coupling columns. A position in this list is the value koppel
// returns and bereidVoor expects. The lists are built once, so the reference stays valid.
const std::vector<Veld>& velden(Doel doel)
{
    static const auto maak = [](Doel s) {
        std::vector<Veld> uit;
        for (const Definitie& d : definities(s))
            uit.push_back({QString::fromLatin1(d.kolom), QString::fromLatin1(d.bijschrift)});
        return uit;
    };
    static const std::vector<Veld> leden = maak(Doel::Leden), items = maak(Doel::Items);
    return doel == Doel::Leden ? leden : items;
}

// Reduces a name to what matters when comparing. Form KD splits an accented letter into the letter
// and its mark, and the mark is then dropped as it is no letter: "Geboren op:" becomes "geborenop"
// and "Prénom" becomes "prenom".
QString vouw(const QString& naam)
{
    QString uit;
    for (const QChar c : naam.normalized(QString::NormalizationForm_KD))
        if (c.isLetterOrNumber())
            uit += c.toLower();
    return uit;
}

// Gives for each column of the header the index of its field, or -1 for a column that is not used.
// A field goes to the first column that matches, so for members the header "Nr", "Naam",
// "Opmerking", "Nr" gives 0, 1, -1, -1.
std::vector<int> koppel(Doel doel, const QStringList& kop)
{
    const auto& defs = definities(doel);
    std::vector<int> uit(std::size_t(kop.size()), -1);
    std::vector<bool> gevuld(defs.size(), false);
    for (qsizetype k = 0; k < kop.size(); ++k) {
        const QString naam = vouw(kop.at(k));
        for (std::size_t i = 0; i < defs.size() && uit[std::size_t(k)] < 0; ++i) {
            if (gevuld[i])
                continue;
            // The column name is folded too, so that "EMail" in the table equals a header
            // "E-mail"; both become "email".
            bool past = naam == vouw(QString::fromLatin1(defs[i].kolom));
            for (const char* n : defs[i].namen)
                past = past || naam == QLatin1String(n);
            if (past) {
                uit[std::size_t(k)] = int(i);
                gevuld[i] = true;
            }
        }
    }
    return uit;
}

// koppeling holds a field index or -1 per column, as koppel makes it. Nothing is written: a row
// that fails goes to geweigerd with its reason and the others go on.
Plan bereidVoor(Opslag& opslag, Doel doel, const Csv::Tabel& tabel, const std::vector<int>& koppeling,
                const Opties& opties, const QDate& vandaag)
{
    Plan plan;
    plan.doel = doel;
    Keuring keuring(opslag, doel, opties, vandaag);
    const std::size_t aantalVelden = definities(doel).size();
    std::vector<Kandidaat> kandidaten;
    kandidaten.reserve(tabel.rijen.size());
    for (const Csv::Rij& rij : tabel.rijen) {
        // A field past the header means the row was split otherwise than the header.
        bool teVeel = false;
        // Extra fields that are blank are let through, so a row that merely ends in more
        // separators than the header is accepted.
        for (qsizetype k = tabel.kop.size(); k < rij.velden.size(); ++k)
            teVeel = teVeel || !rij.velden.at(k).trimmed().isEmpty();
        if (teVeel) {
            plan.geweigerd.push_back(
                {rij.regel, QStringLiteral("De regel heeft %1 velden en de kop maar %2. Staat er een "
                                           "scheidingsteken in een veld zonder aanhalingstekens?")
                                .arg(rij.velden.size())
                                .arg(tabel.kop.size())});
            continue;
        }
        QStringList waarden(static_cast<qsizetype>(aantalVelden), QString());
        // A row shorter than the header leaves its remaining fields empty, and the checks then
        // treat them like empty cells. Trimming happens here, so keur need not do it.
        for (std::size_t k = 0; k < koppeling.size() && qsizetype(k) < rij.velden.size(); ++k)
            if (koppeling[k] >= 0)
                waarden[koppeling[k]] = rij.velden.at(qsizetype(k)).trimmed();
        Kandidaat kandidaat = keuring.keur(rij.regel, waarden);
        if (!kandidaat.reden.isEmpty())
            plan.geweigerd.push_back({rij.regel, kandidaat.reden});
        else
            kandidaten.push_back(std::move(kandidaat));
    }
    // Numbers are given once every number the file names is known, so none is given twice.
    for (Kandidaat& k : kandidaten) {
        if (k.nummerGeven) {
            const std::optional<QString> nummer = keuring.geefNummer(k.voorvoegsel);
            if (!nummer) {
                plan.geweigerd.push_back(
                    {k.regel, QStringLiteral("Er is geen vrij nummer meer dat met %1 begint.").arg(k.voorvoegsel)});
                continue;
            }
            (doel == Doel::Leden ? k.lid.lidnummer : k.item.nummer) = *nummer;
        }
        // Pushed together with the member or item, so regels[i] is the line of row i; voerUit uses
        // this to turn an index into a line.
        plan.regels.push_back(k.regel);
        if (doel == Doel::Leden)
            plan.leden.push_back(std::move(k.lid));
        else
            plan.items.push_back(std::move(k.item));
    }
    // The second pass adds its refusals after those of the first, so line order has to be
    // restored.
    std::sort(plan.geweigerd.begin(), plan.geweigerd.end(),
              [](const Geweigerd& a, const Geweigerd& b) { return a.regel < b.regel; });
    return plan;
}

// Row i of the plan as texts in the order of velden, so the two can be shown as one table. The
// number is the one the row will get, also where it was given by bereidVoor.
QStringList alsTekst(const Plan& plan, std::size_t i)
{
    if (plan.doel == Doel::Leden) {
        const Ledenregister::Gegevens& g = plan.leden.at(i);
        return {g.lidnummer, g.naam,    g.voornaam,   g.status,   g.geboren, g.geslacht,
                g.adres,     g.postcode, g.woonplaats, g.telefoon, g.email,   datumTekst(g.invoerDatum)};
    }
    const Catalogus::Item& it = plan.items.at(i);
    return {it.nummer,
            it.titel,
            it.aard,
            it.auteur,
            it.uitgever,
            it.genre,
            Omzetten::geldTekst(it.prijs),
            it.isbn,
            it.taal,
            it.doelgroep,
            it.uitgever2.value_or(QString()),
            it.jaargang,
            QString::number(it.aantal),
            datumTekst(it.invoerDatum)};
}

// Adds the whole plan through one call on the register that fits its goal, and returns the result
// of that call. vandaag, instellingen and the option for received membership fees play a part for
// members alone.
Uitkomst<std::size_t, Geweigerd> voerUit(Opslag& opslag, const Plan& plan, const Instellingen& instellingen,
                                         const Opties& opties, const QDate& vandaag)
{
    // A failure after the last row (the commit) names no line.
    const auto regel = [&](std::size_t index) { return index < plan.regels.size() ? plan.regels[index] : 0; };
    if (plan.doel == Doel::Leden) {
        const auto u = Ledenregister(opslag).voegToeAlle(plan.leden, instellingen, vandaag, opties.lidgeldOntvangen);
        if (!u)
            return Geweigerd{regel(u.fout().index), u.fout().fout.omschrijving};
        return *u;
    }
    const auto u = Catalogus(opslag).voegToeAlle(plan.items);
    if (!u)
        return Geweigerd{regel(u.fout().index), u.fout().fout.omschrijving};
    return *u;
}

} // namespace Importeren
