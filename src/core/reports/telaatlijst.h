#pragma once

#include "circulation/telaat.h"
#include "reports/bandrapport.h"

#include <QDate>
#include <QString>
#include <vector>

class Instellingen;

// The overdue list and the reminders made from it: the letters (one a page) and the e-mail messages,
// from a text the staff keep in Data/Herinnering.txt.
namespace TeLaatLijst {

// A group per member (number, name, status, phone; their total), a row per late loan, and the
// count and total of all (TeLaatOpmaak).
LijstGegevens lijst(const std::vector<TeLaat::Lid>& leden);

// The reminder as typed: an optional first line "Onderwerp: ..." (the letter's subject and the
// mail's), then the text. A line that holds only {items} is where the letter's table of items goes
// (after the text when there is no such line). Placeholders, in any letter case: {naam}, {voornaam},
// {lidnummer}, {bibliotheek}, {aantal}, {boete}, {datum}, {items}; any other is left as typed.
struct Herinnering {
    QString onderwerp;
    QString tekst;
};
Herinnering standaard();
Herinnering uitTekst(const QString& tekst);
inline const QString kBestand = QStringLiteral("Herinnering.txt");
// The file as UTF-8 or Windows-1252 (as the pick lists are read); the default text when there is no
// such file. Throws Fout when it is there but cannot be read.
Herinnering lees(const QString& pad);

// The letterhead and the currency, from the settings.
struct Bibliotheek {
    QString naam, adres, postcode, plaats, telefoon, mail, munt;
};
Bibliotheek bibliotheek(const Instellingen& instellingen);

// Fills the placeholders in one pass: what a value holds is never read as a placeholder again.
// `items` stands for {items}.
QString vul(const QString& tekst, const TeLaat::Lid& lid, const Bibliotheek& bib, const QDate& vandaag,
            const QString& items);

// A letter a member (BriefOpmaak), in the order given.
LijstGegevens brieven(const std::vector<TeLaat::Lid>& leden, const Herinnering& herinnering,
                      const Bibliotheek& bib, const QDate& vandaag);

// The same reminder as an e-mail message.
struct Bericht {
    QString aan, onderwerp, tekst;
};
Bericht bericht(const TeLaat::Lid& lid, const Herinnering& herinnering, const Bibliotheek& bib,
                const QDate& vandaag);
// One plain address ("naam@school.be"): without blanks, commas, brackets or a second "@", so that
// a message goes to that address alone.
bool isMailadres(const QString& adres);
// "mailto:" with the address, subject and text percent-encoded (line ends as CR LF), so that no
// character of them can add a recipient, a header or another part to the address.
QString mailto(const Bericht& bericht);

} // namespace TeLaatLijst
