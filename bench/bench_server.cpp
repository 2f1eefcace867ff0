// A lend and a return at the desk on a PostgreSQL server, against the same steps on the library file,
// on the library of bench_balie (100,000 items, 10,000 members, 20,000 loans) copied to a fresh
// database on the server LENDIX_TEST_PG names (scripts/testserver.sh starts one on a Unix socket).
// The server's floor: the writes of a lend and of a return, with the rows they change locked by one
// SELECT ... FOR UPDATE, in one transaction, as statements prepared once and sent through
// Pg::Verbinding, and nothing else. A server step waits for the server, whose work this process's
// CPU time does not see, so its wall time is judged beside it; the round trips of each step are
// counted and printed.
// The item picker's rows on its first opening, read on the server through the browsers' source, against
// psql copying the same rows out (COPY ... TO STDOUT) and against the same set on the file.
#include "circulation/balie.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "services/programmastarter.h"
#include "data/verbinding.h"
#include "storage/naarserver.h"
#include "storage/pgbladerbron.h"
#include "storage/pgopslag.h"
#include "storage/pgverbinding.h"

#include "bibliotheek.h"
#include "catalogus.h"
#include "verzamelaar.h"
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>

namespace {

using namespace Proefbibliotheek;
using Proefcatalogus::bereid;
using Proefcatalogus::stapKlaar;
using Proefcatalogus::stop;

const QDate kVandaag(2026, 12, 15);

// The benchmark's own database on the server, dropped when the benchmark ends, also when it stops.
QString gServer, gDatabase;

void ruimOp()
{
    if (gDatabase.isEmpty())
        return;
    Pg::Verbinding beheer;
    if (beheer.open(gServer)) {
        try {
            beheer.voerUit(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(gDatabase));
        } catch (const Fout&) {
            // The throwaway server goes with everything on it anyway.
        }
    }
    gDatabase.clear();
}

// The writes of a lend and of a return on the server, and nothing else: one statement locks the rows
// the step changes, then the loan, the item's flag and the member's count, in one transaction.
class KaleServer {
public:
    KaleServer(const QString& connectie, const std::string& lid, const std::string& item)
        : m_lid(QString::fromStdString(lid)), m_item(QString::fromStdString(item))
    {
        if (!m_v.open(connectie))
            stop(m_v.fout().toStdString());
        m_v.bereidVoor("kaal_slot_leen", QStringLiteral("SELECT l.ID, b.ID FROM tblLeden l, tblBoeken b "
                                                        "WHERE l.Lidnummer = $1 AND b.Nummer = $2 FOR UPDATE"));
        m_v.bereidVoor("kaal_lening",
                       QStringLiteral("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, "
                                      "NaamLid, Titel, Aard, Status) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
                                      "RETURNING ID"));
        m_v.bereidVoor("kaal_item", QStringLiteral("UPDATE tblBoeken SET Uitgeleend = $2 WHERE ID = $1"));
        m_v.bereidVoor("kaal_lid_leen", QStringLiteral("UPDATE tblLeden SET AantalOntleend = $2 WHERE ID = $1"));
        m_v.bereidVoor("kaal_slot_in",
                       QStringLiteral("SELECT l.ID, b.ID, t.ID FROM tblLeden l, tblBoeken b, tblTransacties t "
                                      "WHERE l.Lidnummer = $1 AND b.Nummer = $2 AND t.ID = $3 FOR UPDATE"));
        m_v.bereidVoor("kaal_terug", QStringLiteral("UPDATE tblTransacties SET Ingeleverd = -1, "
                                                    "DatumIngeleverd = $2 WHERE ID = $1"));
        m_v.bereidVoor("kaal_lid_in",
                       QStringLiteral("UPDATE tblLeden SET AantalOntleend = $2, Schuld = $3 WHERE ID = $1"));
        m_v.bereidVoor("kaal_wis", QStringLiteral("DELETE FROM tblTransacties WHERE ID = $1"));
    }
    Pg::Verbinding& verbinding() { return m_v; }

