// Import and export on a real library file: the columns matched by name, a table of CSV files
// through the checks and the engines, numbers given out, the fee rule, all or nothing down to the
// file's bytes, a view exported as CSV and as .xlsx and read back by Python (csv, openpyxl), the demo's
// members exported and imported again, and lendix-tool's exit codes.
#include "data/bestandsopslag.h"
#include "data/demodata.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "exchange/csvtabel.h"
#include "exchange/exporteren.h"
#include "exchange/importeren.h"
#include "support/decoders.h"
#include "support/proces.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QFile>
#include <QTest>

using Importeren::Doel;

namespace {

// Stands in for today in every plan and import, so the expected dates don't follow the clock: a
// member without a date of entry is stored with 2026-12-15 on any day the test runs.
const QDate kVandaag(2026, 12, 15);

// Takes the system's interpreter by full path if it is there, and otherwise leaves the name to the
// PATH. Whichever is found must have openpyxl, as the .xlsx is read back with it.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// A file that can't be opened reads as no bytes, just like an empty one, so callers look at the
// content and get no error.
QByteArray leesBestand(const QString& pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because QVERIFY leaves the function with a bare return when it fails. By default
// that ends only this helper: the failure is recorded, but the calling test goes on.
void schrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // No close is needed: the destructor flushes and closes the file on return, before the tool is
    // started on it.
    f.write(inhoud);
}

const char* const kLedenKop = "Lidnummer;Naam;Voornaam;Status;Adres;Postcode;Woonplaats\n";

} // namespace

// Every test runs between init() and cleanup() and so has its own library in omg. The import tests
// follow one path: plan() parses and checks without storing, Importeren::voerUit stores the plan,
// and db() reads back what the library then holds.
class TstUitwisseling : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // Read from the library by init() after the fees are set there. voerUit gets it with each
    // import, and the fee of a new member follows from it.
    Instellingen instellingen;

    // Gives one value as text. Tests that look at several rows glue them together with
    // group_concat over an ordered subquery, so that one comparison covers content and order.
    QString db(const QString& sql) const { return omg->waarde(sql); }

    // Prepares an import against the program's library but writes nothing. The gap between this
    // and voerUit is what allesOfNiets uses to let another row take a number that was still free
    // at the check.
    Importeren::Plan plan(Doel doel, const QByteArray& bytes, const Importeren::Opties& opties = {})
    {
        const auto t = Csv::lees(bytes);
        if (!t)
            qWarning() << t.fout();
        // koppel turns the header into one entry per file column, the index of the field it fills
        // or a negative number for none. The checks need that list beside the table itself.
        return Importeren::bereidVoor(Programma::opslag(), doel, *t, Importeren::koppel(doel, t->kop),
                                      opties, kVandaag);
    }
    // Puts line and reason into one string, such as "4: Het veld Naam moet ingevuld zijn.", so a
    // comparison covers both and a failure is readable.
    static QStringList geweigerd(const Importeren::Plan& p)
    {
        QStringList uit;
        for (const auto& g : p.geweigerd)
            uit << QString::number(g.regel) + QStringLiteral(": ") + g.reden;
        return uit;
    }

