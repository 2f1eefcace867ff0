#pragma once

#include "data/criterium.h"
#include "data/rijen.h"
#include "data/sortering.h"
#include "data/verbinding.h"

class Bladerbron;

#include <QObject>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

// A client-side cursor over the rows of one SQL text: all rows are read into memory when it opens,
// except the pictures of a set over one table, which stay in the file until a call needs their bytes.
// It offers what the screens need: columns by position and by name, moves, absolute position,
// filter, sort and find with the small criteria language, and writing back. A set over one table
// writes its changes to that table by SQLite's rowid, so a table without a key works too.
// Failures throw Fout.
class Recordset : public QObject {
    Q_OBJECT
public:
    enum Slot { Optimistisch, AlleenLezen };
    // Positions as the old engine reported them outside the rows.
    static constexpr int PosOnbekend = -1, PosBOF = -2, PosEOF = -3;

    explicit Recordset(Verbinding& verbinding, QObject* parent = nullptr);
    // A set whose rows come from another store (a library on a server): the same cursor, filter,
    // sort and find over rows read through `bron`.
    explicit Recordset(Bladerbron& bron, QObject* parent = nullptr);
    ~Recordset() override;

    // Every value in the SQL text is a '?' bound from `parameters`.
    void open(const QString& sql, const QVariantList& parameters = {}, Slot slot = Optimistisch);
    void close();
    bool isOpen() const { return m_open; }
    bool isAlleenLezen() const { return m_slot == AlleenLezen || m_tabel.isEmpty(); }
    QString tabel() const { return m_tabel; }

    int kolomAantal() const { return int(m_kolommen.size()); }
    const std::vector<Kolom>& kolommen() const { return m_kolommen; }
    QString kolomNaam(int kolom) const;
    Soort kolomSoort(int kolom) const;
    int kolomIndex(const QString& naam) const; // throws FoutKolomNietGevonden

    // The current row; a pending edit is seen before it is stored.
    QVariant waarde(int kolom) const;
    QVariant waarde(const QString& naam) const { return waarde(kolomIndex(naam)); }
    QString tekst(int kolom) const;
    QString tekst(const QString& naam) const { return tekst(kolomIndex(naam)); }
    bool isNull(int kolom) const { return waarde(kolom).isNull(); }
    // The identity of the current row in its table (SQLite's rowid); a set over a join has none.
    qint64 rowid() const;
    void zetWaarde(int kolom, const QVariant& w); // texts are converted as the column's type needs
    void zetWaarde(const QString& naam, const QVariant& w) { zetWaarde(kolomIndex(naam), w); }

    // Picture columns, read and written in pieces. A picture takes at most GrootsteAfbeelding bytes:
    // a screen shows it whole, so a larger one is refused before it is stored.
    static constexpr qint64 GrootsteAfbeelding = 10 * 1024 * 1024;
    // Why a picture of `grootte` bytes is refused, in Dutch; `bestand` is named when given.
    static QString afbeeldingTeGroot(qint64 grootte, const QString& bestand = QString());
    qint64 grootte(int kolom) const;
    QByteArray leesStuk(int kolom, qint64 lengte); // continues where the last piece stopped
    void leesVanaf(int kolom, qint64 positie = 0); // starts reading the column's pieces anew
    void voegStukToe(int kolom, const QByteArray& stuk);

    int recordCount() const { return int(m_zicht.size()); }
    int absolutePosition() const;
    void setAbsolutePosition(int positie);
    // A row being added is current: neither end is reached then.
    bool eof() const { return !m_toevoegen && (m_zicht.empty() || m_pos >= int(m_zicht.size())); }
    bool bof() const { return !m_toevoegen && (m_zicht.empty() || m_pos < 0); }

    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    void addNew();
    void update();
    void cancelUpdate();
    void deleteRecord();
    void requery();
    bool isBewerkt() const { return m_toevoegen || !m_wijzigingen.empty(); }

    void setFilter(const QString& criterium); // empty: every row of the last run
    QString filter() const { return m_filterTekst; }
    void setSort(const QString& sortering); // empty: the order of the query
    QString sort() const { return m_sortTekst; }
    void find(const QString& criterium); // forwards from the current row, current included
    // The places (0-based, as tekstOp takes them) of the rows seen now, in the order `sortering` would
    // give them; rows with equal keys keep their place. What is seen does not change. Throws Fout as
    // setSort does.
    std::vector<int> volgorde(const QString& sortering) const;

