#pragma once

#include "storage/bladerbron.h"

#include <QHash>

namespace Pg {
class Verbinding;
}

// The browsers' rows from a library on a PostgreSQL server. The program's SQL for the file is read
// as the server reads it (names without brackets, '?' as $1, $2, ...); the columns come back spelled
// and typed as the file's, and every value in the form the file would give it, so that a screen cannot
// tell the two apart. Another desk's change is known from the notifications the tables send at commit.
class PgBladerbron : public Bladerbron {
public:
    explicit PgBladerbron(Pg::Verbinding& server);

    std::vector<Kolom> lees(const Vraag& vraag, Rijen& rijen) override;
    bool leesRij(const QString& tabel, const std::vector<Kolom>& kolommen, std::int64_t sleutel, Rijen& rijen,
                 std::optional<std::uint32_t> rij) override;
    QByteArray leesAfbeelding(const QString& tabel, const QString& kolom, std::int64_t sleutel) override;
    std::optional<quint64> stand() override;
    std::int64_t voegToe(const QString& tabel, const Waarden& waarden) override;
    bool wijzig(const QString& tabel, std::int64_t sleutel, const Waarden& waarden) override;
    bool verwijder(const QString& tabel, std::int64_t sleutel) override;

    // The file's SQL as the server reads it: [Naam] as Naam (the server keeps names in lower case, as
    // the tables were made), each '?' outside a quoted text as $1, $2, ..., without a closing ';'.
    static QString naarServer(const QString& sql);

private:
    // The table's name as the file spells it, and the server's key; refuses a table of no library.
    static QString eigenTabel(const QString& tabel);
    static QString eigenKolom(const QString& tabel, const QString& kolom);
    QString tabelVanOid(unsigned oid);

    Pg::Verbinding& m_server;
    bool m_luistert = false;
    QHash<unsigned, QString> m_tabellen; // pg_class's oid -> table, for the columns of a join
};
