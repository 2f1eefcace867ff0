// The data layer on a catalogue of 100,000 items: opening, filtering, sorting and a search that finds
// nothing, each held against the floor: a fresh SQLite connection stepping through the same rows and
// copying every value. Also the peak memory of an open item set against the table's size in the file.
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"

#include "catalogus.h"
#include "verzamelaar.h"
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

qint64 statusKb(const char* veld)
{
    std::ifstream f("/proc/self/status");
    std::string regel;
    while (std::getline(f, regel))
        if (regel.rfind(veld, 0) == 0)
            return std::stoll(regel.substr(std::string(veld).size()));
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir map;
    const QString bestand = map.path() + QStringLiteral("/Lendix.mdb");
    std::printf("Catalogus van %d items maken...\n", Catalogus::kItems);
    Catalogus::maak(bestand);

    // Peak memory first, on a fresh heap: the high-water mark is reset, then one set is opened.
    qint64 piekKb = -1;
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        const qint64 voor = statusKb("VmRSS:");
        Verbinding v;
        v.open(bestand);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        piekKb = statusKb("VmHWM:") - voor;
    }
    const qint64 tabelKb = Catalogus::tabelGrootte(bestand, "tblBoeken") / 1024;

    Verbinding v;
    v.open(bestand);
    Recordset filterSet(v), sorteerSet(v), zoekSet(v);
    filterSet.open(Sql::Boeken);
    sorteerSet.open(Sql::Boeken);
    zoekSet.open(Sql::Boeken);

    Verzamelaar m;
    m.voegToe("Vloer", [&] { Catalogus::leesAlles(bestand); });
    m.voegToe("Openen", [&] {
        Verbinding eigen;
        eigen.open(bestand);
        Recordset rs(eigen);
        rs.open(Sql::Boeken);
        bewaar(rs.recordCount());
    });
    m.voegToe("Filteren", [&] {
        filterSet.setFilter(QStringLiteral("[Titel] like *kat*"));
        bewaar(filterSet.recordCount());
    });
    m.voegToe("Sorteren", [&] {
        sorteerSet.setSort(QStringLiteral("[Titel] Asc"));
        bewaar(sorteerSet.recordCount());
    });
    m.voegToe("Zoeken", [&] {
        // The worst case: nothing matches, every row is looked at.
        zoekSet.moveFirst();
        zoekSet.find(QStringLiteral("[Titel] like *giraf*"));
        bewaar(zoekSet.eof());
    });
    m.meet();

    Rapport r(m, "De gegevenslaag op " + std::to_string(Catalogus::kItems) + " items");
    r.toon("Vloer");
    r.ratio("Openen", "Vloer", 2.0);
    r.ratio("Filteren", "Vloer", 0.25);
    r.ratio("Sorteren", "Vloer", 1.0);
    r.ratio("Zoeken", "Vloer", 0.25);
    r.vrij("Geheugen", std::to_string(piekKb) + " KiB", "tabel " + std::to_string(tabelKb) + " KiB",
           tabelKb > 0 ? double(piekKb) / double(tabelKb) : 0, 2.0);
    r.uitleg("Vloer", "een nieuwe verbinding leest alle items met SQLite's C API en kopieert elke waarde");
    r.uitleg("Openen", "een nieuwe Verbinding en een Recordset over alle items");
    r.uitleg("Filteren", "[Titel] like *kat* op de open set");
    r.uitleg("Sorteren", "[Titel] Asc op de open set (zonder hoofdletters en accenten)");
    r.uitleg("Zoeken", "find [Titel] like *giraf* vanaf de eerste rij: niets gevonden, alle rijen bekeken");
    r.uitleg("Geheugen", "piek van het geheugen bij het openen van de set, tegen de tabel in het bestand");
    r.druk();

    return 0;
}
