#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class Verbinding;

// Every row of a library table as the file holds it, for copying it elsewhere value for value.
namespace TabelLezer {

// One value as SQLite stored it: its storage class decides how it is written elsewhere.
struct Cel {
    enum Soort { Leeg, Geheel, Reeel, Tekst, Bytes };
    Soort soort = Leeg;
    qint64 geheel = 0;
    double reeel = 0;
    QByteArray bytes; // Tekst: UTF-8 as stored; Bytes: the blob
};

// One consistent state of the file for as long as it lives: a read transaction (never a write lock,
// so it works on a file that may only be read and lets the program go on reading), on a connection
// that refuses every write meanwhile (query_only). Ends with rollback.
class Leesmoment {
public:
    explicit Leesmoment(Verbinding& v);
    ~Leesmoment();
    Leesmoment(const Leesmoment&) = delete;
    Leesmoment& operator=(const Leesmoment&) = delete;

private:
    Verbinding& m_v;
};

// Calls `perRij` with the rowid and the cells of `kolommen` for every row of `tabel`, in rowid order.
// Throws Fout when the file cannot be read.
void leesRijen(Verbinding& v, const QString& tabel, const QStringList& kolommen,
               const std::function<void(qint64 rowid, const QList<Cel>& cellen)>& perRij);
qint64 telRijen(Verbinding& v, const QString& tabel);

} // namespace TabelLezer
