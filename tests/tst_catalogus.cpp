// The catalogue engine's save on a real library file: each field in its column, in one transaction,
// with the number checked again inside it; and how messages name an item.
#include "catalogue/catalogus.h"
#include "data/fout.h"
#include "data/programma.h"
#include "data/verbinding.h"
#include "support/testomgeving.h"

#include <QTest>
#include <cmath>

// Saves items through Catalogus into a fresh library file and reads the table back with plain SQL.
// init fills the file with two items and then opens the program's connection, which every call to
// the engine goes through. The bewaar helpers wrap the save, and items() gives the whole table as
// one text, so a refused save is checked by comparing that text before and after. Refusals are
// judged by kind, number or message, and several tests also check that no transaction is left
// open.
class TstCatalogus : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // The least an item needs here. The count of 2 differs from the 1 and 3 in the file, so a save
    // shows in that column too; tests set the other fields themselves.
    static Catalogus::Item item(const QString& nummer, const QString& titel)
    {
        Catalogus::Item i;
        i.nummer = nummer;
        i.titel = titel;
        i.aantal = 2;
        return i;
    }
    // Makes a new engine for each call on the program's store, so init must have opened the
    // connection first. When adding, the old number is empty.
    Uitkomst<Gedaan> bewaar(bool toevoegen, const QString& oud, const Catalogus::Item& i)
    {
        return Catalogus(Programma::opslag()).bewaarItem(toevoegen, oud, i);
    }
    Uitkomst<Gedaan> bewaar(bool toevoegen, const QString& oud, const QString& nummer, const QString& titel)
    {
        return bewaar(toevoegen, oud, item(nummer, titel));
    }
    // The table as one text, in order of number: at the start "AAAA-0001/Een/0/1
    // BBBB-0002/Twee/-1/3". Without ifnull an item with no Aantal would drop out, as joining with
    // NULL gives NULL and group_concat leaves that out.
    QString items() const
    {
        return omg->waarde(QStringLiteral(
            "SELECT group_concat(Nummer||'/'||Titel||'/'||Uitgeleend||'/'||ifnull(Aantal,'-'), ' ') FROM "
            "(SELECT * FROM tblBoeken ORDER BY Nummer)"));
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // One item is in and one is lent out with a magazine publisher, so a change can show that
        // both values are kept.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend, Aantal, Uitgever2) VALUES "
                 "('AAAA-0001','Een','BOEK',0,1,NULL),('BBBB-0002','Twee','CD',-1,3,'Knack')");
        omg->openVerbinding();
    }
    void cleanup() { omg.reset(); }

    void toevoegenEnWijzigen()
    {
        QVERIFY(bewaar(true, QString(), QStringLiteral("CCCC-0003"), QStringLiteral("Drie")));
        // Uitgeleend is never written: a new row gets the default, a changed row keeps its value.
        QVERIFY(
            bewaar(false, QStringLiteral("BBBB-0002"), QStringLiteral("BBBB-0002"), QStringLiteral("2b")));
        // A change that also renumbers: the row moves from AAAA-0001 to DDDD-0004, and no row with
        // the old number may be left.
        QVERIFY(
            bewaar(false, QStringLiteral("AAAA-0001"), QStringLiteral("DDDD-0004"), QStringLiteral("Vier")));
        QCOMPARE(items(), QStringLiteral("BBBB-0002/2b/-1/2 CCCC-0003/Drie/0/2 DDDD-0004/Vier/0/2"));
        QVERIFY(!Programma::verbinding().inTransactie());
    }

    // The engine takes no more than a column holds, whoever calls it: nothing is written then.
    void waardenBinnenDeKolom_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("aantal");
        QTest::addColumn<double>("prijs");
        QTest::addColumn<QString>("melding"); // empty: stored
        QTest::newRow("50 tekens") << QString(50, QLatin1Char('t')) << 1 << 2.5 << QString();
        QTest::newRow("10.000 tekens") << QString(10000, QLatin1Char('t')) << 1 << 2.5
                                       << "De tekst van het veld 'Titel' is langer dan 50 tekens.";
        // The last count the column takes; the next row is one above it and is refused.
        QTest::newRow("32767 schijfjes") << "Titel" << 32767 << 2.5 << QString();
        QTest::newRow("32768 schijfjes")
            << "Titel" << 32768 << 2.5 << "De waarde past niet bij het soort van het veld 'Aantal'.";
        QTest::newRow("een prijs van een miljard")
            << "Titel" << 1 << 1e9 << "De waarde past niet bij het soort van het veld 'Prijs'.";
    }
    void waardenBinnenDeKolom()
    {
        QFETCH(QString, titel);
        QFETCH(int, aantal);
        QFETCH(double, prijs);
        QFETCH(QString, melding);
        // The number is not in the file yet, so a refusal here cannot come from the check on
        // double numbers.
        Catalogus::Item i = item(QStringLiteral("CCCC-0003"), titel);
        i.aantal = aantal;
        i.prijs = prijs;
        const QString voor = items();
        const auto u = bewaar(true, QString(), i);
        if (melding.isEmpty()) {
            // The description may be built on success too, so fout() is asked only when there is
            // one.
            QVERIFY2(u, qPrintable(u ? QString() : u.fout().omschrijving));
            return;
        }
        QVERIFY(!u);
        QCOMPARE(u.fout().soort, Weigering::Database);
        QCOMPARE(u.fout().nummer, int(FoutTypeConflict));
        QCOMPARE(u.fout().omschrijving, melding);
        QCOMPARE(items(), voor);
    }

    // Each field in its own column. An empty author is stored as one blank and an entry date that is
    // not valid as nothing; a magazine publisher that is not given leaves its column as it was.
    void velden_data()
    {
        QTest::addColumn<QString>("oud"); // empty: a new item
        QTest::addColumn<QString>("auteur");
        QTest::addColumn<QVariant>("uitgever2"); // not valid: not given
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<QString>("verwacht");
        const QDate d(2026, 12, 15);
        // The values stand in the order of the SELECT in velden(). The ninth is Uitgeleend: 0 for
        // a new item, while the changed ones below keep the -1 of BBBB-0002.
        QTest::newRow("nieuw") << QString() << "Zanger" << QVariant("Roularta") << d
                               << "CCCC-0003|Liedjes|CD|Zanger|Lannoo|Pop|12.5|978|0|Frans|Kleuters|Roularta|"
                                  "2010|3|2026-12-15";
        // The single blank between two bars is the author; the dashes are a NULL publisher and a
        // NULL date.
        QTest::newRow("nieuw, leeg")
            << QString() << QString() << QVariant() << QDate()
            << "CCCC-0003|Liedjes|CD| |Lannoo|Pop|12.5|978|0|Frans|Kleuters|-|2010|3|-";
        // Knack was in the row already and stays, as no magazine publisher is given. The next row
        // does give one, and it replaces Knack.
        QTest::newRow("gewijzigd")
            << "BBBB-0002"
            << "Zanger" << QVariant() << d
            << "CCCC-0003|Liedjes|CD|Zanger|Lannoo|Pop|12.5|978|-1|Frans|Kleuters|Knack|"
               "2010|3|2026-12-15";
        QTest::newRow("gewijzigd, tijdschrift") << "BBBB-0002"
                                                << "Zanger" << QVariant("Roularta") << QDate()
                                                << "CCCC-0003|Liedjes|CD|Zanger|Lannoo|Pop|12.5|978|-1|Frans|"
                                                   "Kleuters|Roularta|2010|3|-";
    }
    void velden()
    {
        QFETCH(QString, oud);
        QFETCH(QString, auteur);
        QFETCH(QVariant, uitgever2);
        QFETCH(QDate, datum);
        QFETCH(QString, verwacht);
        Catalogus::Item i = item(QStringLiteral("CCCC-0003"), QStringLiteral("Liedjes"));
        i.aard = QStringLiteral("CD");
        i.auteur = auteur;
        i.uitgever = QStringLiteral("Lannoo");
        i.genre = QStringLiteral("Pop");
        i.prijs = 12.5;
        i.isbn = QStringLiteral("978");
        i.taal = QStringLiteral("Frans");
        i.doelgroep = QStringLiteral("Kleuters");
        // Set only when the row gives a value. Assigning an empty text instead would count as
        // given and not show the column being left alone.
        if (uitgever2.isValid())
            i.uitgever2 = uitgever2.toString();
        i.jaargang = QStringLiteral("2010");
        i.aantal = 3;
        i.invoerDatum = datum;
        // An empty old number means adding, so one column of the table steers both arguments. A
        // change renumbers BBBB-0002 to CCCC-0003, and the same query finds the row in all cases.
        QVERIFY(bewaar(oud.isEmpty(), oud, i));
        // The columns without ifnull must be filled: one NULL among them makes the whole text NULL
        // and the comparison fails.
        QCOMPARE(
            omg->waarde(QStringLiteral(
                "SELECT Nummer||'|'||Titel||'|'||Aard||'|'||Auteur||'|'||Uitgever||'|'||Genre||'|'||Prijs||"
                "'|'||ISBN||'|'||Uitgeleend||'|'||Taal||'|'||Doelgroep||'|'||ifnull(Uitgever2,'-')||'|'||"
                "Jaargang||'|'||Aantal||'|'||ifnull(InvoerDatum,'-') FROM tblBoeken WHERE Nummer = "
                "'CCCC-0003'")),
            verwacht);
    }

    // The screen checks before it saves; the engine checks again inside the transaction, so a number
    // stored in between is refused as well, and nothing is written.
    void dubbelNummerGeweigerd()
    {
        const QString voor = items();
        auto u = bewaar(true, QString(), QStringLiteral("AAAA-0001"), QStringLiteral("Nog eens"));
        QVERIFY(!u);
        QCOMPARE(u.fout().soort, Weigering::NummerBestaat);
        QCOMPARE(u.fout().omschrijving, QStringLiteral("Het item AAAA-0001 bestaat reeds."));
        // The other way to a double number: an existing item is given the number of another.
        u = bewaar(false, QStringLiteral("AAAA-0001"), QStringLiteral("BBBB-0002"),
                   QStringLiteral("Nog eens"));
        QVERIFY(!u);
        QCOMPARE(u.fout().soort, Weigering::NummerBestaat);
        QCOMPARE(items(), voor);
        QVERIFY(!Programma::verbinding().inTransactie());
    }

    void fouten()
    {
        const QString voor = items();
        // The number stays the same, so the refusal is about the missing row and not about a
        // number already taken.
        auto u =
            bewaar(false, QStringLiteral("ZZZZ-0009"), QStringLiteral("ZZZZ-0009"), QStringLiteral("Weg"));
        QVERIFY(!u);
        QCOMPARE(u.fout().soort, Weigering::ItemOnbekend);
        QCOMPARE(u.fout().omschrijving, QStringLiteral("Het item ZZZZ-0009 bestaat niet meer."));
        // A value the column refuses: the file's failure, rolled back.
        Catalogus::Item geenPrijs = item(QStringLiteral("EEEE-0005"), QStringLiteral("Vijf"));
        geenPrijs.prijs = std::nan("");
        u = bewaar(true, QString(), geenPrijs);
        QVERIFY(!u);
        QCOMPARE(u.fout().soort, Weigering::Database);
        // Any error number will do; which one is left open.
        QVERIFY(u.fout().nummer != 0);
        QCOMPARE(items(), voor);
        QVERIFY(!Programma::verbinding().inTransactie());
    }

    // Three answers: lent out, in, and empty for a number that is not in the file, so a caller can
    // tell an unknown item from one that is in.
    void uitgeleend()
    {
        Catalogus c(Programma::opslag());
        QCOMPARE(c.isUitgeleend(QStringLiteral("BBBB-0002")), std::optional<bool>(true));
        QCOMPARE(c.isUitgeleend(QStringLiteral("AAAA-0001")), std::optional<bool>(false));
        QCOMPARE(c.isUitgeleend(QStringLiteral("XXXX-0000")), std::optional<bool>());
    }

    // How the messages name an item: its kind (a kind the rules do not know is an item), its number,
    // and its title when it has one.
    void benaming_data()
    {
        QTest::addColumn<QString>("aard");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("boek") << "BOEK"
                              << "De kat"
                              << "het boek AAAA-0001 \"De kat\"";
        // Without a title the quotes and the blank before them go as well.
        QTest::newRow("tijdschrift zonder titel") << "Tijdschrift"
                                                  << ""
                                                  << "het tijdschrift AAAA-0001";
        QTest::newRow("andere soort") << "Strip"
                                      << "Kuifje"
                                      << "het item AAAA-0001 \"Kuifje\"";
    }
    void benaming()
    {
        QFETCH(QString, aard);
        QFETCH(QString, titel);
        QFETCH(QString, verwacht);
        QCOMPARE(Catalogus::benaming(aard, QStringLiteral("AAAA-0001"), titel), verwacht);
    }
};

// These tests show no windows, so an application without a screen is enough.
QTEST_GUILESS_MAIN(TstCatalogus)
#include "tst_catalogus.moc"