    // For the data grid: a row by its place in what is seen now (0-based), without moving.
    QVariant waardeOp(int rij, int kolom) const;
    QString tekstOp(int rij, int kolom) const;
    // The stored UTF-8 of a text column's value at that place, when tekstOp gives exactly those
    // bytes as text: none for another column kind, a value stored otherwise, or a change not yet
    // written. Valid until the set changes; for who copies many values and shares the repeated ones.
    std::optional<std::string_view> opgeslagenTekstOp(int rij, int kolom) const;
    // The bytes a value takes, without reading a picture from the file: 0 for an empty one.
    qint64 grootteOp(int rij, int kolom) const;

    // After a rolled-back transaction: the rows go back to what the file holds.
    void herlaadNaRollback();

    // Value conversions by column type, shared with whoever writes text into columns.
    static QVariant naarOpslag(Soort soort, const QVariant& w);
    static QVariant vanOpslag(Soort soort, const CelWaarde& c);
    static QString alsTekst(Soort soort, const QVariant& w);
    // A value as that column stores it, refused (Fout) as zetWaarde refuses it: a store that is not
    // the file gets what the file would, or the same refusal.
    static QVariant naarKolom(const Kolom& kolom, const QVariant& w);

signals:
    void weergaveGewijzigd();   // rows seen changed (open, filter, sort, requery, add, delete)
    void rijGewijzigd(int rij); // one row's values changed
    void positieGewijzigd();    // the current row moved

private:
    void laad();
    void leesRij(struct sqlite3_stmt* st, int eersteKolom, std::optional<std::uint32_t> vervang);
    void herbouwZicht();
    void schrijfNaarBron(); // update() on another store
    void zetPos(int pos);
    void bewaarVoorBeweging();
    void eisHuidigeRij() const;
    void eisSchrijfbaar() const;
    std::uint32_t huidig() const { return m_zicht[std::size_t(m_pos)]; }
    void herlaadRij(std::uint32_t rij, std::int64_t rowid);
    // Same, false when the file holds no row with that rowid (any more).
    bool leesTerug(std::uint32_t rij, std::int64_t rowid);
    // Brings the rows up to date with this connection's own writes since they were read, without
    // reading the rest; false when that cannot be done (another program wrote, a rollback, a query
    // with a condition, too many rows written) and everything must be read again.
    bool werkBij(const Verbinding::Stand& nu);
    std::optional<std::uint32_t> zoekRowid(std::int64_t rowid) const;
    QVariant celWaarde(std::uint32_t rij, int kolom) const;
    QByteArray leesUitBestand(std::uint32_t rij, int kolom) const;
    void vergeetGelezen() const { m_gelezen = {}; }

    Verbinding& m_v;
    // Set for a set over another store; m_v is then a connection that never opens.
    Bladerbron* m_bron = nullptr;
    std::optional<quint64> m_bronStand; // what the store said when the rows were read
    QString m_staart;                   // what follows the table in a set over one table
    bool m_open = false;
    Slot m_slot = Optimistisch;
    QString m_sql, m_sqlUitgevoerd, m_kolomLijst, m_tabel;
    QVariantList m_parameters;
    std::vector<Kolom> m_kolommen;
    Rijen m_rijen;
    std::vector<std::uint32_t> m_zicht; // indices into m_rijen, as seen after filter and sort
    int m_pos = -1;

    QString m_filterTekst, m_sortTekst;
    std::optional<Criterium> m_filter;
    std::vector<SorteerSleutel> m_sort;

    bool m_toevoegen = false;
    std::map<int, QVariant> m_wijzigingen;
    std::map<int, qint64> m_leesPositie; // piece-wise reading, per column, for the current row
    // The last picture read from the file, so that reading it in pieces asks the file once.
    struct Gelezen {
        std::uint32_t rij = std::uint32_t(-1);
        int kolom = -1;
        QByteArray bytes;
    };
    mutable Gelezen m_gelezen;
    // While loading: per column, where the statement says that a picture was left in the file;
    // empty when the statement reads no picture by size.
    std::vector<int> m_luiVlag;
    // The columns and flags that read a row with its pictures by size only, and where the flags are;
    // empty when the query cannot be read that way.
    QString m_luieSelectie;
    std::vector<int> m_luiePosities;
    // What the file was when the rows were read: a requery with nothing changed keeps them.
    std::optional<Verbinding::Stand> m_geladen;
    // Where the connection's journal of its own writes stood when the rows were read.
    quint64 m_journaalVanaf = 0;
    // A whole table read in rowid order: the first m_geladenAantal rows can be found by rowid.
    bool m_heleTabel = false;
    bool m_inRowidOrde = false;
    std::uint32_t m_geladenAantal = 0;
};
