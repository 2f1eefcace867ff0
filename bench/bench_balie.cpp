// The steps staff wait for at the desk, on a library of 100,000 items, 10,000 members and 20,000
// loans. The item picker (items not on loan) opened, shown, painted and closed, against the floor:
// SQLite reading the same rows and copying every value; a scanned number looked up in its rows. A lend and a
// return through the desk engine, in milliseconds and against one bare SQLite transaction with the same
// writes, on a connection with the journal mode and synchronous setting of the program's own.
#include "circulation/balie.h"
#include "circulation/frmselecteren.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"
#include "recordtools/recordhulp.h"
#include "services/stijl.h"

#include "bibliotheek.h"
#include "catalogus.h"
#include "verzamelaar.h"
#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <string>

namespace {

using namespace Proefbibliotheek;
using Proefcatalogus::bereid;
using Proefcatalogus::stapKlaar;
using Proefcatalogus::stop;
using Proefcatalogus::tekst;
using Proefcatalogus::voerUit;

// The items of the catalogue: Proefcatalogus::kItems, or a million with --1m.
int gItems = Proefcatalogus::kItems;

std::string pragma(sqlite3* db, const char* naam)
{
    sqlite3_stmt* st = bereid(db, (std::string("PRAGMA ") + naam).c_str());
    std::string w;
    if (sqlite3_step(st) == SQLITE_ROW)
        w = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return w;
}

// The writes of a lend and of a return, and nothing else, each in one transaction on a connection of
// its own. The statements are prepared once: this is the least the file must do for either step.
class KaleBalie {
public:
    KaleBalie(const QString& bestand, const std::string& journaal, const std::string& synchroon,
              const std::string& lid, const std::string& item)
        : m_lid(lid), m_item(item)
    {
        m_db = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READWRITE);
        sqlite3_busy_timeout(m_db, 3000);
        voerUit(m_db, "PRAGMA journal_mode=" + journaal);
        voerUit(m_db, "PRAGMA synchronous=" + synchroon);
        m_lening =
            bereid(m_db, "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, NaamLid, Titel, "
                         "Aard, Status) VALUES (?,?,?,?,?,?,?)");
        m_item_ = bereid(m_db, "UPDATE tblBoeken SET Uitgeleend = ? WHERE Nummer = ?");
        m_lidLeen = bereid(m_db, "UPDATE tblLeden SET AantalOntleend = ? WHERE Lidnummer = ?");
        m_terug = bereid(m_db, "UPDATE tblTransacties SET Ingeleverd = -1 WHERE _rowid_ = ?");
        m_lidIn = bereid(m_db, "UPDATE tblLeden SET AantalOntleend = ?, Schuld = ? WHERE Lidnummer = ?");
        m_wis = bereid(m_db, "DELETE FROM tblTransacties WHERE _rowid_ = ?");
    }
    ~KaleBalie()
    {
        for (sqlite3_stmt* st : {m_lening, m_item_, m_lidLeen, m_terug, m_lidIn, m_wis})
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    std::string journaal() { return pragma(m_db, "journal_mode"); }
    std::string synchroon() { return pragma(m_db, "synchronous"); }

    sqlite3_int64 leen()
    {
        voerUit(m_db, "BEGIN IMMEDIATE");
        tekst(m_lening, 1, m_item);
        tekst(m_lening, 2, m_lid);
        tekst(m_lening, 3, "2026-12-15");
        tekst(m_lening, 4, "Peeters Anna");
        tekst(m_lening, 5, "Het verloren sleutel van de molen");
        tekst(m_lening, 6, "BOEK");
        tekst(m_lening, 7, "leerling");
        stapKlaar(m_db, m_lening);
        const sqlite3_int64 id = sqlite3_last_insert_rowid(m_db);
        sqlite3_bind_int(m_item_, 1, -1);
        tekst(m_item_, 2, m_item);
        stapKlaar(m_db, m_item_);
        sqlite3_bind_int(m_lidLeen, 1, 2);
        tekst(m_lidLeen, 2, m_lid);
        stapKlaar(m_db, m_lidLeen);
        voerUit(m_db, "COMMIT");
        return id;
    }
    void leverIn(sqlite3_int64 id)
    {
        voerUit(m_db, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(m_terug, 1, id);
        stapKlaar(m_db, m_terug);
        sqlite3_bind_int(m_item_, 1, 0);
        tekst(m_item_, 2, m_item);
        stapKlaar(m_db, m_item_);
        sqlite3_bind_int(m_lidIn, 1, 1);
        sqlite3_bind_double(m_lidIn, 2, 0.0);
        tekst(m_lidIn, 3, m_lid);
        stapKlaar(m_db, m_lidIn);
        voerUit(m_db, "COMMIT");
    }
    // The loan row goes again, so that the member's history does not grow with every round.
    void wis(sqlite3_int64 id)
    {
        sqlite3_bind_int64(m_wis, 1, id);
        stapKlaar(m_db, m_wis);
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt *m_lening, *m_item_, *m_lidLeen, *m_terug, *m_lidIn, *m_wis;
    std::string m_lid, m_item;
};

// Counts the paints a widget receives.
class Verftelling : public QObject {
public:
    int aantal = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        aantal += e->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    gItems = Proefcatalogus::aantalItems(argc, argv);
    QApplication app(argc, argv);
    Stijl::toepassen(app);

    QTemporaryDir map;
    const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
    std::printf("Bibliotheek maken: %d items, %d leden, %d uitleningen (%d open)...\n",
                gItems, kLeden, kLeningen, kOpen);
    Proefcatalogus::maak(bestand, gItems);
    voegLedenEnLeningenToe(bestand, gItems);

    Verbinding& v = Programma::verbinding();
    if (!v.open(bestand))
        stop(v.openMelding().toStdString());
    Programma::instellingen().laad(v);
    const std::string journaal = pragma(v.handle(), "journal_mode");
    const std::string synchroon = pragma(v.handle(), "synchronous");

    // A member with one item out already lends an item that is in, and brings it back.
    const std::string lid = proefLid();
    const std::string item = proefItem(gItems);
    const QString qLid = QString::fromStdString(lid), qItem = QString::fromStdString(item);
    const QDate vandaag(2026, 12, 15);
    Balie balie(Programma::opslag(), Programma::instellingen());
    sqlite3_stmt* openLening =
        bereid(v.handle(), "SELECT _rowid_ FROM tblTransacties WHERE Nummer = ? AND Ingeleverd = 0");
    sqlite3_stmt* wisLening = bereid(v.handle(), "DELETE FROM tblTransacties WHERE _rowid_ = ?");
    const auto leen = [&] {
        const auto u = balie.leen(qLid, qItem, vandaag);
        if (!u)
            stop("lenen: " + u.fout().omschrijving.toStdString());
        bewaar(u->aantalOntleend);
    };
    const auto lening = [&] {
        tekst(openLening, 1, item);
        if (sqlite3_step(openLening) != SQLITE_ROW)
            stop("de uitlening is niet te vinden");
        const qint64 id = sqlite3_column_int64(openLening, 0);
        sqlite3_reset(openLening);
        return id;
    };
    const auto leverIn = [&](qint64 id) {
        const auto u = balie.leverIn(id, 0, vandaag);
        if (!u)
            stop("inleveren: " + u.fout().omschrijving.toStdString());
        bewaar(u->aantalOntleend);
    };
    const auto wis = [&](qint64 id) {
        sqlite3_bind_int64(wisLening, 1, id);
        stapKlaar(v.handle(), wisLening);
    };

    KaleBalie kaal(bestand, journaal, synchroon, lid, item);
    std::printf(
        "Verbinding van het programma: journal_mode=%s, synchronous=%s; de kale transactie: %s, %s.\n",
        journaal.c_str(), synchroon.c_str(), kaal.journaal().c_str(), kaal.synchroon().c_str());

    Verzamelaar m;
    m.voegToe("Vloer", [&] { Proefcatalogus::leesAlles(bestand); });
    // What the picker reads, without the window: the items not on loan, on the program's connection.
    m.voegToe("Itemset", [&] {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setFilter(QStringLiteral("[Uitgeleend] like 0"));
        bewaar(rs.recordCount());
    });
    // The item picker shown and painted: a first opening reads every item; an opening after the
    // desk lent and took back an item reads only those rows again.
    const auto kiezer = [&] {
        FrmSelecteren kiezer(2, 1);
        auto* tabel = kiezer.findChild<QTableView*>(QStringLiteral("DataGrid1"));
        if (!tabel)
            stop("de kiezer heeft geen lijst");
        Verftelling grid;
        tabel->viewport()->installEventFilter(&grid);
        kiezer.show();
        // The window is exposed and painted as the picker's own event loop would do it; should the
        // platform not paint on showing, the grid is painted by hand, so that a paint is always timed.
        QCoreApplication::processEvents();
        if (grid.aantal == 0)
            tabel->viewport()->repaint();
        if (grid.aantal == 0)
            stop("de lijst van de kiezer werd niet geschilderd");
        kiezer.close();
    };
    m.voegToe("Kiezer items", [&](Stopwatch& s) {
        s.buiten([] { FrmSelecteren::vergeetBewaardeSets(); });
        kiezer();
    });
    m.voegToe("Kiezer na lenen", [&](Stopwatch& s) {
        s.buiten([&] {
            kiezer(); // opened once before, as at the desk
            leen();
            const qint64 id = lening();
            leverIn(id);
            wis(id);
        });
        kiezer();
    });
    // A scanned number in the item picker that is not there: every row of the set is compared.
    Recordset items(v);
    items.open(Sql::Boeken);
    items.setFilter(QStringLiteral("[Uitgeleend] like 0"));
    m.voegToe("Scan", [&] { bewaar(ZoekNummer(items, QStringLiteral("*zzzz9999*"))); });
    m.voegToe("Lenen", [&](Stopwatch& s) {
        leen();
        s.buiten([&] {
            const qint64 id = lening();
            leverIn(id);
            wis(id);
        });
    });
    m.voegToe("Inleveren", [&](Stopwatch& s) {
        qint64 id = 0;
        s.buiten([&] {
            leen();
            id = lening();
        });
        leverIn(id);
        s.buiten([&] { wis(id); });
    });
    m.voegToe("Kaal lenen", [&](Stopwatch& s) {
        const sqlite3_int64 id = kaal.leen();
        s.buiten([&] {
            kaal.leverIn(id);
            kaal.wis(id);
        });
    });
    m.voegToe("Kaal inleveren", [&](Stopwatch& s) {
        sqlite3_int64 id = 0;
        s.buiten([&] { id = kaal.leen(); });
        kaal.leverIn(id);
        s.buiten([&] { kaal.wis(id); });
    });
    m.meet();

    Rapport r(m, "De balie op " + std::to_string(gItems) + " items, " +
                     std::to_string(kLeden) + " leden en " + std::to_string(kLeningen) + " uitleningen");
    r.toon("Vloer");
    r.ratio("Kiezer items", "Vloer", 1.5);
    r.absoluut("Kiezer na lenen", 300, "Vloer");
    r.ratio("Itemset", "Vloer", 1.1);
    r.ratio("Scan", "Vloer", 0.25);
    r.toon("Kaal lenen");
    r.absoluut("Lenen", 5.0, "Kaal lenen");
    r.toon("Kaal inleveren");
    r.absoluut("Inleveren", 5.0, "Kaal inleveren");
    r.uitleg("Vloer", "een nieuwe verbinding leest alle items met SQLite's C API en kopieert elke waarde");
    r.uitleg("Kiezer items", "FrmSelecteren(2, 1) voor het eerst gemaakt, getoond, geschilderd en gesloten");
    r.uitleg("Kiezer na lenen",
             "dezelfde kiezer opnieuw, nadat de balie een item uitleende en terugnam (doel: < 300 ms)");
    r.uitleg("Itemset", "wat de kiezer leest, zonder venster: alle items, gefilterd op niet uitgeleend");
    r.uitleg("Scan",
             "ZoekNummer op de items van de kiezer: een nummer dat er niet is, alle rijen vergeleken");
    r.uitleg("Lenen, Inleveren", "Balie::leen en Balie::leverIn, om beurten met hetzelfde item");
    r.uitleg("Kaal ...",
             "dezelfde schrijfopdrachten (uitlening, item, lid) in een transactie, journal_mode=" + journaal +
                 " en synchronous=" + synchroon + " zoals de verbinding van het programma");
    r.druk();

    sqlite3_finalize(openLening);
    sqlite3_finalize(wisLening);
    v.close();
    return 0;
}
