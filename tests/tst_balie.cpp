// The desk engine on a real library file: every step in one transaction, counts from the loans.
#include "circulation/balie.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "data/verbinding.h"
#include "services/klok.h"
#include "support/testomgeving.h"

#include <QTest>

// The tests let a new Balie do a step and then read the tables back with SQL, so that both the
// returned result and the stored rows are checked. Flags are stored as -1 for yes and 0 for no. A
// refusal is tested by taking stand() before the step and comparing it after.
class TstBalie : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // The expected days and dates are worked out from this day: the DVD lent on 20 November for 14
    // days was due on 4 December, so it is 11 days late.
    const QDate vandaag{2026, 12, 15};

    QString db(const char* sql) { return omg->waarde(QString::fromLatin1(sql)); }
    // A new engine for each call, so no step can lean on something an earlier one left in the
    // object; what they share is the storage and the settings.
    Balie balie() { return Balie(Programma::opslag(), Programma::instellingen()); }
    void maximum(int n)
    {
        Programma::instellingen().zetBewerking(QStringLiteral("MaxAantal"), QString::number(n));
    }
    // Everything the desk may change, in one line, to see that a refusal wrote nothing.
    QString stand()
    {
        // In SQLite joining text with NULL gives NULL, so without ifnull one empty field would
        // drop a member from the line, and an empty loan table would blank it whole. The '-' also
        // keeps NULL apart from 0: Jan starts with NULL as count and debt, and a refusal that
        // wrote 0 there would show.
        return db(
            "SELECT (SELECT group_concat(Nummer || ':' || Uitgeleend, ' ') FROM tblBoeken) || ' # ' || "
            "(SELECT group_concat(Lidnummer || ':' || ifnull(AantalOntleend, '-') || ':' || ifnull(Schuld, "
            "'-') || ':' || Betaald || ':' || Betaald2 || ':' || ifnull(DatumVerlopen, '-'), ' ') FROM "
            "tblLeden) || ' # ' || (SELECT ifnull(group_concat(rowid || ':' || Nummer || ':' || Lidnummer || "
            "':' || Ingeleverd, ' '), '') FROM tblTransacties) || ' # ' || (SELECT count(*) FROM "
            "tblBetalingen)");
    }
    qint64 id(const char* where)
    {
        // Only the first row is taken, so the condition has to fit one loan; where an item has
        // more, the tests add the Lidnummer.
        return omg
            ->waarde(QStringLiteral("SELECT rowid FROM tblTransacties WHERE ") + QString::fromLatin1(where))
            .toLongLong();
    }

