#include "data/reservekopie.h"

#include "data/programmamap.h"
#include "data/programmaslot.h"
#include "data/verbinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <sys/stat.h>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif
#include <sqlite3.h>

namespace Reservekopie {

namespace {

QString natief(const QString& pad)
{
    return QDir::toNativeSeparators(pad);
}

QRegularExpression kopieNaam(const QString& extensie)
{
    return QRegularExpression(QStringLiteral("^Lendix-(\\d{4}-\\d{2}-\\d{2}-\\d{4})(?:-(\\d+))?") +
                              QRegularExpression::escape(extensie) + QLatin1Char('$'));
}

const QRegularExpression& deelPatroon()
{
    static const QRegularExpression re(
        QStringLiteral("\\.(\\d+)-\\d+\\.deel(?:-journal)?$|\\.deel(?:-journal)?$"));
    return re;
}

// Whether the process of that number runs now; unknown counts as running.
bool draait(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    Q_UNUSED(pid);
    return false;
#endif
}

// Copies the whole database of `bron` into a new file beside `doel`, named for this run. Empty on
// success, else the reason; on failure nothing of it is left.
QString schrijfDeel(sqlite3* bron, const QString& deel)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(deel).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr);
    QString fout;
    if (rc == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (sqlite3_backup* b = sqlite3_backup_init(db, "main", bron, "main")) {
            // A program committing at that moment holds the file for a few milliseconds: wait for it.
            for (int poging = 0; poging < 100; ++poging) {
                rc = sqlite3_backup_step(b, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                sqlite3_sleep(50);
            }
            const int einde = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = einde;
        } else {
            rc = sqlite3_errcode(db);
        }
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        fout = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(db);
    if (!fout.isEmpty()) {
        QFile::remove(deel);
        QFile::remove(deel + QStringLiteral("-journal"));
    }
    return fout;
}

Schrijver sqliteSchrijver(sqlite3* bron)
{
    return [bron](const QString& deel) { return schrijfDeel(bron, deel); };
}

// Copies the whole database of `bron` over `doel`: the pages go into a file of this run beside it,
// which replaces `doel` only when it is complete.
QString kopieer(sqlite3* bron, const QString& doel)
{
    const QString deel = deelNaam(doel);
    QString fout = schrijfDeel(bron, deel);
    if (fout.isEmpty()) {
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(deel).toStdString(), QFile::encodeName(doel).toStdString(),
                                ec);
        if (ec) {
            fout = QString::fromLocal8Bit(ec.message());
            QFile::remove(deel);
        }
    }
    return fout;
}

// A new file in `map` written by `schrijf`, named "stam.mdb" (or `extensie`), or "stam-2.mdb",
// "stam-3.mdb", ... when that name is taken, also by a copy made at the same moment: a copy never
// replaces another. Gives the name, or the reason in `fout`.
QString kopieerNieuw(const Schrijver& schrijf, const QString& map, const QString& stam, QString& fout,
                     const QString& extensie = QStringLiteral(".mdb"))
{
    const QString deel = deelNaam(map + QLatin1Char('/') + stam + extensie);
    fout = schrijf(deel);
    if (!fout.isEmpty()) {
        QFile::remove(deel);
        return QString();
    }
    for (int n = 1; n < 10000; ++n) {
        const QString naam = stam + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + extensie;
        const QString doel = map + QLatin1Char('/') + naam;
        if (QFileInfo::exists(doel))
            continue;
        // A hard link claims the name or fails when it is taken, in one step; where the disk has no
        // links, a rename that does not replace.
        std::error_code ec;
        std::filesystem::create_hard_link(QFile::encodeName(deel).toStdString(),
                                          QFile::encodeName(doel).toStdString(), ec);
        if (!ec) {
            QFile::remove(deel);
            return naam;
        }
        if (ec == std::errc::file_exists)
            continue;
        if (QFile::rename(deel, doel))
            return naam;
    }
    QFile::remove(deel);
    fout = QStringLiteral("geen vrije naam voor de kopie");
    return QString();
}

// A library that does not open is kept byte for byte, with the journal that belongs to it, under the
// first free name "stam.mdb", "stam-2.mdb", ... (a copy never replaces a file). Gives the name.
QString kopieerRuw(const QString& bestand, const QString& map, const QString& stam, QString& fout)
{
    for (int n = 1; n < 10000; ++n) {
        const QString naam =
            stam + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".mdb");
        const QString doel = map + QLatin1Char('/') + naam;
        if (QFileInfo::exists(doel))
            continue;
        if (!QFile::copy(bestand, doel)) {
            fout = QStringLiteral("het bestand kan niet gekopieerd worden");
            return QString();
        }
        const QString journaal = bestand + QStringLiteral("-journal");
        if (QFileInfo::exists(journaal) && !QFile::copy(journaal, doel + QStringLiteral("-journal"))) {
            QFile::remove(doel);
            fout = QStringLiteral("het journaal van het bestand kan niet gekopieerd worden");
            return QString();
        }
        return naam;
    }
    fout = QStringLiteral("geen vrije naam voor de kopie");
    return QString();
}

