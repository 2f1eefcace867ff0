// The barcode window through its widgets: sizes, typing, the menu, the clipboard and saving.
#include "imaging/barcode39.h"
#include "imaging/frmbarcode.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "support/bestanden.h"
#include "support/decoders.h"
#include "support/testomgeving.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTest>

class TstFrmBarcode : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    void bewaar(FrmBarcode& w, const QString& pad, const QString& type)
    {
        FileDialog::setNextFileName(pad, type);
        w.mnuOpslaan->trigger();
    }

private slots:
    void init() { omg = std::make_unique<TestOmgeving>(); }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void opentGrootMetHetNummer()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("ABCD-0001"));
        FrmBarcode w;
        QCOMPARE(w.windowTitle(), QStringLiteral("  BARCODE (39) MAKEN"));
        // A fixed dialog: a caption and a close button, nothing to minimise or maximise.
        QVERIFY(w.windowFlags() & Qt::CustomizeWindowHint);
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(w.txtBarcode->text(), QStringLiteral("ABCD-0001"));
        QCOMPARE(w.cboBarcode->currentText(), QStringLiteral("Groot"));
        QCOMPARE(w.barcode().height(), 120);
        QCOMPARE(w.barcode().width(), (13 * (9 + 2) + 2) * 3);
        QCOMPARE(w.barcode(), MaakBarcode(QStringLiteral("ABCD-0001"), 2));
        QVERIFY(!w.picBarcode->pixmap().isNull());
    }

    void maten()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("AB123"));
        FrmBarcode w;
        w.cboBarcode->setCurrentIndex(0);
        QCOMPARE(w.barcode().height(), 56);
        QCOMPARE(w.barcode().width(), (13 * 7 + 2) * 1);
        w.cboBarcode->setCurrentIndex(1);
        QCOMPARE(w.barcode().height(), 96);
        QCOMPARE(w.barcode(), MaakBarcode(QStringLiteral("AB123"), 1));
    }

    void maskerTekensWordenGedruktMaarNietGetekend()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("AB__-12__"));
        FrmBarcode w;
        // "AB", "-", "12": 5 characters with bars.
        QCOMPARE(w.barcode().width(), (13 * 7 + 2) * 3);
    }

    void typen()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("X"));
        FrmBarcode w;
        w.show();
        // A click in the box empties it, which clears the barcode.
        QTest::mouseClick(w.txtBarcode, Qt::LeftButton);
        QCOMPARE(w.txtBarcode->text(), QString());
        QImage wit(w.barcode().size(), QImage::Format_RGB32);
        wit.fill(Qt::white);
        QCOMPARE(w.barcode(), wit);
        QTest::keyClicks(w.txtBarcode, QStringLiteral("abcdefghijklmnopq"));
        QCOMPARE(w.txtBarcode->text(), QStringLiteral("abcdefghijklmno"));
        QCOMPARE(w.barcode(), MaakBarcode(QStringLiteral("ABCDEFGHIJKLMNO"), 2));
    }

    void langsteBarcodeHeelTeZienEnNietsVerschuift()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("A1"));
        FrmBarcode w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto plaatsen = [&w] {
            QList<QRect> uit;
            for (const char* naam : {"txtBarcode", "Label2", "Label5", "cboBarcode", "Label1"}) {
                const QWidget* c = w.findChild<QWidget*>(QLatin1String(naam));
                uit << QRect(c->mapTo(&w, QPoint()), c->size());
            }
            return uit;
        };
        const QList<QRect> voor = plaatsen();
        const QSize venster = w.size();

        QTest::mouseClick(w.txtBarcode, Qt::LeftButton);
        QTest::keyClicks(w.txtBarcode, QStringLiteral("WWWWWWWWWWWWWWW"));
        for (int maat : {0, 1, 2}) {
            w.cboBarcode->setCurrentIndex(maat);
            QTest::qWait(20); // the layout settles
            QCOMPARE(plaatsen(), voor);
            QCOMPARE(w.size(), venster);
        }
        // 15 characters at "Groot": the widest barcode there is, shown whole inside the window.
        QCOMPARE(w.barcode().width(), (13 * (15 + 2) + 2) * 3);
        QCOMPARE(w.picBarcode->pixmap().size(), w.barcode().size());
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
        QVERIFY(!w.toonMenu(QPoint(10, 10)));
        QVERIFY(!w.mnuImageBarcode->isVisible());
        w.txtBarcode->setText(QStringLiteral("A1"));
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
        QCOMPARE(FileDialog::asked().first().folder, omg->pad() + QStringLiteral("/Barcodes/picBarcode"));
        QCOMPARE(FileDialog::asked().first().filter,
                 QStringLiteral("Bitmaps (*.bmp);;Gif (*.gif);;Transparante Gif (*.gif)"));
        for (const char* naam : {"a.bmp", "a.gif", "t.gif"})
            QCOMPARE(Decoders::zbar(map + QString::fromLatin1(naam)), QStringLiteral("ABCD-0042"));
        QFile bmp(map + QStringLiteral("a.bmp"));
        bmp.open(QIODevice::ReadOnly);
        QCOMPARE(bmp.read(2), QByteArray("BM"));
        QFile gif(map + QStringLiteral("a.gif"));
        gif.open(QIODevice::ReadOnly);
        QCOMPARE(gif.read(6), QByteArray("GIF87a"));
        QFile t(map + QStringLiteral("t.gif"));
        t.open(QIODevice::ReadOnly);
        const QByteArray tb = t.readAll();
        QCOMPARE(tb.left(6), QByteArray("GIF89a"));
        QCOMPARE(static_cast<unsigned char>(tb[13 + 768 + 6]), 124); // white is transparent
        QVERIFY(!w.voortgang->isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void mapWordtOnthouden()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("AB1"));
        {
            FrmBarcode w;
            const QString elders = omg->pad() + QStringLiteral("/Beeld");
            bewaar(w, elders + QStringLiteral("/x.gif"), QStringLiteral("Gif (*.gif)"));
            // Cancelled: no file, no message, the folder stays.
            FileDialog::setNextFileName(QString());
            w.mnuOpslaan->trigger();
            QCOMPARE(FrmBarcode::laatsteMap(), elders);
        }
        FrmBarcode later;
        FileDialog::setNextFileName(QString());
        later.mnuOpslaan->trigger();
        QCOMPARE(FileDialog::asked().last().folder, omg->pad() + QStringLiteral("/Beeld/picBarcode"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void foutBijOpslaan()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("AB1"));
        FrmBarcode w;
        MessageBox::setNextAnswer(MessageBox::Ok);
        bewaar(w, omg->pad() + QStringLiteral("/bestaat/niet/x.gif"), QStringLiteral("Gif (*.gif)"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::NoIcon);
        QVERIFY(MessageBox::shown().first().text.startsWith(
            QStringLiteral("Fout bij het opslaan van het bestand : 75 - ")));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void oudBestandTotHetNieuweHeelIs_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("begin");
        QTest::newRow("bmp") << QStringLiteral("Bitmaps (*.bmp)") << QByteArray("BM");
        QTest::newRow("gif") << QStringLiteral("Gif (*.gif)") << QByteArray("GIF87a");
        QTest::newRow("transparante gif")
            << QStringLiteral("Transparante Gif (*.gif)") << QByteArray("GIF89a");
    }
    void oudBestandTotHetNieuweHeelIs()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, begin);
        FrmBarcode::PreviewBarcode(QStringLiteral("LID-0815"));
        FrmBarcode w;
        const QString map = omg->pad() + QStringLiteral("/Barcodes");
        const QString pad = map + QStringLiteral("/label");
        const QByteArray oud = QByteArray("het label van vorige week ") + QByteArray(4000, '|');
        Bestanden::schrijf(pad, oud);

        // The disk fills up halfway: the message as for any failed save, and the old label stays.
        MessageBox::setNextAnswer(MessageBox::Ok);
        {
            Bestanden::Limiet vol(100);
            bewaar(w, pad, type);
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown().first().text.startsWith(
                     QStringLiteral("Fout bij het opslaan van het bestand : 75 - Het bestand '%1'").arg(pad)),
                 qPrintable(MessageBox::shown().first().text));
        QCOMPARE(Bestanden::lees(pad), oud);
        QCOMPARE(Bestanden::namen(map), QStringList{QStringLiteral("label")});
        QVERIFY(!w.voortgang->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());

        // With room again the new label replaces the old one, and nothing else is left.
        bewaar(w, pad, type);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(Bestanden::lees(pad).startsWith(begin));
        QCOMPARE(Decoders::zbar(pad), QStringLiteral("LID-0815"));
        QCOMPARE(Bestanden::namen(map), QStringList{QStringLiteral("label")});
    }

    void escapeSluit()
    {
        FrmBarcode::PreviewBarcode(QStringLiteral("AB1"));
        FrmBarcode w;
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TstFrmBarcode)
#include "tst_frmbarcode.moc"
