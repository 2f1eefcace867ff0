// Where the program folder is: beside the executable for a program run from its build folder or a
// stick, the user's own folder for an installed one; and filling a folder from the installed files
// without touching what the user has there.
#include "data/programmamap.h"
#include "support/bestanden.h"
#include "support/zonderrecht.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TstProgrammaMap : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tmp;

    QString pad(const QString& deel) const { return tmp->path() + QLatin1Char('/') + deel; }
    void maak(const QString& deel) const { QVERIFY(QDir().mkpath(pad(deel))); }

private slots:
    void init() { tmp = std::make_unique<QTemporaryDir>(); }
    void cleanup() { ProgrammaMap::zet(QString()); }

    void standaard_data()
    {
        QTest::addColumn<QString>("programma"); // the executable's folder, under the temporary one
        QTest::addColumn<QStringList>("mappen"); // folders made first
        QTest::addColumn<bool>("zonderSchrijven"); // the executable's folder may not be written
        QTest::addColumn<bool>("naastHetProgramma");
        QTest::newRow("build folder") << "build/bin" << QStringList{"build/bin"} << false << true;
        QTest::newRow("stick with a library")
            << "stick" << QStringList{"stick/Data"} << true << true;
        QTest::newRow("installed") << "usr/bin" << QStringList{"usr/bin", "usr/share/lendix/Data"} << false
                                   << false;
        QTest::newRow("installed, a program folder beside it (portable)")
            << "usr/bin" << QStringList{"usr/bin/Data", "usr/share/lendix/Data"} << false << true;
        QTest::newRow("a folder it may not write")
            << "opt/lendix" << QStringList{"opt/lendix"} << true << false;
        QTest::newRow("a bin without installed files")
            << "home/bin" << QStringList{"home/bin", "home/share/lendix"} << false << true;
    }
    void standaard()
    {
        QFETCH(QString, programma);
        QFETCH(QStringList, mappen);
        QFETCH(bool, zonderSchrijven);
        QFETCH(bool, naastHetProgramma);
        for (const QString& m : mappen)
            maak(m);
        std::unique_ptr<ZonderRecht> recht;
        if (zonderSchrijven) {
            recht = std::make_unique<ZonderRecht>(pad(programma), ZonderRecht::Schrijven);
            QVERIFY(recht->geweigerd());
        }
        const QString gebruiker = pad(QStringLiteral("home/.local/share/Lendix"));
        QCOMPARE(ProgrammaMap::standaard(pad(programma), gebruiker),
                 naastHetProgramma ? pad(programma) : gebruiker);
    }

    // Every installed file the folder lacks is copied, in its subfolder, and may be changed there;
    // a file the user has (a pick list of their own) stays as it is.
    void vulAan()
    {
        const QString bron = pad(QStringLiteral("usr/share/lendix"));
        maak(QStringLiteral("usr/share/lendix/Data/Lendix-afbeeldingen"));
        maak(QStringLiteral("usr/share/lendix/Beeld"));
        Bestanden::schrijf(bron + QStringLiteral("/Data/GenreBoek.txt"), "Roman\r\nStrip\r\n");
        Bestanden::schrijf(bron + QStringLiteral("/Data/Taal.txt"), "Nederlands\r\n");
        Bestanden::schrijf(bron + QStringLiteral("/Data/Lendix-afbeeldingen/leden.png"), "png");
        Bestanden::schrijf(bron + QStringLiteral("/Beeld/beveiliging.gif"), "GIF89a");
        for (const QString& f : {QStringLiteral("/Data/GenreBoek.txt"), QStringLiteral("/Data/Taal.txt")})
            QFile::setPermissions(bron + f, QFileDevice::ReadOwner | QFileDevice::ReadOther);

        const QString map = pad(QStringLiteral("home/Lendix"));
        maak(QStringLiteral("home/Lendix/Data"));
        Bestanden::schrijf(map + QStringLiteral("/Data/GenreBoek.txt"), "Mijn genres\r\n");
        ProgrammaMap::zet(map);
        QCOMPARE(ProgrammaMap::vulAan(bron), QString());

        QCOMPARE(Bestanden::lees(map + QStringLiteral("/Data/GenreBoek.txt")), QByteArray("Mijn genres\r\n"));
        QCOMPARE(Bestanden::lees(map + QStringLiteral("/Data/Taal.txt")), QByteArray("Nederlands\r\n"));
        QVERIFY(QFileInfo(map + QStringLiteral("/Data/Taal.txt")).permissions() & QFileDevice::WriteOwner);
        QCOMPARE(Bestanden::lees(map + QStringLiteral("/Data/Lendix-afbeeldingen/leden.png")), QByteArray("png"));
        QCOMPARE(Bestanden::lees(map + QStringLiteral("/Beeld/beveiliging.gif")), QByteArray("GIF89a"));
        // Nothing to copy is no fault either.
        QCOMPARE(ProgrammaMap::vulAan(QString()), QString());
    }
};

QTEST_GUILESS_MAIN(TstProgrammaMap)
#include "tst_programmamap.moc"
