// The library's own rules checked on a file broken on purpose, and the repair of what the loans say.
#include "data/controle.h"
#include "data/programmamap.h"
#include "data/reservekopie.h"
#include "data/verbinding.h"
#include "storage/pgverbinding.h"
#include "support/proces.h"
#include "support/serverkopie.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QTest>
#include <sqlite3.h>

namespace {

using Soort = Controle::Bevinding::Soort;

// A fixed time for the repair. It returns in the name of the backup, where 15 December 2026 at
// 10:00 becomes 2026-12-15-1000.
QDateTime moment()
{
    return QDateTime(QDate(2026, 12, 15), QTime(10, 0));
}

// Runs the command-line tool as a process of its own and returns its exit code, output and error
// text. LENDIX_TOOL is set by the build and must be a string literal for QStringLiteral to accept
// it.
Uitvoer tool(const QStringList& args)
{
    return voerUit(QStringLiteral(LENDIX_TOOL), args);
}

} // namespace

// The rules are tried along two roads: by calling Controle on a connection opened here, and by
// running the tool on the folder of the library. Every case begins with a new TestOmgeving, fills
// it with SQL, and reads the rows back through it after a repair. The findings are compared in
// full and in order, so new wording or another order of checks shows up here.
class TstControle : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // One of each broken rule, beside rows that are right.
    void breek()
    {
        // Six findings must follow from these rows. AAAA-0002 is flagged but its loan was
        // returned, AAAA-0003 is lent without a flag, AAAA-0004 is out twice and ZZZZ-9999 does
        // not exist. LL002 counts 5 with 2 loans open, and LL003 has a negative debt. LL001 is
        // right with 3, because the loan of the missing item counts for the member too. In both
        // flag columns -1 is yes and 0 is no. Other tests rely on these numbers, so a row added
        // here changes their expectations.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES "
                 "('AAAA-0001', 'Goed uitgeleend', 'BOEK', -1), "
                 "('AAAA-0002', 'Vlag zonder lening', 'BOEK', -1), "
                 "('AAAA-0003', 'Lening zonder vlag', 'CD', 0), "
                 "('AAAA-0004', 'Twee keer uit', 'DVD', -1), "
                 "('AAAA-0005', 'Thuis', 'BOEK', 0);"
                 "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, AantalOntleend, Schuld) VALUES "
                 "('LL001', 'Peeters', 'An', 3, 0), ('LL002', 'Maes', 'Bart', 5, 1.5), "
                 "('LL003', 'Claes', 'Cis', 0, -2.5), ('LL004', 'Wouters', 'Dirk', 0, 0);"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd) VALUES "
                 "('AAAA-0001', 'LL001', '2026-12-01', 0), ('AAAA-0004', 'LL001', '2026-12-02', 0), "
                 "('ZZZZ-9999', 'LL001', '2026-12-03', 0), ('AAAA-0003', 'LL002', '2026-12-04', 0), "
                 "('AAAA-0004', 'LL002', '2026-12-05', 0), ('AAAA-0002', 'LL003', '2026-11-01', -1), "
                 "('AAAA-0005', 'LL004', '2026-11-02', -1)");
    }

    // Keeps just the kinds, in the order found, for tests where the wording does not matter.
    static QList<int> soorten(const QList<Controle::Bevinding>& lijst)
    {
        QList<int> uit;
        for (const auto& b : lijst)
            uit << b.soort;
        return uit;
    }

