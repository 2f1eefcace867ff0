#pragma once

#include "data/fout.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Recordset;

// The rows the desk reads and writes, typed. A text that the store holds as empty (NULL) reads as a
// null QString and is written back as empty, so a copied value keeps what it was.
struct LidRij {
    qint64 id = 0; // the store's identity of the row; means nothing outside the store that gave it
    QString lidnummer, naam, voornaam, status;
    std::optional<int> aantalOntleend; // none when the row holds none
    double schuld = 0;                 // empty counts as 0
    double lidgeld = 0;
    bool betaald = false, betaald2 = false;
    QDate datumVerlopen;
    // As a loan and a payment store the member: surname, a blank, first name.
    QString volledigeNaam() const { return naam + QLatin1Char(' ') + voornaam; }
};

struct ItemRij {
    qint64 id = 0;
    QString nummer, titel, aard;
    double prijs = 0;
    std::optional<int> aantal;
    bool uitgeleend = false; // the item's own flag
};

struct LeningRij {
    qint64 id = 0; // opaque: the file's rowid, the server's key
    QString nummer, lidnummer, naamLid, titel, aard, status;
    QDate uitleenDatum;
    QDate datumTerug; // none in a loan made before due dates were kept
    QDate datumIngeleverd;
    bool ingeleverd = false;
    int verlengd = 0;
};

struct BetalingRij {
    QDateTime tijdstip; // to the second
    QString lidnummer, naamLid;
    QString soort; // "Boete" or "Lidgeld"
    double bedrag = 0;
};

// The member's columns a desk step changes; only those given are written, the others keep what the
// store holds.
struct LidWijziging {
    std::optional<int> aantalOntleend;
    std::optional<double> schuld;
    std::optional<bool> betaald, betaald2;
    std::optional<QDate> datumVerlopen;
};

// An item as the catalogue's editor writes it: every column but the lending flag, which lending and
// returning own.
struct ItemGegevens {
    QString nummer, titel, aard, auteur, uitgever, genre, isbn, taal, doelgroep, jaargang;
    double prijs = 0;
    int aantal = 1; // discs; other kinds count as one
    // The magazine publisher; not given: the column stays as it is (empty for a new item).
    std::optional<QString> uitgever2;
    QDate invoerDatum; // not valid: stored empty
};

// A member's particulars as the register writes them, on joining and on every change.
struct LidGegevens {
    QString lidnummer, naam, voornaam, geboren, adres, postcode, woonplaats, telefoon, email;
    QDate invoerDatum; // not valid: stored empty
    // The photo's bytes (a picture column takes at most 10 MB); not given: the column stays as it is.
    std::optional<QByteArray> foto;
};

// A new member: the particulars, and the status, sex and fee it joins with.
struct NieuwLid {
    LidGegevens gegevens;
    QString status, geslacht;
    double lidgeld = 0;
    bool betaald2 = false; // false: the column keeps its default
    QDate datumVerlopen;
};

// Columns by the names the file's tables give them, with their values in the order they are written.
using Kolomwaarden = std::vector<std::pair<QString, QVariant>>;

// The columns an item is written with, the same on every store.
Kolomwaarden kolomwaarden(const ItemGegevens& item);
// The same for a member: the particulars, or a new member's row.
Kolomwaarden kolomwaarden(const LidGegevens& lid);
Kolomwaarden kolomwaarden(const NieuwLid& lid);

// Where a library is kept: a file for one desk, a server for several. The engines reach their rows
// only through this, one unit of work per step: begin, read (locking what the step will change),
// write, commit or roll back. Every failure of the store is thrown as Fout, in Dutch.
//
// Locking: a row read VoorWijziging stays locked for the other desks until the unit ends, so two
// desks never write over each other. Steps lock in one order, members before items before loans,
// so that two of them never wait for each other. On a file the unit holds the file's write lock from
// its start, which covers every row.
class Opslag {
public:
    enum class Lees { Gewoon, VoorWijziging };

    virtual ~Opslag() = default;

    // --- The unit of work ---
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inEenheid() const = 0;

    // --- Reading ---
    // The settings row by column name, the names as the file's tables spell them.
    virtual QHash<QString, QVariant> instellingen() = 0;