    qint64 leen()
    {
        Pg::Transactie t(m_v);
        const Pg::Resultaat slot =
            m_v.voerUitVoorbereid("kaal_slot_leen", {Pg::Waarde::tekst(m_lid), Pg::Waarde::tekst(m_item)});
        if (slot.rijen() != 1)
            stop("kaal lenen: het lid of het item is er niet");
        const Pg::Resultaat nieuw = m_v.voerUitVoorbereid(
            "kaal_lening", {Pg::Waarde::tekst(m_item), Pg::Waarde::tekst(m_lid), Pg::Waarde::utf8("2026-12-15"),
                            Pg::Waarde::utf8("2026-12-29"), Pg::Waarde::tekst(QStringLiteral("Peeters Anna")),
                            Pg::Waarde::tekst(QStringLiteral("Het verloren sleutel van de molen")),
                            Pg::Waarde::utf8("BOEK"), Pg::Waarde::utf8("leerling")});
        m_v.voerUitVoorbereid("kaal_item", {Pg::Waarde::utf8(slot.utf8(0, 1)), Pg::Waarde::getal(-1)});
        m_v.voerUitVoorbereid("kaal_lid_leen", {Pg::Waarde::utf8(slot.utf8(0, 0)), Pg::Waarde::getal(2)});
        t.commit();
        return nieuw.getal(0, 0);
    }
    void leverIn(qint64 id)
    {
        Pg::Transactie t(m_v);
        const Pg::Resultaat slot = m_v.voerUitVoorbereid(
            "kaal_slot_in", {Pg::Waarde::tekst(m_lid), Pg::Waarde::tekst(m_item), Pg::Waarde::getal(id)});
        if (slot.rijen() != 1)
            stop("kaal inleveren: het lid, het item of de uitlening is er niet");
        m_v.voerUitVoorbereid("kaal_terug", {Pg::Waarde::getal(id), Pg::Waarde::utf8("2026-12-15")});
        m_v.voerUitVoorbereid("kaal_item", {Pg::Waarde::utf8(slot.utf8(0, 1)), Pg::Waarde::getal(0)});
        m_v.voerUitVoorbereid("kaal_lid_in",
                              {Pg::Waarde::utf8(slot.utf8(0, 0)), Pg::Waarde::getal(1), Pg::Waarde::utf8("0")});
        t.commit();
    }
    // The loan row goes again, so that the member's history does not grow with every round.
    void wis(qint64 id) { m_v.voerUitVoorbereid("kaal_wis", {Pg::Waarde::getal(id)}); }

private:
    Pg::Verbinding m_v;
    QString m_lid, m_item;
};

} // namespace

