// lendix-tool naarserver: a library file moved into an empty database on a PostgreSQL server. Every
// row is read back on both sides by readers of their own (sqlite3's C API and psql), pictures and
// amounts bit for bit; whatever is refused leaves the server database and the file as they were.
// Needs the throwaway server scripts/test.sh starts (LENDIX_TEST_PG).
#include "data/programmamap.h"
#include "data/programmaslot.h"
#include "support/proces.h"
#include "support/testomgeving.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <cstring>
#include <sqlite3.h>

namespace {

const QString kLeeg = QStringLiteral("<NULL>");
const QString kInjectie = QStringLiteral("O'Brien; DROP TABLE tblLeden;--");

QString serverString()
{
    return qEnvironmentVariable("LENDIX_TEST_PG");
}

// psql's rows, fields split by \x1f and rows by \x1e, so that no text of a row can split it.
struct Psql {
    int code = -1;
    QList<QStringList> rijen;
    QString fout;
};

Psql psql(const QString& connectie, const QString& sql)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGDATESTYLE"), QStringLiteral("ISO"));
    p.setProcessEnvironment(env);
    QString programma = QStandardPaths::findExecutable(QStringLiteral("psql"));
    p.start(programma.isEmpty() ? QStringLiteral("/usr/bin/psql") : programma,
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
             QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-P"),
             QStringLiteral("null=") + kLeeg, QStringLiteral("-F"), QStringLiteral("\x1f"),
             QStringLiteral("-R"), QStringLiteral("\x1e"), QStringLiteral("-d"), connectie,
             QStringLiteral("-c"), sql});
    Psql uit;
    if (!p.waitForFinished(60000))
        return uit;
    uit.code = p.exitCode();
    uit.fout = QString::fromUtf8(p.readAllStandardError());
    QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    if (tekst.endsWith(QLatin1Char('\n')))
        tekst.chop(1);
    for (const QString& rij : tekst.split(QLatin1Char('\x1e'), Qt::SkipEmptyParts))
        uit.rijen << rij.split(QLatin1Char('\x1f'));
    return uit;
}

// One column of every row: the first field of psql's rows.
QStringList eerste(const Psql& p)
{
    QStringList uit;
    for (const QStringList& r : p.rijen)
        uit << r.value(0);
    return uit;
}

// A double as the hex of its IEEE bits, most significant first, as PostgreSQL's float8send gives them.
QString bits(double d)
{
    quint64 b;
    std::memcpy(&b, &d, sizeof b);
    return QString::fromLatin1(QByteArray::number(b, 16).rightJustified(16, '0').toUpper());
}

// The file's rows as the server must hold them: numbers and texts as text, amounts as their bits,
// pictures as the hex of their bytes. Read with sqlite3 alone, in rowid order.
QList<QStringList> bestandRijen(const QString& db, const QString& tabel, const QStringList& kolommen)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QList<QStringList> uit;
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(kolommen.join(QLatin1Char(',')), tabel);
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList rij;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL:
                    rij << kLeeg;
                    break;
                case SQLITE_FLOAT:
                    rij << bits(sqlite3_column_double(st, i));
                    break;
                case SQLITE_BLOB:
                    rij << QString::fromLatin1(
                        QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                   sqlite3_column_bytes(st, i))
                            .toHex()
                            .toUpper());
                    break;
                default:
                    rij << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
                }
            }
            uit << rij;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return uit;
}

QStringList bestandKolommen(const QString& db, const QString& tabel)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QStringList uit;
    sqlite3_prepare_v2(h, QStringLiteral("PRAGMA table_info(%1)").arg(tabel).toUtf8().constData(), -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        uit << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return uit;
}

QByteArray md5(const QString& bestand)
{
    QFile f(bestand);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5);
}

int gemaakt = 0;

} // namespace

