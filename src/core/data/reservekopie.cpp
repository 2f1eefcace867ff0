#include "data/reservekopie.h"

#include "data/programmaslot.h"
#include "data/verbinding.h"
#include "data/programmamap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <sqlite3.h>

namespace Reservekopie {

namespace {

QString natief(const QString& pad)
{
    return QDir::toNativeSeparators(pad);
}

const QRegularExpression& kopieNaam()
{
    static const QRegularExpression re(
        QStringLiteral("^Lendix-(\\d{4}-\\d{2}-\\d{2}-\\d{4})(?:-(\\d+))?\\.mdb$"));
    return re;
}

// "stam.mdb", or "stam-2.mdb", "stam-3.mdb", ... when that name is taken: a copy never replaces another.
QString vrijeNaam(const QString& map, const QString& stam)
{
    QString naam = stam + QStringLiteral(".mdb");
    for (int n = 2; QFileInfo::exists(map + QLatin1Char('/') + naam); ++n)
        naam = stam + QStringLiteral("-%1.mdb").arg(n);
    return naam;
}

// Copies the whole database of `bron` into `doel`. The pages go into a file beside `doel`, which
// replaces `doel` only when it is complete. Empty on success, else the reason.
QString kopieer(sqlite3* bron, const QString& doel)
{
    const QString deel = doel + QStringLiteral(".deel");
    QFile::remove(deel);
    QFile::remove(deel + QStringLiteral("-journal"));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(deel).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
    if (fout.isEmpty()) {
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(deel).toStdString(), QFile::encodeName(doel).toStdString(),
                                ec);
        if (ec)
            fout = QString::fromLocal8Bit(ec.message());
    }
    if (!fout.isEmpty()) {
        QFile::remove(deel);
        QFile::remove(deel + QStringLiteral("-journal"));
    }
    return fout;
}

// A library that does not open is kept byte for byte, with the journal that belongs to it.
QString kopieerRuw(const QString& bestand, const QString& doel)
{
    if (!QFile::copy(bestand, doel))
        return QStringLiteral("het bestand kan niet gekopieerd worden");
    const QString journaal = bestand + QStringLiteral("-journal");
    if (QFileInfo::exists(journaal) && !QFile::copy(journaal, doel + QStringLiteral("-journal")))
        return QStringLiteral("het journaal van het bestand kan niet gekopieerd worden");
    return QString();
}

QString eersteRegel(const QString& tekst)
{
    return tekst.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

QStringList kopieen(const QString& map)
{
    struct Kopie {
        QString naam, moment;
        int volgnummer;
    };
    QList<Kopie> lijst;
    for (const QString& naam : QDir(map).entryList(QDir::Files)) {
        const auto m = kopieNaam().match(naam);
        if (m.hasMatch())
            lijst.append({naam, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    // By time and then by number: "-10" comes after "-9", which the names alone would not say.
    std::sort(lijst.begin(), lijst.end(), [](const Kopie& a, const Kopie& b) {
        return a.moment != b.moment ? a.moment < b.moment : a.volgnummer < b.volgnummer;
    });
    QStringList namen;
    for (const Kopie& k : lijst)
        namen << k.naam;
    return namen;
}

Uitkomst maak(Verbinding& bron, const QString& map, const QDateTime& moment)
{
    Uitkomst u;
    if (!bron.isOpen()) {
        u.fout = QStringLiteral("De bibliotheek is niet geopend.");
        return u;
    }
    if (!QDir().mkpath(map)) {
        u.fout = QStringLiteral("De map '%1' kan niet gemaakt worden.").arg(natief(map));
        return u;
    }
    const QString naam =
        vrijeNaam(map, QStringLiteral("Lendix-") + moment.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    const QString fout = kopieer(bron.handle(), map + QLatin1Char('/') + naam);
    if (!fout.isEmpty()) {
        u.fout = QStringLiteral("In de map '%1' kan geen reservekopie gemaakt worden (%2).")
                     .arg(natief(map), fout);
        return u;
    }
    u.bestand = map + QLatin1Char('/') + naam;
    // The copy just made stays, also when a clock set back makes it look older than the rest.
    QStringList ouder = kopieen(map);
    ouder.removeAll(naam);
    while (ouder.size() > Bewaard - 1) {
        const QString oud = ouder.takeFirst();
        if (QFile::remove(map + QLatin1Char('/') + oud))
            u.verwijderd << oud;
    }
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
    if (QFileInfo(kopie).absoluteFilePath() == QFileInfo(bibliotheek).absoluteFilePath()) {
        u.fout = QStringLiteral("'%1' is de bibliotheek zelf, geen reservekopie.").arg(natief(kopie));
        return u;
    }

    Verbinding bron;
    if (!bron.open(kopie, true)) {
        u.fout = QStringLiteral("Er wordt niets teruggezet. %1").arg(eersteRegel(bron.openMelding()));
        return u;
    }

    if (QFileInfo::exists(bibliotheek)) {
        if (!QDir().mkpath(map)) {
            u.fout = QStringLiteral("De map '%1' kan niet gemaakt worden; er wordt niets teruggezet.")
                         .arg(natief(map));
            return u;
        }
        u.bewaard = map + QLatin1Char('/') +
                    vrijeNaam(map, QStringLiteral("Lendix-voor-terugzetten-") +
                                       moment.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
        QString fout;
        Verbinding huidig;
        if (huidig.open(bibliotheek)) {
            fout = kopieer(huidig.handle(), u.bewaard);
        } else if (huidig.openReden() == OpenReden::InGebruik) {
            fout = QStringLiteral("een ander programma gebruikt het bestand");
        } else {
            // Damaged or foreign: kept as it is, journal and all, before it goes.
            fout = kopieerRuw(bibliotheek, u.bewaard);
            // A journal left beside the library belongs to the old file and must not touch the new one.
            if (fout.isEmpty())
                for (const char* rest : {"-journal", "-wal", "-shm"})
                    QFile::remove(bibliotheek + QLatin1String(rest));
        }
        huidig.close();
        if (!fout.isEmpty()) {
            u.fout =
                QStringLiteral("De huidige bibliotheek kan niet bewaard worden als '%1' (%2); er wordt niets "
                               "teruggezet.")
                    .arg(natief(u.bewaard), fout);
            u.bewaard.clear();
            return u;
        }
    }

    if (const QString fout = kopieer(bron.handle(), bibliotheek); !fout.isEmpty()) {
        u.fout = QStringLiteral("De reservekopie kan niet teruggezet worden als '%1' (%2). De bibliotheek is "
                                "niet veranderd.")
                     .arg(natief(bibliotheek), fout);
        return u;
    }
    bron.close();
    Verbinding nieuw;
    if (!nieuw.open(bibliotheek) || nieuw.alleenLezen()) {
        u.fout = QStringLiteral("De teruggezette bibliotheek kan niet geopend worden: %1")
                     .arg(eersteRegel(nieuw.openMelding()));
        return u;
    }
    u.bestand = bibliotheek;
    return u;
}

} // namespace Reservekopie
