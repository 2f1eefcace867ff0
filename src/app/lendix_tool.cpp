// lendix-tool: prepares a program folder for Lendix and makes barcode files from a script.
//   lendix-tool init [FOLDER]   a new, empty library (refuses an existing one)
//   lendix-tool demo [FOLDER]   sample items, members and loans in an empty library
//   lendix-tool barcode [--size klein|medium|groot] [--format bmp|gif|tgif] --output FILE TEXT
//   lendix-tool backup [FOLDER] [--naar MAP]      a copy of the library, safe while the program runs
//   lendix-tool controle [FOLDER] [--herstel]     the library's rules; --herstel mends the counts
//   lendix-tool terugzetten BACKUP [FOLDER] [--bevestig DB]  puts a copy back (an archive: on the server)
//   lendix-tool upgrade [FOLDER]                  brings a library of an earlier version up to date
//   lendix-tool importeer leden|items FILE [FOLDER] [--nummers] [--zonder-geweigerde]
//   lendix-tool exporteer leden|items|uitleningen FILE [FOLDER]
//   lendix-tool naarserver [FOLDER] CONNECTIONSTRING  the library into an empty PostgreSQL database
//   lendix-tool naarbestand CONNECTIONSTRING FILE     a server's library into a new library file
#include "data/bestandsopslag.h"
#include "data/bijwerken.h"
#include "data/controle.h"
#include "data/demodata.h"
#include "data/instellingen.h"
#include "data/fout.h"
#include "data/programmamap.h"
#include "data/programmaslot.h"
#include "data/reservekopie.h"
#include "data/schema.h"
#include "data/verbinding.h"
#include "exchange/csvtabel.h"
#include "exchange/importeren.h"
#include "exchange/exporteren.h"
#include "imaging/barcode39.h"
#include "imaging/bewaren.h"
#include "imaging/gif.h"
#include "services/klok.h"
#include "storage/naarbestand.h"
#include "storage/naarserver.h"
#include "storage/pgcontrole.h"
#include "storage/pgopslag.h"
#include "storage/pgverbinding.h"
#include "storage/serverbackup.h"
#include "storage/serverinstelling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <memory>

