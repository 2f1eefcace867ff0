#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

struct pg_conn;
struct pg_result;

// A connection to a PostgreSQL server (libpq). Every value travels as a parameter of a statement
// ($1, $2, ...), never inside the SQL text, so no text a user typed can change what a statement does.
// Failures are thrown as Fout (data/fout.h) with a Dutch description, as the file's layer does.
namespace Pg {

// One parameter of a statement.
struct Waarde {
    enum Soort { Null, Tekst, Bytes };
    Soort soort = Null;
    QByteArray data; // Tekst: UTF-8 as the server reads it for the column's type; Bytes: exactly these bytes

    static Waarde null() { return {}; }
    static Waarde tekst(const QString& t) { return {Tekst, t.toUtf8()}; }
    static Waarde utf8(QByteArray t) { return {Tekst, std::move(t)}; }
    static Waarde getal(qint64 g) { return {Tekst, QByteArray::number(g)}; }
    static Waarde bytes(QByteArray b) { return {Bytes, std::move(b)}; }
};

// What a statement gave back; values in the server's text form.
class Resultaat {
public:
    int rijen() const;
    int kolommen() const;
    bool isNull(int rij, int kolom) const;
    QString tekst(int rij, int kolom) const;
    QByteArray utf8(int rij, int kolom) const; // the server's text form as it came
    qint64 getal(int rij, int kolom) const;
    QByteArray bytes(int rij, int kolom) const; // a bytea column's bytes, exactly

    // What the server's type of a column holds, as the file would store it.
    enum class Soort { Geheel, Reeel, Tekst, Bytes };
    Soort soort(int kolom) const;

    // The value as the file's record sets give one of a column of that type: NULL as an invalid
    // QVariant, whole numbers as int (qlonglong beyond), DOUBLE PRECISION as double, DATE as QDate,
    // BYTEA as its bytes, anything else as text. Dates are read as DateStyle ISO writes them.
    QVariant waarde(int rij, int kolom) const;

    // What reading many rows needs without a copy per value: the value as it came (valid while the
    // result lives), the server's type of a column (pg_type's oid), and the table and column (1-based)
    // a column was read from, 0 for a computed one.
    const char* ruw(int rij, int kolom) const;
    int lengte(int rij, int kolom) const;
    unsigned type(int kolom) const;
    unsigned bronTabel(int kolom) const;
    int bronKolom(int kolom) const;
    QString kolomNaam(int kolom) const;

private:
    friend class Verbinding;
    friend class Transactie;
    std::shared_ptr<pg_result> m_res;
};

class Verbinding {
public:
    Verbinding() = default;
    ~Verbinding();
    Verbinding(const Verbinding&) = delete;
    Verbinding& operator=(const Verbinding&) = delete;

    // Connects with a libpq connection string ("host=... dbname=... user=..." or a postgresql:// URI),
    // talking UTF-8. False with a Dutch message in fout(); the string itself, which may hold a
    // password, is never repeated in it. `wachtwoord`, when given, is the password the user typed for
    // this connection; it is handed to the server and kept nowhere.
    bool open(const QString& connectiestring, const QString& wachtwoord = QString());
    bool isOpen() const { return m_conn != nullptr; }
    QString fout() const { return m_fout; }
    // The last open failed because the server asks a password and none was given or found.
    bool wachtwoordNodig() const { return m_wachtwoordNodig; }
    void close();

    // Runs one statement with `waarden` as its parameters $1, $2, ... Throws Fout when the server refuses.
    Resultaat voerUit(const QString& sql, const QList<Waarde>& waarden = {});
    // A statement prepared once under `naam` and run many times with other values.
    void bereidVoor(const QByteArray& naam, const QString& sql);
    Resultaat voerUitVoorbereid(const QByteArray& naam, const QList<Waarde>& waarden);

    // How many times this connection sent the server something and waited for its answer: what a
    // step costs on a server across a network, whatever the statements do.
    qint64 rondreizen() const { return m_rondreizen; }

    // Another connection's NOTIFY on `kanaal` reaches this one from now on.
    void luister(const QString& kanaal);
    // How many notifications came since the connection opened. It asks the server first, so every
    // commit that notified before this call is counted.
    quint64 meldingen();

private:
    Resultaat uitkomst(pg_result* res);

    pg_conn* m_conn = nullptr;
    QString m_fout;
    bool m_wachtwoordNodig = false;
    qint64 m_rondreizen = 0;
    quint64 m_meldingen = 0;
};

// One server transaction: rolled back unless commit() was reached, also when a Fout passes through.
class Transactie {
public:
    // Lezen: one snapshot of the whole database for every statement of the transaction (REPEATABLE
    // READ), in which the server refuses every write.
    enum class Soort { Schrijven, Lezen };
    explicit Transactie(Verbinding& v, Soort soort = Soort::Schrijven);
    ~Transactie();
    Transactie(const Transactie&) = delete;
    Transactie& operator=(const Transactie&) = delete;
    void commit();

private:
    Verbinding& m_v;
    bool m_klaar = false;
};

} // namespace Pg
