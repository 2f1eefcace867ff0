// The storage interface on both of its stores, with the same rows and the same cases: a library file
// (BestandsOpslag) and a PostgreSQL database the file was copied into (PgOpslag). Every read, every
// write read back, a unit rolled back, the settings, and the desk engine's steps give the same on
// both; on the server two desks on one member wait for each other instead of writing over each other.
// The server half needs LENDIX_TEST_PG (scripts/test.sh starts a throwaway server).
#include "catalogue/catalogus.h"
#include "circulation/balie.h"
#include "members/ledenregister.h"
#include "data/bestandsopslag.h"
#include "data/instellingen.h"
#include "data/opzoeken.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "data/wachtwoord.h"
#include "services/klok.h"
#include "storage/naarserver.h"
#include "storage/pgopslag.h"
#include "storage/pgverbinding.h"
#include "support/testomgeving.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

// Lets a LidWijziging travel in a QVariant, which addColumn and QFETCH in lidGewijzigd need.
Q_DECLARE_METATYPE(LidWijziging)

namespace {

// Empty when the variable is not set: init() then skips the server rows, and the file rows still
// run.
QString serverString()
{
    return qEnvironmentVariable("LENDIX_TEST_PG");
}

// Members with a wrong stored count, an empty count and debt, a NULL first name beside an empty
// surname; items lent and not, one without a count; loans open and returned, late and not, with and
// without a due date, two whose numbers differ only by the dash.
const char* const kRijen =
    "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, AantalOntleend, Schuld, Lidgeld, Betaald, "
    "Betaald2, DatumVerlopen) VALUES "
    "('PE001','Peeters','Anna','leerling',7,0,0,0,-1,'2027-06-01'),"
    "('JA002','Janssens','Jan','ouder',NULL,NULL,5,0,0,'2026-11-01'),"
    "('LE003','',NULL,'leerkracht',0,2.5,0,-1,0,NULL);"
    "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Aantal, Uitgeleend) VALUES "
    "('BOEK-0001','De kat','BOEK',10,1,0),('CDCD-0001','Liedjes','CD',5,2,0),"
    "('DVDV-0001','Film','DVD',20,1,-1),('BOEK-0002','Het bos',NULL,12,NULL,-1),"
    "('CDCD-0002','Muziek','CD',8,1,-1),('CDCD0002','Andere','CD',9,1,-1);"
    "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, Ingeleverd, DatumIngeleverd, "
    "NaamLid, Titel, Aard, Status, Verlengd) VALUES "
    "('DVDV-0001','PE001','2026-11-20','2026-12-04',0,NULL,'Peeters Anna','Film','DVD','leerling',0),"
    "('BOEK-0002','PE001','2026-12-10',NULL,0,NULL,'Peeters Anna','Het bos',NULL,'leerling',1),"
    "('CDCD-0001','JA002','2026-10-01','2026-10-15',-1,'2026-10-10','Janssens Jan','Liedjes','CD','ouder',0),"
    "('CDCD-0002','JA002','2026-11-01',NULL,0,NULL,NULL,'Muziek','CD',NULL,0),"
    "('CDCD0002','JA002','2026-12-01','2026-12-15',0,NULL,'Janssens Jan','Andere','CD','ouder',0);"
    // 14 days; a DVD costs 1 a day late for a leerling, heavily damaged half its price; a CD 0,25.
    "UPDATE tblInstellingen SET MaxAantal = 3, Termijn = 14, Boete = 0.1, Boete2 = 0.25, Boete3 = 1, "
    "BoeteTB1 = 1, BoeteTB4 = 0, BoeteTB5 = -1, BoeteC3 = 50, BoeteD = 100, Lidgeld = 2.5, "
    "lidgeldTB2 = -1, MaxVerlengingen = 2, Naam = 'Bib ''t Kasteel', Telefoon = NULL, Munt = 'ANG', "
    "Afbeelding = X'00FF10', Afdrukken = 0";

// A null QString and an empty one compare equal in Qt, so a NULL from the store needs a text of
// its own. LE003 shows both: an empty surname and <null> as first name.
QString t(const QString& s)
{
    return s.isNull() ? QStringLiteral("<null>") : s;
}
QString d(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("-");
}
// Keeps an empty count apart from a count of 0: JA002 gives "-", LE003 gives "0".
QString g(const std::optional<int>& g)
{
    return g ? QString::number(*g) : QStringLiteral("-");
}
QString j(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nee");
}

// Every field of a row, in one line: what the cases compare.
QString regel(const LidRij& l)
{
    // QString::number writes a double with six significant digits, so 0.1 + 0.2 reads as 0.3 here.
    // Where the exact value matters, a test compares the number itself as well.
    return QStringList{QString::number(l.id),
                       t(l.lidnummer),
                       t(l.naam),
                       t(l.voornaam),
                       t(l.status),
                       g(l.aantalOntleend),
                       QString::number(l.schuld),
                       QString::number(l.lidgeld),
                       j(l.betaald),
                       j(l.betaald2),
                       d(l.datumVerlopen)}
        .join(QLatin1Char('|'));
}
QString regel(const ItemRij& i)
{
    return QStringList{QString::number(i.id),    t(i.nummer), t(i.titel),     t(i.aard),
                       QString::number(i.prijs), g(i.aantal), j(i.uitgeleend)}
        .join(QLatin1Char('|'));
}
// The order of the fields is fixed by the expected texts. Counted from 0, the loan date is field 7
// and the due date field 8, which nieuweLeningTeruggelezen cuts out by position.
QString regel(const LeningRij& l)
{
    return QStringList{QString::number(l.id), t(l.nummer),       t(l.lidnummer),
                       t(l.naamLid),          t(l.titel),        t(l.aard),
                       t(l.status),           d(l.uitleenDatum), d(l.datumTerug),
                       d(l.datumIngeleverd),  j(l.ingeleverd),   QString::number(l.verlengd)}
        .join(QLatin1Char('|'));
}
// A row that is not there becomes "geen", so found and not found are compared in the same way and
// no test has to look into an empty optional.
template <typename Rij> QString regel(const std::optional<Rij>& r)
{
    return r ? regel(*r) : QStringLiteral("geen");
}
// No rows give an empty text, which is how leestLeningen checks for no open loans.
QString regels(const std::vector<LeningRij>& rijen)
{
    QStringList uit;
    for (const LeningRij& r : rijen)
        uit << regel(r);
    return uit.join(QLatin1Char('\n'));
}

// Part of the name of each test's database. It lives as long as the process, so a name does not
// come back within a run.
int gemaakt = 0;

} // namespace

// Runs each test twice, on the file and on the server. init() lays down the rows in a new file,
// copies them into a new database for the server half, and puts the chosen store behind opslag;
// the tests then work through that interface and do not look at which store it is, except where
// only a server can do the step. What a write left behind is read twice: through the interface
// with regel() and stand(), and past it with ruw().
class TstOpslag : public QObject {
    Q_OBJECT
    const QDate vandaag{2026, 12, 15};
    // Holds the folder with the library file, so it is made first and goes last, after the
    // connection that has the file open.
    std::unique_ptr<TestOmgeving> omg;
    std::unique_ptr<Verbinding> bestand; // the library file, also the source of the server's copy
    std::unique_ptr<Opslag> opslag;      // the store under test
    // Points into opslag and does not own it, so cleanup() clears it together with opslag. Null
    // means the file is under test.
    PgOpslag* pg = nullptr;              // the same, when it is the server
    Instellingen inst;
    // Stays empty in the file half, which is how cleanup() knows there is nothing to drop.
    QString database; // a database of its own for every test on the server, dropped afterwards

    QString connectie() const { return serverString() + QStringLiteral(" dbname=") + database; }
    // Each call makes a new engine on the current store and settings, so no state of the engine
    // passes from one step to the next; what a step leaves is in the store.
    Balie balie() { return Balie(*opslag, inst); }

    // The first column of the first row, as text ("<null>" for NULL), read past the interface: how
    // the store holds a value.
    QString ruw(const QString& sql)
    {
        // The file is read through the test environment, the server through the store's own
        // connection.
        if (!pg)
            return omg->waarde(sql);
        const Pg::Resultaat r = pg->verbinding().voerUit(sql);
        // No row gives a null text, which compares equal to an empty one. The tests that expect ""
        // from itemKolommen or lidKolommen rely on this to say that the row is absent.
        if (r.rijen() == 0)
            return QString();
        return r.isNull(0, 0) ? QStringLiteral("<null>") : r.tekst(0, 0);
    }
    // Everything a desk step may change, through the interface's reads, and the payments counted.
    QString stand()
    {
        QStringList uit;
        for (const char* lid : {"PE001", "JA002", "LE003"})
            uit << regel(opslag->lid(QString::fromLatin1(lid)));
        for (const char* item : {"BOEK-0001", "CDCD-0001", "DVDV-0001", "BOEK-0002", "CDCD-0002", "CDCD0002"})
            uit << regel(opslag->item(QString::fromLatin1(item)));
        // The rows at the start have loans 1 to 5. Going on to 8 makes a loan added by mistake
        // visible: it takes the place of a "geen".
        for (qint64 id = 1; id <= 8; ++id)
            uit << regel(opslag->lening(id));
        // Only the number of payments is compared here, so a changed payment row would not show;
        // betalingBewaard checks the contents.
        uit << ruw(QStringLiteral("SELECT count(*) FROM tblBetalingen"));
        return uit.join(QLatin1Char('\n'));
    }

    // A second desk on the same database.
    std::unique_ptr<PgOpslag> tweedeBalie()
    {
        // The second store has its own connection and so its own transactions, without which the
        // locks of one desk could not hold up the other. On failure it warns and returns null,
        // which the caller checks.
        QString fout;
        auto b = PgOpslag::open(connectie(), fout);
        if (!b)
            qWarning("%s", qPrintable(fout));
        return b;
    }

private slots:
    // Every test runs on both stores.
    void initTestCase_data()
    {
        // A global data table: Qt Test repeats each test, with all its own rows, for each row
        // given here. init() picks the value up with QFETCH_GLOBAL.
        QTest::addColumn<bool>("server");
        QTest::newRow("bestand") << false;
        QTest::newRow("server") << true;
    }