const QRegularExpression& voorTerugzettenNaam()
{
    static const QRegularExpression re(
        QStringLiteral("^Lendix-voor-terugzetten-(\\d{4}-\\d{2}-\\d{2}-\\d{4})(?:-(\\d+))?\\.mdb$"));
    return re;
}

// The copies of `patroon` in `map`, oldest first: by the time in the name, then by number.
QStringList opVolgorde(const QString& map, const QRegularExpression& patroon)
{
    struct Kopie {
        QString naam, moment;
        int volgnummer;
    };
    QList<Kopie> lijst;
    for (const QString& naam : QDir(map).entryList(QDir::Files)) {
        const auto m = patroon.match(naam);
        if (m.hasMatch())
            lijst.append({naam, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    // "-10" comes after "-9", which the names alone would not say.
    std::sort(lijst.begin(), lijst.end(), [](const Kopie& a, const Kopie& b) {
        return a.moment != b.moment ? a.moment < b.moment : a.volgnummer < b.volgnummer;
    });
    QStringList namen;
    for (const Kopie& k : lijst)
        namen << k.naam;
    return namen;
}

// Removes the oldest of `namen` in `map` until `houden` are left, never `nieuw`; gives those removed.
QStringList snoei(const QString& map, QStringList namen, const QString& nieuw, int houden)
{
    QStringList weg;
    // The copy just made stays, also when a clock set back makes it look older than the rest.
    namen.removeAll(nieuw);
    while (namen.size() > houden - 1) {
        const QString oud = namen.takeFirst();
        if (QFile::remove(map + QLatin1Char('/') + oud)) {
            QFile::remove(map + QLatin1Char('/') + oud + QStringLiteral("-journal"));
            weg << oud;
        }
    }
    return weg;
}

// Why `kopie` cannot be put back as it stands, in Dutch; empty when it can. Only a regular file
// (reading a FIFO would wait for ever), and not one that still has changes in a file beside it: a
// library copied while a program had it open.
QString geenGewoneKopie(const QString& kopie)
{
    std::error_code ec;
    const auto status = std::filesystem::status(QFile::encodeName(kopie).toStdString(), ec);
    if (ec || !std::filesystem::exists(status))
        return QString(); // the open says it does not exist
    if (!std::filesystem::is_regular_file(status))
        return QStringLiteral("'%1' is geen gewoon bestand.").arg(natief(kopie));
    for (const char* naast : {"-wal", "-journal"}) {
        if (QFileInfo(kopie + QLatin1String(naast)).size() > 0)
            return QStringLiteral(
                       "Naast '%1' staat nog '%2' met wijzigingen die niet in de kopie zelf staan. "
                       "Kopieer de bibliotheek terwijl het programma gesloten is, en zet die kopie "
                       "terug.")
                .arg(natief(kopie), QFileInfo(kopie).fileName() + QLatin1String(naast));
    }
    return QString();
}

QString eersteRegel(const QString& tekst)
{
    return tekst.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

QString deelNaam(const QString& doel)
{
    return doel + QStringLiteral(".%1-%2.deel")
                      .arg(QCoreApplication::applicationPid())
                      .arg(QDateTime::currentMSecsSinceEpoch());
}

QStringList kopieen(const QString& map, const QString& extensie)
{
    return opVolgorde(map, kopieNaam(extensie));
}

QStringList ruimOp(const QString& map, const QDateTime& moment)
{
    QStringList weg;
    // Only the names a leftover can have are looked at: this runs at every start, in folders that
    // hold many other files.
    const QStringList namen{QStringLiteral("*.deel"), QStringLiteral("*.deel-journal")};
    for (const QString& naam :
         QDir(map).entryList(namen, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        const auto m = deelPatroon().match(naam);
        if (!m.hasMatch())
            continue;
        const QString pad = map + QLatin1Char('/') + naam;
        const QDateTime gewijzigd = QFileInfo(pad).lastModified();
        if (!gewijzigd.isValid() || gewijzigd.secsTo(moment) < 24 * 3600)
            continue; // a copy being made now, or only just stopped
        if (!m.captured(1).isEmpty() && draait(m.captured(1).toLongLong()))
            continue;
        if (QFile::remove(pad))
            weg << naam;
    }
    return weg;
}

Uitkomst maak(Verbinding& bron, const QString& map, const QDateTime& moment)
{
    if (!bron.isOpen()) {
        Uitkomst u;
        u.fout = QStringLiteral("De bibliotheek is niet geopend.");
        return u;
    }
    return maakMet(sqliteSchrijver(bron.handle()), map, moment, QStringLiteral(".mdb"));
}

Uitkomst maakMet(const Schrijver& schrijf, const QString& map, const QDateTime& moment,
                 const QString& extensie)
{
    Uitkomst u;
    if (!QDir().mkpath(map)) {
        u.fout = QStringLiteral("De map '%1' kan niet gemaakt worden.").arg(natief(map));
        return u;
    }
    ruimOp(map, moment);
    QString fout;
    const QString naam = kopieerNieuw(
        schrijf, map, QStringLiteral("Lendix-") + moment.toString(QStringLiteral("yyyy-MM-dd-HHmm")), fout,
        extensie);
    if (!fout.isEmpty()) {
        u.fout = QStringLiteral("In de map '%1' kan geen reservekopie gemaakt worden (%2).")
                     .arg(natief(map), fout);
        return u;
    }
    u.bestand = map + QLatin1Char('/') + naam;
    u.verwijderd = snoei(map, kopieen(map, extensie), naam, Bewaard);
    return u;
}

Uitkomst dagelijks(Verbinding& bron, const QString& map, const QDateTime& moment)
{
    Uitkomst u;
    const QString vandaag = QStringLiteral("Lendix-") + moment.date().toString(QStringLiteral("yyyy-MM-dd-"));
    const QStringList gemaakt = kopieen(map);
    const bool alGemaakt = std::any_of(gemaakt.begin(), gemaakt.end(),
                                       [&](const QString& naam) { return naam.startsWith(vandaag); });
    if (!bron.isOpen() || bron.alleenLezen() || alGemaakt) {
        u.overgeslagen = true;
        return u;
    }
    u = maak(bron, map, moment);
    if (!u.gelukt())
        u.fout = QStringLiteral(
                     "Lendix kon bij het afsluiten geen reservekopie van de bibliotheek maken.\n%1\n"
                     "De bibliotheek zelf is in orde. Zorg dat in de map '%2' geschreven mag worden "
                     "en dat de schijf niet vol is; de reservekopie wordt dan de volgende keer gemaakt.")
                     .arg(u.fout, natief(map));
    return u;
}

Uitkomst terugzetten(const QString& kopie, const QDateTime& moment)
{
    Uitkomst u;
    const QString bibliotheek = ProgrammaMap::databaseBestand();
    const QString map = ProgrammaMap::reservekopieen();
    // Held until the end: the program cannot start while the file is being replaced.
    ProgrammaSlot::Uitkomst slotUitkomst;
    const auto slot = ProgrammaSlot::neem(&slotUitkomst);
    if (slotUitkomst == ProgrammaSlot::InGebruik) {
        u.fout =
            QStringLiteral("Lendix heeft de bibliotheek '%1' open. Sluit het programma en probeer het "
                           "opnieuw: er wordt niets teruggezet zolang er met de bibliotheek gewerkt wordt.")
                .arg(natief(bibliotheek));
        return u;
    }
    if (slotUitkomst == ProgrammaSlot::Onmogelijk) {
        u.fout = QStringLiteral("In de map '%1' mag niet geschreven worden, dus de bibliotheek kan er niet "
                                "teruggezet worden. Vraag schrijfrechten voor die map.")
                     .arg(natief(ProgrammaMap::data()));
        return u;
    }
    if (const QString fout = geenGewoneKopie(kopie); !fout.isEmpty()) {
        u.fout = QStringLiteral("Er wordt niets teruggezet. ") + fout;
        return u;
    }
    if (QFileInfo(kopie).absoluteFilePath() == QFileInfo(bibliotheek).absoluteFilePath()) {
        u.fout = QStringLiteral("'%1' is de bibliotheek zelf, geen reservekopie.").arg(natief(kopie));
        return u;
    }

    // A copy made before the last upgrade is put back as it is; the next opening upgrades it again.
    Verbinding bron;
    if (!bron.open(kopie, true, Verbinding::Nazicht::Volledig, Verbinding::Versies::OokOuder)) {
        u.fout = QStringLiteral("Er wordt niets teruggezet. %1").arg(eersteRegel(bron.openMelding()));
        return u;
    }

    ruimOp(ProgrammaMap::data(), moment);
    if (QFileInfo::exists(bibliotheek)) {
        ruimOp(map, moment);
        if (!QDir().mkpath(map)) {
            u.fout = QStringLiteral("De map '%1' kan niet gemaakt worden; er wordt niets teruggezet.")
                         .arg(natief(map));
            return u;
        }
        const QString stam =
            QStringLiteral("Lendix-voor-terugzetten-") + moment.toString(QStringLiteral("yyyy-MM-dd-HHmm"));
        QString fout, naam;
        Verbinding huidig;
        if (huidig.open(bibliotheek, false, Verbinding::Nazicht::Volledig, Verbinding::Versies::OokOuder)) {
            naam = kopieerNieuw(sqliteSchrijver(huidig.handle()), map, stam, fout);
        } else if (huidig.openReden() == OpenReden::InGebruik) {
            fout = QStringLiteral("een ander programma gebruikt het bestand");
        } else {
            // Damaged or foreign: kept as it is, journal and all, before it goes.
            naam = kopieerRuw(bibliotheek, map, stam, fout);
            // A journal left beside the library belongs to the old file and must not touch the new one.
            if (fout.isEmpty())
                for (const char* rest : {"-journal", "-wal", "-shm"})
                    QFile::remove(bibliotheek + QLatin1String(rest));
        }
        huidig.close();
        if (!fout.isEmpty()) {
            u.fout =
                QStringLiteral("De huidige bibliotheek kan niet bewaard worden in '%1' (%2); er wordt niets "
                               "teruggezet.")
                    .arg(natief(map), fout);
            return u;
        }
        u.bewaard = map + QLatin1Char('/') + naam;
        u.verwijderd = snoei(map, opVolgorde(map, voorTerugzettenNaam()), naam, BewaardVoorTerugzetten);
    }

    if (const QString fout = kopieer(bron.handle(), bibliotheek); !fout.isEmpty()) {
        u.fout = QStringLiteral("De reservekopie kan niet teruggezet worden als '%1' (%2). De bibliotheek is "
                                "niet veranderd.")
                     .arg(natief(bibliotheek), fout);
        return u;
    }
    bron.close();
    Verbinding nieuw;
    if (!nieuw.open(bibliotheek, false, Verbinding::Nazicht::Volledig, Verbinding::Versies::OokOuder) ||
        nieuw.alleenLezen()) {
        u.fout = QStringLiteral("De teruggezette bibliotheek kan niet geopend worden: %1")
                     .arg(eersteRegel(nieuw.openMelding()));
        return u;
    }
    u.bestand = bibliotheek;
    return u;
}

} // namespace Reservekopie