namespace {

int gebruik(QTextStream& err)
{
    err << "Gebruik: lendix-tool init [MAP]\n"
           "         lendix-tool demo [MAP]\n"
           "         lendix-tool barcode [--size klein|medium|groot] [--format bmp|gif|tgif] --output "
           "BESTAND TEKST\n"
           "         lendix-tool backup [MAP] [--naar KOPIEMAP]\n"
           "         lendix-tool controle [MAP] [--herstel]\n"
           "         lendix-tool terugzetten RESERVEKOPIE [MAP] [--bevestig DATABASE]\n"
           "         lendix-tool upgrade [MAP]\n"
           "         lendix-tool importeer leden|items BESTAND [MAP] [--nummers] [--zonder-geweigerde]\n"
           "         lendix-tool exporteer leden|items|uitleningen BESTAND [MAP]\n"
           "         lendix-tool naarserver [MAP] \"CONNECTIESTRING\"\n"
           "         lendix-tool naarbestand \"CONNECTIESTRING\" NIEUWBESTAND\n"
           "MAP is de programmamap (standaard: de map van dit programma); reservekopieën staan in "
           "MAP/Data/Backups.\n"
           "Staat de bibliotheek op een server (MAP/Data/server.ini), dan maakt backup er een archief "
           "van met pg_dump,\n"
           "zet terugzetten zo'n archief terug in die database als --bevestig haar naam noemt,\n"
           "en kijkt controle de regels in die database na.\n";
    return 2;
}

// The barcode as the barcode window saves it at that size.
int barcode(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString maat = QStringLiteral("groot"), formaat = QStringLiteral("gif"), uitvoer, tekst;
    bool tekstGezien = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool heeftWaarde = i + 1 < args.size();
        if (a == QLatin1String("--size") && heeftWaarde)
            maat = args.at(++i).toLower();
        else if (a == QLatin1String("--format") && heeftWaarde)
            formaat = args.at(++i).toLower();
        else if (a == QLatin1String("--output") && heeftWaarde)
            uitvoer = args.at(++i);
        else if (!tekstGezien && !a.startsWith(QLatin1String("--"))) {
            tekst = a;
            tekstGezien = true;
        } else {
            err << "Onbekende of onvolledige optie: " << a << "\n";
            return gebruik(err);
        }
    }
    const QStringList maten = {QStringLiteral("klein"), QStringLiteral("medium"), QStringLiteral("groot")};
    const int index = int(maten.indexOf(maat));
    if (index < 0 || !QStringList{"bmp", "gif", "tgif"}.contains(formaat) || uitvoer.isEmpty() ||
        !tekstGezien)
        return gebruik(err);
    if (tekst.isEmpty() || tekst.size() > 15) {
        err << "De tekst moet 1 tot 15 karakters lang zijn.\n";
        return 1;
    }
    const QImage beeld = MaakBarcode(tekst, index);
    try {
        if (formaat == QLatin1String("bmp")) {
            if (!BewaarAfbeelding(beeld, uitvoer, "BMP"))
                throw Fout(75, QStringLiteral("Het bestand kan niet geschreven worden."));
        } else {
            // The background (the top-left pixel) becomes transparent in a transparent GIF.
            const QRgb hoek = beeld.pixel(0, 0);
            const quint32 kleur =
                quint32(qRed(hoek)) + 256u * quint32(qGreen(hoek)) + 65536u * quint32(qBlue(hoek));
            GIF gif;
            gif.SaveGIF(beeld, uitvoer, formaat == QLatin1String("tgif"), kleur);
        }
    } catch (const Fout& f) {
        err << "Fout bij het opslaan van het bestand : " << f.nummer() << " - " << f.omschrijving() << "\n";
        return 1;
    }
    out << QDir::toNativeSeparators(uitvoer) << ": " << beeld.width() << " x " << beeld.height()
        << " pixels\n";
    return 0;
}

// The library of the program folder, opened as the program opens it; the reason when it does not open.
bool openBibliotheek(Verbinding& v, QTextStream& err,
                     Verbinding::Nazicht nazicht = Verbinding::Nazicht::Volledig,
                     Verbinding::Versies versies = Verbinding::Versies::Deze)
{
    if (v.open(ProgrammaMap::databaseBestand(), false, nazicht, versies))
        return true;
    err << v.openMelding() << "\n";
    if (v.openReden() == OpenReden::Ontbreekt)
        err << "Maak een nieuwe bibliotheek met 'lendix-tool init'.\n";
    return false;
}

void meldVerwijderd(const Reservekopie::Uitkomst& u, QTextStream& out)
{
    for (const QString& naam : u.verwijderd)
        out << "Oude reservekopie verwijderd: " << naam << "\n";
}

// A library on a server (Data/server.ini): a pg_dump archive among the copies.
int serverBackup(const QString& naar, QTextStream& out, QTextStream& err)
{
    const ServerInstelling::Uitkomst instelling = ServerInstelling::lees(ServerInstelling::bestand());
    if (!instelling.gelukt()) {
        err << instelling.fout << "\n";
        return 1;
    }
    const Reservekopie::Uitkomst u = ServerBackup::maak(
        instelling.verbinding, naar.isEmpty() ? ProgrammaMap::reservekopieen() : naar, Klok::nu());
    if (!u.gelukt()) {
        err << u.fout << "\n";
        return 1;
    }
    out << "Reservekopie van de bibliotheek op de server gemaakt: " << QDir::toNativeSeparators(u.bestand)
        << "\n";
    meldVerwijderd(u, out);
    return 0;
}

