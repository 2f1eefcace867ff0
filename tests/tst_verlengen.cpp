// Renewing loans at the desk, without a window: the engine's rules on a real library file, "renew
// all" with a mix of loans, a second desk writing between a pick and the renewal, and the late fine
// of a renewed loan.
#include "circulation/balie.h"
#include "circulation/inleversessie.h"
#include "data/bestandsopslag.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/verbinding.h"
#include "services/klok.h"
#include "support/testomgeving.h"

#include <QTest>

// Puts loans in a temporary library file, renews them through Balie or InleverSessie, and checks
// both the answer and what tblTransacties holds afterwards. init fixes the clock on 15 December
// 2026 and stores a period of 14 days, so a renewal that succeeds on that day runs until 29
// December 2026. leen writes the loans by SQL, lening finds the rowid the engine asks for, and rij
// and leningen read the result back past the engine. Tests of refusals compare the rows with a
// snapshot or a fixed text. QTest runs init and cleanup around every data row too, so no loan
// carries over.
class TstVerlengen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // leen repeats this day as a literal in its SQL and the expected dates are written out in
    // full, so a change here has to be made there as well.
    const QDate vandaag{2026, 12, 15};

    QString db(const QString& sql) { return omg->waarde(sql); }
    // A new desk for each call, over the program's shared storage and settings, so a later step
    // cannot lean on anything an earlier Balie object held.
    Balie balie() { return Balie(Programma::opslag(), Programma::instellingen()); }
    // Finds a loan only while it is out: Ingeleverd is 0 until the return and -1 after it. Ask for
    // the rowid before the item comes back.
    qint64 lening(const char* item)
    {
        return db(QStringLiteral("SELECT rowid FROM tblTransacties WHERE Nummer = '%1' AND Ingeleverd = 0")
                      .arg(QLatin1String(item)))
            .toLongLong();
    }
    // A BOEK lent to `lid`, due back `terug` days from today (none stored when null), renewed `verlengd`
    // times.
    void leen(const QString& item, const QString& lid, std::optional<int> terug, int verlengd = 0)
    {
        // OR IGNORE lets a second loan to the same member keep the row that is there, while the
        // UPDATE counts it. The first arg call fills %1, %2 and %3 in one go, which leaves %4 for
        // verlengd. With terug 4 the due date becomes date('2026-12-15','4 days'), 19 December;
        // the day of lending is 5 December whatever terug says.
        omg->sql(
            QStringLiteral(
                "INSERT OR IGNORE INTO tblLeden (Lidnummer, Naam, Voornaam, Status, AantalOntleend) VALUES "
                "('%1','Naam%1','Voor','leerling',0);"
                "UPDATE tblLeden SET AantalOntleend = AantalOntleend + 1 WHERE Lidnummer = '%1';"
                "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend) VALUES "
                "('%2','Titel %2','BOEK',10,-1);"
                "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, Verlengd, NaamLid, "
                "Titel, Aard, Status) VALUES ('%2','%1',date('2026-12-15','-10 days'),%3,%4,'Naam%1 Voor',"
                "'Titel %2','BOEK','leerling')")
                .arg(lid, item,
                     terug ? QStringLiteral("date('2026-12-15','%1 days')").arg(*terug)
                           : QStringLiteral("NULL"))
                .arg(verlengd));
    }
    QString rij(const char* item)
    {
        // In SQL, joining text to NULL gives NULL, so without ifnull a loan with no due date would
        // lose its renewal count as well. Returned loans are not filtered out, so the tests give
        // an item one loan.
        return db(
            QStringLiteral("SELECT ifnull(DatumTerug, '-') || '|' || Verlengd FROM tblTransacties WHERE "
                           "Nummer = '%1'")
                .arg(QLatin1String(item)));
    }
    // Every loan as the file holds it, to see that a refusal wrote nothing.
    QString leningen()
    {
        // group_concat skips NULL, so without ifnull a loan with no due date would drop out of the
        // snapshot unnoticed.
        return db(
            "SELECT group_concat(Nummer || ':' || Ingeleverd || ':' || ifnull(DatumTerug, '-') || ':' || "
            "Verlengd, ' ') FROM tblTransacties");
    }

