// lendix-tool init and demo, checked straight on the file they write.
#include "circulation/boeteregels.h"
#include "common/lidgeld.h"
#include "data/instellingen.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "services/klok.h"
#include "support/testomgeving.h"

#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

namespace {

struct Uitvoer {
    int code;
    QString fout;
};

Uitvoer tool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(LENDIX_TOOL), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// Rows of a query as "a|b|c" texts.
QStringList rijen(const QString& db, const QString& sql)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QStringList uit;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cellen;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cellen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            uit << cellen.join(QLatin1Char('|'));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return uit;
}

} // namespace

class TstSchema : public QObject {
    Q_OBJECT
    QTemporaryDir map;
    QString db() const { return map.path() + QStringLiteral("/Data/Lendix.mdb"); }

private slots:
    // As on a machine without a desktop session, where the tool runs from scripts.
    void initTestCase() { qunsetenv("XDG_RUNTIME_DIR"); }

    void testenNietInDeProgrammamap()
    {
        // The program folder (where lendix-tool is built) holds the program only, not the tests.
        QVERIFY2(QFileInfo(QStringLiteral(LENDIX_TOOL)).absolutePath() !=
                     QCoreApplication::applicationDirPath(),
                 qPrintable(QCoreApplication::applicationDirPath()));
    }

    void initMaaktDeTabellen()
    {
        const Uitvoer u = tool({QStringLiteral("init"), map.path()});
        QCOMPARE(u.code, 0);
        QCOMPARE(u.fout, QString()); // says nothing it does not mean
        QVERIFY(QFileInfo::exists(map.path() + QStringLiteral("/Beeld")));
        QVERIFY(QFileInfo::exists(map.path() + QStringLiteral("/Barcodes")));
        QCOMPARE(rijen(db(), "PRAGMA user_version"), QStringList{"2"});
        // The rollback journal: the one file holds every commit.
        QCOMPARE(rijen(db(), "PRAGMA journal_mode"), QStringList{"delete"});
    }