int backup(const QString& naar, QTextStream& out, QTextStream& err)
{
    if (QFileInfo::exists(ServerInstelling::bestand()))
        return serverBackup(naar, out, err);
    Verbinding v;
    // A copy is a copy: also of a library that still has to be upgraded. Every page is read first,
    // as at the program's start, unless the file is exactly as a clean end of the program left it.
    if (!openBibliotheek(v, err, ProgrammaSlot::nazicht(ProgrammaMap::databaseBestand()),
                         Verbinding::Versies::OokOuder))
        return 1;
    const Reservekopie::Uitkomst u =
        Reservekopie::maak(v, naar.isEmpty() ? ProgrammaMap::reservekopieen() : naar, Klok::nu());
    if (!u.gelukt()) {
        err << u.fout << "\n";
        return 1;
    }
    out << "Reservekopie gemaakt: " << QDir::toNativeSeparators(u.bestand) << "\n";
    meldVerwijderd(u, out);
    return 0;
}

// What the rules found, and with --herstel the counts and flags mended; the same on a file and on a server.
int meldBevindingen(QList<Controle::Bevinding> bevindingen, bool herstellen,
                    const std::function<Controle::Herstel()>& herstel,
                    const std::function<QList<Controle::Bevinding>()>& opnieuw, QTextStream& out, QTextStream& err)
{
    for (const auto& b : bevindingen)
        out << b.tekst << "\n";
    if (herstellen && !bevindingen.isEmpty()) {
        const Controle::Herstel h = herstel();
        if (!h.fout.isEmpty()) {
            err << h.fout << "\n";
            return 1;
        }
        if (!h.reservekopie.isEmpty())
            out << "\nReservekopie gemaakt voor het herstel: " << QDir::toNativeSeparators(h.reservekopie)
                << "\n";
        for (const QString& w : h.wijzigingen)
            out << "Hersteld: " << w << "\n";
        bevindingen = opnieuw();
        if (!bevindingen.isEmpty()) {
            out << "\nDit kan niet vanzelf hersteld worden; bekijk deze rijen zelf:\n";
            for (const auto& b : bevindingen)
                out << b.tekst << "\n";
        }
    }
    if (bevindingen.isEmpty()) {
        out << "De bibliotheek is in orde.\n";
        return 0;
    }
    out << bevindingen.size() << (bevindingen.size() == 1 ? " fout" : " fouten") << " gevonden.";
    if (!herstellen && std::any_of(bevindingen.begin(), bevindingen.end(),
                                   [](const Controle::Bevinding& b) { return b.herstelbaar(); }))
        out << " Tellers en vlaggen herstelt 'lendix-tool controle --herstel'.";
    out << "\n";
    return 1;
}

// A library on a server (Data/server.ini): the rules of its rows.
int serverControle(bool herstellen, QTextStream& out, QTextStream& err)
{
    const ServerInstelling::Uitkomst instelling = ServerInstelling::lees(ServerInstelling::bestand());
    if (!instelling.gelukt()) {
        err << instelling.fout << "\n";
        return 1;
    }
    QString fout;
    const std::unique_ptr<PgOpslag> opslag = PgOpslag::open(instelling.verbinding, fout);
    if (!opslag) {
        err << fout << "\n";
        return 1;
    }
    try {
        return meldBevindingen(
            PgControle::voerUit(*opslag), herstellen,
            [&] { return PgControle::herstel(*opslag, instelling.verbinding, ProgrammaMap::reservekopieen(), Klok::nu()); },
            [&] { return PgControle::voerUit(*opslag); }, out, err);
    } catch (const Fout& f) {
        err << f.omschrijving() << "\n";
        return 1;
    }
}