    virtual std::optional<LidRij> lid(const QString& lidnummer, Lees lees = Lees::Gewoon) = 0;
    virtual std::optional<LidRij> lidMetId(qint64 id, Lees lees = Lees::Gewoon) = 0;
    virtual std::optional<ItemRij> item(const QString& nummer, Lees lees = Lees::Gewoon) = 0;
    virtual std::optional<ItemRij> itemMetId(qint64 id, Lees lees = Lees::Gewoon) = 0;
    virtual std::optional<LeningRij> lening(qint64 id, Lees lees = Lees::Gewoon) = 0;

    // The open loans of an item (by its exact number), in the order they were made.
    virtual std::vector<LeningRij> openLeningenVanItem(const QString& nummer) = 0;
    // The open loans of a member, by item number, then in the order they were made.
    virtual std::vector<LeningRij> openLeningenVanLid(const QString& lidnummer, Lees lees = Lees::Gewoon) = 0;
    // The open loan of an item as staff type or scan its number: capitals and the dash do not
    // matter, an exact match comes first. None when the item is not on loan.
    virtual std::optional<qint64> openLeningVanGetypt(const QString& nummer) = 0;
    // How many loans of the member are open now.
    virtual int aantalOpen(const QString& lidnummer) = 0;
    // Of those, how many are past their due date on `vandaag`; a loan without a due date is due
    // `termijn` days after it was lent.
    virtual int aantalTeLaat(const QString& lidnummer, int termijn, const QDate& vandaag) = 0;

    // --- Writing (inside a unit of work) ---
    // A new loan; its id is ignored and the new one given back.
    virtual qint64 voegLeningToe(const LeningRij& lening) = 0;
    virtual void sluitLening(qint64 id, const QDate& ingeleverd) = 0;
    virtual void verlengLening(qint64 id, const QDate& datumTerug, int verlengd) = 0;
    virtual void zetUitgeleend(qint64 itemId, bool uitgeleend) = 0;
    virtual void wijzigLid(qint64 lidId, const LidWijziging& wijziging) = 0;
    virtual void voegBetalingToe(const BetalingRij& betaling) = 0;

    // --- The editors' writes (inside a unit of work) ---
    // Every value is typed and bounded as the file's column takes it, on any store: what does not fit
    // (a text too long, a number out of range) is refused with the file's Fout, and nothing is written.
    virtual qint64 voegItemToe(const ItemGegevens& item) = 0; // gives the new item's id
    virtual void wijzigItem(qint64 id, const ItemGegevens& item) = 0;
    virtual qint64 voegLidToe(const NieuwLid& lid) = 0; // gives the new member's id
    virtual void wijzigLidGegevens(qint64 id, const LidGegevens& lid) = 0;
    // Removes the row with that id from a table of the library (Schema::tabellen); false when there
    // is no such row. Another table name is refused (Fout) before anything is asked of the store.
    virtual bool verwijder(const QString& tabel, qint64 id) = 0;
    // Writes these columns of the settings row, named as the file's table names them and typed as the
    // file's columns; the others keep what they hold. A row that is missing is refused (Fout) first.
    virtual void bewaarInstellingen(const Kolomwaarden& waarden) = 0;

    // --- Lists and counts ---
    // A record set that reads a query over this store, for the lists, the statistics and the import's
    // checks. The SQL is the file's, written so the server reads it alike: names may stand in square
    // brackets, every value is bound with '?', and only functions both stores know.
    virtual std::unique_ptr<Recordset> nieuweSet() = 0;
};

// One unit of work for the length of a scope: rolled back when the scope is left without commit(),
// also when a failure is thrown.
class Eenheid {
public:
    explicit Eenheid(Opslag& o) : m_o(o) { m_o.begin(); }
    ~Eenheid()
    {
        if (m_open && m_o.inEenheid()) {
            try {
                m_o.rollback();
            } catch (...) {
                // A rollback that fails leaves the store to end the unit itself.
            }
        }
    }
    Eenheid(const Eenheid&) = delete;
    Eenheid& operator=(const Eenheid&) = delete;

    void commit()
    {
        m_o.commit();
        m_open = false;
    }

private:
    Opslag& m_o;
    bool m_open = true;
};

// Runs one step in its own unit of work: committed when the step's result says it succeeded, rolled
// back when it refuses or the store fails. A failure of the store comes back as `alsFout` makes it.
template <typename Stap, typename AlsFout>
auto inEenEenheid(Opslag& o, Stap stap, AlsFout alsFout) -> decltype(stap())
{
    try {
        Eenheid e(o);
        auto uitkomst = stap();
        if (uitkomst)
            e.commit();
        return uitkomst;
    } catch (const Fout& f) {
        return alsFout(f);
    }
}
