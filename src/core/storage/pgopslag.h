#pragma once

#include "storage/opslag.h"

#include <QSet>
#include <memory>
#include <optional>

namespace Pg {
class Verbinding;
class Transactie;
class Resultaat;
struct Waarde;
} // namespace Pg
class PgBladerbron;

// The desk's rows on a PostgreSQL server, so that several desks work on one library. A unit of work
// is one server transaction (READ COMMITTED, the server's default: every statement sees what the
// other desks committed before it); a row read VoorWijziging is read FOR UPDATE, which waits for
// the desk that holds it and then gives that desk's committed row. The statements are prepared once
// per connection. Every failure is thrown as Fout in Dutch; one the server ends a unit with (a
// deadlock, a serialization failure) leaves the unit to be rolled back.
class PgOpslag : public Opslag {
public:
    // On a connection of the caller's, which must stay open as long as this store. The session is
    // set to write dates as ISO and doubles exactly, as the rows are read.
    explicit PgOpslag(Pg::Verbinding& v);
    // On a connection of its own.
    explicit PgOpslag(std::unique_ptr<Pg::Verbinding> v);
    ~PgOpslag() override;

    // Connects with a libpq connection string to a database that holds a library of this version.
    // Nothing, with a Dutch message in `fout`, when the server cannot be reached or holds none.
    // `wachtwoord` as Pg::Verbinding::open takes it.
    static std::unique_ptr<PgOpslag> open(const QString& connectiestring, QString& fout,
                                          const QString& wachtwoord = QString());

    Pg::Verbinding& verbinding() { return m_v; }

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inEenheid() const override;

    QHash<QString, QVariant> instellingen() override;
    std::optional<LidRij> lid(const QString& lidnummer, Lees lees = Lees::Gewoon) override;
    std::optional<LidRij> lidMetId(qint64 id, Lees lees = Lees::Gewoon) override;
    std::optional<ItemRij> item(const QString& nummer, Lees lees = Lees::Gewoon) override;
    std::optional<ItemRij> itemMetId(qint64 id, Lees lees = Lees::Gewoon) override;
    std::optional<LeningRij> lening(qint64 id, Lees lees = Lees::Gewoon) override;
    std::vector<LeningRij> openLeningenVanItem(const QString& nummer) override;
    std::vector<LeningRij> openLeningenVanLid(const QString& lidnummer, Lees lees = Lees::Gewoon) override;
    std::optional<qint64> openLeningVanGetypt(const QString& nummer) override;
    int aantalOpen(const QString& lidnummer) override;
    int aantalTeLaat(const QString& lidnummer, int termijn, const QDate& vandaag) override;

    qint64 voegLeningToe(const LeningRij& lening) override;
    void sluitLening(qint64 id, const QDate& ingeleverd) override;
    void verlengLening(qint64 id, const QDate& datumTerug, int verlengd) override;
    void zetUitgeleend(qint64 itemId, bool uitgeleend) override;
    void wijzigLid(qint64 lidId, const LidWijziging& wijziging) override;
    void voegBetalingToe(const BetalingRij& betaling) override;

    qint64 voegItemToe(const ItemGegevens& item) override;
    void wijzigItem(qint64 id, const ItemGegevens& item) override;
    qint64 voegLidToe(const NieuwLid& lid) override;
    void wijzigLidGegevens(qint64 id, const LidGegevens& lid) override;
    bool verwijder(const QString& tabel, qint64 id) override;
    void bewaarInstellingen(const Kolomwaarden& waarden) override;
    std::unique_ptr<Recordset> nieuweSet() override;

private:
    void zetSessie();
    // Runs the statement `sql` prepared under `naam`, preparing it the first time on this connection.
    Pg::Resultaat voer(const QByteArray& naam, const QString& sql, const QList<Pg::Waarde>& waarden);
    // The same for a statement made from the columns a write names: prepared under a name of its own
    // the first time its text occurs.
    Pg::Resultaat voer(const QString& sql, const QList<Pg::Waarde>& waarden);
    // A new row of `tabel` with these values, typed as the file's columns; gives its key.
    qint64 voegToe(const QString& tabel, const Kolomwaarden& waarden);
    // The row of `tabel` with that key gets these values; a row gone is a failure (Fout).
    void wijzig(const QString& tabel, const QString& sleutel, qint64 id, const Kolomwaarden& waarden);

    std::unique_ptr<Pg::Verbinding> m_eigen;
    Pg::Verbinding& m_v;
    std::unique_ptr<Pg::Transactie> m_eenheid;
    QSet<QByteArray> m_voorbereid;
    QHash<QString, QByteArray> m_naamVoorTekst;
    std::unique_ptr<PgBladerbron> m_lezen; // the lists' reading, on this connection
};
