// The program's look and language as set at start-up: "*" for passwords, Qt's own dialogs in Dutch,
// fixed message boxes as wide as their captions, disabled buttons that look disabled.
#include "services/messagebox.h"
#include "services/stijl.h"
#include "shell/frmwachtwoord.h"
#include "support/modaal.h"
#include "support/testomgeving.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TstStijl : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

private slots:
    void initTestCase() { Stijl::toepassen(*qApp); }
    void init() { omg = std::make_unique<TestOmgeving>(); }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void wachtwoordToontSterretjes()
    {
        FrmWachtwoord poort;
        poort.show();
        QTest::keyClicks(poort.txtWachtwoord, QStringLiteral("geheim"));
        QCOMPARE(poort.txtWachtwoord->displayText(), QStringLiteral("******"));
    }

    void qtZelfSpreektNederlands_data()
    {
        QTest::addColumn<int>("knop");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("annuleren") << int(QDialogButtonBox::Cancel) << "&Annuleren";
        QTest::newRow("opslaan") << int(QDialogButtonBox::Save) << "Op&slaan";
        QTest::newRow("openen") << int(QDialogButtonBox::Open) << "&Openen";
    }
    void qtZelfSpreektNederlands()
    {
        QFETCH(int, knop);
        QFETCH(QString, tekst);
        QDialogButtonBox box{QDialogButtonBox::StandardButtons(knop)};
        QCOMPARE(box.button(QDialogButtonBox::StandardButton(knop))->text().remove(QLatin1Char('&')),
                 tekst.remove(QLatin1Char('&')));
        // The file dialog's own words too.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:").remove(QLatin1Char('&')),
                 QStringLiteral("Bestandsnaam:"));
    }

    // The file dialog's list names the kind of a folder in Dutch, a word Qt's translation lacks.
    void mappenHetenMap()
    {
        QDir().mkpath(omg->pad() + QStringLiteral("/Beeld"));
        QFileSystemModel model;
        model.setRootPath(omg->pad());
        const QModelIndex beeld = model.index(omg->pad() + QStringLiteral("/Beeld"), 2);
        QTRY_COMPARE(model.data(beeld).toString(), QStringLiteral("Map"));
    }

    // A disabled picture button is seen to be disabled, also when its picture is a black drawing:
    // greying the colours alone leaves black as it was.
    void uitgeschakeldeKnopVervaagt()
    {
        QPixmap zwart(16, 16);
        zwart.fill(Qt::black);
        QToolButton knop;
        knop.setIcon(QIcon(zwart));
        knop.setIconSize(QSize(16, 16));
        knop.setAutoRaise(true);
        knop.resize(24, 24);
        const auto midden = [&knop] { return qGray(knop.grab().toImage().pixel(12, 12)); };
        QVERIFY(midden() < 40);
        knop.setEnabled(false);
        QVERIFY2(midden() > 140, qPrintable(QString::number(midden())));
    }

    void berichtHeeftGeenKnoppenOmTeVerkleinen()
    {
        MessageBox::setNextAnswer(MessageBox::Ok);
        MessageBox::information(nullptr, QStringLiteral("TITEL"), QStringLiteral("tekst"));
        const Qt::WindowFlags vlaggen = MessageBox::shown().last().flags;
        QVERIFY(!(vlaggen & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(vlaggen & Qt::WindowMaximizeButtonHint));
        QVERIFY(vlaggen & Qt::CustomizeWindowHint);
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("TITEL"));
    }

    // A short question under a long caption ("BETALING AFDRUKKEN ?" over "Afdrukken op PDF ?"): the
    // box is wide enough for the caption in bold and the window manager's buttons beside it.
    void berichtToontZijnTitelHeel()
    {
        MessageBox::setTestMode(false);
        int breedte = 0, nodig = 0;
        Modaal::bijVolgende([&](QDialog* d) {
            QFont vet = d->font();
            vet.setBold(true);
            nodig = QFontMetrics(vet).horizontalAdvance(d->windowTitle()) + 100;
            breedte = d->width();
            d->reject();
        });
        MessageBox::show(nullptr, MessageBox::NoIcon, QStringLiteral("BETALING AFDRUKKEN ?"),
                         QStringLiteral("Afdrukken op PDF ?"), MessageBox::Ja | MessageBox::Nee,
                         MessageBox::Ja);
        MessageBox::setTestMode(true);
        QCOMPARE(Modaal::wachtend(), 0);
        QVERIFY2(breedte >= nodig, qPrintable(QStringLiteral("%1 < %2").arg(breedte).arg(nodig)));
    }
};

QTEST_MAIN(TstStijl)
#include "tst_stijl.moc"
