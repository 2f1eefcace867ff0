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
// message in `fout`.
bool openServer(const QString& connectiestring, QString& fout);
// As the program starts: the server that Data/server.ini names, when the folder holds one.
enum class ServerStart { GeenServer, Geopend, Mislukt };
ServerStart openServerVanMap(QString& fout);
bool opServer();
void sluitServer();

// A record set for a browser or a picker, over the file or over the server.
std::shared_ptr<Recordset> nieuweSet();

} // namespace Programma
