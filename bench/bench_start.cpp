// Opening a big library, and the two tools that read all of it.
// - Enter at the password window until the main window stands, after a run that ended cleanly,
//   against the floor: the same main window on a bare SQLite connection that reads the password. For
//   reference the same Enter after a run that did not end cleanly (every page read), and as it was
//   before the check at start became cheap (every page read, twice).
// - lendix-tool controle's work (open, every rule, the integrity check) against SQLite's integrity
//   check alone, and a backup as lendix-tool backup makes it against SQLite's backup API.
// On 100,000 items with members 1/10, loans 1/5 and a photo of 50 KB on every tenth member; with
// --1m (or LENDIX_BENCH_1M=1) also on 1,000,000, where Enter must take under a second.
// Every floor opens its connection as the program does (Proefcatalogus::openVloer).
#include "data/controle.h"
#include "data/programma.h"
#include "data/programmamap.h"
#include "data/programmaslot.h"
#include "data/reservekopie.h"
#include "data/verbinding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "shell/frmlendix.h"
#include "shell/frmwachtwoord.h"
#include "shell/opstarten.h"
#include "shell/schermen.h"

#include "catalogus.h"
#include "verzamelaar.h"
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

using Proefcatalogus::stop;
using Proefcatalogus::voerUit;

// Members (1 in 10 items, a photo of 50 KB on every tenth) and loans (1 in 5 items): every item
// marked as lent has its open loan, the others a returned one; every count is right.
void voegLedenEnLeningenToe(const QString& bestand, int items)
{
    const int leden = items / 10;
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    voerUit(db, "BEGIN");
    QRandomGenerator r(11);
    QByteArray foto(50 * 1024, Qt::Uninitialized);
    sqlite3_stmt* lid = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Woonplaats, Foto, "
                       "AantalOntleend, Schuld) VALUES (?, 'Peeters', 'Anna', 'leerling', 'Kerkstraat 1', "
                       "'Antwerpen', ?, 0, 0)",
                       -1, &lid, nullptr);
    for (int i = 0; i < leden; ++i) {
        const std::string nummer = "L" + std::to_string(100000 + i);
        sqlite3_bind_text(lid, 1, nummer.c_str(), -1, SQLITE_TRANSIENT);
        if (i % 10 == 0) {
            r.fillRange(reinterpret_cast<quint32*>(foto.data()), foto.size() / 4);
            sqlite3_bind_blob(lid, 2, foto.constData(), int(foto.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_null(lid, 2);
        }
        if (sqlite3_step(lid) != SQLITE_DONE)
            stop(sqlite3_errmsg(db));
        sqlite3_reset(lid);
    }
    sqlite3_finalize(lid);
    sqlite3_stmt* lening = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd) "
                       "VALUES (?, ?, '2026-11-02', ?)",
                       -1, &lening, nullptr);
    // Items 0, 5, 10, ...: those of every tenth are marked as lent and still out.
    for (int item = 0; item < items; item += 5) {
        const std::string nummer = Proefcatalogus::itemNummer(item);
        const std::string lidNummer = "L" + std::to_string(100000 + (item / 5) % leden);
        sqlite3_bind_text(lening, 1, nummer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(lening, 2, lidNummer.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(lening, 3, item % 10 == 0 ? 0 : -1);
        if (sqlite3_step(lening) != SQLITE_DONE)
            stop(sqlite3_errmsg(db));
        sqlite3_reset(lening);
    }
    sqlite3_finalize(lening);
    voerUit(db, "UPDATE tblLeden SET AantalOntleend = (SELECT count(*) FROM tblTransacties t "
                "WHERE t.Lidnummer = tblLeden.Lidnummer AND t.Ingeleverd = 0)");
    // No intro: Enter ends with the main window.
    voerUit(db, "UPDATE tblInstellingen SET Logo = 0");
    voerUit(db, "COMMIT");
    sqlite3_close(db);
}

// Enter at the password window, until the main window stands as Opstarten leaves it. What comes
// before (the window shown) and after (closing, as the program ends) is not timed.
void enter(Stopwatch& sw, const QString& bestand, bool netjes, bool zoalsVoorheen)
{
    std::unique_ptr<FrmWachtwoord> wachtwoord;
    sw.buiten([&] {
        if (netjes)
            ProgrammaSlot::noteerAfsluiten(bestand);
        else
            QFile::remove(ProgrammaMap::data() + QStringLiteral("/lendix.gesloten"));
        wachtwoord = std::make_unique<FrmWachtwoord>();
        wachtwoord->show();
        QApplication::processEvents();
    });
    wachtwoord->cmdKiezen->click();
    if (wachtwoord->result() != FrmWachtwoord::Geopend)
        stop("het wachtwoordvenster opende de bibliotheek niet");
    // Before, the main window opened the file again and read every page a second time.
    if (zoalsVoorheen && !Programma::verbinding().open(bestand))
        stop(Programma::verbinding().openMelding().toStdString());
    auto hoofd = std::make_unique<FrmLendix>();
    if (!Opstarten(*hoofd))
        stop("het hoofdvenster start niet");
    QApplication::processEvents();
    bewaar(hoofd.get());
    sw.buiten([&] {
        hoofd->close();
        hoofd.reset();
        wachtwoord.reset();
        Programma::verbinding().close();
        ProgrammaSlot::noteerAfsluiten(bestand);
        GeefProgrammaVrij();
    });
}

// The floor: a bare connection reads the password, and the same main window is shown.
void kaalHoofdvenster(const QString& bestand)
{
    sqlite3* db = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Wachtwoord FROM tblInstellingen", -1, &st, nullptr);
    if (sqlite3_step(st) != SQLITE_ROW)
        stop(sqlite3_errmsg(db));
    bewaar(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    FrmLendix hoofd;
    hoofd.showMaximized();
    QApplication::processEvents();
    sqlite3_close(db);
}

// What lendix-tool controle does on a library in order.
void controle(const QString& bestand)
{
    Verbinding v;
    if (!v.open(bestand, false, Verbinding::Nazicht::Snel))
        stop(v.openMelding().toStdString());
    const auto bevindingen = Controle::voerUit(v);
    if (!bevindingen.isEmpty())
        stop(("de proefbibliotheek is niet in orde: " + bevindingen.first().tekst).toStdString());
}

void integriteit(const QString& bestand)
{
    sqlite3* db = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (sqlite3_step(st) != SQLITE_ROW ||
        std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok"))
        stop("integrity_check");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// What lendix-tool backup does, after a run that ended cleanly or not; the copy is removed afterwards,
// untimed.
void backup(Stopwatch& sw, const QString& bestand, const QString& map, bool netjes)
{
    sw.buiten([&] {
        if (netjes)
            ProgrammaSlot::noteerAfsluiten(bestand);
        else
            QFile::remove(ProgrammaMap::data() + QStringLiteral("/lendix.gesloten"));
    });
    Verbinding v;
    if (!v.open(bestand, false, ProgrammaSlot::nazicht(bestand)))
        stop(v.openMelding().toStdString());
    const auto u = Reservekopie::maak(v, map, QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    if (!u.gelukt())
        stop(u.fout.toStdString());
    sw.buiten([&] { QFile::remove(u.bestand); });
}

// The floor: SQLite's backup API copies the file into a new one, as the sqlite3 shell's .backup.
void kaleBackup(Stopwatch& sw, const QString& bestand, const QString& map)
{
    const QString doel = map + QStringLiteral("/kaal.mdb");
    sqlite3* bron = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READONLY);
    sqlite3* db = Proefcatalogus::openVloer(doel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    voerUit(db, "PRAGMA synchronous=FULL");
    sqlite3_backup* b = sqlite3_backup_init(db, "main", bron, "main");
    if (!b || sqlite3_backup_step(b, -1) != SQLITE_DONE)
        stop(sqlite3_errmsg(db));
    sqlite3_backup_finish(b);
    sqlite3_close(db);
    sqlite3_close(bron);
    sw.buiten([&] { QFile::remove(doel); });
}

void meetOp(int items, int ronden, double enterRatio, double enterMs)
{
    QTemporaryDir map;
    const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
    std::fprintf(stderr, "proefbibliotheek van %d items maken...\n", items);
    Proefcatalogus::maak(bestand, items);
    voegLedenEnLeningenToe(bestand, items);
    const QString kopieen = map.path() + QStringLiteral("/kopieen");
    QDir().mkpath(kopieen);
    // The daily copy at close is made once, in the first round, and never timed.
    Klok::zet(QDateTime(QDate(2026, 12, 15), QTime(17, 30)));

    const std::string n = " (" + std::to_string(items / 1000) + "k)";
    Verzamelaar m(ronden);
    m.voegToe("Enter" + n, [&](Stopwatch& sw) { enter(sw, bestand, true, false); });
    m.voegToe("Enter na een onvolledige afsluiting" + n,
              [&](Stopwatch& sw) { enter(sw, bestand, false, false); });
    m.voegToe("Enter zoals voorheen" + n, [&](Stopwatch& sw) { enter(sw, bestand, false, true); });
    m.voegToe("Kaal hoofdvenster" + n, [&] { kaalHoofdvenster(bestand); });
    m.voegToe("controle" + n, [&] { controle(bestand); });
    m.voegToe("integrity_check" + n, [&] { integriteit(bestand); });
    m.voegToe("backup" + n, [&](Stopwatch& sw) { backup(sw, bestand, kopieen, true); });
    m.voegToe("backup na een onvolledige afsluiting" + n,
              [&](Stopwatch& sw) { backup(sw, bestand, kopieen, false); });
    m.voegToe("backup-API" + n, [&](Stopwatch& sw) { kaleBackup(sw, bestand, kopieen); });
    m.meet();

    Rapport r(m, "Een bibliotheek openen, controleren en kopiëren: " + std::to_string(items) + " items, " +
                     std::to_string(items / 10) + " leden (foto's van 50 KB bij 1 op 10), " +
                     std::to_string(items / 5) + " uitleningen; " +
                     std::to_string(QFileInfo(bestand).size() / (1024 * 1024)) + " MB");
    if (enterMs > 0)
        r.absoluut("Enter" + n, enterMs, "Kaal hoofdvenster" + n);
    else
        r.ratio("Enter" + n, "Kaal hoofdvenster" + n, enterRatio);
    r.ratio("Enter na een onvolledige afsluiting" + n, "Kaal hoofdvenster" + n, 0);
    r.ratio("Enter zoals voorheen" + n, "Kaal hoofdvenster" + n, 0);
    r.toon("Kaal hoofdvenster" + n);
    r.ratio("controle" + n, "integrity_check" + n, 1.3);
    r.ratio("backup" + n, "backup-API" + n, 1.2);
    r.ratio("backup na een onvolledige afsluiting" + n, "backup-API" + n, 0);
    r.uitleg("Enter", "BEVESTIGEN in het wachtwoordvenster tot Opstarten het hoofdvenster toont, na een "
                      "run die netjes eindigde");
    r.uitleg("Enter na een onvolledige afsluiting",
             "hetzelfde, maar elke pagina wordt gelezen (quick_check)");
    r.uitleg("Enter zoals voorheen",
             "elke pagina gelezen in het wachtwoordvenster en opnieuw in het hoofdvenster");
    r.uitleg("Kaal hoofdvenster", "een kale verbinding leest het wachtwoord, hetzelfde hoofdvenster getoond");
    r.uitleg("controle", "wat 'lendix-tool controle' doet: openen, integriteit en elke regel");
    r.uitleg("backup", "wat 'lendix-tool backup' doet na een run die netjes eindigde: openen en "
                       "Reservekopie::maak");
    r.uitleg("backup na een onvolledige afsluiting", "hetzelfde, maar elke pagina wordt eerst gelezen");
    r.uitleg("backup-API", "sqlite3_backup_step(-1) naar een nieuw bestand, zoals .backup van sqlite3");
    r.druk();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool miljoen = Proefcatalogus::aantalItems(argc, argv) == Proefcatalogus::kGrootItems;
    QApplication app(argc, argv);
    Stijl::toepassen(app);
    RegistreerSchermen();
    // The daily copy's failure box would wait for an answer.
    MessageBox::setTestMode(true);
    meetOp(Proefcatalogus::kItems, 7, 1.5, 0);
    if (miljoen)
        meetOp(Proefcatalogus::kGrootItems, 3, 0, 1000);
    return 0;
}
