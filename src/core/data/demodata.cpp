/*
 * Builds a sample library in one transaction: settings first, then items, members, open loans,
 * returned loans and last the cash book. The random generator has a fixed seed and is shared by
 * all steps, so a draw added, dropped or moved changes what later draws yield. Items and members
 * are also kept in memory in the order they were made, because the loan steps pick them by
 * position. Payments are gathered while members and returned loans are made, and written together
 * at the end. Dates of loans, fees and entries are counted from the given day, so the sample looks
 * equally fresh whenever it is made.
 */
#include "data/demodata.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "data/verbinding.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <cmath>

namespace {

// The length of a list bounds the draw made from it, so adding or removing a word can change the
// picks even for words that stay.
const QStringList kWoord1 = {"De", "Het", "Een", "Over", "Naar", "Met", "Zonder", "Achter", "Onder", "Boven"};
const QStringList kWoord2 = {"verloren", "stille", "gouden",  "donkere", "vrolijke",
                             "laatste",  "eerste", "geheime", "wilde",   "kleine",
                             "grote",    "oude",   "nieuwe",  "blauwe",  "vergeten"};
const QStringList kWoord3 = {"tuin",  "zee",   "stad",   "brug",  "molen",  "kat",
                             "vos",   "reis",  "winter", "zomer", "boom",   "sleutel",
                             "brief", "droom", "rivier", "toren", "school", "kaart"};
const QStringList kAuteurs = {"Anna Peeters", "Jan Janssens",   "Marie Maes",   "Luc Jacobs",
                              "Els Mertens",  "Tom Willems",    "Sofie Claes",  "Bart Goossens",
                              "Lies Wouters", "Pieter De Smet", "Hilde Dubois", "Koen Lambert",
                              "Nele Dupont",  "Wim Hermans",    "Katrien Aerts"};
const QStringList kUitgevers = {"Lannoo",    "Standaard", "Manteau", "Davidsfonds",
                                "Pelckmans", "Van In",    "Clavis"};
const QStringList kGenresBoek = {"Roman",       "Jeugdboek", "Strip",      "Thriller",
                                 "Informatief", "Poëzie",    "Prentenboek"};
const QStringList kGenresCD = {"Pop", "Klassiek", "Jazz", "Kinderliedjes", "Luisterboek"};
const QStringList kGenresDVD = {"Documentaire", "Jeugdfilm", "Drama", "Animatie", "Natuur"};
const QStringList kTijdschriften = {"Knack", "Zonneland", "Vitamientje", "National Geographic",
                                    "Eos",   "Flair"};
// Repeating a language gives it weight: three of the six places are Dutch, so about half the items
// are.
const QStringList kTalen = {"Nederlands", "Nederlands", "Nederlands", "Frans", "Engels", "Duits"};
const QStringList kDoelgroepen = {"Kleuters", "Lagere school", "Secundair", "Volwassenen"};
// Girls' and boys' names in turn: a member's sex follows from the place of the name.
const QStringList kVoornamen = {"Emma",  "Noah",   "Olivia", "Arthur", "Louise", "Jules",
                                "Mila",  "Louis",  "Elena",  "Lucas",  "Nina",   "Adam",
                                "Lotte", "Victor", "Fleur",  "Mats",   "Ella",   "Finn"};
const QStringList kNamen = {"Peeters", "Janssens", "Maes",    "Jacobs",   "Mertens", "Willems",
                            "Claes",   "Goossens", "Wouters", "De Smet",  "Dubois",  "Lambert",
                            "Dupont",  "Hermans",  "Aerts",   "Vermeulen"};
const QStringList kStraten = {"Kerkstraat",  "Stationsstraat", "Schoolstraat", "Molenstraat",
                              "Dorpsstraat", "Nieuwstraat",    "Beekstraat",   "Kapelstraat"};
// Postcode and town share one string, so a single draw keeps them together; the member loop splits
// them at the bar.
const QStringList kGemeenten = {"2000|Antwerpen", "9000|Gent",    "3000|Leuven", "8000|Brugge",
                                "2800|Mechelen",  "3500|Hasselt", "9300|Aalst",  "2300|Turnhout"};
// The order matters: place s goes with entry s of the two tables below and with the settings
// fields numbered s + 1. So "leerling" at place 0 uses BoeteTB1 and lidgeldTB1. A status added
// here needs an entry in both tables too.
const QStringList kStatussen = {"leerling", "student", "leerkracht", "ouder", "overige"};
const bool kBoeteVoorStatus[] = {true, true, false, false, true};
const bool kLidgeldVoorStatus[] = {true, true, false, true, false};
// One amount for the setting, the fee stored with a member and the payment in the cash book, so
// the three agree.
const double kLidgeld = 5;

// What a loan needs to know of an item, kept so that the loan steps need not read it back from the
// table.
struct Item {
    QString nummer, titel, aard;
};

// A payment at the desk, for the cash book.
struct Betaling {
    QDateTime tijdstip;
    // The name is written surname first, as in the loans; the kind is "Lidgeld" or "Boete".
    QString lidnummer, naam, soort;
    double bedrag;
};

} // namespace