int main(int argc, char* argv[])
{
    gServer = qEnvironmentVariable("LENDIX_TEST_PG");
    if (gServer.isEmpty()) {
        std::printf("LENDIX_TEST_PG is niet gezet: de meting op de server wordt overgeslagen. "
                    "\"source scripts/testserver.sh\" start een server; bench_balie meet de balie op het "
                    "bestand.\n");
        return 0;
    }
    const int items = Proefcatalogus::aantalItems(argc, argv);
    QCoreApplication app(argc, argv);

    QTemporaryDir map;
    const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
    std::printf("Bibliotheek maken: %d items, %d leden, %d uitleningen (%d open)...\n", items, kLeden,
                kLeningen, kOpen);
    Proefcatalogus::maak(bestand, items);
    {
        // The file does not hold a text to its column's declared length, the server does: a made-up
        // title longer than the 50 characters of Titel is cut to them, before the loans copy it.
        sqlite3* db = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READWRITE);
        Proefcatalogus::voerUit(db, "UPDATE tblBoeken SET Titel = substr(Titel, 1, 50) WHERE length(Titel) > 50");
        sqlite3_close(db);
    }
    voegLedenEnLeningenToe(bestand, items);

    Verbinding& v = Programma::verbinding();
    if (!v.open(bestand))
        stop(v.openMelding().toStdString());
    Programma::instellingen().laad(v);

    // A fresh database on the server, the library copied into it as lendix-tool naarserver does.
    gDatabase = QStringLiteral("lendix_bench_server_%1").arg(QCoreApplication::applicationPid());
    const QString connectie = gServer + QStringLiteral(" dbname=") + gDatabase;
    try {
        Pg::Verbinding beheer;
        if (!beheer.open(gServer))
            stop(beheer.fout().toStdString());
        beheer.voerUit(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(gDatabase));
        beheer.voerUit(QStringLiteral("CREATE DATABASE %1").arg(gDatabase));
        std::atexit(ruimOp);
        std::printf("Naar de server kopiëren...\n");
        Pg::Verbinding doel;
        if (!doel.open(connectie))
            stop(doel.fout().toStdString());
        const NaarServer::Uitkomst u = NaarServer::kopieer(v, doel);
        if (!u.gelukt())
            stop(u.fout.toStdString());
        // The planner's statistics now, not whenever autovacuum comes by in the middle of the rounds.
        doel.voerUit(QStringLiteral("ANALYZE"));
    } catch (const Fout& f) {
        stop(f.omschrijving().toStdString());
    }
    QString fout;
    const auto pg = PgOpslag::open(connectie, fout);
    if (!pg)
        stop(fout.toStdString());
    Instellingen instServer;
    instServer.laad(*pg);

    const std::string lid = proefLid();
    const std::string item = proefItem(items);
    const QString qLid = QString::fromStdString(lid), qItem = QString::fromStdString(item);
    Balie bestandsBalie(Programma::opslag(), Programma::instellingen());
    Balie serverBalie(*pg, instServer);

    const auto leen = [&](Balie& b) {
        const auto u = b.leen(qLid, qItem, kVandaag);
        if (!u)
            stop("lenen: " + u.fout().omschrijving.toStdString());
        return u->lening;
    };
    const auto leverIn = [&](Balie& b, qint64 id) {
        const auto u = b.leverIn(id, 0, kVandaag);
        if (!u)
            stop("inleveren: " + u.fout().omschrijving.toStdString());
        bewaar(u->aantalOntleend);
    };
    sqlite3_stmt* wisBestand = bereid(v.handle(), "DELETE FROM tblTransacties WHERE _rowid_ = ?");
    const auto wis = [&](Balie& b, qint64 id) {
        if (&b == &bestandsBalie) {
            sqlite3_bind_int64(wisBestand, 1, id);
            stapKlaar(v.handle(), wisBestand);
        } else {
            pg->verbinding().voerUit(QStringLiteral("DELETE FROM tblTransacties WHERE ID = $1"),
                                     {Pg::Waarde::getal(id)});
        }
    };
    KaleServer kaal(connectie, lid, item);

    // The picker's rows, on the browsers' own connection as the program reads them.
    Pg::Verbinding bladeren;
    if (!bladeren.open(connectie))
        stop(bladeren.fout().toStdString());
    PgBladerbron bron(bladeren);
    const QString psql = ProgrammaStarter::zoek(QStringLiteral("psql"), {QStringLiteral("/usr/lib/postgresql/15/bin")});
    if (psql.isEmpty())
        stop("psql niet gevonden");
    const auto itemset = [&](Recordset& rs) {
        rs.open(Sql::Boeken);
        rs.setFilter(QStringLiteral("[Uitgeleend] like 0"));
        bewaar(rs.recordCount());
    };

    // Every statement each server step sends, counted once before the rounds (the statements are
    // prepared by then).
    const auto rondreizen = [](Pg::Verbinding& c, auto&& stap) {
        const qint64 voor = c.rondreizen();
        stap();
        return c.rondreizen() - voor;
    };
    qint64 id = leen(serverBalie);
    leverIn(serverBalie, id);
    wis(serverBalie, id);
    const qint64 rLenen = rondreizen(pg->verbinding(), [&] { id = leen(serverBalie); });
    const qint64 rInleveren = rondreizen(pg->verbinding(), [&] { leverIn(serverBalie, id); });
    wis(serverBalie, id);
    const qint64 rKaalLenen = rondreizen(kaal.verbinding(), [&] { id = kaal.leen(); });
    const qint64 rKaalInleveren = rondreizen(kaal.verbinding(), [&] { kaal.leverIn(id); });
    kaal.wis(id);
    std::printf("Rondreizen naar de server per stap: lenen %lld (kaal %lld), inleveren %lld (kaal %lld).\n",
                static_cast<long long>(rLenen), static_cast<long long>(rKaalLenen),
                static_cast<long long>(rInleveren), static_cast<long long>(rKaalInleveren));

    Verzamelaar m;
    for (auto [naam, balie] : {std::pair<std::string, Balie*>{"bestand", &bestandsBalie},
                               std::pair<std::string, Balie*>{"server", &serverBalie}}) {
        m.voegToe("Lenen (" + naam + ")", [&, balie = balie](Stopwatch& s) {
            const qint64 nieuw = leen(*balie);
            s.buiten([&] {
                leverIn(*balie, nieuw);
                wis(*balie, nieuw);
            });
        });
        m.voegToe("Inleveren (" + naam + ")", [&, balie = balie](Stopwatch& s) {
            qint64 nieuw = 0;
            s.buiten([&] { nieuw = leen(*balie); });
            leverIn(*balie, nieuw);
            s.buiten([&] { wis(*balie, nieuw); });
        });
    }
    m.voegToe("Kaal lenen (server)", [&](Stopwatch& s) {
        const qint64 nieuw = kaal.leen();
        s.buiten([&] {
            kaal.leverIn(nieuw);
            kaal.wis(nieuw);
        });
    });
    m.voegToe("Kaal inleveren (server)", [&](Stopwatch& s) {
        qint64 nieuw = 0;
        s.buiten([&] { nieuw = kaal.leen(); });
        kaal.leverIn(nieuw);
        s.buiten([&] { kaal.wis(nieuw); });
    });
    try {
        m.meet();
    } catch (const Fout& f) {
        stop(f.omschrijving().toStdString());
    }

    Rapport r(m, "De balie op de server en op het bestand: " + std::to_string(items) + " items, " +
                     std::to_string(kLeden) + " leden en " + std::to_string(kLeningen) + " uitleningen");
    r.toon("Lenen (bestand)");
    r.toon("Kaal lenen (server)");
    r.ratio("Lenen (server)", "Kaal lenen (server)", 3.0);
    r.ratioWand("Lenen (server)", "Kaal lenen (server)", 3.0);
    r.ratio("Lenen (server)", "Lenen (bestand)", 0);
    r.ratioWand("Lenen (server)", "Lenen (bestand)", 0);
    r.toon("Inleveren (bestand)");
    r.toon("Kaal inleveren (server)");
    r.ratio("Inleveren (server)", "Kaal inleveren (server)", 3.0);
    r.ratioWand("Inleveren (server)", "Kaal inleveren (server)", 3.0);
    r.ratio("Inleveren (server)", "Inleveren (bestand)", 0);
    r.ratioWand("Inleveren (server)", "Inleveren (bestand)", 0);
    r.uitleg("Lenen, Inleveren (bestand)",
             "Balie::leen en Balie::leverIn op het bestand (BestandsOpslag), zoals bench_balie");
    r.uitleg("Lenen, Inleveren (server)",
             "dezelfde stappen met de balie op de server (PgOpslag), over de Unix-socket van LENDIX_TEST_PG");
    r.uitleg("Kaal ... (server)",
             "een SELECT ... FOR UPDATE op de rijen van de stap en dezelfde schrijfopdrachten (uitlening, "
             "item, lid) in een transactie, voorbereid en kaal via Pg::Verbinding");
    r.uitleg("Doel", "de balie op de server hoogstens 3 keer haar kale vloer, in CPU en in wandtijd");
    r.druk();

    // Apart, afterwards: reading 100,000 rows and freeing them between the desk's steps would charge
    // the steps for the memory the picker leaves behind.
    Verzamelaar kiezer;
    kiezer.voegToe("Itemset (bestand)", [&] {
        Recordset rs(v);
        itemset(rs);
    });
    kiezer.voegToe("Itemset (server)", [&] {
        Recordset rs(bron);
        itemset(rs);
    });
    kiezer.voegToe("psql COPY", [&] {
        const auto a = ProgrammaStarter::voerUit(
            psql, {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"), connectie, QStringLiteral("-c"),
                   QStringLiteral("COPY (SELECT * FROM tblBoeken ORDER BY ID) TO STDOUT")});
        if (!a.gelukt())
            stop("psql: " + a.fout.toStdString());
        bewaar(a.uit.size());
    });
    try {
        kiezer.meet();
    } catch (const Fout& f) {
        stop(f.omschrijving().toStdString());
    }
    Rapport k(kiezer, "De itemkiezer op de server: " + std::to_string(items) + " items");
    k.toon("psql COPY");
    k.ratioWand("Itemset (server)", "psql COPY", 0);
    k.ratioWand("Itemset (server)", "Itemset (bestand)", 0);
    k.uitleg("Itemset", "wat de itemkiezer de eerste keer leest: alle items, gefilterd op niet uitgeleend");
    k.uitleg("psql COPY", "psql kopieert dezelfde rijen als tekst naar zijn uitvoer (wandtijd, met zijn start)");
    k.druk();

    sqlite3_finalize(wisBestand);
    v.close();
    return 0;
}
