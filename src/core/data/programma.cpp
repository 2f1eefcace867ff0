#include "data/programma.h"

#include "data/bestandsopslag.h"
#include "data/instellingen.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "storage/pgbladerbron.h"
#include "storage/pgopslag.h"
#include "storage/pgverbinding.h"
#include "storage/serverinstelling.h"

#include <QFileInfo>

namespace Programma {

namespace {

// The browsers read over a connection of their own: it listens for the other desks' commits, and
// a browser reads between the desk's units of work without taking part in them.
struct Server {
    std::unique_ptr<PgOpslag> opslag;
    Pg::Verbinding bladeren;
    std::unique_ptr<PgBladerbron> bron;
};

std::unique_ptr<Server>& server()
{
    static std::unique_ptr<Server> gedeeld;
    return gedeeld;
}

} // namespace

Verbinding& verbinding()
{
    static Verbinding gedeeld;
    return gedeeld;
}

Opslag& opslag()
{
    if (const auto& s = server())
        return *s->opslag;
    static BestandsOpslag gedeeld(verbinding());
    return gedeeld;
}

Instellingen& instellingen()
{
    static Instellingen gedeeld;
    return gedeeld;
}

ServerStart openServer(const QString& connectiestring, QString& fout, const QString& wachtwoord)
{
    sluitServer();
    auto s = std::make_unique<Server>();
    // The browsers' connection first: it tells a server that asks a password from one that refuses.
    if (!s->bladeren.open(connectiestring, wachtwoord)) {
        fout = s->bladeren.fout();
        return s->bladeren.wachtwoordNodig() && wachtwoord.isEmpty() ? ServerStart::WachtwoordNodig
                                                                       : ServerStart::Mislukt;
    }
    s->opslag = PgOpslag::open(connectiestring, fout, wachtwoord);
    if (!s->opslag)
        return ServerStart::Mislukt;
    s->bron = std::make_unique<PgBladerbron>(s->bladeren);
    server() = std::move(s);
    return ServerStart::Geopend;
}

ServerStart openServerVanMap(QString& fout, const QString& wachtwoord)
{
    const QString ini = ServerInstelling::bestand();
    if (!QFileInfo::exists(ini))
        return ServerStart::GeenServer;
    if (opServer())
        return ServerStart::Geopend;
    const ServerInstelling::Uitkomst instelling = ServerInstelling::lees(ini);
    if (!instelling.gelukt()) {
        fout = instelling.fout;
        return ServerStart::Mislukt;
    }
    return openServer(instelling.verbinding, fout, wachtwoord);
}

bool opServer()
{
    return server() != nullptr;
}

void sluitServer()
{
    server().reset();
}

std::shared_ptr<Recordset> nieuweSet()
{
    if (const auto& s = server())
        return std::make_shared<Recordset>(*s->bron);
    return std::make_shared<Recordset>(verbinding());
}

} // namespace Programma
