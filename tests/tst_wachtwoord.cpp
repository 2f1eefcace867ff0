// The password window, driven through its widgets with scripted message boxes.
#include "data/programma.h"
#include "data/programmamap.h"
#include "data/verbinding.h"
#include "data/wachtwoord.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "shell/frmwachtwoord.h"
#include "shell/opstarten.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Types passwords into the real FrmWachtwoord and reads the outcome from the window's result, the
// message boxes shown and the state of the program's connection. Message boxes and folder dialogs
// do not wait for a user: a test sets the answers first, and shown() tells afterwards what was
// asked. The stored password is written by SQL before the window is made. Other tests cover the
// start without a library, where ZorgVoorBibliotheek asks what to do, and the choice of folder on
// the command line. Every test starts from a fresh TestOmgeving, and cleanup fails if something
// unexpected was recorded.
class TstWachtwoord : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // Types the password and presses Enter, as a user would.
    int probeer(FrmWachtwoord& venster, const QString& getypt)
    {
        auto* veld = venster.findChild<QLineEdit*>(QStringLiteral("txtWachtwoord"));
        veld->setFocus();
        // Typed key by key, so the field's limit of 20 characters applies as it does for a user;
        // setText would not pass through the same input.
        QTest::keyClicks(veld, getypt);
        QTest::keyClick(veld, Qt::Key_Return);
        // The key press is handled before keyClick returns, boxes included, so the result can be
        // read at once.
        return venster.result();
    }