QString VulDemoGegevens(Verbinding& v, const QDate& vandaag)
{
    // The fixed seed repeats the same stream of draws on each run.
    QRandomGenerator toeval(20061);
    // The list must not be empty, as there would be no valid place to draw.
    const auto kies = [&](const QStringList& l) { return l.at(int(toeval.bounded(l.size()))); };

    // The recordsets live inside the try block, so they are already destroyed when the handler
    // rolls back.
    try {
        Recordset boeken(v), leden(v), transacties(v);
        boeken.open(QStringLiteral("SELECT * FROM tblBoeken"));
        leden.open(QStringLiteral("SELECT * FROM tblLeden"));
        // Both refusals return before the transaction begins, so they leave nothing to undo.
        if (boeken.recordCount() > 0 || leden.recordCount() > 0)
            return QStringLiteral(
                "Deze bibliotheek bevat al items of leden; de voorbeeldgegevens worden niet "
                "toegevoegd.");
        transacties.open(QStringLiteral("SELECT * FROM tblTransacties"));
        Recordset instellingen(v);
        instellingen.open(QStringLiteral("SELECT * FROM tblInstellingen"));
        if (instellingen.recordCount() == 0)
            return QStringLiteral(
                "Deze bibliotheek heeft geen instellingen; de voorbeeldgegevens worden niet "
                "toegevoegd.");
        // At least one day: the term is a divisor in the returned loans below, and the open loans
        // use the term minus one as a number of days, which must not go below zero.
        const int termijn = qMax(1, instellingen.waarde(QStringLiteral("Termijn")).toInt());

        // From here until the commit all writes belong together: a Fout at any step takes back the
        // settings as well as the rows.
        v.beginTrans();
        // Rules that show on the sample: late fines for pupils, students and others, condition fines,
        // and a yearly fee for pupils, students and parents.
        for (int s = 0; s < kStatussen.size(); ++s) {
            instellingen.zetWaarde(QStringLiteral("BoeteTB%1").arg(s + 1), kBoeteVoorStatus[s] ? 1 : 0);
            instellingen.zetWaarde(QStringLiteral("lidgeldTB%1").arg(s + 1), kLidgeldVoorStatus[s] ? 1 : 0);
        }
        for (const QString& aard :
             {QString(), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}) {
            instellingen.zetWaarde(QStringLiteral("BoeteB") + aard, 10);  // lightly damaged
            instellingen.zetWaarde(QStringLiteral("BoeteC") + aard, 50);  // badly damaged
            instellingen.zetWaarde(QStringLiteral("BoeteD") + aard, 100); // lost
        }
        instellingen.zetWaarde(QStringLiteral("Lidgeld"), kLidgeld);
        instellingen.update();

        std::vector<Item> items;
        std::vector<Betaling> betalingen;
        // The counts add up to 200, in this order: books at places 0 to 119 of the item list, then
        // CDs to 149, DVDs to 179 and magazines to 199. The open loans step through these places,
        // so other counts change which kinds are lent out.
        const struct {
            const char* aard;
            const char* voorvoegsel;
            int aantal;
        } soorten[] = {
            {"BOEK", "BOEK", 120}, {"CD", "CDCD", 30}, {"DVD", "DVDV", 30}, {"Tijdschrift", "TIJD", 20}};
        for (const auto& s : soorten) {
            for (int i = 1; i <= s.aantal; ++i) {
                const QString aard = QString::fromLatin1(s.aard);
                // The counter is padded to four digits and restarts for each kind, so the prefix
                // keeps numbers apart: BOEK-0007 and CDCD-0007.
                const QString nummer = QString::fromLatin1(s.voorvoegsel) +
                                       QStringLiteral("-%1").arg(i, 4, 10, QLatin1Char('0'));
                QString titel =
                    kies(kWoord1) + QLatin1Char(' ') + kies(kWoord2) + QLatin1Char(' ') + kies(kWoord3);
                // A magazine replaces the title just made, yet its three word draws have been
                // spent; skipping them would shift every later draw.
                if (aard == QLatin1String("Tijdschrift"))
                    titel = kies(kTijdschriften) + QStringLiteral(" nr. %1").arg(i);
                boeken.addNew();
                boeken.zetWaarde(QStringLiteral("Nummer"), nummer);
                boeken.zetWaarde(QStringLiteral("Titel"), titel);
                boeken.zetWaarde(QStringLiteral("Aard"), aard);
                boeken.zetWaarde(QStringLiteral("Auteur"),
                                 aard == QLatin1String("Tijdschrift") ? QStringLiteral(" ") : kies(kAuteurs));
                // A book has its publisher here, a magazine in Uitgever2 below; CDs and DVDs get
                // neither.
                boeken.zetWaarde(QStringLiteral("Uitgever"),
                                 aard == QLatin1String("BOEK") ? kies(kUitgevers) : QString());
                // Magazines fall through to the last case and take a genre from the book list.
                boeken.zetWaarde(QStringLiteral("Genre"), aard == QLatin1String("CD")    ? kies(kGenresCD)
                                                          : aard == QLatin1String("DVD") ? kies(kGenresDVD)
                                                                                         : kies(kGenresBoek));
                // Drawn in whole cents, 500 to 3499, which gives prices from 5.00 to 34.99.
                boeken.zetWaarde(QStringLiteral("Prijs"), double(500 + toeval.bounded(3000)) / 100.0);
                // Thirteen digits: 978 and a draw padded to ten. The draw stays below a thousand
                // million, so the first of those ten is always 0.
                boeken.zetWaarde(
                    QStringLiteral("ISBN"),
                    aard == QLatin1String("BOEK")
                        ? QStringLiteral("978%1").arg(toeval.bounded(1000000000), 10, 10, QLatin1Char('0'))
                        : QString());
                boeken.zetWaarde(QStringLiteral("Taal"), kies(kTalen));
                boeken.zetWaarde(QStringLiteral("Doelgroep"), kies(kDoelgroepen));
                boeken.zetWaarde(QStringLiteral("Uitgever2"),
                                 aard == QLatin1String("Tijdschrift") ? kies(kUitgevers) : QString());
                // Volumes run from 2020 to 2026 whatever the given day is.
                boeken.zetWaarde(QStringLiteral("Jaargang"), aard == QLatin1String("Tijdschrift")
                                                                 ? QString::number(2020 + toeval.bounded(7))
                                                                 : QString());
                // Discs have one or two copies; the other kinds have one, without using a draw.
                boeken.zetWaarde(QStringLiteral("Aantal"),
                                 aard == QLatin1String("CD") || aard == QLatin1String("DVD")
                                     ? 1 + int(toeval.bounded(2))
                                     : 1);
                boeken.zetWaarde(QStringLiteral("InvoerDatum"),
                                 vandaag.addDays(-qint64(toeval.bounded(900))));
                boeken.update();
                items.push_back({nummer, titel, aard});
            }
        }

        // What the loans need of a member, including whether the status pays late fines, so that
        // the rule table is not consulted again.
        struct Lid {
            QString nummer, naam, status;
            bool betaaltBoete;
        };
        std::vector<Lid> lijst;
        for (int i = 1; i <= 50; ++i) {
            // Statuses take turns, so 50 members give ten of each, and the status follows from the
            // place in the list: place modulo five.
            const int s = (i - 1) % int(kStatussen.size());
            const QString status = kStatussen.at(s);
            const QString voornaam = kies(kVoornamen), naam = kies(kNamen);
            // Two capitals and the counter, such as PE007 for a Peeters made seventh; the counter
            // alone makes it unique. The X only fills up a name that leaves fewer than two
            // letters, which none in the list does.
            const QString nummer =
                QStringLiteral("%1%2")
                    .arg(naam.left(2).toUpper().remove(QLatin1Char(' ')).leftJustified(2, QLatin1Char('X')))
                    .arg(i, 3, 10, QLatin1Char('0'));
            const QStringList gemeente = kies(kGemeenten).split(QLatin1Char('|'));
            const QDate ingeschreven = vandaag.addDays(-qint64(toeval.bounded(700)));
            leden.addNew();
            leden.zetWaarde(QStringLiteral("Lidnummer"), nummer);
            leden.zetWaarde(QStringLiteral("Naam"), naam);
            leden.zetWaarde(QStringLiteral("Voornaam"), voornaam);
            leden.zetWaarde(QStringLiteral("Status"), status);
            // Days stop at 28, so each drawn date exists in every month. The birth date is stored
            // as text, unlike the other dates of a member.
            leden.zetWaarde(QStringLiteral("Geboren"),
                            QDate(1960 + int(toeval.bounded(55)), 1 + int(toeval.bounded(12)),
                                  1 + int(toeval.bounded(28)))
                                .toString(QStringLiteral("dd-MM-yyyy")));
            // The draw that once chose the sex stays, so the rest of the demo (and the guide's
            // pictures made from it) does not change.
            toeval.bounded(2);
            // An even place is a girl's name: Emma is at 0, Noah at 1. The search finds the first
            // match, so a name listed twice would take its sex from the first place.
            leden.zetWaarde(QStringLiteral("Geslacht"),
                            kVoornamen.indexOf(voornaam) % 2 == 0 ? QStringLiteral("Vrouwelijk")
                                                                  : QStringLiteral("Mannelijk"));
            leden.zetWaarde(QStringLiteral("Adres"),
                            kies(kStraten) + QLatin1Char(' ') + QString::number(1 + toeval.bounded(120)));
            leden.zetWaarde(QStringLiteral("Postcode"), gemeente.at(0));
            leden.zetWaarde(QStringLiteral("Woonplaats"), gemeente.at(1));
            // The upper bound is excluded, so the parts run from 400 to 498 and from 10 to 98 and
            // keep their width without padding.
            leden.zetWaarde(QStringLiteral("Telefoon"), QStringLiteral("0%1 %2 %3")
                                                            .arg(toeval.bounded(400, 499))
                                                            .arg(toeval.bounded(10, 99))
                                                            .arg(toeval.bounded(10, 99)));
            leden.zetWaarde(QStringLiteral("EMail"), voornaam.toLower() + QLatin1Char('.') +
                                                         QString(naam).remove(QLatin1Char(' ')).toLower() +
                                                         QStringLiteral("@voorbeeld.be"));
            leden.zetWaarde(QStringLiteral("InvoerDatum"), ingeschreven);
            if (kLidgeldVoorStatus[s]) {
                // Of every four members of a paying status: one never paid, one to renew, two in order.
                const int staat = (i - 1) / int(kStatussen.size()) % 4;
                leden.zetWaarde(QStringLiteral("Lidgeld"), kLidgeld);
                // A member who must renew still counts as paid; only the expiry date in the past
                // tells the difference.
                leden.zetWaarde(QStringLiteral("Betaald2"), staat != 1);
                // Lapsed means 5 to 64 days ago, otherwise 30 to 329 days ahead. The latter stays
                // under a year, so the payment dated one year earlier always lies in the past.
                const QDate verloopt = staat == 2 ? vandaag.addDays(-5 - qint64(toeval.bounded(60)))
                                                  : vandaag.addDays(30 + qint64(toeval.bounded(300)));
                leden.zetWaarde(QStringLiteral("DatumVerlopen"), verloopt);
                // Paid a year before the fee runs out.
                if (staat != 1)
                    betalingen.push_back({QDateTime(verloopt.addYears(-1), QTime(9, 0).addSecs(i * 97)), nummer,
                                          naam + QLatin1Char(' ') + voornaam, QStringLiteral("Lidgeld"),
                                          kLidgeld});
            } else {
                // As the member editor stores a status without a fee.
                leden.zetWaarde(QStringLiteral("Lidgeld"), 0.0);
                leden.zetWaarde(QStringLiteral("Betaald2"), true);
                leden.zetWaarde(QStringLiteral("DatumVerlopen"), ingeschreven);
            }
            // Some still owe fines from an earlier visit.
            leden.zetWaarde(QStringLiteral("Schuld"), i % 7 == 3 ? 0.5 * (1 + i % 4) : 0.0);
            // Starts at zero and is raised by the open loans below.
            leden.zetWaarde(QStringLiteral("AantalOntleend"), 0);
            leden.update();
            lijst.push_back({nummer, naam + QLatin1Char(' ') + voornaam, status, kBoeteVoorStatus[s]});
        }

        // Open loans: 24 items to 12 members of every status, two each. The first loan of a member
        // whose status pays late fines is late, and so is one of a parent's, which costs nothing.
        for (int i = 0; i < 24; ++i) {
            // Steps of seven give places 0, 7, up to 161, all different, so no item is lent twice
            // at once. They reach books, CDs and DVDs, but no magazines.
            const Item& item = items[std::size_t(i * 7 % int(items.size()))];
            // Two loans in a row go to the same member, then four places on: 0, 4, 8, up to 44.
            // Four and the five statuses share no divisor, so the steps visit each status in turn.
            // Loan 4 lands on place 8, the first parent, hence the exception in the next line.
            const Lid& lid = lijst[std::size_t(i / 2 * 4 % int(lijst.size()))];
            const bool teLaat = i % 2 == 0 && (lid.betaaltBoete || i == 4);
            // Late loans are 3 to 19 days overdue; the others are at most the term minus one day
            // old, so they fall due tomorrow or later. With a term of 14, loan 2 went out 14 + 3 +
            // 8 = 25 days ago and was due 11 days ago.
            const qint64 dagenGeleden = teLaat ? termijn + 3 + (i % 5) * 4 : qMin(i % 10, termijn - 1);
            transacties.addNew();
            transacties.zetWaarde(QStringLiteral("Nummer"), item.nummer);
            transacties.zetWaarde(QStringLiteral("Lidnummer"), lid.nummer);
            transacties.zetWaarde(QStringLiteral("UitleenDatum"), vandaag.addDays(-dagenGeleden));
            transacties.zetWaarde(QStringLiteral("DatumTerug"), vandaag.addDays(termijn - dagenGeleden));
            // Name, title, kind and status are copied into the loan itself, so they have to match
            // the item and member rows made above.
            transacties.zetWaarde(QStringLiteral("NaamLid"), lid.naam);
            transacties.zetWaarde(QStringLiteral("Titel"), item.titel);
            transacties.zetWaarde(QStringLiteral("Aard"), item.aard);
            transacties.zetWaarde(QStringLiteral("Status"), lid.status);
            transacties.update();

            // The recordset may still stand on the row of an earlier pass, so it returns to the
            // first row before searching. The numbers made above hold no apostrophe and fit
            // between the quotes as they are.
            boeken.moveFirst();
            boeken.find(QStringLiteral("Nummer = '%1'").arg(item.nummer));
            boeken.zetWaarde(QStringLiteral("Uitgeleend"), true);
            boeken.update();
            leden.moveFirst();
            leden.find(QStringLiteral("Lidnummer = '%1'").arg(lid.nummer));
            // Read back and raised, as each of these members comes by twice and must end at two.
            leden.zetWaarde(QStringLiteral("AantalOntleend"),
                            leden.waarde(QStringLiteral("AantalOntleend")).toInt() + 1);
            leden.update();
        }

        // A year of returned loans before them, so that the statistics have every month to show. Drawn
        // after everything above, so the items, members and open loans stay as they were.
        for (int i = 0; i < 400; ++i) {
            const Item& item = items[std::size_t(toeval.bounded(int(items.size())))];
            const Lid& lid = lijst[std::size_t(toeval.bounded(int(lijst.size())))];
            transacties.addNew();
            transacties.zetWaarde(QStringLiteral("Nummer"), item.nummer);
            transacties.zetWaarde(QStringLiteral("Lidnummer"), lid.nummer);
            // Lent between the term plus one day and 365 days ago, so even the latest of these
            // loans was due yesterday. With a term of 365 days or more the draw is always 0.
            const QDate geleend =
                vandaag.addDays(-(termijn + 1 + qint64(toeval.bounded(qMax(1, 365 - termijn)))));
            // Most come back in time; every ninth a few days late, and its fine was paid then.
            const QDate terug = geleend.addDays(termijn);
            // Loan 4 comes back 1 + 4 = 5 days late. Loans in time return between one day after
            // lending and the due date itself.
            const QDate binnen = i % 9 == 4 ? terug.addDays(1 + i % 6) : geleend.addDays(1 + i % termijn);
            // A late return could fall after the given day, so it is cut off there. Having been
            // due before that day, it still counts as at least one day late.
            const QDate ingeleverd = qMin(binnen, vandaag);
            transacties.zetWaarde(QStringLiteral("UitleenDatum"), geleend);
            transacties.zetWaarde(QStringLiteral("DatumTerug"), terug);
            transacties.zetWaarde(QStringLiteral("DatumIngeleverd"), ingeleverd);
            transacties.zetWaarde(QStringLiteral("Ingeleverd"), true);
            transacties.zetWaarde(QStringLiteral("NaamLid"), lid.naam);
            transacties.zetWaarde(QStringLiteral("Titel"), item.titel);
            transacties.zetWaarde(QStringLiteral("Aard"), item.aard);
            transacties.zetWaarde(QStringLiteral("Status"), lid.status);
            transacties.update();
            // Lateness is measured to the cut-off date, so the fine agrees with the stored loan:
            // five days at 0.20 make 1.00. Late returns by members of other statuses leave no
            // payment.
            if (const qint64 laat = terug.daysTo(ingeleverd); laat > 0 && lid.betaaltBoete)
                betalingen.push_back({QDateTime(ingeleverd, QTime(10, 0).addSecs(i * 61)), lid.nummer, lid.naam,
                                      QStringLiteral("Boete"), 0.2 * double(laat)});
        }

        Recordset kas(v);
        // The condition selects no rows: the recordset serves only to add new ones.
        kas.open(QStringLiteral("SELECT * FROM tblBetalingen WHERE 0"));
        for (const Betaling& b : betalingen) {
            kas.addNew();
            // Stored as text with the largest unit first, so sorting it as text also sorts it by
            // time.
            kas.zetWaarde(QStringLiteral("Tijdstip"), b.tijdstip.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            kas.zetWaarde(QStringLiteral("Lidnummer"), b.lidnummer);
            kas.zetWaarde(QStringLiteral("NaamLid"), b.naam);
            kas.zetWaarde(QStringLiteral("Soort"), b.soort);
            // Rounded to whole cents, because a product such as 0.2 * 3 comes out slightly above
            // 0.6 in floating point.
            kas.zetWaarde(QStringLiteral("Bedrag"), std::round(b.bedrag * 100) / 100);
            kas.update();
        }
        v.commitTrans();
    } catch (const Fout& f) {
        // Opening the recordsets can fail before the transaction has begun, and then there is
        // nothing to roll back.
        if (v.inTransactie())
            v.rollbackTrans();
        return QStringLiteral("De voorbeeldgegevens konden niet toegevoegd worden: %1").arg(f.omschrijving());
    }
    return QString();
}
