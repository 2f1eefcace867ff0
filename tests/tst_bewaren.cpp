// Saving a picture in Qt's formats: the file at the path is the old one or the whole new one, and
// no temporary file stays behind either way.
#include "imaging/bewaren.h"
#include "support/bestanden.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Colours run with x and y, so a shifted, mirrored or cut picture does not compare equal. Green
// stays within 238, and blue wraps: at (199, 119) it is 318 - 256 = 62.
QImage proefbeeld()
{
    QImage beeld(200, 120, QImage::Format_RGB32);
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x)
            beeld.setPixel(x, y, qRgb(x, y * 2, (x + y) % 256));
    return beeld;
}

// 5018 bytes that are no picture: longer than the limits used below, and not to be mistaken for a
// newly written file.
const QByteArray kOud = QByteArray("het oude bestand, ") + QByteArray(5000, '#');

} // namespace

// Each test and each data row starts in a new, empty folder, which is why the tests can compare
// the complete list of names in it.
class TstBewaren : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tmp;
    QString map;

private slots:
    void init()
    {
        // Replacing the pointer removes the previous folder with its contents, so map has to be
        // set again right after it.
        tmp = std::make_unique<QTemporaryDir>();
        map = tmp->path();
    }

    void vervangtHetOude_data()
    {
        QTest::addColumn<QByteArray>("formaat");
        QTest::addColumn<bool>("oudBestand");
        QTest::addColumn<bool>("verliesloos");
        QTest::newRow("BMP over een oud bestand") << QByteArray("BMP") << true << true;
        QTest::newRow("PNG, nieuw") << QByteArray("PNG") << false << true;
        QTest::newRow("JPG over een oud bestand") << QByteArray("JPG") << true << false;
    }
    void vervangtHetOude()
    {
        QFETCH(QByteArray, formaat);
        QFETCH(bool, oudBestand);
        QFETCH(bool, verliesloos);
        // The name has no extension, so the format can come from the argument alone.
        const QString pad = map + QStringLiteral("/logo");
        if (oudBestand)
            Bestanden::schrijf(pad, kOud);
        // A marker instead of an empty text: it shows that a successful save does not write to the
        // message, not even to clear it.
        QString fout = QStringLiteral("onaangeroerd");
        QVERIFY(BewaarAfbeelding(proefbeeld(), pad, formaat.constData(), &fout));
        QCOMPARE(fout, QStringLiteral("onaangeroerd"));
        QCOMPARE(Bestanden::namen(map), QStringList{QStringLiteral("logo")});

        // Exactly what Qt itself writes for that picture, and it reads back as that format.
        QByteArray verwacht;
        // The same picture is encoded in memory, to compare the file with byte for byte.
        QBuffer buffer(&verwacht);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(proefbeeld().save(&buffer, formaat.constData()));
        QCOMPARE(Bestanden::lees(pad), verwacht);
        QImageReader lezer(pad);
        // Qt's reader calls the format "jpeg", also when it was saved as "JPG".
        QCOMPARE(lezer.format().toUpper(), formaat == "JPG" ? QByteArray("JPEG") : formaat);
        const QImage terug = lezer.read();
        QCOMPARE(terug.size(), proefbeeld().size());
        // JPEG does not give back the exact pixels, so for that row the size has to do.
        if (verliesloos)
            QCOMPARE(terug.convertToFormat(QImage::Format_RGB32), proefbeeld());

        // The file has the rights of any file made here, not those of a private temporary file.
        Bestanden::schrijf(map + QStringLiteral("/ander"), "x");
        QCOMPARE(QFileInfo(pad).permissions(), QFileInfo(map + QStringLiteral("/ander")).permissions());
    }

    void houdtDeRechtenVanHetOude()
    {
        const QString pad = map + QStringLiteral("/logo.jpg");
        Bestanden::schrijf(pad, kOud);
        // Read and write for the owner, read for the group, nothing for others. Saving through a
        // new file would lose these rights unless they are carried over.
        const QFile::Permissions rechten = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(pad, rechten));
        QVERIFY(BewaarAfbeelding(proefbeeld(), pad, "JPG"));
        // permissions() also reports flags for the current user, which were not in the value that
        // was set. The mask keeps the nine bits for owner, group and others.
        const QFile::Permissions eigenaarGroepAnderen =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup |
            QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(pad).permissions() & eigenaarGroepAnderen, rechten);
    }

    void mislukkingLaatHetOude_data()
    {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QImage>("beeld");
        QTest::addColumn<QByteArray>("formaat");
        QTest::addColumn<int>("limiet"); // bytes a file may grow to; 0 = no limit
        QTest::addColumn<QString>("melding");
        QTest::newRow("schijf vol: BMP") << QStringLiteral("b.bmp") << proefbeeld() << QByteArray("BMP")
                                         << 1000 << QStringLiteral("kan niet geschreven worden");
        // A small file, under any write buffer's size.
        QTest::newRow("schijf vol: klein PNG") << QStringLiteral("b.png") << proefbeeld() << QByteArray("PNG")
                                               << 100 << QStringLiteral("kan niet geschreven worden");
        QTest::newRow("onbekend formaat") << QStringLiteral("b.xyz") << proefbeeld() << QByteArray("XYZ") << 0
                                          << QStringLiteral("kan niet als XYZ bewaard worden");
        QTest::newRow("lege afbeelding") << QStringLiteral("b.bmp") << QImage() << QByteArray("BMP") << 0
                                         << QStringLiteral("kan niet als BMP bewaard worden");
    }
    // Whatever the cause, a failed save must return false, give the message, keep the old bytes
    // and leave no second file in the folder.
    void mislukkingLaatHetOude()
    {
        QFETCH(QString, naam);
        QFETCH(QImage, beeld);
        QFETCH(QByteArray, formaat);
        QFETCH(int, limiet);
        QFETCH(QString, melding);
        const QString pad = map + QLatin1Char('/') + naam;
        // Comes before the limit, since the old file is itself larger than either limit.
        Bestanden::schrijf(pad, kOud);
        QString fout;
        {
            // The limit lasts as long as this object, so it is lifted at the end of the block.
            // With 0 no object is made and nothing is limited.
            std::unique_ptr<Bestanden::Limiet> vol;
            if (limiet)
                vol = std::make_unique<Bestanden::Limiet>(rlim_t(limiet));
            QVERIFY(!BewaarAfbeelding(beeld, pad, formaat.constData(), &fout));
        }
        QVERIFY2(fout.contains(melding), qPrintable(fout));
        QCOMPARE(Bestanden::lees(pad), kOud);
        QCOMPARE(Bestanden::namen(map), QStringList{naam});
    }

    void geenPlaatsVoorHetTijdelijkeBestand()
    {
        // A folder that is not there, and a folder where the file should be: nothing is made,
        // nothing is touched.
        QString fout;
        QVERIFY(!BewaarAfbeelding(proefbeeld(), map + QStringLiteral("/geen/map/x.bmp"), "BMP", &fout));
        QVERIFY2(fout.startsWith(QStringLiteral("Het bestand '")), qPrintable(fout));
        // A folder now has the name of the file to be written, and the file inside it must survive
        // the attempt.
        QVERIFY(QDir(map).mkpath(QStringLiteral("x.bmp")));
        Bestanden::schrijf(map + QStringLiteral("/x.bmp/binnen"), kOud);
        QVERIFY(!BewaarAfbeelding(proefbeeld(), map + QStringLiteral("/x.bmp"), "BMP", &fout));
        QCOMPARE(Bestanden::lees(map + QStringLiteral("/x.bmp/binnen")), kOud);
        // The list also shows that the first call did not create the missing folder "geen".
        QCOMPARE(Bestanden::namen(map), QStringList{QStringLiteral("x.bmp")});
        QCOMPARE(Bestanden::namen(map + QStringLiteral("/x.bmp")), QStringList{QStringLiteral("binnen")});
        // The message is optional: without a place to put it, the failure must still come back as
        // false.
        QVERIFY(!BewaarAfbeelding(proefbeeld(), map + QStringLiteral("/x.bmp"), "BMP"));
    }
};

QTEST_MAIN(TstBewaren)
#include "tst_bewaren.moc"