private slots:
    // Runs before each test and each data row, so no row sees what another wrote.
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // Anna has a stored count of 7 but one open loan, and her fee is in order until June 2027.
        // Jan has no loans, an unpaid fee of 5 and a date already past. The DVD's loan row leaves
        // Ingeleverd to its default and counts as open.
        omg->sql(
            "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, AantalOntleend, Schuld, Lidgeld, "
            "Betaald2, DatumVerlopen) VALUES "
            "('PE001','Peeters','Anna','leerling',7,0,0,-1,'2027-06-01'),"
            "('JA002','Janssens','Jan','ouder',NULL,NULL,5,0,'2026-11-01');"
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Aantal, Uitgeleend) VALUES "
            "('BOEK-0001','De kat','BOEK',10,1,0),('CDCD-0001','Liedjes','CD',5,2,0),"
            "('DVDV-0001','Film','DVD',20,1,-1),('BOEK-0002','Het bos','BOEK',12,1,0);"
            "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, NaamLid, Titel, Aard, Status) "
            "VALUES ('DVDV-0001','PE001','2026-11-20','Peeters Anna','Film','DVD','leerling');"
            // 14 days; a DVD costs 1 a day late for a leerling, heavily damaged half its price.
            "UPDATE tblInstellingen SET MaxAantal = 3, Termijn = 14, Boete = 0.1, Boete3 = 1, BoeteTB1 = 1, "
            "BoeteTB4 = 0, BoeteC3 = 50, BoeteD = 100");
        // Comes after the SQL because opening reads the settings row: the maximum, term and fines
        // set above would otherwise not be known to the engine.
        omg->openVerbinding();
        // Fixes the time as well as the day, as the cash book stores the moment of a payment to
        // the second.
        Klok::zet(QDateTime(vandaag, QTime(10, 45)));
    }
    // Qt Test runs this after a failed test too, so a fixed clock does not leak into the next one.
    // The folder is dropped here because init() would otherwise build the new one while the old
    // still exists.
    void cleanup()
    {
        Klok::herstel();
        omg.reset();
    }

    void lenenSchrijftDrieRijenEnTeltDeLeningen()
    {
        // The stored count (7) is wrong; the member has one open loan, so this one makes two.
        const auto u = balie().leen(QStringLiteral("PE001"), QStringLiteral("BOEK-0001"), vandaag);
        QVERIFY(u);
        QCOMPARE(u->aantalOntleend, 2);
        QCOMPARE(u->lening, id("Nummer = 'BOEK-0001'"));
        QCOMPARE(db("SELECT AantalOntleend FROM tblLeden WHERE Lidnummer = 'PE001'"), QStringLiteral("2"));
        QCOMPARE(db("SELECT Uitgeleend FROM tblBoeken WHERE Nummer = 'BOEK-0001'"), QStringLiteral("-1"));
        // The loan row holds its own copy of the name, title, kind and status, taken from the
        // member and the item, so the loan can still be read after the member is gone.
        QCOMPARE(
            db("SELECT Nummer || '|' || Lidnummer || '|' || UitleenDatum || '|' || Ingeleverd || '|' || "
               "NaamLid || '|' || Titel || '|' || Aard || '|' || Status FROM tblTransacties WHERE Nummer = "
               "'BOEK-0001'"),
            QStringLiteral("BOEK-0001|PE001|2026-12-15|0|Peeters Anna|De kat|BOEK|leerling"));
    }

    // Each row breaks one rule and meets the others, so the expected kind cannot come from another
    // check.
    void lenenGeweigerd_data()
    {
        QTest::addColumn<QString>("lid");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("soort");
        QTest::newRow("onbekend lid") << "XX999"
                                      << "BOEK-0001" << 3 << int(BalieFout::LidOnbekend);
        QTest::newRow("onbekend item") << "PE001"
                                       << "BOEK-9999" << 3 << int(BalieFout::ItemOnbekend);
        QTest::newRow("item uitgeleend") << "JA002"
                                         << "DVDV-0001" << 3 << int(BalieFout::ItemUitgeleend);
        // One open loan and a maximum of 1: the stored count of 7 plays no part either way.
        QTest::newRow("maximum") << "PE001"
                                 << "BOEK-0001" << 1 << int(BalieFout::MaximumBereikt);
        // Zero means no loans at all, not no limit: Jan has 0 open loans and is refused.
        QTest::newRow("maximum 0") << "JA002"
                                   << "BOEK-0001" << 0 << int(BalieFout::MaximumBereikt);
    }
    void lenenGeweigerd()
    {
        QFETCH(QString, lid);
        QFETCH(QString, item);
        QFETCH(int, maximum);
        QFETCH(int, soort);
        // The fetched variable has the same name as the helper and hides it, hence this->.
        this->maximum(maximum);
        const QString voor = stand();
        const auto u = balie().leen(lid, item, vandaag);
        QVERIFY(!u);
        QCOMPARE(int(u.fout().soort), soort);
        QVERIFY(!u.fout().omschrijving.isEmpty());
        QCOMPARE(stand(), voor);
    }

    void eenOpenLeningZonderVlagTeltOokAlsUitgeleend()
    {
        // Clears only the flag on the item; the open loan row stays. A lending step that went by
        // the flag alone would give the DVD to Jan while Anna still has it.
        omg->sql("UPDATE tblBoeken SET Uitgeleend = 0 WHERE Nummer = 'DVDV-0001'");
        const auto u = balie().leen(QStringLiteral("JA002"), QStringLiteral("DVDV-0001"), vandaag);
        QVERIFY(!u);
        QCOMPARE(u.fout().soort, BalieFout::ItemUitgeleend);
    }

    void maximumGeeftHetAantalLeningen()
    {
        maximum(1);
        const auto u = balie().leen(QStringLiteral("PE001"), QStringLiteral("BOEK-0001"), vandaag);
        // One open loan against a maximum of 1 gives 1 here; taken from the member row it would be
        // 7.
        QCOMPARE(u.fout().aantal, 1);
    }

    void inleverenSluitPreciesDieLening()
    {
        const qint64 lening = id("Nummer = 'DVDV-0001'");
        omg->sql("UPDATE tblLeden SET Schuld = 1.5 WHERE Lidnummer = 'PE001'");
        // 25 days, 11 late at 1 a day, and half the price of 20 for the damage: added to the 1,5 owed.
        const auto i = balie().leverIn(lening, 2, vandaag);
        QVERIFY(i);
        QCOMPARE(i->item, QStringLiteral("DVDV-0001"));
        QCOMPARE(i->lid, QStringLiteral("PE001"));
        // Counted after closing: her only open loan is gone, so 0, where lowering the stored 7
        // would leave 6.
        QCOMPARE(i->aantalOntleend, 0);
        QCOMPARE(i->boetes.dagenTeLaat, 11);
        QCOMPARE(i->boetes.laat, 11.0);
        QCOMPARE(i->boetes.toestand, 10.0);
        QCOMPARE(i->schuld, 22.5);
        QCOMPARE(db("SELECT Ingeleverd FROM tblTransacties WHERE Nummer = 'DVDV-0001'"),
                 QStringLiteral("-1"));
        QCOMPARE(db("SELECT Uitgeleend FROM tblBoeken WHERE Nummer = 'DVDV-0001'"), QStringLiteral("0"));
        QCOMPARE(db("SELECT AantalOntleend || '|' || Schuld FROM tblLeden WHERE Lidnummer = 'PE001'"),
                 QStringLiteral("0|22.5"));
    }

    void eenOudeRijSluitNietDeLeningVanEenAnder()
    {
        // Lent to Anna, returned, lent to Jan: Anna's old row must not close Jan's loan.
        QVERIFY(balie().leen(QStringLiteral("PE001"), QStringLiteral("BOEK-0001"), vandaag.addDays(-3)));
        const qint64 oud = id("Nummer = 'BOEK-0001' AND Lidnummer = 'PE001'");
        QVERIFY(balie().leverIn(oud, 0, vandaag));
        QVERIFY(balie().leen(QStringLiteral("JA002"), QStringLiteral("BOEK-0001"), vandaag));
        const QString voor = stand();

        const auto gelezen = balie().openLening(oud);
        QVERIFY(!gelezen);
        QCOMPARE(gelezen.fout().soort, BalieFout::LeningIngeleverd);
        const auto i = balie().leverIn(oud, 3, vandaag);
        QVERIFY(!i);
        QCOMPARE(i.fout().soort, BalieFout::LeningIngeleverd);
        QCOMPARE(i.fout().omschrijving,
                 QStringLiteral("De uitlening van BOEK-0001 aan PE001 werd al ingeleverd."));
        QCOMPARE(stand(), voor);
        QCOMPARE(db("SELECT Ingeleverd FROM tblTransacties WHERE Lidnummer = 'JA002'"), QStringLiteral("0"));
    }

    void eenItemMetTweeOpenLeningenWordtNietBlindGesloten()
    {
        // An older file may hold two open rows for one item; neither is closed for the other's member.
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum) VALUES "
                 "('DVDV-0001','JA002','2026-12-10')");
        const QString voor = stand();
        // The row asked for is open and Anna's, yet the step refuses because Jan's row for the
        // same item is open too. The message names him, the member of the other row.
        const auto i = balie().leverIn(id("Nummer = 'DVDV-0001' AND Lidnummer = 'PE001'"), 0, vandaag);
        QVERIFY(!i);
        QCOMPARE(i.fout().soort, BalieFout::ItemBijAnder);
        QCOMPARE(i.fout().omschrijving, QStringLiteral("Het item DVDV-0001 is nu uitgeleend aan JA002."));
        QCOMPARE(stand(), voor);
    }

    void eenOnbekendeLening()
    {
        QCOMPARE(balie().leverIn(424242, 0, vandaag).fout().soort, BalieFout::LeningOnbekend);
        QCOMPARE(balie().openLening(424242).fout().soort, BalieFout::LeningOnbekend);
    }

    void openLeningLeestWatHetInleverenNodigHeeft()
    {
        omg->sql("UPDATE tblLeden SET Schuld = 1.5 WHERE Lidnummer = 'PE001'");
        const auto l = balie().openLening(id("Nummer = 'DVDV-0001'"));
        QVERIFY(l);
        QCOMPARE(l->item, QStringLiteral("DVDV-0001"));
        QCOMPARE(l->lid, QStringLiteral("PE001"));
        QCOMPARE(l->naamLid, QStringLiteral("Peeters Anna"));
        QCOMPARE(l->aard, QStringLiteral("DVD"));
        QCOMPARE(l->status, QStringLiteral("leerling"));
        QCOMPARE(l->uitleenDatum, QDate(2026, 11, 20));
        // The text stored with the member, still 7; openLening does not count, whereas leen and
        // leverIn do.
        QCOMPARE(l->aantalOntleend, QStringLiteral("7"));
        QCOMPARE(l->schuld, 1.5);
        QCOMPARE(l->aantal, QStringLiteral("1"));
        QCOMPARE(l->prijs, 20.0);
        QVERIFY(l->lidBestaat);
    }

    void hetItemVanEenVerwijderdLidKomtTerug()
    {
        // The member was deleted with the DVD on loan: the loan keeps the number.
        omg->sql("DELETE FROM tblLeden WHERE Lidnummer = 'PE001'");
        const char* leden = "SELECT group_concat(Lidnummer || ':' || ifnull(AantalOntleend, '-') || ':' || "
                            "ifnull(Schuld, '-') || ':' || Betaald, ' ') FROM tblLeden";
        const QString janssens = db(leden);
        const qint64 l = id("Nummer = 'DVDV-0001'");
        const auto gelezen = balie().openLening(l);
        QVERIFY(gelezen);
        QVERIFY(!gelezen->lidBestaat);
        QCOMPARE(gelezen->lid, QStringLiteral("PE001"));
        // Without a member row the count is empty text, not "0", and the debt is 0; the price
        // comes from the item and is still there.
        QCOMPARE(gelezen->aantalOntleend, QString());
        QCOMPARE(gelezen->schuld, 0.0);
        QCOMPARE(gelezen->prijs, 20.0);

        const auto i = balie().leverIn(l, 0, vandaag);
        // QVERIFY2 can build its message even when the check passes, so fout() is asked only if
        // the step failed.
        QVERIFY2(i, qPrintable(i ? QString() : i.fout().omschrijving));
        QVERIFY(!i->lidBestaat);
        QCOMPARE(i->lid, QStringLiteral("PE001"));
        QCOMPARE(i->aantalOntleend, 0);
        QCOMPARE(i->boetes.laat, 11.0); // worked out all the same: the desk may take the money
        QCOMPARE(db("SELECT Ingeleverd || '|' || Lidnummer FROM tblTransacties"), QStringLiteral("-1|PE001"));
        QCOMPARE(db("SELECT Uitgeleend FROM tblBoeken WHERE Nummer = 'DVDV-0001'"), QStringLiteral("0"));
        // No member row is made up, and the other member is untouched.
        QCOMPARE(db(leden), janssens);
        // The return itself works without a member, but a payment needs a member row to book on,
        // even for an amount of 0.
        QCOMPARE(balie().betaalBoete(QStringLiteral("PE001"), 0).fout().soort, BalieFout::LidOnbekend);
    }

    // The trigger makes one of the step's updates fail, on the item or on the member. As both
    // tables are tried for lending and for returning, one of the two rows fails after the other
    // update has been made, whatever their order.
    void eenMislukteStapSchrijftNiets_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("lenen");
        QTest::newRow("lenen, item") << "BEFORE UPDATE ON tblBoeken" << true;
        QTest::newRow("lenen, lid") << "BEFORE UPDATE ON tblLeden" << true;
        QTest::newRow("inleveren, lid") << "BEFORE UPDATE ON tblLeden" << false;
        QTest::newRow("inleveren, item") << "BEFORE UPDATE ON tblBoeken" << false;
    }
    void eenMislukteStapSchrijftNiets()
    {
        QFETCH(QString, trigger);
        QFETCH(bool, lenen);
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction open with the
        // earlier writes in it, so the unchanged stand() below shows that the engine rolls back
        // itself.
        omg->sql(QStringLiteral("CREATE TRIGGER weiger %1 BEGIN SELECT RAISE(ABORT, 'schijf vol'); END")
                     .arg(trigger));
        const QString voor = stand();
        BalieFout f;
        if (lenen)
            f = balie().leen(QStringLiteral("PE001"), QStringLiteral("BOEK-0001"), vandaag).fout();
        else
            f = balie().leverIn(id("Nummer = 'DVDV-0001'"), 2, vandaag).fout();
        QCOMPARE(f.soort, BalieFout::Database);
        QVERIFY(f.nummer != 0);
        QVERIFY(f.omschrijving.contains(QStringLiteral("schijf vol")));
        QCOMPARE(stand(), voor);
        // A transaction left open would make the next BEGIN on this connection fail and block the
        // steps that follow.
        QVERIFY(!Programma::verbinding().inTransactie());
    }

    void inleverenTeltTotDeGekozenDatum_data()
    {
        // The DVD was lent on 20 November: 14 days, then 1 a day for a leerling.
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("dagen");
        QTest::newRow("vandaag") << QDate(2026, 12, 15) << 11;
        QTest::newRow("gisteren in de bus") << QDate(2026, 12, 14) << 10;
        QTest::newRow("laatste dag") << QDate(2026, 12, 4) << 0;
        // A date before the loan gives a negative number of days, which must come out as 0 and not
        // as a credit.
        QTest::newRow("voor de uitlening") << QDate(2026, 11, 1) << 0;
    }
    void inleverenTeltTotDeGekozenDatum()
    {
        QFETCH(QDate, datum);
        QFETCH(int, dagen);
        const auto i = balie().leverIn(id("Nummer = 'DVDV-0001'"), 0, datum);
        QVERIFY(i);
        QCOMPARE(i->boetes.dagenTeLaat, dagen);
        // The debt started at 0 and damage 0 adds nothing, so it equals the days at 1 each. SQLite
        // writes a REAL with a decimal, so 11 days read as "11.0".
        QCOMPARE(db("SELECT Schuld FROM tblLeden WHERE Lidnummer = 'PE001'"), QString::number(dagen) + ".0");
    }

    void lidgeldBetalen_data()
    {
        // What the payment does follows from the row as it is now, on 15 December 2026.
        QTest::addColumn<bool>("betaald2");
        QTest::addColumn<QString>("verloopt");
        QTest::addColumn<QString>("daarna");
        // With the fee unpaid, paying only sets Betaald2; it buys no new year.
        QTest::newRow("nog niet betaald: de datum blijft") << false << "2027-06-01"
                                                           << "-1|2027-06-01";
        // One payment settles one thing: the date is past, but the open fee goes first, so the
        // member stays expired and the renewal is a second payment.
        QTest::newRow("nog niet betaald en verlopen: eerst betaald") << false << "2026-11-01"
                                                                     << "-1|2026-11-01";
        // The year is counted from the old date, not from today, which would give 2027-12-15.
        QTest::newRow("te vernieuwen: een lidgeldjaar later") << true << "2026-11-01"
                                                              << "-1|2027-11-01";
        // 10 November 2025 plus one year is 10 November 2026, still before today: a payment adds
        // one year, not as many as are needed to catch up.
        QTest::newRow("400 dagen achter: nog steeds te vernieuwen") << true << "2025-11-10"
                                                                    << "-1|2026-11-10";
    }
    void lidgeldBetalen()
    {
        QFETCH(bool, betaald2);
        QFETCH(QString, verloopt);
        QFETCH(QString, daarna);
        omg->sql(QStringLiteral(
                     "UPDATE tblLeden SET Betaald2 = %1, DatumVerlopen = '%2' WHERE Lidnummer = 'JA002'")
                     .arg(betaald2 ? -1 : 0)
                     .arg(verloopt));
        const auto s = balie().betaalLidgeld(QStringLiteral("JA002"), vandaag);
        QVERIFY(s);
        QVERIFY(s->betaald2);
        QCOMPARE(s->lidgeld, 5.0);
        QCOMPARE(db("SELECT Betaald2 || '|' || DatumVerlopen FROM tblLeden WHERE Lidnummer = 'JA002'"),
                 daarna);
        // The cash book has the fee, at the desk's clock.
        QCOMPARE(db("SELECT group_concat(Tijdstip || '|' || Lidnummer || '|' || NaamLid || '|' || Soort || '|' || "
                    "Bedrag, ' # ') FROM tblBetalingen"),
                 QStringLiteral("2026-12-15 10:45:00|JA002|Janssens Jan|Lidgeld|5.0"));
    }

    void lidgeldInOrdeWordtNietNogEensBetaald()
    {
        // Paid at another desk meanwhile, or a member who pays no fee: nothing is written.
        omg->sql("UPDATE tblLeden SET Betaald2 = -1, DatumVerlopen = '2027-06-01' WHERE Lidnummer = 'JA002'");
        const QString voor = stand();
        // Jan's fee is paid and his date not yet past. Without this refusal a second desk would
        // move the date to 2028-06-01 and book the 5 again.
        QCOMPARE(balie().betaalLidgeld(QStringLiteral("JA002"), vandaag).fout().soort,
                 BalieFout::NietsVerschuldigd);
        QCOMPARE(balie().betaalLidgeld(QStringLiteral("PE001"), vandaag).fout().soort,
                 BalieFout::NietsVerschuldigd);
        QCOMPARE(balie().betaalLidgeld(QStringLiteral("XX999"), vandaag).fout().soort,
                 BalieFout::LidOnbekend);
        QCOMPARE(stand(), voor);
    }

    void boeteBetalen_data()
    {
        QTest::addColumn<double>("ontvangen");
        QTest::addColumn<QString>("daarna");
        QTest::addColumn<double>("nogTeBetalen");
        QTest::addColumn<QString>("kasboek"); // what the desk keeps: never the change given back
        QTest::newRow("een deel") << 1.25 << "2.25|0" << 2.25 << "Boete|1.25";
        QTest::newRow("alles") << 3.5 << "0.0|-1" << 0.0 << "Boete|3.5";
        // Of the 5 received 1.5 goes back: the debt stops at 0 and the cash book gets 3.5.
        QTest::newRow("te veel: geen wisselgeld") << 5.0 << "0.0|-1" << 0.0 << "Boete|3.5";
        // Zero is accepted while there is a debt, but leaves no row in the cash book.
        QTest::newRow("niets") << 0.0 << "3.5|0" << 3.5 << "";
    }
    void boeteBetalen()
    {
        QFETCH(double, ontvangen);
        QFETCH(QString, daarna);
        QFETCH(double, nogTeBetalen);
        QFETCH(QString, kasboek);
        omg->sql("UPDATE tblLeden SET Schuld = 3.5 WHERE Lidnummer = 'JA002'");
        const auto b = balie().betaalBoete(QStringLiteral("JA002"), ontvangen);
        QVERIFY(b);
        QCOMPARE(b->schuldVoor, 3.5);
        QCOMPARE(b->nogTeBetalen, nogTeBetalen);
        QCOMPARE(db("SELECT Schuld || '|' || Betaald FROM tblLeden WHERE Lidnummer = 'JA002'"), daarna);
        QCOMPARE(db("SELECT ifnull(group_concat(Soort || '|' || Bedrag), '') FROM tblBetalingen WHERE "
                    "Lidnummer = 'JA002'"),
                 kasboek);
    }

    void boeteBetalenGeweigerd()
    {
        omg->sql("UPDATE tblLeden SET Schuld = 2 WHERE Lidnummer = 'JA002'");
        const QString voor = stand();
        // A negative amount is refused as such: subtracted from the debt of 2 it would raise it to
        // 3.
        QCOMPARE(balie().betaalBoete(QStringLiteral("JA002"), -1).fout().soort, BalieFout::BedragOngeldig);
        QCOMPARE(balie().betaalBoete(QStringLiteral("PE001"), 1).fout().soort, BalieFout::NietsVerschuldigd);
        QCOMPARE(stand(), voor);
    }

    void wieHeeftHetItem_data()
    {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<QString>("lid"); // empty: not on loan
        QTest::newRow("zoals opgeslagen") << "DVDV-0001"
                                          << "PE001";
        // The typed number is matched apart from case and dash; a plain comparison with the stored
        // one would find nothing here.
        QTest::newRow("kleine letters zonder streepje") << "dvdv0001"
                                                        << "PE001";
        // An item on the shelf and one that does not exist give the same empty answer; this lookup
        // does not tell them apart.
        QTest::newRow("aanwezig") << "BOEK-0001"
                                  << "";
        QTest::newRow("onbekend") << "XXXX-0009"
                                  << "";
    }
    void wieHeeftHetItem()
    {
        QFETCH(QString, getypt);
        QFETCH(QString, lid);
        const auto l = balie().openLeningVanItem(getypt);
        QCOMPARE(bool(l), !lid.isEmpty());
        if (l) {
            QCOMPARE(l->lid, lid);
            QCOMPARE(l->item, QStringLiteral("DVDV-0001"));
            QCOMPARE(l->naamLid, QStringLiteral("Peeters Anna"));
        }
    }

    void lidVoorDeBalie()
    {
        // Two open loans, one lent 15 days ago (late), one today; the stored count of 7 plays no part.
        omg->sql("UPDATE tblLeden SET Schuld = 1.5 WHERE Lidnummer = 'PE001';"
                 "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum) VALUES "
                 "('BOEK-0002','PE001','2026-12-15'), ('CDCD-0001','PE001','2026-12-01')");
        const auto l = balie().lid(QStringLiteral("PE001"), vandaag);
        QVERIFY(l);
        QCOMPARE(l->naam, QStringLiteral("Peeters Anna"));
        QCOMPARE(l->aantalOntleend, 3);
        // Only the DVD of 20 November is late. The CD lent on 1 December is at exactly 14 days,
        // its last day, and the book went out today.
        QCOMPARE(l->aantalTeLaat, 1);
        QCOMPARE(l->schuld, 1.5);
        QCOMPARE(balie().lid(QStringLiteral("XX999"), vandaag).fout().soort, BalieFout::LidOnbekend);
    }

    void lijstVanOpenLeningenHeeftDeNamenVanZijnKolommen()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::OpenOntleningen, {}, Recordset::AlleenLezen);
        QStringList namen;
        for (int k = 0; k < rs.kolomAantal(); ++k)
            namen << rs.kolomNaam(k);
        // The fields are read by name below, and SQLite promises a column's name only where the
        // query gives one with AS, so the names are checked in full and in order.
        QCOMPARE(namen, (QStringList{"Nummer", "Lidnummer", "Titel", "Ontlener", "UitleenDatum"}));
        QCOMPARE(rs.tekst(QStringLiteral("Nummer")), QStringLiteral("DVDV-0001"));
        // First name first here, while the loan row stores "Peeters Anna".
        QCOMPARE(rs.tekst(QStringLiteral("Ontlener")), QStringLiteral("Anna Peeters"));
    }
};

QTEST_MAIN(TstBalie)
#include "tst_balie.moc"
