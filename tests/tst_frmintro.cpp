// The intro and screen saver: the library's details and logo from the settings row, the clock from
// the clock service, the shipped animation playing, closing by a click, and the ways in from the
// main window and the start.
#include "imaging/animgif.h"
#include "imaging/photo.h"
#include "periphery/frmintro.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "shell/frmlendix.h"
#include "shell/opstarten.h"
#include "shell/schermen.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Drives the intro window on its own and through the main window. Before every test, init builds a
// fresh environment, opens the connection, puts the animation where the window looks for it and
// fixes the clock. A test therefore changes the settings row or removes the animation before it
// constructs the window, because the constructor already reads both. Answers to message boxes and
// handlers for modal windows are queued before the action that needs them, since that action does
// not return until the box or window is gone. Cleanup drops leftover handlers and fails the test
// when something unexpected was shown.
class TstFrmIntro : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    QString tekst(QWidget* w, const char* naam) { return vind<QLabel>(w, QString::fromLatin1(naam))->text(); }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->openVerbinding();
        // QFile::copy does not overwrite, so this also requires that the new environment has no
        // animation yet. A test that removes the file does not affect the next one.
        QVERIFY(QFile::copy(QStringLiteral(BEVEILIGING_GIF), FrmIntro::animatiePad()));
        // The 30 seconds matter: the label must cut them off and read 08:41, where rounding would
        // give 08:42.
        Klok::zet(QDateTime(QDate(2026, 12, 15), QTime(8, 41, 30)));
    }
    void cleanup()
    {
        // Comes before the comparison, because a failing QCOMPARE leaves the function at once and
        // would carry the handlers into the next test.
        Modaal::vergeet();
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void gegevensUitDeInstellingen()
    {
        // RGB32 has no alpha and PNG is lossless, so the logo must come back pixel for pixel.
        QImage logo(40, 30, QImage::Format_RGB32);
        logo.fill(qRgb(0, 128, 255));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        // The picture goes in as a hexadecimal blob literal, and the NULL phone number sets up the
        // caption case below.
        omg->sql(
            QStringLiteral("UPDATE tblInstellingen SET Naam = 'Bib De Klimop', Adres = 'Schoolstraat 4', "
                           "Postcode = '9000', Plaats = 'Gent', Telefoon = NULL, Mail = 'bib@klimop.be', "
                           "Afbeelding = X'%1' WHERE ID = 1")
                .arg(QString::fromLatin1(png.toHex())));
        // The window is never shown here, so the labels and the logo have to be filled by the
        // constructor.
        FrmIntro intro;
        QCOMPARE(tekst(&intro, "lblLendix"), QStringLiteral("Bib De Klimop"));
        QCOMPARE(tekst(&intro, "lblAdres"), QStringLiteral("Schoolstraat 4"));
        QCOMPARE(tekst(&intro, "lblPostcode"), QStringLiteral("9000"));
        QCOMPARE(tekst(&intro, "lblPlaats"), QStringLiteral("Gent"));
        QCOMPARE(tekst(&intro, "lblTelefoon"), QStringLiteral("telefoon :")); // no value: the caption stays
        QCOMPARE(tekst(&intro, "lblMail"), QStringLiteral("bib@klimop.be"));
        Photo* foto = vind<Photo>(&intro, QStringLiteral("Foto2"));
        QVERIFY(foto->heeftAfbeelding());
        // QImage equality also looks at the pixel format, and a decoded PNG may have another one,
        // hence the conversion.
        QCOMPARE(foto->afbeelding().convertToFormat(QImage::Format_RGB32), logo);
    }

    void zonderLogo()
    {
        omg->sql(QStringLiteral("UPDATE tblInstellingen SET Afbeelding = NULL WHERE ID = 1"));
        FrmIntro intro;
        QVERIFY(!vind<Photo>(&intro, QStringLiteral("Foto2"))->heeftAfbeelding());
        // A library without a logo is a normal case and gives no message, unlike a missing
        // animation file.
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // Time of day and date come from the clock service; the 600 ms timer follows it.
    void klok()
    {
        FrmIntro intro;
        QCOMPARE(tekst(&intro, "lblTijd"), QStringLiteral("08:41"));
        QCOMPARE(tekst(&intro, "lblDatum"), QStringLiteral("15/12/2026"));
        QTimer* timer = vind<QTimer>(&intro, QStringLiteral("Timer1"));
        QCOMPARE(timer->interval(), 600);
        QVERIFY(timer->isActive());
        // Midnight of the next day changes the time and the date together, so both labels must be
        // refreshed.
        Klok::zet(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0)));
        // The wait runs the event loop, which lets Timer1 fire; 2000 ms leaves room for three
        // ticks of 600 ms.
        QTRY_COMPARE_WITH_TIMEOUT(tekst(&intro, "lblTijd"), QStringLiteral("00:00"), 2000);
        QCOMPARE(tekst(&intro, "lblDatum"), QStringLiteral("16/12/2026"));
    }

    // The shipped animation: one label a frame, each at its offset from the first, one shown at a time.
    void animatie()
    {
        // The file is decoded a second time here, as the reference for what the window shows.
        AnimGif gif;
        QVERIFY(gif.laad(FrmIntro::animatiePad()));
        // LaatsteFrame is an index, so at least 5 means six or more frames.
        QVERIFY(gif.LaatsteFrame() >= 5);
        FrmIntro intro;
        intro.show();
        QCOMPARE(vind<QLineEdit>(&intro, QStringLiteral("txtAnimGif"))->text(), FrmIntro::animatiePad());
        // The window itself is visible by now, so this can only hold because the path field is
        // hidden.
        QVERIFY(!vind<QLineEdit>(&intro, QStringLiteral("txtAnimGif"))->isVisible());
        QTimer* tmr = vind<QTimer>(&intro, QStringLiteral("tmrAnimGif"));
        QVERIFY(tmr->isActive());
        QCOMPARE(tmr->interval(), gif.frames()[0].tijd);
        QLabel* eerste = vind<QLabel>(&intro, QStringLiteral("imgAnimGif0"));
        bool verschoven = false;
        for (int i = 0; i <= gif.LaatsteFrame(); ++i) {
            QLabel* frame = vind<QLabel>(&intro, QStringLiteral("imgAnimGif%1").arg(i));
            // A pixmap may use the platform's own format, so both sides are brought to one format
            // before comparing.
            QCOMPARE(frame->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     gif.frames()[i].beeld.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            // Measured from the first label, so the animation may move within the window without
            // breaking the test.
            QCOMPARE(frame->pos() - eerste->pos(), gif.frames()[i].verschuiving);
            QCOMPARE(frame->property("Tag").toInt(), gif.frames()[i].tijd);
            QCOMPARE(frame->isVisible(), i == 0);
            verschoven |= !gif.frames()[i].verschuiving.isNull();
        }
        // If no frame had an offset, the position check above would pass without proving anything.
        QVERIFY(verschoven);
        // Each tick shows the next frame only; after the last the first comes back.
        for (int stap = 1; stap <= gif.LaatsteFrame() + 1; ++stap) {
            // Stepping by hand avoids waiting for the real frame times.
            intro.speler->stap();
            // The modulus wraps to the start: with a last index of 5, step 5 shows frame 5 and
            // step 6 gives 6 % 6 = 0.
            const int huidig = stap % (gif.LaatsteFrame() + 1);
            for (int i = 0; i <= gif.LaatsteFrame(); ++i)
                QCOMPARE(intro.imgAnimGif[i]->isVisible(), i == huidig);
            // Frames have their own durations, so the timer must take over that of the frame now
            // showing.
            QCOMPARE(tmr->interval(), gif.frames()[huidig].tijd);
        }
    }

    void animatieOntbreekt()
    {
        QVERIFY(QFile::remove(FrmIntro::animatiePad()));
        // Queued before the window exists, because the message comes from its constructor.
        MessageBox::setNextAnswer(MessageBox::Ok);
        FrmIntro intro;
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].icon, MessageBox::Critical);
        QCOMPARE(MessageBox::shown()[0].text, QStringLiteral("Het bestand ") + FrmIntro::animatiePad() +
                                                  QStringLiteral(" werd niet gevonden."));
        QVERIFY(!vind<QTimer>(&intro, QStringLiteral("tmrAnimGif"))->isActive());
        // Without any frame loaded, one label is still in the list.
        QCOMPARE(intro.imgAnimGif.size(), 1);
        // The rest of the window is there as ever.
        QCOMPARE(tekst(&intro, "lblTijd"), QStringLiteral("08:41"));
    }

    void sluitenDoorEenKlik_data()
    {
        QTest::addColumn<QString>("waarop");
        QTest::newRow("achtergrond") << "imgGalgje";
        QTest::newRow("logo") << "Foto2";
        QTest::newRow("naam") << "lblLendix";
        QTest::newRow("AFSLUITEN") << "cmdSluiten";
    }
    void sluitenDoorEenKlik()
    {
        QFETCH(QString, waarop);
        auto* intro = new FrmIntro;
        // The window deletes itself on closing, so it has to live on the heap; the QPointer turns
        // null when that happens.
        intro->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<FrmIntro> bewaakt(intro);
        QSignalSpy gesloten(intro, &FrmIntro::doorGebruikerGesloten);
        intro->show();
        QVERIFY(QTest::qWaitForWindowExposed(intro));
        QWidget* doel = vind<QWidget>(intro, waarop);
        // The click lands on a child widget, yet it must close the whole window and count as
        // closed by the user exactly once.
        QTest::mouseClick(doel, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(gesloten.size(), 1);
        // Deletion on close is deferred to the event loop, so it has to be waited for.
        QTRY_VERIFY(!bewaakt);
    }

    // From the main window: tab " Scherm" and menu "Schermbeveiliging" show it modally; a click
    // closes it and gives the tabs back; the start-up's timer closes it without doing so.
    void viaHetHoofdvenster()
    {
        RegistreerSchermen();
        FrmLendix hoofd;
        hoofd.show();
        QVERIFY(hoofd.laad());
        // Otherwise the start-up's timer could close the intro before the handler clicks on it.
        hoofd.tmrIntro->stop();

        bool gezien = false;
        // The click on the tab below blocks while the intro is modal, so the check and the closing
        // click run from this handler.
        Modaal::bijVolgende<FrmIntro>([&](FrmIntro* intro) {
            gezien = intro && !hoofd.tabsZichtbaar();
            QTest::mouseClick(vind<QWidget>(intro, QStringLiteral("imgGalgje")), Qt::LeftButton);
        });
        QTest::mouseClick(hoofd.SSTab1, Qt::LeftButton, {},
                          hoofd.SSTab1->tabRect(FrmLendix::Scherm).center());
        // Fails too when the handler never ran, which would mean that no intro was opened.
        QVERIFY(gezien);
        QVERIFY(hoofd.tabsZichtbaar());

        gezien = false;
        Modaal::bijVolgende<FrmIntro>([&](FrmIntro* intro) {
            gezien = intro != nullptr;
            QTest::mouseClick(vind<QWidget>(intro, QStringLiteral("cmdSluiten")), Qt::LeftButton);
        });
        hoofd.findChild<QAction*>(QStringLiteral("mnuLogo"))->trigger();
        QVERIFY(gezien);

        // Opened by the tab while the start-up's timer runs: the timer closes it, the tabs stay hidden.
        hoofd.tmrIntro->setInterval(50);
        // No handler is queued this time: the click below returns once the 50 ms timer has closed
        // the intro.
        hoofd.tmrIntro->start();
        QTest::mouseClick(hoofd.SSTab1, Qt::LeftButton, {},
                          hoofd.SSTab1->tabRect(FrmLendix::Scherm).center());
        QVERIFY(!hoofd.findChild<FrmIntro*>());
        // The opposite of the closing click above: closing by the timer is not the user's doing,
        // so the strip is not given back.
        QVERIFY(!hoofd.tabsZichtbaar());
    }

    // At the start, with the logo setting on, the library's own intro shows until the timer closes it.
    void bijDeStart()
    {
        omg->sql(
            QStringLiteral("UPDATE tblInstellingen SET Logo = '1', Naam = 'Bib De Klimop' WHERE ID = 1"));
        RegistreerSchermen();
        FrmLendix hoofd;
        hoofd.tmrIntro->setInterval(100);
        QString naam;
        QTimer kijk;
        // The intro comes and goes during the start, so its name is sampled while it is there:
        // every 10 ms against a lifetime of 100 ms. The timer is declared after the window and the
        // string it uses, and so is destroyed before them.
        connect(&kijk, &QTimer::timeout, this, [&] {
            if (auto* intro = hoofd.findChild<FrmIntro*>())
                naam = vind<QLabel>(intro, QStringLiteral("lblLendix"))->text();
        });
        kijk.start(10);
        QVERIFY(Opstarten(hoofd));
        GeefProgrammaVrij();
        QCOMPARE(naam, QStringLiteral("Bib De Klimop"));
        QTRY_VERIFY(!hoofd.findChild<FrmIntro*>());
    }
};

QTEST_MAIN(TstFrmIntro)
#include "tst_frmintro.moc"