    void kolommenInVolgorde_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QString>("kolommen");
        // Screens address these by position: the order is part of the file format.
        QTest::newRow("instellingen")
            << "tblInstellingen"
            << "ID:INTEGER Termijn:INTEGER Boete:REAL Naam:TEXT Adres:TEXT Postcode:TEXT Plaats:TEXT "
               "Telefoon:TEXT "
               "Mail:TEXT Afbeelding:BLOB Logo:INTEGER Wachtwoord:TEXT Boete2:REAL Boete3:REAL Munt:TEXT "
               "Boete4:REAL "
               "BoeteTB1:INTEGER BoeteTB2:INTEGER BoeteTB3:INTEGER BoeteTB4:INTEGER BoeteTB5:INTEGER "
               "MaxAantal:INTEGER Lidgeld:REAL lidgeldTB1:INTEGER lidgeldTB2:INTEGER lidgeldTB3:INTEGER "
               "lidgeldTB4:INTEGER lidgeldTB5:INTEGER BoeteB:INTEGER BoeteB2:INTEGER BoeteB3:INTEGER "
               "BoeteB4:INTEGER BoeteD:INTEGER BoeteD2:INTEGER BoeteD3:INTEGER BoeteD4:INTEGER "
               "BoeteC:INTEGER "
               "BoeteC2:INTEGER BoeteC3:INTEGER BoeteC4:INTEGER Afdrukken:INTEGER MaxVerlengingen:INTEGER";
        QTest::newRow("items")
            << "tblBoeken"
            << "Nummer:VARCHAR(9) Titel:VARCHAR(50) Aard:TEXT Auteur:VARCHAR(30) Uitgever:TEXT "
               "Genre:VARCHAR(50) Prijs:REAL ISBN:VARCHAR(15) Uitgeleend:BOOLEAN Taal:TEXT "
               "Doelgroep:TEXT Uitgever2:TEXT Jaargang:TEXT Aantal:SMALLINT InvoerDatum:DATE";
        QTest::newRow("leden")
            << "tblLeden"
            << "Lidnummer:VARCHAR(5) Naam:VARCHAR(20) Voornaam:VARCHAR(20) Status:TEXT "
               "Geboren:VARCHAR(10) Geslacht:TEXT Foto:BLOB Adres:TEXT Postcode:TEXT "
               "Woonplaats:TEXT Telefoon:TEXT EMail:TEXT InvoerDatum:DATE AantalOntleend:INTEGER "
               "Schuld:REAL Betaald:BOOLEAN Lidgeld:REAL Betaald2:BOOLEAN DatumVerlopen:DATE";
        QTest::newRow("uitleningen")
            << "tblTransacties"
            << "Nummer:VARCHAR(9) Lidnummer:VARCHAR(5) UitleenDatum:DATE Ingeleverd:BOOLEAN "
               "NaamLid:TEXT Titel:TEXT Aard:TEXT Status:TEXT DatumTerug:DATE DatumIngeleverd:DATE "
               "Verlengd:INTEGER";
        QTest::newRow("betalingen") << "tblBetalingen"
                                    << "ID:INTEGER Tijdstip:TEXT Lidnummer:VARCHAR(5) NaamLid:TEXT Soort:TEXT "
                                       "Bedrag:REAL";
    }
    void kolommenInVolgorde()
    {
        QFETCH(QString, tabel);
        QFETCH(QString, kolommen);
        const QStringList info =
            rijen(db(), QStringLiteral("SELECT name || ':' || type FROM pragma_table_info('%1')").arg(tabel));
        QCOMPARE(info.join(QLatin1Char(' ')), kolommen);
    }

    void standaardwaarden()
    {
        // Booleans and counters that a new row leaves unwritten.
        QCOMPARE(rijen(db(), "SELECT name || '=' || dflt_value FROM pragma_table_info('tblBoeken') WHERE "
                             "dflt_value IS NOT NULL"),
                 QStringList{"Uitgeleend=0"});
        QCOMPARE(rijen(db(), "SELECT name || '=' || dflt_value FROM pragma_table_info('tblLeden') WHERE "
                             "dflt_value IS NOT NULL"),
                 (QStringList{"AantalOntleend=0", "Schuld=0", "Betaald=0", "Betaald2=0"}));
        QCOMPARE(rijen(db(), "SELECT name || '=' || dflt_value FROM pragma_table_info('tblTransacties') "
                             "WHERE dflt_value IS NOT NULL"),
                 (QStringList{"Ingeleverd=0", "Verlengd=0"}));
    }

    void eersteInstellingen()
    {
        QCOMPARE(rijen(db(),
                       "SELECT ID, Termijn, Boete, Boete2, Boete3, Boete4, Munt, Afdrukken, Logo, MaxAantal, "
                       "Lidgeld, Wachtwoord FROM tblInstellingen"),
                 QStringList{"1|14|0.2|0.2|0.2|0.2|EURO|1|1|3|0.0|"});
    }

    void initOverschrijftNiets()
    {
        const QString voor = rijen(db(), "SELECT count(*) FROM tblInstellingen").join(QString());
        const Uitvoer u = tool({QStringLiteral("init"), map.path()});
        QCOMPARE(u.code, 1);
        QVERIFY(u.fout.contains(QStringLiteral("bestaat al")));
        QCOMPARE(rijen(db(), "SELECT count(*) FROM tblInstellingen").join(QString()), voor);
    }

    void demoVultEenLegeBibliotheek()
    {
        const Uitvoer u = tool({QStringLiteral("demo"), map.path()});
        QCOMPARE(u.code, 0);
        QCOMPARE(u.fout, QString());
        QCOMPARE(rijen(db(), "SELECT Aard, count(*) > 10 FROM tblBoeken GROUP BY Aard ORDER BY Aard"),
                 (QStringList{"BOEK|1", "CD|1", "DVD|1", "Tijdschrift|1"}));
        const int items = rijen(db(), "SELECT count(*) FROM tblBoeken").first().toInt();
        QVERIFY(items >= 180 && items <= 220);
        QCOMPARE(rijen(db(), "SELECT count(*) FROM tblLeden"), QStringList{"50"});
        QCOMPARE(rijen(db(), "SELECT count(DISTINCT Status) FROM tblLeden"), QStringList{"5"});
        // Loans agree with the items' flag and the members' counters; some are late.
        QCOMPARE(rijen(db(), "SELECT count(*) FROM tblTransacties WHERE Ingeleverd = 0"),
                 rijen(db(), "SELECT count(*) FROM tblBoeken WHERE Uitgeleend = -1"));
        QCOMPARE(rijen(db(), "SELECT count(*) FROM tblTransacties WHERE Ingeleverd = 0"),
                 rijen(db(), "SELECT sum(AantalOntleend) FROM tblLeden"));
        // Loans in each of the last twelve months (this one included), for the statistics, most of
        // them returned.
        QCOMPARE(rijen(db(), "SELECT count(DISTINCT strftime('%Y-%m', UitleenDatum)) FROM tblTransacties "
                             "WHERE UitleenDatum >= date('now', '-11 months', 'start of month')"),
                 QStringList{"12"});
        QVERIFY(rijen(db(), "SELECT count(*) FROM tblTransacties WHERE Ingeleverd <> 0").first().toInt() > 300);
        QVERIFY(
            rijen(db(),
                  "SELECT count(*) FROM tblTransacties WHERE julianday('now') - julianday(UitleenDatum) > 14")
                .first()
                .toInt() > 0);
        QCOMPARE(rijen(db(), "SELECT count(*) FROM tblLeden WHERE length(Lidnummer) <> 5 OR Lidnummer <> "
                             "upper(Lidnummer)"),
                 QStringList{"0"});
        // Every loan has its due date; a returned one the day it came back, never before it was lent,
        // and some came back late.
        QCOMPARE(rijen(db(), "SELECT count(*) FROM tblTransacties WHERE DatumTerug IS NULL OR "
                             "DatumTerug <= UitleenDatum OR (Ingeleverd <> 0) <> (DatumIngeleverd IS NOT NULL) "
                             "OR DatumIngeleverd < UitleenDatum OR DatumIngeleverd > date('now')"),
                 QStringList{"0"});
        QVERIFY(rijen(db(), "SELECT count(*) FROM tblTransacties WHERE DatumIngeleverd > DatumTerug")
                    .first()
                    .toInt() > 10);
        // The cash book has fees and fines, each of a member of the library.
        QCOMPARE(rijen(db(), "SELECT Soort, count(*) > 5, min(Bedrag) > 0 FROM tblBetalingen GROUP BY Soort"),
                 (QStringList{"Boete|1|1", "Lidgeld|1|1"}));
        QCOMPARE(rijen(db(), "SELECT count(*) FROM tblBetalingen b WHERE NOT EXISTS (SELECT 1 FROM tblLeden l "
                             "WHERE l.Lidnummer = b.Lidnummer)"),
                 QStringList{"0"});
    }

    void demoLaatDeRegelsZien()
    {
        // The sample is for trying the desk: every rule of it must show somewhere. Read with the
        // program's own settings and rules, on the file the demo above wrote.
        Verbinding v;
        QVERIFY(v.open(db()));
        Instellingen instellingen;
        instellingen.laad(v);
        const Boeteregels::Tarieven tarieven = Boeteregels::tarieven(instellingen);

        // Late loans that cost a fine, for more than one member.
        Recordset open(v);
        open.open(QStringLiteral("SELECT * FROM tblTransacties WHERE Ingeleverd = 0"));
        QSet<QString> beboet;
        for (open.moveFirst(); !open.eof(); open.moveNext()) {
            const int dagen = Boeteregels::dagenTeLaat(open.waarde(QStringLiteral("UitleenDatum")).toDate(),
                                                       Klok::vandaag(), instellingen.uitleenTermijn());
            const bool betaalt =
                instellingen.boeteVoorStatus(Boeteregels::statusIndex(open.tekst(QStringLiteral("Status"))));
            if (Boeteregels::lateBoete(
                    dagen, Boeteregels::tariefPerDag(tarieven, open.tekst(QStringLiteral("Aard"))), betaalt) >
                0)
                beboet << open.tekst(QStringLiteral("Lidnummer"));
        }
        QVERIFY2(beboet.size() >= 3, qPrintable(QStringList(beboet.values()).join(QLatin1Char(' '))));

        // Condition fines for every kind and condition.
        const Boeteregels::Percentages pct = Boeteregels::percentages(instellingen);
        for (int aard = 0; aard < 4; ++aard)
            for (int toestand :
                 {Boeteregels::LichtBeschadigd, Boeteregels::ZwaarBeschadigd, Boeteregels::Vermist})
                QVERIFY(pct.voor(toestand, aard) > 0);

        // A yearly fee, with members who have not paid it and members who must renew it; only
        // members of a status that pays the fee are charged one.
        QVERIFY(instellingen.lidgeld() > 0);
        Recordset leden(v);
        leden.open(QStringLiteral("SELECT * FROM tblLeden"));
        QMap<QString, int> woorden;
        int schulden = 0;
        for (leden.moveFirst(); !leden.eof(); leden.moveNext()) {
            const double lidgeld = leden.waarde(QStringLiteral("Lidgeld")).toDouble();
            QCOMPARE(lidgeld > 0, instellingen.lidgeldVoorStatus(
                                      Boeteregels::statusIndex(leden.tekst(QStringLiteral("Status")))));
            ++woorden[Lidgeld::BepaalLidgeldStatus(lidgeld, leden.waarde(QStringLiteral("Betaald2")).toBool(),
                                                   leden.waarde(QStringLiteral("DatumVerlopen")).toDate(),
                                                   Klok::vandaag())];
            if (leden.waarde(QStringLiteral("Schuld")).toDouble() > 0)
                ++schulden;
        }
        QVERIFY(woorden.value(Lidgeld::NogNietBetaald) > 0);
        QVERIFY(woorden.value(Lidgeld::TeVernieuwen) > 0);
        QVERIFY(woorden.value(Lidgeld::InOrde) > 0);
        QVERIFY(schulden > 0); // an earlier debt
        QCOMPARE(
            rijen(db(), "SELECT count(*) FROM tblLeden WHERE Lidgeld > 0 AND Betaald2 = 0").first().toInt(),
            woorden.value(Lidgeld::NogNietBetaald));

        // Each member's count of loans is the number of their open loans.
        QCOMPARE(rijen(db(),
                       "SELECT count(*) FROM tblLeden l WHERE AantalOntleend IS NOT (SELECT count(*) FROM "
                       "tblTransacties t WHERE t.Lidnummer = l.Lidnummer AND t.Ingeleverd = 0)"),
                 QStringList{"0"});
    }

    void demoWeigertEenGevuldeBibliotheek()
    {
        const Uitvoer u = tool({QStringLiteral("demo"), map.path()});
        QCOMPARE(u.code, 1);
        QVERIFY(u.fout.contains(QStringLiteral("bevat al")));
    }

    void demoZonderDatabase()
    {
        QTemporaryDir leeg;
        const Uitvoer u = tool({QStringLiteral("demo"), leeg.path()});
        QCOMPARE(u.code, 1);
        QVERIFY(!QFileInfo::exists(leeg.path() + QStringLiteral("/Data/Lendix.mdb")));
    }

    void demoMeldtWaaromHetNietOpent_data()
    {
        QTest::addColumn<QByteArray>("inhoud"); // null: no file at all
        QTest::addColumn<QString>("melding");
        QTest::newRow("geen bestand") << QByteArray() << "Het bestand '%1' bestaat niet.";
        QTest::newRow("geen bibliotheek") << QByteArray("geen database\n").repeated(300)
                                          << "Het bestand '%1' is beschadigd of is geen Lendix-bibliotheek.";
    }
    void demoMeldtWaaromHetNietOpent()
    {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, melding);
        QTemporaryDir andere;
        const QString bestand = andere.path() + QStringLiteral("/Data/Lendix.mdb");
        if (!inhoud.isNull()) {
            QDir().mkpath(andere.path() + QStringLiteral("/Data"));
            QFile f(bestand);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhoud);
        }
        const Uitvoer u = tool({QStringLiteral("demo"), andere.path()});
        QCOMPARE(u.code, 1);
        QVERIFY2(u.fout.contains(melding.arg(QDir::toNativeSeparators(bestand))), qPrintable(u.fout));
        // The file is left as it was.
        QFile f(bestand);
        QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), inhoud);
    }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