int controle(bool herstellen, QTextStream& out, QTextStream& err)
{
    if (QFileInfo::exists(ServerInstelling::bestand()))
        return serverControle(herstellen, out, err);
    Verbinding v;
    // The integrity check reads every page and sees all the page check at open would: that one runs
    // only when it found something, to refuse a file the program itself would refuse, as always.
    if (!openBibliotheek(v, err, Verbinding::Nazicht::Snel))
        return 1;
    try {
        const QList<Controle::Bevinding> bevindingen = Controle::voerUit(v);
        const bool beschadigd =
            std::any_of(bevindingen.begin(), bevindingen.end(), [](const Controle::Bevinding& b) {
                return b.soort == Controle::Bevinding::Integriteit;
            });
        if (beschadigd && !v.controleerElkePagina()) {
            err << v.openMelding() << "\n";
            return 1;
        }
        return meldBevindingen(
            bevindingen, herstellen,
            [&] { return Controle::herstel(v, ProgrammaMap::reservekopieen(), Klok::nu()); },
            [&] { return Controle::voerUit(v); }, out, err);
    } catch (const Fout& f) {
        // A rule's read that failed on a damaged page: said as the program says it at open.
        if (v.isOpen() && !v.controleerElkePagina()) {
            err << v.openMelding() << "\n";
            return 1;
        }
        err << f.omschrijving() << "\n";
        return 1;
    }
}

// An archive back into the server's database: the whole library is replaced, so only when the
// database's name confirms it.
int serverTerugzetten(const QString& archief, const QString& bevestiging, QTextStream& out, QTextStream& err)
{
    const ServerInstelling::Uitkomst instelling = ServerInstelling::lees(ServerInstelling::bestand());
    if (!instelling.gelukt()) {
        err << instelling.fout << "\n";
        return 1;
    }
    const ServerBackup::Terugzetten u = ServerBackup::terugzetten(
        instelling.verbinding, archief, bevestiging, ProgrammaMap::reservekopieen(), Klok::nu());
    if (!u.bewaard.isEmpty())
        out << "De bibliotheek zoals ze was, is bewaard als " << QDir::toNativeSeparators(u.bewaard) << "\n";
    if (!u.gelukt()) {
        err << u.fout << "\n";
        return 1;
    }
    out << "Reservekopie teruggezet: " << QDir::toNativeSeparators(archief) << " staat nu in de database "
        << u.database << " op de server.\n";
    return 0;
}

int terugzetten(const QString& kopie, const QString& bevestiging, QTextStream& out, QTextStream& err)
{
    if (QFileInfo::exists(ServerInstelling::bestand()))
        return serverTerugzetten(kopie, bevestiging, out, err);
    if (!bevestiging.isEmpty()) {
        err << "--bevestig hoort bij een bibliotheek op een server; deze map heeft geen Data/server.ini.\n";
        return gebruik(err);
    }
    const Reservekopie::Uitkomst u = Reservekopie::terugzetten(kopie, Klok::nu());
    if (!u.bewaard.isEmpty())
        out << "De bibliotheek zoals ze was, is bewaard als " << QDir::toNativeSeparators(u.bewaard) << "\n";
    if (!u.gelukt()) {
        err << u.fout << "\n";
        return 1;
    }
    out << "Reservekopie teruggezet: " << QDir::toNativeSeparators(kopie) << " is nu "
        << QDir::toNativeSeparators(u.bestand) << "\n";
    return 0;
}

int upgrade(QTextStream& out, QTextStream& err)
{
    const QString bibliotheek = ProgrammaMap::databaseBestand();
    // Not while the program works with it: it would go on with the tables it read at its start.
    ProgrammaSlot::Uitkomst slotUitkomst;
    const auto slot = ProgrammaSlot::neem(&slotUitkomst);
    if (slotUitkomst == ProgrammaSlot::InGebruik) {
        err << "Lendix heeft de bibliotheek '" << QDir::toNativeSeparators(bibliotheek)
            << "' open. Sluit het programma en probeer het opnieuw.\n";
        return 1;
    }
    const Bijwerken::Uitkomst u = Bijwerken::werkBij(bibliotheek, ProgrammaMap::reservekopieen(), Klok::nu());
    if (!u.gelukt()) {
        err << u.fout << "\n";
        if (!QFileInfo::exists(bibliotheek))
            err << "Maak een nieuwe bibliotheek met 'lendix-tool init'.\n";
        return 1;
    }
    if (!u.bijgewerkt()) {
        out << "De bibliotheek is al van versie " << Schema::Versie << "; er is niets bij te werken.\n";
        return 0;
    }
    out << "Reservekopie gemaakt: " << QDir::toNativeSeparators(u.reservekopie) << "\n"
        << "De bibliotheek is bijgewerkt van versie " << u.vanVersie << " naar versie " << Schema::Versie
        << ".\n";
    return 0;
}

