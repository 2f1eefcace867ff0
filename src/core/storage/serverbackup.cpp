/*
 * Backs up and restores a library on a PostgreSQL server by running pg_dump and pg_restore, after
 * a short connection of its own has checked the database. A new archive is listed again once it is
 * written, so one that cannot be read counts as a failure. A restore looks at the archive first,
 * then at the confirmation and the database, then saves the library that is there through maak,
 * and replaces it last. A check that fails fills `fout` in the outcome and returns, so nothing
 * after it runs.
 */
#include "storage/serverbackup.h"

#include "data/fout.h"
#include "services/programmastarter.h"
#include "storage/naarbestand.h"
#include "storage/pgverbinding.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ServerBackup {

namespace {

// What a program that failed said, in short: its first line, or how it ended.
QString reden(const QString& naam, const ProgrammaStarter::Afloop& a)
{
    // Tested before the code, which says nothing about a program that did not start.
    if (!a.gestart)
        return QStringLiteral("%1 kan niet gestart worden: %2")
            .arg(naam, QString::fromUtf8(a.fout).trimmed());
    const QString eerste = QString::fromUtf8(a.fout).trimmed().section(QLatin1Char('\n'), 0, 0);
    if (a.code < 0)
        return QStringLiteral("%1 werd onderbroken").arg(naam);
    // With no message and code 3 the text is "pg_dump stopte met code 3".
    return eerste.isEmpty() ? QStringLiteral("%1 stopte met code %2").arg(naam).arg(a.code)
                            : QStringLiteral("%1 meldt: %2").arg(naam, eerste);
}

QString nietGevonden(const QString& naam)
{
    return QStringLiteral(
               "Het programma %1 is niet gevonden, niet op het PATH en niet in /usr/lib/postgresql. "
               "Installeer het pakket postgresql-client.")
        .arg(naam);
}

} // namespace

QString zoekProgramma(const QString& naam)
{
    // The newest version first: a newer pg_dump reads an older server, not the other way round.
    QStringList versies =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeriek;
    numeriek.setNumericMode(true);
    // Numeric mode compares 16 and 9 as numbers and puts 16 first; as plain text 9 would win. When
    // the folder does not exist the list is empty, and zoek gets no extra folders.
    std::sort(versies.begin(), versies.end(),
              [&](const QString& a, const QString& b) { return numeriek.compare(a, b) > 0; });
    QStringList mappen;
    for (const QString& v : versies)
        mappen << QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
    return ProgrammaStarter::zoek(naam, mappen);
}

Reservekopie::Uitkomst maak(const QString& verbinding, const QString& map, const QDateTime& moment)
{
    Reservekopie::Uitkomst u;
    const QString dump = zoekProgramma(QStringLiteral("pg_dump"));
    const QString restore = zoekProgramma(QStringLiteral("pg_restore"));
    if (dump.isEmpty() || restore.isEmpty()) {
        // When both programs are missing, pg_dump is the one named.
        u.fout = nietGevonden(dump.isEmpty() ? QStringLiteral("pg_dump") : QStringLiteral("pg_restore"));
        return u;
    }
    {
        // The block closes this connection before pg_dump makes its own. `lezen` is declared after
        // `server`, so its ROLLBACK goes out while the connection is still open.
        Pg::Verbinding server;
        if (!server.open(verbinding)) {
            u.fout = server.fout();
            return u;
        }
        try {
            Pg::Transactie lezen(server, Pg::Transactie::Soort::Lezen);
            NaarBestand::controleerBibliotheek(server);
        } catch (const Fout& f) {
            u.fout = f.omschrijving() + QStringLiteral("\nEr werd geen reservekopie gemaakt.");
            return u;
        }
    }
    return Reservekopie::maakMet(
        [&](const QString& deel) {
            // Never a prompt for a password: it comes from ~/.pgpass or PGPASSWORD, or the copy fails.
            const ProgrammaStarter::Afloop a = ProgrammaStarter::voerUit(
                dump, {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                       QStringLiteral("--file=") + deel, QStringLiteral("--dbname=") + verbinding});
            if (!a.gelukt())
                return reden(QStringLiteral("pg_dump"), a);
            // Absolute, so that no folder name can look like an option.
            const ProgrammaStarter::Afloop lijst = ProgrammaStarter::voerUit(
                restore, {QStringLiteral("--list"), QFileInfo(deel).absoluteFilePath()});
            // --list reads the archive's table of contents and needs no server. It shows that the
            // file is a readable archive, not that the rows in it are right.
            if (!lijst.gelukt())
                return reden(QStringLiteral("pg_restore"), lijst);
            // An empty text means success; anything else is the reason of the failure.
            return QString();
        },
        map, moment, QString::fromLatin1(Extensie));
}

