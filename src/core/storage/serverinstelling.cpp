/*
 * Finds the connection string in an ini file, has libpq parse it, and hands it back when it holds
 * no password. The text goes through three checks in order: a verbinding line with a value under
 * [server], a string libpq can read, and no password among its options. Host and user come from
 * the parsed options, not from the text. A refusal fills fout with a Dutch message and leaves
 * verbinding empty.
 */
#include "storage/serverinstelling.h"

#include "data/programmamap.h"

#include <QDir>
#include <QFile>
#include <libpq-fe.h>

namespace ServerInstelling {

QString bestand()
{
    return ProgrammaMap::data() + QStringLiteral("/server.ini");
}

Uitkomst lees(const QString& pad)
{
    Uitkomst u;
    const QString naam = QDir::toNativeSeparators(pad);
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        u.fout = QStringLiteral("Het bestand '%1' kan niet gelezen worden: %2").arg(naam, f.errorString());
        return u;
    }
    // Read by hand rather than with QSettings, which would take a comma or a quote in the string for
    // its own syntax: the value is everything after the first '=', as written.
    QString sectie;
    bool gevonden = false;
    // Trimming also takes off the carriage return of a Windows line end. When the key occurs
    // twice, the last line wins, also when its value is empty.
    for (QString regel : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        regel = regel.trimmed();
        if (regel.isEmpty() || regel.startsWith(QLatin1Char(';')) || regel.startsWith(QLatin1Char('#')))
            continue;
        if (regel.startsWith(QLatin1Char('[')) && regel.endsWith(QLatin1Char(']'))) {
            sectie = regel.mid(1, regel.size() - 2).trimmed();
            continue;
        }
        const qsizetype is = regel.indexOf(QLatin1Char('='));
        // With is > 0 a line without '=' or without a key is skipped. In
        // "verbinding=host=bib.local" the first '=' stands at 10, so the value starts at 11 and
        // keeps its own '='.
        if (is > 0 && sectie.compare(QLatin1String("server"), Qt::CaseInsensitive) == 0 &&
            regel.left(is).trimmed().compare(QLatin1String("verbinding"), Qt::CaseInsensitive) == 0) {
            u.verbinding = regel.mid(is + 1).trimmed();
            gevonden = true;
        }
    }
    if (!gevonden || u.verbinding.isEmpty()) {
        u.verbinding.clear();
        u.fout = QStringLiteral("Het bestand '%1' noemt geen server: zet erin onder [server] een regel "
                                "verbinding=host=... dbname=... user=...")
                     .arg(naam);
        return u;
    }
    // libpq's own reading, so that every way of writing a password (password=, a URI's user:password@)
    // is found.
    char* leesfout = nullptr;
    PQconninfoOption* opties = PQconninfoParse(u.verbinding.toUtf8().constData(), &leesfout);
    // libpq can leave the message null when memory runs out, hence the fallback to "".
    if (!opties) {
        u.fout = QStringLiteral("De verbinding in '%1' kan niet gelezen worden: %2")
                     .arg(naam, QString::fromUtf8(leesfout ? leesfout : "").trimmed());
        PQfreemem(leesfout);
        u.verbinding.clear();
        return u;
    }
    bool wachtwoord = false;
    // The array ends at an entry with a null keyword. PQconninfoParse fills in no defaults, so an
    // option the string omits has a null value and server or gebruiker stays empty.
    for (PQconninfoOption* o = opties; o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        if (qstrcmp(o->keyword, "password") == 0)
            wachtwoord = true;
        else if (qstrcmp(o->keyword, "host") == 0)
            u.server = QString::fromUtf8(o->val);
        else if (qstrcmp(o->keyword, "user") == 0)
            u.gebruiker = QString::fromUtf8(o->val);
    }
    // Host and user were copied into QStrings above; the option texts are gone after this.
    PQconninfoFree(opties);
    if (wachtwoord) {
        u.verbinding.clear();
        u.fout = QStringLiteral("De verbinding in '%1' bevat een wachtwoord. Lendix bewaart geen "
                                "wachtwoorden: haal het uit dat bestand en zet het in het bestand ~/.pgpass "
                                "van de gebruiker.")
                     .arg(naam);
    }
    return u;
}

} // namespace ServerInstelling
