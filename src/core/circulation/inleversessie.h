#pragma once

#include "circulation/balie.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <optional>

class Instellingen;
class Opslag;

// What the returning desk is doing now: the loan picked, its condition and return date and the
// fines they give, and the member the visit is about, with what that member owes and what was
// returned since the last payment. A screen shows these and passes on what staff chose.
//
// What the member owes is the debt the file holds (read when a loan of theirs is picked, and as
// each return and payment leaves it), plus the fines of the loan shown until it is returned. For a
// member deleted meanwhile there is no row to keep a debt in: the fines are then only owed at the
// desk, for as long as the visit lasts.
class InleverSessie : public QObject {
    Q_OBJECT
public:
    InleverSessie(Opslag& opslag, const Instellingen& instellingen, QObject* parent = nullptr);

    enum Stap {
        Leeg,       // no loan shown
        Gekozen,    // a loan is shown and can be returned
        Ingeleverd, // the loan shown was returned; the next one can be picked
        Verlengd,   // the loan shown was renewed; the next one can be picked
    };
    Stap stap() const { return m_stap; }
    const std::optional<Balie::Lening>& lening() const { return m_lening; }
    int toestand() const { return m_toestand; }
    QDate datumInleveren() const; // the return date the fines count to; today unless chosen
    Balie::Boetes boetes() const; // of the loan shown: to be added, or added by its return
    int aantalOntleend() const { return m_aantalNa; } // after the return (stap Ingeleverd)
    QDate vervaldatum() const; // the day the loan shown is due back; after a renewal the new one

    // The member the visit is about.
    const QString& lid() const { return m_lid; }
    const QString& naam() const { return m_naam; }
    bool lidBestaat() const { return m_lidBestaat; }
    double teBetalen() const { return m_schuld; } // owed now, without the fines of a loan not returned
    double totaal() const;                        // owed once the loan shown is returned

    // Reads the loan the picker chose, as the file holds it now; nothing changes yet.
    Uitkomst<Balie::Lening> leesLening(qint64 id) const;
    // The loan is another member's while the member of the visit still owes something: staff
    // are reminded before the visit moves on.
    bool vraagEerstTeBetalen(const Balie::Lening& l) const;
    // Shows the loan; its member's visit starts when it is another member's.
    void kiesLening(const Balie::Lening& l);
    void kiesToestand(int toestand);  // Boeteregels::Toestand; only before the return
    void kiesDatum(const QDate& dag); // a later date than today counts as today
    void wisLening();

    // Returns the loan shown: the file adds its fines to the member's debt.
    Uitkomst<Balie::Inlevering> leverIn();

    // What the member paid; the receipt's lines are then bonRegels().
    Uitkomst<Balie::Betaling> betaal(double ontvangen);
    const QStringList& bonRegels() const { return m_bon; }

    bool herinneringBijSluiten() const { return m_schuld > 0; }

    // Renews the loan shown, as the file holds it now. A refusal leaves it shown as the file holds it
    // then (renewed at another desk, say), or not at all when it was returned meanwhile.
    Uitkomst<Balie::Verlenging> verleng();
    // Renews every open loan of the member of the visit that may be renewed; the loan shown too.
    bool kanAllesVerlengen() const { return !m_lid.isEmpty() && m_lidBestaat; }
    Uitkomst<Balie::Verlengingen> verlengAlles();
    // The lines of the receipt of the last renewal.
    const QStringList& verlengBon() const { return m_verlengBon; }

signals:
    void leningGewijzigd();
    void totaalGewijzigd();

private:
    Balie balie() const;
    void herlees(); // the loan shown as the file holds it now
    void maakVerlengBon(const QList<Balie::Verlenging>& verlengd);

    Opslag& m_o;
    const Instellingen& m_inst;

    Stap m_stap = Leeg;
    std::optional<Balie::Lening> m_lening;
    int m_toestand = 0;
    QDate m_datum;              // chosen return date; invalid: today
    Balie::Boetes m_toegevoegd; // what the return of the loan shown added
    int m_aantalNa = 0;

    QString m_lid, m_naam;
    bool m_lidBestaat = true;
    double m_schuld = 0;
    // Fines of the returns since the last payment, for the receipt's lines.
    double m_laat = 0, m_toestandSom = 0;
    QStringList m_bon;
    QStringList m_verlengBon;
};
