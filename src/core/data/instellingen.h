#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class Opslag;
class Verbinding;

// The settings row of the library (ID 1) and the edits of an open settings screen.
//
// Two kinds of reader, as the desk has always worked:
//  - most settings are read as the settings screen holds them at that moment, so an edit that is not
//    saved yet already counts (the maximum number of loans, the currency, the fine flags, ...);
//  - the loan period and the four late-fine rates are held since start-up and change only when the
//    settings are saved: they are read from the stored row only.
// Kinds BOEK, CD, DVD, Tijdschrift are 0..3; statuses leerling, student, leerkracht, ouder, overige 0..4.
class Instellingen {
public:
    // Reads the stored row afresh and drops any edits. Throws Fout (FoutGeenHuidigRecord without a row).
    void laad(Verbinding& v);
    // The same from any store (a file or a server).
    void laad(Opslag& opslag);
    bool isGeladen() const { return m_geladen; }
    void vergeet(); // the library was closed

    QVariant opgeslagen(const QString& kolom) const;
    QVariant waarde(const QString& kolom) const; // the screen's edit when there is one
    QString tekst(const QString& kolom) const;   // the value as a screen shows it ("0,2", "14", "EURO")

    // The settings screen hands over what its boxes hold, as text, column by column.
    void zetBewerking(const QString& kolom, const QString& tekst);
    void wisBewerkingen();
    bool heeftBewerking(const QString& kolom) const { return m_bewerkingen.contains(kolom); }

    // As the settings screen holds them now.
    int maxAantal() const;
    int maxVerlengingen() const; // how often one loan may be renewed
    bool afdrukken() const;
    QString muntTeken() const; // "ANG" when the currency is exactly "ANG", otherwise "€"
    QString naam() const;
    QString adres() const;
    QString postcode() const;
    QString plaats() const;
    QString telefoon() const;
    QString mail() const;
    bool boeteVoorStatus(int status) const;   // late fines apply to that status
    bool lidgeldVoorStatus(int status) const; // the yearly fee applies to that status
    QString lidgeldTekst() const;             // as typed, decimal comma
    double lidgeld() const;                   // 0 when not a number
    bool logo() const;                        // start with the intro: 1, or no number at all

    // Held since start-up, refreshed on saving: the stored row only.
    int uitleenTermijn() const;
    double boetePerDag(int aard) const;              // Boete, Boete2, Boete3, Boete4
    int toestandProcent(const QString& kolom) const; // BoeteB .. BoeteD4; empty counts as 0

    // The numeric columns and what they may hold. Empty text: the column is free text or a flag.
    static QString vereiste(const QString& kolom); // "een geheel getal van 1 tot 365", ...
    static bool isGeldig(const QString& kolom, const QString& tekst);
    // A late fine typed in cents for a money column: a whole number of cents within its range.
    static QString vereisteCent(const QString& kolom);
    static bool isGeldigeCent(const QString& kolom, const QString& tekst);
    static QStringList getalKolommen();

    // Writes every edit into the row in one unit of work on the store (a file or a server). Refuses
    // (Fout, nothing written) a numeric column whose value is missing or out of range. An empty
    // password keeps the stored one; otherwise its hash is stored. `afbeelding`, when given, is the
    // logo's bytes. Afterwards the stored row is what the store holds and there are no edits.
    void bewaar(Opslag& opslag, const QString& nieuwWachtwoord,
                const std::optional<QByteArray>& afbeelding = std::nullopt);

private:
    std::optional<double> getal(const QString& kolom) const;
    bool vlag(const QString& kolom) const;

    bool m_geladen = false;
    QHash<QString, QVariant> m_rij;        // stored, by column name
    QHash<QString, QString> m_bewerkingen; // the settings screen's edits
};