    void init()
    {
        // Only the server half is skipped without a server; the file half needs nothing from
        // outside.
        QFETCH_GLOBAL(bool, server);
        if (server && serverString().isEmpty())
            QSKIP("LENDIX_TEST_PG is niet gezet: de server-helft heeft een PostgreSQL-server nodig. "
                  "./scripts/test.sh start er een.");
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        // The rows go into the file in both halves. The server gets them by the copy below, so
        // both halves start from the same data.
        omg->sql(QString::fromLatin1(kRijen));
        bestand = std::make_unique<Verbinding>();
        QVERIFY(bestand->open(omg->database()));
        if (!server) {
            // The file store works on the connection in bestand, so cleanup() lets go of opslag
            // before bestand.
            opslag = std::make_unique<BestandsOpslag>(*bestand);
        } else {
            // The process number and the counter make the name, so two runs on one server do not
            // meet in the same database.
            database =
                QStringLiteral("lendix_opslag_%1_%2").arg(QCoreApplication::applicationPid()).arg(++gemaakt);
            Pg::Verbinding beheer;
            QVERIFY2(beheer.open(serverString()), qPrintable(beheer.fout()));
            beheer.voerUit(QStringLiteral("CREATE DATABASE %1").arg(database));
            Pg::Verbinding doel;
            QVERIFY2(doel.open(connectie()), qPrintable(doel.fout()));
            // The copy keeps the row ids, which the expected texts count on: PE001 is member 1 in
            // both stores, and the first new loan gets id 6.
            const NaarServer::Uitkomst u = NaarServer::kopieer(*bestand, doel);
            QVERIFY2(u.gelukt(), qPrintable(u.fout));
            QString fout;
            auto p = PgOpslag::open(connectie(), fout);
            QVERIFY2(p, qPrintable(fout));
            // Taken before the move, because p is null after it.
            pg = p.get();
            opslag = std::move(p);
        }
        // Read through the store under test, so the desk engine's tests also depend on the
        // settings that store returns.
        inst.laad(*opslag);
        // The clock stands still at 15 December 2026, 10:45, the same day as vandaag, so due dates
        // and days late do not depend on when the test runs.
        Klok::zet(QDateTime(vandaag, QTime(10, 45)));
    }