Terugzetten terugzetten(const QString& verbinding, const QString& archief, const QString& bevestiging,
                        const QString& map, const QDateTime& moment)
{
    Terugzetten u;
    const QString restore = zoekProgramma(QStringLiteral("pg_restore"));
    if (restore.isEmpty()) {
        u.fout = nietGevonden(QStringLiteral("pg_restore"));
        return u;
    }
    const QFileInfo info(archief);
    if (!info.isFile()) {
        u.fout = QStringLiteral("'%1' is geen bestand; er wordt niets teruggezet.")
                     .arg(QDir::toNativeSeparators(archief));
        return u;
    }
    // Absolute, so that no name can look like an option.
    const QString pad = info.absoluteFilePath();
    const ProgrammaStarter::Afloop lijst =
        ProgrammaStarter::voerUit(restore, {QStringLiteral("--list"), pad});
    // Matches a line of the listing that holds "TABLE public tblversie", with any schema in the
    // place of public. The name is in lower case because the server folds unquoted names. "TABLE
    // DATA public tblversie" does not match, as two words stand before the name there.
    static const QRegularExpression versieTabel(QStringLiteral("\\bTABLE \\S+ tblversie\\b"));
    if (!lijst.gelukt() || !versieTabel.match(QString::fromUtf8(lijst.uit)).hasMatch()) {
        u.fout = QStringLiteral("'%1' is geen archief van een bibliotheek op een server (%2); er wordt niets "
                                "teruggezet.")
                     .arg(QDir::toNativeSeparators(archief),
                          lijst.gelukt() ? QStringLiteral("de tabel tblVersie ontbreekt erin")
                                         : reden(QStringLiteral("pg_restore"), lijst));
        return u;
    }

    // Stays false for a database without tables: there is nothing to check or save, and the
    // archive is restored straight away.
    bool bibliotheek = false;
    {
        Pg::Verbinding server;
        if (!server.open(verbinding)) {
            u.fout = server.fout();
            return u;
        }
        try {
            Pg::Transactie lezen(server, Pg::Transactie::Soort::Lezen);
            // Asked of the server, since a connection string may leave the database's name out.
            u.database = server.voerUit(QStringLiteral("SELECT current_database()")).tekst(0, 0);
            // The comparison is exact, capitals included. Without a confirmation the restore ends
            // here, and the message gives the name to confirm with.
            if (bevestiging != u.database) {
                u.fout =
                    QStringLiteral("Terugzetten vervangt de hele bibliotheek in de database %1 op de server. "
                                   "Bevestig dat met --bevestig %1.")
                        .arg(u.database);
                return u;
            }
            // Counts the tables in the schema where this session would create new ones; tables in
            // other schemas are not seen.
            const qint64 tabellen =
                server
                    .voerUit(
                        QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()"))
                    .getal(0, 0);
            if (tabellen > 0) {
                // Only a library is replaced: a database of something else stays as it is.
                NaarBestand::controleerBibliotheek(server);
                bibliotheek = true;
            }
        } catch (const Fout& f) {
            u.fout = f.omschrijving() + QStringLiteral("\nEr werd niets teruggezet.");
            return u;
        }
    }
    // The connection above is closed by now. An open transaction keeps its locks on the tables it
    // read, and pg_restore, which drops tables because of --clean, would wait for them. In an
    // empty database --if-exists lets --clean pass over what is not there.
    if (bibliotheek) {
        const Reservekopie::Uitkomst kopie = maak(verbinding, map, moment);
        if (!kopie.gelukt()) {
            u.fout =
                kopie.fout + QStringLiteral("\nDe bibliotheek zoals ze is, kan niet bewaard worden; er werd "
                                            "niets teruggezet.");
            return u;
        }
        // Filled in before the restore starts, so the caller can still name the copy when the
        // restore fails.
        u.bewaard = kopie.bestand;
    }
    // All or nothing: a failure rolls every table back as it was.
    const ProgrammaStarter::Afloop a = ProgrammaStarter::voerUit(
        restore,
        {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
         QStringLiteral("--exit-on-error"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
         QStringLiteral("--no-password"), QStringLiteral("--dbname=") + verbinding, pad});
    // The restored tables belong to the connecting user, because --no-owner and --no-privileges
    // skip the roles the archive names, which need not exist on this server.
    if (!a.gelukt())
        u.fout =
            reden(QStringLiteral("pg_restore"), a) + QStringLiteral("\nEr werd niets teruggezet; de database "
                                                                    "is onveranderd.");
    return u;
}

} // namespace ServerBackup
