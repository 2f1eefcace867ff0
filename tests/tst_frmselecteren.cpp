// The record picker in its three modes.
#include "circulation/frmselecteren.h"
#include "data/recordset.h"
#include "recordtools/frmfilteren.h"
#include "services/messagebox.h"
#include "support/testomgeving.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class TstFrmSelecteren : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->openVerbinding();
    }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void itemsNietUitgeleend()
    {
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES ('A-1','Een','BOEK',0),"
                 "('A-2','Twee','CD',-1),('A-3','Drie','DVD',0)");
        FrmSelecteren p(2, 1);
        QCOMPARE(p.recordset().recordCount(), 2);
        QCOMPARE(p.lblMaxRecords->text(), QStringLiteral("2"));
        QCOMPARE(p.txtHuidigeRecord->text(), QStringLiteral("1"));
        QCOMPARE(p.lblUitgeleend->text(),
                 QStringLiteral("Indien de waarde van het veld 'Uitgeleend' 0 (nul) is, is het boek "
                                "aanwezig. Indien waarde -1 (min 1)  is, is het uitgeleend."));
        FrmSelecteren uit(2, 2);
        QCOMPARE(uit.recordset().recordCount(), 1);
        // VERNIEUWEN drops the mode's filter too.
        p.cmdVernieuwen->click();
        QCOMPARE(p.lblMaxRecords->text(), QStringLiteral("3"));
    }

    void openLeningen()
    {
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd, NaamLid, Titel, "
                 "Aard, Status) VALUES "
                 "('A-1','PE001','2026-12-01',-1,'Peeters Anna','Een','BOEK','leerling'),"
                 "('A-2','PE001','2026-12-02',0,'Peeters Anna','Twee','CD','leerling')");
        FrmSelecteren p(3, 2);
        QCOMPARE(p.recordset().recordCount(), 1);
        p.cmdKiezen->click();
        QVERIFY(p.ItemGekozen);
        QCOMPARE(p.strRecord[1], QStringLiteral("A-2"));
        QCOMPARE(p.strRecord[2], QStringLiteral("PE001"));
        QCOMPARE(p.strRecord[3], QStringLiteral("02/12/2026"));
        QCOMPARE(p.strRecord[5], QStringLiteral("Peeters Anna"));
        QCOMPARE(p.strRecord[8], QStringLiteral("leerling"));
        for (int i = 9; i <= 12; ++i)
            QCOMPARE(p.strRecord[std::size_t(i)], QString()); // positions the table does not have
    }

    void ledenEnLegeWaarden()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Lidgeld, Betaald2, DatumVerlopen) "
                 "VALUES "
                 "('PE001','Peeters','Anna','leerling',2.5,-1,'2027-01-31'),('JA002','Janssens','Jan','ouder'"
                 ",NULL,0,NULL);"
                 "UPDATE tblLeden SET AantalOntleend = 2 WHERE Lidnummer = 'PE001';"
                 "UPDATE tblLeden SET AantalOntleend = NULL WHERE Lidnummer = 'JA002'");
        FrmSelecteren p(1);
        QCOMPARE(p.recordset().recordCount(), 2);
        QTest::mouseDClick(p.DataGrid1->viewport(), Qt::LeftButton, {},
                           p.DataGrid1->visualRect(p.DataGrid1->model()->index(0, 1)).center());
        p.cmdKiezen_Click(); // the double click chose; choose again to see every member filled
        QVERIFY(p.ItemGekozen);
        QCOMPARE(p.strRecord[1], QStringLiteral("PE001"));
        QCOMPARE(p.strRecord[4], QStringLiteral("leerling"));
        QCOMPARE(p.strRecord[9], QStringLiteral("2"));
        QCOMPARE(p.strRecord[10], QStringLiteral("2,5"));
        QCOMPARE(p.strRecord[11], QStringLiteral("Waar"));
        QCOMPARE(p.strRecord[12], QStringLiteral("31/01/2027"));
        // The next pick leaves nothing behind.
        p.cmdNavigeren[3]->click();
        QCOMPARE(p.txtHuidigeRecord->text(), QStringLiteral("2"));
        p.cmdKiezen_Click();
        QCOMPARE(p.strRecord[1], QStringLiteral("JA002"));
        QCOMPARE(p.strRecord[9], QString());
        QCOMPARE(p.strRecord[10], QString());
        QCOMPARE(p.strRecord[12], QString());
    }

    void dubbelklikKiest()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('PE001','Peeters'),('JA002','Janssens')");
        FrmSelecteren p(1);
        p.show();
        const QPoint cel = p.DataGrid1->visualRect(p.DataGrid1->model()->index(1, 1)).center();
        QTest::mouseClick(p.DataGrid1->viewport(), Qt::LeftButton, {}, cel);
        QTest::mouseDClick(p.DataGrid1->viewport(), Qt::LeftButton, {}, cel);
        QVERIFY(p.ItemGekozen);
        QCOMPARE(p.strRecord[1], QStringLiteral("JA002"));
        QVERIFY(!p.isVisible());
    }

    void legeTabel()
    {
        FrmSelecteren p(1);
        p.show();
        QCOMPARE(p.txtHuidigeRecord->text(), QStringLiteral("0"));
        QCOMPARE(p.lblMaxRecords->text(), QStringLiteral("0"));
        MessageBox::setNextAnswer(MessageBox::Ok);
        p.cmdKiezen->click();
        const auto box = MessageBox::shown().first();
        QCOMPARE(box.title, QStringLiteral("Er zijn geen items om uit te kiezen !"));
        QCOMPARE(
            box.text,
            QStringLiteral(
                "Er kan geen item geselecteerd worden !\nVoeg a.u.b. eerst gegevens toe aan de lendix."));
        QCOMPARE(box.icon, MessageBox::Warning);
        QVERIFY(p.isVisible());
        QVERIFY(!p.ItemGekozen);
        p.cmdSluiten->click();
        QVERIFY(!p.isVisible());
        QVERIFY(!p.ItemGekozen);
    }

    void filterViaDeKnop()
    {
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Uitgeleend) VALUES "
                 "('A-1','Kat',0),('A-2','Muis',0),('A-3','Kater',0)");
        FrmSelecteren p(2, 1);
        const auto oud = FrmSelecteren::toonModaal;
        FrmSelecteren::toonModaal = [](QDialog& d) {
            auto& f = dynamic_cast<FrmFilteren&>(d);
            f.cboFilteren->setCurrentIndex(f.cboFilteren->findText(QStringLiteral("Titel")));
            f.txtZoeken->setText(QStringLiteral("kat"));
            f.cmdFilteren_Click();
            return f.result();
        };
        p.cmdTaakUitvoeren[1]->click();
        FrmSelecteren::toonModaal = oud;
        QCOMPARE(p.lblMaxRecords->text(), QStringLiteral("2"));
        QCOMPARE(p.DataGrid1->model()->rowCount(), 2);
        QCOMPARE(p.cmdTaakUitvoeren[0]->toolTip(), QStringLiteral("ZOEKEN"));
        QCOMPARE(p.cmdTaakUitvoeren[2]->toolTip(), QStringLiteral("SORTEREN"));
    }
};

QTEST_MAIN(TstFrmSelecteren)
#include "tst_frmselecteren.moc"
