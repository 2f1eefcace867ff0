// The record set over a real SQLite file: criteria, filter, sort, find, positions, writes,
// transactions and pictures in pieces.
#include "data/fout.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sortering.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <sqlite3.h>

namespace {

// Reads column 0 row by row through tekstOp, which takes an index from 0 and leaves the current
// row alone. The list has the order the set shows after filter and sort, so one comparison checks
// both which rows are left and how they are ordered.
QStringList nummers(Recordset& rs)
{
    QStringList uit;
    for (int i = 0; i < rs.recordCount(); ++i)
        uit << rs.tekstOp(i, 0);
    return uit;
}

// The fixture's item numbers AAAA-000i for the given i, in that order.
QStringList n(std::initializer_list<int> l)
{
    QStringList s;
    // The pattern has room for one digit: 2 gives AAAA-0002, but 10 would give AAAA-00010. Keep
    // the numbers within 1 to 9.
    for (int i : l)
        s << QStringLiteral("AAAA-000%1").arg(i);
    return s;
}

// Runs one statement on a connection of its own, as another program on the same file would;
// `blob` is bound to the first '?'. Gives the first column of the first row.
QByteArray anderProgramma(const QString& bestand, const char* sql, const QByteArray& blob = {})
{
    // A second connection shares nothing with the one under test, so it sees what has been
    // committed to the file and not what a set still holds in memory or in an open transaction.
    sqlite3* db = nullptr;
    sqlite3_open(bestand.toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // The default argument is a null byte array, so a statement without a '?' skips the binding.
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    if (!blob.isNull())
        sqlite3_bind_blob(st, 1, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
    QByteArray uit;
    // One step carries out an INSERT or DELETE completely and also fetches the first row of a
    // SELECT. The bytes are copied here because the column's memory belongs to the statement and
    // goes when that is finalized.
    if (sqlite3_step(st) == SQLITE_ROW)
        uit = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    // The statement goes before the connection: sqlite3_close refuses to close while a statement
    // is still alive, and the file would stay open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return uit;
}

// A picture's bytes, different for every seed, with zero bytes in them.
QByteArray proefFoto(int zaad, int grootte)
{
    QByteArray b(grootte, Qt::Uninitialized);
    // Seed 1 starts with 17, 48, 79 and seed 2 with 34, 65, 96. As 31 is odd, 256 bytes in a row
    // hold each byte value once, zero included, so code that stops at a zero byte is caught. The
    // product i * 31 fits an int up to about 69 million bytes, far above the sizes used here.
    for (int i = 0; i < grootte; ++i)
        b[i] = char((i * 31 + zaad * 17) % 256);
    return b;
}

// Turns the outcome of a call into a number that QCOMPARE can take: 0 when it returns, the fault's
// own number when it throws a Fout. Because the fault is caught here, a test can go on and check
// what the refused call left behind. Another kind of exception passes through and is not counted
// as the expected fault.
int foutVan(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Fout& fout) {
        return fout.nummer();
    }
    return 0;
}

} // namespace

// Each test runs between init and cleanup, which give it a fresh environment with five items and
// an open connection v. A function ending in _data lists rows, and its partner runs once per row
// with a new file each time. Writes go through a Recordset or an Opdracht on v; results are read
// back with omg->waarde or anderProgramma, so that a check does not rest on what the set itself
// remembers. omg->sql also works while v is closed, as init uses it before the opening.
class TstRecordset : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // The reference is taken once, when the test object is built, and serves all tests. What a
    // test changes on the connection itself, such as the waiting time, has to be put back by that
    // test.
    Verbinding& v = Programma::verbinding();

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        // Many expected counts and positions rest on these five rows in this order. Item 4 has
        // price 0 and item 5 has none, which separates zero from empty; 2 and 5 are on loan; 1 and
        // 3 share a date, and 2 and 3 share an amount; the titles mix capitals, small letters and
        // an accent.
        omg->sql(QStringLiteral(
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend, Aantal, InvoerDatum) VALUES "
            "('AAAA-0001','De kat en de muis','BOEK',12.5,0,1,'2006-01-01'),"
            "('AAAA-0002','Het KATje','CD',9,-1,3,'2020-05-05'),"
            "('AAAA-0003','Zonder titel','DVD',20,0,3,'2006-01-01'),"
            "('AAAA-0004','Één boom','BOEK',0,0,1,'2010-10-10'),"
            "('AAAA-0005','appel','Tijdschrift',NULL,-1,1,NULL)"));
        omg->openVerbinding();
    }
    void cleanup()
    {
        // Checked after every test, so a test can fail here although its own comparisons passed.
        // It comes before the reset, while the environment still exists.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // The compiled statements a connection keeps for their next use give the same rows again, also
    // after the table changed under them, and go with the connection: closed, the file is open nowhere.
    void bewaardeOpdrachten()
    {
        // Each call makes a new set with the same SQL text and lets it go at the end, so what is
        // reused between two calls can only come from the connection.
        const auto titels = [&] {
            Recordset rs(v);
            rs.open(QStringLiteral("SELECT Titel FROM tblBoeken WHERE Uitgeleend = ? ORDER BY Nummer"), {0});
            QStringList t;
            for (; !rs.eof(); rs.moveNext())
                t << rs.tekst(0);
            return t;
        };
        const QStringList eerst = titels();
        QCOMPARE(eerst.size(), 3);
        QCOMPARE(titels(), eerst);
        // Adding a column changes the schema under the kept statement, and the update makes all
        // five rows match. Rows left over from the earlier runs would still give 3.
        omg->sql("ALTER TABLE tblBoeken ADD COLUMN Extra TEXT; UPDATE tblBoeken SET Uitgeleend = 0");
        QCOMPARE(titels().size(), 5);
        v.close();
        // The links read below point to real paths, so the file's own path is resolved in the same
        // way before they are compared.
        const QString bestand = QFileInfo(omg->database()).canonicalFilePath();
        // On Linux this folder holds one link per file the process has open. A kept statement that
        // outlived close() would hold the SQLite connection, and with it a link to the database.
        // Without such a folder the loop has nothing to visit.
        const QDir open(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& fd : open.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            QVERIFY2(fd.symLinkTarget() != bestand, qPrintable(fd.filePath()));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("criterium");
        QTest::addColumn<QStringList>("verwacht");
        // 0 means the criterion is accepted. In a row with a fault number the expected list stays
        // empty and is not looked at, because filter() returns before that comparison.
        QTest::addColumn<int>("fout");
        QTest::newRow("bevat, hoofdletters genegeerd") << "[Titel] like *kat*" << n({1, 2}) << 0;
        QTest::newRow("bevat in hoofdletters") << "[Titel] like *KAT*" << n({1, 2}) << 0;
        QTest::newRow("bevat met accent") << "[Titel] like *één*" << n({4}) << 0;
        QTest::newRow("niet uitgeleend") << "[Uitgeleend] like 0" << n({1, 3, 4}) << 0;
        QTest::newRow("uitgeleend") << "[Uitgeleend] like -1" << n({2, 5}) << 0;
        QTest::newRow("False") << "[Uitgeleend] like False" << n({1, 3, 4}) << 0;
        QTest::newRow("getal (vorm 2)") << "Aantal like 3" << n({2, 3}) << 0;
        QTest::newRow("datum (vorm 3)") << "InvoerDatum like #01/01/2006#" << n({1, 3}) << 0;
        // Item 4 costs 0 and item 5 has no price; neither is above zero.
        QTest::newRow("groter dan nul") << "[Prijs] > 0" << n({1, 2, 3}) << 0;
        QTest::newRow("gelijk aan tekst") << "Nummer = 'AAAA-0003'" << n({3}) << 0;
        QTest::newRow("gelijk aan getal") << "Prijs = 12,5" << n({1}) << 0;
        QTest::newRow("niets") << "[Titel] like *giraf*" << QStringList() << 0;
        // The asterisks ask for a search inside a text. A number column refuses that, also when,
        // as here, the digit 3 does occur in it.
        QTest::newRow("bevat op getal") << "[Aantal] like *3*" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("vorm 2 op datum")
            << "InvoerDatum like 01/01/2006" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("vorm 3 op getal")
            << "Aantal like #01/01/2006#" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("tekst op getal") << "Aantal like abc" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("onbekend veld")
            << "[Bestaatniet] like *x*" << QStringList() << int(FoutKolomNietGevonden);
        QTest::newRow("onbekend veld zonder haken")
            << "Bestaatniet = 3" << QStringList() << int(FoutKolomNietGevonden);

        // Numbers are read as everywhere else: decimal comma first, then a point; NaN and
        // infinity are texts like any other, which do not fit a number column.
        QTest::newRow("getal met punt") << "Prijs = 12.5" << n({1}) << 0;
        QTest::newRow("getal, blanco's rond") << "Prijs   like   12,5  " << n({1}) << 0;
        // 9 and 0 qualify. Item 5, without a price, stays out: an empty value is not taken as
        // smaller than a number.
        QTest::newRow("kleiner of gelijk") << "[Prijs]<=9" << n({2, 4}) << 0;
        QTest::newRow("verschillend, leeg telt niet") << "Prijs <> 0" << n({1, 2, 3}) << 0;
        QTest::newRow("nan op getal") << "Prijs like nan" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("NaN op geheel getal") << "Aantal = NaN" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("inf op getal") << "[Prijs] like inf" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("-infinity op getal") << "Prijs > -infinity" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("nan op ja/nee") << "[Uitgeleend] like nan" << QStringList() << int(FoutTypeConflict);
        QTest::newRow("ja/nee als woord") << "[Uitgeleend] like waar" << n({2, 5}) << 0;
        // The file holds -1 for these two items, and still = 1 finds them: the column is compared
        // as yes or no, not by the number stored.
        QTest::newRow("ja/nee als 1") << "[Uitgeleend] = 1" << n({2, 5}) << 0;
        // In an ordering comparison yes counts as -1 and no as 0, so below zero means on loan.
        QTest::newRow("ja/nee onder nul") << "[Uitgeleend] < 0" << n({2, 5}) << 0;

        // How a criterion is taken apart.
        QTest::newRow("like vlak na de haak") << "[Titel]like *kat*" << n({1, 2}) << 0;
        QTest::newRow("LIKE in hoofdletters") << "Titel LIKE *KAT*" << n({1, 2}) << 0;
        QTest::newRow("operator zonder blanco's") << "Nummer='AAAA-0003'" << n({3}) << 0;
        QTest::newRow("naam met blanco's tussen haken") << "[ Titel ] like *kat*" << n({1, 2}) << 0;
        QTest::newRow("geen operator") << "[Titel] *kat*" << QStringList() << int(FoutOngeldigArgument);
        QTest::newRow("like zonder waarde") << "Titel like" << QStringList() << int(FoutOngeldigArgument);
        // The operator has to end where the word ends; otherwise this would be read as like with
        // the value "s kat".
        QTest::newRow("likes") << "Titel likes kat" << QStringList() << int(FoutOngeldigArgument);
        QTest::newRow("lege haken") << "[] like kat" << QStringList() << int(FoutOngeldigArgument);
        QTest::newRow("haak niet gesloten")
            << "[Titel like *kat*" << QStringList() << int(FoutOngeldigArgument);
        QTest::newRow("alleen een naam") << "Titel" << QStringList() << int(FoutOngeldigArgument);

        // Two criteria joined by AND: both must hold.
        QTest::newRow("en") << "[Prijs] > 0 AND [Uitgeleend] like 0" << n({1, 3}) << 0;
        QTest::newRow("en in kleine letters") << "[Titel] like *kat* and Aantal like 3" << n({2}) << 0;
        // Items 1 and 3 pass the first two parts, and only item 3 has the amount 3. A split into
        // just two parts would leave "0 AND Aantal = 3" as a value.
        QTest::newRow("en, drie delen")
            << "[Prijs] > 0 AND [Uitgeleend] like 0 AND Aantal = 3" << n({3}) << 0;
        QTest::newRow("en met onbekend veld")
            << "[Prijs] > 0 AND [Bestaatniet] like 0" << QStringList() << int(FoutKolomNietGevonden);
        QTest::newRow("en met waarde die niet past")
            << "[Prijs] > 0 AND Aantal like abc" << QStringList() << int(FoutTypeConflict);
        // The fault is a type conflict and not an invalid argument: with no criterion behind it,
        // AND is taken as part of the value, and "0 AND" is no number.
        QTest::newRow("en zonder tweede criterium")
            << "[Prijs] > 0 AND" << QStringList() << int(FoutTypeConflict);
        // A searched text with "and" in it stays one criterion.
        QTest::newRow("and in de gezochte tekst") << "[Titel] like *de kat and*" << QStringList() << 0;
        // Between quotes the whole text is one value, and no item has that number. Cut at AND, the
        // quote would be left open in the first part.
        QTest::newRow("and tussen aanhalingstekens") << "Nummer = 'x AND Aantal = 3'" << QStringList() << 0;

        // OR: either holds; AND binds first.
        QTest::newRow("of") << "[Aard] = 'CD' OR [Aard] = 'DVD'" << n({2, 3}) << 0;
        QTest::newRow("of in kleine letters") << "Aantal = 3 or [Titel] like *boom*" << n({2, 3, 4}) << 0;
        // Price above 10 with amount 3 gives item 3, and the kind adds item 5. If OR were taken
        // first, the price would have to hold for both branches and item 5, which has no price,
        // would drop out.
        QTest::newRow("en bindt voor of")
            << "[Prijs] > 10 AND Aantal = 3 OR [Aard] like Tijdschrift" << n({3, 5}) << 0;
        QTest::newRow("of met onbekend veld")
            << "[Prijs] > 0 OR [Bestaatniet] like 0" << QStringList() << int(FoutKolomNietGevonden);
        QTest::newRow("or in de gezochte tekst") << "[Titel] like *kat or muis*" << QStringList() << 0;
        QTest::newRow("or tussen aanhalingstekens") << "Nummer = 'x OR Aantal = 3'" << QStringList() << 0;
        // The and inside the asterisks belongs to the searched text, the OR behind it joins two
        // criteria. No title holds "de kat and", so items 2 and 3 come from the amount alone.
        QTest::newRow("and in de gezochte tekst, naast of")
            << "[Titel] like *de kat and* OR Aantal = 3" << n({2, 3}) << 0;
    }
    void filter()
    {
        QFETCH(QString, criterium);
        QFETCH(QStringList, verwacht);
        QFETCH(int, fout);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        // Starting on the last row makes the two outcomes visible: an accepted filter goes to
        // position 1, a refused one must leave position 5 as it was.
        rs.moveLast();
        QCOMPARE(foutVan([&] { rs.setFilter(criterium); }), fout);
        if (fout) {
            // A refused criterion leaves the set as it was.
            QCOMPARE(rs.recordCount(), 5);
            QCOMPARE(rs.absolutePosition(), 5);
            return;
        }
        QCOMPARE(nummers(rs), verwacht);
        QCOMPARE(rs.recordCount(), verwacht.size());
        if (!verwacht.isEmpty()) {
            QCOMPARE(rs.absolutePosition(), 1);
            QCOMPARE(rs.tekst(0), verwacht.first());
        } else {
            // A set with no rows left is at both ends at once.
            QVERIFY(rs.eof() && rs.bof());
        }
        // An empty criterion takes the filter off; it does not search for an empty text.
        rs.setFilter(QString());
        QCOMPARE(rs.recordCount(), 5);
    }

    // Long criteria are read in one pass: thousands of blanks typed in the search box, or a very
    // long value, are an ordinary search.
    void langeCriteria_data()
    {
        QTest::addColumn<QString>("criterium");
        QTest::addColumn<QStringList>("verwacht");
        // As long as the run of blanks in the title of item 6, which is a, 4500 blanks and b. The
        // row with one blank more must therefore find nothing.
        const QString blanco(4500, QLatin1Char(' '));
        // The title of item 7 is y, this same text, and z. Searching two more x than it holds has
        // to fail after a very long partial match.
        const QString lang(100000, QLatin1Char('x'));
        QTest::newRow("4500 blanco's") << "[Titel] like *" + blanco + "*" << n({6});
        QTest::newRow("4501 blanco's") << "[Titel] like *" + blanco + " *" << QStringList();
        QTest::newRow("begint met a en 4500 blanco's") << "[Titel] like a" + blanco + "*" << n({6});
        // Blanks behind the closing asterisk do not belong to the searched text; kept as part of
        // it, they would leave no match.
        QTest::newRow("blanco's achteraan") << "[Titel] like *kat*" + blanco << n({1, 2});
        QTest::newRow("blanco's vooraan") << blanco + "[Titel] like *kat*" << n({1, 2});
        QTest::newRow("blanco's rond de operator")
            << "[Titel]" + blanco + "like" + blanco + "*kat*" << n({1, 2});
        QTest::newRow("100.000 tekens") << "[Titel] like *" + lang + "*" << n({7});
        QTest::newRow("100.000 tekens, gelijk") << "Titel = 'y" + lang + "z'" << n({7});
        QTest::newRow("100.000 tekens, geen") << "[Titel] like *" + lang + "xx*" << QStringList();
    }
    void langeCriteria()
    {
        QFETCH(QString, criterium);
        QFETCH(QStringList, verwacht);
        // Titles far longer than the column takes, as a file from elsewhere may hold them: the
        // program itself no longer writes them.
        QCOMPARE(sqlite3_exec(
                     v.handle(),
                     "INSERT INTO tblBoeken (Nummer, Titel) VALUES ('AAAA-0006', 'a' || printf('%4500s', "
                     "'') || 'b'), ('AAAA-0007', 'y' || replace(printf('%100000s', ''), ' ', 'x') || 'z')",
                     nullptr, nullptr, nullptr),
                 SQLITE_OK);
        Recordset rs(v);
        rs.open(Sql::Boeken);

        // find looks from the current row onwards, so it has to begin at the first row to see all
        // seven.
        rs.moveFirst();
        rs.find(criterium);
        if (verwacht.isEmpty())
            QVERIFY(rs.eof());
        else
            QCOMPARE(rs.tekst(0), verwacht.first());
        // The same criterion goes through both ways of searching. find stops at the first match
        // and could be compared with the first expected row only; the filter must give all of
        // them. It is set while the set may stand past its end.
        rs.setFilter(criterium);
        QCOMPARE(nummers(rs), verwacht);
    }

    // Whatever nonzero value a yes/no column holds, it reads as yes: in the values, the criteria
    // and the sort.
    void jaNeeOpgeslagen_data()
    {
        QTest::addColumn<QString>("criterium");
        QTest::addColumn<QString>("sortering");
        QTest::addColumn<QStringList>("verwacht");
        // Items 6 to 9 are added by the test with 2, 1, the word Waar and 0.5 as stored values;
        // together with the -1 of items 2 and 5 they must all read as yes.
        const QStringList ja = n({2, 5, 6, 7, 8, 9}), nee = n({1, 3, 4});
        QTest::newRow("like -1") << "[Uitgeleend] like -1" << QString() << ja;
        QTest::newRow("like True") << "[Uitgeleend] like True" << QString() << ja;
        QTest::newRow("= 1") << "[Uitgeleend] = 1" << QString() << ja;
        QTest::newRow("<> 0") << "[Uitgeleend] <> 0" << QString() << ja;
        QTest::newRow("< 0") << "[Uitgeleend] < 0" << QString() << ja;
        QTest::newRow("like 0") << "[Uitgeleend] like 0" << QString() << nee;
        QTest::newRow("like Onwaar") << "[Uitgeleend] like Onwaar" << QString() << nee;
        // Yes sorts as -1 and no as 0, which puts yes first in ascending order. The six different
        // stored values count as equal keys, so they keep the order of the query instead of being
        // sorted by 0.5, 1, 2.
        QTest::newRow("oplopend: ja eerst, stabiel") << QString() << "[Uitgeleend] Asc" << ja + nee;
        QTest::newRow("aflopend: nee eerst, stabiel") << QString() << "[Uitgeleend] Desc" << nee + ja;
    }
    void jaNeeOpgeslagen()
    {
        QFETCH(QString, criterium);
        QFETCH(QString, sortering);
        QFETCH(QStringList, verwacht);
        // Written straight into the file, because a write through a set turns each yes into -1 and
        // these values would not survive it.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Uitgeleend) VALUES "
                 "('AAAA-0006','twee',2), ('AAAA-0007','een',1), ('AAAA-0008','woord','Waar'),"
                 "('AAAA-0009','half',0.5)");
        Recordset rs(v);
        rs.open(Sql::Boeken);
        // In each row of the table either the criterion or the sort is empty. An empty one changes
        // nothing, so both can be set without a test in between.
        rs.setFilter(criterium);
        rs.setSort(sortering);
        QCOMPARE(nummers(rs), verwacht);
        const QStringList ja = n({2, 5, 6, 7, 8, 9});
        // Column 8 is Uitgeleend. Comparing with a bool QVariant also checks the type: the number
        // 2 coming through unchanged would fail.
        for (int i = 0; i < rs.recordCount(); ++i)
            QCOMPARE(rs.waardeOp(i, 8), QVariant(ja.contains(rs.tekstOp(i, 0))));
    }

    void jaNeeVanOpslag_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<qlonglong>("geheel");
        QTest::addColumn<double>("getal");
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QVariant>("verwacht");
        // The kinds travel through the test table as int and are turned back into Cel in the test,
        // so the table needs no column of the enum type itself.
        const int i = int(Cel::Int), r = int(Cel::Real), t = int(Cel::Tekst);
        QTest::newRow("-1") << i << -1LL << 0.0 << QByteArray() << QVariant(true);
        QTest::newRow("0") << i << 0LL << 0.0 << QByteArray() << QVariant(false);
        QTest::newRow("1") << i << 1LL << 0.0 << QByteArray() << QVariant(true);
        QTest::newRow("2") << i << 2LL << 0.0 << QByteArray() << QVariant(true);
        // The lower 32 bits of this number are all zero, so a value narrowed to int on the way
        // would read as no.
        QTest::newRow("groot") << i << (1LL << 40) << 0.0 << QByteArray() << QVariant(true);
        // Cut off to a whole number 0.5 would become 0 and read as no; the comparison has to be
        // made on the real value.
        QTest::newRow("0,5") << r << 0LL << 0.5 << QByteArray() << QVariant(true);
        QTest::newRow("0,0") << r << 0LL << 0.0 << QByteArray() << QVariant(false);
        QTest::newRow("tekst 2") << t << 0LL << 0.0 << QByteArray("2") << QVariant(true);
        QTest::newRow("tekst -1") << t << 0LL << 0.0 << QByteArray("-1") << QVariant(true);
        QTest::newRow("tekst 0") << t << 0LL << 0.0 << QByteArray("0") << QVariant(false);
        QTest::newRow("tekst Waar") << t << 0LL << 0.0 << QByteArray("Waar") << QVariant(true);
        QTest::newRow("tekst nee") << t << 0LL << 0.0 << QByteArray(" nee ") << QVariant(false);
        // On reading, a text that means nothing counts as no and raises no fault. Writing the same
        // text is refused, as waardenDieNietPassen checks.
        QTest::newRow("onleesbare tekst") << t << 0LL << 0.0 << QByteArray("nan") << QVariant(false);
        // No value stays no value: the result is an invalid QVariant, not false.
        QTest::newRow("leeg") << int(Cel::Null) << 0LL << 0.0 << QByteArray() << QVariant();
    }
    void jaNeeVanOpslag()
    {
        QFETCH(int, type);
        QFETCH(qlonglong, geheel);
        QFETCH(double, getal);
        QFETCH(QByteArray, tekst);
        QFETCH(QVariant, verwacht);
        CelWaarde c;
        c.type = Cel(type);
        c.i = geheel;
        c.d = getal;
        // This is a view and holds no bytes of its own. tekst has to stay alive and unchanged
        // until the call below is done, which it does as a local of the same function.
        c.bytes = std::string_view(tekst.constData(), std::size_t(tekst.size()));
        QCOMPARE(Recordset::vanOpslag(Soort::JaNee, c), verwacht);
    }

    // Texts and other values written into a column, as they are stored.
    void naarOpslag_data()
    {
        QTest::addColumn<int>("soort");
        QTest::addColumn<QVariant>("invoer");
        QTest::addColumn<QVariant>("opslag");
        const int getal = int(Soort::Getal), geheel = int(Soort::Geheel), jaNee = int(Soort::JaNee);
        QTest::newRow("komma") << getal << QVariant("0,2") << QVariant(0.2);
        QTest::newRow("punt") << getal << QVariant(" 0.2 ") << QVariant(0.2);
        // With a comma behind it the point separates thousands, so the result is 1234.5. In the
        // row above, without a comma, the point is the decimal sign.
        QTest::newRow("duizendtal") << getal << QVariant("1.234,5") << QVariant(1234.5);
        // A half goes to the even neighbour: 2,5 becomes 2, where ordinary rounding would give 3.
        QTest::newRow("geheel, bankiers afgerond") << geheel << QVariant("2,5") << QVariant(2LL);
        // A bool becomes -1 in a whole number column as well, the same value that stands for yes
        // in a yes/no column.
        QTest::newRow("geheel uit Waar") << geheel << QVariant(true) << QVariant(-1LL);
        QTest::newRow("Ja") << jaNee << QVariant("Ja") << QVariant(-1LL);
        QTest::newRow("nee") << jaNee << QVariant(" nee ") << QVariant(0LL);
        QTest::newRow("yes") << jaNee << QVariant("yes") << QVariant(-1LL);
        QTest::newRow("tekst 2") << jaNee << QVariant("2") << QVariant(-1LL);
        QTest::newRow("tekst 0,0") << jaNee << QVariant("0,0") << QVariant(0LL);
        // The number itself is not kept: any value but zero is stored as -1, so 5 and 2 end up the
        // same.
        QTest::newRow("getal 5") << jaNee << QVariant(5) << QVariant(-1LL);
        QTest::newRow("getal 0") << jaNee << QVariant(0.0) << QVariant(0LL);
        QTest::newRow("true") << jaNee << QVariant(true) << QVariant(-1LL);
    }
    void naarOpslag()
    {
        QFETCH(int, soort);
        QFETCH(QVariant, invoer);
        QFETCH(QVariant, opslag);
        QCOMPARE(Recordset::naarOpslag(Soort(soort), invoer), opslag);
    }

    // One lookup by name for values, criteria and sorts: letter case ignored, one message.
    void veldOpNaam_data()
    {
        QTest::addColumn<int>("via"); // 0 value, 1 filter, 2 find, 3 sort
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("fout"); // empty: found
        // The name inside the message is the bare one: the rows below reach it with brackets, with
        // leading blanks and as the second key of a sort, and all expect this same text.
        const QString geen = QStringLiteral("Het veld 'Bestaatniet' bestaat niet in deze gegevens.");
        QTest::newRow("waarde") << 0 << "TITEL" << QString();
        QTest::newRow("filter") << 1 << "[tItEl] like *kat*" << QString();
        QTest::newRow("zoeken") << 2 << "titel like *kat*" << QString();
        QTest::newRow("sortering") << 3 << "TITEL desc" << QString();
        QTest::newRow("waarde onbekend") << 0 << "Bestaatniet" << geen;
        QTest::newRow("filter onbekend") << 1 << "[Bestaatniet] like *kat*" << geen;
        QTest::newRow("zoeken onbekend") << 2 << "  Bestaatniet = 3" << geen;
        QTest::newRow("sortering onbekend") << 3 << "Titel, [Bestaatniet] Asc" << geen;
    }
    void veldOpNaam()
    {
        QFETCH(int, via);
        QFETCH(QString, tekst);
        QFETCH(QString, fout);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        try {
            switch (via) {
            case 0:
                QCOMPARE(rs.waarde(tekst), QVariant(QStringLiteral("De kat en de muis")));
                break;
            case 1:
                rs.setFilter(tekst);
                QCOMPARE(rs.recordCount(), 2);
                break;
            case 2:
                rs.find(tekst);
                // The first row already matches and counts in the search, so the position does not
                // move. Compare the filter above, which must keep both matching rows.
                QCOMPARE(rs.absolutePosition(), 1);
                break;
            default:
                rs.setSort(tekst);
                // Descending by title puts "Zonder titel", item 3, in front.
                QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0003"));
            }
            // Reached only when nothing was thrown. A row that expects a fault fails here, since
            // its message is not empty.
            QVERIFY2(fout.isEmpty(), "het onbekende veld werd gevonden");
        } catch (const Fout& f) {
            // A row that should succeed fails here if a fault comes after all, because it expects
            // an empty message.
            QCOMPARE(f.omschrijving(), fout);
            QCOMPARE(f.nummer(), int(FoutKolomNietGevonden));
        }
    }

    void sorteren_data()
    {
        QTest::addColumn<QString>("sortering");
        QTest::addColumn<QStringList>("verwacht");
        // Letter case and accents are ignored: appel, De kat, Één boom, Het KATje, Zonder titel.
        QTest::newRow("titel oplopend") << "[Titel] Asc" << n({5, 1, 4, 2, 3});
        QTest::newRow("titel aflopend") << "[Titel] Desc" << n({3, 2, 4, 1, 5});
        // Items 1 and 4 are both BOEK and stay in the order of the query.
        QTest::newRow("stabiel oplopend") << "[Aard] Asc" << n({1, 4, 2, 3, 5});
        // Descending turns the kinds round but not the equal rows: 1 still comes before 4. Sorting
        // upwards and reading the result backwards would give 4 before 1.
        QTest::newRow("stabiel aflopend") << "[Aard] Desc" << n({5, 3, 2, 1, 4});
        // The prices run empty, 0, 9, 12.5, 20. Empty comes before zero and is not equal to it.
        QTest::newRow("getal, leeg eerst") << "[Prijs] Asc" << n({5, 4, 2, 1, 3});
        QTest::newRow("datum") << "[InvoerDatum] Desc" << n({2, 4, 1, 3, 5});
        // Amount 3 first, with "Het KATje" before "Zonder titel"; then amount 1 with appel, De kat
        // and Één boom. Each key has its own direction.
        QTest::newRow("twee sleutels") << "[Aantal] Desc, [Titel] Asc" << n({2, 3, 5, 1, 4});
        QTest::newRow("zonder richting") << "Titel" << n({5, 1, 4, 2, 3});
        QTest::newRow("leeg: volgorde van de vraag") << "" << n({1, 2, 3, 4, 5});
    }
    void sorteren()
    {
        QFETCH(QString, sortering);
        QFETCH(QStringList, verwacht);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setSort(sortering);
        QCOMPARE(nummers(rs), verwacht);
        QCOMPARE(rs.absolutePosition(), 1);
    }

    // Texts that share a long beginning: the order is decided past the first 8 and 16 folded bytes,
    // by letter case and accents ignored there too, by length when one text starts the other, and
    // by the order of the query between equal texts in either direction. A null title is empty and
    // comes before the empty text; a number in the text column sorts as its digits.
    void sorterenLangGedeeldBegin_data()
    {
        QTest::addColumn<QStringList>("titels"); // "NULL" stores no value
        QTest::addColumn<QString>("sortering");
        QTest::addColumn<QList<int>>("verwacht"); // places in `titels`, from 1
        // Folded, the three share 21 bytes and differ only in the last letter: b, a, c. A
        // comparison that stops after the first 16 bytes would see them as equal and keep 1, 2, 3.
        const QStringList na8 = {"Het geheime avontuur B", "Het geheime avontuur a",
                                 "Het geheime Avontuur c"};
        QTest::newRow("verschil na 8") << na8 << "[Titel] Asc" << QList<int>{2, 1, 3};
        QTest::newRow("verschil na 8, aflopend") << na8 << "[Titel] Desc" << QList<int>{3, 1, 2};
        // The third is the folded beginning of the other two and, being shorter, comes first.
        // Between those two the digits are compared as characters, so "(deel 10)" comes before
        // "(deel 2)".
        const QStringList na16 = {"De verloren sleutel van de molen (deel 2)",
                                  "De verloren sleutel van de molen (deel 10)",
                                  "de Verloren sleutel van de MOLEN"};
        QTest::newRow("verschil na 16, kortste eerst") << na16 << "[Titel] Asc" << QList<int>{3, 2, 1};
        QTest::newRow("verschil na 16, aflopend") << na16 << "[Titel] Desc" << QList<int>{1, 2, 3};
        // Één folds to een, which makes 1 and 3 equal; eender is longer and comes behind them.
        // Descending puts 2 in front, but 1 stays before 3.
        const QStringList accent = {"Kroniek van de stille rivier: Één",
                                    "Kroniek van de stille rivier: eender",
                                    "kroniek van de stille rivier: een"};
        QTest::newRow("accent na 16, gelijk blijft staan") << accent << "[Titel] Asc" << QList<int>{1, 3, 2};
        QTest::newRow("accent na 16, aflopend") << accent << "[Titel] Desc" << QList<int>{2, 1, 3};
        // All three fold to the same text, so both directions must give the order of the query.
        const QStringList gelijk = {"ZOMER AAN DE ZEE, DEEL EEN", "zomer aan de zee, deel een",
                                    "Zomer aan de zee, deel Een"};
        QTest::newRow("gelijk op hoofdletters na") << gelijk << "[Titel] Asc" << QList<int>{1, 2, 3};
        QTest::newRow("gelijk op hoofdletters na, aflopend")
            << gelijk << "[Titel] Desc" << QList<int>{1, 2, 3};
        // The lengths are 16, 17, 15 and 16 around the same letters. A text of exactly 16 bytes
        // must not be taken as equal to the one that has a seventeenth.
        const QStringList rond16 = {"abcdefghijklmnop", "abcdefghijklmnopq", "abcdefghijklmno",
                                    "ABCDEFGHIJKLMNOP"};
        QTest::newRow("lengte rond 16") << rond16 << "[Titel] Asc" << QList<int>{3, 1, 4, 2};
        QTest::newRow("lengte rond 16, aflopend") << rond16 << "[Titel] Desc" << QList<int>{2, 1, 4, 3};
        // The same around 8 bytes, with lengths 8, 7, 9 and 8.
        const QStringList rond8 = {"abcdefgh", "abcdefg", "abcdefghi", "ABCDEFGH"};
        QTest::newRow("lengte rond 8") << rond8 << "[Titel] Asc" << QList<int>{2, 1, 4, 3};
        // The two rows without a value stand before the empty text in ascending order and after it
        // in descending order, and keep their own order, 2 before 4, both times.
        const QStringList leeg = {"a", "NULL", "", "NULL", "A"};
        QTest::newRow("leeg eerst") << leeg << "[Titel] Asc" << QList<int>{2, 4, 3, 1, 5};
        QTest::newRow("leeg laatst") << leeg << "[Titel] Desc" << QList<int>{1, 5, 3, 2, 4};
        QTest::newRow("getal als tekst")
            << QStringList{"10", "9", "10a"} << "[Titel] Asc" << QList<int>{1, 3, 2};
        // The kind decides first (the third is a CD), the long titles only between the books.
        QTest::newRow("twee sleutels")
            << QStringList{"Het geheime avontuur van de vos", "Het geheime avontuur van de Boom",
                           "Het geheime avontuur van de zee"}
            << "[Aard] Desc, [Titel] Asc" << QList<int>{3, 2, 1};
    }
    void sorterenLangGedeeldBegin()
    {
        QFETCH(QStringList, titels);
        QFETCH(QString, sortering);
        QFETCH(QList<int>, verwacht);
        // The five fixture items would mix with the titles under test, so the table starts empty.
        omg->sql(QStringLiteral("DELETE FROM tblBoeken"));
        QStringList rijen;
        QStringList nummersInVolgorde;
        for (int i = 0; i < titels.size(); ++i) {
            // The place in the list, padded to four digits: the first title becomes LANG-0001. The
            // expected places are turned into the same form further down.
            const QString nummer = QStringLiteral("LANG-%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            QString titel = titels[i];
            // Numbers are stored as integers, as another program may have written them.
            bool getal = false;
            // Only a text that is a whole number as it stands sets the flag: 10 and 9 do, 10a and
            // the empty text do not.
            titel.toInt(&getal);
            // NULL and numbers go into the statement bare, other texts between quotes with each
            // apostrophe doubled. replace() changes titel itself, which is why it is a copy of the
            // list's entry.
            const QString waarde = titel == QLatin1String("NULL") || getal
                                       ? titel
                                       : QLatin1Char('\'') +
                                             titel.replace(QLatin1Char('\''), QLatin1String("''")) +
                                             QLatin1Char('\'');
            // The three values are filled in by one call to arg, so a percent sign and digit in a
            // title would not be replaced a second time. The third row is the CD that the test
            // with two sort keys counts on.
            rijen << QStringLiteral("('%1', %2, '%3')")
                         .arg(nummer, waarde, i == 2 ? QStringLiteral("CD") : QStringLiteral("BOEK"));
        }
        omg->sql(QStringLiteral("INSERT INTO tblBoeken (Nummer, Titel, Aard) VALUES ") + rijen.join(u','));
        for (int plaats : verwacht)
            nummersInVolgorde << QStringLiteral("LANG-%1").arg(plaats, 4, 10, QLatin1Char('0'));
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setSort(sortering);
        QCOMPARE(nummers(rs), nummersInVolgorde);
    }

    // The folding a sort uses, against its rule written out (decomposed, non-spacing marks left out,
    // case-folded): every Latin letter between others, marks on their own, other scripts, and bytes
    // that are no UTF-8.
    void vouwenZoalsDeRegel()
    {
        // The rule in its plain form: É becomes E with a separate accent, the accent is left out,
        // and E folds to e. Bytes that are no UTF-8 turn into replacement characters in fromUtf8,
        // and the folding under test must give the same.
        const auto regel = [](const QByteArray& utf8) {
            const QString d = QString::fromUtf8(utf8).normalized(QString::NormalizationForm_D);
            QString zonder;
            for (QChar c : d)
                if (c.category() != QChar::Mark_NonSpacing)
                    zonder += c;
            return zonder.toCaseFolded().toUtf8();
        };
        // Both conversions pass the length along, so a text with a zero byte inside is compared
        // whole and not up to that byte.
        const auto gevouwen = [](const QByteArray& utf8) {
            const std::string s = vouwTekst(std::string_view(utf8.constData(), std::size_t(utf8.size())));
            return QByteArray(s.data(), qsizetype(s.size()));
        };
        // In the eighth text and the one before it the accent is a character of its own. The
        // literal with "en" is split in two because e is a hex digit and would be read into the
        // escape before it.
        QList<QByteArray> teksten = {"Één boom", "CAFÉ",     "Straße",         "İstanbul",
                                     "ǅemal",    "Ørsted",   "e\xCC\x81" "en",    "\xCC\x81",
                                     "ΣΟΦΙΑ",    "Жук",      "日本",           "\xC3",
                                     "a\xC3(",   "\xFF\xFE", "\xE2\x82\xAC 5", QByteArray("nul\0byte", 8)};
        // Runs from U+0080 up to and including U+024F. Each character is tried alone and also
        // between plain letters and doubled at the end, so that both a start on it and a change in
        // mid-text are covered.
        for (char32_t c = 0x80; c < 0x250; ++c) {
            const QByteArray teken = QString::fromUcs4(&c, 1).toUtf8();
            teksten << teken << "Ab" + teken + "Cd" + teken + teken;
        }
        // The fixed seed gives the same 2000 texts on each run, so a failure can be repeated.
        QRandomGenerator r(9);
        for (int i = 0; i < 2000; ++i) {
            QString s;
            // The bound is drawn once in the loop's first part, giving one to eight characters per
            // text.
            for (int j = 0, n = 1 + int(r.bounded(8)); j < n; ++j) {
                const int soort = int(r.bounded(4));
                // The ranges are U+0020 to U+007E, U+0080 to U+024F, U+0300 to U+036F and U+0250
                // to U+044F. All lie below the surrogates, so one QChar is one whole character and
                // no text is broken.
                s += soort == 0   ? QChar(char16_t(0x20 + r.bounded(0x5F)))
                     : soort == 1 ? QChar(char16_t(0x80 + r.bounded(0x1D0)))
                     : soort == 2 ? QChar(char16_t(0x300 + r.bounded(0x70))) // combining marks
                                  : QChar(char16_t(0x250 + r.bounded(0x200)));
            }
            teksten << s.toUtf8();
        }
        // The message is the text in hex, since marks on their own and broken bytes cannot be read
        // in a test log.
        for (const QByteArray& t : teksten)
            QVERIFY2(gevouwen(t) == regel(t), t.toHex().constData());
    }

    void sorterenFouten()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        QCOMPARE(foutVan([&] { rs.setSort(QStringLiteral("[Geen] Asc")); }), int(FoutKolomNietGevonden));
        // The field exists, but behind it only a direction may stand, so the fault is another one
        // than for an unknown field.
        QCOMPARE(foutVan([&] { rs.setSort(QStringLiteral("[Titel] Omhoog")); }), int(FoutOngeldigArgument));
        Recordset leden(v);
        leden.open(Sql::Leden);
        // The members table is empty here, so the refusal comes from the kind of the column and
        // not from a value met while sorting.
        QCOMPARE(foutVan([&] { leden.setSort(QStringLiteral("[Foto] Asc")); }), int(FoutTypeConflict));
    }

    void filterEnSorteringSamen()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setSort(QStringLiteral("[Titel] Desc"));
        // Set after the sort, the filter must keep it: of the three items not on loan, Zonder
        // titel comes first and De kat last.
        rs.setFilter(QStringLiteral("[Uitgeleend] like 0"));
        QCOMPARE(nummers(rs), (QStringList{"AAAA-0003", "AAAA-0004", "AAAA-0001"}));
        rs.requery(); // a new run keeps the filter and the sort
        QCOMPARE(nummers(rs), (QStringList{"AAAA-0003", "AAAA-0004", "AAAA-0001"}));
    }

    void zoekenEnPositie()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setAbsolutePosition(2);
        // Programs keep a position like this and go back to it after a search that found nothing,
        // as is done further down.
        const int terug = rs.absolutePosition();
        // Forwards from the current row, the current row included.
        rs.find(QStringLiteral("[Titel] like *kat*"));
        QCOMPARE(rs.absolutePosition(), 2);
        // Without this step the search would find the same row again, as the current row is
        // included.
        rs.moveNext();
        rs.find(QStringLiteral("[Titel] like *kat*"));
        // Item 1 matches too but lies before the start: the search does not begin again at the
        // top. A miss ends past the last row and raises no fault.
        QVERIFY(rs.eof());
        QCOMPARE(rs.absolutePosition(), int(Recordset::PosEOF));
        rs.setAbsolutePosition(terug);
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0002"));
        rs.moveFirst();
        rs.find(QStringLiteral("InvoerDatum like #01/01/2006#"));
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0001"));
        // A miss and a criterion that does not fit are told apart: the first leads to the end of
        // the set, the second throws.
        QCOMPARE(foutVan([&] { rs.find(QStringLiteral("[Aantal] like *3*")); }), int(FoutTypeConflict));
    }

    void bewegingenEnGrenzen()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        QCOMPARE(rs.absolutePosition(), 1);
        QVERIFY(!rs.bof());
        // From the first row one step back is allowed and leads to the place before it. Only the
        // next step back, from there, is a fault.
        rs.movePrevious();
        QVERIFY(rs.bof());
        QCOMPARE(rs.absolutePosition(), int(Recordset::PosBOF));
        QCOMPARE(foutVan([&] { rs.movePrevious(); }), int(FoutGeenHuidigRecord));
        // Before the first row there is no current record, so reading a value faults instead of
        // giving the first row's.
        QCOMPARE(foutVan([&] { rs.waarde(0); }), int(FoutGeenHuidigRecord));
        rs.moveLast();
        QCOMPARE(rs.absolutePosition(), 5);
        rs.moveNext();
        QVERIFY(rs.eof());
        QCOMPARE(foutVan([&] { rs.moveNext(); }), int(FoutGeenHuidigRecord));
        // Positions count from 1, so with five rows 6 is the first one out of range. It is not
        // taken as the end of the set.
        QCOMPARE(foutVan([&] { rs.setAbsolutePosition(6); }), int(FoutOngeldigArgument));
        QCOMPARE(foutVan([&] { rs.waarde(QStringLiteral("Geen")); }), int(FoutKolomNietGevonden));
        // The table has 15 columns, numbered 0 to 14, so 15 is just past the last.
        QCOMPARE(foutVan([&] { rs.waarde(15); }), int(FoutKolomNietGevonden));

        Recordset leeg(v);
        leeg.open(Sql::Leden);
        QVERIFY(leeg.eof() && leeg.bof());
        QCOMPARE(leeg.recordCount(), 0);
        // Without rows the position is neither of the two ends but a value of its own, although
        // eof and bof are both true.
        QCOMPARE(leeg.absolutePosition(), int(Recordset::PosOnbekend));
        QCOMPARE(foutVan([&] { leeg.moveFirst(); }), int(FoutGeenHuidigRecord));
    }

    void kolommenEnWaarden()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        QCOMPARE(rs.kolomAantal(), 15);
        QCOMPARE(rs.kolomNaam(8), QStringLiteral("Uitgeleend"));
        // Given in small letters on purpose: the lookup of a column index ignores case as well.
        QCOMPARE(rs.kolomIndex(QStringLiteral("titel")), 1);
        QCOMPARE(rs.waarde(6), QVariant(12.5));
        // waarde gives the typed value, tekst the same value in the form shown to the user, here
        // with a decimal comma. The date below shows the same difference.
        QCOMPARE(rs.tekst(6), QStringLiteral("12,5"));
        QCOMPARE(rs.waarde(QStringLiteral("Uitgeleend")), QVariant(false));
        QCOMPARE(rs.waarde(14), QVariant(QDate(2006, 1, 1)));
        QCOMPARE(rs.tekst(14), QStringLiteral("01/01/2006"));
        QCOMPARE(rs.waarde(13), QVariant(1));
        // The fixture gives no value to column 3, so this is an empty column in an existing row.
        QVERIFY(rs.isNull(3));
    }

    void schrijvenNaarElkeTabel()
    {
        // Items: a new row without Uitgeleend is not on loan; texts are converted by column type.
        Recordset boeken(v);
        boeken.open(Sql::Boeken);
        // The values are set one by one and go to the file together at update(). Column 8,
        // Uitgeleend, is left out on purpose.
        boeken.addNew();
        boeken.zetWaarde(0, QStringLiteral("BBBB-0001"));
        boeken.zetWaarde(1, QStringLiteral("Nieuw"));
        boeken.zetWaarde(6, QStringLiteral("0,2"));
        boeken.zetWaarde(13, QStringLiteral("2"));
        boeken.zetWaarde(14, QStringLiteral("01/01/2006"));
        boeken.update();
        QCOMPARE(boeken.recordCount(), 6);
        // After the write the new row is the current one, at the end of the set, so its values can
        // be read without a search.
        QCOMPARE(boeken.absolutePosition(), 6);
        QCOMPARE(boeken.waarde(8), QVariant(false));
        // Asked from the file itself: a 0 has been stored, and the false in the set is not just a
        // missing value shown as no.
        QCOMPARE(omg->waarde("SELECT Uitgeleend FROM tblBoeken WHERE Nummer='BBBB-0001'"),
                 QStringLiteral("0"));
        QCOMPARE(omg->waarde("SELECT Prijs FROM tblBoeken WHERE Nummer='BBBB-0001'"), QStringLiteral("0.2"));
        // The comparison above works on texts and would not notice a price stored as the text 0.2.
        // This one does.
        QCOMPARE(omg->waarde("SELECT typeof(Prijs) FROM tblBoeken WHERE Nummer='BBBB-0001'"),
                 QStringLiteral("real"));
        QCOMPARE(omg->waarde("SELECT InvoerDatum FROM tblBoeken WHERE Nummer='BBBB-0001'"),
                 QStringLiteral("2006-01-01"));
        // Without addNew the change goes to the current row, the one just added. Yes must be
        // stored as -1.
        boeken.zetWaarde(8, true);
        boeken.update();
        QCOMPARE(omg->waarde("SELECT Uitgeleend FROM tblBoeken WHERE Nummer='BBBB-0001'"),
                 QStringLiteral("-1"));

        // Settings: the row with ID 1.
        Recordset inst(v);
        inst.open(Sql::InstellingenId1);
        // Column 2 is Boete and column 14 is Munt, as the two queries below read them back by
        // name.
        inst.zetWaarde(2, QStringLiteral("0,3"));
        inst.zetWaarde(14, QStringLiteral("ANG"));
        inst.update();
        QCOMPARE(omg->waarde("SELECT Boete FROM tblInstellingen WHERE ID=1"), QStringLiteral("0.3"));
        QCOMPARE(omg->waarde("SELECT Munt FROM tblInstellingen WHERE ID=1"), QStringLiteral("ANG"));

        // Members: defaults for AantalOntleend, Schuld, Betaald and Betaald2.
        Recordset leden(v);
        leden.open(Sql::Leden);
        leden.addNew();
        leden.zetWaarde(0, QStringLiteral("PE001"));
        leden.zetWaarde(1, QStringLiteral("Peeters"));
        leden.zetWaarde(2, QStringLiteral("Anna"));
        leden.zetWaarde(16, QStringLiteral("5"));
        leden.update();
        // These were not set above, yet the set shows them directly after update(), without a
        // requery.
        QCOMPARE(leden.waarde(QStringLiteral("AantalOntleend")), QVariant(0));
        QCOMPARE(leden.waarde(QStringLiteral("Schuld")), QVariant(0.0));
        QCOMPARE(leden.waarde(QStringLiteral("Betaald2")), QVariant(false));

        // Loans: a new row written without Ingeleverd is open.
        Recordset trans(v);
        trans.open(QStringLiteral("Select * from tblTransacties"));
        trans.addNew();
        trans.zetWaarde(0, QStringLiteral("BBBB-0001"));
        trans.zetWaarde(1, QStringLiteral("PE001"));
        trans.zetWaarde(2, QDate(2026, 12, 1));
        trans.update();
        // The fourth column was not set. It must read as no in the set and be a stored 0 in the
        // file, since an open loan is searched for with Ingeleverd = False.
        QCOMPARE(trans.waarde(3), QVariant(false));
        QCOMPARE(omg->waarde("SELECT Ingeleverd FROM tblTransacties"), QStringLiteral("0"));
    }

    void tabelZonderSleutelSchrijftPerRij()
    {
        // Two loans that look exactly alike: closing one leaves the other open.
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum) VALUES "
                 "('AAAA-0001','PE001','2026-12-01'), ('AAAA-0001','PE001','2026-12-01')");
        Recordset rs(v);
        rs.open(QStringLiteral(
                    "Select [Ingeleverd] From tblTransacties where [Nummer]=?And [Ingeleverd] = False"),
                {QStringLiteral("AAAA-0001")});
        // The query gives only Ingeleverd and no other column, so nothing among the values of
        // these two rows tells them apart.
        QCOMPARE(rs.recordCount(), 2);
        rs.zetWaarde(0, true);
        rs.update();
        // One row open and one closed: a write that looked for its row by the column values would
        // have closed both, and the first count would be 0.
        QCOMPARE(omg->waarde("SELECT count(*) FROM tblTransacties WHERE Ingeleverd = 0"),
                 QStringLiteral("1"));
        QCOMPARE(omg->waarde("SELECT count(*) FROM tblTransacties WHERE Ingeleverd = -1"),
                 QStringLiteral("1"));
    }

    void verwijderen()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        rs.setAbsolutePosition(2);
        // The row behind the deleted one moves into its place and becomes the current one:
        // position 2 now holds item 3.
        rs.deleteRecord();
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0003"));
        QCOMPARE(omg->waarde("SELECT count(*) FROM tblBoeken"), QStringLiteral("4"));
        rs.moveLast();
        rs.deleteRecord();
        // Behind the last row nothing follows, so the deletion leaves the set past its end and
        // does not fall back to the row before.
        QVERIFY(rs.eof());
    }

    void waardenDieNietPassen_data()
    {
        QTest::addColumn<int>("kolom");
        QTest::addColumn<QVariant>("waarde");
        QTest::newRow("woord als prijs") << 6 << QVariant("twaalf");
        // 31 February has the form of a date but does not exist. It must be refused and not moved
        // on to March.
        QTest::newRow("geen datum") << 14 << QVariant("31/02/2026");
        // An empty text is not taken as 0 and not as no value either.
        QTest::newRow("lege tekst als aantal") << 13 << QVariant(QString());
        QTest::newRow("nan als prijs") << 6 << QVariant("nan");
        QTest::newRow("inf als aantal") << 13 << QVariant(" inf ");
        // The same value again as a real double: the check may not depend on reading the text nan.
        QTest::newRow("NaN-getal als prijs") << 6 << QVariant(qQNaN());
        QTest::newRow("oneindig getal als prijs") << 6 << QVariant(qInf());
        QTest::newRow("woord als ja/nee") << 8 << QVariant("misschien");
        QTest::newRow("nan als ja/nee") << 8 << QVariant("nan");
        QTest::newRow("NaN-getal als ja/nee") << 8 << QVariant(qQNaN());
        // 1e19 is a proper number, but the largest 64-bit whole number is about 9.22e18, so it
        // cannot be stored as one.
        QTest::newRow("te groot voor een aantal") << 13 << QVariant("1e19");
    }
    void waardenDieNietPassen()
    {
        QFETCH(int, kolom);
        QFETCH(QVariant, waarde);
        Recordset rs(v);
        rs.open(Sql::Boeken);
        QCOMPARE(foutVan([&] { rs.zetWaarde(kolom, waarde); }), int(FoutTypeConflict));
        // The refusal comes at zetWaarde and not at update(), and leaves no half-made change
        // behind that a later update() would write.
        QVERIFY(!rs.isBewerkt());
        QCOMPARE(omg->waarde("SELECT Prijs FROM tblBoeken WHERE Nummer='AAAA-0001'"), QStringLiteral("12.5"));
    }

    void alleenLezen()
    {
        Recordset rs(v);
        rs.open(QStringLiteral("Select * From tblBoeken Where [Nummer] = ?"), {QStringLiteral("AAAA-0001")},
                Recordset::AlleenLezen);
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(foutVan([&] { rs.zetWaarde(1, QStringLiteral("x")); }), int(FoutAlleenLezen));
        QCOMPARE(foutVan([&] { rs.addNew(); }), int(FoutAlleenLezen));
        QCOMPARE(foutVan([&] { rs.deleteRecord(); }), int(FoutAlleenLezen));

        Recordset join(v);
        // Opened without asking for read-only: the set finds out by itself that rows from this
        // query cannot be written back.
        join.open(Sql::OpenOntleningen);
        QVERIFY(join.isAlleenLezen());
    }

    void waardenWordenGebonden()
    {
        // A number with an apostrophe in it is a value, never part of the SQL text.
        Recordset rs(v);
        // Pasted into the SQL text this value would close the quote and match every item. Bound,
        // it is looked for as it stands, and no item has that number.
        rs.open(QStringLiteral("Select * from tblBoeken Where [Nummer] =?"),
                {QStringLiteral("x' OR '1'='1")});
        QCOMPARE(rs.recordCount(), 0);
        // The same set is opened again with another value, so it must drop its earlier, empty
        // result.
        rs.open(QStringLiteral("Select * from tblBoeken Where [Nummer] =?"), {QStringLiteral("AAAA-0004")});
        QCOMPARE(rs.tekst(1), QStringLiteral("Één boom"));
    }

    void openOntleningen()
    {
        // Three loans, one of them returned with -1. Two open ones have to be left, each with the
        // name of its own member.
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam) VALUES ('PE001','Peeters','Anna'), "
                 "('JA002','Janssens','Jan');"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd) VALUES "
                 "('AAAA-0002','JA002','2026-12-01',0), ('AAAA-0001','PE001','2026-11-01',-1), "
                 "('AAAA-0001','PE001','2026-12-02',0)");
        Recordset rs(v);
        rs.open(Sql::OpenOntleningen, {}, Recordset::AlleenLezen);
        QCOMPARE(rs.kolomAantal(), 5);
        QCOMPARE(rs.kolomNaam(3), QStringLiteral("Ontlener"));
        QCOMPARE(rs.recordCount(), 2);
        // This loan was inserted last and still comes first, so the order is the query's and not
        // that of the insertion.
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0001"));
        // Ontlener is no column of a table but put together from Voornaam and Naam, in that order.
        QCOMPARE(rs.tekst(QStringLiteral("Ontlener")), QStringLiteral("Anna Peeters"));
        QCOMPARE(rs.waarde(4), QVariant(QDate(2026, 12, 2)));
        rs.moveNext();
        QCOMPARE(rs.tekst(3), QStringLiteral("Jan Janssens"));
    }

    void transactieTerugdraaien()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        v.beginTrans();
        // Transactions do not nest. The refused second begin leaves the first one running, as the
        // writes below still take part in it.
        QCOMPARE(foutVan([&] { v.beginTrans(); }), int(FoutTransactie));
        rs.zetWaarde(1, QStringLiteral("Gewijzigd"));
        rs.update();
        // The transaction now holds both a changed row and a new one, so the rollback has to undo
        // two kinds of writes in the set as well as in the file.
        rs.addNew();
        rs.zetWaarde(0, QStringLiteral("CCCC-0001"));
        rs.update();
        v.rollbackTrans();
        QCOMPARE(omg->waarde("SELECT Titel FROM tblBoeken WHERE Nummer='AAAA-0001'"),
                 QStringLiteral("De kat en de muis"));
        QCOMPARE(omg->waarde("SELECT count(*) FROM tblBoeken"), QStringLiteral("5"));
        // The set shows what the file holds again.
        QCOMPARE(rs.recordCount(), 5);
        rs.moveFirst();
        QCOMPARE(rs.tekst(1), QStringLiteral("De kat en de muis"));

        // After the rollback the same connection and set must be usable: this second transaction
        // writes the same field and keeps it.
        v.beginTrans();
        rs.zetWaarde(1, QStringLiteral("Bewaard"));
        rs.update();
        v.commitTrans();
        QCOMPARE(omg->waarde("SELECT Titel FROM tblBoeken WHERE Nummer='AAAA-0001'"),
                 QStringLiteral("Bewaard"));
    }

    void mislukteSchrijfactieVeranderdNiets()
    {
        // The unique item number refuses a double; the transaction is rolled back whole.
        Recordset rs(v);
        rs.open(Sql::Boeken);
        v.beginTrans();
        rs.zetWaarde(1, QStringLiteral("Eerst gewijzigd"));
        // This write succeeds within the transaction. The later refusal does not undo it; the
        // rollback does, which the query at the end checks.
        rs.update();
        rs.addNew();
        rs.zetWaarde(0, QStringLiteral("AAAA-0002"));
        QCOMPARE(foutVan([&] { rs.update(); }), int(FoutDatabase));
        v.rollbackTrans();
        QCOMPARE(omg->waarde("SELECT Titel FROM tblBoeken WHERE Nummer='AAAA-0001'"),
                 QStringLiteral("De kat en de muis"));
        QCOMPARE(rs.recordCount(), 5);
        // The refused new row must not stay pending, or the next update() on this set would try to
        // write it again.
        QVERIFY(!rs.isBewerkt());
    }

    void databaseInGebruik()
    {
        // Another program holds the file: a clear Dutch message, and nothing is lost. With the
        // rollback journal its lock keeps readers out as well, so the set was read before it came.
        Recordset rs(v);
        rs.open(Sql::Boeken);
        // Changed but not yet written when the lock comes. The same pending change must still be
        // there after the failed attempt.
        rs.zetWaarde(1, QStringLiteral("Nieuw"));
        sqlite3* ander = nullptr;
        sqlite3_open(omg->database().toUtf8().constData(), &ander);
        // Takes the lock at once and not at the first write, so the file is held before the test
        // goes on.
        QCOMPARE(sqlite3_exec(ander, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Set low so that the refusal comes quickly; it is set again at the end, because the
        // connection object serves the other tests too.
        v.zetWachttijd(100);
        try {
            v.beginTrans();
            QFAIL("de transactie begon terwijl een ander programma het bestand vasthoudt");
        } catch (const Fout& f) {
            QVERIFY2(f.omschrijving().startsWith(
                         QStringLiteral("De database is in gebruik door een ander programma.")),
                     qPrintable(f.omschrijving()));
        }
        // The failed begin must not leave the connection thinking that a transaction runs, or the
        // second beginTrans() below would be refused.
        QVERIFY(!v.inTransactie());
        sqlite3_exec(ander, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(ander);
        v.beginTrans();
        // Nothing has been set again since the refusal: this writes the value given before the
        // lock.
        rs.update();
        v.commitTrans();
        v.zetWachttijd(3000);
        QCOMPARE(omg->waarde("SELECT Titel FROM tblBoeken WHERE Nummer='AAAA-0001'"),
                 QStringLiteral("Nieuw"));
    }

    void afbeeldingInStukken()
    {
        QByteArray bestand(1500, Qt::Uninitialized);
        for (int i = 0; i < bestand.size(); ++i)
            bestand[i] = char(i * 7);
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam) VALUES ('PE001','Peeters','Anna')");
        Recordset rs(v);
        rs.open(QStringLiteral("Select * from tblLeden where [Lidnummer]=?"), {QStringLiteral("PE001")});
        const int foto = rs.kolomIndex(QStringLiteral("Foto"));
        // A member without a picture has size 0, and asking for it raises no fault.
        QCOMPARE(rs.grootte(foto), qint64(0));
        // The pieces are 476 and 1024 bytes, 1500 together. The first replaces what the column
        // holds, the next ones are added behind it until update() writes the whole.
        rs.voegStukToe(foto, bestand.left(476));
        rs.voegStukToe(foto, bestand.mid(476));
        rs.update();
        QCOMPARE(omg->waarde("SELECT length(Foto) FROM tblLeden"), QStringLiteral("1500"));

        Recordset terug(v);
        terug.open(QStringLiteral("SELECT [Foto] FROM tblLeden WHERE [Lidnummer]=?"),
                   {QStringLiteral("PE001")});
        QCOMPARE(terug.grootte(0), qint64(1500));
        // The set remembers how far it has read: this call gives bytes 0 to 1023, the next the
        // remaining 476, and the one after that nothing, which tells a reading loop to stop.
        QByteArray gelezen = terug.leesStuk(0, 1024);
        QCOMPARE(gelezen.size(), 1024);
        gelezen += terug.leesStuk(0, 1024);
        QCOMPARE(gelezen, bestand);
        QVERIFY(terug.leesStuk(0, 1024).isEmpty());

        // A new first piece replaces the picture.
        rs.voegStukToe(foto, QByteArray("GIF89a"));
        // The update() before this ended the earlier picture, so the new piece was not added
        // behind its 1500 bytes: 6 remain.
        rs.update();
        QCOMPARE(omg->waarde("SELECT length(Foto) FROM tblLeden"), QStringLiteral("6"));
    }

    // A picture column takes at most 10 MB, whoever writes it, as one value or in pieces. Past that
    // the write is refused and the column keeps what the file holds; the rest of the row is stored.
    void afbeeldingTotDeGrens_data()
    {
        QTest::addColumn<bool>("inStukken");
        QTest::addColumn<qint64>("grootte");
        QTest::newRow("in een keer, precies de grens") << false << Recordset::GrootsteAfbeelding;
        QTest::newRow("in een keer, een byte te veel") << false << Recordset::GrootsteAfbeelding + 1;
        QTest::newRow("in stukken, precies de grens") << true << Recordset::GrootsteAfbeelding;
        QTest::newRow("in stukken, een byte te veel") << true << Recordset::GrootsteAfbeelding + 1;
    }
    void afbeeldingTotDeGrens()
    {
        QFETCH(bool, inStukken);
        QFETCH(qint64, grootte);
        // The member starts with a picture of two bytes. After a refused write these two must
        // still be there, which the length at the end shows.
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Foto) VALUES "
                 "('PE001','Peeters','Anna',x'0102')");
        Recordset rs(v);
        rs.open(QStringLiteral("Select * from tblLeden where [Lidnummer]=?"), {QStringLiteral("PE001")});
        const int foto = rs.kolomIndex(QStringLiteral("Foto"));
        const QByteArray beeld = proefFoto(3, int(grootte));
        int fout = 0;
        if (inStukken) {
            constexpr qint64 kStuk = 1024 * 1024;
            // Stops at the first refused piece, so fout keeps that fault and is not overwritten by
            // the result of a later one.
            for (qint64 vanaf = 0; vanaf < grootte && fout == 0; vanaf += kStuk)
                fout = foutVan([&] { rs.voegStukToe(foto, beeld.mid(vanaf, kStuk)); });
        } else {
            fout = foutVan([&] { rs.zetWaarde(foto, beeld); });
        }
        const bool past = grootte <= Recordset::GrootsteAfbeelding;
        QCOMPARE(fout, past ? 0 : int(FoutTypeConflict));
        // Another field is changed after the refusal. It must be written while the picture stays
        // out of the update.
        rs.zetWaarde(QStringLiteral("Naam"), QStringLiteral("Pieters"));
        rs.update();
        // Name and picture length in one text: "Pieters 2" when the picture was refused, the name
        // with the full size when it fitted.
        QCOMPARE(omg->waarde("SELECT Naam || ' ' || length(Foto) FROM tblLeden"),
                 QStringLiteral("Pieters %1").arg(past ? grootte : 2));
        // The length alone would not show pieces put in the wrong order, so the bytes are compared
        // too, over a connection of its own.
        if (past)
            QCOMPARE(anderProgramma(omg->database(), "SELECT Foto FROM tblLeden"), beeld);
    }

    // Rows are held in memory in a packed form: every kind and size of value must come back as the
    // file holds it, through a set over the table and through a set over a query, and a row must
    // still be found by its rowid for a write.
    void waardenOngeschonden_data()
    {
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QVariant>("waarde");
        // Makes each expected value a 64-bit QVariant, the type a whole number column gives back.
        const auto g = [](qint64 w) { return QVariant(w); };
        QTest::newRow("0") << "Geheel" << g(0);
        QTest::newRow("1") << "Geheel" << g(1);
        QTest::newRow("-1") << "Geheel" << g(-1);
        // From here the values lie at or just past the limits of 8, 16 and 32 bits, on both sides
        // of zero, so a packing that picks too small a width or loses the sign shows up.
        QTest::newRow("127") << "Geheel" << g(127);
        QTest::newRow("-128") << "Geheel" << g(-128);
        QTest::newRow("128") << "Geheel" << g(128);
        QTest::newRow("-32768") << "Geheel" << g(-32768);
        QTest::newRow("40000") << "Geheel" << g(40000);
        QTest::newRow("2^31") << "Geheel" << g(qint64(1) << 31);
        QTest::newRow("-2^31 - 1") << "Geheel" << g(-(qint64(1) << 31) - 1);
        QTest::newRow("grootste") << "Geheel" << g(std::numeric_limits<qint64>::max());
        QTest::newRow("kleinste") << "Geheel" << g(std::numeric_limits<qint64>::min());
        QTest::newRow("getal") << "Getal" << QVariant(-2.5);
        // An empty text and no value are different things and must stay so. QString("") is empty
        // but not null, and the row further down has an invalid QVariant.
        QTest::newRow("lege tekst") << "Tekst" << QVariant(QString(""));
        QTest::newRow("tekst van 119") << "Tekst" << QVariant(QString(119, QLatin1Char('a')));
        QTest::newRow("tekst van 120") << "Tekst" << QVariant(QString(120, QLatin1Char('b')));
        QTest::newRow("lange tekst") << "Tekst" << QVariant(QStringLiteral("één ").repeated(3000));
        QTest::newRow("leeg") << "Tekst" << QVariant();
        QTest::newRow("korte blob") << "Blob" << QVariant(proefFoto(4, 119));
        QTest::newRow("lange blob") << "Blob" << QVariant(proefFoto(5, 120000));
        // Larger than a block of rows: read whole by the set over a query, by size by the other.
        QTest::newRow("blob groter dan een blok") << "Blob" << QVariant(proefFoto(6, 3 << 20));
    }
    void waardenOngeschonden()
    {
        QFETCH(QString, kolom);
        QFETCH(QVariant, waarde);
        omg->sql(
            QStringLiteral("CREATE TABLE tblWaarden (Geheel INTEGER, Getal REAL, Tekst TEXT, Blob BLOB)"));
        // A large rowid and a neighbour row make the packed row's head and its place in the block count.
        QString letterlijk = QStringLiteral("NULL");
        // Each kind gets its own SQL literal: hex for a blob, quotes for a text, the digits for a
        // number, and NULL when there is nothing. The texts in the table hold no apostrophe, so
        // none is doubled.
        if (waarde.typeId() == QMetaType::QByteArray)
            letterlijk = QStringLiteral("X'%1'").arg(QString::fromLatin1(waarde.toByteArray().toHex()));
        else if (waarde.typeId() == QMetaType::QString)
            letterlijk = QLatin1Char('\'') + waarde.toString() + QLatin1Char('\'');
        else if (!waarde.isNull())
            letterlijk = waarde.toString();
        // The rowid is 2 to the power 40 and does not fit in 32 bits.
        omg->sql(QStringLiteral("INSERT INTO tblWaarden (rowid, %1) VALUES (1099511627776, %2)")
                     .arg(kolom, letterlijk));
        omg->sql(QStringLiteral("INSERT INTO tblWaarden (Geheel, Tekst) VALUES (7, 'buur')"));
        // Geheel IS 7 gives 0 or 1, also when Geheel is empty, so the row under test comes first
        // and the neighbour, the one with 7, second. The first query reads the table directly, the
        // other under an alias.
        for (const char* sql : {"SELECT * FROM tblWaarden ORDER BY Geheel IS 7",
                                "SELECT w.* FROM tblWaarden w ORDER BY Geheel IS 7"}) {
            Recordset rs(v);
            rs.open(QString::fromLatin1(sql));
            QCOMPARE(rs.recordCount(), 2);
            rs.moveFirst();
            QVERIFY2(rs.waarde(kolom) == waarde, sql);
            // The row behind it must be whole too: a wrong length for the first one would shift
            // the reading of this one.
            QCOMPARE(rs.waardeOp(1, rs.kolomIndex(QStringLiteral("Tekst"))),
                     QVariant(QStringLiteral("buur")));
        }
        Recordset rs(v);
        rs.open(QStringLiteral("SELECT * FROM tblWaarden ORDER BY Geheel IS 7"));
        // The write below has to find its row by this number, since the table has no key column.
        QCOMPARE(rs.rowid(), qint64(1099511627776));
        rs.zetWaarde(QStringLiteral("Getal"), 4.25);
        rs.update();
        // The column holds a real number; asked for as bytes, SQLite gives its text, hence 4.25 as
        // characters.
        QCOMPARE(anderProgramma(omg->database(), "SELECT Getal FROM tblWaarden WHERE rowid = 1099511627776"),
                 QByteArray("4.25"));
        // Writing Getal may not touch the value under test, except where Getal is that value and
        // has just become 4.25.
        QVERIFY(rs.waarde(kolom) == waarde || kolom == QLatin1String("Getal"));
    }

    // Many rows of varying lengths fill several blocks, so that rows begun near the end of a block
    // move to the next one while they are read; each must come back whole and be found by its rowid.
    void rijenOverBlokgrenzen()
    {
        omg->sql(QStringLiteral("CREATE TABLE tblWaarden (Geheel INTEGER, Tekst TEXT, Getal REAL)"));
        constexpr int kRijen = 15000;
        // Row i has rowid 3 * i, so a position used as a rowid finds the wrong row. The text is i,
        // a colon and i % 300 times x, so the lengths keep changing. Quarters are exact in binary,
        // which allows a plain comparison.
        omg->sql(QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %1) "
                                "INSERT INTO tblWaarden (rowid, Geheel, Tekst, Getal) "
                                "SELECT i * 3, i, i || ':' || substr(printf('%.*c', 300, 'x'), 1, i % 300), i / 4.0 FROM r")
                     .arg(kRijen));
        const auto tekst = [](int i) {
            return QString::number(i) + QLatin1Char(':') + QString(i % 300, QLatin1Char('x'));
        };
        for (const char* sql : {"SELECT * FROM tblWaarden", "SELECT w.* FROM tblWaarden w"}) {
            Recordset rs(v);
            rs.open(QString::fromLatin1(sql));
            QCOMPARE(rs.recordCount(), kRijen);
            // i counts from 1 like the stored numbers, while waardeOp takes an index from 0.
            for (int i = 1; i <= kRijen; ++i) {
                const QString waar = QStringLiteral("%1, rij %2").arg(QLatin1String(sql)).arg(i);
                QVERIFY2(rs.waardeOp(i - 1, 0) == QVariant(qint64(i)), qPrintable(waar));
                QVERIFY2(rs.waardeOp(i - 1, 1) == QVariant(tekst(i)), qPrintable(waar));
                QVERIFY2(rs.waardeOp(i - 1, 2) == QVariant(i / 4.0), qPrintable(waar));
            }
        }
        // A row written back is read again and found by its rowid among the others.
        Recordset rs(v);
        rs.open(QStringLiteral("SELECT * FROM tblWaarden"));
        rs.setFilter(QStringLiteral("Geheel = 9000"));
        QCOMPARE(rs.recordCount(), 1);
        // 9000 % 300 is 0, so this row's text was just "9000:", five characters. The new one is a
        // hundred times as long and cannot take the old one's place.
        rs.zetWaarde(QStringLiteral("Tekst"), QString(500, QLatin1Char('y')));
        rs.update();
        // Rowid 3 * 9000, still the same after the row has been written and read back.
        QCOMPARE(rs.rowid(), qint64(27000));
        rs.setFilter(QString());
        QCOMPARE(rs.waardeOp(8999, 1), QVariant(QString(500, QLatin1Char('y'))));
        // The neighbour is checked as well: the longer text may not have run over into the next
        // row.
        QCOMPARE(rs.waardeOp(9000, 1), QVariant(tekst(9001)));
    }

    void fotoUitBestandGelezen()
    {
        // Photos stay in the file when the set opens; every call that needs them reads them by rowid.
        const QString db = omg->database();
        // Two sizes and two seeds, so a photo shown with the wrong member differs in length and in
        // content.
        const QByteArray fotoA = proefFoto(1, 70000), fotoC = proefFoto(3, 5000);
        anderProgramma(
            db, "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Foto) VALUES ('A1','Aerts','An',?)", fotoA);
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam) VALUES ('B2','Bos','Bert')");
        anderProgramma(db,
                       "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Foto) VALUES ('C3','Claes','Cis',?)",
                       fotoC);
        Recordset rs(v);
        rs.open(QStringLiteral("SELECT * FROM tblLeden"));
        const int foto = rs.kolomIndex(QStringLiteral("Foto"));
        const int lid = rs.kolomIndex(QStringLiteral("Lidnummer"));
        // Goes through the rows in whatever order the set now has and compares each way to a
        // photo: its size, the whole value, by index, in pieces and from an offset. The member
        // number, not the position, tells which photo to expect, so it stays valid after sorting
        // and filtering.
        const auto controleer = [&](const char* waar) {
            for (int i = 1; i <= rs.recordCount(); ++i) {
                rs.setAbsolutePosition(i);
                const QString nummer = rs.tekst(lid);
                const QByteArray verwacht = nummer == QLatin1String("A1")   ? fotoA
                                            : nummer == QLatin1String("C3") ? fotoC
                                                                            : QByteArray();
                QVERIFY2(rs.grootte(foto) == verwacht.size(), waar);
                QVERIFY2(rs.waarde(foto).toByteArray() == verwacht, waar);
                QVERIFY2(rs.waardeOp(i - 1, foto).toByteArray() == verwacht, waar);
                QVERIFY2(rs.grootteOp(i - 1, foto) == verwacht.size(), waar);
                QByteArray stukken;
                // Reads until an empty piece comes. 70000 bytes take 18 calls, the last of them
                // short. The total must match, so the reading has to begin at the first byte after
                // the move to the row.
                for (QByteArray stuk; !(stuk = rs.leesStuk(foto, 4096)).isEmpty();)
                    stukken += stuk;
                QVERIFY2(stukken == verwacht, waar);
                // Sets the reading place by hand to byte 100. For the member without a photo both
                // sides are empty.
                rs.leesVanaf(foto, 100);
                QVERIFY2(rs.leesStuk(foto, 10) == verwacht.mid(100, 10), waar);
                QVERIFY2(rs.tekst(foto).isEmpty(), waar);
            }
        };
        controleer("na het openen");
        // Turns the order round, so index 0 now belongs to the row that was read last. A photo
        // looked up by its place instead of its rowid would be the wrong one.
        rs.setSort(QStringLiteral("[Naam] Desc"));
        QCOMPARE(rs.tekst(lid), QStringLiteral("C3"));
        controleer("na het sorteren");
        rs.setFilter(QStringLiteral("[Voornaam] like C*"));
        QCOMPARE(rs.recordCount(), 1);
        controleer("na het filteren");
        // Both are cleared, so the order is A1, B2, C3 again, and the indexes 1 and 2 used below
        // mean B2 and C3.
        rs.setFilter(QString());
        rs.setSort(QString());

        // Changing another field keeps the photo, byte for byte.
        rs.moveFirst();
        rs.zetWaarde(QStringLiteral("Voornaam"), QStringLiteral("Anneke"));
        rs.update();
        // Only the name was changed. Writing the row may not put an empty or shortened photo in
        // the file for one that was not loaded.
        QCOMPARE(anderProgramma(db, "SELECT Foto FROM tblLeden WHERE Lidnummer='A1'"), fotoA);
        QCOMPARE(rs.waarde(foto).toByteArray(), fotoA);
        QCOMPARE(rs.tekst(QStringLiteral("Voornaam")), QStringLiteral("Anneke"));

        // A new photo is written and read back, here and by a set opened afterwards.
        const QByteArray fotoB = proefFoto(2, 9000);
        // To B2, the member without a photo.
        rs.moveNext();
        rs.voegStukToe(foto, fotoB.left(4000));
        rs.voegStukToe(foto, fotoB.mid(4000));
        QCOMPARE(rs.grootteOp(1, foto), qint64(fotoB.size())); // the grid sees the pending photo
        rs.update();
        QCOMPARE(rs.grootte(foto), qint64(fotoB.size()));
        QCOMPARE(rs.waarde(foto).toByteArray(), fotoB);
        // Opened after the write and with nothing in memory from before, so it shows what is
        // really in the file. The piece asked for is larger than the photo and gives just its 9000
        // bytes.
        Recordset later(v);
        later.open(QStringLiteral("SELECT * FROM tblLeden WHERE Lidnummer=?"), {QStringLiteral("B2")});
        QCOMPARE(later.leesStuk(foto, 100000), fotoB);

        // Another program deletes a member before its photo is shown: a clear fault, no crash.
        rs.moveLast();
        anderProgramma(db, "DELETE FROM tblLeden WHERE Lidnummer='C3'");
        QCOMPARE(rs.grootte(foto), qint64(fotoC.size())); // known from the opening
        // The current row's photo has to come from the file, where the row is gone. An empty
        // result would look like a member without a photo, so this throws, and so does reading in
        // pieces.
        QCOMPARE(foutVan([&] { rs.waarde(foto); }), int(FoutGeenHuidigRecord));
        QCOMPARE(foutVan([&] { rs.leesStuk(foto, 10); }), int(FoutGeenHuidigRecord));
        // By index the answer is a null value and no fault, unlike the call for the current row
        // above.
        QVERIFY(rs.waardeOp(2, foto).isNull());
        QCOMPARE(rs.grootteOp(2, foto), qint64(fotoC.size()));
        // The other columns were read at the opening and stay available.
        QCOMPARE(rs.tekst(lid), QStringLiteral("C3"));
    }

    // A requery reads the file again whenever anything may have changed it: another set, a statement
    // on the same connection, another program, a rolled-back write, a new opening of the file.
    void nieuweRijenNaRequery()
    {
        // Two sets over one connection, each with its own rows: a writes and b has to find out.
        Recordset a(v), b(v);
        a.open(Sql::Boeken);
        b.open(Sql::Boeken);
        b.moveLast();
        b.requery(); // nothing changed: the same rows, back at the first
        QCOMPARE(nummers(b), n({1, 2, 3, 4, 5}));
        QCOMPARE(b.absolutePosition(), 1);

        a.addNew();
        a.zetWaarde(0, QStringLiteral("DDDD-0001"));
        a.update();
        // Before the requery b still shows its old rows; a write through another set does not
        // change them by itself.
        QCOMPARE(b.recordCount(), 5);
        b.requery();
        QCOMPARE(b.recordCount(), 6);

        // Bypasses the sets altogether, on the same connection.
        Opdracht(v, QStringLiteral("DELETE FROM tblBoeken WHERE Nummer = 'DDDD-0001'")).voerUit();
        b.requery();
        QCOMPARE(nummers(b), n({1, 2, 3, 4, 5}));

        omg->sql(QStringLiteral("UPDATE tblBoeken SET Nummer = 'EEEE-0001' WHERE Nummer = 'AAAA-0001'"));
        b.requery();
        QCOMPARE(b.tekstOp(0, 0), QStringLiteral("EEEE-0001"));

        v.beginTrans();
        Opdracht(v, QStringLiteral("DELETE FROM tblBoeken")).voerUit();
        b.requery();
        // A requery inside the transaction sees the deletion, which is not yet in the file for
        // others.
        QCOMPARE(b.recordCount(), 0);
        v.rollbackTrans();
        // The rollback brings the rows back without a new write, so remembering only the last
        // write would leave b empty here.
        b.requery();
        QCOMPARE(b.recordCount(), 5);

        // The file is put back as it was, while the set stays open (a restored backup).
        const QString bestand = v.bestand();
        // b stays open while its connection closes, and is used again after the reopening. The
        // change in between comes from outside and the connection cannot have seen it.
        v.close();
        omg->sql(QStringLiteral("UPDATE tblBoeken SET Nummer = 'AAAA-0001' WHERE Nummer = 'EEEE-0001'"));
        QVERIFY(v.open(bestand));
        b.requery();
        QCOMPARE(b.tekstOp(0, 0), QStringLiteral("AAAA-0001"));
    }

    // After the desk's own writes on the same connection a requery reads back only the rows written;
    // what it shows must be what a set opened afresh with the same filter and sort shows.
    void requeryNaEigenSchrijven_data()
    {
        QTest::addColumn<QStringList>("opdrachten");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sortering");
        const QString uitgeleend = QStringLiteral("[Uitgeleend] like 0");
        // Item 3 goes on loan and must disappear from the filtered view.
        const QStringList lenen{QStringLiteral("UPDATE tblBoeken SET Uitgeleend = -1 WHERE Nummer = 'AAAA-0003'")};
        // The opposite: item 2 starts to match and has to appear between 1 and 3, not at the end.
        const QStringList terug{QStringLiteral("UPDATE tblBoeken SET Uitgeleend = 0 WHERE Nummer = 'AAAA-0002'")};
        // One new row passes the filter and the other does not, so an added row may not be shown
        // without being tested.
        const QStringList nieuw{
            QStringLiteral("INSERT INTO tblBoeken (Nummer, Titel, Uitgeleend) VALUES ('BBBB-0001', 'Nieuw', 0)"),
            QStringLiteral("INSERT INTO tblBoeken (Nummer, Titel, Uitgeleend) VALUES ('BBBB-0002', 'Weg', -1)")};
        const QStringList weg{QStringLiteral("DELETE FROM tblBoeken WHERE Nummer IN ('AAAA-0001', 'AAAA-0005')")};
        // The last row deleted and a new one added: SQLite gives the new one the same rowid.
        const QStringList zelfdeRowid{
            QStringLiteral("DELETE FROM tblBoeken WHERE Nummer = 'AAAA-0005'"),
            QStringLiteral("INSERT INTO tblBoeken (Nummer, Titel, Uitgeleend) VALUES ('CCCC-0001', 'Opvolger', 0)")};
        const QStringList alles = lenen + terug + nieuw + weg + zelfdeRowid;
        QTest::newRow("uitgeleend, gefilterd") << lenen << uitgeleend << QString();
        QTest::newRow("terug, gefilterd") << terug << uitgeleend << QString();
        QTest::newRow("toegevoegd, gefilterd") << nieuw << uitgeleend << QString();
        QTest::newRow("verwijderd") << weg << QString() << QString();
        QTest::newRow("zelfde rowid") << zelfdeRowid << uitgeleend << QString();
        QTest::newRow("alles, gesorteerd") << alles << uitgeleend << QStringLiteral("[Titel] Desc");
        QTest::newRow("alles, zonder filter") << alles << QString() << QString();
        // The transaction is made with plain statements here, not with beginTrans() and
        // commitTrans().
        QTest::newRow("alles in een transactie")
            << (QStringList{QStringLiteral("BEGIN")} + alles + QStringList{QStringLiteral("COMMIT")})
            << uitgeleend << QString();
        // For a DELETE without WHERE, SQLite can clear the table in one go, without visiting the
        // rows and without calling an update hook for them. The set must still drop all five.
        QTest::newRow("hele tabel gewist")
            << QStringList{QStringLiteral("DELETE FROM tblBoeken"),
                           QStringLiteral("INSERT INTO tblBoeken (Nummer, Uitgeleend) VALUES ('DDDD-0001', 0)")}
            << uitgeleend << QString();
    }
    void requeryNaEigenSchrijven()
    {
        QFETCH(QStringList, opdrachten);
        QFETCH(QString, filter);
        QFETCH(QString, sortering);
        // Takes the shown text of all cells, row by row, so two sets compare equal only when rows,
        // order and values agree.
        const auto zicht = [](Recordset& rs) {
            QStringList rijen;
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList cellen;
                for (int k = 0; k < rs.kolomAantal(); ++k)
                    cellen << rs.tekstOp(r, k);
                rijen << cellen.join(QLatin1Char('|'));
            }
            return rijen;
        };
        Recordset a(v);
        a.open(Sql::Boeken);
        a.setFilter(filter);
        a.setSort(sortering);
        // The set is open, filtered and sorted before the writes, so the requery has old rows to
        // bring up to date.
        for (const QString& sql : opdrachten)
            Opdracht(v, sql).voerUit();
        a.requery();
        // The measure: read from the file with nothing kept from before. Filter and sort are set
        // in the same order as for the other set.
        Recordset vers(v);
        vers.open(Sql::Boeken);
        vers.setFilter(filter);
        vers.setSort(sortering);
        QCOMPARE(zicht(a), zicht(vers));
        // And once more after a write through another set, which reads its own row back as well.
        Recordset b(v);
        b.open(Sql::Boeken);
        b.addNew();
        b.zetWaarde(QStringLiteral("Nummer"), QStringLiteral("EEEE-0001"));
        // Not on loan, so this row also passes the filter in the tests that have one and has to
        // appear in both views.
        b.zetWaarde(QStringLiteral("Uitgeleend"), 0);
        b.update();
        a.requery();
        vers.requery();
        QCOMPARE(zicht(a), zicht(vers));
    }

    void signalen()
    {
        Recordset rs(v);
        rs.open(Sql::Boeken);
        // The watchers are made after open(), so signals from the opening are not counted.
        QSignalSpy weergave(&rs, &Recordset::weergaveGewijzigd);
        QSignalSpy positie(&rs, &Recordset::positieGewijzigd);
        QSignalSpy rij(&rs, &Recordset::rijGewijzigd);
        rs.setFilter(QStringLiteral("[Uitgeleend] like 0"));
        // Exactly one, however many rows the filter drops: a view that redraws on this signal does
        // so once.
        QCOMPARE(weergave.count(), 1);
        rs.moveNext();
        // The filter and the move each change the position. More signals than these two are
        // allowed.
        QVERIFY(positie.count() >= 2);
        rs.zetWaarde(1, QStringLiteral("x"));
        rs.update();
        QCOMPARE(rij.count(), 1);
        // The signal carries the index in the filtered view, from 0. Items 1, 3 and 4 are left and
        // the set stands on the second, so it is 1, while in the whole table this row has index 2.
        QCOMPARE(rij.at(0).at(0).toInt(), 1);
    }
};

// Starts a QCoreApplication and no graphical one, so these tests run without a display.
QTEST_GUILESS_MAIN(TstRecordset)
#include "tst_recordset.moc"
