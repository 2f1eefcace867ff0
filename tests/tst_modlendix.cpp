// The shared helpers: error box, highlighting, duplicate check, navigation, search, column lists,
// the picture file dialog and opening documents.
#include "common/modfotobestand.h"
#include "common/modlendix.h"
#include "data/fout.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "recordtools/recordhulp.h"
#include "services/desktopshell.h"
#include "services/filedialog.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "support/testomgeving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Calls the helpers directly and checks what they return as well as what they leave behind:
// recorded message boxes, file dialogs and desktop requests, the position of a recordset, the look
// of a field. Qt Test runs init before each test, which builds a fresh environment with three
// books, and cleanup after it, so a row added by one test does not reach the next. An answer to a
// dialog is queued before the helper that opens it is called, and the recorded dialogs are read
// afterwards.
class TstModLendix : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // Aantal differs per book (1, 2, 3), so the tests can filter on it to keep one row or
        // none, and can search for a single book by number.
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Aantal) VALUES ('AAAA-0001','Een','BOEK',1),"
                 "('AAAA-0002','Twee','CD',2),('AAAA-0003','Drie','DVD',3)");
        omg->openVerbinding();
        // LaatsteMap is static and outlives the environment. Left filled, it would decide the
        // folder of the first dialog in a later test.
        modFotoBestand::LaatsteMap.clear();
    }
    void cleanup()
    {
        // Checked before the environment goes: a test that passed its own checks still fails here
        // if anything unexpected was recorded.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void foutmelding()
    {
        // Error number 0 means there is no error, so no box may appear even though a text is
        // given.
        ToonFoutmelding(0, QStringLiteral("niets"));
        QVERIFY(MessageBox::shown().isEmpty());
        MessageBox::setNextAnswer(MessageBox::Ok);
        ToonFoutmelding(3021, QStringLiteral("Geen huidig record."));
        QCOMPARE(MessageBox::shown().size(), 1);
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.icon, MessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Er is een fout opgetreden."));
        QCOMPARE(box.text, QStringLiteral("Fout nummer : 3021\nGeen huidig record."));
    }

    void markeerVeld()
    {
        QLineEdit veld(QStringLiteral("ABCD-0001"));
        // A cursor in the middle selects nothing, so the full selection checked below can only
        // come from MarkeerVeld.
        veld.setCursorPosition(4);
        MarkeerVeld(&veld);
        QCOMPARE(veld.selectedText(), QStringLiteral("ABCD-0001"));
        QCOMPARE(veld.palette().color(QPalette::Base), QColor(0, 255, 255));
    }

    void bestaatReeds()
    {
        QLineEdit veld(QStringLiteral("AAAA-0002"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        QVERIFY(BestaatReeds(QStringLiteral("tblBoeken"), QStringLiteral("Nummer"),
                             QStringLiteral("AAAA-0002"), &veld));
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.title, QStringLiteral("Lendix"));
        QCOMPARE(box.icon, MessageBox::Warning);
        QCOMPARE(
            box.text,
            QStringLiteral("Deze nieuwe ingave kan niet toegevoegd worden want AAAA-0002 bestaat reeds in "
                           "de database.\nControleer a.u.b. en verander de ingave.\n\nNota : Een dubbele "
                           "(identieke) ingave is niet toegestaan in dit programma."));
        QCOMPARE(veld.selectedText(), QStringLiteral("AAAA-0002"));
        QCOMPARE(veld.palette().color(QPalette::Base), Stijl::Markering);

        // Empties the record of boxes, so that the check at the end covers only the two lookups
        // that must stay silent.
        MessageBox::clear();
        QLineEdit nieuw(QStringLiteral("AAAA-0009"));
        QVERIFY(!BestaatReeds(QStringLiteral("tblBoeken"), QStringLiteral("Nummer"),
                              QStringLiteral("AAAA-0009"), &nieuw));
        // Pasted into the SQL as it stands, this value would give Nummer = 'x' OR 'a'='a', which
        // is true for all rows, and the number would seem to exist. The answer false shows that
        // the quotes are treated as part of the value.
        QVERIFY(!BestaatReeds(QStringLiteral("tblBoeken"), QStringLiteral("Nummer"),
                              QStringLiteral("x' OR 'a'='a"), &nieuw));
        QVERIFY(MessageBox::shown().isEmpty());
        // Only the library's own tables and columns are looked in.
        for (const auto& [tabel, kolom] :
             {std::pair{"tblBoeken", "Nummer] = 'x' OR [Titel"}, std::pair{"sqlite_master", "name"},
              std::pair{"tblBoeken", "Onbekend"}})
            QVERIFY_THROWS_EXCEPTION(Fout,
                                     BestaatReeds(QString::fromLatin1(tabel), QString::fromLatin1(kolom),
                                                  QStringLiteral("x"), &nieuw));
    }

    // The directions are 0 first, 1 previous, 2 next and 3 last, and positions count from 1. The
    // row "vorige" starts at 3 of 3, goes in direction 1 and must end at 2; at either end a
    // further step stays where it is.
    void navigeren_data()
    {
        QTest::addColumn<int>("rijen");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("richting");
        QTest::addColumn<int>("eind");
        QTest::newRow("volgende op een enkele rij") << 1 << 1 << 2 << 1;
        QTest::newRow("vorige op de eerste") << 3 << 1 << 1 << 1;
        QTest::newRow("volgende op de laatste") << 3 << 3 << 2 << 3;
        QTest::newRow("volgende") << 3 << 1 << 2 << 2;
        QTest::newRow("vorige") << 3 << 3 << 1 << 2;
        QTest::newRow("eerste") << 3 << 3 << 0 << 1;
        QTest::newRow("laatste") << 3 << 1 << 3 << 3;
        QTest::newRow("eerste op een enkele rij") << 1 << 1 << 0 << 1;
        // An empty set has position -1, and moving in it must leave it so.
        QTest::newRow("leeg") << 0 << -1 << 2 << -1;
    }
    void navigeren()
    {
        QFETCH(int, rijen);
        QFETCH(int, start);
        QFETCH(int, richting);
        QFETCH(int, eind);
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Boeken);
        // The filters turn the three books into the wanted number of rows: Aantal 2 matches one
        // book and Aantal 9 none. For 3 rows no filter is set.
        if (rijen == 1)
            rs.setFilter(QStringLiteral("Aantal like 2"));
        if (rijen == 0)
            rs.setFilter(QStringLiteral("Aantal like 9"));
        // Skipped for the empty set, whose start of -1 is no position to move to.
        if (start > 0)
            rs.setAbsolutePosition(start);
        Navigeren(richting, rs);
        QCOMPARE(rs.absolutePosition(), eind);
    }

    void zoekRecord()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Boeken);
        // The filter hides the book sought below, and that book is inserted only after the set was
        // opened. ZoekRecord can find it only by dropping the filter and reading the rows again,
        // hence the count of 4.
        rs.setFilter(QStringLiteral("Aantal like 1"));
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aantal) VALUES ('ZZZZ-0001', 'Vier', 4)");
        ZoekRecord(rs, QStringLiteral("Nummer"), true, QStringLiteral("ZZZZ-0001"), 0);
        QCOMPARE(rs.filter(), QString());
        QCOMPARE(rs.recordCount(), 4);
        QCOMPARE(rs.tekst(0), QStringLiteral("ZZZZ-0001"));
        // With false the criterion is a number and comes from the last argument, so the empty text
        // is not used: Aantal 3 finds AAAA-0003.
        ZoekRecord(rs, QStringLiteral("Aantal"), false, QString(), 3);
        QCOMPARE(rs.tekst(0), QStringLiteral("AAAA-0003"));
        // Failures are swallowed; the set stays where the failing step left it.
        ZoekRecord(rs, QStringLiteral("Bestaatniet"), true, QStringLiteral("x"), 0);
        QCOMPARE(rs.absolutePosition(), 1);
    }

    // The user reads the captions of the forms; each entry holds what the criterion needs: the
    // column name, or the sort order on it.
    void veldenLijst()
    {
        Recordset rs(Programma::verbinding());
        // Nummer is renamed to Picture because a column of that name must be left out of the list.
        // InvoerDatum has a caption that differs from its column name.
        rs.open(QStringLiteral("SELECT Titel, Nummer AS Picture, InvoerDatum FROM tblBoeken"));
        QComboBox lijst;
        lijst.addItem(QStringLiteral("al aanwezig"));
        VulVeldenLijst(&lijst, rs, true);
        QStringList items, orde;
        for (int i = 0; i < lijst.count(); ++i) {
            items << lijst.itemText(i);
            orde << lijst.itemData(i).toString();
        }
        // The entry already present stays in front, followed by two entries for each of the two
        // listed columns: 1 + 2 * 2 = 5.
        QCOMPARE(items, (QStringList{"al aanwezig", "Titel (oplopend)", "Titel (aflopend)",
                                     "Datum invoer (oplopend)", "Datum invoer (aflopend)"}));
        QCOMPARE(orde,
                 (QStringList{"", "[Titel] Asc", "[Titel] Desc", "[InvoerDatum] Asc", "[InvoerDatum] Desc"}));
        QComboBox zonder;
        VulVeldenLijst(&zonder, rs, false);
        QCOMPARE(zonder.count(), 2);
        QCOMPARE(zonder.itemText(1), QStringLiteral("Datum invoer"));
        QCOMPARE(zonder.itemData(1).toString(), QStringLiteral("InvoerDatum"));
    }

    void kiesBestandOnthoudtDeMap()
    {
        QString filter = QStringLiteral(
            "Afbeeldingen(*.bmp;*.ico;*.gif;*.jpg)|*.bmp;*.ico;*.gif;*.jpg|Alle bestanden (*.*)|*.*");
        QString titel = QStringLiteral("Kies een afbeelding.");
        QString map = omg->pad() + QStringLiteral("/Beeld/");
        // The trailing space must be gone from the returned path.
        FileDialog::setNextFileName(QStringLiteral("/elders/fotos/lid.jpg "));
        QCOMPARE(modFotoBestand::KiesBestand(filter, titel, map), QStringLiteral("/elders/fotos/lid.jpg"));
        QCOMPARE(FileDialog::asked().first().folder, omg->pad() + QStringLiteral("/Beeld/"));
        QCOMPARE(FileDialog::asked().first().title, QStringLiteral("Kies een afbeelding."));
        // The filter is rewritten for Qt: the patterns after each label replace those in its
        // brackets, each extension also appears in capitals because file names can be case
        // sensitive, and *.* becomes * so that names without a dot match too.
        QCOMPARE(FileDialog::asked().first().filter,
                 QStringLiteral(
                     "Afbeeldingen (*.bmp *.BMP *.ico *.ICO *.gif *.GIF *.jpg *.JPG);;Alle bestanden (*)"));
        QCOMPARE(modFotoBestand::LaatsteMap, QStringLiteral("/elders/fotos"));

        // The next dialog opens where the last file came from, whatever its caller asks.
        QString map2 = omg->pad() + QStringLiteral("/Beeld/");
        QString leeg;
        // Cancelling returns an empty path and must not wipe the remembered folder. The empty
        // title falls back to a standard one.
        FileDialog::setNextFileName(QString()); // cancelled
        QCOMPARE(modFotoBestand::KiesBestand(filter, leeg, map2), QString());
        QCOMPARE(FileDialog::asked().at(1).folder, QStringLiteral("/elders/fotos"));
        QCOMPARE(FileDialog::asked().at(1).title, QStringLiteral("Openen bestand"));
        QCOMPARE(modFotoBestand::LaatsteMap, QStringLiteral("/elders/fotos"));
    }

    void kiesBestandZonderMap()
    {
        QString filter = QStringLiteral("Alles|*.*");
        QString titel, map;
        FileDialog::setNextFileName(QString());
        modFotoBestand::KiesBestand(filter, titel, map);
        // With no remembered folder and none from the caller, the dialog opens in the program's
        // own folder.
        QCOMPARE(FileDialog::asked().first().folder, omg->pad() + QLatin1Char('/'));
        // The filter is passed by reference and comes back with a closing bar added, so a caller
        // sees its own string changed.
        QCOMPARE(filter, QStringLiteral("Alles|*.*|"));
    }

    void openDocument()
    {
        QVERIFY(OpenDocument(omg->pad() + QStringLiteral("/Data/Dienstreglement lendix.doc")));
        QCOMPARE(DesktopShell::requests(), QStringList{QStringLiteral("open:") + omg->pad() +
                                                       QStringLiteral("/Data/Dienstreglement lendix.doc")});
    }

    void klokMetTijd()
    {
        // The clocks on screen show the time of day; tests fix it as they fix the date.
        Klok::zet(QDateTime(QDate(2026, 12, 24), QTime(14, 30)));
        QCOMPARE(Klok::vandaag(), QDate(2026, 12, 24));
        QCOMPARE(Klok::tijd(), QTime(14, 30));
        QCOMPARE(Klok::nu(), QDateTime(QDate(2026, 12, 24), QTime(14, 30)));
        Klok::zet(QDate(2026, 12, 15)); // a date alone: the time of day runs on
        QCOMPARE(Klok::vandaag(), QDate(2026, 12, 15));
        QVERIFY(Klok::tijd().isValid());
        // The clock may really stand at 14:30 when the test runs, so that time is accepted only
        // within that hour.
        QVERIFY(Klok::tijd() != QTime(14, 30) || QTime::currentTime().hour() == 14);
    }
};

// QTEST_MAIN sets up the application object, without which the QLineEdit and QComboBox widgets
// above cannot be created.
QTEST_MAIN(TstModLendix)
#include "tst_modlendix.moc"
