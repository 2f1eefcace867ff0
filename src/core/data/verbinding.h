#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Recordset;

// Why a library file did not open, or that it opened for reading only.
enum class OpenReden {
    Geopend,          // open for reading and writing
    AlleenLezen,      // open, but the folder or the file may not be written: changes cannot be saved
    Ontbreekt,        // there is no file at that place
    InGebruik,        // another program holds the file locked
    GeenBibliotheek,  // empty, damaged, truncated, or not a database at all
    AndereVersie,     // a library of a newer version of the program, or of none it knows
    OudereVersie,     // a sound library of an earlier version: it must be upgraded first (Bijwerken)
    AnderSchema,      // a table or column missing, added, renamed or out of order
    VreemdOnderdeel,  // a trigger, view, table or index we did not make, or one of ours missing or changed
    GeenLeesrecht,    // the file or its folder may not be read
    GeenSchrijfrecht, // a read-only folder, and the file cannot be read without writing beside it
    Leesfout,         // the disk or the network failed while reading
};

// The one shared database connection. Every read and write goes through a record set on it;
// the only statements it runs itself are the checks when it opens and the transaction commands.
class Verbinding {
public:
    // How much of the file is read to check it at open. Snel: the header, the file's size against the
    // pages the header counts, and the schema, without reading the tables. Volledig: also every page
    // (quick_check), which takes seconds on a big library with photos.
    enum class Nazicht { Snel, Volledig };
    // Which versions of the file open. OokOuder: also a library of an earlier version, checked
    // against that version's tables, for the upgrade and for a restore of an old copy; nothing but
    // those two may read or write such a file.
    enum class Versies { Deze, OokOuder };

    Verbinding() = default;
    ~Verbinding();
    Verbinding(const Verbinding&) = delete;
    Verbinding& operator=(const Verbinding&) = delete;

    // Opens an existing library file; never creates one. The file is checked before anything is
    // written to it: it must be a database of this version with exactly the tables and columns of
    // Schema. True when open, also for reading only (alleenLezen()); false leaves the connection
    // closed. Either way openReden() and openMelding() tell why.
    // `alsKopie`: a copy that nobody writes (a backup) is read as it stands, without locks or a
    // journal, and never written; it opens for reading only.
    // `nazicht`: Snel when the file is known to be as a run of the program that closed cleanly left
    // it (ProgrammaSlot::netjesAchtergelaten); a file cut short or with a damaged header is still refused.
    bool open(const QString& bestand, bool alsKopie = false, Nazicht nazicht = Nazicht::Volledig,
              Versies versies = Versies::Deze);
    // The schema version of the open file (PRAGMA user_version); Schema::Versie unless opened OokOuder.
    int versie() const { return m_versie; }
    // The check of every page that an opening with Nazicht::Snel left out. False on damage: the
    // connection is then closed, with the reason and the message open gives such a file.
    bool controleerElkePagina();
    bool isOpen() const { return m_db != nullptr; }
    bool alleenLezen() const { return m_db && m_reden == OpenReden::AlleenLezen; }
    void close();
    // Closes the connection and gives `reden` and `melding` as the reason it is not open: an opening
    // that went on after open(), such as the upgrade of an older library, failed with that message.
    void weigerMet(OpenReden reden, const QString& melding);
    QString bestand() const { return m_bestand; }
    // Whether `bestand` names the very file this connection has open: a file put in its place since
    // (a restore, a copy over it) or removed is another file.
    bool heeftOpen(const QString& bestand) const;
    OpenReden openReden() const { return m_reden; }
    // In Dutch: what is wrong and what the user can do about it. Empty when opened for writing.
    QString openMelding() const { return m_melding; }
    // How long a statement waits for another program that holds the file, before it gives up.
    void zetWachttijd(int ms);

    // One level of transaction: begin, then commit or roll back.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransactie() const { return m_inTransactie; }

    sqlite3* handle() const { return m_db; }

    // A stamp of what the file holds as this connection sees it: it changes with every write on this
    // connection, every commit by another program, every rollback and every new opening. None when it
    // cannot be told.
    struct Stand {
        quint64 tijdperk = 0;
        qint64 versie = 0;
        qint64 wijzigingen = 0;
        bool operator==(const Stand&) const = default;
    };
    std::optional<Stand> stand() const;

    // This connection's own writes, row by row as SQLite reports them, so that a record set over one
    // table can read back just the rows written since it read them instead of the whole table.
    quint64 journaalPositie() const { return m_journaalBegin + m_journaal.size(); }
    // The rowids of `tabel` written on this connection from journal position `vanaf` on, in order,
    // repeats included. None when the journal no longer reaches back that far, or when it does not
    // account for `wijzigingen` rows changed since (as Stand counts them: a write SQLite does not
    // report row by row): the caller must then read everything again.
    std::optional<std::vector<qint64>> gewijzigd(const QString& tabel, quint64 vanaf, qint64 wijzigingen) const;

    // A record set that writes inside a transaction is told when that transaction is rolled back,
    // so that its rows in memory go back to what the file holds.
    void meldSchrijver(Recordset* rs);

    // Compiled statements kept for their next use: the desk and the registers run the same few
    // statements over and over, and compiling one costs more than running it. A statement is taken
    // out while in use (two uses of one text at once each get their own) and comes back reset.
    sqlite3_stmt* neemBewaard(const QByteArray& sql);
    void bewaar(const QByteArray& sql, sqlite3_stmt* stmt);

private:
    void voerUit(const char* sql);
    void zetWachter();
    OpenReden probeerOpen(bool schrijven, bool onveranderlijk);
    OpenReden controleer();
    void weiger(OpenReden reden, const QString& detail = QString());
    void sluitHandle();

    sqlite3* m_db = nullptr;
    QString m_bestand;
    OpenReden m_reden = OpenReden::Ontbreekt;
    QString m_melding;
    bool m_inTransactie = false;
    int m_wachttijd = 3000;
    QElapsedTimer m_wachtSinds; // since the statement that waits now first found the file held
    Nazicht m_nazicht = Nazicht::Volledig;
    Versies m_versies = Versies::Deze;
    int m_versie = 0;
    QByteArray m_identiteit; // the device and file number of the open file
    quint64 m_tijdperk = 0;  // a new number at every opening and every rollback
    QList<QPointer<Recordset>> m_schrijvers;
    std::vector<std::pair<QByteArray, sqlite3_stmt*>> m_bewaard; // oldest first
    mutable sqlite3_stmt* m_dataVersie = nullptr;                // stand() asks before every read of a set

    struct Journaalregel {
        std::uint32_t tabel; // into m_journaalTabellen
        qint64 rowid;
    };
    void noteer(const char* tabel, qint64 rowid);
    std::vector<Journaalregel> m_journaal;
    quint64 m_journaalBegin = 0; // the position of m_journaal's first line
    std::vector<QByteArray> m_journaalTabellen;
};

// A prepared statement with values bound as parameters; finalised when it goes out of scope.
class Opdracht {
public:
    Opdracht(Verbinding& v, const QString& sql);
    ~Opdracht();
    Opdracht(const Opdracht&) = delete;
    Opdracht& operator=(const Opdracht&) = delete;

    void bind(int index, const QVariant& waarde); // 1-based
    void bindAlle(const QVariantList& waarden);
    bool stap();    // true while a row is available
    void voerUit(); // runs to completion
    void herbegin(); // ready to run again with other values, without compiling the statement anew
    sqlite3_stmt* stmt() const { return m_stmt; }

private:
    Verbinding& m_v;
    QByteArray m_sql;
    sqlite3_stmt* m_stmt = nullptr;
};
