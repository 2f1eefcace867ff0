#pragma once

#include "storage/pgverbinding.h"

#include <QString>

class Verbinding;

// A library file copied into a database of its own on the tests' server (LENDIX_TEST_PG), dropped
// again when this goes. `fout()` is empty when the copy stands; a test reports it and stops.
class ServerKopie {
public:
    ServerKopie(const QString& naam, Verbinding& bestand);
    ~ServerKopie();
    ServerKopie(const ServerKopie&) = delete;
    ServerKopie& operator=(const ServerKopie&) = delete;

    QString fout() const { return m_fout; }
    QString connectie() const;                            // the database's connection string
    Pg::Verbinding& verbinding() { return m_verbinding; } // open on the copy

private:
    QString m_server, m_database, m_fout;
    Pg::Verbinding m_verbinding;
};
