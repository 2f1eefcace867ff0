// The member browser on a register of 10,000 members, a photo of about 50 KB on every tenth: opened
// and painted, against SQLite reading the same rows and copying every value but the photos' bytes.
// Also the peak memory of opening it, against the table's size in the file without the photo column:
// photos are read only when they are shown.
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "members/frmleden.h"
#include "services/stijl.h"

#include "catalogus.h"
#include "verzamelaar.h"
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using Proefcatalogus::stop;

constexpr int kLeden = 10000;
constexpr int kFotoElke = 10;

// Real photos: noisy portraits of about 50 KB, in turn JPEG and PNG.
std::vector<QByteArray> maakFotos()
{
    std::vector<QByteArray> fotos;
    QRandomGenerator r(11);
    for (int i = 0; i < 8; ++i) {
        const bool png = i % 2;
        QImage beeld(png ? 145 : 310, png ? 180 : 390, QImage::Format_RGB32);
        for (int y = 0; y < beeld.height(); ++y)
            for (int x = 0; x < beeld.width(); ++x)
                beeld.setPixel(x, y, qRgb(int(r.bounded(256)), (x * 3 + i * 40) % 256, (y * 2) % 256));
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        beeld.save(&buf, png ? "PNG" : "JPG", png ? -1 : 80);
        fotos.push_back(bytes);
    }
    return fotos;
}

// Returns the bytes of the photos stored.
long long maakLeden(const QString& bestand)
{
    const std::vector<QByteArray> fotos = maakFotos();
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Geboren, Geslacht, Foto, "
                       "Adres, Postcode, Woonplaats, Telefoon, EMail, InvoerDatum, Lidgeld, DatumVerlopen) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    long long fotoBytes = 0;
    const auto tekst = [&](int k, const std::string& s) {
        sqlite3_bind_text(st, k, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
    };
    for (int i = 0; i < kLeden; ++i) {
        char nummer[8];
        std::snprintf(nummer, sizeof nummer, "%c%04d", 'A' + i / 10000, i % 10000);
        tekst(1, nummer);
        tekst(2, "Peeters" + std::to_string(i % 700));
        tekst(3, i % 2 ? "Anna" : "Jan");
        tekst(4, i % 5 ? "Leerling" : "Leerkracht");
        tekst(5, "12/03/2010");
        tekst(6, i % 2 ? "V" : "M");
        if (i % kFotoElke == 0) {
            const QByteArray& f = fotos[std::size_t(i / kFotoElke) % fotos.size()];
            sqlite3_bind_blob(st, 7, f.constData(), int(f.size()), SQLITE_STATIC);
            fotoBytes += f.size();
        } else {
            sqlite3_bind_null(st, 7);
        }
        tekst(8, "Schoolstraat " + std::to_string(1 + i % 200));
        tekst(9, "2000");
        tekst(10, "Antwerpen");
        tekst(11, "03 123 45 67");
        tekst(12, "lid" + std::to_string(i) + "@school.be");
        tekst(13, "2025-09-01");
        sqlite3_bind_double(st, 14, 2.5);
        tekst(15, "2026-08-31");
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return fotoBytes;
}

// The table's size in the file if it had no photo column: a copy without it, measured and dropped.
long long grootteZonderFoto(const QString& bestand)
{
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE bench_zonderfoto AS SELECT Lidnummer, Naam, Voornaam, Status, Geboren, "
                 "Geslacht, Adres, Postcode, Woonplaats, Telefoon, EMail, InvoerDatum, AantalOntleend, "
                 "Schuld, Betaald, Lidgeld, Betaald2, DatumVerlopen FROM tblLeden",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const long long n = Proefcatalogus::tabelGrootte(bestand, "bench_zonderfoto");
    sqlite3_open(bestand.toUtf8().constData(), &db);
    sqlite3_exec(db, "DROP TABLE bench_zonderfoto; VACUUM", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return n;
}

// The main window: the program shows its screens in its screen area, so a screen paints into the
// window's existing surface and does not pay for one of its own.
QWidget* venster = nullptr;

void openBrowser()
{
    FrmLeden b(venster);
    b.resize(1000, 620);
    b.show();
    QCoreApplication::processEvents();
    b.repaint();
    auto* nummer = b.findChild<QLineEdit*>(QStringLiteral("txtRecord0"));
    if (!nummer || nummer->text().isEmpty())
        stop("het formulier toont geen lid");
}

void gebruik(const QString& bestand)
{
    Verbinding& v = Programma::verbinding();
    v.close();
    if (!v.open(bestand))
        stop(v.openMelding().toStdString());
    Programma::instellingen().laad(v);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Stijl::toepassen(app);
    QWidget hoofd;
    hoofd.resize(1000, 620);
    hoofd.show();
    QCoreApplication::processEvents();
    venster = &hoofd;

    QTemporaryDir map, klein;
    const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
    // Memory: the screen is opened once on an empty register, so that what Qt keeps for the first
    // screen of its kind is not counted. That comes before the register is made, so that the blocks a
    // record set keeps for the next one do not lie in memory the making used and left resident.
    Proefcatalogus::begingeheugen();
    const QString leeg = klein.path() + QStringLiteral("/Leeg.mdb");
    Proefcatalogus::maak(leeg, 1);
    sqlite3* db = nullptr;
    sqlite3_open(leeg.toUtf8().constData(), &db);
    sqlite3_exec(db, "INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('A0001','Peeters')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
    gebruik(leeg);
    openBrowser();
    std::printf("Ledenregister maken: %d leden, een foto bij elk %de...\n", kLeden, kFotoElke);
    Proefcatalogus::maak(bestand, 100);
    const long long fotoBytes = maakLeden(bestand);
    const long long zonderFotoKb = grootteZonderFoto(bestand) / 1024;

    gebruik(bestand);
    // Then the high-water mark is reset and the browser opened.
    qint64 piekKb = -1;
    {
        const qint64 voor = Proefcatalogus::begingeheugen();
        openBrowser();
        piekKb = Proefcatalogus::statusKb("VmHWM:") - voor;
    }

    Verzamelaar m;
    m.voegToe("Vloer", [&] { Proefcatalogus::leesAlles(bestand, "tblLeden"); });
    m.voegToe("Openen", [&] { openBrowser(); });
    m.meet();

    Rapport r(m, "De ledenbrowser op " + std::to_string(kLeden) + " leden, " +
                     std::to_string(kLeden / kFotoElke) + " met foto (" + std::to_string(fotoBytes / 1024) +
                     " KiB aan foto's)");
    r.toon("Vloer");
    r.ratio("Openen", "Vloer", 2.0);
    r.vrij("Geheugen", std::to_string(piekKb) + " KiB", "tabel " + std::to_string(zonderFotoKb) + " KiB",
           zonderFotoKb > 0 ? double(piekKb) / double(zonderFotoKb) : 0, 1.5);
    r.uitleg("Vloer", "een nieuwe verbinding leest alle leden met SQLite's C API en kopieert elke waarde "
                      "behalve de bytes van de foto's");
    r.uitleg("Openen", "FrmLeden gemaakt (query, grid, formulier, vernieuwen), getoond en geschilderd");
    r.uitleg("Geheugen", "piek van het geheugen bij het openen van FrmLeden, tegen de tabel in het bestand "
                         "zonder de kolom Foto");
    r.druk();
    Programma::verbinding().close();
    return 0;
}
