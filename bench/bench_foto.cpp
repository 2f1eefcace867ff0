// Storing a member's photo as the member editor does (the photo control copies the file into the
// column in pieces of 1024 bytes, the member register writes the row in one transaction): a photo of
// 8 MiB against one of 1 MiB, which should take about 8 times as long, and each against SQLite
// writing the same file's bytes into the same row, measured in the same run.
#include "data/programma.h"
#include "data/verbinding.h"
#include "imaging/photo.h"
#include "members/ledenregister.h"

#include "catalogus.h"
#include "verzamelaar.h"
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace {

using Proefcatalogus::stop;

// A real BMP picture of about `mib` MiB: 1024 pixels wide, a grey per row.
QString maakFoto(const QString& map, int mib)
{
    QImage beeld(1024, mib * 1024 * 1024 / (1024 * 3), QImage::Format_RGB888);
    for (int y = 0; y < beeld.height(); ++y)
        std::memset(beeld.scanLine(y), (y * 7) % 256, std::size_t(beeld.bytesPerLine()));
    const QString pad = map + QStringLiteral("/Beeld/foto%1.bmp").arg(mib);
    if (!beeld.save(pad, "BMP"))
        stop("de foto kan niet bewaard worden");
    return pad;
}

QByteArray inhoud(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        stop("de foto kan niet gelezen worden");
    return f.readAll();
}

// What the editor does on OPSLAAN for a member whose photo was chosen.
void bewaarMetEditor(const QString& foto)
{
    Photo control;
    control.NaamFotoBestand = foto;
    Ledenregister::Gegevens g{QStringLiteral("PE001"),
                              QStringLiteral("Peeters"),
                              QStringLiteral("Anna"),
                              QStringLiteral("ouder"),
                              QString(),
                              QStringLiteral("Vrouwelijk"),
                              QStringLiteral("Kerkstraat 1"),
                              QStringLiteral("2000"),
                              QStringLiteral("Antwerpen"),
                              QString(),
                              QString(),
                              QDate(2025, 9, 1)};
    Ledenregister reg(Programma::opslag());
    const auto uitkomst = reg.wijzig(QStringLiteral("PE001"), g, control.FotoVoorOpslag());
    if (!uitkomst)
        stop(uitkomst.fout().omschrijving.toStdString());
}

// The floor: the file read whole and its bytes written into the row with SQLite's C API, in one
// transaction, on a connection kept open as the program keeps its own.
void bewaarMetSqlite(sqlite3* db, const QString& foto)
{
    const QByteArray bytes = inhoud(foto);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE tblLeden SET Foto = ? WHERE Lidnummer = 'PE001'", -1, &st, nullptr);
    sqlite3_bind_blob(st, 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE)
        stop(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        stop(sqlite3_errmsg(db));
}

QByteArray opgeslagen(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Foto FROM tblLeden WHERE Lidnummer = 'PE001'", -1, &st, nullptr);
    QByteArray uit;
    if (sqlite3_step(st) == SQLITE_ROW)
        uit = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    sqlite3_finalize(st);
    return uit;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir map;
    const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
    Proefcatalogus::maak(bestand, 1);
    const QString een = maakFoto(map.path(), 1), acht = maakFoto(map.path(), 8);

    // The floor's connection, without the mutex as the program's.
    sqlite3* db = Proefcatalogus::openVloer(bestand, SQLITE_OPEN_READWRITE);
    sqlite3_exec(db,
                 "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Geslacht, Adres, Postcode, "
                 "Woonplaats) VALUES ('PE001','Peeters','Anna','ouder','Vrouwelijk','Kerkstraat 1','2000',"
                 "'Antwerpen')",
                 nullptr, nullptr, nullptr);
    Verbinding& v = Programma::verbinding();
    if (!v.open(bestand))
        stop(v.openMelding().toStdString());

    // Each way stores each photo whole, byte for byte.
    for (const QString& foto : {een, acht}) {
        bewaarMetEditor(foto);
        if (opgeslagen(db) != inhoud(foto))
            stop("de editor bewaarde de foto niet ongeschonden");
        bewaarMetSqlite(db, foto);
        if (opgeslagen(db) != inhoud(foto))
            stop("SQLite bewaarde de foto niet ongeschonden");
    }

    Verzamelaar m;
    m.voegToe("Editor 1 MiB", [&] { bewaarMetEditor(een); });
    m.voegToe("Editor 8 MiB", [&] { bewaarMetEditor(acht); });
    m.voegToe("SQLite 1 MiB", [&] { bewaarMetSqlite(db, een); });
    m.voegToe("SQLite 8 MiB", [&] { bewaarMetSqlite(db, acht); });
    m.meet();

    Rapport r(m, "Een foto bewaren bij een lid: 8 MiB tegen 1 MiB");
    // Linear in the photo's size: 8 times the bytes, about 8 times the time (in the square, 64).
    r.ratio("Editor 8 MiB", "Editor 1 MiB", 10.0);
    r.ratio("SQLite 8 MiB", "SQLite 1 MiB", 0);
    r.ratio("Editor 1 MiB", "SQLite 1 MiB", 4.0);
    r.ratio("Editor 8 MiB", "SQLite 8 MiB", 4.0);
    r.uitleg("Editor ...",
             "Ledenregister::wijzig met Photo::FotoOpslaan van een BMP-bestand, zoals OPSLAAN in "
             "de ledeneditor; lineair geeft 8 MiB tegen 1 MiB ongeveer 8, kwadratisch 64");
    r.uitleg("SQLite ...",
             "hetzelfde bestand gelezen en met sqlite3_bind_blob in dezelfde rij geschreven, in "
             "een transactie");
    r.druk();
    v.close();
    sqlite3_close(db);
    return 0;
}