// backup, controle, terugzetten and upgrade: the folder and the options in any order.
int bibliotheekOpdracht(const QString& opdracht, const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList vrij;
    QString naar, bevestiging;
    bool herstellen = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (opdracht == QLatin1String("backup") && a == QLatin1String("--naar") && i + 1 < args.size())
            naar = args.at(++i);
        else if (opdracht == QLatin1String("terugzetten") && a == QLatin1String("--bevestig") &&
                 i + 1 < args.size())
            bevestiging = args.at(++i);
        else if (opdracht == QLatin1String("controle") && a == QLatin1String("--herstel"))
            herstellen = true;
        else if (a.startsWith(QLatin1String("--"))) {
            err << "Onbekende of onvolledige optie: " << a << "\n";
            return gebruik(err);
        } else
            vrij << a;
    }
    const qsizetype nodig = opdracht == QLatin1String("terugzetten") ? 1 : 0;
    if (vrij.size() < nodig || vrij.size() > nodig + 1)
        return gebruik(err);
    if (vrij.size() > nodig)
        ProgrammaMap::zet(vrij.last());
    if (opdracht == QLatin1String("backup"))
        return backup(naar, out, err);
    if (opdracht == QLatin1String("controle"))
        return controle(herstellen, out, err);
    if (opdracht == QLatin1String("upgrade"))
        return upgrade(out, err);
    return terugzetten(vrij.first(), bevestiging, out, err);
}

// A CSV file into the library. Without a person to look at the refused rows, nothing is added
// while any row is refused, unless --zonder-geweigerde says to add the others.
int importeer(const Importeren::Doel doel, const QString& bestand, bool nummers, bool zonderGeweigerde,
              QTextStream& out, QTextStream& err)
{
    const auto tabel = Csv::leesBestand(bestand);
    if (!tabel) {
        err << tabel.fout() << "\n";
        return 1;
    }
    Verbinding v;
    if (!openBibliotheek(v, err))
        return 1;
    if (v.alleenLezen()) {
        err << v.openMelding() << "\n";
        return 1;
    }
    try {
        Instellingen instellingen;
        instellingen.laad(v);
        const Importeren::Opties opties{nummers, false};
        BestandsOpslag opslag(v);
        const Importeren::Plan plan = Importeren::bereidVoor(opslag, doel, *tabel, Importeren::koppel(doel, tabel->kop),
                                                     opties, Klok::vandaag());
        for (const Importeren::Geweigerd& g : plan.geweigerd)
            out << "Regel " << g.regel << ": " << g.reden << "\n";
        if (!plan.geweigerd.empty() && !zonderGeweigerde) {
            err << plan.geweigerd.size()
                << (plan.geweigerd.size() == 1 ? " rij werd" : " rijen werden")
                << " geweigerd; er werd niets geïmporteerd. Verbeter het bestand, of voeg de andere rijen "
                   "toe met --zonder-geweigerde.\n";
            return 1;
        }
        if (plan.aantal() == 0) {
            err << "Er is geen rij om te importeren; er werd niets geïmporteerd.\n";
            return 1;
        }
        const auto u = Importeren::voerUit(opslag, plan, instellingen, opties, Klok::vandaag());
        if (!u) {
            err << "Er werd niets geïmporteerd. ";
            if (u.fout().regel > 0)
                err << "Regel " << u.fout().regel << ": ";
            err << u.fout().reden << "\n";
            return 1;
        }
        out << *u << (*u == 1 ? " rij toegevoegd" : " rijen toegevoegd");
        if (!plan.geweigerd.empty())
            out << ", " << plan.geweigerd.size() << " geweigerd";
        out << ".\n";
        return 0;
    } catch (const Fout& f) {
        err << f.omschrijving() << "\n";
        return 1;
    }
}