private slots:
    // Runs before each test and before each row of a data-driven one. The order counts: the rows
    // and fees go in first, then the program's connection opens, and only then can the settings be
    // read through it.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // Pupils and students pay 12,5 on joining; the others nothing.
        omg->sql(QStringLiteral("UPDATE tblInstellingen SET Lidgeld = 12.5, lidgeldTB1 = 1, lidgeldTB2 = 1, "
                                "lidgeldTB3 = 0, lidgeldTB4 = 0, lidgeldTB5 = 0"));
        // The one member present from the start. PE001 is the taken number in the duplicate and
        // numbering cases, and it is why counts come out one higher than the rows imported.
        omg->sql(QStringLiteral(
            "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Postcode, Woonplaats) VALUES "
            "('PE001', 'Peeters', 'Anna', 'ouder', 'Dorp 1', '2000', 'Antwerpen')"));
        // The highest number per prefix decides what items() expects: after BOEK-0007 comes
        // BOEK-0008, though lower ones are free, and after MUZI-0003 comes MUZI-0004.
        omg->sql(QStringLiteral("INSERT INTO tblBoeken (Nummer, Titel, Aard) VALUES "
                                "('BOEK-0007', 'Oud', 'BOEK'), ('MUZI-0003', 'Plaat', 'CD')"));
        omg->openVerbinding();
        instellingen.laad(Programma::verbinding());
    }
    // Qt Test calls this after a failed test too, so no library is carried over to the next one.
    void cleanup() { omg.reset(); }

    void kolommenOpNaam()
    {
        // Each name tries another difference from the field's own: a synonym, capitals, a hyphen,
        // blanks around it, an accent, a full stop. "Klas" belongs to no field and must stay
        // unmatched.
        const QStringList kop = {"Familienaam", "VOORNAAM", "E-mail", "Gemeente", "  Straat ", "Postnummer",
                                 "Geboortedatum", "Géslacht", "Klas", "Lid nr.", "Naam"};
        const std::vector<int> k = Importeren::koppel(Doel::Leden, kop);
        QStringList velden;
        // Turns the index back into the database column, so the expected list reads as names and
        // doesn't depend on the order of the field list. The negative index must be caught before
        // it is used as a subscript.
        for (const int i : k)
            velden << (i < 0 ? QStringLiteral("-") : Importeren::velden(Doel::Leden)[std::size_t(i)].kolom);
        // "Naam" comes after "Familienaam" took the surname: the first column wins.
        QCOMPARE(velden, (QStringList{"Naam", "Voornaam", "EMail", "Woonplaats", "Adres", "Postcode", "Geboren",
                                      "Geslacht", "-", "Lidnummer", "-"}));
        // Here the bare indices are compared, so these numbers do depend on the order of the item
        // fields: a field inserted before Titel would shift all five.
        const std::vector<int> items =
            Importeren::koppel(Doel::Items, {"Titel", "Schrijver", "ISBN", "Prijs (€)", "Soort"});
        QCOMPARE(items[0], 1);
        QCOMPARE(items[1], 3);
        QCOMPARE(items[2], 7);
        QCOMPARE(items[3], 6); // the currency sign is no letter
        QCOMPARE(items[4], 2);
    }

    // Each file through the checks: the rows refused with their lines, and what is stored of the rest.
    void leden_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("nummersGeven");
        // The texts as geweigerd() makes them, in file order. An empty list means that every row
        // must be accepted.
        QTest::addColumn<QStringList>("geweigerd");
        QTest::addColumn<QString>("opgeslagen"); // number:surname:first name:status:born, by number

        // The separator isn't passed in: this file uses commas and the next one semicolons, and
        // both go through the same call. Nothing follows the last colon because no birth date is
        // given.
        QTest::newRow("komma's, UTF-8")
            << QByteArray("Lidnummer,Naam,Voornaam,Status,Adres,Postcode,Woonplaats\n"
                          "AA001,Maes,Bart,student,Dorp 2,9000,Gent\n")
            << false << QStringList{} << "AA001:Maes:Bart:student:";
        // The byte EB followed by a letter or a semicolon is not valid UTF-8, so the names come
        // out right only if the reader falls back to Windows-1252. The number is stored in
        // capitals and the status in small letters.
        QTest::newRow("puntkomma's, Windows-1252, kleine letters")
            << (QByteArray(kLedenKop) + "aa002;Ma\xEBs;Zo\xEB;Leerling;Dorp 2;9000;Gent\n") << false << QStringList{}
            << QString::fromUtf8("AA002:Maës:Zoë:leerling:");
        // Line numbers count lines of the file, not records: the header is 1, AA003 takes 2 and 3
        // through its quoted line break, the blank line is 4, so AA004 is refused at 5. 1/2/2010
        // is read day first, as 1 February.
        QTest::newRow("BOM, regeleinde in een adres, lege regel")
            << QByteArray("\xEF\xBB\xBFLidnummer;Naam;Voornaam;Adres;Postcode;Woonplaats;Geboortedatum\r\n"
                          "AA003;Claes;Cis;\"Plein 3\r\nbus 1\";3000;Leuven;1/2/2010\r\n\r\n"
                          "AA004;Claes;Dirk;Plein 3;3000;Leuven;31-02-2010\r\n")
            << false << QStringList{"5: De geboortedatum \"31-02-2010\" is geen geldige datum (dd-mm-jjjj)."}
            << "AA003:Claes:Cis:leerling:01-02-2010";
        // There is no status column here, and the member becomes a leerling.
        QTest::newRow("kop met synoniemen en accenten")
            << QByteArray("Lid nr.;Familienaam;Voornaam;Straat;Postnummer;Gemeente;Géslächt\n"
                          "AA005;Wouters;Els;Laan 4;1000;Brussel;V\n")
            << false << QStringList{} << "AA005:Wouters:Els:leerling:";
        // The first row with a number wins and the later one is refused, naming the line of the
        // first. pe001 is put in capitals before it is looked up, or it would slip past the
        // existing PE001.
        QTest::newRow("dubbel in het bestand en in de bibliotheek")
            << (QByteArray(kLedenKop) + "AA006;A;B;ouder;D;1;G\nAA006;C;D;ouder;D;1;G\npe001;E;F;ouder;D;1;G\n")
            << false
            << QStringList{"3: Lidnummer AA006 staat ook op regel 2.",
                           "4: Lidnummer PE001 bestaat reeds in de bibliotheek."}
            << "AA006:A:B:ouder:";
        // One fault per row, with a reason of its own. The last row lacks a number, which is
        // refused only because no numbers are given out here. Nothing is left to store, and
        // importing that empty plan must still succeed.
        QTest::newRow("nummer, verplicht veld, status, lengte")
            << (QByteArray(kLedenKop) + "A1234;A;B;ouder;D;1;G\nAB12;A;B;ouder;D;1;G\nAA007;;B;ouder;D;1;G\n"
                                        "AA008;A;B;directeur;D;1;G\nAA009;Eenveelte langenaamvoorditveld;B;ouder;D;1;G\n"
                                        ";A;B;ouder;D;1;G\n")
            << false
            << QStringList{"2: Lidnummer \"A1234\": Lidnummer bestaat uit 2 letters en 3 cijfers.",
                           "3: Lidnummer \"AB12\": Er zijn 2 letters en 3 cijfers vereist.",
                           "4: Het veld Naam moet ingevuld zijn.",
                           "5: De status \"directeur\" staat niet in de lijst (leerling, student, leerkracht, "
                           "ouder, overige).",
                           "6: Het veld Naam is te lang: hoogstens 20 tekens.", "7: Het lidnummer ontbreekt."}
            << "";
        // Numbers given per prefix after the numbers the file and the library hold: PE001 and PE003 are
        // taken, so the Peeters get PE004 and PE005; an accent and a blank are no letters of the prefix.
        QTest::newRow("nummers toekennen")
            << (QByteArray(kLedenKop) + ";Peeters;B;ouder;D;1;G\nPE003;Peeters;C;ouder;D;1;G\n"
                                        ";Peeters;D;ouder;D;1;G\n;\xC3\x89 Li;E;ouder;D;1;G\n;Q;F;ouder;D;1;G\n")
            << true << QStringList{}
            << QString::fromUtf8("EL001:É Li:E:ouder: PE003:Peeters:C:ouder: PE004:Peeters:B:ouder: "
                                 "PE005:Peeters:D:ouder: QX001:Q:F:ouder:");
        // What counts is whether the surplus holds something: AA010 has a filled eighth field and
        // is refused, while AA011 ends in two empty ones and is accepted.
        QTest::newRow("meer velden dan de kop")
            << (QByteArray(kLedenKop) + "AA010;A;B;ouder;Straat 1;bus 2;1;G\nAA011;A;B;ouder;D;1;G;;\n") << false
            << QStringList{"2: De regel heeft 8 velden en de kop maar 7. Staat er een scheidingsteken in een veld "
                           "zonder aanhalingstekens?"}
            << "AA011:A:B:ouder:";
    }
    void leden()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, nummersGeven);
        // The first option gives numbers to rows without one; the second, off here, marks the fee
        // as received.
        const Importeren::Opties opties{nummersGeven, false};
        const Importeren::Plan p = plan(Doel::Leden, bytes, opties);
        QTEST(geweigerd(p), "geweigerd");
        const auto u = Importeren::voerUit(Programma::opslag(), p, instellingen, opties, kVandaag);
        // The reason is asked for only on failure, because the message argument may be evaluated
        // even when the check passes.
        QVERIFY2(u.gelukt(), qPrintable(u.gelukt() ? QString() : u.fout().reden));
        // voerUit returns how many rows it stored, which must be all that the plan accepted; the
        // refused ones are not in that count.
        QCOMPARE(*u, p.aantal());
        // A NULL in any of these columns would make the whole row NULL and group_concat would drop
        // it, so the text also shows that an absent birth date is stored as empty text. The ifnull
        // serves the case where no row is left.
        QTEST(db(QStringLiteral("SELECT ifnull(group_concat(Lidnummer || ':' || Naam || ':' || Voornaam || ':' || "
                                "Status || ':' || Geboren, ' '), '') FROM (SELECT * FROM tblLeden "
                                "WHERE Lidnummer <> 'PE001' ORDER BY Lidnummer)")),
              "opgeslagen");
    }

    // What an imported member holds beyond the file: the editor's fee rule (not paid unless received),
    // today as the date of entry unless given, the line break of a quoted address.
    void ledenZoalsDeEditor()
    {
        // Replacing the newline of the header adds two columns at its end. The first row leaves
        // the date of entry empty and the second leaves out the sex, so each shows one default.
        const QByteArray bytes = QByteArray(kLedenKop).replace("\n", ";Datum invoer;Geslacht\n") +
                                 "AA001;A;B;student;\"Dorp 1\nbus 2\";1;G;;m\nAA002;C;D;ouder;D;1;G;3-4-2025;\n";
        const Importeren::Plan p = plan(Doel::Leden, bytes);
        QCOMPARE(geweigerd(p), QStringList());
        // The values come in the order of the field list, not of the file: the sex, last in the
        // file, is sixth here and "m" has become Mannelijk. Today is already filled in at this
        // stage, before anything is stored.
        QCOMPARE(Importeren::alsTekst(p, 0),
                 (QStringList{"AA001", "A", "B", "student", "", "Mannelijk", "Dorp 1\nbus 2", "1", "G", "", "",
                              "15-12-2026"}));
        QVERIFY(Importeren::voerUit(Programma::opslag(), p, instellingen, {}, kVandaag));
        // The student owes 12.5 and is unpaid, 0; the parent owes nothing and counts as paid, -1.
        // The date 3-4-2025 is stored year first.
        QCOMPARE(db(QStringLiteral("SELECT group_concat(Lidnummer || ':' || Lidgeld || ':' || Betaald2 || ':' || "
                                   "InvoerDatum || ':' || Geslacht, ' ') FROM "
                                   "(SELECT * FROM tblLeden WHERE Lidnummer <> 'PE001' ORDER BY Lidnummer)")),
                 QStringLiteral("AA001:12.5:0:2026-12-15:Mannelijk AA002:0.0:-1:2025-04-03:"));
        // Received from all: paid.
        const Importeren::Opties ontvangen{false, true};
        const Importeren::Plan p2 = plan(Doel::Leden, QByteArray(kLedenKop) + "AA003;A;B;leerling;D;1;G\n", ontvangen);
        QVERIFY(Importeren::voerUit(Programma::opslag(), p2, instellingen, ontvangen, kVandaag));
        QCOMPARE(db(QStringLiteral("SELECT Lidgeld || ':' || Betaald2 FROM tblLeden WHERE Lidnummer = 'AA003'")),
                 QStringLiteral("12.5:-1"));
    }

    void items()
    {
        const QByteArray bytes =
            "Nummer;Titel;Soort;Schrijver;Prijs;Aantal discs;Uitgever tijdschrift;ISBN\n"
            "boek-0001;Een;boek;Jan;\"12,50\";;;978\n"
            ";Twee;CD;Band;\xE2\x82\xAC 7,5;2;;\n"
            ";Drie;Tijdschrift;;1.234,5;;Knack;\n"
            ";Vier;;;;;;\n"
            "BOEK-0002;Vijf;Boek;;twaalf;;;\n"
            "BOEK-0003;Zes;Plaat;;;;;\n"
            "BOEK-0004;Zeven;CD;;;twee;;\n"
            "BOEK-0005;;BOEK;;;;;\n";
        const Importeren::Opties opties{true, false};
        const Importeren::Plan p = plan(Doel::Items, bytes, opties);
        QCOMPARE(geweigerd(p),
                 (QStringList{"6: De prijs \"twaalf\" is geen bedrag. Gebruik een komma voor de decimalen, bijv. 12,34.",
                              "7: De aard \"Plaat\" staat niet in de lijst (BOEK, CD, DVD, Tijdschrift).",
                              "8: Het aantal discs \"twee\" is geen geheel getal.",
                              "9: Het veld Titel moet ingevuld zijn."}));
        QVERIFY(Importeren::voerUit(Programma::opslag(), p, instellingen, opties, kVandaag));
        // The library numbers its CDs MUZI and has BOEK-0007: the next free ones; new kinds as the demo.
        QCOMPARE(db(QStringLiteral(
                     "SELECT group_concat(Nummer || ':' || Titel || ':' || Aard || ':' || Prijs || ':' || Aantal || ':' || "
                     "Genre || ':' || Taal || ':' || ifnull(Uitgever2, '-') || ':' || Jaargang, ' ') FROM "
                     "(SELECT * FROM tblBoeken WHERE Titel NOT IN ('Oud', 'Plaat') ORDER BY Nummer)")),
                 QStringLiteral("BOEK-0001:Een:BOEK:12.5:1:0 - Algemeen:Nederlands:-:2026 "
                                "BOEK-0008:Vier:BOEK:0.0:1:0 - Algemeen:Nederlands:-:2026 "
                                "MUZI-0004:Twee:CD:7.5:2: - - -:Nederlands:-:2026 "
                                "TIJD-0001:Drie:Tijdschrift:1234.5:1:0 - Algemeen:Nederlands:Knack:2026"));
    }

    void vijfduizendRijen()
    {
        QByteArray bytes(kLedenKop);
        // Makes 5000 different numbers: the thousands choose the first letter A to E, the hundreds
        // the second A to J, and the rest fills three digits. So 4999 gives E, J and 099, the
        // EJ099 looked up at the end.
        for (int i = 0; i < 5000; ++i)
            bytes += (QString(QChar('A' + i / 1000)) + QChar('A' + (i / 100) % 10) +
                      QStringLiteral("%1;Naam %2;Voornaam;leerling;Straat %2;2000;Antwerpen\n")
                          .arg(i % 100, 3, 10, QLatin1Char('0'))
                          .arg(i))
                         .toUtf8();
        const Importeren::Plan p = plan(Doel::Leden, bytes);
        QCOMPARE(geweigerd(p), QStringList());
        QCOMPARE(p.aantal(), std::size_t(5000));
        const auto u = Importeren::voerUit(Programma::opslag(), p, instellingen, {}, kVandaag);
        QVERIFY(u.gelukt());
        // The 5000 imported members and PE001.
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblLeden")), QStringLiteral("5001"));
        QCOMPARE(db(QStringLiteral("SELECT Naam FROM tblLeden WHERE Lidnummer = 'EJ099'")), QStringLiteral("Naam 4999"));
    }

    // The file takes a number meanwhile: the engine refuses the last row and the library is as it
    // was, byte for byte.
    void allesOfNiets()
    {
        // When the plan is made AA003 is still free, so all three rows are accepted.
        const Importeren::Plan p =
            plan(Doel::Leden, QByteArray(kLedenKop) + "AA001;A;B;ouder;D;1;G\nAA002;C;D;ouder;D;1;G\n"
                                                       "AA003;E;F;ouder;D;1;G\n");
        QCOMPARE(p.aantal(), std::size_t(3));
        omg->sql(QStringLiteral("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Adres, Postcode, Woonplaats) "
                                "VALUES ('AA003', 'X', 'Y', 'Z', '1', 'G')"));
        // Taken after the extra member went in, so the comparison below covers only what the
        // failed import did.
        const QByteArray voor = leesBestand(omg->database());
        const auto u = Importeren::voerUit(Programma::opslag(), p, instellingen, {}, kVandaag);
        QVERIFY(!u.gelukt());
        QCOMPARE(u.fout().regel, 4);
        QVERIFY2(u.fout().reden.contains(QStringLiteral("AA003 bestaat reeds")), qPrintable(u.fout().reden));
        QVERIFY(leesBestand(omg->database()) == voor);
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblLeden")), QStringLiteral("2"));
    }

    // The view as the browser shows it: its filter and its order; no photo; dates, amounts, yes/no.
    void weergaveExporteren()
    {
        // The values are chosen to be awkward in a CSV: a semicolon and quotes in the addresses,
        // an accent, a photo as bytes and one as NULL. PE001 lives in Antwerpen and must fall
        // outside the filter.
        omg->sql(QStringLiteral(
            "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Postcode, Woonplaats, Foto, "
            "InvoerDatum, Schuld, Betaald2) VALUES "
            "('AA001', 'Maës', 'Zoë', 'leerling', 'Straat 1; bus 2', '9000', 'Gent', x'FFD8FF', '2026-01-02', 1.5, 1), "
            "('AA002', 'Aerts', 'Bo', 'ouder', 'Laan \"4\"', '9000', 'Gent', NULL, '2025-11-30', 0, 0)"));
        Recordset rs(Programma::verbinding());
        rs.open(QStringLiteral("SELECT * FROM tblLeden"));
        // Filter and order are set on the recordset after it is opened, and vanRecordset must take
        // over both. Descending by name puts Maës before Aerts, the order in which both scripts
        // print them.
        rs.setFilter(QStringLiteral("Woonplaats = 'Gent'"));
        rs.setSort(QStringLiteral("Naam DESC"));
        const Exporteren::Tabel t = Exporteren::vanRecordset(rs);
        QVERIFY(!t.kop.contains(QStringLiteral("Foto")));
        QTemporaryDir map;
        const QString csv = map.filePath(QStringLiteral("leden.csv"));
        const QString xlsx = map.filePath(QStringLiteral("leden.xlsx"));
        // The same call writes both formats, chosen by the extension of the path. It returns the
        // text of an error, so an empty result means that the file was written.
        QCOMPARE(Exporteren::bewaar(t, csv), QString());
        QCOMPARE(Exporteren::bewaar(t, xlsx), QString());
        QVERIFY(leesBestand(csv).startsWith("\xEF\xBB\xBFLidnummer;Naam;"));

        // A Python list put into both scripts, so the CSV and the workbook are compared on the
        // same columns.
        const QString velden = QStringLiteral("['Lidnummer','Naam','Adres','InvoerDatum','Schuld','Betaald2']");
        QByteArray uit, fout;
        // utf-8-sig takes off the byte order mark, which would otherwise stick to the first column
        // name and make r['Lidnummer'] fail. An exception in the script gives an exit code other
        // than 0.
        QCOMPARE(Decoders::voerUit(
                     python(),
                     {QStringLiteral("-c"),
                      QStringLiteral("import csv,sys\n"
                                     "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                     "    for r in csv.DictReader(f, delimiter=';'):\n"
                                     "        print('|'.join(r[k] for k in %1))\n").arg(velden),
                      csv},
                     &uit, &fout),
                 0);
        QCOMPARE(QString::fromUtf8(uit), QString::fromUtf8("AA001|Maës|Straat 1; bus 2|02-01-2026|1,5|Ja\n"
                                                           "AA002|Aerts|Laan \"4\"|30-11-2025|0|Nee\n"));
        // repr shows the type of each cell: a date must come back as a datetime and an amount as a
        // number, where the CSV holds only formatted text such as 1,5.
        QCOMPARE(Decoders::voerUit(
                     python(),
                     {QStringLiteral("-c"),
                      QStringLiteral("import openpyxl,sys\n"
                                     "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                     "rows = list(ws.iter_rows(values_only=True))\n"
                                     "kop = list(rows[0])\n"
                                     "print('Foto' in kop)\n"
                                     "for r in rows[1:]:\n"
                                     "    d = dict(zip(kop, r))\n"
                                     "    print('|'.join(repr(d[k]) for k in %1))\n").arg(velden),
                      xlsx},
                     &uit, &fout),
                 0);
        QCOMPARE(QString::fromUtf8(uit),
                 QString::fromUtf8("False\n'AA001'|'Maës'|'Straat 1; bus 2'|datetime.datetime(2026, 1, 2, 0, 0)|1.5|'Ja'\n"
                                   "'AA002'|'Aerts'|'Laan \"4\"'|datetime.datetime(2025, 11, 30, 0, 0)|0|'Nee'\n"));
    }

    // Loans are read by column name and type: a column the loans table gains (here one that a query
    // adds, as the library's open check allows no other table) is exported too, as a date.
    // The loans' own dates go out as every date does.
    void uitleningenMetHunDatums()
    {
        omg->sql(QStringLiteral("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, "
                                "DatumIngeleverd, Ingeleverd) VALUES ('BOEK-0007', 'PE001', '2026-12-01', "
                                "'2026-12-15', '2026-12-10', -1)"));
        // The table is asked for by its export name, not as tblTransacties.
        const Exporteren::Tabel t = Exporteren::vanTabel(Programma::verbinding(), QStringLiteral("uitleningen"));
        for (const auto& [kolom, verwacht] : {std::pair{"UitleenDatum", "01-12-2026"},
                                              std::pair{"DatumTerug", "15-12-2026"},
                                              std::pair{"DatumIngeleverd", "10-12-2026"}}) {
            // Looked up by name, so the order of the columns is free. The same index then serves
            // the kinds and the cells, which run parallel to the header; it is checked first
            // because -1 would be no valid subscript.
            const qsizetype k = t.kop.indexOf(QString::fromLatin1(kolom));
            QVERIFY2(k >= 0, kolom);
            QCOMPARE(Exporteren::alsTekst(t.soorten[std::size_t(k)], t.rijen.at(0)[std::size_t(k)]),
                     QString::fromLatin1(verwacht));
        }
    }

    // The demo's members out and into an empty library: the same particulars. Fees, debts and loan
    // counts are the desk's and are not imported.
    void rondreis()
    {
        // Two libraries apart from the one in omg, each with its own connection, so the program's
        // connection plays no part here.
        TestOmgeving leeg; // the demo's library, and next the empty one
        Verbinding demo;
        QVERIFY(demo.open(leeg.database()));
        QCOMPARE(VulDemoGegevens(demo, kVandaag), QString());
        const QString kolommen =
            QStringLiteral("Lidnummer, Naam, Voornaam, Status, Geboren, Geslacht, Adres, Postcode, Woonplaats, "
                           "Telefoon, EMail, InvoerDatum");
        // Reads a library's members as lines of text in order of number. The same function runs on
        // both libraries, so any difference comes from the journey through the CSV.
        const auto rijen = [&](Verbinding& v) {
            Recordset rs(v);
            rs.open(QStringLiteral("SELECT %1 FROM tblLeden ORDER BY Lidnummer").arg(kolommen), {},
                    Recordset::AlleenLezen);
            QStringList uit;
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList rij;
                for (int k = 0; k < rs.kolomAantal(); ++k)
                    rij << rs.tekstOp(r, k);
                uit << rij.join(QLatin1Char('|'));
            }
            return uit;
        };
        const QStringList verwacht = rijen(demo);
        // Makes sure that there is something to compare: two empty lists would be equal too.
        QCOMPARE(verwacht.size(), 50);
        const QString csv = leeg.pad() + QStringLiteral("/leden.csv");
        QCOMPARE(Exporteren::bewaar(Exporteren::vanTabel(demo, QStringLiteral("leden")), csv), QString());
        demo.close();

        TestOmgeving nieuw;
        Verbinding v;
        QVERIFY(v.open(nieuw.database()));
        Instellingen inst;
        inst.laad(v);
        const auto t = Csv::leesBestand(csv);
        QVERIFY(t.gelukt());
        // The checks and the import must work on the new library, so they get a store around its
        // connection instead of Programma::opslag().
        BestandsOpslag opslag(v);
        const Importeren::Plan p =
            Importeren::bereidVoor(opslag, Doel::Leden, *t, Importeren::koppel(Doel::Leden, t->kop), {}, kVandaag);
        QCOMPARE(geweigerd(p), QStringList());
        QVERIFY(Importeren::voerUit(opslag, p, inst, {}, kVandaag));
        QCOMPARE(rijen(v), verwacht);
    }

    // Three outcomes: 2 for a command line that isn't understood, 1 for work that failed, 0 for
    // work done. Except in the two cases that import, the members must still be PE001 alone.
    void toolAfsluitcodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("leden"); // the members afterwards
        QTest::addColumn<QString>("gezegd"); // part of what it printed

        // Bare names, found because the test makes the library's folder the current one before it
        // starts the tool.
        const QString goed = QStringLiteral("goed.csv"), fout = QStringLiteral("fout.csv");
        QTest::newRow("zonder bestand") << QStringList{"importeer", "leden"} << 2 << "PE001" << "Gebruik:";
        QTest::newRow("onbekende soort") << QStringList{"importeer", "uitleningen", goed} << 2 << "PE001" << "Gebruik:";
        QTest::newRow("onbekende optie") << QStringList{"importeer", "leden", goed, "--snel"} << 2 << "PE001"
                                         << "Onbekende optie: --snel";
        QTest::newRow("geen bestand") << QStringList{"importeer", "leden", "ontbreekt.csv"} << 1 << "PE001"
                                      << "werd niet gevonden";
        QTest::newRow("geweigerde rij") << QStringList{"importeer", "leden", fout} << 1 << "PE001"
                                        << "Regel 3: Het veld Naam moet ingevuld zijn.";
        // The same file as in the case before: there one refused row stops the whole import, while
        // with this option the good row goes in and the other is only counted.
        QTest::newRow("zonder geweigerde") << QStringList{"importeer", "leden", fout, "--zonder-geweigerde"} << 0
                                           << "AA001 PE001" << "1 rij toegevoegd, 1 geweigerd.";
        // The option stands before the kind here and after the file in other cases, so its place
        // must not matter. Maes has no number and gets MA001.
        QTest::newRow("nummers") << QStringList{"importeer", "--nummers", "leden", goed} << 0
                                 << "AA002 MA001 PE001" << "2 rijen toegevoegd.";
        QTest::newRow("exporteren") << QStringList{"exporteer", "leden", "uit.csv"} << 0 << "PE001"
                                    << "1 rij geëxporteerd naar";
        // No folder can be made under /proc, so the write fails whatever rights the test runs
        // with.
        QTest::newRow("exporteren waar het niet kan")
            << QStringList{"exporteer", "items", "/proc/lendix/uit.xlsx"} << 1 << "PE001" << "kan niet";
    }
    void toolAfsluitcodes()
    {
        QFETCH(QStringList, args);
        // Closed before the tool, a process of its own, opens the same library file.
        Programma::verbinding().close();
        QDir::setCurrent(omg->pad());
        // The second row has no number and so needs --nummers.
        schrijfBestand(omg->pad() + QStringLiteral("/goed.csv"),
                       "Lidnummer;Naam;Voornaam;Adres;Postcode;Woonplaats\nAA002;A;B;D;1;G\n;Maes;C;D;1;G\n");
        schrijfBestand(omg->pad() + QStringLiteral("/fout.csv"),
                       "Lidnummer;Naam;Voornaam;Adres;Postcode;Woonplaats\nAA001;A;B;D;1;G\nAA002;;C;D;1;G\n");
        // The folder last, as the usage says; a command line without a file stays as it is.
        QStringList metMap = args;
        if (args.size() >= 3)
            metMap << omg->pad();
        const ::Uitvoer u = voerUit(QStringLiteral(LENDIX_TOOL), metMap);
        QTEST(u.code, "code");
        QFETCH(QString, gezegd);
        // Both output streams are searched together, so a case doesn't say on which of the two its
        // text appears.
        QVERIFY2((u.uit + u.fout).contains(gezegd), qPrintable(u.uit + u.fout));
        QTEST(db(QStringLiteral("SELECT group_concat(Lidnummer, ' ') FROM (SELECT Lidnummer FROM tblLeden "
                                "ORDER BY Lidnummer)")),
              "leden");
    }
};

// Runs the tests with a core application only, so no display is needed. The .moc include after it
// is required because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstUitwisseling)
#include "tst_uitwisseling.moc"
