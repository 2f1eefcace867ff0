// The member register on a real library file: adding with the fee on joining, changing without
// touching the fee, the number checks, and what deleting a member would leave open.
#include "circulation/bonnen.h"
#include "common/lidgeld.h"
#include "data/instellingen.h"
#include "data/opzoeken.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "members/ledenregister.h"
#include "support/testomgeving.h"

#include <QTest>

// Drives the register through real calls and checks each outcome twice: as the result returned and
// as the rows SQL then finds in the tables. Qt Test runs initTestCase once, then init, the test
// and cleanup for each test and each data row, so members and loans do not carry over while the
// fee settings do. The tests start from one valid set of particulars, change the field in question
// and pass it to the register. A refused step is proved harmless by comparing a text of the tables
// taken before it with one taken after.
class TstLedenregister : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // Fixed, so that expiry dates can be worked out by hand: 365 days on is 2027-12-15.
    const QDate vandaag{2026, 12, 15};

    // Checks read the tables with SQL instead of asking the register, so an error in the register
    // cannot hide itself.
    QString db(const QString& sql) { return omg->waarde(sql); }
    // The trailing underscore is there because register is a C++ keyword. Each call builds a new
    // register on the open storage, so nothing kept in one object can help the next call, and it
    // may be used only between init and cleanup.
    Ledenregister register_() { return Ledenregister(Programma::opslag()); }
    // Students and parents pay 12,5; the other statuses pay nothing.
    Instellingen instellingen;
    // The outcome tests true on success and then gives the joined member through ->; on refusal
    // fout() tells why. Without the last argument a fee that is due stays unpaid.
    Uitkomst<Ledenregister::Aangesloten, LidFout> voegToe(const Ledenregister::Gegevens& g,
                                                          bool ontvangen = false)
    {
        return register_().voegToe(g, instellingen, vandaag, ontvangen);
    }
    // Valid as it stands: a test that expects a refusal has to spoil something itself, or have
    // rows in the tables that stand in the way.
    static Ledenregister::Gegevens gegevens(const QString& nummer)
    {
        Ledenregister::Gegevens g;
        g.lidnummer = nummer;
        g.naam = QStringLiteral("Peeters");
        g.voornaam = QStringLiteral("Anna");
        g.status = QStringLiteral("student");
        // The mask as the form shows it with nothing typed. It must reach the table as an empty
        // string and not as NULL, which is why toevoegenMetLidgeld reads the column through
        // quote().
        g.geboren = QStringLiteral("__-__-____");
        g.geslacht = QStringLiteral("Vrouwelijk");
        g.adres = QStringLiteral("Kerkstraat 1");
        g.postcode = QStringLiteral("2000");
        g.woonplaats = QStringLiteral("Antwerpen");
        g.telefoon = QStringLiteral("03 123 45 67");
        g.email = QStringLiteral("anna@voorbeeld.be");
        g.invoerDatum = QDate(2026, 12, 15);
        return g;
    }
    // Everything a refused step could have changed, in one line.
    QString stand()
    {
        // Empty tables give " # 0". The outer ifnull is needed because group_concat over no rows
        // is NULL, and NULL joined to any text is NULL again. A member without a Naam would drop
        // out of the text for the same reason, so the rows inserted by the tests have one.
        return db(QStringLiteral("SELECT ifnull((SELECT group_concat(Lidnummer || ':' || Naam || ':' || "
                                 "ifnull(Lidgeld, '-'), ' ') "
                                 "FROM tblLeden), '') || ' # ' || (SELECT COUNT(*) FROM tblTransacties)"));
    }

