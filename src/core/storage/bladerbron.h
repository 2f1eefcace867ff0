#pragma once

#include "data/rijen.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Where the browsers and pickers read their rows: the library file, or a server several desks share.
// A record set keeps the rows in memory and filters, sorts and finds there, the same on every store;
// the source only reads rows, reads one back, hands over a picture when it is asked for, says whether
// someone changed the library, and writes one row by its key.
//
// A set over one table gives each row its key (the file's rowid, the server's ID), and leaves the
// pictures in the store: Rijen holds their size until a screen asks for the bytes. Every value is
// bound: `sql` holds '?' for each of `parameters`. Failures throw Fout.
class Bladerbron {
public:
    virtual ~Bladerbron() = default;

    // What a set reads: the SQL text as the program writes it for the file (names may stand in square
    // brackets), with its values. A set over one table is `SELECT <kolommen> FROM <tabel><staart>`, given
    // in those pieces; any other (a join, computed columns) has an empty `tabel`, and its rows no key.
    struct Vraag {
        QString sql;
        QVariantList parameters;
        QString tabel, kolommen, staart;
    };

    // Reads every row into `rijen` (emptied first) and gives the columns, named and typed as the file
    // names and types them.
    virtual std::vector<Kolom> lees(const Vraag& vraag, Rijen& rijen) = 0;

    // Reads the row of `tabel` with key `sleutel` again, as lees read it under `kolommen`: in place of
    // row `rij`, or as a new row when none is given. False when the store holds no such row.
    virtual bool leesRij(const QString& tabel, const std::vector<Kolom>& kolommen, std::int64_t sleutel,
                         Rijen& rijen, std::optional<std::uint32_t> rij) = 0;

    // The bytes of a picture left in the store.
    virtual QByteArray leesAfbeelding(const QString& tabel, const QString& kolom, std::int64_t sleutel) = 0;

    // Changes with every change anyone made to the library, so that rows read under another value are
    // read again; none when the store cannot tell, and then rows are always read again.
    virtual std::optional<quint64> stand() = 0;

    // Writing one row of `tabel`, the values already as the column stores them (Recordset::naarOpslag).
    using Waarden = std::vector<std::pair<QString, QVariant>>;
    // Gives the new row's key.
    virtual std::int64_t voegToe(const QString& tabel, const Waarden& waarden) = 0;
    // False when there is no row with that key (any more).
    virtual bool wijzig(const QString& tabel, std::int64_t sleutel, const Waarden& waarden) = 0;
    virtual bool verwijder(const QString& tabel, std::int64_t sleutel) = 0;
};
