/*
 * Makes a database on the test server, opens it and copies the library file into it; the first
 * step that fails leaves its message in m_fout and ends the work. The process id in the name keeps
 * test programs that run side by side apart. The destructor closes its own connection and drops
 * the database over a second one.
 */
#include "support/serverkopie.h"

#include "data/fout.h"
#include "storage/naarserver.h"

#include <QCoreApplication>

ServerKopie::ServerKopie(const QString& naam, Verbinding& bestand)
    : m_server(qEnvironmentVariable("LENDIX_TEST_PG")),
      m_database(QStringLiteral("%1_%2").arg(naam).arg(QCoreApplication::applicationPid()))
{
    Pg::Verbinding beheer;
    if (!beheer.open(m_server)) {
        m_fout = beheer.fout();
        return;
    }
    try {
        beheer.voerUit(QStringLiteral("CREATE DATABASE %1").arg(m_database));
    } catch (const Fout& f) {
        m_fout = f.omschrijving();
        // An empty name tells the destructor that there is nothing to drop.
        m_database.clear();
        return;
    }
    if (!m_verbinding.open(connectie())) {
        m_fout = m_verbinding.fout();
        return;
    }
    m_fout = NaarServer::kopieer(bestand, m_verbinding).fout;
}

ServerKopie::~ServerKopie()
{
    m_verbinding.close();
    if (m_database.isEmpty())
        return;
    Pg::Verbinding beheer;
    try {
        if (beheer.open(m_server))
            beheer.voerUit(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
    } catch (const Fout&) {
        // Left for the throwaway server to take along when it stops.
    }
}

QString ServerKopie::connectie() const
{
    return m_server + QStringLiteral(" dbname=") + m_database;
}
