// The search, filter and sort dialogs on a caller's record set.
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "recordtools/frmfilteren.h"
#include "recordtools/frmsorteren.h"
#include "recordtools/frmzoekennaar.h"
#include "services/messagebox.h"
#include "support/testomgeving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

class TstRecordtools : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    std::unique_ptr<Recordset> rs;

    QStringList nummers()
    {
        QStringList uit;
        for (int i = 0; i < rs->recordCount(); ++i)
            uit << rs->tekstOp(i, 0);
        return uit;
    }
    static void kies(QComboBox* lijst, const QString& tekst)
    {
        lijst->setCurrentIndex(lijst->findText(tekst));
    }
    void zoek(FrmZoekenNaar& d)
    {
        QTest::mouseClick(d.cmdVolgende->isVisible() ? d.cmdVolgende : d.cmdZoeken, Qt::LeftButton);
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->sql(
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Aantal, InvoerDatum) VALUES "
            "('A-1','De Kat','BOEK',1,'2006-01-01'),('A-2','Muis','CD',3,'2007-02-02'),"
            "('A-3','kater "
            "Karel','BOEK',3,'2006-01-01'),('A-4','Hond','DVD',2,NULL),('A-5','KATTENKWAAD','BOEK',1,NULL)");
        omg->openVerbinding();
        rs = std::make_unique<Recordset>(Programma::verbinding());
        rs->open(Sql::Boeken);
    }
    void cleanup()
    {
        rs.reset();
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void filterenBevat()
    {
        FrmFilteren d(rs.get());
        d.show();
        QCOMPARE(d.cboFilteren->currentText(), QStringLiteral("Nummer"));
        kies(d.cboFilteren, QStringLiteral("Titel"));
        d.txtZoeken->setText(QStringLiteral("kat"));
        QTest::mouseClick(d.cmdFilteren, Qt::LeftButton);
        QCOMPARE(nummers(), (QStringList{"A-1", "A-3", "A-5"}));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
    }

    void filterenGetalEnDatum_data()
    {
        QTest::addColumn<QString>("kolom");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("getal (vorm 2)") << "Aantal"
                                        << "3" << QStringList{"A-2", "A-3"};
        QTest::newRow("datum (vorm 3)") << "InvoerDatum"
                                        << "01/01/2006" << QStringList{"A-1", "A-3"};
    }
    void filterenGetalEnDatum()
    {
        QFETCH(QString, kolom);
        QFETCH(QString, tekst);
        QFETCH(QStringList, verwacht);
        FrmFilteren d(rs.get());
        kies(d.cboFilteren, kolom);
        d.txtZoeken->setText(tekst);
        d.cmdFilteren_Click();
        QCOMPARE(nummers(), verwacht);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void filterenPastNergens_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("woord") << "drie";
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "Inf";
    }
    void filterenPastNergens()
    {
        QFETCH(QString, tekst);
        FrmFilteren d(rs.get());
        d.show();
        kies(d.cboFilteren, QStringLiteral("Aantal"));
        d.txtZoeken->setText(tekst);
        MessageBox::setNextAnswer(MessageBox::Ok);
        d.cmdFilteren_Click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Lendix"));
        QVERIFY(MessageBox::shown().first().text.startsWith(
            QStringLiteral("Tik a.u.b. tekst in die past bij het item uit de lijst.\n\n")));
        QVERIFY(!d.isVisible()); // closes after the chain's warning
        QCOMPARE(rs->recordCount(), 5);
    }

    void filterenOnbekendVeldEnLeeg()
    {
        FrmFilteren d(rs.get());
        d.show();
        d.cmdFilteren_Click(); // empty text: nothing
        QVERIFY(d.isVisible());
        d.cboFilteren->addItem(QStringLiteral("Bestaatniet"));
        kies(d.cboFilteren, QStringLiteral("Bestaatniet"));
        d.txtZoeken->setText(QStringLiteral("x"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        d.cmdFilteren_Click();
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Kies a.u.b. een geldig item uit de lijst."));
        QCOMPARE(d.txtZoeken->text(), QString());
        QVERIFY(d.isVisible());
    }

    void zoekenVolgendeCyclus()
    {
        rs->setAbsolutePosition(2);
        FrmZoekenNaar d(rs.get());
        d.show();
        QVERIFY(d.cmdVolgende->isHidden());
        kies(d.cboZoeken, QStringLiteral("Titel"));
        d.txtZoeken->setText(QStringLiteral("kat"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        zoek(d);
        QCOMPARE(rs->absolutePosition(), 1);
        QCOMPARE(MessageBox::shown().last().text,
                 QStringLiteral("Klik op de knop 'Volgende' voor de volgende record in 'Velden'."));
        QVERIFY(d.cmdVolgende->isVisible() && d.cmdVolgende->isEnabled());
        zoek(d);
        QCOMPARE(rs->absolutePosition(), 3);
        zoek(d);
        QCOMPARE(rs->absolutePosition(), 5);
        MessageBox::setNextAnswer(MessageBox::Ok);
        zoek(d);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Het zoeken is voltooid."));
        QCOMPARE(MessageBox::shown().last().icon, MessageBox::Information);
        QCOMPARE(rs->absolutePosition(), 5); // the last row found
        QVERIFY(!d.ZoekenBezig);
        // The next press starts at the first row again, without the hint.
        zoek(d);
        QCOMPARE(rs->absolutePosition(), 1);
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY(d.isVisible());
    }

    void nieuweTekstBegintVanVoren()
    {
        FrmZoekenNaar d(rs.get());
        kies(d.cboZoeken, QStringLiteral("Titel"));
        d.txtZoeken->setText(QStringLiteral("kat"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        d.cmdZoeken_Click();
        d.cmdZoeken_Click();
        QCOMPARE(rs->absolutePosition(), 3);
        d.txtZoeken->setText(QStringLiteral("k"));
        QVERIFY(!d.ZoekenBezig);
        d.cmdZoeken_Click();
        QCOMPARE(rs->absolutePosition(), 1);
    }

    void zoekenNietGevonden_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("woord") << "giraf";
        QTest::newRow("4500 blanco's") << QString(4500, QLatin1Char(' '));
    }
    void zoekenNietGevonden()
    {
        QFETCH(QString, tekst);
        rs->setAbsolutePosition(4);
        FrmZoekenNaar d(rs.get());
        kies(d.cboZoeken, QStringLiteral("Titel"));
        d.txtZoeken->setText(tekst);
        MessageBox::setNextAnswer(MessageBox::Ok);
        d.cmdZoeken_Click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("De tekst '%1' werd niet gevonden in 'Titel'.").arg(tekst));
        QCOMPARE(rs->absolutePosition(), 4);
    }

    void zoekenOpDatum()
    {
        FrmZoekenNaar d(rs.get());
        kies(d.cboZoeken, QStringLiteral("InvoerDatum"));
        d.txtZoeken->setText(QStringLiteral("02/02/2007"));
        MessageBox::setNextAnswer(MessageBox::Ok); // the "Volgende" hint
        d.cmdZoeken_Click();
        QCOMPARE(rs->tekst(0), QStringLiteral("A-2"));
    }

    void geenPictureInDeLijsten()
    {
        Recordset met(Programma::verbinding());
        met.open(QStringLiteral("SELECT Titel, Nummer AS Picture, Aard FROM tblBoeken"));
        FrmZoekenNaar z(&met);
        FrmFilteren f(&met);
        FrmSorteren s(&met);
        QCOMPARE(z.cboZoeken->count(), 2);
        QCOMPARE(f.cboFilteren->count(), 2);
        QStringList lijst;
        for (int i = 0; i < s.cboSorteren->count(); ++i)
            lijst << s.cboSorteren->itemText(i);
        QCOMPARE(lijst, (QStringList{"[Aard] Asc", "[Aard] Desc", "[Titel] Asc", "[Titel] Desc"}));
    }

    void sorteerLijstOpAlfabet_data()
    {
        QTest::addColumn<QString>("bron");
        QTest::addColumn<QStringList>("kolommen");
        // Letter case and the brackets do not count: Betaald before Betaald2, InvoerDatum before ISBN.
        QTest::newRow("leden") << Sql::Leden
                               << QStringList{"AantalOntleend", "Adres",       "Betaald",   "Betaald2",
                                              "DatumVerlopen",  "EMail",       "Foto",      "Geboren",
                                              "Geslacht",       "InvoerDatum", "Lidgeld",   "Lidnummer",
                                              "Naam",           "Postcode",    "Schuld",    "Status",
                                              "Telefoon",       "Voornaam",    "Woonplaats"};
        QTest::newRow("items") << Sql::Boeken
                               << QStringList{"Aantal",      "Aard",  "Auteur",     "Doelgroep", "Genre",
                                              "InvoerDatum", "ISBN",  "Jaargang",   "Nummer",    "Prijs",
                                              "Taal",        "Titel", "Uitgeleend", "Uitgever",  "Uitgever2"};
    }
    void sorteerLijstOpAlfabet()
    {
        QFETCH(QString, bron);
        QFETCH(QStringList, kolommen);
        Recordset set(Programma::verbinding());
        set.open(bron);
        FrmSorteren d(&set);
        d.show();
        QStringList verwacht;
        for (const QString& k : kolommen)
            verwacht << QStringLiteral("[%1] Asc").arg(k) << QStringLiteral("[%1] Desc").arg(k);
        QStringList lijst;
        for (int i = 0; i < d.cboSorteren->count(); ++i)
            lijst << d.cboSorteren->itemText(i);
        QCOMPARE(lijst, verwacht);
        QCOMPARE(d.cboSorteren->currentText(), verwacht.first());
    }

    void sorteren()
    {
        FrmSorteren d(rs.get());
        d.show();
        QCOMPARE(d.cboSorteren->currentIndex(), 0);
        kies(d.cboSorteren, QStringLiteral("[Titel] Desc"));
        QTest::mouseClick(d.cmdSorteren, Qt::LeftButton);
        QCOMPARE(nummers(), (QStringList{"A-2", "A-5", "A-3", "A-4", "A-1"}));
        QVERIFY(!d.isVisible());
    }

    void sorterenGeweigerd()
    {
        Recordset leden(Programma::verbinding());
        leden.open(Sql::Leden);
        FrmSorteren d(&leden);
        d.show();
        kies(d.cboSorteren, QStringLiteral("[Foto] Asc"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        d.cmdSorteren_Click();
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Kies a.u.b. een geldige waarde uit de lijst."));
        QVERIFY(d.isVisible());
    }
};

QTEST_MAIN(TstRecordtools)
#include "tst_recordtools.moc"
