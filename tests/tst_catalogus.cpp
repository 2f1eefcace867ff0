// The catalogue engine's save on a real library file: by column name, in one transaction, with the
// number checked again inside it.
#include "catalogue/catalogus.h"
#include "data/programma.h"
#include "data/verbinding.h"
#include "support/testomgeving.h"

#include <QTest>

class TstCatalogus : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    Catalogus::BewaarFout bewaar(bool toevoegen, const QString& oud, const QString& nummer,
                                 const QString& titel)
    {
        return Catalogus(Programma::verbinding())
            .bewaarItem(toevoegen, oud,
                        {{QStringLiteral("Nummer"), nummer},
                         {QStringLiteral("Titel"), titel},
                         {QStringLiteral("Uitgeleend"), true},
                         {QStringLiteral("Aantal"), QStringLiteral("2")}});
    }
    QString items() const
    {
        return omg->waarde(QStringLiteral(
            "SELECT group_concat(Nummer||'/'||Titel||'/'||Uitgeleend||'/'||ifnull(Aantal,'-'), ' ') FROM "
            "(SELECT * FROM tblBoeken ORDER BY Nummer)"));
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend, Aantal) VALUES "
                 "('AAAA-0001','Een','BOEK',0,1),('BBBB-0002','Twee','CD',-1,3)");
        omg->openVerbinding();
    }
    void cleanup() { omg.reset(); }

    void toevoegenEnWijzigen()
    {
        QVERIFY(bewaar(true, QString(), QStringLiteral("CCCC-0003"), QStringLiteral("Drie")).gelukt());
        // Uitgeleend is never written: a new row gets the default, a changed row keeps its value.
        QVERIFY(bewaar(false, QStringLiteral("BBBB-0002"), QStringLiteral("BBBB-0002"), QStringLiteral("2b"))
                    .gelukt());
        QVERIFY(
            bewaar(false, QStringLiteral("AAAA-0001"), QStringLiteral("DDDD-0004"), QStringLiteral("Vier"))
                .gelukt());
        QCOMPARE(items(), QStringLiteral("BBBB-0002/2b/-1/2 CCCC-0003/Drie/0/2 DDDD-0004/Vier/0/2"));
        QVERIFY(!Programma::verbinding().inTransactie());
    }

    // The screen checks before it saves; the engine checks again inside the transaction, so a number
    // stored in between is refused as well, and nothing is written.
    void dubbelNummerGeweigerd()
    {
        const QString voor = items();
        auto f = bewaar(true, QString(), QStringLiteral("AAAA-0001"), QStringLiteral("Nog eens"));
        QCOMPARE(f.soort, Catalogus::BewaarFout::BestaatReeds);
        f = bewaar(false, QStringLiteral("AAAA-0001"), QStringLiteral("BBBB-0002"),
                   QStringLiteral("Nog eens"));
        QCOMPARE(f.soort, Catalogus::BewaarFout::BestaatReeds);
        QCOMPARE(items(), voor);
        QVERIFY(!Programma::verbinding().inTransactie());
    }

    void fouten()
    {
        const QString voor = items();
        auto f =
            bewaar(false, QStringLiteral("ZZZZ-0009"), QStringLiteral("ZZZZ-0009"), QStringLiteral("Weg"));
        QCOMPARE(f.soort, Catalogus::BewaarFout::Verdwenen);
        QCOMPARE(f.omschrijving, QStringLiteral("Het item ZZZZ-0009 bestaat niet meer."));
        // A value the column refuses: the file's failure, rolled back.
        f = Catalogus(Programma::verbinding())
                .bewaarItem(true, QString(),
                            {{QStringLiteral("Nummer"), QStringLiteral("EEEE-0005")},
                             {QStringLiteral("Aantal"), QStringLiteral("veel")}});
        QCOMPARE(f.soort, Catalogus::BewaarFout::Database);
        QVERIFY(f.nummer != 0);
        QCOMPARE(items(), voor);
        QVERIFY(!Programma::verbinding().inTransactie());
    }

    void uitgeleend()
    {
        Catalogus c(Programma::verbinding());
        QCOMPARE(c.isUitgeleend(QStringLiteral("BBBB-0002")), std::optional<bool>(true));
        QCOMPARE(c.isUitgeleend(QStringLiteral("AAAA-0001")), std::optional<bool>(false));
        QCOMPARE(c.isUitgeleend(QStringLiteral("XXXX-0000")), std::optional<bool>());
    }
};

QTEST_GUILESS_MAIN(TstCatalogus)
#include "tst_catalogus.moc"