int exporteer(const QString& wat, const QString& bestand, QTextStream& out, QTextStream& err)
{
    Verbinding v;
    if (!openBibliotheek(v, err))
        return 1;
    try {
        const Exporteren::Tabel tabel = Exporteren::vanTabel(v, wat);
        if (const QString fout = Exporteren::bewaar(tabel, bestand); !fout.isEmpty()) {
            err << fout << "\n";
            return 1;
        }
        out << tabel.rijen.size() << (tabel.rijen.size() == 1 ? " rij" : " rijen") << " geëxporteerd naar "
            << QDir::toNativeSeparators(bestand) << "\n";
        return 0;
    } catch (const Fout& f) {
        err << f.omschrijving() << "\n";
        return 1;
    }
}

// importeer and exporteer: what, the file, the folder, and the options in any order.
int uitwisseling(const QString& opdracht, const QStringList& args, QTextStream& out, QTextStream& err)
{
    const bool invoer = opdracht == QLatin1String("importeer");
    QStringList vrij;
    bool nummers = false, zonderGeweigerde = false;
    for (const QString& a : args) {
        if (invoer && a == QLatin1String("--nummers"))
            nummers = true;
        else if (invoer && a == QLatin1String("--zonder-geweigerde"))
            zonderGeweigerde = true;
        else if (a.startsWith(QLatin1String("--"))) {
            err << "Onbekende optie: " << a << "\n";
            return gebruik(err);
        } else
            vrij << a;
    }
    const QStringList soorten = invoer ? QStringList{"leden", "items"}
                                       : QStringList{"leden", "items", "uitleningen"};
    if (vrij.size() < 2 || vrij.size() > 3 || !soorten.contains(vrij.at(0)))
        return gebruik(err);
    // The file as given, before the folder changes what a relative name means to the library.
    const QString bestand = QFileInfo(vrij.at(1)).absoluteFilePath();
    if (vrij.size() == 3)
        ProgrammaMap::zet(vrij.at(2));
    if (!invoer)
        return exporteer(vrij.at(0), bestand, out, err);
    return importeer(vrij.at(0) == QLatin1String("leden") ? Importeren::Doel::Leden : Importeren::Doel::Items, bestand,
                     nummers, zonderGeweigerde, out, err);
}

// The library of the program folder into an empty database on a PostgreSQL server. The file is only
// read; the program may not have it open, as it would go on writing to the file after the move.
int naarserver(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty() || args.size() > 2 || args.first().startsWith(QLatin1String("--")))
        return gebruik(err);
    if (args.size() == 2)
        ProgrammaMap::zet(args.first());
    ProgrammaSlot::Uitkomst slotUitkomst;
    const auto slot = ProgrammaSlot::neem(&slotUitkomst);
    if (slotUitkomst == ProgrammaSlot::InGebruik) {
        err << "Lendix heeft de bibliotheek '" << QDir::toNativeSeparators(ProgrammaMap::databaseBestand())
            << "' open. Sluit het programma en probeer het opnieuw.\n";
        return 1;
    }
    Verbinding bestand;
    if (!openBibliotheek(bestand, err))
        return 1;
    Pg::Verbinding server;
    if (!server.open(args.last())) {
        err << server.fout() << "\n";
        return 1;
    }
    const NaarServer::Uitkomst u = NaarServer::kopieer(bestand, server);
    if (!u.gelukt()) {
        err << u.fout << "\n";
        return 1;
    }
    for (const auto& [tabel, aantal] : u.gekopieerd)
        out << tabel << ": " << aantal << (aantal == 1 ? " rij" : " rijen") << " gekopieerd\n";
    out << "De bibliotheek " << QDir::toNativeSeparators(ProgrammaMap::databaseBestand())
        << " staat nu op de server; het bestand is ongewijzigd.\n";
    return 0;
}

