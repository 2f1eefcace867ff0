#pragma once

#include <QString>
#include <memory>

class Bladerbron;
class Instellingen;
class Opslag;
class Recordset;
class Verbinding;

// What the whole program shares: the one connection to the library file, the desk's store over it,
// and its settings. A program folder that moved its library to a server (Data/server.ini) keeps the
// store and the browsers' rows there instead.
namespace Programma {

Verbinding& verbinding();
Opslag& opslag(); // the server's, once openServer succeeded
Instellingen& instellingen();

// Connects the desk's store and the browsers' source to the server's database; false with a Dutch
// message in `fout`. `wachtwoord` is what the user typed when the server asked one (none: libpq looks
// in ~/.pgpass); it is used for these connections and kept nowhere.
enum class ServerStart { GeenServer, Geopend, WachtwoordNodig, Mislukt };
ServerStart openServer(const QString& connectiestring, QString& fout, const QString& wachtwoord = QString());
// As the program starts: the server that Data/server.ini names, when the folder holds one.
ServerStart openServerVanMap(QString& fout, const QString& wachtwoord = QString());
bool opServer();
void sluitServer();

// A record set for a browser or a picker, over the file or over the server.
std::shared_ptr<Recordset> nieuweSet();

} // namespace Programma