class TstNaarServer : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    QString database; // a database of its own for every test, dropped afterwards
    QString connectie() const { return serverString() + QStringLiteral(" dbname=") + database; }

    Uitvoer naarserver(const QString& connectiestring)
    {
        return voerUit(QStringLiteral(LENDIX_TOOL),
                       {QStringLiteral("naarserver"), omg->pad(), connectiestring});
    }
    // Every row of every table on the server, as one text: what must not change when a step is refused.
    QString serverInhoud()
    {
        const Psql tabellen =
            psql(connectie(), QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname "
                                             "= current_schema() ORDER BY tablename"));
        QString inhoud;
        for (const QString& t : eerste(tabellen))
            inhoud += t + QLatin1Char(':') +
                      eerste(psql(connectie(),
                                  QStringLiteral("SELECT md5(coalesce(string_agg(r::text, '|' ORDER BY "
                                                 "r::text), '')) FROM %1 r")
                                      .arg(t)))
                          .join(QString()) +
                      QLatin1Char('\n');
        return inhoud;
    }

private slots:
    void initTestCase()
    {
        if (serverString().isEmpty())
            QSKIP("LENDIX_TEST_PG is niet gezet: deze test heeft een PostgreSQL-server nodig. "
                  "./scripts/test.sh start er een.");
    }

    // The demo's library with what a copy most easily gets wrong: pictures with every byte value (NUL
    // included), an empty picture beside a missing one, an amount without an exact decimal form, texts
    // with quotes, a semicolon, a newline and letters beyond ASCII, an empty text beside NULL.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        const Uitvoer demo = voerUit(QStringLiteral(LENDIX_TOOL), {QStringLiteral("demo"), omg->pad()});
        QVERIFY2(demo.code == 0, qPrintable(demo.fout));
        QByteArray alleBytes;
        for (int i = 0; i < 512; ++i)
            alleBytes.append(char(i % 256));
        const QString hex = QString::fromLatin1(alleBytes.toHex());
        omg->sql(
            QStringLiteral("UPDATE tblLeden SET Foto = X'%1' WHERE rowid = 1;"
                           "UPDATE tblLeden SET Foto = randomblob(300000) WHERE rowid = 2;"
                           "UPDATE tblLeden SET Foto = X'' WHERE rowid = 3;"
                           "UPDATE tblLeden SET Schuld = 0.1 + 0.2, Adres = '', Voornaam = 'Zoë \"Z\"' "
                           "WHERE rowid = 4;"
                           "UPDATE tblInstellingen SET Afbeelding = X'%1', Naam = 'Bib ''t Kasteel\nen co';"
                           "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend) VALUES "
                           "('BOEK-9999', '%2', 'BOEK', 1e-7, 0);")
                .arg(hex, QString(kInjectie).replace(QLatin1String("'"), QLatin1String("''"))));
        database = QStringLiteral("lendix_%1_%2").arg(QCoreApplication::applicationPid()).arg(++gemaakt);
        const Psql maak = psql(serverString(), QStringLiteral("CREATE DATABASE %1").arg(database));
        QVERIFY2(maak.code == 0, qPrintable(maak.fout));
    }

    void cleanup()
    {
        if (!database.isEmpty())
            psql(serverString(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        database.clear();
        omg.reset();
    }

    // Every table, every column in the file's order, every row, value for value.
    void kopieertElkeRijExact()
    {
        const QByteArray voor = md5(omg->database());
        const Uitvoer u = naarserver(connectie());
        QVERIFY2(u.code == 0, qPrintable(u.fout));
        QCOMPARE(u.fout, QString());
        QCOMPARE(md5(omg->database()), voor);

        const QStringList tabellen{"tblInstellingen", "tblBoeken", "tblLeden", "tblTransacties",
                                   "tblBetalingen"};
        QStringList verwachteTabellen{"tblversie"};
        for (const QString& t : tabellen)
            verwachteTabellen << t.toLower();
        verwachteTabellen.sort();
        QCOMPARE(eerste(psql(connectie(), QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = "
                                                         "current_schema() ORDER BY tablename"))),
                 verwachteTabellen);
        QCOMPARE(eerste(psql(connectie(), QStringLiteral("SELECT Versie FROM tblVersie"))), QStringList{"2"});

        for (const QString& tabel : tabellen) {
            const QStringList kolommen = bestandKolommen(omg->database(), tabel);
            QVERIFY(!kolommen.isEmpty());
            const Psql typen =
                psql(connectie(), QStringLiteral("SELECT column_name, data_type FROM "
                                                 "information_schema.columns WHERE table_name = "
                                                 "'%1' ORDER BY ordinal_position")
                                      .arg(tabel.toLower()));
            // The file's columns in the file's order; the key of an item, a member or a loan comes last.
            QStringList namen, uitdrukkingen;
            for (const QStringList& r : typen.rijen) {
                namen << r.at(0);
                const QString& type = r.at(1);
                uitdrukkingen << (type == QLatin1String("double precision")
                                      ? QStringLiteral("upper(encode(float8send(%1), 'hex'))").arg(r.at(0))
                                  : type == QLatin1String("bytea")
                                      ? QStringLiteral("upper(encode(%1, 'hex'))").arg(r.at(0))
                                      : QStringLiteral("%1::text").arg(r.at(0)));
            }
            QStringList verwacht;
            for (const QString& k : kolommen)
                verwacht << k.toLower();
            QStringList bestandsKolommen = kolommen;
            if (tabel == QLatin1String("tblTransacties") || tabel == QLatin1String("tblBoeken") ||
                tabel == QLatin1String("tblLeden")) {
                verwacht << QStringLiteral("id");
                bestandsKolommen << QStringLiteral("rowid");
            }
            QCOMPARE(namen, verwacht);
            // The server keeps no order of its own: both sides in the order of the key, or of the
            // number (the first column of items and members) compared as bytes, as SQLite compares.
            QList<QStringList> bestand = bestandRijen(omg->database(), tabel, bestandsKolommen);
            const bool opNummer = tabel == QLatin1String("tblBoeken") || tabel == QLatin1String("tblLeden");
            if (opNummer)
                std::stable_sort(bestand.begin(), bestand.end(),
                                 [](const QStringList& a, const QStringList& b) {
                                     return a.first().toUtf8() < b.first().toUtf8();
                                 });
            // Qualified, so that it names the table's column and not the text an expression made of it.
            const QString sleutel =
                opNummer ? QStringLiteral("r.") + namen.first() + QStringLiteral(" COLLATE \"C\"")
                         : QStringLiteral("r.ID");
            const Psql server =
                psql(connectie(), QStringLiteral("SELECT %1 FROM %2 r ORDER BY %3")
                                      .arg(uitdrukkingen.join(QLatin1Char(',')), tabel, sleutel));
            QCOMPARE(server.code, 0);
            QVERIFY2(!bestand.isEmpty(), qPrintable(tabel));
            QCOMPARE(server.rijen.size(), bestand.size());
            for (int i = 0; i < bestand.size(); ++i)
                QVERIFY2(server.rijen.at(i) == bestand.at(i),
                         qPrintable(QStringLiteral("%1, rij %2:\n%3\n%4")
                                        .arg(tabel)
                                        .arg(i)
                                        .arg(server.rijen.at(i).join(QLatin1Char('|')),
                                             bestand.at(i).join(QLatin1Char('|')))));
            QVERIFY2(u.uit.contains(QStringLiteral("%1: %2 rij").arg(tabel).arg(bestand.size())),
                     qPrintable(u.uit));
        }
        // The injected title is a title, and the table it names is still there.
        QCOMPARE(eerste(psql(connectie(),
                             QStringLiteral("SELECT Titel FROM tblBoeken WHERE Nummer = 'BOEK-9999'"))),
                 QStringList{kInjectie});
        QCOMPARE(psql(connectie(), QStringLiteral("SELECT count(*) FROM tblLeden")).code, 0);
    }

    // What the server must keep as the file does: unique numbers, and new items, members, loans and
    // payments numbered after those that came along.
    void regelsVanHetBestandGeldenOpDeServer()
    {
        const Uitvoer u = naarserver(connectie());
        QVERIFY2(u.code == 0, qPrintable(u.fout));
        // First, before a refused insert uses up a number.
        const QString laatsteBoek = omg->waarde(QStringLiteral("SELECT max(rowid) FROM tblBoeken"));
        QCOMPARE(
            eerste(psql(connectie(),
                        QStringLiteral("INSERT INTO tblBoeken (Nummer) VALUES ('NIEUW-1') RETURNING ID"))),
            QStringList{QString::number(laatsteBoek.toLongLong() + 1)});
        const QString laatsteLid = omg->waarde(QStringLiteral("SELECT max(rowid) FROM tblLeden"));
        QCOMPARE(
            eerste(psql(connectie(),
                        QStringLiteral("INSERT INTO tblLeden (Lidnummer) VALUES ('NW001') RETURNING ID"))),
            QStringList{QString::number(laatsteLid.toLongLong() + 1)});
        const Psql dubbelBoek =
            psql(connectie(), QStringLiteral("INSERT INTO tblBoeken (Nummer) SELECT Nummer FROM "
                                             "tblBoeken LIMIT 1"));
        QVERIFY(dubbelBoek.code != 0);
        QVERIFY2(dubbelBoek.fout.contains(QLatin1String("idxboekennummer")), qPrintable(dubbelBoek.fout));
        const Psql dubbelLid =
            psql(connectie(), QStringLiteral("INSERT INTO tblLeden (Lidnummer) SELECT Lidnummer "
                                             "FROM tblLeden LIMIT 1"));
        QVERIFY2(dubbelLid.fout.contains(QLatin1String("idxledenlidnummer")), qPrintable(dubbelLid.fout));

        const QString laatsteLening = omg->waarde(QStringLiteral("SELECT max(rowid) FROM tblTransacties"));
        QCOMPARE(eerste(psql(connectie(),
                             QStringLiteral("INSERT INTO tblTransacties (Nummer) VALUES ('BOEK-0001') "
                                            "RETURNING ID"))),
                 QStringList{QString::number(laatsteLening.toLongLong() + 1)});
        const QString laatsteBetaling =
            omg->waarde(QStringLiteral("SELECT coalesce(max(ID), 0) FROM tblBetalingen"));
        QCOMPARE(eerste(psql(connectie(),
                             QStringLiteral("INSERT INTO tblBetalingen (Tijdstip, Soort, Bedrag) VALUES "
                                            "('2026-01-01 10:00', 'boete', 1) RETURNING ID"))),
                 QStringList{QString::number(laatsteBetaling.toLongLong() + 1)});
    }

    // A database that holds anything already is refused, and stays as it was; so does the file.
    void nietLegeDatabaseGeweigerd_data()
    {
        QTest::addColumn<bool>("eersteKopie");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("melding");
        QTest::newRow("al een bibliotheek") << true << QString() << "bevat al een bibliotheek";
        QTest::newRow("een tabel van een ander")
            << false
            << "CREATE TABLE leerlingen (naam text); "
               "INSERT INTO leerlingen VALUES ('An')"
            << "De database is niet leeg: ze bevat al de tabel leerlingen";
        QTest::newRow("een van onze tabellen alleen") << false << "CREATE TABLE tblleden (x int)"
                                                      << "bevat al een bibliotheek (de tabellen tblLeden)";
    }
    void nietLegeDatabaseGeweigerd()
    {
        QFETCH(bool, eersteKopie);
        QFETCH(QString, sql);
        QFETCH(QString, melding);
        if (eersteKopie)
            QCOMPARE(naarserver(connectie()).code, 0);
        else
            QCOMPARE(psql(connectie(), sql).code, 0);
        const QString voor = serverInhoud();
        const QByteArray bestandVoor = md5(omg->database());
        const Uitvoer u = naarserver(connectie());
        QCOMPARE(u.code, 1);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QVERIFY2(u.fout.contains(QLatin1String("Er werd niets naar de server gekopieerd")),
                 qPrintable(u.fout));
        QCOMPARE(u.uit, QString());
        QCOMPARE(serverInhoud(), voor);
        QCOMPARE(md5(omg->database()), bestandVoor);
    }

    // A value the server cannot hold as the file holds it stops the whole copy: the tables made so far
    // go again, and the message names the table, the row and the column.
    void onoverdraagbareWaardeDraaitAllesTerug_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("melding");
        QTest::newRow("datum in een andere vorm")
            << "UPDATE tblTransacties SET UitleenDatum = '1-2-2025' WHERE rowid = 3"
            << "In de tabel tblTransacties, rij 3, kolom UitleenDatum: '1-2-2025' is geen datum van de vorm "
               "jjjj-mm-dd";
        QTest::newRow("te lange titel")
            << "UPDATE tblBoeken SET Titel = printf('%.60c', 'x') WHERE rowid = 2"
            << "In de tabel tblBoeken, rij 2: Een tekst is te lang voor zijn kolom";
        QTest::newRow("tekst in een getalkolom")
            << "UPDATE tblLeden SET AantalOntleend = 'twee' WHERE rowid = 5"
            << "In de tabel tblLeden, rij 5: Een waarde past niet bij het soort";
    }
    void onoverdraagbareWaardeDraaitAllesTerug()
    {
        QFETCH(QString, sql);
        QFETCH(QString, melding);
        omg->sql(sql);
        const QByteArray bestandVoor = md5(omg->database());
        const Uitvoer u = naarserver(connectie());
        QCOMPARE(u.code, 1);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QCOMPARE(serverInhoud(), QString());
        QCOMPARE(md5(omg->database()), bestandVoor);
    }

    // A command line or a connection string that cannot work: exit 2 for the command line, 1 with a
    // Dutch message for the server, which never repeats a password it was given.
    void slechteOpdrachtGeweigerd_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("melding");
        QTest::newRow("zonder connectiestring") << QStringList{} << 2 << "Gebruik:";
        QTest::newRow("te veel") << QStringList{"a", "b", "c"} << 2 << "Gebruik:";
        QTest::newRow("leeg") << QStringList{"MAP", ""} << 1 << "De connectiestring is leeg";
        QTest::newRow("onleesbaar") << QStringList{"MAP", "host=/tmp dbname='lendix password=geheim123"} << 1
                                    << "De connectiestring kan niet gelezen worden";
        QTest::newRow("geen server") << QStringList{"MAP",
                                                    "host=/nergens-een-server dbname=x password=geheim123"}
                                     << 1 << "Er is geen verbinding met de PostgreSQL-server";
        QTest::newRow("onbekende database") << QStringList{"MAP", serverString() + " dbname=bestaat_niet"}
                                            << 1 << "Er is geen verbinding met de PostgreSQL-server";
    }
    void slechteOpdrachtGeweigerd()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, melding);
        args.replaceInStrings(QStringLiteral("MAP"), omg->pad());
        const QByteArray bestandVoor = md5(omg->database());
        const Uitvoer u =
            voerUit(QStringLiteral(LENDIX_TOOL), QStringList{QStringLiteral("naarserver")} + args);
        QCOMPARE(u.code, code);
        QVERIFY2(u.fout.contains(melding), qPrintable(u.fout));
        QVERIFY(!u.fout.contains(QLatin1String("geheim123")));
        QCOMPARE(md5(omg->database()), bestandVoor);
    }

    // While the program has the library open it would go on writing to the file after the move.
    void nietTerwijlHetProgrammaDeBibliotheekOpenHeeft()
    {
        ProgrammaMap::zet(omg->pad());
        ProgrammaSlot::Uitkomst uitkomst;
        const auto slot = ProgrammaSlot::neem(&uitkomst);
        QCOMPARE(uitkomst, ProgrammaSlot::Genomen);
        const Uitvoer u = naarserver(connectie());
        QCOMPARE(u.code, 1);
        QVERIFY2(u.fout.contains(QLatin1String("Sluit het programma")), qPrintable(u.fout));
        QCOMPARE(serverInhoud(), QString());
    }
};

QTEST_GUILESS_MAIN(TstNaarServer)
#include "tst_naarserver.moc"
