// lendix-tool: prepares a program folder for Lendix.
//   lendix-tool init [FOLDER]   a new, empty library (refuses an existing one)
//   lendix-tool demo [FOLDER]   sample items, members and loans in an empty library
#include "data/demodata.h"
#include "data/schema.h"
#include "data/verbinding.h"
#include "shell/programmamap.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

// Exit code 2 stands for a wrong call; work that was tried and failed gives 1.
int gebruik(QTextStream& err)
{
    err << "Gebruik: lendix-tool init [MAP]\n"
           "         lendix-tool demo [MAP]\n"
           "MAP is de programmamap (standaard: de map van dit programma).\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2)
        return gebruik(err);
    // The folder must be set before the first path is asked for, since both commands take their
    // paths from ProgrammaMap.
    if (args.size() == 2)
        ProgrammaMap::zet(args.at(1));
    const QString opdracht = args.at(0);

    if (opdracht == QLatin1String("init")) {
        // The folders come first, as the database file needs its folder to exist. mkpath accepts
        // one that is already there.
        for (const QString& map : {ProgrammaMap::data(), ProgrammaMap::beeld(), ProgrammaMap::barcodes()})
            QDir().mkpath(map);
        // An empty string means success; otherwise it is the text to show, as with VulDemoGegevens
        // below.
        const QString fout = Schema::maakDatabase(ProgrammaMap::databaseBestand());
        if (!fout.isEmpty()) {
            err << fout << "\n";
            return 1;
        }
        out << "Nieuwe bibliotheek gemaakt: " << QDir::toNativeSeparators(ProgrammaMap::databaseBestand()) << "\n";
        return 0;
    }
    if (opdracht == QLatin1String("demo")) {
        Verbinding v;
        // `demo` does not create the library itself, so a failed open points the user to `init`.
        if (!v.open(ProgrammaMap::databaseBestand())) {
            err << "De database " << QDir::toNativeSeparators(ProgrammaMap::databaseBestand())
                << " kan niet geopend worden. Maak ze eerst met 'lendix-tool init'.\n";
            return 1;
        }
        const QString fout = VulDemoGegevens(v);
        if (!fout.isEmpty()) {
            err << fout << "\n";
            return 1;
        }
        out << "Voorbeeldgegevens toegevoegd.\n";
        return 0;
    }
    // Reached by an unknown command.
    return gebruik(err);
}
