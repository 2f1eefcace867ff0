// Reading the pick lists: both encodings, both line ends, every line an entry, and the sorting.
#include "catalogue/picklijsten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Feeds byte arrays and small files to the pick list reader and compares the string lists that
// come out. The rows of regels_data go one by one to regels, which calls the parser on bytes
// without touching the disk. The file tests go through lees, which takes a path and gives a result
// that tests false when nothing could be read. The last two walk the table Picklijsten::lijsten(),
// and the one for the delivered files needs LENDIX_BRONDATA to name their folder at build time.
// The tests share no state, so their order does not matter.
class TstPicklijsten : public QObject {
    Q_OBJECT

private slots:
    void regels_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("verwacht");
        // The letter a is written as \x61 because a hex escape takes in each hex digit that
        // follows it: \xa7a would be read as one escape.
        QTest::newRow("UTF-8, CR LF") << QByteArray("Fran\xc3\xa7\x61is\r\nEngels\r\n")
                                      << QStringList{QStringLiteral("Français"), QStringLiteral("Engels")};
        QTest::newRow("UTF-8, LF, no end")
            << QByteArray("\xe2\x82\xac uro\nB") << QStringList{QStringLiteral("€ uro"), QStringLiteral("B")};
        // The three bytes of the mark are dropped, so the first entry is one character long. \x41
        // is an A, escaped because A is a hex digit too.
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xef\xbb\xbf\x41\r\nB\r\n")
                                                    << QStringList{QStringLiteral("A"), QStringLiteral("B")};
        // Not valid UTF-8: the old code page, with its characters in 0x80..0x9F.
        QTest::newRow("Windows-1252, CR LF")
            << QByteArray("Caf\xe9\r\n\x80 5\r\n\x93OK\x94\r\n")
            << QStringList{QStringLiteral("Café"), QStringLiteral("€ 5"), QStringLiteral("“OK”")};
        // Byte 0x9C is œ in Windows-1252 but a control character in Latin-1, so this row tells the
        // two code pages apart.
        QTest::newRow("Windows-1252, LF")
            << QByteArray("\xe9\xe8\n\x9c") << QStringList{QStringLiteral("éè"), QStringLiteral("œ")};
        // Blank lines are entries; blanks around a text stay.
        QTest::newRow("blank lines kept")
            << QByteArray(" - - -\r\n\r\n  \r\nx \r\n\r\n")
            << QStringList{QStringLiteral(" - - -"), QString(), QStringLiteral("  "), QStringLiteral("x "),
                           QString()};
        // Each line end is judged by itself, and the last text needs none to count as an entry.
        QTest::newRow("mixed line ends")
            << QByteArray("a\r\nb\nc")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        // The code page is decided on the whole file: a UTF-8 sequence cut off by the end of the
        // file is no UTF-8, so its bytes are Windows-1252 characters and none is lost.
        QTest::newRow("Windows-1252, é ends the file")
            << QByteArray("Taal\r\nCaf\xe9") << QStringList{QStringLiteral("Taal"), QStringLiteral("Café")};
        QTest::newRow("Windows-1252, the file is one é")
            << QByteArray("\xe9") << QStringList{QStringLiteral("é")};
        // 0xC3 announces a second byte that does not come, so it is read as the Windows-1252
        // character Ã.
        QTest::newRow("two-byte start at the end")
            << QByteArray("Caf\xc3") << QStringList{QStringLiteral("CafÃ")};
        QTest::newRow("three-byte sequence cut after two")
            << QByteArray("Prijs \xe2\x82") << QStringList{QStringLiteral("Prijs â‚")};
        QTest::newRow("four-byte sequence cut after three")
            << QByteArray("x\xf0\x9f\x98") << QStringList{QStringLiteral("xðŸ˜")};
        // Only the whole mark of three bytes is skipped; two of them are the characters ï and ».
        QTest::newRow("byte order mark cut") << QByteArray("\xef\xbb") << QStringList{QStringLiteral("ï»")};
        QTest::newRow("UTF-8, whole sequence at the end")
            << QByteArray("Taal\r\nCaf\xc3\xa9")
            << QStringList{QStringLiteral("Taal"), QStringLiteral("Café")};
        // No bytes give no entries, while a single line end gives one empty entry: a line end
        // closes an entry and does not open a new one.
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("one line end") << QByteArray("\r\n") << QStringList{QString()};
    }
    void regels()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, verwacht);
        QCOMPARE(Picklijsten::regels(bytes), verwacht);
    }

    void leestEenBestand()
    {
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("Taal.txt"));
        QFile f(pad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Nederlands\r\nFrans\xe7\r\n"); // a lone 0xE7 is no UTF-8
        // Closing flushes the buffered bytes, so that lees finds them when it opens the same path.
        f.close();
        QCOMPARE(Picklijsten::lees(pad).value(),
                 (QStringList{QStringLiteral("Nederlands"), QStringLiteral("Fransç")}));
    }

    void ontbrekendBestand()
    {
        QTemporaryDir map;
        Picklijsten::Leesfout fout;
        QVERIFY(!Picklijsten::lees(map.filePath(QStringLiteral("GenreCD.txt")), &fout));
        // The fault is filled in through the optional second argument; leestEenBestand calls lees
        // without it.
        QCOMPARE(fout.nummer, 53);
        QVERIFY(fout.omschrijving.contains(QStringLiteral("GenreCD.txt")));
        QVERIFY(fout.omschrijving.endsWith(QStringLiteral("werd niet gevonden.")));
        // A folder of that name is no list either.
        QVERIFY(QDir(map.path()).mkdir(QStringLiteral("Taal.txt")));
        QVERIFY(!Picklijsten::lees(map.filePath(QStringLiteral("Taal.txt")), &fout));
    }

    void sorteren()
    {
        // Letter case ignored; equal entries keep their order; blanks sort first.
        QCOMPARE(
            Picklijsten::gesorteerd({QStringLiteral("roman"), QStringLiteral("Avontuur"),
                                     QStringLiteral(" - - -"), QStringLiteral("Roman"),
                                     QStringLiteral("detective"), QString()}),
            (QStringList{QString(), QStringLiteral(" - - -"), QStringLiteral("Avontuur"),
                         QStringLiteral("detective"), QStringLiteral("roman"), QStringLiteral("Roman")}));
    }

    void deAchtLijsten()
    {
        QStringList bestanden;
        for (const auto& l : Picklijsten::lijsten()) {
            bestanden << QString::fromLatin1(l.bestand);
            // The box name is compared by content through QByteArray, not by pointer. The list of
            // cboAantal must be the one that is not sorted.
            QCOMPARE(l.gesorteerd, QByteArray(l.box) != "cboAantal");
        }
        // The order is compared as well, so moving a row in lijsten() fails here.
        QCOMPARE(bestanden,
                 (QStringList{"GenreBoek.txt", "GenreCD.txt", "GenreDVD.txt", "UitgeverBoeken.txt",
                              "Taal.txt", "Doelgroep.txt", "UitgeverTijdschrift.txt", "Aantal.txt"}));
    }

    // The lists delivered with the program read cleanly and hold the start values of the editor.
    void geleverdeLijsten()
    {
        const QString map = QStringLiteral(LENDIX_BRONDATA);
        for (const auto& l : Picklijsten::lijsten()) {
            const auto regels = Picklijsten::lees(map + QLatin1Char('/') + QString::fromLatin1(l.bestand));
            // The result is tested before it is dereferenced, and the file name is the message, so
            // a failure tells which list is at fault.
            QVERIFY2(regels && !regels->isEmpty(), l.bestand);
        }
        QVERIFY(Picklijsten::lees(map + QStringLiteral("/GenreBoek.txt"))
                    ->contains(QStringLiteral("0 - Algemeen")));
        QVERIFY(Picklijsten::lees(map + QStringLiteral("/Taal.txt"))->contains(QStringLiteral("Nederlands")));
        for (const char* b : {"GenreCD.txt", "GenreDVD.txt", "UitgeverBoeken.txt", "UitgeverTijdschrift.txt",
                              "Doelgroep.txt"})
            QVERIFY2(Picklijsten::lees(map + QLatin1Char('/') + QString::fromLatin1(b))
                         ->contains(QStringLiteral(" - - -")),
                     b);
        // The entries are texts, hence the comparison with the text 1 and not with a number.
        QCOMPARE(Picklijsten::lees(map + QStringLiteral("/Aantal.txt"))->first(), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TstPicklijsten)
#include "tst_picklijsten.moc"
