// The statistics' figures on a small library counted by hand: loans per month and kind, the most lent
// items and most active members, loans per status and genre, and the catalogue now.
#include "data/programma.h"
#include "statistics/statistieken.h"
#include "support/testomgeving.h"

#include <QTest>

using namespace Statistieken;

namespace {
// Three months of 2026 with a loan just before and just after them.
const Periode kKwartaal{QDate(2026, 1, 1), QDate(2026, 3, 31)};

// Each row becomes sleutel|naam|aantal, so one QCOMPARE of string lists checks the keys, names,
// counts and order of a result together. An empty naam leaves two bars side by side, as in
// "leerling||6".
QStringList alsTekst(const QList<Telling>& t)
{
    QStringList uit;
    for (const Telling& r : t)
        uit << QStringLiteral("%1|%2|%3").arg(r.sleutel, r.naam).arg(r.aantal);
    return uit;
}
} // namespace

// Every test reads the same small library, built anew by init(). The expected figures below are
// counted by hand from its rows, so a row added or changed there shifts the results of several
// tests at once.
class TstStatistieken : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

private slots:
    // Qt Test runs this before each test function and again for each data row, so rows a test adds
    // itself, as ontvangsten() does, never reach another test.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // Uitgeleend is -1 for the two items that still have an open loan below, BOEK-0001 and
        // CDCD-0001. DVDV-0001 and TIJD-0001 have no loan at all, and the DVD has an empty genre;
        // deCollectie() relies on both.
        omg->sql(QStringLiteral(
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Genre, Uitgeleend) VALUES "
            "('BOEK-0001','De kat','BOEK','Roman',-1), ('BOEK-0002','Strips 1','BOEK','Strip',0), "
            "('CDCD-0001','Liedjes','CD','Pop',-1), ('DVDV-0001','Film','DVD','',0), "
            "('TIJD-0001','Blad','Tijdschrift','Strip',0), ('LPLP-0001','Plaat','LP','Jazz',0)"));
        omg->sql(QStringLiteral("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status) VALUES "
                                "('AA001','Peeters','Anna','leerling'), ('BB002','Janssens','Bert','leerkracht')"));
        // Eight loans fall in kKwartaal; the last two rows lie one day before and one day after
        // it. WEG-0001 is not among the items and CC003 not among the members, so their figures
        // can only come from what the loan itself recorded.
        omg->sql(QStringLiteral(
            "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd, NaamLid, Titel, Aard, Status) "
            "VALUES "
            "('BOEK-0001','AA001','2026-01-05',-1,'Peeters Anna','De kat','BOEK','leerling'),"
            "('BOEK-0001','BB002','2026-01-20',-1,'Janssens Bert','De kat','BOEK','leerkracht'),"
            "('BOEK-0002','AA001','2026-02-03',-1,'Peeters Anna','Strips 1','BOEK','leerling'),"
            "('CDCD-0001','AA001','2026-02-10',-1,'Peeters Anna','Liedjes','CD','leerling'),"
            "('LPLP-0001','AA001','2026-02-28',-1,'Peeters Anna','Plaat','LP','leerling'),"
            "('BOEK-0001','AA001','2026-03-01',0,'Peeters Anna','De kat','BOEK','leerling'),"
            "('CDCD-0001','BB002','2026-03-15',0,'Janssens Bert','Liedjes','CD','leerkracht'),"
            "('WEG-0001','AA001','2026-03-20',-1,'Peeters Anna','Weg','DVD','leerling'),"
            "('LPLP-0001','BB002','2025-12-31',-1,'Janssens Bert','Plaat','LP','leerkracht'),"
            "('BOEK-0002','CC003','2026-04-01',-1,'Claes Cas','Strips 1','BOEK','student')"));
        omg->openVerbinding();
    }
    // Releasing the environment here means the old one is gone before init() builds the next;
    // assigning over it would construct the new one first.
    void cleanup() { omg.reset(); }

    // Qt Test calls a _data function before init(), so omg is still empty here and the rows may
    // hold plain values only.
    void perMaand_data()
    {
        QTest::addColumn<QDate>("van");
        QTest::addColumn<QDate>("tot");
        QTest::addColumn<QStringList>("maanden"); // month: BOEK CD DVD Tijdschrift other = total
        // February has one BOEK, one CD and the LP, which is not one of the four named kinds and
        // lands in the fifth column: 1 1 0 0 1 = 3. The DVD in March is WEG-0001, counted by the
        // kind stored with its loan.
        QTest::newRow("kwartaal") << kKwartaal.van << kKwartaal.tot
                                  << QStringList{"2026-01: 2 0 0 0 0 = 2", "2026-02: 1 1 0 0 1 = 3",
                                                 "2026-03: 1 1 1 0 0 = 3"};
        // Days count from the first and to the last; a month without loans is there with zeros.
        QTest::newRow("halve maanden") << QDate(2026, 3, 15) << QDate(2026, 5, 10)
                                       << QStringList{"2026-03: 0 1 1 0 0 = 2", "2026-04: 1 0 0 0 0 = 1",
                                                      "2026-05: 0 0 0 0 0 = 0"};
        // Both loans lie exactly on the limits, the LP on 31 December and the BOEK on 5 January,
        // and the months keep their order across the year.
        QTest::newRow("over de jaargrens") << QDate(2025, 12, 31) << QDate(2026, 1, 5)
                                           << QStringList{"2025-12: 0 0 0 0 1 = 1", "2026-01: 1 0 0 0 0 = 1"};
        // A start after the end gives no months at all, not a row of zeros.
        QTest::newRow("leeg") << QDate(2026, 2, 1) << QDate(2026, 1, 1) << QStringList();
    }
    void perMaand()
    {
        QFETCH(QDate, van);
        QFETCH(QDate, tot);
        QFETCH(QStringList, maanden);
        QStringList uit;
        for (const Maand& m : leningenPerMaand(Programma::opslag(), {van, tot})) {
            QStringList getallen;
            for (int n : m.perSoort)
                getallen << QString::number(n);
            uit << QStringLiteral("%1: %2 = %3").arg(m.maand, getallen.join(QLatin1Char(' '))).arg(m.totaal);
        }
        QCOMPARE(uit, maanden);
    }

    void meestenEnActiefsten()
    {
        Opslag& v = Programma::opslag();
        // Ties by number; an item no longer in the catalogue keeps the title its loan recorded.
        QCOMPARE(alsTekst(meestUitgeleend(v, kKwartaal)),
                 (QStringList{"BOEK-0001|De kat|3", "CDCD-0001|Liedjes|2", "BOEK-0002|Strips 1|1",
                              "LPLP-0001|Plaat|1", "WEG-0001|Weg|1"}));
        // The third argument cuts the list after sorting, so the two highest counts remain.
        QCOMPARE(alsTekst(meestUitgeleend(v, kKwartaal, 2)),
                 (QStringList{"BOEK-0001|De kat|3", "CDCD-0001|Liedjes|2"}));
        // The six and the two together are the quarter's eight loans; the loan of the missing
        // WEG-0001 counts for AA001 too.
        QCOMPARE(alsTekst(actiefsteLeden(v, kKwartaal)),
                 (QStringList{"AA001|Peeters Anna|6", "BB002|Janssens Bert|2"}));
        // A member no longer registered keeps the name the loan recorded.
        QCOMPARE(alsTekst(actiefsteLeden(v, {QDate(2026, 4, 1), QDate(2026, 4, 30)})),
                 (QStringList{"CC003|Claes Cas|1"}));
    }

    void perStatusEnGenre()
    {
        Opslag& v = Programma::opslag();
        QCOMPARE(alsTekst(perStatus(v, kKwartaal)), (QStringList{"leerling||6", "leerkracht||2"}));
        // Genres come from the catalogue, so the loan of WEG-0001 falls under "(verwijderd)". The
        // three genres with one loan each are ordered by name.
        QCOMPARE(alsTekst(perGenre(v, kKwartaal)),
                 (QStringList{"Roman||3", "Pop||2", "(verwijderd)||1", "Jazz||1", "Strip||1"}));
    }

    void deCollectie()
    {
        QStringList uit;
        for (const Collectie& c : collectie(Programma::opslag()))
            uit << QStringLiteral("%1 %2: %3 %4 %5").arg(c.soort, c.genre).arg(c.items).arg(c.uitgeleend).arg(
                c.nooitUitgeleend);
        // The numbers are items, on loan now and never lent. BOEK-0002 has been lent and returned,
        // hence 1 0 0, while the DVD was never lent, hence 1 0 1. LP comes after the four named
        // kinds.
        QCOMPARE(uit, (QStringList{"BOEK Roman: 1 1 0", "BOEK Strip: 1 0 0", "CD Pop: 1 1 0", "DVD (geen): 1 0 1",
                                   "Tijdschrift Strip: 1 0 1", "LP Jazz: 1 0 0"}));
    }

    void periodes_data()
    {
        QTest::addColumn<int>("keuze");
        QTest::addColumn<QDate>("vandaag");
        QTest::addColumn<QDate>("van");
        QTest::newRow("schooljaar, december") << int(Keuze::Schooljaar) << QDate(2026, 12, 15) << QDate(2026, 9, 1);
        QTest::newRow("schooljaar, 1 september") << int(Keuze::Schooljaar) << QDate(2026, 9, 1) << QDate(2026, 9, 1);
        // The school year turns on 1 September: one day earlier still belongs to the year begun in
        // 2025.
        QTest::newRow("schooljaar, 31 augustus") << int(Keuze::Schooljaar) << QDate(2026, 8, 31) << QDate(2025, 9, 1);
        QTest::newRow("deze maand") << int(Keuze::DezeMaand) << QDate(2026, 12, 15) << QDate(2026, 12, 1);
        // The current month counts as one of the twelve, so December reaches back eleven months to
        // 1 January of the same year.
        QTest::newRow("12 maanden") << int(Keuze::Laatste12Maanden) << QDate(2026, 12, 15) << QDate(2026, 1, 1);
        QTest::newRow("12 maanden, in maart") << int(Keuze::Laatste12Maanden) << QDate(2026, 3, 31)
                                              << QDate(2025, 4, 1);
    }
    void periodes()
    {
        QFETCH(int, keuze);
        QFETCH(QDate, vandaag);
        QFETCH(QDate, van);
        const Periode p = periode(Keuze(keuze), vandaag);
        QCOMPARE(p.van, van);
        // The period ends today, not at the end of the month or school year.
        QCOMPARE(p.tot, vandaag);
    }

    // What the desk took in per month: fines and fees apart, by the moment they were paid; a payment
    // on the period's last evening counts, one a second after it does not.
    void ontvangsten()
    {
        // 0.1 and 0.2 add up to slightly more than 0.3 in binary floating point; the table and the
        // CSV must still show 0,3.
        omg->sql(QStringLiteral("INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) VALUES "
                                "('2025-12-31 23:59:59','AA001','Peeters Anna','Boete',9),"
                                "('2026-01-05 10:00:00','AA001','Peeters Anna','Boete',0.1),"
                                "('2026-01-06 10:00:00','BB002','Janssens Bert','Boete',0.2),"
                                "('2026-01-07 11:00:00','AA001','Peeters Anna','Lidgeld',5),"
                                "('2026-03-31 23:59:59','BB002','Janssens Bert','Lidgeld',7.5),"
                                "('2026-04-01 00:00:00','BB002','Janssens Bert','Boete',4)"));
        const Tabel t = tabel(Programma::opslag(), Weergave::Ontvangsten, kKwartaal);
        QCOMPARE(t.koppen, (QStringList{"Maand", "Boetes", "Lidgelden", "Totaal"}));
        QStringList rijen;
        for (const QVariantList& rij : t.rijen) {
            QStringList velden;
            for (const QVariant& w : rij)
                velden << tekst(w);
            rijen << velden.join(QLatin1Char('|'));
        }
        QCOMPARE(rijen, (QStringList{"januari 2026|0,3|5|5,3", "februari 2026|0|0|0", "maart 2026|0|7,5|7,5"}));
        QVERIFY(alsCsv(t).contains("januari 2026;0,3;5;5,3\r\n"));
    }

    // The tables the screen shows and exports: the months named in Dutch with a total, the share of
    // the catalogue on loan as a percentage, and a CSV a Belgian spreadsheet opens as it is.
    void tabellenEnCsv()
    {
        Opslag& v = Programma::opslag();
        const Tabel maanden = tabel(v, Weergave::PerMaand, kKwartaal);
        QCOMPARE(maanden.koppen, (QStringList{"Maand", "BOEK", "CD", "DVD", "Tijdschrift", "Andere", "Totaal"}));
        QCOMPARE(maanden.rijen.first(), (QVariantList{"januari 2026", 2, 0, 0, 0, 0, 2}));
        const Tabel collectie = tabel(v, Weergave::Collectie, kKwartaal);
        // The first row is BOEK Roman, with its single item on loan: 1 of 1 is 100,0 %.
        QCOMPARE(tekst(collectie.rijen.first().at(4)), QStringLiteral("100,0 %"));

        Tabel t;
        t.koppen = {QStringLiteral("Titel"), QStringLiteral("Uitleningen")};
        t.rijen = {{QStringLiteral("Kat; hond"), 3}, {QStringLiteral("\"Één\" woord"), 1}, {QStringLiteral("twee\nregels"), 2}};
        // A semicolon, quote or line break puts a field in quotes, with inner quotes doubled. The
        // line feed inside a field stays bare while rows end in CR LF. A heading starting with a
        // hexadecimal digit would be absorbed by the \xBF escape before it.
        QCOMPARE(alsCsv(t), QByteArray("\xEF\xBB\xBFTitel;Uitleningen\r\n\"Kat; hond\";3\r\n"
                                       "\"\"\"\xC3\x89\xC3\xA9n\"\" woord\";1\r\n\"twee\nregels\";2\r\n"));
    }
};

// No test here makes a widget, so an application without a GUI is enough. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstStatistieken)
#include "tst_statistieken.moc"
