#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;
class Recordset;

// The one shared database connection. Every read and write goes through a record set on it;
// the only statements it runs itself are the transaction commands.
class Verbinding {
public:
    Verbinding() = default;
    ~Verbinding();
    Verbinding(const Verbinding&) = delete;
    Verbinding& operator=(const Verbinding&) = delete;

    // Opens an existing database file; never creates one. Failure leaves the connection closed.
    bool open(const QString& bestand);
    bool isOpen() const { return m_db != nullptr; }
    void close();
    QString bestand() const { return m_bestand; }
    QString laatsteFout() const { return m_laatsteFout; }
    // How long a statement waits for another program that holds the file, before it gives up.
    void zetWachttijd(int ms);

    // One level of transaction: begin, then commit or roll back.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransactie() const { return m_inTransactie; }

    sqlite3* handle() const { return m_db; }

    // A record set that writes inside a transaction is told when that transaction is rolled back,
    // so that its rows in memory go back to what the file holds.
    void meldSchrijver(Recordset* rs);

private:
    void voerUit(const char* sql);

    sqlite3* m_db = nullptr;
    QString m_bestand;
    QString m_laatsteFout;
    bool m_inTransactie = false;
    int m_wachttijd = 3000;
    QList<QPointer<Recordset>> m_schrijvers;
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
    sqlite3_stmt* stmt() const { return m_stmt; }

private:
    Verbinding& m_v;
    sqlite3_stmt* m_stmt = nullptr;
};