private slots:
    void init()
    {
        Klok::zet(vandaag);
        omg = std::make_unique<TestOmgeving>();
        // 14 days, 0,1 a day for a late book, paid by pupils; at most 2 renewals.
        omg->sql("UPDATE tblInstellingen SET Termijn = 14, Boete = 0.1, BoeteTB1 = 1, MaxVerlengingen = 2");
        // Opened after the settings are written. A test that changes tblInstellingen later calls
        // herlaadInstellingen to have the program read them again.
        omg->openVerbinding();
    }
    void cleanup()
    {
        // The clock belongs to the whole program: without the restore below, the fixed day would
        // outlive the test.
        omg.reset();
        Klok::herstel();
    }

    void verlengen_data()
    {
        QTest::addColumn<int>("terug"); // due back this many days from today; -99: none stored
        QTest::addColumn<int>("verlengd");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("na");      // DatumTerug|Verlengd afterwards
        QTest::addColumn<QString>("melding"); // the refusal; empty: renewed
        // The new period counts from the day of renewal, not from the old due date: 15 December
        // plus 14 days. A loan due on the 20th also gets the 29th, not 3 January.
        const QString nieuw = QStringLiteral("2026-12-29|");
        QTest::newRow("op tijd") << 5 << 0 << 2 << nieuw + "1"
                                 << "";
        // The due date itself is still on time; a loan is late from the day after.
        QTest::newRow("vandaag terug") << 0 << 0 << 2 << nieuw + "1"
                                       << "";
        QTest::newRow("tweede verlenging") << 3 << 1 << 2 << nieuw + "2"
                                           << "";
        // A loan without a due date does not count as late, and the renewal gives it one.
        QTest::newRow("zonder opgeslagen vervaldatum") << -99 << 0 << 2 << nieuw + "1"
                                                       << "";
        QTest::newRow("een dag te laat")
            << -1 << 0 << 2 << "2026-12-14|0"
            << "Het item BOEK-0001 is te laat (in te leveren op 14/12/2026) en kan niet verlengd worden: "
               "het moet eerst ingeleverd en de boete betaald worden.";
        // Late says what to do first, also when no renewal is left.
        QTest::newRow("te laat en op het maximum")
            << -3 << 2 << 2 << "2026-12-12|2"
            << "Het item BOEK-0001 is te laat (in te leveren op 12/12/2026) en kan niet verlengd worden: "
               "het moet eerst ingeleverd en de boete betaald worden.";
        // Due on 20 December, so only the count of 2 against a maximum of 2 can refuse it.
        QTest::newRow("het maximum")
            << 5 << 2 << 2 << "2026-12-20|2"
            << "Het item BOEK-0001 werd al 2 keer verlengd: het maximum aantal verlengingen is 2.";
        // Nothing was renewed yet, so this text leaves out how often and names just the maximum.
        QTest::newRow("maximum 0")
            << 5 << 0 << 0 << "2026-12-20|0"
            << "Het item BOEK-0001 kan niet verlengd worden: het maximum aantal verlengingen is 0.";
        // The count can lie above the maximum, here 2 against 1, so a test for equality in the
        // engine would let this loan through.
        QTest::newRow("maximum verlaagd sinds de verlengingen")
            << 5 << 2 << 1 << "2026-12-20|2"
            << "Het item BOEK-0001 werd al 2 keer verlengd: het maximum aantal verlengingen is 1.";
        // Today plus 14 days is the date already stored. The renewal would gain nothing, so it is
        // refused and the count stays 1.
        QTest::newRow("vandaag al verlengd")
            << 14 << 1 << 2 << "2026-12-29|1"
            << "Het item BOEK-0001 moet pas op 29/12/2026 terug: verlengen maakt de termijn niet langer.";
        // Due 20 days from today, on 4 January: a renewal until 29 December would take six days
        // away.
        QTest::newRow("termijn ingekort sinds het lenen")
            << 20 << 0 << 2 << "2027-01-04|0"
            << "Het item BOEK-0001 moet pas op 04/01/2027 terug: verlengen maakt de termijn niet langer.";
    }
    void verlengen()
    {
        QFETCH(int, terug);
        QFETCH(int, verlengd);
        QFETCH(int, maximum);
        QFETCH(QString, na);
        QFETCH(QString, melding);
        // The column is a plain int, so -99 stands for "no date" and is turned into nullopt here,
        // which leen stores as NULL.
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("PE001"),
             terug == -99 ? std::nullopt : std::optional<int>(terug), verlengd);
        // The maximum as the settings screen holds it, also before it is saved.
        Programma::instellingen().zetBewerking(QStringLiteral("MaxVerlengingen"), QString::number(maximum));
        const auto v = balie().verleng(lening("BOEK-0001"), vandaag);
        // Checked for both outcomes and before the answer, so a refusal that still wrote something
        // fails here.
        QCOMPARE(rij("BOEK-0001"), na);
        if (melding.isEmpty()) {
            QVERIFY(v);
            QCOMPARE(v->datumTerug, QDate(2026, 12, 29));
            QCOMPARE(v->verlengd, verlengd + 1);
            QCOMPARE(v->item, QStringLiteral("BOEK-0001"));
        } else {
            QVERIFY(!v);
            QCOMPARE(v.fout().omschrijving, melding);
        }
    }

    void allesVerlengenMetEenMengeling()
    {
        // Anna: on time, late, at the maximum, due today, and one returned long ago; Jan: on time.
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("PE001"), 4);
        leen(QStringLiteral("BOEK-0002"), QStringLiteral("PE001"), -2);
        leen(QStringLiteral("BOEK-0003"), QStringLiteral("PE001"), 6, 2);
        leen(QStringLiteral("BOEK-0004"), QStringLiteral("PE001"), 0, 1);
        leen(QStringLiteral("BOEK-0005"), QStringLiteral("PE001"), -40);
        leen(QStringLiteral("BOEK-0006"), QStringLiteral("JA002"), 4);
        // leen makes open loans only, so the return is written afterwards. Left open, this loan,
        // due on 5 November, would be a third refusal.
        omg->sql("UPDATE tblTransacties SET Ingeleverd = -1 WHERE Nummer = 'BOEK-0005'");

        const auto a = balie().verlengAlles(QStringLiteral("PE001"), vandaag);
        QVERIFY(a);
        // The four open loans of PE001 fall into two lists, and the returned one is in neither.
        // BOEK-0004 is due today and has one renewal left, which takes it to 2.
        QCOMPARE(a->verlengd.size(), 2);
        QCOMPARE(a->verlengd[0].item, QStringLiteral("BOEK-0001"));
        QCOMPARE(a->verlengd[1].item, QStringLiteral("BOEK-0004"));
        QCOMPARE(a->verlengd[1].verlengd, 2);
        QCOMPARE(a->geweigerd.size(), 2);
        QCOMPARE(a->geweigerd[0].reden.soort, Weigering::LeningTeLaat);
        QCOMPARE(a->geweigerd[1].reden.soort, Weigering::MaxVerlengd);
        // The refused loans keep their dates, 13 and 21 December, and the loan of JA002 stays at
        // 19 December because just one member was asked for.
        QCOMPARE(leningen(), QStringLiteral("BOEK-0001:0:2026-12-29:1 BOEK-0002:0:2026-12-13:0 "
                                            "BOEK-0003:0:2026-12-21:2 BOEK-0004:0:2026-12-29:2 "
                                            "BOEK-0005:-1:2026-11-05:0 BOEK-0006:0:2026-12-19:0"));
        QCOMPARE(a->samenvatting(),
                 QStringLiteral(
                     "2 items van PE001 (NaamPE001 Voor) werden verlengd tot 29/12/2026 :\n"
                     "   BOEK-0001  Titel BOEK-0001\n"
                     "   BOEK-0004  Titel BOEK-0004\n"
                     "\n"
                     "Niet verlengd (2 items) :\n"
                     "   Het item BOEK-0002 is te laat (in te leveren op 13/12/2026) en kan niet "
                     "verlengd worden: het moet eerst ingeleverd en de boete betaald worden.\n"
                     "   Het item BOEK-0003 werd al 2 keer verlengd: het maximum aantal verlengingen is 2."));

        // Again the same day: nothing left to renew, and each loan says why.
        const auto nogEens = balie().verlengAlles(QStringLiteral("PE001"), vandaag);
        // A request in which every loan is refused still succeeds: the reasons are in geweigerd.
        // It fails as a whole when the member is unknown or has nothing out, as in
        // allesVerlengenGeweigerd.
        QVERIFY(nogEens);
        QVERIFY(nogEens->verlengd.isEmpty());
        // BOEK-0001 and BOEK-0004 are due on the 29th by now and have joined the late loan and the
        // one at its maximum.
        QCOMPARE(nogEens->geweigerd.size(), 4);
        QVERIFY(nogEens->samenvatting().startsWith(QStringLiteral(
            "Geen enkel item van PE001 (NaamPE001 Voor) werd verlengd :\n   Het item BOEK-0001 "
            "moet pas op 29/12/2026 terug")));
    }

    void allesVerlengenGeweigerd_data()
    {
        QTest::addColumn<QString>("lid");
        QTest::addColumn<int>("soort");
        QTest::addColumn<QString>("melding");
        QTest::newRow("onbekend lid")
            << "XX999" << int(Weigering::LidOnbekend) << "Het lid XX999 bestaat niet meer.";
        // JA002 is a known member with a loan on file, but it has been returned, so the reason
        // differs from that for an unknown member.
        QTest::newRow("alles ingeleverd")
            << "JA002" << int(Weigering::LeningOnbekend) << "Het lid JA002 heeft geen items ontleend.";
    }
    void allesVerlengenGeweigerd()
    {
        QFETCH(QString, lid);
        QFETCH(int, soort);
        QFETCH(QString, melding);
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("PE001"), 4);
        leen(QStringLiteral("BOEK-0002"), QStringLiteral("JA002"), 4);
        omg->sql("UPDATE tblTransacties SET Ingeleverd = -1 WHERE Lidnummer = 'JA002'");
        // Taken after the return above is written, so a difference later on can come only from
        // verlengAlles.
        const QString voor = leningen();
        const auto a = balie().verlengAlles(lid, vandaag);
        QVERIFY(!a);
        QCOMPARE(int(a.fout().soort), soort);
        QCOMPARE(a.fout().omschrijving, melding);
        QCOMPARE(leningen(), voor);
    }

    void eenVerwijderdLidVerlengtNiet()
    {
        // The item of a member deleted since can only come back.
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("PE001"), 4);
        // The loan row stays behind, open and with the number PE001, so lening still finds it.
        omg->sql("DELETE FROM tblLeden");
        const QString voor = leningen();
        const auto v = balie().verleng(lening("BOEK-0001"), vandaag);
        QVERIFY(!v);
        QCOMPARE(v.fout().soort, Weigering::LidOnbekend);
        QCOMPARE(v.fout().omschrijving,
                 QStringLiteral("Het lid PE001 bestaat niet meer: het item kan alleen ingeleverd worden."));
        // Renewing everything for the deleted member fails for the same reason as the single loan.
        QCOMPARE(balie().verlengAlles(QStringLiteral("PE001"), vandaag).fout().soort, Weigering::LidOnbekend);
        QCOMPARE(leningen(), voor);
    }

    void eenFoutVanHetBestandVerlengtNiets()
    {
        // The file refuses the second of two renewals: the first is not kept either.
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("PE001"), 4);
        leen(QStringLiteral("BOEK-0002"), QStringLiteral("PE001"), 4);
        // RAISE(ABORT) undoes the failing statement but leaves an open transaction and its earlier
        // changes in place. An update of BOEK-0001 made before it disappears only if the engine
        // rolls the whole batch back.
        omg->sql("CREATE TRIGGER weiger BEFORE UPDATE ON tblTransacties WHEN NEW.Nummer = 'BOEK-0002' "
                 "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END");
        const QString voor = leningen();
        const auto a = balie().verlengAlles(QStringLiteral("PE001"), vandaag);
        QVERIFY(!a);
        QCOMPARE(a.fout().soort, Weigering::Database);
        QCOMPARE(leningen(), voor);
    }

    // --- The returning session ---

    void deSessieToontDeVerlenging()
    {
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("PE001"), 4);
        omg->sql("UPDATE tblInstellingen SET Naam = 'Schoolbib'");
        // The receipt takes the library's name from the loaded settings, so the new name has to be
        // read in before the session starts.
        omg->herlaadInstellingen();
        InleverSessie s(Programma::opslag(), Programma::instellingen());
        s.kiesLening(*s.leesLening(lening("BOEK-0001")));
        QCOMPARE(s.vervaldatum(), QDate(2026, 12, 19));
        const auto v = s.verleng();
        QVERIFY(v);
        // The session moves on by itself: its due date and count are the renewed ones, without the
        // loan being picked again.
        QCOMPARE(s.stap(), InleverSessie::Verlengd);
        QCOMPARE(s.vervaldatum(), QDate(2026, 12, 29));
        QCOMPARE(s.lening()->verlengd, 1);
        QCOMPARE(s.totaal(), 0.0);
        // Below the library's heading, which every receipt shares.
        QCOMPARE(s.verlengBon().mid(8),
                 (QStringList{"      NaamPE001 Voor", "      verlengde op 15/12/2026", "",
                              "      BOEK-0001  Titel BOEK-0001", "      in te leveren op 29/12/2026",
                              "      " + QString(64, '-'), "      De bovenstaande items werden verlengd.",
                              "      " + QString(64, '-')}));
        // The name is in the first eight lines, the part that mid(8) skips above.
        QCOMPARE(s.verlengBon().at(3), QStringLiteral("      Schoolbib"));
        // Renewed: it is no longer the loan to return; a second renewal is not offered.
        QVERIFY(!s.leverIn());
        QVERIFY(!s.verleng());
        // Still renewed once: the second attempt wrote nothing.
        QCOMPARE(rij("BOEK-0001"), QStringLiteral("2026-12-29|1"));
    }

    void allesVerlengenVanuitDeSessie()
    {
        // The loan shown is renewed with the others; the receipt lists every renewed item.
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("PE001"), 4);
        leen(QStringLiteral("BOEK-0002"), QStringLiteral("PE001"), -1);
        leen(QStringLiteral("BOEK-0003"), QStringLiteral("PE001"), 2);
        InleverSessie s(Programma::opslag(), Programma::instellingen());
        QVERIFY(!s.kanAllesVerlengen()); // no member yet
        // The loan picked is not the member's first, so the date checked below has to belong to
        // the loan shown.
        s.kiesLening(*s.leesLening(lening("BOEK-0003")));
        QVERIFY(s.kanAllesVerlengen());
        const auto a = s.verlengAlles();
        QVERIFY(a);
        // BOEK-0002 was due yesterday, 14 December, and is refused; the other two are renewed.
        QCOMPARE(a->verlengd.size(), 2);
        QCOMPARE(s.stap(), InleverSessie::Verlengd);
        QCOMPARE(s.vervaldatum(), QDate(2026, 12, 29));
        // Joined into one text, so that a single search covers an item's line and the date on the
        // line under it.
        const QString bon = s.verlengBon().join(QLatin1Char('\n'));
        QVERIFY2(
            bon.contains(QStringLiteral("BOEK-0001  Titel BOEK-0001\n      in te leveren op 29/12/2026")),
            qPrintable(bon));
        QVERIFY(
            bon.contains(QStringLiteral("BOEK-0003  Titel BOEK-0003\n      in te leveren op 29/12/2026")));
        QVERIFY(!bon.contains(QStringLiteral("BOEK-0002")));
    }

    void eenTweedeBalieTussenKiezenEnVerlengen_data()
    {
        // After a return there is no open loan left to show and the session goes back to Leeg.
        // After a renewal the loan stays picked.
        QTest::addColumn<bool>("inleveren"); // the other desk returns the loan; otherwise renews it
        QTest::addColumn<int>("soort");
        QTest::addColumn<int>("stap");
        QTest::addColumn<QString>("na");
        QTest::newRow("ingeleverd") << true << int(Weigering::LeningIngeleverd) << int(InleverSessie::Leeg)
                                    << "-1:2026-12-19:0";
        // The other desk has already moved the loan to the 29th. Renewing again would give the
        // same date, so the count stays 1 and does not become 2.
        QTest::newRow("al verlengd") << false << int(Weigering::NietLanger) << int(InleverSessie::Gekozen)
                                     << "0:2026-12-29:1";
    }
    void eenTweedeBalieTussenKiezenEnVerlengen()
    {
        QFETCH(bool, inleveren);
        QFETCH(int, soort);
        QFETCH(int, stap);
        QFETCH(QString, na);
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("PE001"), 4);
        InleverSessie s(Programma::opslag(), Programma::instellingen());
        // Picked before the other desk writes, so the session now holds the old state: due on 19
        // December and not renewed.
        s.kiesLening(*s.leesLening(lening("BOEK-0001")));

        // The other desk has a connection, settings and storage of its own on the same file. They
        // are declared in the order in which one is built from the other, so the connection is the
        // last to be destroyed.
        Verbinding tweede;
        QVERIFY(tweede.open(omg->database()));
        Instellingen tweedeInst;
        tweedeInst.laad(tweede);
        BestandsOpslag tweedeOpslag(tweede);
        Balie anderen(tweedeOpslag, tweedeInst);
        // bool() gives both branches one type. The other desk has to succeed, or there would be no
        // conflict to test.
        QVERIFY(inleveren ? bool(anderen.leverIn(lening("BOEK-0001"), 0, vandaag))
                          : bool(anderen.verleng(lening("BOEK-0001"), vandaag)));

        // The refusal has to come from the file as it is now; by what the session read earlier,
        // this renewal was allowed.
        const auto v = s.verleng();
        QVERIFY(!v);
        QCOMPARE(int(v.fout().soort), soort);
        QCOMPARE(int(s.stap()), stap);
        // The screen shows what the file holds now: renewed once, due back on the 29th.
        if (!inleveren) {
            QCOMPARE(s.lening()->verlengd, 1);
            QCOMPARE(s.vervaldatum(), QDate(2026, 12, 29));
        }
        QCOMPARE(db("SELECT Ingeleverd || ':' || DatumTerug || ':' || Verlengd FROM tblTransacties"), na);
    }

    void deBoeteNaEenVerlenging_data()
    {
        QTest::addColumn<QDate>("terug"); // the day it comes back
        QTest::addColumn<int>("teLaat");
        QTest::addColumn<double>("boete");
        // Lent on 5 December, due on the 19th; renewed today until the 29th.
        QTest::newRow("op de nieuwe vervaldatum") << QDate(2026, 12, 29) << 0 << 0.0;
        // Five days after the old due date of the 19th: if that date still counted, the fine would
        // be 0.5.
        QTest::newRow("na de oude, voor de nieuwe") << QDate(2026, 12, 24) << 0 << 0.0;
        // From 29 December to 2 January is 4 days, at 0.1 a day.
        QTest::newRow("vier dagen na de nieuwe") << QDate(2027, 1, 2) << 4 << 0.4;
    }
    void deBoeteNaEenVerlenging()
    {
        QFETCH(QDate, terug);
        QFETCH(int, teLaat);
        QFETCH(double, boete);
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("PE001"), 4);
        QVERIFY(balie().verleng(lening("BOEK-0001"), vandaag));
        // Only the days after the new due date count, also once the loan period has changed.
        omg->sql("UPDATE tblInstellingen SET Termijn = 7");
        // With a period of 7 days, a due date worked out again from 5 December would be the 12th
        // and make every row late. The stored date has to decide.
        omg->herlaadInstellingen();
        const auto l = balie().openLening(lening("BOEK-0001"));
        // The fine shown beforehand and the one booked on return, just below, have to count the
        // same number of days.
        QCOMPARE(balie().boetes(*l, 0, terug).dagenTeLaat, teLaat);
        const auto i = balie().leverIn(lening("BOEK-0001"), 0, terug);
        QVERIFY(i);
        QCOMPARE(i->boetes.dagenTeLaat, teLaat);
        // QCOMPARE compares doubles with a small tolerance, so 4 times 0.1 may differ from 0.4 in
        // the last bits.
        QCOMPARE(i->boetes.laat, boete);
        // leen sets no debt, so what the member owes is this fine alone.
        QCOMPARE(db("SELECT Schuld FROM tblLeden").toDouble(), boete);
    }
};

// Runs without a GUI application, so a test that needs a widget does not belong here.
QTEST_GUILESS_MAIN(TstVerlengen)
#include "tst_verlengen.moc"
