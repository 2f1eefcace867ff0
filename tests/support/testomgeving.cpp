/*
 * Gives a test a program folder of its own in a temporary directory, with a new database, a fixed
 * date and the dialogs, shell and printer in test mode. These settings are shared by the whole
 * process, so two of these objects should not live at once. The program's own connection opens
 * only with openVerbinding, while sql and waarde each use a short SQLite connection of their own,
 * beside the program's.
 */
#include "support/testomgeving.h"

#include "data/instellingen.h"
#include "data/programma.h"
#include "data/schema.h"
#include "data/verbinding.h"
#include "services/desktopshell.h"
#include "services/filedialog.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "data/programmamap.h"

#include <QDir>
#include <sqlite3.h>
#include <stdexcept>

TestOmgeving::TestOmgeving() : m_map(std::make_unique<QTemporaryDir>())
{
    ProgrammaMap::zet(m_map->path());
    // The database file goes into Data, so the folder is made before the database.
    for (const char* map : {"Data", "Beeld", "Barcodes"})
        QDir(m_map->path()).mkpath(QString::fromLatin1(map));
    m_geldig = Schema::maakDatabase(database()).isEmpty();
    MessageBox::setTestMode(true);
    FileDialog::setTestMode(true);
    DesktopShell::setTestMode(true);
    Printer::setTestMode(true, QStringLiteral("Testprinter"), m_map->path());
    // With a fixed day, results that depend on today's date are the same on each run.
    Klok::zet(QDate(2026, 12, 15));
}

TestOmgeving::~TestOmgeving()
{
    Programma::instellingen().vergeet();
    // The temporary directory is removed after this body, when m_map goes, so the file is closed
    // by then.
    Programma::verbinding().close();
    Klok::herstel();
    ProgrammaMap::zet(QString());
}

QString TestOmgeving::pad() const
{
    return m_map->path();
}

QString TestOmgeving::database() const
{
    return m_map->path() + QStringLiteral("/Data/Lendix.mdb");
}

void TestOmgeving::openVerbinding()
{
    if (!Programma::verbinding().open(database()))
        throw std::runtime_error("test library cannot be opened");
    // The settings are read through the connection, so it has to be open first.
    Programma::instellingen().laad(Programma::verbinding());
}

void TestOmgeving::herlaadInstellingen()
{
    Programma::instellingen().laad(Programma::verbinding());
}

void TestOmgeving::sql(const QString& tekst) const
{
    sqlite3* db = nullptr;
    sqlite3_open(database().toUtf8().constData(), &db);
    // Waits up to two seconds for a lock, such as one the program's connection holds, instead of
    // failing at once.
    sqlite3_busy_timeout(db, 2000);
    char* fout = nullptr;
    const int rc = sqlite3_exec(db, tekst.toUtf8().constData(), nullptr, nullptr, &fout);
    // Copied before sqlite3_free releases the message; without an error the pointer stays null.
    const std::string f = fout ? fout : "";
    sqlite3_free(fout);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(f);
}

QString TestOmgeving::waarde(const QString& select) const
{
    sqlite3* db = nullptr;
    sqlite3_open(database().toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    QString uit;
    // Only the first column of the first row counts. A select that fails and one without rows both
    // give an empty text, but a stored null gives "<null>".
    if (sqlite3_prepare_v2(db, select.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL)
            uit = QStringLiteral("<null>");
        else
            uit = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return uit;
}

QStringList TestOmgeving::onverwacht()
{
    return MessageBox::unexpected() + FileDialog::unexpected();
}

void TestOmgeving::extraLeden(int aantal) const
{
    // Numbers start at 0 and are padded to three digits: the eighth member is ZZ007, named Lid007.
    // A second call starts at ZZ000 again.
    for (int i = 0; i < aantal; ++i)
        sql(QStringLiteral(
                "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Postcode, Woonplaats) "
                "VALUES ('ZZ%1', 'Lid%1', 'Voor%1', 'ouder', 'Weg %1', '2000', 'Antwerpen')")
                .arg(i, 3, 10, QLatin1Char('0')));
}
