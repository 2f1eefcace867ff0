// The CSV codec: files as spreadsheets write them read through libcsv (separator, code page, byte
// order mark, quoted fields, the line each row starts on), and what the writer makes read back by
// Python's csv module, a reader of its own.
#include "exchange/csvtabel.h"
#include "support/decoders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A row as "line: field|field|...", so that a case states its rows in one line.
QStringList alsRegels(const Csv::Tabel& t)
{
    QStringList uit;
    for (const Csv::Rij& r : t.rijen)
        uit << QString::number(r.regel) + QStringLiteral(": ") + r.velden.join(QLatin1Char('|'));
    return uit;
}

// The fixed path wins when that file exists; otherwise the bare name is returned and whatever
// starts the process has to find it.
QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name without that ending. Accepted input goes through lezen, refused input
// through geweigerd, both from bytes in memory. The round trip feeds the writer's bytes to both
// readers, so a mistake that our writer and reader share still shows up in Python.
class TstCsvTabel : public QObject {
    Q_OBJECT

private slots:
    void lezen_data()
    {
        // The column names and types must match the QFETCH and QTEST calls in lezen, which look
        // them up by name while the test runs.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("scheiding");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<QString>("kop");
        QTest::addColumn<QStringList>("rijen");

        QTest::newRow("komma, UTF-8 zonder BOM, CR LF")
            << QByteArray("Naam,Voornaam\r\nPeeters,Anna\r\nMaes,Bart\r\n") << "," << true << "Naam|Voornaam"
            << QStringList{"2: Peeters|Anna", "3: Maes|Bart"};
        // The mark must not end up in the first header name. In these literals a hex escape runs
        // on as long as hex digits follow, so the letter after one has to be something like N or
        // s, not a to f.
        QTest::newRow("puntkomma, UTF-8 met BOM")
            << QByteArray("\xEF\xBB\xBFNaam;Voornaam\nMa\xC3\xABs;Zo\xC3\xAB\n") << ";" << true << "Naam|Voornaam"
            << QStringList{QString::fromUtf8("2: Maës|Zoë")};
        // Byte EB followed by an s is not valid UTF-8, which rules that encoding out. Byte 80 is
        // the euro sign in Windows-1252 but a control character in Latin-1, so the case tells
        // those two apart as well.
        QTest::newRow("Windows-1252")
            << QByteArray("Naam;Prijs\r\nMa\xEBs;\x80 5\r\n") << ";" << false << "Naam|Prijs"
            << QStringList{QString::fromUtf8("2: Maës|€ 5")};
        // Quoted: a separator, a doubled quote and a line break inside; the next row starts on line 4.
        QTest::newRow("aanhalingstekens")
            << QByteArray("Naam;Adres\r\n\"De Smet; Jan\";\"Kerkstraat 1\r\nbus 2\"\r\n\"Jan \"\"Zus\"\"\";x\r\n")
            << ";" << true << "Naam|Adres"
            << QStringList{"2: De Smet; Jan|Kerkstraat 1\r\nbus 2", "4: Jan \"Zus\"|x"};
        QTest::newRow("lege regels en lege rijen")
            << QByteArray("a;b\n\n1;2\n;;\n  \n3;4\n") << ";" << true << "a|b" << QStringList{"3: 1|2", "6: 3|4"};
        // A comma inside a field of a semicolon file does not change the separator.
        QTest::newRow("komma in een puntkommabestand")
            << QByteArray("Naam;Adres;Postcode\nPeeters;Straat 1, bus 2;2000\n") << ";" << true
            << "Naam|Adres|Postcode" << QStringList{"2: Peeters|Straat 1, bus 2|2000"};
        // The header's quoted separators do not count.
        QTest::newRow("kop met aanhalingstekens")
            << QByteArray("\"a;b;c\",d,e\n1,2,3\n") << "," << true << "a;b;c|d|e" << QStringList{"2: 1|2|3"};
        // The end of the input has to close the last field and row just as a line break would.
        QTest::newRow("geen regeleinde op het einde")
            << QByteArray("a,b\n1,2") << "," << true << "a|b" << QStringList{"2: 1|2"};
        QTest::newRow("lege regels voor de kop")
            << QByteArray("\n\na;b\n1;2\n") << ";" << true << "a|b" << QStringList{"4: 1|2"};
        // A header without rows is accepted, unlike a file of blank lines in geweigerd_data.
        QTest::newRow("alleen een kop") << QByteArray("a;b\r\n") << ";" << true << "a|b" << QStringList{};
        // Blanks around an unquoted field go, and so do those outside the quotes, but blanks
        // inside the quotes belong to the field.
        QTest::newRow("blanco's rond een veld") << QByteArray("a;b\n  x ; \" y \"\n") << ";" << true << "a|b"
                                               << QStringList{"2: x| y "};
    }
    void lezen()
    {
        QFETCH(QByteArray, bytes);
        const auto t = Csv::lees(bytes);
        // The description may be evaluated even when the check passes, so the condition keeps
        // fout() from being called on a success.
        QVERIFY2(t.gelukt(), qPrintable(t.gelukt() ? QString() : t.fout()));
        // The result is only dereferenced from here on, after the check above has returned on a
        // failure.
        QTEST(QString(QLatin1Char(t->scheiding)), "scheiding");
        QTEST(t->utf8, "utf8");
        QTEST(t->kop.join(QLatin1Char('|')), "kop");
        QTEST(alsRegels(*t), "rijen");
    }