// A library on a PostgreSQL server into a new library file. The server is only read.
int naarbestand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2 || args.first().startsWith(QLatin1String("--")) ||
        args.last().startsWith(QLatin1String("--")))
        return gebruik(err);
    const QString doel = QFileInfo(args.last()).absoluteFilePath();
    // Refused before the server is asked anything.
    if (QFileInfo::exists(doel) || QFileInfo(doel).isSymLink()) {
        err << "Het bestand '" << QDir::toNativeSeparators(doel)
            << "' bestaat al; het wordt niet overschreven. Kies een nieuwe naam.\n";
        return 1;
    }
    Pg::Verbinding server;
    if (!server.open(args.first())) {
        err << server.fout() << "\n";
        return 1;
    }
    const NaarBestand::Uitkomst u = NaarBestand::kopieer(server, doel);
    if (!u.gelukt()) {
        err << u.fout << "\n";
        return 1;
    }
    for (const auto& [tabel, aantal] : u.gekopieerd)
        out << tabel << ": " << aantal << (aantal == 1 ? " rij" : " rijen") << " gekopieerd\n";
    out << "De bibliotheek van de server staat nu in " << QDir::toNativeSeparators(doel)
        << "; de server is ongewijzigd.\n";
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QTextStream out(stdout), err(stderr);
    if (argc > 1 && qstrcmp(argv[1], "barcode") == 0) {
        // Barcodes are drawn with fonts, which need Qt's GUI part, but never on a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The GUI part looks for a display server in the user's runtime folder and warns when there
        // is none, as on a server or in a script: a private one keeps the output to what the tool says.
        std::unique_ptr<QTemporaryDir> looptijd;
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            looptijd = std::make_unique<QTemporaryDir>();
            if (looptijd->isValid())
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(looptijd->path()));
        }
        QGuiApplication app(argc, argv);
        return barcode(app.arguments().mid(2), out, err);
    }

    // The library needs no display at all.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && QStringList{"backup", "controle", "terugzetten", "upgrade"}.contains(args.first()))
        return bibliotheekOpdracht(args.first(), args.mid(1), out, err);
    if (!args.isEmpty() && QStringList{"importeer", "exporteer"}.contains(args.first()))
        return uitwisseling(args.first(), args.mid(1), out, err);
    if (!args.isEmpty() && args.first() == QLatin1String("naarserver"))
        return naarserver(args.mid(1), out, err);
    if (!args.isEmpty() && args.first() == QLatin1String("naarbestand"))
        return naarbestand(args.mid(1), out, err);
    if (args.isEmpty() || args.size() > 2)
        return gebruik(err);
    if (args.size() == 2)
        ProgrammaMap::zet(args.at(1));
    const QString opdracht = args.at(0);

    if (opdracht == QLatin1String("init")) {
        const QString fout = ProgrammaMap::maakBibliotheek();
        if (!fout.isEmpty()) {
            err << fout << "\n";
            return 1;
        }
        out << "Nieuwe bibliotheek gemaakt: " << QDir::toNativeSeparators(ProgrammaMap::databaseBestand())
            << "\n";
        return 0;
    }
    if (opdracht == QLatin1String("demo")) {
        Verbinding v;
        // The program's own open, with its reasons; a library that may only be read gets nothing.
        if (!v.open(ProgrammaMap::databaseBestand()) || v.alleenLezen()) {
            err << v.openMelding() << "\n";
            if (v.openReden() == OpenReden::Ontbreekt)
                err << "Maak een nieuwe bibliotheek met 'lendix-tool init'.\n";
            return 1;
        }
        const QString fout = VulDemoGegevens(v, Klok::vandaag());
        if (!fout.isEmpty()) {
            err << fout << "\n";
            return 1;
        }
        out << "Voorbeeldgegevens toegevoegd.\n";
        return 0;
    }
    return gebruik(err);
}