    void cleanup()
    {
        // The order matters: the store goes before the connection it uses, the connection before
        // the folder with the file, and the store's server connection before its database is
        // dropped.
        Klok::herstel();
        opslag.reset();
        pg = nullptr;
        bestand.reset();
        omg.reset();
        // FORCE ends sessions that are still connected, on which DROP DATABASE would otherwise
        // fail. The name is cleared so that a following file test does not try to drop it again.
        if (!database.isEmpty()) {
            Pg::Verbinding beheer;
            if (beheer.open(serverString()))
                beheer.voerUit(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
            database.clear();
        }
    }

    // --- Reading ---

    void leestLeden_data()
    {
        QTest::addColumn<QString>("lidnummer");
        QTest::addColumn<QString>("verwacht");
        // The stored count of 7 is returned as it stands, although PE001 has two open loans:
        // reading does not recount. lenen() shows the recount by a desk step.
        QTest::newRow("gevonden") << "PE001"
                                  << "1|PE001|Peeters|Anna|leerling|7|0|0|nee|ja|2027-06-01";
        // Two empty columns, two answers: an empty count stays empty ("-"), an empty debt is read
        // as 0.
        QTest::newRow("leeg aantal en schuld") << "JA002"
                                               << "2|JA002|Janssens|Jan|ouder|-|0|5|nee|nee|2026-11-01";
        QTest::newRow("lege tekst naast NULL") << "LE003"
                                               << "3|LE003||<null>|leerkracht|0|2.5|0|ja|nee|-";
        QTest::newRow("onbekend") << "XX999"
                                  << "geen";
        // Member numbers are matched exactly, capitals included. Both stores have to agree on
        // this.
        QTest::newRow("hoofdletters tellen") << "pe001"
                                             << "geen";
    }
    void leestLeden()
    {
        QFETCH(QString, lidnummer);
        QFETCH(QString, verwacht);
        QCOMPARE(regel(opslag->lid(lidnummer)), verwacht);
        const auto gelezen = opslag->lid(lidnummer);
        if (gelezen) {
            QCOMPARE(regel(opslag->lidMetId(gelezen->id)), verwacht);
            // A read for change belongs in a unit. This one is left without a commit, so it is
            // rolled back at the end of the block; the row read has to be the same as in a plain
            // read.
            Eenheid e(*opslag);
            QCOMPARE(regel(opslag->lid(lidnummer, Opslag::Lees::VoorWijziging)), verwacht);
        }
        QCOMPARE(regel(opslag->lidMetId(999)), QStringLiteral("geen"));
    }

    void leestItems_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("vrij") << "BOEK-0001"
                              << "1|BOEK-0001|De kat|BOEK|10|1|nee";
        QTest::newRow("uitgeleend, zonder aard en aantal") << "BOEK-0002"
                                                           << "4|BOEK-0002|Het bos|<null>|12|-|ja";
        // CDCD0002 is item 6 and CDCD-0002 item 5. Only the dash differs, and a read by item
        // number must not mix them up.
        QTest::newRow("zonder streepje") << "CDCD0002"
                                         << "6|CDCD0002|Andere|CD|9|1|ja";
        QTest::newRow("onbekend") << "BOEK-9999"
                                  << "geen";
        QTest::newRow("zoals getypt: niet gevonden") << "boek-0001"
                                                     << "geen";
    }
    void leestItems()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, verwacht);
        QCOMPARE(regel(opslag->item(nummer)), verwacht);
        // The id comes from the row just read, so the read by id has to lead back to the same row.
        // For an unknown number this part falls away.
        if (const auto gelezen = opslag->item(nummer)) {
            QCOMPARE(regel(opslag->itemMetId(gelezen->id)), verwacht);
            Eenheid e(*opslag);
            QCOMPARE(regel(opslag->item(nummer, Opslag::Lees::VoorWijziging)), verwacht);
        }
        QCOMPARE(regel(opslag->itemMetId(999)), QStringLiteral("geen"));
    }

    void leestLeningen()
    {
        QCOMPARE(
            regel(opslag->lening(1)),
            QStringLiteral("1|DVDV-0001|PE001|Peeters Anna|Film|DVD|leerling|2026-11-20|2026-12-04|-|nee|0"));
        QCOMPARE(regel(opslag->lening(3)), QStringLiteral("3|CDCD-0001|JA002|Janssens Jan|Liedjes|CD|ouder|"
                                                          "2026-10-01|2026-10-15|2026-10-10|ja|0"));
        const QString zonderNamen =
            QStringLiteral("4|CDCD-0002|JA002|<null>|Muziek|CD|<null>|2026-11-01|-|-|nee|0");
        QCOMPARE(regel(opslag->lening(4)), zonderNamen);
        QCOMPARE(regel(opslag->lening(99)), QStringLiteral("geen"));
        {
            Eenheid e(*opslag);
            QCOMPARE(regel(opslag->lening(4, Opslag::Lees::VoorWijziging)), zonderNamen);
        }
        // Open only, by item: the returned loan of CDCD-0001 is not one.
        QCOMPARE(regels(opslag->openLeningenVanItem(QStringLiteral("CDCD-0002"))), zonderNamen);
        // Its only loan was returned on 10 October, so no open one is left.
        QCOMPARE(regels(opslag->openLeningenVanItem(QStringLiteral("CDCD-0001"))), QString());
        QCOMPARE(regels(opslag->openLeningenVanItem(QStringLiteral("cdcd-0002"))), QString());
        // By member, in the order of the item numbers as bytes: the dash before the digit.
        for (const auto lees : {Opslag::Lees::Gewoon, Opslag::Lees::VoorWijziging}) {
            // The two kinds of read must give the same rows in the same order; the unit is there
            // for the one that reads for change.
            Eenheid e(*opslag);
            QStringList ids;
            for (const LeningRij& r : opslag->openLeningenVanLid(QStringLiteral("JA002"), lees))
                ids << QString::number(r.id);
            // As bytes the dash (0x2D) comes before the 0 (0x30), so CDCD-0002 (loan 4) precedes
            // CDCD0002 (loan 5). A database that sorts by the rules of a language may pass over
            // the dash and order them differently.
            QCOMPARE(ids, (QStringList{"4", "5"}));
            ids.clear();
            for (const LeningRij& r : opslag->openLeningenVanLid(QStringLiteral("PE001"), lees))
                ids << QString::number(r.id);
            // BOEK-0002 is loan 2 and DVDV-0001 loan 1, so the item number decides the order and
            // not the id.
            QCOMPARE(ids, (QStringList{"2", "1"}));
            QVERIFY(opslag->openLeningenVanLid(QStringLiteral("LE003"), lees).empty());
        }
    }

    // As staff type or scan a number: capitals and the dash do not matter, an exact match first.
    void openLeningVanGetypt_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<qint64>("lening"); // 0: none
        QTest::newRow("precies") << "DVDV-0001" << qint64(1);
        QTest::newRow("kleine letters") << "dvdv-0001" << qint64(1);
        QTest::newRow("zonder streepje") << "DVDV0001" << qint64(1);
        QTest::newRow("klein en zonder streepje") << "dvdv0001" << qint64(1);
        // Loans 4 and 5 both match once the dash is ignored. Here and in the next row the loan
        // with the number exactly as typed has to win.
        QTest::newRow("met streepje: die met streepje") << "CDCD-0002" << qint64(4);
        QTest::newRow("zonder streepje: die zonder") << "CDCD0002" << qint64(5);
        QTest::newRow("niet uitgeleend") << "BOEK-0001" << qint64(0);
        // The item exists but has no open loan; the next row has a loan, but a returned one. Both
        // give the same answer as an unknown number.
        QTest::newRow("alleen ingeleverd") << "CDCD-0001" << qint64(0);
        QTest::newRow("onbekend") << "XXXX-9999" << qint64(0);
        QTest::newRow("leeg") << "" << qint64(0);
        // Without its dash nothing of the text remains, and an empty text must not match a loan.
        QTest::newRow("streepje alleen") << "-" << qint64(0);
        // Quotes and SQL words in the typed text are only characters to look for: no loan is found
        // and the statement does not fail.
        QTest::newRow("sql in de tekst") << "' OR 1=1 --" << qint64(0);
    }
    void openLeningVanGetypt()
    {
        QFETCH(QString, getypt);
        QFETCH(qint64, lening);
        // Loan ids start at 1 here, so 0 is free to stand for no loan.
        QCOMPARE(opslag->openLeningVanGetypt(getypt).value_or(0), lening);
    }

    void aantallen_data()
    {
        QTest::addColumn<QString>("lid");
        QTest::addColumn<int>("termijn");
        QTest::addColumn<QDate>("dag");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("teLaat");
        // PE001: due 2026-12-04, and one without a due date lent 2026-12-10.
        QTest::newRow("een te laat") << "PE001" << 14 << QDate(2026, 12, 15) << 2 << 1;
        // The loan without a due date was lent on 10 December, so with 14 days it falls due on the
        // 24th. On that day itself only the DVD, due on the 4th, counts as late.
        QTest::newRow("op de vervaldag is niet te laat") << "PE001" << 14 << QDate(2026, 12, 24) << 2 << 1;
        QTest::newRow("zonder vervaldatum: na de termijn") << "PE001" << 14 << QDate(2026, 12, 25) << 2 << 2;
        // With 3 days the loan of 10 December was due on the 13th, so on the 15th it is late as
        // well.
        QTest::newRow("kortere termijn") << "PE001" << 3 << QDate(2026, 12, 15) << 2 << 2;
        // JA002: one without a due date lent 2026-11-01, one due 2026-12-15, one returned.
        QTest::newRow("ingeleverd telt niet") << "JA002" << 14 << QDate(2026, 12, 15) << 2 << 1;
        // The loan of 1 November fell due on the 15th of that month, the other one on 15 December.
        // On that last day one is late, a day after it both are.
        QTest::newRow("dag erna") << "JA002" << 14 << QDate(2026, 12, 16) << 2 << 2;
        QTest::newRow("niets ontleend") << "LE003" << 14 << QDate(2026, 12, 15) << 0 << 0;
        QTest::newRow("onbekend") << "XX999" << 14 << QDate(2026, 12, 15) << 0 << 0;
    }
    void aantallen()
    {
        QFETCH(QString, lid);
        QFETCH(int, termijn);
        QFETCH(QDate, dag);
        QFETCH(int, open);
        QFETCH(int, teLaat);
        QCOMPARE(opslag->aantalOpen(lid), open);
        // The period is used only for loans without a stored due date; a due date in the row goes
        // before it.
        QCOMPARE(opslag->aantalTeLaat(lid, termijn, dag), teLaat);
    }

    // The settings as the file's record set reads them: the same names, the same kinds of value, and
    // so the same answers from every getter.
    void instellingenZoalsHetBestand()
    {
        // Read straight from the library file, in the server half too: there the file is the
        // source of the copy, so it says what the server has to answer.
        Instellingen bestandsInst;
        bestandsInst.laad(*bestand);
        const QHash<QString, QVariant> rij = opslag->instellingen();
        QStringList namen = rij.keys(), verwacht;
        // The keys of a QHash come in no fixed order, so both lists of names are sorted before
        // they are compared.
        namen.sort();
        Recordset rs(*bestand);
        rs.open(QStringLiteral("SELECT * FROM tblInstellingen WHERE ID = 1"));
        for (int k = 0; k < rs.kolomAantal(); ++k)
            verwacht << rs.kolomNaam(k);
        verwacht.sort();
        QCOMPARE(namen, verwacht);
        for (const QString& k : namen) {
            const QVariant a = rij.value(k), b = bestandsInst.opgeslagen(k);
            // The type is compared separately because two QVariants of different number types can
            // be equal: an int 1 equals a double 1.0. Getters could then still give different
            // texts.
            QVERIFY2(a.isValid() == b.isValid() && a.typeId() == b.typeId() && a == b,
                     qPrintable(QStringLiteral("%1: %2 (%3) tegen %4 (%5)")
                                    .arg(k, a.toString(), QString::fromLatin1(a.typeName()), b.toString(),
                                         QString::fromLatin1(b.typeName()))));
            QCOMPARE(inst.tekst(k), bestandsInst.tekst(k));
        }
        // The length is given because the first byte is zero, where a plain C string would end.
        QCOMPARE(rij.value(QStringLiteral("Afbeelding")).toByteArray(), QByteArray("\x00\xff\x10", 3));
        // A NULL setting is an invalid QVariant and not an empty text.
        QCOMPARE(rij.value(QStringLiteral("Telefoon")), QVariant());
        QCOMPARE(inst.maxAantal(), 3);
        QCOMPARE(inst.maxVerlengingen(), 2);
        QCOMPARE(inst.uitleenTermijn(), 14);
        QCOMPARE(inst.afdrukken(), false);
        QCOMPARE(inst.muntTeken(), QStringLiteral("ANG"));
        QCOMPARE(inst.naam(), QStringLiteral("Bib 't Kasteel"));
        QCOMPARE(inst.lidgeld(), 2.5);
        QCOMPARE(inst.lidgeldTekst(), bestandsInst.lidgeldTekst());
        QCOMPARE(inst.logo(), bestandsInst.logo());
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(inst.boeteVoorStatus(i), bestandsInst.boeteVoorStatus(i));
            QCOMPARE(inst.lidgeldVoorStatus(i), bestandsInst.lidgeldVoorStatus(i));
        }
        // Index 0 stands for BoeteTB1, index 4 for BoeteTB5. One is stored as 1 and the other as
        // -1, and both count as set; index 3 is BoeteTB4, stored as 0.
        QCOMPARE(inst.boeteVoorStatus(0), true);
        QCOMPARE(inst.boeteVoorStatus(4), true);
        QCOMPARE(inst.boeteVoorStatus(3), false);
        for (int aard = 0; aard < 4; ++aard)
            QCOMPARE(inst.boetePerDag(aard), bestandsInst.boetePerDag(aard));
        // Index 2 is Boete3, the daily fine of 1 that a late DVD costs in inleveren.
        QCOMPARE(inst.boetePerDag(2), 1.0);
        for (const char* k : {"BoeteB", "BoeteC3", "BoeteD", "BoeteD4"})
            QCOMPARE(inst.toestandProcent(QString::fromLatin1(k)),
                     bestandsInst.toestandProcent(QString::fromLatin1(k)));
    }

    // --- Writing ---

    void nieuweLeningTeruggelezen()
    {
        LeningRij l;
        l.nummer = QStringLiteral("BOEK-0001");
        l.lidnummer = QStringLiteral("LE003");
        l.uitleenDatum = vandaag;
        // A single space is a value and has to come back as one, neither trimmed nor turned into
        // NULL.
        l.naamLid = QStringLiteral(" ");
        l.titel = QStringLiteral("De kat");
        l.aard = QString(); // empty stays empty (NULL)
        l.status = QStringLiteral("leerkracht");
        l.id = 4242;         // ignored
        l.ingeleverd = true; // a new loan is open
        // The unit is opened and closed by hand here and with Eenheid further down, so both ways
        // of writing are used.
        opslag->begin();
        const qint64 id = opslag->voegLeningToe(l);
        opslag->commit();
        QCOMPARE(id, qint64(6)); // after the loans that came along
        QCOMPARE(regel(opslag->lening(id)),
                 QStringLiteral("6|BOEK-0001|LE003| |De kat|<null>|leerkracht|2026-12-15|-|-|nee|0"));
        // Read past the interface, because an absent date must be stored as NULL: an empty text in
        // its place could look the same through regel().
        QCOMPARE(ruw(QStringLiteral("SELECT DatumTerug FROM tblTransacties WHERE Lidnummer = 'LE003'")),
                 QStringLiteral("<null>"));

        // The row is used again with a due date added; the id of 4242 still in it is ignored this
        // time too, and the loan gets 7.
        l.datumTerug = vandaag.addDays(14);
        Eenheid e(*opslag);
        const qint64 tweede = opslag->voegLeningToe(l);
        e.commit();
        QCOMPARE(regel(opslag->lening(tweede)).section(QLatin1Char('|'), 7, 8),
                 QStringLiteral("2026-12-15|2026-12-29"));
        QCOMPARE(tweede, qint64(7));
    }

    void leningGeslotenEnVerlengd()
    {
        Eenheid e(*opslag);
        // The number of renewals is written as given and not counted up: loan 2 had 1 and is given
        // 2. Working out the new number is up to the caller.
        opslag->verlengLening(2, QDate(2027, 1, 5), 2);
        // Closing sets the flag and the return date together and leaves the due date alone, which
        // stays empty for this loan.
        opslag->sluitLening(4, vandaag);
        e.commit();
        QCOMPARE(regel(opslag->lening(2)),
                 QStringLiteral(
                     "2|BOEK-0002|PE001|Peeters Anna|Het bos|<null>|leerling|2026-12-10|2027-01-05|-|nee|2"));
        QCOMPARE(regel(opslag->lening(4)),
                 QStringLiteral("4|CDCD-0002|JA002|<null>|Muziek|CD|<null>|2026-11-01|-|2026-12-15|ja|0"));
        // Stored as the file stores a flag.
        QCOMPARE(ruw(QStringLiteral("SELECT Ingeleverd FROM tblTransacties WHERE Nummer = 'CDCD-0002'")),
                 QStringLiteral("-1"));
        // Closed: typed with its dash, the number now finds the other open loan without one.
        QCOMPARE(opslag->openLeningVanGetypt(QStringLiteral("CDCD-0002")).value_or(0), qint64(5));
    }

    void uitgeleendGezet_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("uitgeleend");
        QTest::addColumn<QString>("opgeslagen");
        QTest::newRow("aan") << "BOEK-0001" << true << "-1";
        QTest::newRow("uit") << "DVDV-0001" << false << "0";
        // Writing the value a row already has must still succeed: the store may fail only when the
        // row is gone, not when nothing changed.
        QTest::newRow("blijft aan") << "BOEK-0002" << true << "-1";
    }
    void uitgeleendGezet()
    {
        QFETCH(QString, item);
        QFETCH(bool, uitgeleend);
        QFETCH(QString, opgeslagen);
        const auto voor = opslag->item(item);
        Eenheid e(*opslag);
        opslag->zetUitgeleend(voor->id, uitgeleend);
        e.commit();
        QCOMPARE(opslag->item(item)->uitgeleend, uitgeleend);
        // Looks at the stored number itself, because through the interface -1 and 1 could both
        // read as true, while the library keeps -1 for a set flag.
        QCOMPARE(ruw(QStringLiteral("SELECT Uitgeleend FROM tblBoeken WHERE Nummer = '%1'").arg(item)),
                 opgeslagen);
    }

    // Only the columns given change; the others keep what the store holds.
    void lidGewijzigd_data()
    {
        QTest::addColumn<QString>("lid");
        QTest::addColumn<LidWijziging>("wijziging");
        QTest::addColumn<QString>("verwacht");
        // Each field is optional and an empty one means leave the column alone. The reset with {}
        // between the rows keeps a field of one case from reaching the next.
        LidWijziging w;
        w.aantalOntleend = 2;
        QTest::newRow("aantal") << "JA002" << w << "2|JA002|Janssens|Jan|ouder|2|0|5|nee|nee|2026-11-01";
        w = {};
        // As a double this sum is slightly more than 0.3, and a store that wrote it as a rounded
        // text would lose the difference. The expected line shows 0.3, so lidGewijzigd compares
        // the number itself too.
        w.schuld = 0.1 + 0.2;
        QTest::newRow("schuld, tot op de bit")
            << "PE001" << w << "1|PE001|Peeters|Anna|leerling|7|0.3|0|nee|ja|2027-06-01";
        w = {};
        // A debt of 0 is a value to write, unlike an empty field: the 2.5 of LE003 has to become
        // 0.
        w.schuld = 0;
        w.betaald = true;
        QTest::newRow("betaald") << "LE003" << w << "3|LE003||<null>|leerkracht|0|0|0|ja|nee|-";
        w = {};
        w.betaald2 = true;
        w.datumVerlopen = QDate(2027, 11, 1);
        QTest::newRow("lidgeld") << "JA002" << w << "2|JA002|Janssens|Jan|ouder|-|0|5|nee|ja|2027-11-01";
        w = {};
        w.betaald2 = false;
        QTest::newRow("vlag uit") << "PE001" << w << "1|PE001|Peeters|Anna|leerling|7|0|0|nee|nee|2027-06-01";
        // A change with no fields set is accepted for a member that exists and leaves the row as
        // it was; geschrevenRijBestaatNietMeer covers the member that does not.
        QTest::newRow("niets") << "PE001" << LidWijziging{}
                               << "1|PE001|Peeters|Anna|leerling|7|0|0|nee|ja|2027-06-01";
    }
    void lidGewijzigd()
    {
        QFETCH(QString, lid);
        QFETCH(LidWijziging, wijziging);
        QFETCH(QString, verwacht);
        Eenheid e(*opslag);
        // The member is read for change in the same unit, and the id written to comes from that
        // read, as in a desk step: nobody can change the row between the read and the write.
        opslag->wijzigLid(opslag->lid(lid, Opslag::Lees::VoorWijziging)->id, wijziging);
        e.commit();
        QCOMPARE(regel(opslag->lid(lid)), verwacht);
        // QCOMPARE lets two doubles differ a little, so the exact check needs ==.
        if (wijziging.schuld) // to the bit, not merely close
            QVERIFY(opslag->lid(lid)->schuld == *wijziging.schuld);
        if (wijziging.betaald2)
            QCOMPARE(ruw(QStringLiteral("SELECT Betaald2 FROM tblLeden WHERE Lidnummer = '%1'").arg(lid)),
                     *wijziging.betaald2 ? QStringLiteral("-1") : QStringLiteral("0"));
    }

    void betalingBewaard()
    {
        Eenheid e(*opslag);
        // The 300 milliseconds are dropped: the time is stored as text to the second, as the
        // expected row shows.
        opslag->voegBetalingToe({QDateTime(vandaag, QTime(9, 5, 7, 300)), QStringLiteral("JA002"),
                                 QStringLiteral("Janssens Jan"), QStringLiteral("Boete"), 2.5});
        opslag->voegBetalingToe({QDateTime(vandaag, QTime(9, 6)), QStringLiteral("LE003"), QString(),
                                 QStringLiteral("Lidgeld"), 0.1 + 0.2});
        e.commit();
        // In SQL, joining with || gives NULL as soon as one part is NULL. That suits this payment,
        // which has all its fields; the empty name of the other one is therefore asked for
        // separately.
        QCOMPARE(
            ruw(QStringLiteral("SELECT Tijdstip || '|' || Lidnummer || '|' || NaamLid || '|' || Soort || "
                               "'|' || Bedrag FROM tblBetalingen WHERE Lidnummer = 'JA002'")),
            QStringLiteral("2026-12-15 09:05:07|JA002|Janssens Jan|Boete|2.5"));
        QCOMPARE(ruw(QStringLiteral("SELECT NaamLid FROM tblBetalingen WHERE Lidnummer = 'LE003'")),
                 QStringLiteral("<null>"));
        // Compares inside the database, so no conversion to text can hide a difference. The casts
        // make PostgreSQL add as doubles and not as exact decimals. A true answer reads as t on
        // the server and as 1 from the file.
        QCOMPARE(ruw(QStringLiteral("SELECT Bedrag = CAST(0.1 AS DOUBLE PRECISION) + CAST(0.2 AS DOUBLE "
                                    "PRECISION) FROM tblBetalingen WHERE Lidnummer = 'LE003'")),
                 pg ? QStringLiteral("t") : QStringLiteral("1"));
    }

    // A row gone before the step wrote it fails the step, on every write by id.
    void geschrevenRijBestaatNietMeer_data()
    {
        // The number chooses the write in the switch of the test. Cases 3 and 4 are the same call
        // with and without a field set: even a change without fields has to notice that the member
        // is gone.
        QTest::addColumn<int>("schrijf");
        QTest::newRow("sluiten") << 0;
        QTest::newRow("verlengen") << 1;
        QTest::newRow("uitgeleend") << 2;
        QTest::newRow("lid") << 3;
        QTest::newRow("lid zonder wijziging") << 4;
    }
    void geschrevenRijBestaatNietMeer()
    {
        QFETCH(int, schrijf);
        const QString voor = stand();
        LidWijziging w;
        if (schrijf == 3)
            w.schuld = 1;
        try {
            // The failure leaves this block, so the unit is rolled back by its destructor before
            // the state is compared below.
            Eenheid e(*opslag);
            switch (schrijf) {
            case 0:
                opslag->sluitLening(99, vandaag);
                break;
            case 1:
                opslag->verlengLening(99, vandaag, 1);
                break;
            case 2:
                opslag->zetUitgeleend(99, true);
                break;
            default:
                opslag->wijzigLid(99, w);
            }
            // Reached only when the write did not throw, so a store that silently wrote nothing
            // fails here.
            QFAIL("geschreven in een rij die er niet is");
        } catch (const Fout& f) {
            QCOMPARE(f.omschrijving(), QStringLiteral("De rij bestaat niet meer."));
        }
        QCOMPARE(stand(), voor);
    }

    void rollbackLaatNietsAchter()
    {
        const QString voor = stand();
        {
            // Uses each kind of write on a loan, an item, a member and a payment, and then leaves
            // the block without a commit. The destructor of Eenheid has to undo all of it.
            Eenheid e(*opslag);
            LeningRij l;
            l.nummer = QStringLiteral("BOEK-0001");
            l.lidnummer = QStringLiteral("PE001");
            l.uitleenDatum = vandaag;
            opslag->voegLeningToe(l);
            opslag->zetUitgeleend(1, true);
            opslag->sluitLening(1, vandaag);
            opslag->verlengLening(2, vandaag.addDays(30), 5);
            LidWijziging w;
            w.schuld = 99;
            w.aantalOntleend = 9;
            w.betaald = true;
            opslag->wijzigLid(1, w);
            opslag->voegBetalingToe(
                {Klok::nu(), QStringLiteral("PE001"), QString(), QStringLiteral("Boete"), 1});
            QVERIFY(opslag->inEenheid());
        }
        QVERIFY(!opslag->inEenheid());
        QCOMPARE(stand(), voor);
        opslag->begin();
        // The fields are filled by position: the first is the count, left alone here, and the
        // second the debt. The same is now undone with a rollback by hand.
        opslag->wijzigLid(1, LidWijziging{std::nullopt, 1.0});
        opslag->rollback();
        QCOMPARE(stand(), voor);
    }

    // The settings screen's texts stored typed as the file's columns, on both stores; a refusal writes
    // nothing.
    void instellingenBewaard_data()
    {
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("sql"); // reads the value back past the interface
        QTest::addColumn<QString>("verwacht");
        QTest::addColumn<int>("fout"); // 0: saved
        // The typed text has a decimal comma and the column holds a number. It is read back as
        // hundredths in a whole number, 25, so that both stores give the same text.
        QTest::newRow("bedrag met komma") << "Boete" << "0,25" << "SELECT CAST(Boete * 100 AS INTEGER)"
                                          << "25" << 0;
        QTest::newRow("geheel getal") << "Termijn" << "21" << "SELECT Termijn" << "21" << 0;
        QTest::newRow("vlag") << "BoeteTB4" << "-1" << "SELECT BoeteTB4" << "-1" << 0;
        QTest::newRow("tekst") << "Naam" << "Bib 'De Uil'" << "SELECT Naam" << "Bib 'De Uil'" << 0;
        // Refused by its range, so the old period of 14 stays. The next row is refused because a
        // text does not fit the column, which keeps its 1.
        QTest::newRow("buiten bereik") << "Termijn" << "400" << "SELECT Termijn" << "14" << int(FoutTypeConflict);
        QTest::newRow("past niet in de kolom") << "Logo" << "x" << "SELECT Logo" << "1" << int(FoutTypeConflict);
        // The column does not exist and cannot be read back, so another setting is read to show
        // that the row is unchanged.
        QTest::newRow("onbekende kolom") << "Bestaatniet" << "x" << "SELECT Naam" << "Bib 't Kasteel"
                                         << int(FoutKolomNietGevonden);
    }
    void instellingenBewaard()
    {
        QFETCH(QString, kolom);
        QFETCH(QString, tekst);
        QFETCH(QString, sql);
        QFETCH(QString, verwacht);
        QFETCH(int, fout);
        const QString voor = ruw(QStringLiteral("SELECT Wachtwoord FROM tblInstellingen"));
        // Only puts the edit aside in inst; nothing reaches the store before bewaar().
        inst.zetBewerking(kolom, tekst);
        int gekregen = 0;
        try {
            // A refused save also brings a new password and logo along, so that the checks below
            // can show that they were not written either. In the saved cases the password is
            // empty, which keeps the old one.
            inst.bewaar(*opslag, fout ? QStringLiteral("geheim") : QString(), QByteArray("\x01\x02", 2));
        } catch (const Fout& f) {
            gekregen = f.nummer();
        }
        QCOMPARE(gekregen, fout);
        QVERIFY(!opslag->inEenheid());
        QCOMPARE(ruw(sql + QStringLiteral(" FROM tblInstellingen WHERE ID = 1")), verwacht);
        // The logo and the password go with the edits, or not at all.
        QCOMPARE(ruw(QStringLiteral("SELECT CAST(length(Afbeelding) AS TEXT) FROM tblInstellingen")),
                 fout ? QStringLiteral("3") : QStringLiteral("2"));
        // Unchanged in both cases: after a save because the password given was empty, after a
        // refusal because nothing was written.
        QCOMPARE(ruw(QStringLiteral("SELECT Wachtwoord FROM tblInstellingen")), voor);
        // After a save the edit is no longer pending, and the value inst holds has the type the
        // store returns, not the text that was typed.
        if (!fout) {
            QVERIFY(!inst.heeftBewerking(kolom));
            QCOMPARE(inst.opgeslagen(kolom), opslag->instellingen().value(kolom));
        }
    }

    void wachtwoordBewaard()
    {
        // The stored value is a hash and is checked with klopt(), not by comparing texts. The
        // saves after it leave out the password and the logo, and both have to stay.
        inst.bewaar(*opslag, QStringLiteral("geheim"));
        const QString hash = ruw(QStringLiteral("SELECT Wachtwoord FROM tblInstellingen"));
        QVERIFY(Wachtwoord::klopt(QStringLiteral("geheim"), hash));
        // An empty one keeps it, and so does a settings row written without a logo.
        inst.bewaar(*opslag, QString());
        QCOMPARE(ruw(QStringLiteral("SELECT Wachtwoord FROM tblInstellingen")), hash);
        QCOMPARE(ruw(QStringLiteral("SELECT CAST(length(Afbeelding) AS TEXT) FROM tblInstellingen")),
                 QStringLiteral("3"));
    }

    // --- The catalogue on both stores ---

    // Every column of an item as the store holds it, read past the interface.
    QString itemKolommen(const QString& nummer)
    {
        // Joining with NULL gives NULL, so each column that can be empty goes through coalesce
        // first. The price is read in hundredths, as the stores may write a fraction differently.
        // An item that is not there gives an empty text.
        return ruw(QStringLiteral(
                       "SELECT Nummer || '|' || coalesce(Titel, '<null>') || '|' || coalesce(Aard, '<null>') || "
                       "'|' || coalesce(Auteur, '<null>') || '|' || coalesce(Uitgever, '<null>') || '|' || "
                       "coalesce(Genre, '<null>') || '|' || coalesce(CAST(CAST(Prijs * 100 AS INTEGER) AS TEXT), "
                       "'<null>') || '|' || coalesce(ISBN, '<null>') || '|' || CAST(Uitgeleend AS TEXT) || '|' || "
                       "coalesce(Taal, '<null>') || '|' || coalesce(Uitgever2, '<null>') || '|' || "
                       "coalesce(CAST(Aantal AS TEXT), '<null>') || '|' || "
                       "coalesce(CAST(InvoerDatum AS TEXT), '<null>') FROM tblBoeken WHERE Nummer = '%1'")
                       .arg(nummer));
    }

    void itemBewaard_data()
    {
        // Adding goes with an empty `oud`. When changing, `oud` names the row to change and
        // `nummer` the number it has to get, so two different values also renumber the item.
        QTest::addColumn<bool>("toevoegen");
        QTest::addColumn<QString>("oud");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<QString>("fout"); // empty: saved
        QTest::addColumn<QString>("verwacht"); // the row of `nummer` afterwards
        // The fields the test leaves unset show how they are stored: the author as a single space,
        // genre and ISBN as empty texts, Uitgever2 as NULL. A new item is not on loan (0), and
        // 12.5 reads as 1250.
        QTest::newRow("nieuw") << true << "" << "CCCC-0003" << "Drie" << 2 << ""
                               << "CCCC-0003|Drie|CD| |Uitgever||1250||0|nl|<null>|2|2026-12-15";
        // The screen's data carry no loan flag, so saving a lent item must keep the -1 that is
        // there.
        QTest::newRow("gewijzigd: het vlag blijft") << false << "DVDV-0001" << "DVDV-0001" << "Film 2" << 1 << ""
                                                    << "DVDV-0001|Film 2|CD| |Uitgever||1250||-1|nl|"
                                                       "<null>|1|2026-12-15";
        QTest::newRow("nieuw nummer") << false << "BOEK-0001" << "BOEK-0009" << "Negen" << 1 << ""
                                      << "BOEK-0009|Negen|CD| |Uitgever||1250||0|nl|<null>|1|2026-12-15";
        // An added number that is taken is refused, and the row that has it keeps its own title
        // and empty columns.
        QTest::newRow("nummer bestaat") << true << "" << "BOEK-0002" << "X" << 1
                                        << "Het item BOEK-0002 bestaat reeds."
                                        << "BOEK-0002|Het bos|<null>|<null>|<null>|<null>|1200|<null>|-1|<null>|"
                                           "<null>|<null>|<null>";
        // Renumbering onto another item's number is refused in the same way, so neither of the two
        // items changes.
        QTest::newRow("nieuw nummer bestaat") << false << "BOEK-0001" << "CDCD-0001" << "X" << 1
                                              << "Het item CDCD-0001 bestaat reeds."
                                              << "CDCD-0001|Liedjes|CD|<null>|<null>|<null>|500|<null>|0|<null>|"
                                                 "<null>|2|<null>";
        QTest::newRow("verdwenen") << false << "BOEK-9999" << "BOEK-9999" << "X" << 1
                                   << "Het item BOEK-9999 bestaat niet meer." << "";
        // One character over the limit of 50. The refusal comes as an outcome with a text, and the
        // row is not added.
        QTest::newRow("titel te lang") << true << "" << "CCCC-0003" << QString(51, QLatin1Char('t')) << 1
                                       << "De tekst van het veld 'Titel' is langer dan 50 tekens." << "";
        QTest::newRow("aantal past niet") << true << "" << "CCCC-0003" << "Drie" << 40000
                                          << "De waarde past niet bij het soort van het veld 'Aantal'." << "";
    }
    void itemBewaard()
    {
        QFETCH(bool, toevoegen);
        QFETCH(QString, oud);
        QFETCH(QString, nummer);
        QFETCH(QString, titel);
        QFETCH(int, aantal);
        QFETCH(QString, fout);
        QFETCH(QString, verwacht);
        Catalogus::Item item;
        item.nummer = nummer;
        item.titel = titel;
        item.aard = QStringLiteral("CD");
        item.uitgever = QStringLiteral("Uitgever");
        item.prijs = 12.5;
        item.taal = QStringLiteral("nl");
        item.aantal = aantal;
        item.invoerDatum = vandaag;
        const QString voor = stand();
        // The outcome is either done or a refusal with its text, so a refusal does not arrive here
        // as an exception.
        const Uitkomst<Gedaan> u = Catalogus(*opslag).bewaarItem(toevoegen, oud, item);
        QCOMPARE(u ? QString() : u.fout().omschrijving, fout);
        QVERIFY(!opslag->inEenheid());
        QCOMPARE(itemKolommen(nummer), verwacht);
        // A refusal leaves members, items and loans as they were. After a renumbering the old
        // number must be gone: the row moves and is not copied.
        if (!fout.isEmpty())
            QCOMPARE(stand(), voor);
        else if (nummer != oud && !oud.isEmpty())
            QCOMPARE(itemKolommen(oud), QString());
    }

    // All or none: the second item refused leaves the first unwritten too.
    void itemsInEenReeks()
    {
        Catalogus::Item a, b;
        a.nummer = QStringLiteral("EEEE-0001");
        b.nummer = QStringLiteral("EEEE-0002");
        // The third item repeats the number of the first, so the clash is with a row added in the
        // same unit. The index counts from 0, so 2 is the third, and the two before it are undone.
        auto u = Catalogus(*opslag).voegToeAlle({a, b, a});
        QVERIFY(!u);
        QCOMPARE(u.fout().index, std::size_t(2));
        QCOMPARE(u.fout().fout.soort, Weigering::NummerBestaat);
        QCOMPARE(itemKolommen(a.nummer), QString());
        // The same two numbers are accepted now, which they would not be if the refused series had
        // left a row behind.
        u = Catalogus(*opslag).voegToeAlle({a, b});
        QVERIFY(u);
        QCOMPARE(*u, std::size_t(2));
        QCOMPARE(Catalogus(*opslag).isUitgeleend(b.nummer), std::optional<bool>(false));
        QCOMPARE(Catalogus(*opslag).isUitgeleend(QStringLiteral("DVDV-0001")), std::optional<bool>(true));
        // Three answers are possible: lent, not lent, and empty for an item that does not exist.
        QCOMPARE(Catalogus(*opslag).isUitgeleend(QStringLiteral("XXXX-0000")), std::optional<bool>());
    }

    // Rows added one after another in one unit, one refused in between: each id is its own row's,
    // and the refused one is nowhere.
    void reeksMetEenWeigering()
    {
        ItemGegevens a;
        a.nummer = QStringLiteral("FFFF-0001");
        a.titel = QStringLiteral("Eerste");
        a.aard = QStringLiteral("BOEK");
        ItemGegevens teLang = a;
        teLang.nummer = QStringLiteral("FFFF-0002");
        // Longer than the 50 characters a title may have, so the store refuses this row.
        teLang.titel = QString(60, QLatin1Char('x'));
        ItemGegevens b = a;
        b.nummer = QStringLiteral("FFFF-0003");
        b.titel = QStringLiteral("Derde");
        qint64 idA = 0, idB = 0;
        {
            Eenheid e(*opslag);
            idA = opslag->voegItemToe(a);
            // A statement that fails makes PostgreSQL refuse the rest of its transaction unless it
            // goes back to a savepoint. The next row and the commit must work all the same, so a
            // refused row may not spoil the unit.
            QVERIFY_THROWS_EXCEPTION(Fout, opslag->voegItemToe(teLang));
            idB = opslag->voegItemToe(b);
            e.commit();
        }
        // Checks each id against its own row: the refused row in between must not shift the ids or
        // leave one behind for the next.
        QCOMPARE(opslag->itemMetId(idA)->nummer, a.nummer);
        QCOMPARE(opslag->itemMetId(idB)->titel, b.titel);
        QVERIFY(!opslag->item(teLang.nummer));
        // A unit rolled back takes its rows along; the next unit adds anew.
        {
            // Left without a commit, so the row goes. The block after it shows that adding still
            // works in a new unit and that the id given there belongs to the new row.
            Eenheid e(*opslag);
            a.nummer = QStringLiteral("FFFF-0004");
            opslag->voegItemToe(a);
        }
        QVERIFY(!opslag->item(QStringLiteral("FFFF-0004")));
        {
            Eenheid e(*opslag);
            a.nummer = QStringLiteral("FFFF-0005");
            const qint64 id = opslag->voegItemToe(a);
            e.commit();
            QCOMPARE(opslag->itemMetId(id)->nummer, a.nummer);
        }
    }

    // What the store holds when the unit runs decides: a lent item stays, another goes, once.
    void itemVerwijderd()
    {
        Catalogus c(*opslag);
        const qint64 lent = opslag->item(QStringLiteral("DVDV-0001"))->id;
        const qint64 vrij = opslag->item(QStringLiteral("BOEK-0001"))->id;
        // The loan flag in the store decides, not a copy the caller holds. The refusal leaves the
        // item in place.
        QCOMPARE(c.verwijder(lent).soort, Verwijdering::Geweigerd);
        QVERIFY(opslag->item(QStringLiteral("DVDV-0001")));
        QCOMPARE(c.verwijder(vrij).soort, Verwijdering::Verwijderd);
        QVERIFY(!opslag->item(QStringLiteral("BOEK-0001")));
        // The same id a second time: no row is left to delete, which is an outcome of its own and
        // not a failure of the database.
        const Verwijdering weg = c.verwijder(vrij);
        QCOMPARE(weg.soort, Verwijdering::Verdwenen);
        QCOMPARE(weg.omschrijving, QStringLiteral("Deze gegevens bestaan niet meer in de database."));
        // A table name cannot be passed to SQL as a bound value, so the name itself has to be
        // checked. An unknown one comes back from VerwijderRij as a database outcome and from the
        // store directly as a Fout. No unit may stay open after either.
        QCOMPARE(VerwijderRij(*opslag, QStringLiteral("tblBoeken; DROP TABLE tblLeden"), 1).soort,
                 Verwijdering::Database);
        QVERIFY_THROWS_EXCEPTION(Fout, opslag->verwijder(QStringLiteral("pg_class"), 1));
        QVERIFY(!opslag->inEenheid());
    }

    // --- The member register on both stores ---

    // Every column of a member as the store holds it, the photo by its length.
    QString lidKolommen(const QString& nummer)
    {
        // Two groups: text columns as they are, then numbers, dates and the photo's length cast to
        // text first. In PostgreSQL coalesce needs one type for both its values, so '<null>'
        // cannot stand beside a number. The order here is the order of the expected lines.
        QStringList delen;
        for (const char* k : {"Naam", "Voornaam", "Status", "Geboren", "Geslacht", "Adres", "Postcode",
                              "Woonplaats", "Telefoon", "EMail"})
            delen << QStringLiteral("coalesce(%1, '<null>')").arg(QLatin1String(k));
        for (const char* k : {"CAST(InvoerDatum AS TEXT)", "CAST(AantalOntleend AS TEXT)",
                              "CAST(CAST(Schuld * 100 AS INTEGER) AS TEXT)", "CAST(Betaald AS TEXT)",
                              "CAST(CAST(Lidgeld * 100 AS INTEGER) AS TEXT)", "CAST(Betaald2 AS TEXT)",
                              "CAST(DatumVerlopen AS TEXT)", "CAST(length(Foto) AS TEXT)"})
            delen << QStringLiteral("coalesce(%1, '<null>')").arg(QLatin1String(k));
        return ruw(QStringLiteral("SELECT Lidnummer || '|' || %1 FROM tblLeden WHERE Lidnummer = '%2'")
                       .arg(delen.join(QStringLiteral(" || '|' || ")), nummer));
    }

    void lidBewaard_data()
    {
        QTest::addColumn<QString>("oud"); // empty: a new member
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<int>("foto"); // bytes; -1: none given
        QTest::addColumn<QString>("fout"); // empty: saved
        QTest::addColumn<QString>("verwacht"); // the row of `nummer` afterwards
        // Typed in small letters, stored in capitals. A student pays the fee of 2.5 from the
        // settings, which reads as 250 in hundredths, and the membership then runs a year, to 15
        // December 2027.
        QTest::newRow("nieuw, lidgeld ontvangen")
            << "" << "st004" << "student" << "Smet" << "Dorp 1" << 3 << ""
            << "ST004|Smet|Ann|student||Vrouwelijk|Dorp 1|2000|Gent||a@b.be|2026-12-15|0|0|0|250|-1|"
               "2027-12-15|3";
        // No fee is due for this status: the amount is 0, the flag is still set, and the end date
        // is the day of entry.
        QTest::newRow("nieuw zonder lidgeld")
            << "" << "ST004" << "leerling" << "Smet" << "Dorp 1" << -1 << ""
            << "ST004|Smet|Ann|leerling||Vrouwelijk|Dorp 1|2000|Gent||a@b.be|2026-12-15|0|0|0|0|-1|"
               "2026-12-15|<null>";
        // Saving an existing member takes over the name and address but not everything offered:
        // the status stays leerkracht and the sex stays empty. The debt of 2.5 and the payment
        // flags stay as well.
        QTest::newRow("gewijzigd, foto blijft")
            << "LE003" << "LE003" << "student" << "Smet" << "Dorp 1" << -1 << ""
            << "LE003|Smet|Ann|leerkracht||<null>|Dorp 1|2000|Gent||a@b.be|2026-12-15|0|250|-1|0|"
               "0|<null>|<null>";
        // Here the number changes too, which is allowed because LE003 has no loans open. The photo
        // of 5 bytes is stored with it.
        QTest::newRow("gewijzigd met foto, nieuw nummer")
            << "LE003" << "LE009" << "student" << "Smet" << "Dorp 1" << 5 << ""
            << "LE009|Smet|Ann|leerkracht||<null>|Dorp 1|2000|Gent||a@b.be|2026-12-15|0|250|-1|0|"
               "0|<null>|5";
        QTest::newRow("nummer bestaat") << "" << "JA002" << "student" << "Smet" << "Dorp 1" << -1
                                        << BestaatReedsTekst(QStringLiteral("JA002"))
                                        << "JA002|Janssens|Jan|ouder|<null>|<null>|<null>|<null>|<null>|<null>|"
                                           "<null>|<null>|<null>|<null>|0|500|0|2026-11-01|<null>";
        // The two open loans carry the number PE001, so a new number would cut them off from their
        // member. The refusal rests on the open loans.
        QTest::newRow("items in bezit") << "PE001" << "PE009" << "student" << "Smet" << "Dorp 1" << -1
                                        << "Het lidnummer van PE001 kan niet veranderen zolang dit lid nog "
                                           "items in bezit heeft."
                                        << "";
        QTest::newRow("verdwenen") << "XX999" << "XX999" << "student" << "Smet" << "Dorp 1" << -1
                                   << "Het lid XX999 bestaat niet meer." << "";
        QTest::newRow("veld leeg") << "" << "ST004" << "student" << "Smet" << "" << -1
                                   << "Het veld Adres moet ingevuld zijn." << "";
        QTest::newRow("naam te lang") << "" << "ST004" << "student" << QString(21, QLatin1Char('n')) << "Dorp 1"
                                      << -1 << "De tekst van het veld 'Naam' is langer dan 20 tekens." << "";
        // One byte over the largest photo allowed. The name and address offered with it are not
        // written either, so the row comes back exactly as it was.
        QTest::newRow("foto te groot") << "LE003" << "LE003" << "student" << "Smet" << "Dorp 1"
                                       << int(Recordset::GrootsteAfbeelding + 1)
                                       << Recordset::afbeeldingTeGroot(Recordset::GrootsteAfbeelding + 1)
                                       << "LE003||<null>|leerkracht|<null>|<null>|<null>|<null>|<null>|<null>|"
                                          "<null>|<null>|0|250|-1|0|0|<null>|<null>";
    }
    void lidBewaard()
    {
        QFETCH(QString, oud);
        QFETCH(QString, nummer);
        QFETCH(QString, status);
        QFETCH(QString, naam);
        QFETCH(QString, adres);
        QFETCH(int, foto);
        QFETCH(QString, fout);
        QFETCH(QString, verwacht);
        // Filled by position, so the order has to follow the struct. The date of birth is the
        // input mask left blank, which is stored as an empty text.
        Ledenregister::Gegevens g{nummer, naam, QStringLiteral("Ann"), status, QStringLiteral("__-__-____"),
                                  QStringLiteral("Vrouwelijk"), adres, QStringLiteral("2000"),
                                  QStringLiteral("Gent"), QString(), QStringLiteral("a@b.be"), vandaag};
        // No photo is an empty optional and means keep the one there is, which is not the same as
        // a photo without bytes.
        const Ledenregister::Foto bytes =
            foto < 0 ? Ledenregister::Foto() : Ledenregister::Foto(QByteArray(foto, 'f'));
        const QString voor = stand();
        Ledenregister reg(*opslag);
        QString gekregen;
        if (oud.isEmpty()) {
            // The true says that the fee was received. Whether an amount is due still depends on
            // the status, so only the student gets a receipt.
            const auto u = reg.voegToe(g, inst, vandaag, true, bytes);
            gekregen = u ? QString() : u.fout().omschrijving;
            // A fee received gets its receipt; no fee, none.
            if (u)
                QCOMPARE(u->bon.isEmpty(), status != QLatin1String("student"));
        } else {
            const auto u = reg.wijzig(oud, g, bytes);
            gekregen = u ? QString() : u.fout().omschrijving;
        }
        QCOMPARE(gekregen, fout);
        QVERIFY(!opslag->inEenheid());
        // Numbers are stored in capitals, so the row of "st004" has to be looked up as ST004.
        QCOMPARE(lidKolommen(nummer.toUpper()), verwacht);
        if (!fout.isEmpty())
            QCOMPARE(stand(), voor);
    }

    // What deleting a member would leave open, and deleting it: its loans keep its number.
    void lidVerwijderd()
    {
        Ledenregister reg(*opslag);
        // Counts the open loans, 2, and not the stored count of 7.
        QCOMPARE(reg.bijVerwijderen(QStringLiteral("PE001")).waarde(),
                 QStringList{QStringLiteral("Dit lid heeft nog 2 item(s) in bezit.")});
        QCOMPARE(reg.bijVerwijderen(QStringLiteral("LE003")).waarde(),
                 QStringList{QStringLiteral("Dit lid heeft nog een schuld van 2,5.")});
        // An unknown member leaves nothing open, so the list is empty; it is not a failure.
        QCOMPARE(reg.bijVerwijderen(QStringLiteral("XX999")).waarde(), QStringList());
        const qint64 id = opslag->lid(QStringLiteral("PE001"))->id;
        QVERIFY(bool(VerwijderRij(*opslag, QStringLiteral("tblLeden"), id)));
        QVERIFY(!opslag->lid(QStringLiteral("PE001")));
        // The loans are not deleted with the member and can still be counted under its number.
        QCOMPARE(opslag->aantalOpen(QStringLiteral("PE001")), 2);
        QCOMPARE(VerwijderRij(*opslag, QStringLiteral("tblLeden"), id).soort, Verwijdering::Verdwenen);
    }

    // All or none, as the import adds members.
    void ledenInEenReeks()
    {
        Ledenregister::Gegevens a{QStringLiteral("ST004"), QStringLiteral("Smet"), QStringLiteral("Ann"),
                                  QStringLiteral("student"), QString(), QString(), QStringLiteral("Dorp 1"),
                                  QStringLiteral("2000"), QStringLiteral("Gent"), QString(), QString(), vandaag};
        Ledenregister::Gegevens b = a;
        b.lidnummer = QStringLiteral("ST005");
        // The second and third have the same number, so the third (index 2, counted from 0) is
        // refused and the first two are undone with it.
        const auto u = Ledenregister(*opslag).voegToeAlle({a, b, b}, inst, vandaag, false);
        QVERIFY(!u);
        QCOMPARE(u.fout().index, std::size_t(2));
        QCOMPARE(u.fout().fout.soort, LidFout::NummerBestaat);
        QVERIFY(!opslag->lid(QStringLiteral("ST004")));
        // The same two members are now accepted, so the refused series left nothing behind.
        QCOMPARE(*Ledenregister(*opslag).voegToeAlle({a, b}, inst, vandaag, false), std::size_t(2));
        // The series is added with false for the fee received, so the flag for it is not set.
        QCOMPARE(opslag->lid(QStringLiteral("ST005"))->betaald2, false);
    }

    // --- The desk engine on both stores ---

    void lenen()
    {
        // Two open loans now (the stored count says 7): this one makes three, the maximum.
        const auto u = balie().leen(QStringLiteral("PE001"), QStringLiteral("BOEK-0001"), vandaag);
        QVERIFY2(u, qPrintable(u ? QString() : u.fout().omschrijving));
        QCOMPARE(u->aantalOntleend, 3);
        // Fourteen days from 15 December, the period in the settings.
        QCOMPARE(u->datumTerug, QDate(2026, 12, 29));
        const qint64 id = opslag->openLeningVanGetypt(QStringLiteral("BOEK-0001")).value_or(0);
        QCOMPARE(regel(opslag->lening(id)),
                 QStringLiteral(
                     "6|BOEK-0001|PE001|Peeters Anna|De kat|BOEK|leerling|2026-12-15|2026-12-29|-|nee|0"));
        QCOMPARE(opslag->item(QStringLiteral("BOEK-0001"))->uitgeleend, true);
        // The wrong count of 7 is replaced by the counted 3, so a desk step repairs the stored
        // number.
        QCOMPARE(opslag->lid(QStringLiteral("PE001"))->aantalOntleend, std::optional<int>(3));
        QCOMPARE(ruw(QStringLiteral("SELECT Uitgeleend FROM tblBoeken WHERE Nummer = 'BOEK-0001'")),
                 QStringLiteral("-1"));
    }

    void lenenGeweigerd_data()
    {
        QTest::addColumn<QString>("lid");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("soort");
        QTest::newRow("onbekend lid") << "XX999"
                                      << "BOEK-0001" << 3 << int(BalieFout::LidOnbekend);
        QTest::newRow("onbekend item") << "LE003"
                                       << "BOEK-9999" << 3 << int(BalieFout::ItemOnbekend);
        QTest::newRow("item al uitgeleend") << "LE003"
                                            << "DVDV-0001" << 3 << int(BalieFout::ItemUitgeleend);
        // PE001 has two loans open, so a maximum of 2 refuses a third. With the 3 from the
        // settings the same loan goes through in lenen().
        QTest::newRow("maximum bereikt") << "PE001"
                                         << "BOEK-0001" << 2 << int(BalieFout::MaximumBereikt);
    }
    void lenenGeweigerd()
    {
        QFETCH(QString, lid);
        QFETCH(QString, item);
        QFETCH(int, maximum);
        QFETCH(int, soort);
        // The maximum is only an edit in memory and is not saved. The engine works with it all the
        // same, so the store does not change and stand() can be compared.
        inst.zetBewerking(QStringLiteral("MaxAantal"), QString::number(maximum));
        const QString voor = stand();
        const auto u = balie().leen(lid, item, vandaag);
        QVERIFY(!u);
        QCOMPARE(int(u.fout().soort), soort);
        QCOMPARE(stand(), voor);
    }

    void inleveren_data()
    {
        // The first row worked out: due on 4 December and returned on the 15th is 11 days, at 1 a
        // day 11. Condition 2 costs 50 percent of the price of 20, so 10. The debt goes from 0 to
        // 21, and one of two loans stays open.
        QTest::addColumn<qint64>("lening");
        QTest::addColumn<int>("toestand");
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("boetes"); // days late | late fine | condition fine
        QTest::addColumn<QString>("lid");    // the member's open loans | debt afterwards
        // A DVD 11 days late at 1 a day for a leerling, heavily damaged: half its price of 20.
        QTest::newRow("te laat en beschadigd") << qint64(1) << 2 << QDate(2026, 12, 15) << "11|11|10"
                                               << "1|21";
        // Sixteen days after the due date at 1 a day, without damage. The date handed in counts,
        // not the clock, which stands at 15 December.
        QTest::newRow("later ingeleverd") << qint64(1) << 0 << QDate(2026, 12, 20) << "16|16|0"
                                          << "1|16";
        // Due 14 days after it was lent (no due date stored); the loan keeps no status: no late fine.
        QTest::newRow("zonder vervaldatum en status") << qint64(4) << 0 << QDate(2026, 12, 15) << "30|0|0"
                                                      << "1|0";
        // Returned on the due date itself, so zero days late.
        QTest::newRow("op tijd") << qint64(5) << 0 << QDate(2026, 12, 15) << "0|0|0"
                                 << "1|0";
    }
    void inleveren()
    {
        QFETCH(qint64, lening);
        QFETCH(int, toestand);
        QFETCH(QDate, datum);
        QFETCH(QString, boetes);
        QFETCH(QString, lid);
        // Copied before the return, to know which item and which member have to be checked
        // afterwards.
        const LeningRij rij = *opslag->lening(lening);
        const auto i = balie().leverIn(lening, toestand, datum);
        QVERIFY2(i, qPrintable(i ? QString() : i.fout().omschrijving));
        QCOMPARE(
            QStringLiteral("%1|%2|%3").arg(i->boetes.dagenTeLaat).arg(i->boetes.laat).arg(i->boetes.toestand),
            boetes);
        QCOMPARE(QStringLiteral("%1|%2").arg(i->aantalOntleend).arg(i->schuld), lid);
        const auto na = opslag->lening(lening);
        QVERIFY(na->ingeleverd);
        QCOMPARE(na->datumIngeleverd, datum);
        QCOMPARE(opslag->item(rij.nummer)->uitgeleend, false);
        const auto l = opslag->lid(rij.lidnummer);
        // What the engine reports and what the store holds must be the same, for the count as well
        // as the debt.
        QCOMPARE(QStringLiteral("%1|%2").arg(g(l->aantalOntleend)).arg(l->schuld), lid);
        QVERIFY(l->schuld == i->schuld);
        // Returned once: a second time is refused and changes nothing.
        const QString voor = stand();
        // Without this refusal a second click would charge the fines again.
        QCOMPARE(balie().leverIn(lening, toestand, datum).fout().soort, BalieFout::LeningIngeleverd);
        QCOMPARE(stand(), voor);
    }

    void boeteBetalen_data()
    {
        QTest::addColumn<double>("ontvangen");
        QTest::addColumn<QString>("daarna"); // debt | paid
        QTest::addColumn<QString>("kasboek");
        QTest::newRow("een deel") << 1.25 << "2.25|nee"
                                  << "Boete|1.25";
        QTest::newRow("alles") << 3.5 << "0|ja"
                               << "Boete|3.5";
        // Of the 5 received only the 3.5 owed is booked: the debt stops at 0, and the payment
        // holds what was due and not what was handed over.
        QTest::newRow("te veel: geen wisselgeld") << 5.0 << "0|ja"
                                                  << "Boete|3.5";
    }
    void boeteBetalen()
    {
        QFETCH(double, ontvangen);
        QFETCH(QString, daarna);
        QFETCH(QString, kasboek);
        {
            // JA002 starts with an empty debt, so a debt of 3.5 is put in first, in a unit of its
            // own that is finished before the engine opens one.
            Eenheid e(*opslag);
            opslag->wijzigLid(2, LidWijziging{std::nullopt, 3.5});
            e.commit();
        }
        const auto b = balie().betaalBoete(QStringLiteral("JA002"), ontvangen);
        QVERIFY(b);
        QCOMPARE(b->schuldVoor, 3.5);
        const auto l = opslag->lid(QStringLiteral("JA002"));
        QCOMPARE(QStringLiteral("%1|%2").arg(l->schuld).arg(j(l->betaald)), daarna);
        // Compared exactly: the remaining debt shown to the desk is the one stored.
        QVERIFY(l->schuld == b->nogTeBetalen);
        QCOMPARE(
            ruw(QStringLiteral("SELECT Soort || '|' || Bedrag FROM tblBetalingen WHERE Lidnummer = 'JA002'")),
            kasboek);
    }

    void boeteBetalenGeweigerd()
    {
        const QString voor = stand();
        // LE003 does owe 2.5, so it is the negative amount that is refused here. PE001 owes
        // nothing, which refuses a good amount.
        QCOMPARE(balie().betaalBoete(QStringLiteral("LE003"), -1).fout().soort, BalieFout::BedragOngeldig);
        QCOMPARE(balie().betaalBoete(QStringLiteral("PE001"), 1).fout().soort, BalieFout::NietsVerschuldigd);
        QCOMPARE(balie().betaalBoete(QStringLiteral("XX999"), 1).fout().soort, BalieFout::LidOnbekend);
        QCOMPARE(stand(), voor);
    }

    // Never paid: marked paid. Then its date has passed: moved on a year. Then nothing is due.
    void lidgeldBetalen()
    {
        QStringList na;
        // The first round only sets the flag and leaves the end date of 1 November 2026. That date
        // is before today, so the second round finds the fee due again and moves the date to 1
        // November 2027. Each round costs 5.
        for (int keer = 0; keer < 2; ++keer) {
            const auto b = balie().betaalLidgeld(QStringLiteral("JA002"), vandaag);
            QVERIFY(b);
            QCOMPARE(b->lidgeld, 5.0);
            const auto l = opslag->lid(QStringLiteral("JA002"));
            QCOMPARE(l->datumVerlopen, b->datumVerlopen);
            na << regel(l);
        }
        QCOMPARE(na, (QStringList{"2|JA002|Janssens|Jan|ouder|-|0|5|nee|ja|2026-11-01",
                                  "2|JA002|Janssens|Jan|ouder|-|0|5|nee|ja|2027-11-01"}));
        const QString voor = stand();
        QCOMPARE(balie().betaalLidgeld(QStringLiteral("JA002"), vandaag).fout().soort,
                 BalieFout::NietsVerschuldigd);
        // Paid, and valid until 1 June 2027, so nothing is due for this member from the start.
        QCOMPARE(balie().betaalLidgeld(QStringLiteral("PE001"), vandaag).fout().soort,
                 BalieFout::NietsVerschuldigd);
        QCOMPARE(stand(), voor);
        // Two payments of 5, one for each round; the refused third did not add one.
        QCOMPARE(ruw(QStringLiteral("SELECT count(*) || '|' || CAST(sum(Bedrag) AS INTEGER) FROM "
                                    "tblBetalingen WHERE Soort = 'Lidgeld'")),
                 QStringLiteral("2|10"));
    }

    void verlengen_data()
    {
        QTest::addColumn<QList<qint64>>("leningen"); // renewed in this order; the last one's outcome counts
        QTest::addColumn<int>("soort");              // -1: renewed
        QTest::addColumn<QString>("verwacht");       // the loan afterwards
        QTest::newRow("met vervaldatum")
            << QList<qint64>{5} << -1
            << "5|CDCD0002|JA002|Janssens Jan|Andere|CD|ouder|2026-12-01|2026-12-29|-|nee|1";
        // The new due date counts from today, 15 December plus 14 days, and not from the old one:
        // lent on the 10th, this loan would have been due on the 24th. It now gets a stored due
        // date.
        QTest::newRow("zonder vervaldatum")
            << QList<qint64>{2} << -1
            << "2|BOEK-0002|PE001|Peeters Anna|Het bos|<null>|leerling|2026-12-10|"
               "2026-12-29|-|nee|2";
        // Due on 4 December, so already late: a renewal is refused and would not clear the fine.
        QTest::newRow("te laat")
            << QList<qint64>{1} << int(Weigering::LeningTeLaat)
            << "1|DVDV-0001|PE001|Peeters Anna|Film|DVD|leerling|2026-11-20|2026-12-04|-|nee|0";
        // Loan 2 starts with one renewal and the maximum is 2. The first call brings it to 2, the
        // second is refused, and the due date of the first stays.
        QTest::newRow("maximum verlengd")
            << QList<qint64>{2, 2} << int(Weigering::MaxVerlengd)
            << "2|BOEK-0002|PE001|Peeters Anna|Het bos|<null>|leerling|2026-12-10|"
               "2026-12-29|-|nee|2";
        QTest::newRow("ingeleverd")
            << QList<qint64>{3} << int(Weigering::LeningIngeleverd)
            << "3|CDCD-0001|JA002|Janssens Jan|Liedjes|CD|ouder|2026-10-01|2026-10-15|"
               "2026-10-10|ja|0";
    }
    void verlengen()
    {
        QFETCH(QList<qint64>, leningen);
        QFETCH(int, soort);
        QFETCH(QString, verwacht);
        // Optional because there is no outcome before the first call. Each call replaces the one
        // before, so the last one is checked.
        std::optional<Uitkomst<Balie::Verlenging>> u;
        for (qint64 id : leningen)
            u = balie().verleng(id, vandaag);
        QCOMPARE(u->gelukt() ? -1 : int(u->fout().soort), soort);
        QCOMPARE(regel(opslag->lening(leningen.last())), verwacht);
    }

    void allesVerlengen()
    {
        // One refusal does not stop the others. Loan 5 is due today and is renewed; loan 4, lent
        // on 1 November, was due on the 15th and is refused with its reason. The whole still
        // counts as a success.
        const auto u = balie().verlengAlles(QStringLiteral("JA002"), vandaag);
        QVERIFY(u);
        QCOMPARE(u->verlengd.size(), 1);
        QCOMPARE(u->verlengd.first().id, qint64(5));
        QCOMPARE(u->geweigerd.size(), 1);
        QCOMPARE(u->geweigerd.first().id, qint64(4));
        QCOMPARE(u->geweigerd.first().reden.soort, Weigering::LeningTeLaat);
        QCOMPARE(opslag->lening(5)->verlengd, 1);
        QCOMPARE(opslag->lening(4)->verlengd, 0);
    }

    // --- Two desks on the server ---

    // Desk A holds a row in an open unit while desk B's step needs it: B waits until A commits and
    // then works from what A wrote, so neither writes over the other.
    //  - a payment at B waits for A's return, and takes the money off the debt A's return made;
    //  - a loan at B of the item A is lending waits, and is then refused: the item is lent.
    void tweeBaliesWachtenOpElkaar_data()
    {
        QTest::addColumn<bool>("lenen");
        QTest::newRow("betalen na een inlevering") << false;
        QTest::newRow("lenen van hetzelfde item") << true;
    }
    void tweeBaliesWachtenOpElkaar()
    {
        QFETCH(bool, lenen);
        if (!pg)
            QSKIP(
                "Twee verbindingen op een bibliotheek: de server; een bestand laat maar een schrijver toe.");
        auto b = tweedeBalie();
        QVERIFY(b);
        // Desk B reads the settings through its own connection, so the two desks share no object
        // that both threads would use.
        Instellingen instB;
        instB.laad(*b);
        // The number of B's session on the server, by which the watcher finds it. It is asked
        // before the thread starts, as B's connection is in use from then on.
        const qint64 pidB = b->verbinding().voerUit(QStringLiteral("SELECT pg_backend_pid()")).getal(0, 0);
        // A third connection, since A is in a unit and B will be waiting.
        Pg::Verbinding kijker;
        QVERIFY(kijker.open(connectie()));

        opslag->begin();
        if (lenen) {
            // The item is locked and marked as lent but not committed, so B cannot yet know how
            // this will end.
            const auto item = opslag->item(QStringLiteral("BOEK-0001"), Opslag::Lees::VoorWijziging);
            opslag->zetUitgeleend(item->id, true);
        } else {
            // Only the lock for now. The new debt is written once B waits, so B can only know it
            // by reading the row after A's commit.
            opslag->lid(QStringLiteral("JA002"), Opslag::Lees::VoorWijziging);
        }
        // Read by this thread while B may still be running, hence atomic. The two results below
        // are plain values, because they are read only after the join.
        std::atomic<bool> klaar{false};
        std::optional<Weigering> weigering;
        std::optional<Balie::Betaling> betaling;
        // The checks stay out of this thread: it only stores what happened, and the test judges it
        // after the join.
        std::thread balieB([&] {
            Balie balie(*b, instB);
            if (lenen) {
                const auto u = balie.leen(QStringLiteral("LE003"), QStringLiteral("BOEK-0001"), vandaag);
                if (!u)
                    weigering = u.fout();
            } else {
                const auto u = balie.betaalBoete(QStringLiteral("JA002"), 3);
                if (u)
                    betaling = *u;
                else
                    weigering = u.fout();
            }
            klaar = true;
        });
        // B is seen waiting for A's lock; polled, not timed.
        bool wacht = false;
        QDeadlineTimer tijd(60000);
        while (!wacht && !tijd.hasExpired()) {
            // A session that waits for nothing has a NULL there, which coalesce turns into false.
            // The server writes a true as t.
            wacht = kijker
                        .voerUit(QStringLiteral("SELECT coalesce(wait_event_type = 'Lock', false) FROM "
                                                "pg_stat_activity WHERE pid = $1"),
                                 {Pg::Waarde::getal(pidB)})
                        .tekst(0, 0) == QLatin1String("t");
            if (!wacht)
                QThread::msleep(5);
        }
        // Taken before A commits. If B were finished by now, it would not have waited for the
        // lock.
        const bool klaarVoorCommit = klaar;
        // Member 2 is JA002. While B waits the debt becomes 5, as after a return with a fine.
        if (!lenen)
            opslag->wijzigLid(2, LidWijziging{std::nullopt, 5.0});
        opslag->commit();
        // Joined before the first check: a failing QVERIFY leaves the function, and destroying a
        // thread that was not joined ends the whole program.
        balieB.join();

        QVERIFY(wacht);
        QVERIFY(!klaarVoorCommit);
        if (lenen) {
            QVERIFY(weigering);
            QCOMPARE(weigering->soort, Weigering::ItemUitgeleend);
            QCOMPARE(opslag->aantalOpen(QStringLiteral("LE003")), 0);
        } else {
            QVERIFY2(betaling, qPrintable(weigering ? weigering->omschrijving : QString()));
            // B has seen the 5 that A wrote while B was waiting, and 5 less the 3 paid is 2. Had B
            // kept an earlier reading, the fine would be lost.
            QCOMPARE(betaling->schuldVoor, 5.0);
            QCOMPARE(betaling->nogTeBetalen, 2.0);
            QCOMPARE(opslag->lid(QStringLiteral("JA002"))->schuld, 2.0);
            QCOMPARE(ruw(QStringLiteral(
                         "SELECT Soort || '|' || Bedrag FROM tblBetalingen WHERE Lidnummer = 'JA002'")),
                     QStringLiteral("Boete|3"));
        }
    }

    // Two units that each wait for the other (locking against the order the desk keeps): the server
    // ends one of them with a Dutch failure; after its rollback both desks work on.
    void eenImpasseBeeindigtEenVanBeide()
    {
        if (!pg)
            QSKIP("Twee verbindingen op een bibliotheek: de server.");
        auto b = tweedeBalie();
        QVERIFY(b);
        // This time A is the one that will wait, so its session is the one to watch; the number is
        // asked before its unit opens.
        const qint64 pidA = pg->verbinding().voerUit(QStringLiteral("SELECT pg_backend_pid()")).getal(0, 0);
        Pg::Verbinding kijker;
        QVERIFY(kijker.open(connectie()));
        opslag->begin();
        b->begin();
        // Each desk holds one member; each then asks for the other's. Neither wait can end by
        // itself.
        opslag->lid(QStringLiteral("PE001"), Opslag::Lees::VoorWijziging);
        b->lid(QStringLiteral("JA002"), Opslag::Lees::VoorWijziging);
        std::optional<QString> foutA, foutB;
        // Runs in a thread because the call blocks. Until the join this thread uses only b and
        // kijker, so A's connection stays with the other one.
        std::thread balieA([&] {
            try {
                opslag->lid(QStringLiteral("JA002"), Opslag::Lees::VoorWijziging);
            } catch (const Fout& f) {
                foutA = f.omschrijving();
            }
        });
        bool wacht = false;
        QDeadlineTimer tijd(60000);
        while (!wacht && !tijd.hasExpired()) {
            wacht = kijker
                        .voerUit(QStringLiteral("SELECT coalesce(wait_event_type = 'Lock', false) FROM "
                                                "pg_stat_activity WHERE pid = $1"),
                                 {Pg::Waarde::getal(pidA)})
                        .tekst(0, 0) == QLatin1String("t");
            if (!wacht)
                QThread::msleep(5);
        }
        try {
            // Asked only after A was seen waiting, so this closes the circle. PostgreSQL then ends
            // one of the two, and which one is not fixed, so both sides catch the failure.
            b->lid(QStringLiteral("PE001"), Opslag::Lees::VoorWijziging);
        } catch (const Fout& f) {
            foutB = f.omschrijving();
        }
        balieA.join();
        // Both are needed: the unit that failed accepts nothing more until it is rolled back, and
        // the other still holds its locks.
        opslag->rollback();
        b->rollback();

        QVERIFY(wacht);
        // Exactly one fails. With none there was no deadlock; with two the server would have ended
        // more than needed.
        QCOMPARE(int(foutA.has_value()) + int(foutB.has_value()), 1);
        const QString fout = foutA.value_or(foutB.value_or(QString()));
        QVERIFY2(
            fout.startsWith(QLatin1String("Een andere balie wijzigde dezelfde gegevens tegelijk; probeer het "
                                          "opnieuw")),
            qPrintable(fout));
        // The engine reports it as the store's refusal, and both desks work on afterwards.
        Instellingen instB;
        instB.laad(*b);
        // Both desks take 1 off the same debt, one after the other: 2.5, then 1.5, then 0.5. This
        // also shows that no lock was left behind.
        QVERIFY(balie().betaalBoete(QStringLiteral("LE003"), 1));
        QVERIFY(Balie(*b, instB).betaalBoete(QStringLiteral("LE003"), 1));
        QCOMPARE(opslag->lid(QStringLiteral("LE003"))->schuld, 0.5);
    }

    // A connection string that leads to no library is refused with a Dutch message naming why.
    void openenGeweigerd_data()
    {
        QTest::addColumn<QString>("sql"); // run on the test's database first
        QTest::addColumn<bool>("anders"); // a server that is not there instead of the test's database
        QTest::addColumn<QString>("melding");
        // A host that begins with a slash is a folder with a socket in it. There is none here, so
        // the connection fails at once and without a network.
        QTest::newRow("geen server") << QString() << true << "Er is geen verbinding met de PostgreSQL-server";
        QTest::newRow("geen bibliotheek")
            << "DROP TABLE tblVersie" << false << "De database bevat geen bibliotheek";
        QTest::newRow("andere versie")
            << "UPDATE tblVersie SET Versie = 9" << false << "De bibliotheek op de server heeft versie 9";
    }
    void openenGeweigerd()
    {
        QFETCH(QString, sql);
        QFETCH(bool, anders);
        QFETCH(QString, melding);
        if (!pg)
            QSKIP("Een connectiestring: de server.");
        // Changes only this test's own database, which cleanup() drops, so the other tests keep a
        // whole library.
        if (!sql.isEmpty())
            pg->verbinding().voerUit(sql);
        QString fout;
        const auto o =
            PgOpslag::open(anders ? QStringLiteral("host=/nergens-een-server dbname=x") : connectie(), fout);
        // No store comes back and the reason is in `fout`. Only its beginning is compared.
        QVERIFY(!o);
        QVERIFY2(fout.startsWith(melding), qPrintable(fout));
    }

    void eenheidNietTweeKeer()
    {
        // Closing a unit that was never opened is a failure and not silently accepted, for commit
        // and rollback alike.
        QVERIFY_THROWS_EXCEPTION(Fout, opslag->commit());
        QVERIFY_THROWS_EXCEPTION(Fout, opslag->rollback());
        opslag->begin();
        // Units do not nest. The second begin fails but leaves the first unit open, which then
        // still has to be closed.
        QVERIFY_THROWS_EXCEPTION(Fout, opslag->begin());
        QVERIFY(opslag->inEenheid());
        opslag->rollback();
        QVERIFY(!opslag->inEenheid());
    }
};

// No windows are used here, so the main without a graphical application is enough.
QTEST_GUILESS_MAIN(TstOpslag)
#include "tst_opslag.moc"