    void geweigerd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reden");
        QTest::newRow("leeg") << QByteArray() << "Het bestand bevat geen gegevens.";
        // A row of nothing but separators counts as empty, so no header is found.
        QTest::newRow("alleen lege regels") << QByteArray("\r\n;;\r\n") << "Het bestand bevat geen gegevens.";
        QTest::newRow("niet afgesloten") << QByteArray("a;b\n1;2\n\"x;y\n")
                                         << "Regel 3: een veld tussen aanhalingstekens is niet goed afgesloten.";
        QTest::newRow("tekst na het aanhalingsteken")
            << QByteArray("a;b\n\"x\"y;2\n") << "Regel 2: een veld tussen aanhalingstekens is niet goed afgesloten.";
    }
    void geweigerd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reden);
        const auto t = Csv::lees(bytes);
        QVERIFY(!t.gelukt());
        // Only the start is compared, so the message may go on after the reason.
        QVERIFY2(t.fout().startsWith(reden), qPrintable(t.fout()));
    }

    void bestandNietGevonden()
    {
        const auto t = Csv::leesBestand(QStringLiteral("/bestaat/niet.csv"));
        QVERIFY(!t.gelukt());
        QCOMPARE(t.fout(), QStringLiteral("Het bestand /bestaat/niet.csv werd niet gevonden."));
    }

    // What the writer makes, read by Python's csv module and by our own reader: the same fields.
    void schrijvenEnTerugLezen()
    {
        const QStringList kop = {QStringLiteral("Naam"), QStringLiteral("Adres"), QStringLiteral("Nota")};
        // Between them the fields hold the separator, quotes, a comma, CR LF, a bare LF, an empty
        // value and blanks at both ends. Since the reader trims unquoted fields, " Zoë " only
        // survives if the writer quotes it.
        const std::vector<QStringList> rijen = {
            {QStringLiteral("Maës"), QStringLiteral("Straat 1; bus 2"), QStringLiteral("zegt \"hallo\"")},
            {QStringLiteral(" Zoë "), QStringLiteral("Lijn 1\r\nLijn 2"), QString()},
            {QStringLiteral("€ 5,50"), QStringLiteral("a,b"), QStringLiteral("x\ny")},
        };
        const QByteArray bytes = Csv::schrijf(kop, rijen);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFNaam;Adres;Nota\r\n"));
        // Of the three quotes that end the last field, two are the doubled quote after hallo and
        // one closes the field.
        QVERIFY(bytes.contains("\"Straat 1; bus 2\";\"zegt \"\"hallo\"\"\"\r\n"));

        const auto terug = Csv::lees(bytes);
        QVERIFY(terug.gelukt());
        QCOMPARE(terug->kop, kop);
        // Equal sizes are checked first, so that the loop cannot index past the rows read back.
        QCOMPARE(terug->rijen.size(), rijen.size());
        for (std::size_t i = 0; i < rijen.size(); ++i)
            QCOMPARE(terug->rijen[i].velden, rijen[i]);

        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("uit.csv"));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the buffer; Python opens the file from another process and would
        // otherwise miss what is still in it.
        f.close();
        QByteArray uit;
        // The utf-8-sig codec drops the byte order mark, and newline='' keeps line breaks inside
        // quoted fields as they were written.
        QCOMPARE(Decoders::voerUit(python(),
                                   {QStringLiteral("-c"),
                                    QStringLiteral("import csv,json,sys\n"
                                                   "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                                   "    print(json.dumps(list(csv.reader(f, delimiter=';'))))"),
                                    pad},
                                   &uit),
                 0);
        // The expected text copies the layout of json.dumps: a comma and a blank between items,
        // and a line end from print.
        QByteArray verwacht = "[[\"Naam\", \"Adres\", \"Nota\"]";
        for (const QStringList& r : rijen) {
            verwacht += ", [";
            for (qsizetype k = 0; k < r.size(); ++k) {
                QString v = r.at(k);
                // Backslashes go first; done later, this step would double those added for quotes
                // and line breaks.
                v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
                v.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
                QString ascii;
                for (const QChar c : v)
                    ascii += c.unicode() < 128 ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                verwacht += (k ? ", \"" : "\"") + ascii.toUtf8() + "\"";
            }
            verwacht += "]";
        }
        verwacht += "]\n";
        QCOMPARE(uit, verwacht);
    }
};

QTEST_GUILESS_MAIN(TstCsvTabel)
#include "tst_csvtabel.moc"
