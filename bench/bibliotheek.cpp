/*
 * Fills a catalogue that Proefcatalogus::maak has made with members and loans, inside one
 * transaction. Members go in first, then the loans, and only then the updates that copy titles and
 * names into the loans and count what each member has out. Everything hangs on arithmetic over
 * indices: lidVan ties a loan to a member, and the open loans fall on the items that maak marks as
 * lent. proefLid and proefItem use the same arithmetic to name a member and an item in a known
 * state, without a query.
 */
#include "bibliotheek.h"

#include "catalogus.h"

#include <QRandomGenerator>
#include <cstdio>
#include <iterator>
#include <sqlite3.h>

namespace Proefbibliotheek {

using Proefcatalogus::bereid;
using Proefcatalogus::stapKlaar;
using Proefcatalogus::tekst;
using Proefcatalogus::voerUit;

// Member 1234 is "BG234": B for the thousands, G from 1234 * 7 % 26 = 6, then the last three
// digits. The first letter and the digits alone keep numbers apart up to 26,000 members.
std::string lidNummer(int i)
{
    char b[8];
    std::snprintf(b, sizeof b, "%c%c%03d", 'A' + i / 1000 % 26, 'A' + i * 7 % 26, i % 1000);
    return b;
}

// 7919 shares no factor with 10,000, so 10,000 loans in a row reach each member once: loan 1 goes
// to member 7919, loan 2 to 5838, and loan 10001 to 7919 again. Another kLeden must keep that
// property.
int lidVan(int j)
{
    return int(static_cast<long long>(j) * 7919 % kLeden);
}

// Needs at least 19,991 items, as the last open loan is for item 19990.
void voegLedenEnLeningenToe(const QString& bestand, int items)
{
    const char* const naam[] = {"Peeters", "Janssens", "Maes",    "Jacobs",  "Mertens", "Willems",
                                "Claes",   "Goossens", "Wouters", "De Smet", "Dubois",  "Lambert"};
    const char* const voornaam[] = {"Anna",  "Jan",  "Lotte", "Pieter", "Emma",
                                    "Lucas", "Noor", "Ruben", "Zoë"};
    const char* const status[] = {"leerling", "leerling", "leerling", "leerkracht", "ouder"};
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    voerUit(db, "BEGIN");
    QRandomGenerator r(3);
    sqlite3_stmt* lid =
        bereid(db, "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Geboren, Geslacht, "
                   "Adres, Postcode, Woonplaats, Telefoon, EMail, InvoerDatum, Lidgeld, Betaald2, "
                   "DatumVerlopen) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,5,-1,'2027-08-31')");
    for (int i = 0; i < kLeden; ++i) {
        const std::string nm = naam[r.bounded(int(std::size(naam)))];
        const std::string vn = voornaam[r.bounded(int(std::size(voornaam)))];
        tekst(lid, 1, lidNummer(i));
        tekst(lid, 2, nm);
        tekst(lid, 3, vn);
        tekst(lid, 4, status[i % 5]);
        tekst(lid, 5, "12/03/20" + std::to_string(10 + i % 10));
        tekst(lid, 6, i % 2 ? "M" : "V");
        tekst(lid, 7, "Kerkstraat " + std::to_string(1 + i % 120));
        tekst(lid, 8, std::to_string(2000 + i % 900));
        tekst(lid, 9, "Antwerpen");
        tekst(lid, 10, "03 " + std::to_string(2000000 + i));
        tekst(lid, 11, vn + "." + std::to_string(i) + "@school.be");
        tekst(lid, 12, "2025-09-01");
        stapKlaar(db, lid);
    }
    sqlite3_finalize(lid);
    sqlite3_stmt* lening = bereid(
        db, "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd) VALUES (?,?,?,?)");
    for (int j = 0; j < kLeningen; ++j) {
        // Loans 18000 to 19999 are open and take items 0, 10, 20 up to 19990, so no item is out
        // twice.
        const bool open = j >= kLeningen - kOpen;
        // Open loans are for items marked as lent; returned ones for any item.
        const int item = open ? 10 * (j - (kLeningen - kOpen)) : int(r.bounded(items));
        char datum[16];
        // Days stop at 28, so that the date exists in every month.
        std::snprintf(datum, sizeof datum, "20%02d-%02d-%02d", 25 + int(r.bounded(2)), 1 + int(r.bounded(12)),
                      1 + int(r.bounded(28)));
        tekst(lening, 1, Proefcatalogus::itemNummer(item));
        tekst(lening, 2, lidNummer(lidVan(j)));
        tekst(lening, 3, datum);
        sqlite3_bind_int(lening, 4, open ? 0 : -1);
        stapKlaar(db, lening);
    }
    sqlite3_finalize(lening);
    // Runs after both inserts, since it looks up the item and the member by the numbers stored in
    // the loan.
    voerUit(db, "UPDATE tblTransacties SET "
                "Titel = (SELECT Titel FROM tblBoeken b WHERE b.Nummer = tblTransacties.Nummer), "
                "Aard = (SELECT Aard FROM tblBoeken b WHERE b.Nummer = tblTransacties.Nummer), "
                "NaamLid = (SELECT Naam || ' ' || Voornaam FROM tblLeden l "
                "WHERE l.Lidnummer = tblTransacties.Lidnummer), "
                "Status = (SELECT Status FROM tblLeden l WHERE l.Lidnummer = tblTransacties.Lidnummer)");
    voerUit(db, "UPDATE tblLeden SET AantalOntleend = (SELECT count(*) FROM tblTransacties t "
                "WHERE t.Lidnummer = tblLeden.Lidnummer AND t.Ingeleverd = 0)");
    voerUit(db, "COMMIT");
    sqlite3_close(db);
}

// The member of loan 18000, the first open one: 18000 * 7919 % 10000 = 2000, "CM000".
std::string proefLid()
{
    return lidNummer(lidVan(kLeningen - kOpen));
}

// With 100,000 items this is item 50001, which is in because only multiples of ten are marked as
// lent. Another item count must not make items / 2 + 1 such a multiple.
std::string proefItem(int items)
{
    return Proefcatalogus::itemNummer(items / 2 + 1);
}

} // namespace Proefbibliotheek