private slots:
    // Runs before each test and before each row of a table, so what one row breaks is gone for the
    // next.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
    }
    // A test also fails when the environment has noted something unexpected, even if its own
    // comparisons passed. The list is read before the environment is taken down.
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void eenGoedeBibliotheek()
    {
        // Ingeleverd is left out of the loan, and it still has to count as open: otherwise the
        // count of 1 and the flag would both be reported.
        omg->sql(
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES ('AAAA-0001', 'T', 'BOEK', -1);"
            "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, AantalOntleend) VALUES ('LL001', 'N', 'V', 1);"
            "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum) VALUES ('AAAA-0001', 'LL001', "
            "'2026-12-01')");
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        QCOMPARE(Controle::voerUit(v).size(), 0);
        // Nothing to mend: no copy either.
        const auto h = Controle::herstel(v, ProgrammaMap::reservekopieen(), moment());
        // Having nothing to repair is no error, so the error text stays empty as well.
        QCOMPARE(h.fout, QString());
        QCOMPARE(h.reservekopie, QString());
        QCOMPARE(h.wijzigingen, QStringList());
    }

    void elkeGebrokenRegel()
    {
        breek();
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        const auto b = Controle::voerUit(v);
        // Findings come grouped by rule: counts, flags, unknown items, double loans, debts. The
        // texts below are picked by position and depend on that order. AAAA-0004 appears once, as
        // a double loan; its flag is right, since it is out.
        QCOMPARE(soorten(b),
                 (QList<int>{Soort::AantalOntleend, Soort::Uitgeleend, Soort::Uitgeleend, Soort::OnbekendItem,
                             Soort::DubbeleUitlening, Soort::NegatieveSchuld}));
        // The count in the table is set against the open loans, and the item numbers are listed so
        // that someone can look them up. The name reads first name first, unlike the columns.
        QCOMPARE(b[0].tekst, QStringLiteral("Lid LL002 (Bart Maes): AantalOntleend is 5, maar er staan 2 "
                                            "uitleningen open (AAAA-0003, AAAA-0004)."));
        QCOMPARE(b[1].tekst,
                 QStringLiteral("Item AAAA-0002 (Vlag zonder lening) staat als uitgeleend, maar er "
                                "staat geen uitlening open."));
        // One loan takes the singular, "staat 1 uitlening", where two take "staan 2 uitleningen".
        QCOMPARE(b[2].tekst,
                 QStringLiteral("Item AAAA-0003 (Lening zonder vlag) staat niet als uitgeleend, maar "
                                "er staat 1 uitlening open (lid LL002)."));
        QCOMPARE(b[3].tekst,
                 QStringLiteral("De uitlening van item ZZZZ-9999 aan lid LL001 op 03/12/2026 staat "
                                "open, maar item ZZZZ-9999 bestaat niet."));
        // Both loans are named with member and date, because the program cannot tell which of them
        // is the real one.
        QCOMPARE(b[4].tekst,
                 QStringLiteral("Item AAAA-0004 heeft 2 openstaande uitleningen: aan lid LL001 op "
                                "02/12/2026, aan lid LL002 op 05/12/2026."));
        QCOMPARE(b[5].tekst, QStringLiteral("Lid LL003 (Cis Claes): de schuld is negatief (-2,5)."));
    }

    // Values the program never writes but a file can hold: a number that is empty or a blob pairs with
    // nothing (SQL's =), an empty count is none, a count or a debt that is text is no number.
    void vreemdeWaarden_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("bevindingen");
        // A NULL number pairs with no loan, so the count of 1 has nothing behind it. The number
        // prints as nothing, which leaves two spaces after "Lid".
        QTest::newRow("lid zonder nummer")
            << "INSERT INTO tblLeden (Naam, Voornaam, AantalOntleend) VALUES "
               "('Zonder', 'Nummer', 1)"
            << QStringList{"Lid  (Nummer Zonder): AantalOntleend is 1, maar er "
                           "staat geen uitlening open."};
        // NULL counts as zero here, and LL002 has no loans, so the two agree.
        QTest::newRow("leeg aantal zonder uitleningen")
            << "UPDATE tblLeden SET AantalOntleend = NULL WHERE Lidnummer = 'LL002'" << QStringList{};
        // The same NULL beside one open loan is a difference, and the text says "leeg" where a
        // number would stand.
        QTest::newRow("leeg aantal met een uitlening")
            << "UPDATE tblLeden SET AantalOntleend = NULL WHERE Lidnummer = 'LL001'"
            << QStringList{"Lid LL001 (An Peeters): AantalOntleend is leeg, maar er staat 1 uitlening open "
                           "(AAAA-0001)."};
        // Text in the count equals no number of loans, and is shown as it stands in the file.
        QTest::newRow("aantal als tekst")
            << "UPDATE tblLeden SET AantalOntleend = 'een' WHERE Lidnummer = 'LL001'"
            << QStringList{"Lid LL001 (An Peeters): AantalOntleend is een, maar er staat 1 uitlening open "
                           "(AAAA-0001)."};
        // One change gives two findings: the item loses its loan and the loan loses its item.
        // LL001 keeps its count of 1, because the loan still names that member.
        QTest::newRow("uitlening zonder itemnummer")
            << "UPDATE tblTransacties SET Nummer = NULL"
            << QStringList{
                   "Item AAAA-0001 (Uit) staat als uitgeleend, maar er staat geen uitlening open.",
                   "De uitlening van item  aan lid LL001 op 01/12/2026 staat open, maar item  bestaat "
                   "niet."};
        // Two loans without a number are not two loans of the same item, so no double loan may be
        // reported. The flag is cleared and the count raised to 2 so that nothing else is left to
        // find.
        QTest::newRow("twee uitleningen zonder itemnummer")
            << "UPDATE tblTransacties SET Nummer = NULL; UPDATE tblBoeken SET Uitgeleend = 0; "
               "UPDATE tblLeden SET AantalOntleend = 2 WHERE Lidnummer = 'LL001'; "
               "INSERT INTO tblTransacties (Lidnummer, UitleenDatum) VALUES ('LL001', '2026-12-02')"
            << QStringList{
                   "De uitlening van item  aan lid LL001 op 01/12/2026 staat open, maar item  bestaat "
                   "niet.",
                   "De uitlening van item  aan lid LL001 op 02/12/2026 staat open, maar item  bestaat "
                   "niet."};
        // In SQLite a blob is never equal to a text, even with the same bytes. The number
        // therefore prints like that of the item and still finds no match.
        QTest::newRow("itemnummer als blob")
            << "UPDATE tblTransacties SET Nummer = CAST(Nummer AS BLOB)"
            << QStringList{
                   "Item AAAA-0001 (Uit) staat als uitgeleend, maar er staat geen uitlening open.",
                   "De uitlening van item AAAA-0001 aan lid LL001 op 01/12/2026 staat open, maar item "
                   "AAAA-0001 bestaat niet."};
        // Here the member loses the loan. The item is still matched by its number, so its flag
        // remains right.
        QTest::newRow("lidnummer als blob")
            << "UPDATE tblTransacties SET Lidnummer = CAST(Lidnummer AS BLOB)"
            << QStringList{"Lid LL001 (An Peeters): AantalOntleend is 1, maar er staat geen uitlening open."};
        // A flag that holds text counts as set, so the item is reported as lent without a loan.
        QTest::newRow("uitgeleend als tekst")
            << "UPDATE tblBoeken SET Uitgeleend = 'ja' WHERE Nummer = 'AAAA-0002'"
            << QStringList{"Item AAAA-0002 (Thuis) staat als uitgeleend, maar er staat geen uitlening open."};
        // Text is not below zero, so this debt gives no finding.
        QTest::newRow("schuld als tekst")
            << "UPDATE tblLeden SET Schuld = 'veel' WHERE Lidnummer = 'LL002'" << QStringList{};
    }
    void vreemdeWaarden()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, bevindingen);
        // One loan as it should be, and a member and an item without.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES "
                 "('AAAA-0001', 'Uit', 'BOEK', -1), ('AAAA-0002', 'Thuis', 'BOEK', 0);"
                 "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, AantalOntleend) VALUES "
                 "('LL001', 'Peeters', 'An', 1), ('LL002', 'Maes', 'Bart', 0);"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum) VALUES "
                 "('AAAA-0001', 'LL001', '2026-12-01')");
        // The rows above are right on their own, so whatever is found comes from this one change.
        omg->sql(sql);
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        QStringList teksten;
        for (const auto& b : Controle::voerUit(v))
            teksten << b.tekst;
        // Comparing the whole list also catches a finding too many, which matters for the rows
        // that expect none.
        QCOMPARE(teksten, bevindingen);
    }

    void herstelDeTellersEnDeVlaggen()
    {
        breek();
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        const auto h = Controle::herstel(v, ProgrammaMap::reservekopieen(), moment());
        QCOMPARE(h.fout, QString());
        // Three of the six findings can be worked out from the loans and are mended, members first
        // and then items. Each line gives the old and the new value.
        QCOMPARE(h.wijzigingen,
                 (QStringList{"Lid LL002 (Bart Maes): AantalOntleend van 5 naar 2.",
                              "Item AAAA-0002 (Vlag zonder lening): Uitgeleend van ja naar nee.",
                              "Item AAAA-0003 (Lening zonder vlag): Uitgeleend van nee naar ja."}));
        QCOMPARE(omg->waarde("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'LL002'"), "2");
        // The flag is written as the tables hold it, 0 for no and -1 for yes, and not as 1.
        QCOMPARE(omg->waarde("SELECT Uitgeleend FROM tblBoeken WHERE Nummer = 'AAAA-0002'"), "0");
        QCOMPARE(omg->waarde("SELECT Uitgeleend FROM tblBoeken WHERE Nummer = 'AAAA-0003'"), "-1");
        // Rows that were right are not touched, and what needs a person stays reported.
        QCOMPARE(omg->waarde("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'LL001'"), "3");
        QCOMPARE(omg->waarde("SELECT Schuld FROM tblLeden WHERE Lidnummer = 'LL003'"), "-2.5");
        QCOMPARE(soorten(Controle::voerUit(v)),
                 (QList<int>{Soort::OnbekendItem, Soort::DubbeleUitlening, Soort::NegatieveSchuld}));
        // The copy made first holds the library as it was before the repair.
        QCOMPARE(h.reservekopie,
                 ProgrammaMap::reservekopieen() + QStringLiteral("/Lendix-2026-12-15-1000.mdb"));
        // Opening the copy and checking it again shows that it is a usable library: all six
        // findings are still in it.
        Verbinding kopie;
        QVERIFY(kopie.open(h.reservekopie, true));
        QCOMPARE(Controle::voerUit(kopie).size(), 6);
    }

    void eenBezetteBibliotheekBlijftOngewijzigd()
    {
        breek();
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        // The wait for a lock is cut short, since the lock below is not released until the repair
        // has given up.
        v.zetWachttijd(100);
        sqlite3* ander = nullptr;
        sqlite3_open(omg->database().toUtf8().constData(), &ander);
        // BEGIN IMMEDIATE takes the write lock on a second connection without changing anything.
        // The library can still be read, so the repair gets as far as writing and fails there.
        QCOMPARE(sqlite3_exec(ander, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const auto h = Controle::herstel(v, ProgrammaMap::reservekopieen(), moment());
        // The lock is released and the connection closed before the results are checked, because a
        // failing check leaves the test at once and would leave both behind.
        sqlite3_exec(ander, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(ander);
        // The repair is all or nothing: an error text, an empty list of changes, and the count
        // still at 5.
        QVERIFY(h.fout.startsWith(QStringLiteral("Er werd niets hersteld: ")));
        QCOMPARE(h.wijzigingen, QStringList());
        QCOMPARE(omg->waarde("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'LL002'"), "5");
    }

    void eenBeschadigdBestandWordtNietHersteld()
    {
        breek();
        // For one loan the index on the item number holds the member number: the schema is as it
        // should be, but an entry no longer matches its row, which the integrity check sees and the
        // quick check at open does not. (A changed definition itself is refused at open.)
        omg->sql("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE INDEX "
                 "idxTransactiesNummer ON tblTransacties (Lidnummer)' WHERE name = 'idxTransactiesNummer'");
        // The loan has to be added while the changed definition is in force: that is how LL001
        // ends up in the index where ZZZZ-0001 belongs. Putting the definition back afterwards
        // leaves the wrong entry in place.
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum) VALUES ('ZZZZ-0001', 'LL001', "
                 "'2026-12-01')");
        omg->sql("PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE INDEX "
                 "idxTransactiesNummer ON tblTransacties (Nummer)' WHERE name = 'idxTransactiesNummer'");
        Verbinding v;
        // The open must succeed here, or the test would say nothing about the check that comes
        // after it.
        QVERIFY2(v.open(omg->database()), qPrintable(v.openMelding()));
        const auto b = Controle::voerUit(v);
        QVERIFY(!b.isEmpty());
        // Damage is reported ahead of the library's own rules, whose answers may rest on the
        // damaged index.
        QCOMPARE(b.first().soort, Soort::Integriteit);
        QVERIFY(b.first().tekst.startsWith(QStringLiteral("Integriteitscontrole van SQLite: ")));
        // On a damaged file the repair refuses to start, even though breek left a count it could
        // otherwise mend: the 5 stays.
        const auto h = Controle::herstel(v, ProgrammaMap::reservekopieen(), moment());
        QVERIFY(h.fout.contains(QStringLiteral("beschadigd")));
        QCOMPARE(omg->waarde("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'LL002'"), "5");
    }

    void deOpenUitleningenInDeVolgordeVanUitlenen()
    {
        // Lent in another order than the numbers': each list names them as they were lent.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES "
                 "('AAAA-0001', 'Eerste', 'BOEK', 0), ('AAAA-0002', 'Tweede', 'BOEK', -1), "
                 "('AAAA-0003', 'Derde', 'BOEK', -1);"
                 "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, AantalOntleend) VALUES "
                 "('LL001', 'Peeters', 'An', 0), ('LL002', 'Maes', 'Bart', 0);"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd) VALUES "
                 "('AAAA-0003', 'LL002', '2026-12-01', 0), ('AAAA-0001', 'LL002', '2026-12-02', 0), "
                 "('AAAA-0001', 'LL001', '2026-12-03', 0), ('AAAA-0002', 'LL002', '2026-12-04', 0)");
        Verbinding v;
        QVERIFY(v.open(omg->database()));
        QStringList teksten;
        // AAAA-0001 is lent twice and so also gives a double loan. That finding is left out here,
        // as the test is about the lists in the other two.
        for (const auto& b : Controle::voerUit(v))
            if (b.soort == Soort::AantalOntleend || b.soort == Soort::Uitgeleend)
                teksten << b.tekst;
        // Members and items are sorted by number, so LL001 comes first although LL002 borrowed
        // earlier. Within a finding the order of lending holds: AAAA-0003, AAAA-0001, AAAA-0002
        // for LL002, and LL002 before LL001 for the item.
        QCOMPARE(teksten,
                 (QStringList{"Lid LL001 (An Peeters): AantalOntleend is 0, maar er staat 1 uitlening open "
                              "(AAAA-0001).",
                              "Lid LL002 (Bart Maes): AantalOntleend is 0, maar er staan 3 uitleningen open "
                              "(AAAA-0003, AAAA-0001, AAAA-0002).",
                              "Item AAAA-0001 (Eerste) staat niet als uitgeleend, maar er staan 2 "
                              "uitleningen open (lid LL002, LL001)."}));
    }

    void hetGereedschapWeigertEenBeschadigdBestand()
    {
        // Damage in the pages of items, which the check at open of the program finds by reading every
        // page: the tool says what the program would say, and changes nothing.
        omg->sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                 "INSERT INTO tblBoeken (Nummer, Titel) SELECT printf('BOEK-%04d', i), 'Een titel' FROM n");
        QFile f(omg->database());
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Counting back from the end leaves the start of the file whole, with its header, so it
        // still looks like a database.
        QVERIFY(f.seek(f.size() - 2 * 4096));
        f.write(QByteArray(2 * 4096, char(0x5a)));
        // Closing writes out what is still buffered, so the snapshot below and the tool both see
        // the damage.
        f.close();
        // The snapshot is taken after the damage and before the tool runs, so any difference later
        // is the tool's work.
        const QByteArray voor = [&] {
            QFile g(omg->database());
            return g.open(QIODevice::ReadOnly) ? g.readAll() : QByteArray();
        }();
        // The check and the repair must refuse in the same way, before either reports a finding.
        for (const QStringList& args :
             {QStringList{QStringLiteral("controle"), omg->pad()},
              QStringList{QStringLiteral("controle"), QStringLiteral("--herstel"), omg->pad()}}) {
            const Uitvoer u = tool(args);
            QCOMPARE(u.code, 1);
            // The refusal goes to the error output and the normal output stays empty, so a script
            // that reads the findings gets none.
            QCOMPARE(u.uit, QString());
            // The text names the file and the folder for the backup, with the separators of the
            // platform, so the expected paths are converted too.
            QCOMPARE(u.fout,
                     QStringLiteral("Het bestand '%1' is beschadigd of is geen Lendix-bibliotheek.\nZet een "
                                    "reservekopie van Lendix.mdb terug in de map '%2'.\n")
                         .arg(QDir::toNativeSeparators(omg->database()),
                              QDir::toNativeSeparators(omg->pad() + QStringLiteral("/Data"))));
        }
        QFile g(omg->database());
        QVERIFY(g.open(QIODevice::ReadOnly));
        QVERIFY(g.readAll() == voor);
    }

    void hetGereedschap()
    {
        // A new library without items or members is in order. This is the one case in the tests
        // where the tool ends with 0.
        const Uitvoer goed = tool({QStringLiteral("controle"), omg->pad()});
        QCOMPARE(goed.code, 0);
        QCOMPARE(goed.uit, QStringLiteral("De bibliotheek is in orde.\n"));

        breek();
        // Finding faults gives exit code 1, just as a file that cannot be opened does; the two
        // differ in where the text goes.
        const Uitvoer fout = tool({QStringLiteral("controle"), omg->pad()});
        QCOMPARE(fout.code, 1);
        QVERIFY2(fout.uit.contains(QStringLiteral("Lid LL002 (Bart Maes): AantalOntleend is 5")),
                 qPrintable(fout.uit));
        QVERIFY(fout.uit.contains(QStringLiteral("6 fouten gevonden.")));
        // The output points to the option that repairs, but the check alone writes nothing: the
        // count is still 5 below.
        QVERIFY(fout.uit.contains(QStringLiteral("--herstel")));
        QCOMPARE(omg->waarde("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'LL002'"), "5");

        const Uitvoer herstel = tool({QStringLiteral("controle"), QStringLiteral("--herstel"), omg->pad()});
        // Three rows still need a person: not all in order.
        QCOMPARE(herstel.code, 1);
        QVERIFY2(herstel.uit.contains(
                     QStringLiteral("Hersteld: Lid LL002 (Bart Maes): AantalOntleend van 5 naar 2.")),
                 qPrintable(herstel.uit));
        QVERIFY(herstel.uit.contains(QStringLiteral("Reservekopie gemaakt voor het herstel: ")));
        // The count of faults is that of after the repair, 6 - 3 = 3.
        QVERIFY(herstel.uit.contains(QStringLiteral("3 fouten gevonden.")));
        QCOMPARE(omg->waarde("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'LL002'"), "2");
    }

    // A library on a server: the tool finds what it finds on the same library as a file, in the same
    // words, and mends the same rows after an archive.
    void opEenServer()
    {
        // Without this variable the case is skipped and not failed, so the other tests run on a
        // machine without PostgreSQL.
        if (qEnvironmentVariableIsEmpty("LENDIX_TEST_PG"))
            QSKIP("LENDIX_TEST_PG is niet gezet: dit geval heeft een PostgreSQL-server nodig.");
        breek();
        // The run on the file has to come first. Once server.ini is written below, the tool goes
        // to the server for the same folder, and there would be nothing left to compare with.
        const Uitvoer opBestand = tool({QStringLiteral("controle"), omg->pad()});
        QCOMPARE(opBestand.code, 1);

        Verbinding bestand;
        QVERIFY(bestand.open(omg->database()));
        // The server gets its rows from the broken library, so both hold the same faults. The file
        // stays open until the copy is made.
        ServerKopie kopie(QStringLiteral("lendix_controle"), bestand);
        bestand.close();
        QVERIFY2(kopie.fout().isEmpty(), qPrintable(kopie.fout()));
        const QString connectie = kopie.connectie();
        Pg::Verbinding& doel = kopie.verbinding();
        QFile ini(omg->pad() + QStringLiteral("/Data/server.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // This one setting is what sends the tool to the server. The file is closed right after,
        // so that the text is on disk before the tool starts.
        ini.write("[server]\nverbinding=" + connectie.toUtf8() + "\n");
        ini.close();

        const Uitvoer opServer = tool({QStringLiteral("controle"), omg->pad()});
        QCOMPARE(opServer.code, 1);
        // The outputs are compared as a whole, which covers wording, order, dates and amounts as
        // well as the number of faults.
        QCOMPARE(opServer.uit, opBestand.uit);
        QCOMPARE(opServer.fout, QString());

        const Uitvoer herstel = tool({QStringLiteral("controle"), QStringLiteral("--herstel"), omg->pad()});
        QCOMPARE(herstel.code, 1);
        QStringList hersteld;
        for (const QString& regel : herstel.uit.split(QLatin1Char('\n')))
            if (regel.startsWith(QStringLiteral("Hersteld: ")))
                hersteld << regel.mid(10);
        QCOMPARE(hersteld, (QStringList{"Lid LL002 (Bart Maes): AantalOntleend van 5 naar 2.",
                                        "Item AAAA-0002 (Vlag zonder lening): Uitgeleend van ja naar nee.",
                                        "Item AAAA-0003 (Lening zonder vlag): Uitgeleend van nee naar ja."}));
        QVERIFY2(herstel.uit.contains(QStringLiteral("3 fouten gevonden.")), qPrintable(herstel.uit));
        // Takes what follows the label up to the end of that line, which is the path of the
        // archive.
        const QString archief = herstel.uit.section(QStringLiteral("Reservekopie gemaakt voor het herstel: "), 1)
                                    .section(QLatin1Char('\n'), 0, 0);
        // A server is saved as a .dump archive, not as a copy of the library file, and the path
        // printed must really exist.
        QVERIFY2(archief.endsWith(QStringLiteral(".dump")) && QFileInfo::exists(archief), qPrintable(herstel.uit));
        // The result is read over the test's own connection to the server, not taken from what the
        // tool says.
        QCOMPARE(doel.voerUit(QStringLiteral("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'LL002'"))
                     .tekst(0, 0),
                 QStringLiteral("2"));
        // All flags are joined into one text in order of number, so the rows that had to stay are
        // checked together with the two that were mended, AAAA-0002 to 0 and AAAA-0003 to -1.
        QCOMPARE(doel.voerUit(QStringLiteral("SELECT string_agg(Nummer || '=' || Uitgeleend, ',' ORDER BY Nummer) "
                                             "FROM tblBoeken"))
                     .tekst(0, 0),
                 QStringLiteral("AAAA-0001=-1,AAAA-0002=0,AAAA-0003=-1,AAAA-0004=-1,AAAA-0005=0"));
        // The library file of the folder was never the one checked.
        QCOMPARE(omg->waarde("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'LL002'"), "5");
    }
};

QTEST_MAIN(TstControle)
#include "tst_controle.moc"