private slots:
    void init() { omg = std::make_unique<TestOmgeving>(); }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void controle_data()
    {
        QTest::addColumn<QString>("opgeslagen"); // SQL literal
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<bool>("open");
        // The quotes make it a literal for the UPDATE in controle, like the other rows.
        const QString hash =
            QLatin1Char('\'') + Wachtwoord::hash(QStringLiteral("Bieb2026")) + QLatin1Char('\'');
        QTest::newRow("leeg en leeg") << "''"
                                      << "" << true;
        QTest::newRow("leeg en iets") << "''"
                                      << "x" << false;
        QTest::newRow("null telt als leeg") << "NULL"
                                            << "" << true;
        QTest::newRow("gewoon, juist") << "'Geheim'"
                                       << "Geheim" << true;
        // A password stored as plain text is compared with regard to capitals.
        QTest::newRow("gewoon, andere hoofdletters") << "'Geheim'"
                                                     << "geheim" << false;
        QTest::newRow("gewoon, leeg getypt") << "'Geheim'"
                                             << "" << false;
        QTest::newRow("hash, juist") << hash << "Bieb2026" << true;
        QTest::newRow("hash, fout") << hash << "bieb2026" << false;
        // mid(1, 15) skips the SQL quote and takes the first 15 characters of the stored text, few
        // enough for the field. Knowing what is stored does not open the library.
        QTest::newRow("hash, de hash zelf getypt") << hash << hash.mid(1, 15) << false;
    }
    void controle()
    {
        QFETCH(QString, opgeslagen);
        QFETCH(QString, getypt);
        QFETCH(bool, open);
        omg->sql(QStringLiteral("UPDATE tblInstellingen SET Wachtwoord = %1").arg(opgeslagen));
        FrmWachtwoord venster;
        venster.show();
        // An answer is set only where a refusal is expected. When the library opens, shown() has
        // to stay empty.
        if (!open)
            MessageBox::setNextAnswer(MessageBox::Ok);
        const int uitkomst = probeer(venster, getypt);
        if (open) {
            QCOMPARE(uitkomst, int(FrmWachtwoord::Geopend));
            QVERIFY(Programma::verbinding().isOpen());
            QVERIFY(MessageBox::shown().isEmpty());
            return;
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.title, QStringLiteral("  WACHTWOORD"));
        QCOMPARE(box.icon, MessageBox::Warning);
        QCOMPARE(box.text, QStringLiteral("Het wachtwoord is niet juist.\nProbeer opnieuw."));
        // After a wrong password the window stays, with the field emptied and focused for the next
        // attempt.
        QVERIFY(venster.isVisible());
        QCOMPARE(venster.txtWachtwoord->text(), QString());
        QCOMPARE(venster.focusWidget(), static_cast<QWidget*>(venster.txtWachtwoord));
    }

    // A stored password that cannot be ours, or whose check would cost more than ours: refused as
    // damaged, at once, and the library is not opened.
    void beschadigdWachtwoord_data()
    {
        QTest::addColumn<QString>("opgeslagen"); // SQL expression
        QTest::addColumn<QString>("reden");
        const QString eigen = Wachtwoord::hash(QStringLiteral("x"));
        // The text begins with a $, so part 0 is empty, 1 is the method, 2 the version and 3 the
        // costs. From part 4 to the end come the salt and the digest.
        const QString zout = eigen.section(QLatin1Char('$'), 4);
        // Puts other costs in front of a salt and digest that are valid, so the costs alone are
        // the reason for the refusal.
        const auto met = [&zout](const char* kosten) {
            return QStringLiteral("'$argon2id$v=19$%1$%2'").arg(QLatin1String(kosten), zout);
        };
        QTest::newRow("21 tekens") << "'" + QString(21, QLatin1Char('a')) + "'"
                                   << "Het opgeslagen wachtwoord is langer dan 20 tekens.";
        // SQLite builds the text itself, so the long value does not have to pass through the
        // UPDATE statement.
        QTest::newRow("50 miljoen tekens") << "printf('%.*c', 50000000, 'a')"
                                           << "Het opgeslagen wachtwoord is langer dan 20 tekens.";
        // m counts in KiB: 4194304 / 1024 is 4096 MiB, far above the 256 allowed, while the 2
        // rounds are within bounds.
        QTest::newRow("4 GiB geheugen")
            << met("m=4194304,t=2,p=1")
            << "De versleuteling van het opgeslagen wachtwoord vraagt meer dan dit programma toelaat (4096 "
               "MiB en 2 rondes; hoogstens 256 MiB en 10 rondes).";
        // 65536 KiB is 64 MiB and allowed, so only the rounds, 11 against 10, are too many.
        QTest::newRow("11 rondes") << met("m=65536,t=11,p=1") << "vraagt meer dan dit programma toelaat";
        // Memory and rounds are both within bounds here; four lanes are refused all the same.
        QTest::newRow("vier banen") << met("m=65536,t=2,p=4") << "vraagt meer dan dit programma toelaat";
        QTest::newRow("geen getal") << met("m=veel,t=2,p=1") << "geen geldige versleuteling";
        // The costs are fine, but the salt and the digest are missing.
        QTest::newRow("afgebroken") << "'$argon2id$v=19$m=65536,t=2,p=1'"
                                    << "geen geldige versleuteling";
    }
    void beschadigdWachtwoord()
    {
        QFETCH(QString, opgeslagen);
        QFETCH(QString, reden);
        omg->sql(QStringLiteral("UPDATE tblInstellingen SET Wachtwoord = %1").arg(opgeslagen));
        FrmWachtwoord venster;
        QCOMPARE(venster.txtWachtwoord->maxLength(), 20);
        venster.show();
        MessageBox::setNextAnswer(MessageBox::Ok);
        // The field keeps 20 of the 21 letters typed. A damaged password ends the window with
        // Afsluiten, whereas a wrong one leaves it open for another try.
        QCOMPARE(probeer(venster, QStringLiteral("aaaaaaaaaaaaaaaaaaaaa")), int(FrmWachtwoord::Afsluiten));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Het wachtwoord is beschadigd !"));
        QVERIFY2(MessageBox::shown().first().text.contains(reden),
                 qPrintable(MessageBox::shown().first().text));
        QVERIFY(!Programma::verbinding().isOpen());
    }

    void eenEigenHashBinnenDeGrenzen()
    {
        // What the program writes itself is within its own bounds.
        const QString eigen = Wachtwoord::hash(QStringLiteral("Bieb2026"));
        // An empty text means the stored password is usable; otherwise beschadigd gives the
        // reason.
        QCOMPARE(Wachtwoord::beschadigd(eigen), QString());
        QVERIFY(Wachtwoord::klopt(QStringLiteral("Bieb2026"), eigen));
        // Twenty characters is the longest plain password accepted; the row with 21 above is
        // refused.
        QCOMPARE(Wachtwoord::beschadigd(QString(20, QLatin1Char('a'))), QString());
    }

    void zonderGrensOpPogingen()
    {
        omg->sql("UPDATE tblInstellingen SET Wachtwoord = 'juist'");
        FrmWachtwoord venster;
        venster.show();
        // Every wrong attempt shows one box, so every round sets one answer.
        for (int i = 0; i < 5; ++i) {
            MessageBox::setNextAnswer(MessageBox::Ok);
            probeer(venster, QStringLiteral("fout"));
        }
        // The sixth attempt still opens the library: wrong ones are not held against the user.
        QCOMPARE(probeer(venster, QStringLiteral("juist")), int(FrmWachtwoord::Geopend));
    }

    void veld()
    {
        FrmWachtwoord venster;
        QCOMPARE(venster.windowTitle(), QStringLiteral(" WACHTWOORD"));
        QCOMPARE(venster.txtWachtwoord->maxLength(), 20);
        QCOMPARE(venster.txtWachtwoord->echoMode(), QLineEdit::Password);
        // The alignment is a set of flags that may hold a vertical part too, so only the centre
        // flag is tested.
        QVERIFY(venster.txtWachtwoord->alignment() & Qt::AlignHCenter);
        QCOMPARE(venster.cmdKiezen->toolTip(), QStringLiteral("BEVESTIGEN"));
        QCOMPARE(venster.cmdSluiten->toolTip(), QStringLiteral("AFSLUITEN"));
        QVERIFY(venster.cmdKiezen->isDefault());
    }

    void databaseOntbreekt()
    {
        // Only a missing file is "not found"; every other reason is in tst_openen.
        QFile::remove(omg->database());
        FrmWachtwoord venster;
        venster.show();
        MessageBox::setNextAnswer(MessageBox::Ok);
        // Without a file there is nothing to check the password against: one message, and the
        // window ends with Afsluiten.
        QCOMPARE(probeer(venster, QString()), int(FrmWachtwoord::Afsluiten));
        QCOMPARE(MessageBox::shown().size(), 1);
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.title, QStringLiteral("De database werd niet gevonden !"));
        QCOMPARE(box.text,
                 QStringLiteral("Het bestand 'Lendix.mdb' werd niet gevonden.\nDeze dient zich in ") +
                     QDir::toNativeSeparators(omg->pad() + QStringLiteral("/Data/")) +
                     QStringLiteral(" te bevinden."));
        QVERIFY(!Programma::verbinding().isOpen());
        // The reason can still be read after the failed attempt, although the connection is
        // closed.
        QCOMPARE(Programma::verbinding().openReden(), OpenReden::Ontbreekt);
        // Nothing was created in its place.
        QVERIFY(!QFileInfo::exists(omg->database()));
    }

    // A first start, or a folder without a library: make one there, or choose another folder.
    void zonderBibliotheek_data()
    {
        QTest::addColumn<QList<int>>("antwoorden"); // to "Geen bibliotheek gevonden", in turn
        QTest::addColumn<QStringList>("mappen");    // chosen in the folder dialog: "ander" has a library
        QTest::addColumn<bool>("verder");
        QTest::addColumn<QString>("programmamap"); // afterwards: "hier", "ander" or "leeg"
        QTest::newRow("nieuwe bibliotheek") << QList<int>{MessageBox::Ja} << QStringList() << true << "hier";
        QTest::newRow("een andere map")
            << QList<int>{MessageBox::Nee} << QStringList{"ander"} << true << "ander";
        // The chosen folder has no library either, so the question comes back and Ja now applies
        // to that folder.
        QTest::newRow("een lege map, en daar een nieuwe")
            << QList<int>{MessageBox::Nee, MessageBox::Ja} << QStringList{"leeg"} << true << "leeg";
        // A cancelled folder dialog changes nothing and leads back to the question, which
        // therefore needs a second answer.
        QTest::newRow("geannuleerde map, dan afsluiten")
            << QList<int>{MessageBox::Nee, MessageBox::Annuleren} << QStringList{""} << false << "hier";
        QTest::newRow("afsluiten") << QList<int>{MessageBox::Annuleren} << QStringList() << false << "hier";
    }
    void zonderBibliotheek()
    {
        QFETCH(QList<int>, antwoorden);
        QFETCH(QStringList, mappen);
        QFETCH(bool, verder);
        QFETCH(QString, programmamap);
        QFile::remove(omg->database());
        QTemporaryDir ander, leeg;
        // The program folder is shared by the whole program. It points to "ander" just long enough
        // to make a library there, and then back to the folder whose library was removed.
        ProgrammaMap::zet(ander.path());
        QVERIFY(ProgrammaMap::maakBibliotheek().isEmpty());
        ProgrammaMap::zet(omg->pad());
        // All answers are set beforehand and used up in turn, so their order is that of the
        // questions.
        for (int a : antwoorden)
            MessageBox::setNextAnswer(MessageBox::Button(a));
        // An empty name is what a cancelled dialog gives.
        for (const QString& m : mappen)
            FileDialog::setNextFileName(m == QLatin1String("ander")  ? ander.path()
                                        : m == QLatin1String("leeg") ? leeg.path()
                                                                     : QString());

        QCOMPARE(ZorgVoorBibliotheek(), verder);
        // As many boxes as answers: no question was skipped and none was added.
        QCOMPARE(MessageBox::shown().size(), antwoorden.size());
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Geen bibliotheek gevonden"));
        QVERIFY(MessageBox::shown().first().text.startsWith(
            QStringLiteral("In de map ") + QDir::toNativeSeparators(omg->pad() + QStringLiteral("/Data")) +
            QStringLiteral(" staat geen bibliotheek (Lendix.mdb).")));
        const QString map = programmamap == QLatin1String("ander")  ? ander.path()
                            : programmamap == QLatin1String("leeg") ? leeg.path()
                                                                    : omg->pad();
        QCOMPARE(ProgrammaMap::pad(), map);
        // A new library is made only on Ja, where the question said, and it opens as the program's own.
        const bool nieuw = antwoorden.contains(MessageBox::Ja);
        // Ja alone is not enough: in the row that ends in "leeg", the first folder has to stay
        // without a library.
        QCOMPARE(QFileInfo::exists(omg->database()), nieuw && map == omg->pad());
        QCOMPARE(QFileInfo::exists(leeg.path() + QStringLiteral("/Data/Lendix.mdb")),
                 nieuw && map == leeg.path());
        if (nieuw) {
            for (const char* deel : {"Data", "Beeld", "Barcodes"})
                QVERIFY(QFileInfo(map + QLatin1Char('/') + QLatin1String(deel)).isDir());
            // Closed again at once, so the file is free before the temporary folders are removed.
            QVERIFY(Programma::verbinding().open(ProgrammaMap::databaseBestand()));
            Programma::verbinding().close();
        }
        // Set back before "ander" and "leeg" go out of scope and their folders are deleted.
        ProgrammaMap::zet(omg->pad());
    }

    // An installed program's first start for a user: their own folder gets a new, empty library
    // without a question; --map chooses another folder.
    void eigenMapVanDeGebruiker()
    {
        // Has to come first: in test mode the path asked for below is a test location. Without it,
        // removeRecursively would delete the real library of whoever runs the test.
        QStandardPaths::setTestModeEnabled(true);
        const QString eigen =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lendix");
        // What an earlier run left behind would count as an existing library, and nothing would be
        // made.
        QDir(eigen).removeRecursively();
        QVERIFY(LeesOpdrachtregel({QStringLiteral("lendix"), QStringLiteral("--map"), eigen}));
        QCOMPARE(ProgrammaMap::pad(), QDir::cleanPath(eigen));
        // Being in the user's own folder is what lets the library be made without the question
        // that zonderBibliotheek expects.
        QVERIFY(ProgrammaMap::inGebruikersmap());

        QVERIFY(ZorgVoorBibliotheek());
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(Programma::verbinding().open(eigen + QStringLiteral("/Data/Lendix.mdb")));
        Programma::verbinding().close();
        // Here Bonnen is checked as well, next to the three folders of zonderBibliotheek.
        for (const char* deel : {"Data", "Beeld", "Barcodes", "Bonnen"})
            QVERIFY(QFileInfo(eigen + QLatin1Char('/') + QLatin1String(deel)).isDir());
        QDir(eigen).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);

        // The form with = is accepted too, and it puts the program folder back to that of the
        // test. An unknown option and --map without a folder are both refused.
        QVERIFY(LeesOpdrachtregel({QStringLiteral("lendix"), QStringLiteral("--map=") + omg->pad()}));
        QCOMPARE(ProgrammaMap::pad(), omg->pad());
        QVERIFY(!LeesOpdrachtregel({QStringLiteral("lendix"), QStringLiteral("--kaart")}));
        QVERIFY(!LeesOpdrachtregel({QStringLiteral("lendix"), QStringLiteral("--map")}));
    }

    void afsluiten()
    {
        FrmWachtwoord venster;
        venster.show();
        // Annuleren first: the question is asked, but the window stays.
        MessageBox::setNextAnswer(MessageBox::Annuleren);
        QTest::mouseClick(venster.cmdSluiten, Qt::LeftButton);
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.title, QStringLiteral(" LENDIX"));
        QCOMPARE(box.icon, MessageBox::Question);
        QCOMPARE(box.text, QStringLiteral("Het programma wordt afgesloten. Akkoord ?"));
        QCOMPARE(box.buttons, MessageBox::Buttons(MessageBox::Ok | MessageBox::Annuleren));
        QVERIFY(venster.isVisible());

        // Escape is the same button.
        MessageBox::setNextAnswer(MessageBox::Ok);
        // Escape asks the same question, and Ok now closes the window with Afsluiten.
        QTest::keyClick(&venster, Qt::Key_Escape);
        QVERIFY(!venster.isVisible());
        QCOMPARE(venster.result(), int(FrmWachtwoord::Afsluiten));
    }
};

// The tests show real windows, so they need the full GUI application that QTEST_MAIN makes.
QTEST_MAIN(TstWachtwoord)
#include "tst_wachtwoord.moc"