private slots:
    void initTestCase()
    {
        // Written with a decimal comma, as a user would type it; the tests expect 12.5 in the
        // table.
        instellingen.zetBewerking(QStringLiteral("Lidgeld"), QStringLiteral("12,5"));
        // Gives lidgeldTB1 to lidgeldTB5 one character each: 0, 1, 0, 1, 0. So i = 1 sets
        // lidgeldTB2 to "1", and only the second and fourth are on.
        for (int i = 0; i < 5; ++i)
            instellingen.zetBewerking(QStringLiteral("lidgeldTB%1").arg(i + 1),
                                      QStringLiteral("01010").mid(i, 1));
    }
    void init()
    {
        // The environment has to exist before its connection is opened, and the connection before
        // a test reaches Programma::opslag().
        omg = std::make_unique<TestOmgeving>();
        omg->openVerbinding();
    }
    // Clears the old environment before the next init. The assignment there would otherwise build
    // the new one while the old one still existed.
    void cleanup() { omg.reset(); }

    void toevoegenMetLidgeld_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("ontvangen");
        // Fee and paid flag are compared as the text SQLite makes of them, hence "12.5" and "0.0"
        // with a point, and -1 for yes.
        QTest::addColumn<QString>("lidgeld");
        QTest::addColumn<QString>("betaald2");
        // Days from today to DatumVerlopen: a year when a fee is due, paid or not, and none
        // otherwise.
        QTest::addColumn<int>("dagen");
        QTest::addColumn<bool>("bon"); // a fee receipt
        QTest::newRow("verschuldigd en betaald") << "student" << true << "12.5"
                                                 << "-1" << 365 << true;
        QTest::newRow("verschuldigd, niet betaald") << "ouder" << false << "12.5"
                                                    << "0" << 365 << false;
        // With no fee due the member counts as paid (-1) although nothing was received.
        QTest::newRow("niet verschuldigd") << "leerling" << false << "0.0"
                                           << "-1" << 0 << false;
        QTest::newRow("niet verschuldigd, toch ontvangen") << "leerkracht" << true << "0.0"
                                                           << "-1" << 0 << false;
    }
    // The fee follows the status written; a fee received when none is due changes nothing and
    // gets no receipt. The receipt names the member and the amount as stored.
    void toevoegenMetLidgeld()
    {
        QFETCH(QString, status);
        QFETCH(bool, ontvangen);
        QFETCH(QString, lidgeld);
        QFETCH(QString, betaald2);
        QFETCH(int, dagen);
        QFETCH(bool, bon);
        auto g = gegevens(QStringLiteral("pe001"));
        g.status = status;
        const auto u = voegToe(g, ontvangen);
        // fout() is asked for only when the outcome failed, so the message can also be built on
        // success.
        QVERIFY2(u, qPrintable(u ? QString() : u.fout().omschrijving));
        QCOMPARE(u->lidnummer, QStringLiteral("PE001")); // typed in lower case, stored in upper case
        // The expected receipt comes from the same Bonnen functions, so this checks what is passed
        // to them, not the layout. In the three rows without a receipt the list must be empty.
        QCOMPARE(u->bon, bon ? Bonnen::lidgeldBon(Bonnen::kop(instellingen), QStringLiteral("Peeters Anna"),
                                                  vandaag, 12.5, QStringLiteral("€"))
                             : QStringList());
        // The first row gives "12.5|-1|2027-12-15". No WHERE is needed, as the new member is the
        // only one in the table.
        QCOMPARE(
            db(QStringLiteral("SELECT Lidgeld || '|' || Betaald2 || '|' || DatumVerlopen FROM tblLeden")),
            lidgeld + QLatin1Char('|') + betaald2 + QLatin1Char('|') +
                vandaag.addDays(dagen).toString(Qt::ISODate));
        // The particulars by name; the loans count, debt and photo keep their defaults.
        QCOMPARE(
            db(QStringLiteral(
                "SELECT Lidnummer || '|' || Naam || '|' || Voornaam || '|' || Status || '|' || "
                "quote(Geboren) || '|' || Geslacht || '|' || Adres || '|' || Postcode || '|' || "
                "Woonplaats || '|' || Telefoon || '|' || EMail || '|' || InvoerDatum || '|' || "
                "AantalOntleend || '|' || Schuld || '|' || Betaald || '|' || quote(Foto) FROM tblLeden")),
            QStringLiteral("PE001|Peeters|Anna|") + status +
                QStringLiteral("|''|Vrouwelijk|Kerkstraat 1|2000|Antwerpen|"
                               "03 123 45 67|anna@voorbeeld.be|2026-12-15|0|0.0|0|NULL"));
        // The fee status the browser and the desk then show.
        QCOMPARE(Lidgeld::BepaalLidgeldStatus(db(QStringLiteral("SELECT Lidgeld FROM tblLeden")).toDouble(),
                                              betaald2 == QLatin1String("-1"), vandaag.addDays(dagen),
                                              vandaag),
                 betaald2 == QLatin1String("0") ? Lidgeld::NogNietBetaald : Lidgeld::InOrde);
    }

    // The stored status owes 5 and the status passed in owes nothing, so a change that worked out
    // the fee again would show at once.
    void wijzigenRaaktLidgeldStatusEnGeslachtNiet()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Geboren, Geslacht, Foto, Adres, "
                 "Postcode, Woonplaats, InvoerDatum, AantalOntleend, Schuld, Betaald, Lidgeld, Betaald2, "
                 "DatumVerlopen) VALUES ('PE001','Oud','Anna','ouder','01-02-1980','Vrouwelijk',x'0102',"
                 "'Oude baan 2','9000','Gent','2020-01-01',2,1.5,0,5,0,'2021-01-01')");
        // The columns a change must leave alone, including Status and Geslacht, for which the new
        // particulars hold other values.
        const QString vast = QStringLiteral("SELECT Status || '|' || Geslacht || '|' || AantalOntleend || "
                                            "'|' || Schuld || '|' || Betaald || '|' || Lidgeld || '|' || "
                                            "Betaald2 || '|' || DatumVerlopen FROM tblLeden");
        const QString voor = db(vast);
        auto g = gegevens(QStringLiteral("pe001"));
        g.status = QStringLiteral("leerling");
        g.geslacht = QStringLiteral("Mannelijk");
        g.geboren = QStringLiteral("03-04-1981");
        g.invoerDatum = QDate(2020, 1, 1);
        // The first argument is the number the member has now, the one in g the number wanted. In
        // capitals they are equal, so the member must not be taken for its own duplicate.
        QVERIFY(register_().wijzig(QStringLiteral("PE001"), g)); // the same number: no duplicate
        QCOMPARE(db(vast), voor);
        // No photo was passed, which means keep the stored one, not clear it.
        QCOMPARE(db(QStringLiteral("SELECT Naam || '|' || Geboren || '|' || Adres || '|' || InvoerDatum || "
                                   "'|' || hex(Foto) FROM tblLeden")),
                 QStringLiteral("Peeters|03-04-1981|Kerkstraat 1|2020-01-01|0102")); // photo kept

        // A new photo is written as its bytes.
        const QByteArray foto("\x07\x08", 2);
        QVERIFY(register_().wijzig(QStringLiteral("PE001"), g, foto));
        QCOMPARE(db(QStringLiteral("SELECT hex(Foto) FROM tblLeden")), QStringLiteral("0708"));

        // A member deleted meanwhile is not made up again.
        omg->sql("DELETE FROM tblLeden");
        QCOMPARE(register_().wijzig(QStringLiteral("PE001"), g).fout().soort, LidFout::LidOnbekend);
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblLeden")), QStringLiteral("0"));
    }

    void dubbelNummer()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('PE001','Eerste'),('JA002','Tweede')");
        const QString voor = stand();
        // Typed in small letters against a stored PE001: the duplicate must be found on the number
        // in capitals, which is also the form the message shows.
        auto u = voegToe(gegevens(QStringLiteral("pe001")));
        QCOMPARE(u.fout().soort, LidFout::NummerBestaat);
        QCOMPARE(u.fout().omschrijving, BestaatReedsTekst(QStringLiteral("PE001")));
        // Changing one member to another's number.
        const auto w = register_().wijzig(QStringLiteral("JA002"), gegevens(QStringLiteral("PE001")));
        QCOMPARE(w.fout().soort, LidFout::NummerBestaat);
        QCOMPARE(stand(), voor);
        // A refusal must also end its transaction, or later writes would land in one that is still
        // open.
        QVERIFY(!Programma::verbinding().inTransactie());
        // To a free number it goes.
        QVERIFY(register_().wijzig(QStringLiteral("JA002"), gegevens(QStringLiteral("ja003"))));
        // The inner ORDER BY fixes the order in which the numbers are joined; without it SQLite
        // promises none.
        QCOMPARE(db(QStringLiteral(
                     "SELECT group_concat(Lidnummer) FROM (SELECT Lidnummer FROM tblLeden ORDER BY rowid)")),
                 QStringLiteral("PE001,JA003"));
    }

    // Loans point to a member by number only. A new member given OU001 would inherit another's
    // loans, and renumbering PE001 would cut that member off from its own, so both are refused,
    // each with its own message.
    void nummerMetLeningen()
    {
        // Open loans of a deleted member still carry OU001; a member holding items keeps PE001.
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('PE001','Peeters');"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, Ingeleverd) VALUES "
                 "('BOEK-0001','OU001',0),('BOEK-0002','PE001',0),('BOEK-0003','AF001',-1)");
        const QString voor = stand();
        auto u = voegToe(gegevens(QStringLiteral("OU001")));
        QCOMPARE(u.fout().soort, LidFout::NummerInGebruik);
        QCOMPARE(u.fout().omschrijving,
                 QStringLiteral("Het lidnummer OU001 kan niet gebruikt worden: er zijn nog items op dit "
                                "nummer uitgeleend aan een verwijderd lid."));
        // PE009 itself is free; the open loan on the old number is what blocks the change.
        const auto w = register_().wijzig(QStringLiteral("PE001"), gegevens(QStringLiteral("PE009")));
        QCOMPARE(w.fout().soort, LidFout::NummerInGebruik);
        QCOMPARE(w.fout().omschrijving, QStringLiteral("Het lidnummer van PE001 kan niet veranderen zolang "
                                                       "dit lid nog items in bezit heeft."));
        QCOMPARE(stand(), voor);
        // Only open loans count: AF001's loan was returned.
        QVERIFY(voegToe(gegevens(QStringLiteral("AF001"))));
        // Changing the particulars of a member who holds items is fine.
        QVERIFY(register_().wijzig(QStringLiteral("PE001"), gegevens(QStringLiteral("PE001"))));
    }

    void nummerKeuring_data()
    {
        QTest::addColumn<QString>("nummer");
        // An int and not the enum, so that -1 can stand for no error.
        QTest::addColumn<int>("soort"); // -1: accepted
        QTest::newRow("leeg") << "" << int(LidFout::NummerOnvolledig);
        QTest::newRow("te kort") << "PE01" << int(LidFout::NummerOnvolledig);
        // Length is judged before content: four or six characters are incomplete, whatever they
        // are.
        QTest::newRow("te lang") << "PE0011" << int(LidFout::NummerOnvolledig);
        // Five characters long, so it passes the length check and fails on the underscore left by
        // the mask.
        QTest::newRow("met maskerteken") << "PE0_1" << int(LidFout::NummerOngeldig);
        QTest::newRow("letter achteraan") << "PE00A" << int(LidFout::NummerOngeldig);
        QTest::newRow("cijfer vooraan") << "P1001" << int(LidFout::NummerOngeldig);
        // Greek capitals are letters in Unicode, so a general letter test would let them through;
        // only A to Z will do.
        QTest::newRow("geen Latijnse letter") << "ΠΕ001" << int(LidFout::NummerOngeldig);
        QTest::newRow("kleine letters") << "pe001" << -1;
        QTest::newRow("in orde") << "ZZ999" << -1;
    }
    void nummerKeuring()
    {
        QFETCH(QString, nummer);
        QFETCH(int, soort);
        // Static, so a number can be judged without a register; an empty result means accepted.
        const auto f = Ledenregister::keurNummer(nummer);
        QCOMPARE(f ? int(f->soort) : -1, soort);
        if (soort == LidFout::NummerOnvolledig)
            QCOMPARE(f->omschrijving, QStringLiteral("Er zijn 2 letters en 3 cijfers vereist."));
        if (soort == LidFout::NummerOngeldig)
            QCOMPARE(f->omschrijving, QStringLiteral("Lidnummer bestaat uit 2 letters en 3 cijfers."));
        // The register itself refuses the same numbers and writes nothing.
        const auto u = voegToe(gegevens(nummer));
        // Going through voegToe shows that adding applies the check itself and does not count on
        // the caller having done so.
        QCOMPARE(u ? -1 : int(u.fout().soort), soort);
    }

    void verplichteVelden()
    {
        auto g = gegevens(QStringLiteral("PE001"));
        g.voornaam.clear();
        g.woonplaats.clear();
        // Two required fields are empty, yet the error names one column.
        auto u = voegToe(g);
        QCOMPARE(u.fout().soort, LidFout::VeldLeeg);
        QCOMPARE(u.fout().kolom, QStringLiteral("Voornaam")); // the first empty one, in the form's order
        g.telefoon.clear();                                   // not required
        g.email.clear();
        g.voornaam = QStringLiteral("Anna");
        g.woonplaats = QStringLiteral("Gent");
        QVERIFY(voegToe(g));
    }

    void eenMislukteSchrijfSchrijftNiets()
    {
        // PE001 goes in before the triggers exist, since they would refuse it too. RAISE(ABORT)
        // undoes the failing statement but leaves a surrounding transaction open, so the register
        // has to roll back itself; the last check of this test looks for that.
        omg->sql(
            "INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('PE001','Peeters');"
            "CREATE TRIGGER weiger1 BEFORE INSERT ON tblLeden BEGIN SELECT RAISE(ABORT, 'schijf vol'); END;"
            "CREATE TRIGGER weiger2 BEFORE UPDATE ON tblLeden BEGIN SELECT RAISE(ABORT, 'schijf vol'); END");
        const QString voor = stand();
        auto u = voegToe(gegevens(QStringLiteral("JA001")));
        QCOMPARE(u.fout().soort, LidFout::Database);
        // The database's own message must survive in the error text.
        QVERIFY(u.fout().omschrijving.contains(QStringLiteral("schijf vol")));
        // Same number and valid particulars, so no earlier check refuses and the UPDATE itself is
        // reached.
        const auto w = register_().wijzig(QStringLiteral("PE001"), gegevens(QStringLiteral("PE001")));
        QCOMPARE(w.fout().soort, LidFout::Database);
        QCOMPARE(stand(), voor);
        QVERIFY(!Programma::verbinding().inTransactie());
    }

    void bijVerwijderen_data()
    {
        // The number of open loans the test adds for PE001.
        QTest::addColumn<int>("open");
        QTest::addColumn<double>("schuld");
        QTest::addColumn<QStringList>("regels");
        QTest::newRow("niets open") << 0 << 0.0 << QStringList();
        QTest::newRow("twee items") << 2 << 0.0
                                    << QStringList{QStringLiteral("Dit lid heeft nog 2 item(s) in bezit.")};
        QTest::newRow("schuld") << 0 << 2.5
                                << QStringList{QStringLiteral("Dit lid heeft nog een schuld van 2,5.")};
        // Loans come before the debt, and 0.12 is shown with a decimal comma.
        QTest::newRow("beide") << 1 << 0.12
                               << QStringList{QStringLiteral("Dit lid heeft nog 1 item(s) in bezit."),
                                              QStringLiteral("Dit lid heeft nog een schuld van 0,12.")};
    }
    void bijVerwijderen()
    {
        QFETCH(int, open);
        QFETCH(double, schuld);
        QFETCH(QStringList, regels);
        // The stored count says 5; the loans in the file decide. Returned loans and another
        // member's loans do not count.
        omg->sql(QStringLiteral("INSERT INTO tblLeden (Lidnummer, Naam, AantalOntleend, Schuld) VALUES "
                                "('PE001','Peeters',5,%1),('JA002','Janssens',1,3);"
                                "INSERT INTO tblTransacties (Nummer, Lidnummer, Ingeleverd) VALUES "
                                "('BOEK-0009','PE001',-1),('BOEK-0008','JA002',0)")
                     .arg(schuld));
        // Ingeleverd is left out here, so these loans count as open through the column's default.
        // Two rounds add BOEK-0001 and BOEK-0002, clear of the 0008 and 0009 used above.
        for (int i = 0; i < open; ++i)
            omg->sql(
                QStringLiteral("INSERT INTO tblTransacties (Nummer, Lidnummer) VALUES ('BOEK-000%1','PE001')")
                    .arg(i + 1));
        const auto u = register_().bijVerwijderen(QStringLiteral("PE001"));
        // Having items or a debt is no failure: the outcome succeeds and carries the lines to
        // show, none if nothing is open.
        QVERIFY(u);
        QCOMPARE(u.waarde(), regels);
    }

    void geborenOpslag_data()
    {
        QTest::addColumn<QString>("getoond");
        QTest::addColumn<QString>("opgeslagen");
        QTest::newRow("onaangeroerd masker") << "__-__-____"
                                             << "";
        // What is left of an empty mask when its prompt characters are dropped: separators alone
        // also count as nothing entered.
        QTest::newRow("tekst zonder prompt") << "--"
                                             << "";
        QTest::newRow("leeg") << ""
                              << "";
        QTest::newRow("ingevuld") << "01-02-2006"
                                  << "01-02-2006";
        // One typed digit is enough to keep the whole text, underscores included, so partial input
        // is not lost.
        QTest::newRow("half ingevuld: zoals getoond") << "01-__-____"
                                                      << "01-__-____";
        // February has no 31st, but the text is not checked against the calendar.
        QTest::newRow("onmogelijke datum: zoals getoond") << "31-02-2006"
                                                          << "31-02-2006";
    }
    void geborenOpslag()
    {
        QFETCH(QString, getoond);
        QFETCH(QString, opgeslagen);
        QCOMPARE(Ledenregister::geborenOpslag(getoond), opgeslagen);
    }
};

QTEST_MAIN(TstLedenregister)
#include "tst_ledenregister.moc"
