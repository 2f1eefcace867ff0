#pragma once

#include <QDate>
#include <QString>
#include <vector>

class Instellingen;
class Opslag;

// Who is late: every open loan past its due date on a given day, by member, with the days late and
// the late fine so far, worked out by the same rules as returning it that day (Balie::boetes).
namespace TeLaat {

struct Lening {
    QString item, titel, aard;
    QDate uitleenDatum, vervaldatum;
    int dagenTeLaat = 0;
    double boete = 0; // the late fine if it came back on that day
};

struct Lid {
    QString lidnummer;
    QString naam, voornaam; // a deleted member: the name the loan stored in naam, no first name
    bool bestaat = true;    // false: the member was deleted since; only the loans' copies remain
    QString status;         // the member's status now, or as the loan stored it
    QString telefoon, email, adres, postcode, woonplaats;
    std::vector<Lening> leningen; // by due date, then item number
    double boete() const;
    QString lijstNaam() const; // "Peeters Anna", as a loan stores it
    QString briefNaam() const; // "Anna Peeters"
};

// By member number. Throws Fout when the store cannot be read.
std::vector<Lid> lees(Opslag& opslag, const Instellingen& instellingen, const QDate& vandaag);

} // namespace TeLaat
