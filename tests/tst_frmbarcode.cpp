// The barcode window through its widgets: sizes, typing, the menu, the clipboard, saving and printing.
#include "imaging/barcode39.h"
#include "imaging/frmbarcode.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "support/bestanden.h"
#include "support/decoders.h"
#include "support/testomgeving.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

// The text is handed over through the static PreviewBarcode, and a window built after that starts
// with it. The tests then work the widgets as a user would and compare barcode() with MaakBarcode,
// or let a decoder read the files saved and printed. Dialog answers are queued before the action
// that needs them. The folder last used outlives a window, so it is state that windows within one
// test share.
class TstFrmBarcode : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    void bewaar(FrmBarcode& w, const QString& pad, const QString& type)
    {
        // The name and the chosen type have to be queued first, because the trigger runs the whole
        // save, dialog included, before it returns. The type decides the format of the file as
        // well as its extension.
        FileDialog::setNextFileName(pad, type);
        w.mnuOpslaan->trigger();
    }

private slots:
    void init() { omg = std::make_unique<TestOmgeving>(); }
    void cleanup()
    {
        // Read before the environment goes; anything it noted as unexpected fails the test.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void opentGrootMetHetNummer()
    {
        // This has to come before the constructor, since the window takes over its text there.
        FrmBarcode::PreviewBarcode(QStringLiteral("ABCD-0001"));
        FrmBarcode w;
        QCOMPARE(w.windowTitle(), QStringLiteral("  BARCODE (39) MAKEN"));
        // A fixed dialog: a caption and a close button, nothing to minimise or maximise.
        QVERIFY(w.windowFlags() & Qt::CustomizeWindowHint);
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(w.txtBarcode->text(), QStringLiteral("ABCD-0001"));
        QCOMPARE(w.cboBarcode->currentText(), QStringLiteral("Groot"));
        QCOMPARE(w.barcode().height(), 120);
        // Code 39 puts a start and a stop character around the text, hence 9 + 2. For ABCD-0001
        // that makes 13 * 11 + 2 = 145 units of 3 pixels, or 435 pixels wide.
        QCOMPARE(w.barcode().width(), (13 * (9 + 2) + 2) * 3);
        // The last argument is the index in the size list, so 2 goes with "Groot".
        QCOMPARE(w.barcode(), MaakBarcode(QStringLiteral("ABCD-0001"), 2));
        QVERIFY(!w.picBarcode->pixmap().isNull());
    }

    void maten()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("AB123"));
        FrmBarcode w;
        // The image is redrawn as soon as the index changes, without the window being shown. AB123
        // has 5 + 2 characters, so at the smallest size the width is 13 * 7 + 2 = 93 pixels, with
        // one pixel to a unit.
        w.cboBarcode->setCurrentIndex(0);
        QCOMPARE(w.barcode().height(), 56);
        QCOMPARE(w.barcode().width(), (13 * 7 + 2) * 1);
        w.cboBarcode->setCurrentIndex(1);
        QCOMPARE(w.barcode().height(), 96);
        QCOMPARE(w.barcode(), MaakBarcode(QStringLiteral("AB123"), 1));
    }

    void maskerTekensWordenGedruktMaarNietGetekend()
    {
        // The underscores are left out of the bars. That gives (13 * 7 + 2) * 3 = 279 pixels,
        // where 9 drawn characters would take 435.
        FrmBarcode::PreviewBarcode(QStringLiteral("AB__-12__"));
        FrmBarcode w;
        // "AB", "-", "12": 5 characters with bars.
        QCOMPARE(w.barcode().width(), (13 * 7 + 2) * 3);
    }

    void typen()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("X"));
        FrmBarcode w;
        // The window is shown first because the simulated mouse and keys need a visible widget.
        w.show();
        // A click in the box empties it, which clears the barcode.
        QTest::mouseClick(w.txtBarcode, Qt::LeftButton);
        QCOMPARE(w.txtBarcode->text(), QString());
        // Empty text still gives an image, of plain white rather than a null one. Images only
        // compare equal in the same pixel format, so the format here has to be that of barcode().
        QImage wit(w.barcode().size(), QImage::Format_RGB32);
        wit.fill(Qt::white);
        QCOMPARE(w.barcode(), wit);
        QTest::keyClicks(w.txtBarcode, QStringLiteral("abcdefghijklmnopq"));
        // Of the 17 letters typed the box keeps 15. It shows them in lower case as typed, while
        // the bars are made from capitals.
        QCOMPARE(w.txtBarcode->text(), QStringLiteral("abcdefghijklmno"));
        QCOMPARE(w.barcode(), MaakBarcode(QStringLiteral("ABCDEFGHIJKLMNO"), 2));
    }

    void langsteBarcodeHeelTeZienEnNietsVerschuift()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("A1"));
        FrmBarcode w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The positions are measured from the window's corner, so a shift of a parent widget shows
        // up too. The widgets are found by object name: renaming one in the window means changing
        // this list as well.
        const auto plaatsen = [&w] {
            QList<QRect> uit;
            for (const char* naam : {"txtBarcode", "Label2", "Label5", "cboBarcode", "Label1"}) {
                const QWidget* c = w.findChild<QWidget*>(QLatin1String(naam));
                uit << QRect(c->mapTo(&w, QPoint()), c->size());
            }
            return uit;
        };
        // Measured with the short text A1, before the longest one is typed.
        const QList<QRect> voor = plaatsen();
        const QSize venster = w.size();

        QTest::mouseClick(w.txtBarcode, Qt::LeftButton);
        // Fifteen characters fill the box to its maximum length.
        QTest::keyClicks(w.txtBarcode, QStringLiteral("WWWWWWWWWWWWWWW"));
        // The loop has to end on 2, because the checks after it are about the size "Groot".
        for (int maat : {0, 1, 2}) {
            w.cboBarcode->setCurrentIndex(maat);
            QTest::qWait(20); // the layout settles
            QCOMPARE(plaatsen(), voor);
            QCOMPARE(w.size(), venster);
        }
        // 15 characters at "Groot": the widest barcode there is, shown whole inside the window.
        QCOMPARE(w.barcode().width(), (13 * (15 + 2) + 2) * 3);
        // At 15 characters the width is (13 * 17 + 2) * 3 = 669 pixels. Equal sizes mean that the
        // picture is neither scaled down nor cut off before it reaches the label.
        QCOMPARE(w.picBarcode->pixmap().size(), w.barcode().size());
        // The contents rectangle leaves out the label's frame. Its corner is mapped to window
        // coordinates so that it can be held against the window's own rectangle.
        const QRect vlak(w.picBarcode->mapTo(&w, w.picBarcode->contentsRect().topLeft()),
                         w.picBarcode->contentsRect().size());
        QVERIFY2(vlak.width() >= w.barcode().width() && vlak.height() >= w.barcode().height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(vlak.width()).arg(vlak.height())));
        QVERIFY(w.rect().contains(vlak));
    }

    void menuAlleenMetTekst()
    {
        FrmBarcode::PreviewBarcode(QString());
        FrmBarcode w;
        // Without text there is nothing to copy or save, so the call reports false and the menu
        // stays closed.
        QVERIFY(!w.toonMenu(QPoint(10, 10)));
        QVERIFY(!w.mnuImageBarcode->isVisible());
        w.txtBarcode->setText(QStringLiteral("A1"));
        // The call comes back with the menu still open, which is what lets the next check see it.
        // The test therefore closes the menu itself.
        QVERIFY(w.toonMenu(QPoint(10, 10)));
        QVERIFY(w.mnuImageBarcode->isVisible());
        w.mnuImageBarcode->close();
        QCOMPARE(w.mnuKopie->text(), QStringLiteral("Kopieer deze barcode naar het Klembord"));
        QCOMPARE(w.mnuOpslaan->text(), QStringLiteral("Opslaan als ..."));
    }

    void klembord()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("LE001"));
        FrmBarcode w;
        w.mnuKopie->trigger();
        // The clipboard may hand the image back in another pixel format, and images of different
        // formats are never equal, so it is converted first.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), w.barcode());
    }

    void opslaanInDrieSoorten()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("ABCD-0042"));
        FrmBarcode w;
        const QString map = omg->pad() + QStringLiteral("/Barcodes/");
        bewaar(w, map + QStringLiteral("a.bmp"), QStringLiteral("Bitmaps (*.bmp)"));
        bewaar(w, map + QStringLiteral("a.gif"), QStringLiteral("Gif (*.gif)"));
        bewaar(w, map + QStringLiteral("t.gif"), QStringLiteral("Transparante Gif (*.gif)"));
        // The first proposal is checked: before anything has been saved it is the Barcodes folder,
        // the text as name and the bmp extension. The later saves of this test do not affect it.
        QCOMPARE(FileDialog::asked().first().folder, omg->pad() + QStringLiteral("/Barcodes/ABCD-0042.bmp"));
        QCOMPARE(FileDialog::asked().first().filter,
                 QStringLiteral("Bitmaps (*.bmp);;Gif (*.gif);;Transparante Gif (*.gif)"));
        // A barcode reader has to find the same text in each file, which proves more than a
        // comparison of pixels would.
        for (const char* naam : {"a.bmp", "a.gif", "t.gif"})
            QCOMPARE(Decoders::zbar(map + QString::fromLatin1(naam)), QStringLiteral("ABCD-0042"));
        QFile bmp(map + QStringLiteral("a.bmp"));
        bmp.open(QIODevice::ReadOnly);
        QCOMPARE(bmp.read(2), QByteArray("BM"));
        QFile gif(map + QStringLiteral("a.gif"));
        gif.open(QIODevice::ReadOnly);
        // The plain type stays with GIF87a. The transparent one needs GIF89a below, as only that
        // version has the block that names a transparent colour.
        QCOMPARE(gif.read(6), QByteArray("GIF87a"));
        QFile t(map + QStringLiteral("t.gif"));
        t.open(QIODevice::ReadOnly);
        const QByteArray tb = t.readAll();
        QCOMPARE(tb.left(6), QByteArray("GIF89a"));
        // The offset follows the GIF layout: 6 bytes of signature and 7 of screen description make
        // 13, then come 256 palette entries of 3 bytes, 768 in all. In the graphic control block
        // that follows, byte 6 is the index of the transparent colour, so this reads byte 787.
        QCOMPARE(static_cast<unsigned char>(tb[13 + 768 + 6]), 124); // white is transparent
        QVERIFY(!w.voortgang->isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void mapWordtOnthouden()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("AB1"));
        {
            // The inner block destroys this window before the next one is built, so the folder has
            // to be remembered outside the window.
            FrmBarcode w;
            const QString elders = omg->pad() + QStringLiteral("/Beeld");
            bewaar(w, elders + QStringLiteral("/x.gif"), QStringLiteral("Gif (*.gif)"));
            // Cancelled: no file, no message, the folder stays.
            FileDialog::setNextFileName(QString());
            // An empty name counts as cancelling, and the folder of the earlier save has to
            // survive it.
            w.mnuOpslaan->trigger();
            QCOMPARE(FrmBarcode::laatsteMap(), elders);
        }
        FrmBarcode later;
        FileDialog::setNextFileName(QString());
        later.mnuOpslaan->trigger();
        // The folder is that of the earlier save, but the extension starts again at bmp although a
        // gif was saved last.
        QCOMPARE(FileDialog::asked().last().folder, omg->pad() + QStringLiteral("/Beeld/AB1.bmp"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void foutBijOpslaan()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("AB1"));
        FrmBarcode w;
        MessageBox::setNextAnswer(MessageBox::Ok);
        // The folder does not exist here and the save does not make it, so writing fails.
        bewaar(w, omg->pad() + QStringLiteral("/bestaat/niet/x.gif"), QStringLiteral("Gif (*.gif)"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::NoIcon);
        QVERIFY(MessageBox::shown().first().text.startsWith(
            QStringLiteral("Fout bij het opslaan van het bestand : 75 - ")));
        // The override cursor applies to the whole application, so one left behind after a failure
        // would stay in every window.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void oudBestandTotHetNieuweHeelIs_data()
    {
        // Both gif cases use the same file name; only the signature in the last column tells them
        // apart.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QByteArray>("begin");
        QTest::newRow("bmp") << QStringLiteral("Bitmaps (*.bmp)") << "label.bmp" << QByteArray("BM");
        QTest::newRow("gif") << QStringLiteral("Gif (*.gif)") << "label.gif" << QByteArray("GIF87a");
        QTest::newRow("transparante gif")
            << QStringLiteral("Transparante Gif (*.gif)") << "label.gif" << QByteArray("GIF89a");
    }
    void oudBestandTotHetNieuweHeelIs()
    {
        QFETCH(QString, type);
        QFETCH(QString, naam);
        QFETCH(QByteArray, begin);
        FrmBarcode::PreviewBarcode(QStringLiteral("LID-0815"));
        FrmBarcode w;
        const QString map = omg->pad() + QStringLiteral("/Barcodes");
        const QString pad = map + QLatin1Char('/') + naam;
        // More than 4000 bytes, so a file cut off at the limit of 100 could not be mistaken for
        // the old one.
        const QByteArray oud = QByteArray("het label van vorige week ") + QByteArray(4000, '|');
        Bestanden::schrijf(pad, oud);

        // The disk fills up halfway: the message as for any failed save, and the old label stays.
        MessageBox::setNextAnswer(MessageBox::Ok);
        {
            // The limit holds only inside this block; the second save below has to run without it.
            Bestanden::Limiet vol(100);
            bewaar(w, pad, type);
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown().first().text.startsWith(
                     QStringLiteral("Fout bij het opslaan van het bestand : 75 - Het bestand '%1'").arg(pad)),
                 qPrintable(MessageBox::shown().first().text));
        QCOMPARE(Bestanden::lees(pad), oud);
        // The name of the old label is the only one left, so the failed save has cleared away its
        // own partial file.
        QCOMPARE(Bestanden::namen(map), QStringList{naam});
        // The progress bar and the busy cursor have to be put back on the failing path as well as
        // after a good save.
        QVERIFY(!w.voortgang->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());

        // With room again the new label replaces the old one, and nothing else is left.
        bewaar(w, pad, type);
        // Still one message, the one from the failure: replacing a file whose full name was chosen
        // in the dialog brings no second question from the window.
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(Bestanden::lees(pad).startsWith(begin));
        QCOMPARE(Decoders::zbar(pad), QStringLiteral("LID-0815"));
        QCOMPARE(Bestanden::namen(map), QStringList{naam});
    }

    // The name proposed is the text as the bars say it; the file always gets the extension of the
    // type chosen, so that it shows in the dialog's list for that type next time.
    void naamEnExtensie_data()
    {
        // The columns follow one save: the text in the box, the name proposed, the name entered in
        // the dialog, the type picked and the file that must result.
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("voorstel");
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("bestand");
        QTest::newRow("voorstel aanvaard") << "BOEK-0007"
                                           << "BOEK-0007.bmp"
                                           << "BOEK-0007.bmp"
                                           << "Bitmaps (*.bmp)"
                                           << "BOEK-0007.bmp";
        QTest::newRow("zonder extensie, bmp") << "BOEK-0007"
                                              << "BOEK-0007.bmp"
                                              << "label"
                                              << "Bitmaps (*.bmp)"
                                              << "label.bmp";
        QTest::newRow("zonder extensie, gif") << "BOEK-0007"
                                              << "BOEK-0007.bmp"
                                              << "label"
                                              << "Gif (*.gif)"
                                              << "label.gif";
        QTest::newRow("zonder extensie, transparant") << "BOEK-0007"
                                                      << "BOEK-0007.bmp"
                                                      << "label"
                                                      << "Transparante Gif (*.gif)"
                                                      << "label.gif";
        // What follows the dot is part of the text, not an extension, so AB.12 becomes AB.12.gif
        // and not AB.gif.
        QTest::newRow("punt in de tekst") << "ab.12"
                                          << "AB.12.bmp"
                                          << "AB.12"
                                          << "Gif (*.gif)"
                                          << "AB.12.gif";
        // The extension is compared without regard to case, so label.GIF is left alone and does
        // not become label.GIF.gif.
        QTest::newRow("extensie in hoofdletters") << "AB1"
                                                  << "AB1.bmp"
                                                  << "label.GIF"
                                                  << "Gif (*.gif)"
                                                  << "label.GIF";
        // A slash would split the path, so the name gets a hyphen instead. The bars keep the
        // slash, as the decoder check in naamEnExtensie shows.
        QTest::newRow("schuine streep") << "AB/12"
                                        << "AB-12.bmp"
                                        << "AB-12.bmp"
                                        << "Bitmaps (*.bmp)"
                                        << "AB-12.bmp";
    }
    void naamEnExtensie()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, voorstel);
        QFETCH(QString, getypt);
        QFETCH(QString, type);
        QFETCH(QString, bestand);
        FrmBarcode::PreviewBarcode(tekst);
        FrmBarcode w;
        const QString map = omg->pad() + QStringLiteral("/Barcodes");
        bewaar(w, map + QLatin1Char('/') + getypt, type);
        QCOMPARE(QFileInfo(FileDialog::asked().first().folder).fileName(), voorstel);
        QCOMPARE(Bestanden::namen(map), QStringList{bestand});
        // Takes the pattern out of the type: from "Gif (*.gif)" the part after the bracket is
        // "*.gif)", and without its last character "*.gif".
        const QString patroon = type.mid(type.indexOf(QLatin1Char('(')) + 1).chopped(1);
        // Name filters of QDir ignore case by default, so label.GIF is matched by *.gif too.
        QCOMPARE(QDir(map).entryList({patroon}, QDir::Files), QStringList{bestand}); // seen in the list
        QCOMPARE(Decoders::zbar(map + QLatin1Char('/') + bestand), tekst.toUpper());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The dialog asked about the name typed; a file that the extension then names is not replaced
    // without asking.
    void extensieToegevoegdBestaatAl()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("LID-0815"));
        FrmBarcode w;
        const QString map = omg->pad() + QStringLiteral("/Barcodes");
        const QByteArray oud("het label van vorige week");
        // The name entered below is label, which does not exist, so the dialog itself has no
        // reason to ask. Only adding the extension leads to this file, and then the window has to
        // ask.
        Bestanden::schrijf(map + QStringLiteral("/label.gif"), oud);
        MessageBox::setNextAnswer(MessageBox::Nee);
        bewaar(w, map + QStringLiteral("/label"), QStringLiteral("Gif (*.gif)"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Het bestand 'label.gif' bestaat al.\nWil je het vervangen ?"));
        QCOMPARE(MessageBox::shown().first().buttons, MessageBox::Ja | MessageBox::Nee);
        // After Nee the old file must be untouched, byte for byte.
        QCOMPARE(Bestanden::lees(map + QStringLiteral("/label.gif")), oud);
        MessageBox::setNextAnswer(MessageBox::Ja);
        bewaar(w, map + QStringLiteral("/label"), QStringLiteral("Gif (*.gif)"));
        // The old content was plain text, so a readable barcode shows that Ja did replace the
        // file.
        QCOMPARE(Decoders::zbar(map + QStringLiteral("/label.gif")), QStringLiteral("LID-0815"));
        QCOMPARE(Bestanden::namen(map), QStringList{QStringLiteral("label.gif")});
    }

    // AFDRUKKEN prints the label at the size chosen, readable by a scanner: the smallest size is the
    // hardest. Without a printer the label is offered as a PDF file beside the saved barcodes.
    void afdrukken_data()
    {
        QTest::addColumn<QString>("printer"); // empty: none
        QTest::addColumn<bool>("ja");         // the answer to the PDF question
        // With a printer the question about a PDF never comes, so the value of ja plays no part in
        // this case.
        QTest::newRow("printer") << "Testprinter" << true;
        QTest::newRow("geen printer: PDF-bestand") << "" << true;
        QTest::newRow("geen printer, Nee") << "" << false;
    }
    void afdrukken()
    {
        QFETCH(QString, printer);
        QFETCH(bool, ja);
        Printer::setTestMode(true, printer, omg->pad());
        FrmBarcode::PreviewBarcode(QStringLiteral("CDCD-0012"));
        FrmBarcode w;
        w.show();
        w.cboBarcode->setCurrentIndex(0); // Klein
        const QString pdf = omg->pad() + QStringLiteral("/Barcodes/CDCD-0012.pdf");
        // Only the answers that will be asked for are queued: none with a printer, and no file
        // name after Nee.
        if (printer.isEmpty()) {
            MessageBox::setNextAnswer(ja ? MessageBox::Ja : MessageBox::Nee);
            if (ja)
                FileDialog::setNextFileName(pdf);
        }
        QTest::mouseClick(w.cmdAfdrukken, Qt::LeftButton);
        if (!printer.isEmpty()) {
            // A label goes straight to the print dialog, without the question that a receipt gets
            // first.
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(Printer::dialogsShown(), 1);
            QCOMPARE(Printer::printed().size(), 1);
            QCOMPARE(Decoders::pdfBarcode(Printer::printed().first()), QStringLiteral("CDCD-0012"));
            return;
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("BARCODE AFDRUKKEN"));
        QCOMPARE(
            MessageBox::shown().first().text,
            QStringLiteral("Er is geen printer geïnstalleerd.\nWil je de barcode als PDF-bestand bewaren ?"));
        QVERIFY(Printer::printed().isEmpty());
        if (!ja) {
            QVERIFY(FileDialog::asked().isEmpty());
            // Refusing must stop before the file dialog and leave no file.
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QCOMPARE(FileDialog::asked().size(), 1);
        // In the folder of the last barcode saved, as any save of this window.
        QCOMPARE(QFileInfo(FileDialog::asked().first().folder).fileName(), QStringLiteral("CDCD-0012.pdf"));
        QCOMPARE(Decoders::pdfBarcode(pdf), QStringLiteral("CDCD-0012"));
    }

    void afdrukkenAlleenMetTekst()
    {
        FrmBarcode::PreviewBarcode(QString());
        FrmBarcode w;
        w.show();
        QCOMPARE(w.cmdAfdrukken->text(), QStringLiteral("AFDRUKKEN"));
        // The button follows the text: disabled while the box is empty, enabled by the first
        // characters typed, with no need to reopen the window.
        QVERIFY(!w.cmdAfdrukken->isEnabled());
        QTest::keyClicks(w.txtBarcode, QStringLiteral("A1"));
        QVERIFY(w.cmdAfdrukken->isEnabled());
    }

    void escapeSluit()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("AB1"));
        FrmBarcode w;
        w.show();
        // The key goes to the window itself rather than to a field. The window is a local
        // variable, so closing may hide it but must not delete it.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TstFrmBarcode)
#include "tst_frmbarcode.moc"
