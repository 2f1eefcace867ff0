// A desk process killed at random moments (as by a power cut or a crash) never leaves half a loan.
#include "support/testomgeving.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

class TstStroomuitval : public QObject {
    Q_OBJECT
    static constexpr int kItems = 40, kLeden = 12;

private slots:
    void nooitEenHalveLening()
    {
        TestOmgeving omg;
        QString sql = QStringLiteral("BEGIN;");
        for (int i = 0; i < kItems; ++i)
            sql +=
                QStringLiteral("INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs) VALUES ('ITEM-%1', 'Titel "
                               "%1', 'BOEK', 10);")
                    .arg(i, 4, 10, QLatin1Char('0'));
        for (int i = 0; i < kLeden; ++i)
            sql += QStringLiteral("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, AantalOntleend) "
                                  "VALUES ('LD%1', 'Naam', 'Voornaam', 'leerling', 0);")
                       .arg(i, 3, 10, QLatin1Char('0'));
        omg.sql(sql + QStringLiteral("COMMIT;"));

        QRandomGenerator toeval(2026);
        int vorigeLeningen = 0;
        for (int ronde = 0; ronde < 8; ++ronde) {
            QProcess lus;
            lus.start(QStringLiteral(BALIE_LUS),
                      {omg.database(), QString::number(kItems), QString::number(kLeden)});
            QVERIFY(lus.waitForStarted());
            QVERIFY(lus.waitForReadyRead(10000)); // "klaar": the library is open
            // Kill after a random number of finished steps, plus a random bit of the next one: counting
            // steps, not milliseconds, keeps the test meaningful on a busy machine.
            const int stappen = 10 + int(toeval.bounded(40));
            QByteArray gelezen;
            // One line per step after "klaar".
            while (gelezen.count('\n') <= stappen && lus.state() == QProcess::Running)
                if (lus.waitForReadyRead(30000))
                    gelezen += lus.readAllStandardOutput();
                else
                    break;
            QTest::qWait(int(toeval.bounded(15)));
            lus.kill(); // SIGKILL: no clean-up of any kind
            QVERIFY(lus.waitForFinished());

            // What is left must be whole: every loan with its item and its member's count.
            QCOMPARE(
                omg.waarde(QStringLiteral(
                    "SELECT count(*) FROM tblBoeken b WHERE (b.Uitgeleend <> 0) <> EXISTS (SELECT 1 FROM "
                    "tblTransacties t WHERE t.Nummer = b.Nummer AND t.Ingeleverd = 0)")),
                QStringLiteral("0"));
            QCOMPARE(
                omg.waarde(QStringLiteral("SELECT count(*) FROM (SELECT Nummer FROM tblTransacties WHERE "
                                          "Ingeleverd = 0 GROUP BY Nummer HAVING count(*) > 1)")),
                QStringLiteral("0"));
            QCOMPARE(
                omg.waarde(QStringLiteral(
                    "SELECT count(*) FROM tblLeden l WHERE ifnull(l.AantalOntleend, 0) <> (SELECT count(*) "
                    "FROM tblTransacties t WHERE t.Lidnummer = l.Lidnummer AND t.Ingeleverd = 0)")),
                QStringLiteral("0"));
            QCOMPARE(omg.waarde(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
            const int leningen = omg.waarde(QStringLiteral("SELECT count(*) FROM tblTransacties")).toInt();
            QVERIFY(leningen >= vorigeLeningen);
            vorigeLeningen = leningen;
        }
        QVERIFY2(vorigeLeningen > 20, "the desk process did too little work to tell anything");
    }
};

QTEST_MAIN(TstStroomuitval)
#include "tst_stroomuitval.moc"
