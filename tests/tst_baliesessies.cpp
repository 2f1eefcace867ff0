// The lending and returning sessions without a window: the desk's rules and running figures, on a
// real library file, with a second desk writing to the same file between a pick and its write.
#include "circulation/inleversessie.h"
#include "circulation/uitleensessie.h"
#include "data/bestandsopslag.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "services/klok.h"
#include "storage/pgopslag.h"
#include "storage/pgverbinding.h"
#include "support/serverkopie.h"
#include "support/testomgeving.h"

#include <QSignalSpy>
#include <QTest>

// Each case gets its own test environment from init(), with the clock and the fine settings fixed,
// so that expected amounts can be worked out by hand. A case puts rows in with leen() or plain
// SQL, takes a session from pick to write, and compares what the call returned, what the session
// shows and what the database holds. Another desk's change comes in between, as direct SQL or
// through a Balie on a second connection. Sessions pick by rowid, so rows must be inserted before
// they are looked up.
class TstBalieSessies : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;
    // The same date is written out in the SQL of leen() and in many expected values, so changing
    // it here alone shifts every loan's age and breaks the figures below.
    const QDate vandaag{2026, 12, 15};

    QString db(const QString& sql) { return omg->waarde(sql); }
    Opslag& v() { return Programma::opslag(); }
    Instellingen& inst() { return Programma::instellingen(); }
    // Text that is not a number converts to 0, so a condition that matches no row gives id 0 here
    // rather than an error.
    qint64 rij(const QString& tabel, const QString& waar)
    {
        return db(QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(tabel, waar)).toLongLong();
    }
    qint64 lid(const char* nummer)
    {
        return rij(QStringLiteral("tblLeden"), QStringLiteral("Lidnummer = '%1'").arg(QLatin1String(nummer)));
    }
    qint64 item(const char* nummer)
    {
        return rij(QStringLiteral("tblBoeken"), QStringLiteral("Nummer = '%1'").arg(QLatin1String(nummer)));
    }
    // Looks at open loans only: once an item is returned its loan can no longer be found this way,
    // so the id must be fetched before the return.
    qint64 lening(const char* item)
    {
        return rij(QStringLiteral("tblTransacties"),
                   QStringLiteral("Nummer = '%1' AND Ingeleverd = 0").arg(QLatin1String(item)));
    }
    // A loan of `item` (kind, price) to `lid` (status), lent `dagen` days before today.
    void leen(const QString& item, const QString& aard, double prijs, const QString& lid,
              const QString& status, int dagen)
    {
        // The four texts go in with one arg() call, which fills %1 to %4 together; the price then
        // takes %5 and the day shift %6. The sign is turned, so 20 days becomes '-20 days' and a
        // negative `dagen` gives a loan dated after today. OR IGNORE keeps a member who is already
        // there, so a second loan for the same member leaves name, status and debt alone.
        // AantalOntleend is not raised, so the stored count can differ from the open loans.
        omg->sql(
            QStringLiteral("INSERT OR IGNORE INTO tblLeden (Lidnummer, Naam, Voornaam, Status) VALUES "
                           "('%1','Naam%1','Voor','%2');"
                           "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend) VALUES "
                           "('%3','Titel %3','%4',%5,-1);"
                           "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, NaamLid, Titel, "
                           "Aard, Status) VALUES ('%3','%1',date('2026-12-15','%6 days'),'Naam%1 Voor',"
                           "'Titel %3','%4','%2')")
                .arg(lid, status, item, aard)
                .arg(prijs)
                .arg(-dagen));
    }
    // A visit at both desks, every figure the screens show written down: the fee paid, two loans
    // (the second refused), a late item returned damaged, a payment and a renewal.
    QStringList bezoek(Opslag& o)
    {
        // Refusals are written down in the same list as results, so two stores that refuse at
        // different points, or with different words, also give different lists.
        QStringList uit;
        // Rows by the ids of the store visited.
        const auto lidId = [&](const char* n) { return o.lid(QLatin1String(n))->id; };
        const auto itemId = [&](const char* n) { return o.item(QLatin1String(n))->id; };
        // The store's own list of open loans is used instead of lening(), which asks the library
        // file and could give an id that means nothing on the server. An item without an open loan
        // gives 0.
        const auto leningId = [&](const char* n) {
            const std::vector<LeningRij> open = o.openLeningenVanItem(QLatin1String(n));
            return open.empty() ? qint64(0) : open.front().id;
        };
        const auto weigering = [&](const Weigering& w) {
            uit << QStringLiteral("geweigerd: ") + w.omschrijving;
        };
        UitleenSessie u(o, inst());
        if (const auto g = u.kiesLid(lidId("LL001")); !g)
            weigering(g.fout());
        uit << QStringLiteral("lid %1 %2 open, %3 te laat, schuld %4, %5, max %6%7")
                   .arg(u.lid()->lidnummer)
                   .arg(u.lid()->aantalOntleend)
                   .arg(u.lid()->aantalTeLaat)
                   .arg(u.lid()->schuld)
                   .arg(u.lidgeldWoord())
                   .arg(u.maximum())
                   .arg(u.maximumBereikt() ? QStringLiteral(" bereikt") : QString());
        if (const auto b = u.betaalLidgeld(); !b)
            weigering(b.fout());
        uit << u.bonRegels() << u.lidgeldWoord();
        // The same item is tried twice. The first round lends it; in the second it is out, and the
        // refusal is recorded whether it comes from the pick or from the lending itself.
        for (int keer = 0; keer < 2; ++keer) {
            if (const auto g = u.kiesItem(itemId("AAAA-0001")); !g) {
                weigering(g.fout());
                continue;
            }
            uit << QStringLiteral("item %1 %2").arg(u.item()->nummer, u.item()->titel);
            const auto l = u.leen();
            if (!l)
                weigering(l.fout());
            else
                uit << QStringLiteral("geleend: %1 open, terug op %2")
                           .arg(l->aantalOntleend)
                           .arg(l->datumTerug.toString(Qt::ISODate));
        }

        InleverSessie i(o, inst());
        // This loan exists before the visit starts, so it can be late; the loan made above is
        // dated today and serves for the renewal further down.
        const auto laat = i.leesLening(leningId("AAAA-0003"));
        // Without a loan there is nothing to return or renew, so the visit ends here and the list
        // stays shorter than that of a visit that went through.
        if (!laat) {
            weigering(laat.fout());
            return uit;
        }
        i.kiesLening(*laat);
        i.kiesToestand(2);
        uit << QStringLiteral("inleveren %1 van %2: %3 dagen, laat %4, toestand %5, te betalen %6, totaal %7")
                   .arg(i.lening()->item, i.lid())
                   .arg(i.boetes().dagenTeLaat)
                   .arg(i.boetes().laat)
                   .arg(i.boetes().toestand)
                   .arg(i.teBetalen())
                   .arg(i.totaal());
        if (const auto r = i.leverIn(); !r)
            weigering(r.fout());
        else
            uit << QStringLiteral("ingeleverd: %1 open, schuld %2").arg(r->aantalOntleend).arg(r->schuld);
        // Pays 1 whatever the total is, so that a remainder can show up in the figures and on the
        // receipt.
        if (const auto b = i.betaal(1); !b)
            weigering(b.fout());
        else
            uit << i.bonRegels() << QStringLiteral("nog %1").arg(b->nogTeBetalen);
        // Looked up again from the store, because this loan was only created by the lending
        // session earlier in this visit.
        const auto nieuw = i.leesLening(leningId("AAAA-0001"));
        if (!nieuw) {
            weigering(nieuw.fout());
            return uit;
        }
        i.kiesLening(*nieuw);
        if (const auto v = i.verleng(); !v)
            weigering(v.fout());
        else
            uit << i.verlengBon() << i.vervaldatum().toString(Qt::ISODate);
        return uit;
    }

    // A returning session with the loan of `item` picked.
    std::unique_ptr<InleverSessie> kies(const char* item)
    {
        // Uses the program's own store and settings, so the session works on the same file that
        // omg changes directly in the tests.
        auto s = std::make_unique<InleverSessie>(v(), inst());
        const auto l = s->leesLening(lening(item));
        // QVERIFY cannot be used here, since it expands to a bare return and this function returns
        // a value. A missing loan is a mistake in the test's own data, so the whole run stops with
        // the reason.
        if (!l)
            qFatal("%s", qPrintable(l.fout().omschrijving));
        s->kiesLening(*l);
        return s;
    }

private slots:
    void init()
    {
        // Set before the environment is built, so that whatever asks for the date during setup
        // already sees the fixed day.
        Klok::zet(vandaag);
        omg = std::make_unique<TestOmgeving>();
        // These rates explain the amounts expected below: at most 3 loans, a term of 14 days, 0.1
        // a day for a late book, 0.5 a day for a late cd, and 50 percent of the price for
        // condition 2. The update comes before openVerbinding(); a case that changes settings
        // later has to load them again, as eenBezoekOpBeideOpslagen() does.
        omg->sql(
            "UPDATE tblInstellingen SET MaxAantal = 3, Termijn = 14, Boete = 0.1, Boete2 = 0.5, Boete3 = 1, "
            "Boete4 = 0.05, BoeteTB1 = 1, BoeteTB2 = 1, BoeteTB3 = 0, BoeteB2 = 5, BoeteC = 50, BoeteD4 = "
            "100");
        omg->openVerbinding();
    }
    void cleanup()
    {
        // The environment goes first, while the clock is still fixed; the real clock comes back
        // only when nothing of the case is left. Sessions are locals of the test functions, so
        // they are already gone by now.
        omg.reset();
        Klok::herstel();
    }

    // The same visit on a server copy of the library gives every figure the file gives.
    void eenBezoekOpBeideOpslagen()
    {
        if (qEnvironmentVariableIsEmpty("LENDIX_TEST_PG"))
            QSKIP("LENDIX_TEST_PG is niet gezet: dit geval heeft een PostgreSQL-server nodig.");
        // The member is inserted here with an unpaid fee before leen() runs, whose OR IGNORE then
        // leaves this row as it is. The price of 10 and Uitgeleend 0 make AAAA-0001 free to lend.
        omg->sql("UPDATE tblInstellingen SET Lidgeld = 5, lidgeldTB1 = 1;"
                 "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Lidgeld, Betaald2) VALUES "
                 "('LL001','Peeters','An','leerling',5,0);"
                 "INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, Uitgeleend) VALUES "
                 "('AAAA-0001','De kat','BOEK',10,0)");
        leen(QStringLiteral("AAAA-0003"), QStringLiteral("DVD"), 20, QStringLiteral("LL001"),
             QStringLiteral("leerling"), 20);
        // The fee settings were changed after the connection was opened, so the settings in memory
        // have to be read again before they are used.
        inst().laad(Programma::verbinding());

        // The copy is taken before either visit writes anything, so both start from the same rows.
        // Visiting the file first would hand the server a library that already had its visit.
        ServerKopie kopie(QStringLiteral("lendix_sessies"), Programma::verbinding());
        QVERIFY2(kopie.fout().isEmpty(), qPrintable(kopie.fout()));
        Pg::Verbinding& pg = kopie.verbinding();
        PgOpslag opServer(pg);
        const QStringList opDeServer = bezoek(opServer);
        const QStringList opHetBestand = bezoek(v());
        // Two empty lists would compare equal as well, so the visit must first be shown to have
        // produced a fair number of lines.
        QVERIFY2(opHetBestand.size() >= 10, qPrintable(opHetBestand.join(QLatin1Char('\n'))));
        QCOMPARE(opDeServer, opHetBestand);
    }

    // --- Returning ---

    void boetes_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("aard");
        QTest::addColumn<double>("prijs");
        QTest::addColumn<int>("dagen"); // lent this many days ago
        QTest::addColumn<int>("toestand");
        QTest::addColumn<int>("terug"); // returned this many days ago
        QTest::addColumn<int>("teLaat");
        QTest::addColumn<double>("laat");
        QTest::addColumn<double>("schade");
        // The term itself is free: 14 days out with a term of 14 gives 0 days late, and the next
        // row, at 15 days, is the first to cost something, 1 x 0.1.
        QTest::newRow("14 dagen: op tijd") << "leerling"
                                           << "BOEK" << 10.0 << 14 << 0 << 0 << 0 << 0.0 << 0.0;
        QTest::newRow("15 dagen: 1 dag") << "leerling"
                                         << "BOEK" << 10.0 << 15 << 0 << 0 << 1 << 0.1 << 0.0;
        // The days late are still counted, 19 - 14 = 5, but no fine follows for this status:
        // showing lateness and charging for it are separate.
        QTest::newRow("leerkracht zonder vlag") << "leerkracht"
                                                << "BOEK" << 10.0 << 19 << 0 << 0 << 5 << 0.0 << 0.0;
        // The daily rate depends on the kind of item: 20 - 14 = 6 days at 0.5 for a cd makes 3.0,
        // where a book would cost 0.6.
        QTest::newRow("student, cd") << "student"
                                     << "CD" << 10.0 << 20 << 0 << 0 << 6 << 3.0 << 0.0;
        QTest::newRow("uitgeleend in de toekomst") << "leerling"
                                                   << "BOEK" << 10.0 << -5 << 0 << 0 << 0 << 0.0 << 0.0;
        // 5 percent of 2.5 is 0.125, exactly halfway between two cents. It goes to the even cent,
        // 0.12, and not up to 0.13.
        QTest::newRow("licht beschadigde cd: half naar even")
            << "leerling"
            << "CD" << 2.5 << 3 << 1 << 0 << 0 << 0.0 << 0.12;
        // Both fines at once: 24 - 14 = 10 days at 0.1 is 1.0, and half of the price of 4.0 is
        // 2.0. They are kept apart because the receipt lists them separately.
        QTest::newRow("zwaar beschadigd boek en te laat")
            << "leerling"
            << "BOEK" << 4.0 << 24 << 2 << 0 << 10 << 1.0 << 2.0;
        // Condition 3 costs the full price of 3.0, even for a status that pays nothing for being
        // late.
        QTest::newRow("vermist tijdschrift, status speelt geen rol")
            << "leerkracht"
            << "Tijdschrift" << 3.0 << 2 << 3 << 0 << 0 << 0.0 << 3.0;
        // A kind without rates costs nothing, neither for 16 days late nor for condition 3, though
        // the days are still shown.
        QTest::newRow("onbekende soort") << "leerling"
                                         << "Strip" << 10.0 << 30 << 3 << 0 << 16 << 0.0 << 0.0;
        // The chosen return date ends the loan, not today: lent 20 days ago and returned yesterday
        // is 19 days out, so 5 days late and 0.5.
        QTest::newRow("gisteren in de inleverbus") << "leerling"
                                                   << "BOEK" << 10.0 << 20 << 0 << 1 << 5 << 0.5 << 0.0;
        // Returned 10 days ago after 10 days out, so within the term, although the loan is past it
        // when the desk handles it today.
        QTest::newRow("terug voor de termijn om was") << "leerling"
                                                      << "BOEK" << 10.0 << 20 << 0 << 10 << 0 << 0.0 << 0.0;
        // Three days ahead would give 9 days late and 0.9; the date is held at today, so it stays
        // at 6 days and 0.6.
        QTest::newRow("een datum na vandaag telt als vandaag")
            << "leerling"
            << "BOEK" << 10.0 << 20 << 0 << -3 << 6 << 0.6 << 0.0;
    }
    void boetes()
    {
        QFETCH(QString, status);
        QFETCH(QString, aard);
        QFETCH(double, prijs);
        QFETCH(int, dagen);
        QFETCH(int, toestand);
        QFETCH(int, terug);
        QFETCH(int, teLaat);
        QFETCH(double, laat);
        QFETCH(double, schade);
        leen(QStringLiteral("ITEM-0001"), aard, prijs, QStringLiteral("PE001"), status, dagen);
        omg->sql("UPDATE tblLeden SET Schuld = 2");
        auto s = kies("ITEM-0001");
        // teBetalen() is the debt already on record, without the fines of a loan that is only
        // picked. totaal() adds those fines, and after leverIn() the two are equal.
        QCOMPARE(s->teBetalen(), 2.0);
        s->kiesToestand(toestand);
        // A negative `terug` turns into a date after today here.
        s->kiesDatum(vandaag.addDays(-terug));
        QCOMPARE(s->boetes().dagenTeLaat, teLaat);
        QCOMPARE(s->boetes().laat, laat);
        QCOMPARE(s->boetes().toestand, schade);
        // QCOMPARE compares doubles with a small relative tolerance, so sums such as 2 + 0.1 need
        // not match to the last bit. That tolerance does not help around zero: a fine expected to
        // be 0.0 has to be exactly zero.
        QCOMPARE(s->totaal(), 2 + laat + schade);

        // The return stores exactly what was shown, added to the debt the file holds.
        const auto i = s->leverIn();
        QVERIFY(i);
        QCOMPARE(i->boetes.laat, laat);
        QCOMPARE(i->boetes.toestand, schade);
        QCOMPARE(s->stap(), InleverSessie::Ingeleverd);
        QCOMPARE(s->teBetalen(), 2 + laat + schade);
        QCOMPARE(db(QStringLiteral("SELECT Schuld FROM tblLeden")).toDouble(), 2 + laat + schade);
    }

    void eenNieuweToestandVervangtDeVorige()
    {
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 24);
        auto s = kies("BOEK-0001");
        // The spy is made after the pick, so only signals from the two condition changes are
        // counted.
        QSignalSpy totaal(s.get(), &InleverSessie::totaalGewijzigd);
        // The book is 10 days late, which costs 1. Condition 2 adds half of 4, making 3; going
        // back to condition 0 takes that 2 off again instead of leaving it in the total.
        s->kiesToestand(2);
        QCOMPARE(s->totaal(), 3.0);
        s->kiesToestand(0);
        QCOMPARE(s->totaal(), 1.0);
        QCOMPARE(totaal.count(), 2);
        QVERIFY(s->leverIn());
        s->kiesToestand(3); // after the return nothing changes any more
        QCOMPARE(s->teBetalen(), 1.0);
        QCOMPARE(db(QStringLiteral("SELECT Schuld FROM tblLeden")), QStringLiteral("1.0"));
    }

    void eenBezoekMetTweeTeruggavesEnTweeBetalingen()
    {
        // Two returns, a payment smaller than the total, then the rest: every receipt adds up.
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 24);
        leen(QStringLiteral("CDCD-0001"), QStringLiteral("CD"), 9, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 15);
        omg->sql("UPDATE tblLeden SET Schuld = 1.2");
        auto s = kies("BOEK-0001");
        s->kiesToestand(2);
        QVERIFY(s->leverIn());
        const auto tweede = s->leesLening(lening("CDCD-0001"));
        QVERIFY(!s->vraagEerstTeBetalen(*tweede)); // the same member
        s->kiesLening(*tweede);
        // The first return left 1.2 + 1 + 2 = 4.2 to pay. The cd is 15 - 14 = 1 day late at 0.5,
        // so the total is 4.7 before the second return is written and stays 4.7 after it.
        QCOMPARE(s->totaal(), 4.7);
        QCOMPARE(s->leverIn()->aantalOntleend, 0);
        QCOMPARE(s->teBetalen(), 4.7);

        const auto b = s->betaal(3);
        QVERIFY(b);
        QCOMPARE(b->nogTeBetalen, 1.7);
        QCOMPARE(s->teBetalen(), 1.7);
        // Betaald stays 0 as long as something is owed and becomes -1 only with the payment that
        // brings the debt to zero.
        QCOMPARE(db(QStringLiteral("SELECT Schuld || '|' || Betaald FROM tblLeden")),
                 QStringLiteral("1.7|0"));
        const QString bon = s->bonRegels().join(QLatin1Char('\n'));
        // The receipt adds up fines of the same sort over both returns: 1 + 0.5 = 1.5 for
        // lateness. With the earlier 1.2 and the 2 for the condition that makes 4.7 again. The
        // texts are read as UTF-8 because of the euro sign.
        for (const char* regel :
             {"in totaal 4,7  € voor :", "* 1,2  €\n      (vorige schuld)",
              "* 1,5  €\n      (boete(s) voor het te laat", "* 2  €\n      (boete(s) voor de toestand",
              "ontvangen : 3  €", "nog te betalen : 1,7  €"})
            QVERIFY2(bon.contains(QString::fromUtf8(regel)), regel);
        // A part payment must not claim that the fines are settled; that line belongs on the
        // receipt of the last payment only.
        QVERIFY(!bon.contains(QStringLiteral("werden afgerekend")));

        // The rest: what was left is now the earlier debt, and the fines are settled.
        QVERIFY(s->betaal(1.7));
        const QString rest = s->bonRegels().join(QLatin1Char('\n'));
        QVERIFY2(
            rest.contains(QStringLiteral("in totaal 1,7  € voor :\n\n      * 1,7  €\n      (vorige schuld)")),
            qPrintable(rest));
        QVERIFY(rest.contains(QStringLiteral("De bovenstaande boetes werden afgerekend.")));
        QCOMPARE(db(QStringLiteral("SELECT Schuld || '|' || Betaald FROM tblLeden")),
                 QStringLiteral("0.0|-1"));
        // With nothing left to pay, closing the desk gives no reminder.
        QVERIFY(!s->herinneringBijSluiten());
    }

    void eenAnderLidHaaltHetEersteNietOnderuit()
    {
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 24);
        leen(QStringLiteral("BOEK-0003"), QStringLiteral("BOEK"), 4, QStringLiteral("JA002"),
             QStringLiteral("leerling"), 1);
        omg->sql("UPDATE tblLeden SET Schuld = 0.25 WHERE Lidnummer = 'JA002'");
        auto s = kies("BOEK-0001");
        QVERIFY(s->leverIn());
        const auto ander = s->leesLening(lening("BOEK-0003"));
        QVERIFY(s->vraagEerstTeBetalen(*ander)); // Anna still owes 1
        // Picking another member's loan starts over with that member's own debt. Anna's fine of 1
        // was already stored by leverIn(), so nothing is lost when the session lets go of her.
        s->kiesLening(*ander);
        QCOMPARE(s->lid(), QStringLiteral("JA002"));
        QCOMPARE(s->teBetalen(), 0.25);
        QCOMPARE(s->totaal(), 0.25);
        // Jan's receipt carries Jan's debt only; Anna's stays on Anna.
        QVERIFY(s->betaal(0.25));
        QVERIFY(s->bonRegels().join(QLatin1Char('\n')).contains(QStringLiteral("NaamJA002 Voor")));
        QVERIFY(s->bonRegels()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("* 0,25  €\n      (vorige schuld)")));
        // Shows both sides at once: Jan's 0.25 is paid off and Anna's 1.0 is untouched.
        QCOMPARE(db(QStringLiteral("SELECT group_concat(Lidnummer || ':' || Schuld, ' ') FROM tblLeden")),
                 QStringLiteral("PE001:1.0 JA002:0.0"));
    }

    void eenLidVerwijderdTijdensHetBezoek()
    {
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 24);
        auto s = kies("BOEK-0001");
        QVERIFY(s->lidBestaat());
        // Removed after the pick, so the session still believes in the member until the return
        // finds otherwise.
        omg->sql("DELETE FROM tblLeden");
        const auto i = s->leverIn();
        QVERIFY(i);
        QVERIFY(!i->lidBestaat);
        QVERIFY(!s->lidBestaat());
        // Owed at the desk only: the money can be taken, nothing is written.
        QCOMPARE(s->teBetalen(), 1.0);
        QCOMPARE(s->betaal(0.4)->nogTeBetalen, 0.6);
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblLeden")), QStringLiteral("0"));
        // The item did come back, so the loan is closed even though there is no member left to
        // charge.
        QCOMPARE(db(QStringLiteral("SELECT Ingeleverd FROM tblTransacties")), QStringLiteral("-1"));
    }

    void eenMislukteTeruggaveKostNiets()
    {
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 24);
        auto s = kies("BOEK-0001");
        omg->sql("UPDATE tblTransacties SET Ingeleverd = -1"); // returned at another desk
        const auto i = s->leverIn();
        // The pick had already worked out a fine of 1. Because the loan turns out to be closed,
        // the session is emptied and that fine reaches neither the total nor the stored debt.
        QVERIFY(!i);
        QCOMPARE(i.fout().soort, Weigering::LeningIngeleverd);
        QCOMPARE(s->stap(), InleverSessie::Leeg);
        QCOMPARE(s->totaal(), 0.0);
        QCOMPARE(db(QStringLiteral("SELECT Schuld FROM tblLeden")), QStringLiteral("0.0"));
    }

    void eenTweedeBalieBetaaltOfLevertInTussenKiezenEnSchrijven()
    {
        // Anna owes 5 and brings a book 10 days late (1). Between the pick and INLEVEREN another
        // desk takes her 5; between INLEVEREN and the payment it takes back her other, damaged
        // book (2). Nothing is lost or counted twice.
        leen(QStringLiteral("BOEK-0001"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 24);
        leen(QStringLiteral("BOEK-0002"), QStringLiteral("BOEK"), 4, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 1);
        omg->sql("UPDATE tblLeden SET Schuld = 5");
        auto s = kies("BOEK-0001");
        QCOMPARE(s->totaal(), 6.0);

        // The other desk has its own connection, settings and store on the same database file, so
        // it shares nothing in memory with the session and its changes are seen only through the
        // file.
        Verbinding tweede;
        QVERIFY(tweede.open(omg->database()));
        Instellingen tweedeInst;
        tweedeInst.laad(tweede);
        BestandsOpslag tweedeOpslag(tweede);
        Balie anderen(tweedeOpslag, tweedeInst);
        QCOMPARE(anderen.betaalBoete(QStringLiteral("PE001"), 5)->nogTeBetalen, 0.0);

        const auto i = s->leverIn();
        QVERIFY(i);
        // The return adds its fine to the debt stored at that moment, 0 + 1 = 1. Writing back the
        // 6 shown at the pick would have charged Anna again for the 5 she just paid.
        QCOMPARE(i->schuld, 1.0);
        QCOMPARE(s->teBetalen(), 1.0);
        // Condition 2 on a book of 4 costs 2, so the stored debt goes from 1 to 3 while this
        // session still shows 1.
        QVERIFY(anderen.leverIn(lening("BOEK-0002"), 2, vandaag));
        QCOMPARE(db(QStringLiteral("SELECT Schuld || '|' || AantalOntleend FROM tblLeden")),
                 QStringLiteral("3.0|0"));

        // Anna pays the 1 this desk asked for: the 2 of the other desk stays owed.
        const auto b = s->betaal(1);
        QVERIFY(b);
        // The payment also starts from the stored debt: 3 - 1 = 2 remains. Using the session's own
        // figure of 1 would have wiped out the fine from the other desk.
        QCOMPARE(b->schuldVoor, 3.0);
        QCOMPARE(b->nogTeBetalen, 2.0);
        QCOMPARE(db(QStringLiteral("SELECT Schuld FROM tblLeden")), QStringLiteral("2.0"));
        const QString bon = s->bonRegels().join(QLatin1Char('\n'));
        // This visit's own fine is 1, so the rest of the 3 owed before payment, 2, appears as
        // earlier debt, although it arose during the visit.
        QVERIFY2(bon.contains(QStringLiteral("in totaal 3  € voor :\n\n      * 2  €\n      (vorige schuld)")),
                 qPrintable(bon));
        QVERIFY(bon.contains(QStringLiteral("nog te betalen : 2  €")));

        // Paid in full at the other desk meanwhile: this desk takes nothing.
        QVERIFY(anderen.betaalBoete(QStringLiteral("PE001"), 2));
        const auto niets = s->betaal(2);
        QVERIFY(!niets);
        QCOMPARE(niets.fout().soort, Weigering::NietsVerschuldigd);
        // The refusal also brings the session up to date: it showed 2 before the attempt and 0
        // after it.
        QCOMPARE(s->teBetalen(), 0.0);
        QCOMPARE(db(QStringLiteral("SELECT Schuld || '|' || Betaald FROM tblLeden")),
                 QStringLiteral("0.0|-1"));
    }

    // --- Lending ---

    void lenen()
    {
        // Lent 29 days ago with a term of 14, so this loan counts as late when the member is
        // picked.
        leen(QStringLiteral("DVDV-0001"), QStringLiteral("DVD"), 20, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 29);
        omg->sql(
            "UPDATE tblLeden SET Schuld = 1, AantalOntleend = 7, Lidgeld = 0, Betaald2 = -1;"
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES ('BOEK-0001','De kat','BOEK',0)");
        UitleenSessie s(v(), inst());
        QSignalSpy lidGewijzigd(&s, &UitleenSessie::lidGewijzigd);
        QVERIFY(s.kiesLid(lid("PE001")));
        QCOMPARE(lidGewijzigd.count(), 1);
        QCOMPARE(s.lid()->naam, QStringLiteral("NaamPE001 Voor"));
        QCOMPARE(s.lid()->aantalOntleend, 1); // the open loans, not the stored 7
        QCOMPARE(s.lid()->aantalTeLaat, 1);
        QCOMPARE(s.lid()->schuld, 1.0);
        QCOMPARE(s.lidgeldWoord(), QStringLiteral("in orde"));
        // Today plus the term of 14 days, known as soon as a member is picked and before an item
        // is chosen.
        QCOMPARE(s.datumInleveren(), QDate(2026, 12, 29));
        QVERIFY(s.kiesItem(item("BOEK-0001")));
        QCOMPARE(s.item()->titel, QStringLiteral("De kat"));
        const auto u = s.leen();
        QVERIFY(u);
        QCOMPARE(s.lid()->aantalOntleend, 2);
        // A successful loan clears the item but keeps the member, so the next item can be picked
        // straight away.
        QVERIFY(!s.item());
        // The count is written from the open loans, 1 + 1 = 2, which also replaces the wrong 7
        // that was stored.
        QCOMPARE(db(QStringLiteral("SELECT AantalOntleend FROM tblLeden")), QStringLiteral("2"));
    }

    void eenAnderLidKiezenWistHetItem()
    {
        omg->sql(
            "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status) VALUES ('PE001','P','A','leerling'),"
            "('JA002','J','J','ouder');"
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES ('BOEK-0001','De kat','BOEK',0)");
        UitleenSessie s(v(), inst());
        QVERIFY(s.kiesLid(lid("PE001")));
        QVERIFY(s.kiesItem(item("BOEK-0001")));
        QVERIFY(s.kiesLid(lid("JA002")));
        QCOMPARE(s.lid()->lidnummer, QStringLiteral("JA002"));
        QVERIFY(!s.item());
        QCOMPARE(s.leen().fout().soort, Weigering::ItemOnbekend); // nothing lent without an item
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblTransacties")), QStringLiteral("0"));
    }

    void eenTweedeBalieLeentTussenKiezenEnSchrijven_data()
    {
        QTest::addColumn<int>("anderen"); // loans the other desk makes to Anna meanwhile
        QTest::addColumn<bool>("gelukt");
        QTest::addColumn<int>("aantal");
        // The member has 1 loan at the pick and the maximum is 3. One loan elsewhere leaves room
        // for this one, 1 + 1 + 1 = 3; with two elsewhere the 3 are used up and this desk is
        // refused.
        QTest::newRow("onder het maximum") << 1 << true << 3;
        QTest::newRow("tot het maximum") << 2 << false << 3;
    }
    void eenTweedeBalieLeentTussenKiezenEnSchrijven()
    {
        QFETCH(int, anderen);
        QFETCH(bool, gelukt);
        QFETCH(int, aantal);
        leen(QStringLiteral("DVDV-0001"), QStringLiteral("DVD"), 20, QStringLiteral("PE001"),
             QStringLiteral("leerling"), 2);
        omg->sql("INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES ('BOEK-0001','A','BOEK',0),"
                 "('BOEK-0002','B','BOEK',0),('BOEK-0003','C','BOEK',0)");
        UitleenSessie s(v(), inst());
        QVERIFY(s.kiesLid(lid("PE001")));
        QVERIFY(s.kiesItem(item("BOEK-0001")));
        QCOMPARE(s.lid()->aantalOntleend, 1);

        Verbinding tweede;
        QVERIFY(tweede.open(omg->database()));
        Instellingen tweedeInst;
        tweedeInst.laad(tweede);
        BestandsOpslag tweedeOpslag(tweede);
        // The other desk starts at BOEK-0002, so the item picked in this session stays free and
        // only the maximum can stop the loan.
        for (int i = 0; i < anderen; ++i)
            QVERIFY(Balie(tweedeOpslag, tweedeInst)
                        .leen(QStringLiteral("PE001"), QStringLiteral("BOEK-000%1").arg(i + 2), vandaag));

        const auto u = s.leen();
        QCOMPARE(bool(u), gelukt);
        if (!gelukt)
            QCOMPARE(u.fout().soort, Weigering::MaximumBereikt);
        // After a refusal, too, the session shows the count from the file, 3, and no longer the 1
        // from the pick.
        QCOMPARE(s.lid()->aantalOntleend, aantal);
        QCOMPARE(s.maximumBereikt(), true);
        QCOMPARE(db(QStringLiteral("SELECT AantalOntleend FROM tblLeden")), QString::number(aantal));
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblTransacties WHERE Ingeleverd = 0")),
                 QString::number(aantal));
    }

    void eenLidVerwijderdVoorHetLenen()
    {
        omg->sql(
            "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status) VALUES ('PE001','P','A','leerling');"
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Uitgeleend) VALUES ('BOEK-0001','De kat','BOEK',0)");
        UitleenSessie s(v(), inst());
        QVERIFY(s.kiesLid(lid("PE001")));
        QVERIFY(s.kiesItem(item("BOEK-0001")));
        omg->sql("DELETE FROM tblLeden");
        // The member is checked again when the loan is written. The two checks below show that the
        // refusal leaves no trace: no loan row, and the item still available.
        QCOMPARE(s.leen().fout().soort, Weigering::LidOnbekend);
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblTransacties")), QStringLiteral("0"));
        QCOMPARE(db(QStringLiteral("SELECT Uitgeleend FROM tblBoeken")), QStringLiteral("0"));
    }

    void lidgeld_data()
    {
        QTest::addColumn<bool>("betaald2");
        QTest::addColumn<QString>("verloopt");
        QTest::addColumn<QString>("voor");
        QTest::addColumn<QString>("na");
        QTest::addColumn<QString>("datumNa");
        // A first payment only marks the fee as paid; the expiry date stays where it was.
        QTest::newRow("nog niet betaald") << false << "2027-06-01"
                                          << "Nog niet betaald"
                                          << "in orde"
                                          << "2027-06-01";
        // The first payment again leaves the date alone, and that date has passed, so the word
        // changes from not paid to due for renewal and a second payment is needed.
        QTest::newRow("nooit betaald en verlopen: twee keer betalen") << false << "2026-11-01"
                                                                      << "Nog niet betaald"
                                                                      << "Te vernieuwen"
                                                                      << "2026-11-01";
        // A renewal adds one year to the old expiry date, not to today, so paying late does not
        // move the member's yearly date.
        QTest::newRow("te vernieuwen") << true << "2026-11-01"
                                       << "Te vernieuwen"
                                       << "in orde"
                                       << "2027-11-01";
        // One payment buys one year: 2025-11-10 becomes 2026-11-10, still before 15 December 2026,
        // so the member remains due.
        QTest::newRow("400 dagen achter") << true << "2025-11-10"
                                          << "Te vernieuwen"
                                          << "Te vernieuwen"
                                          << "2026-11-10";
    }
    void lidgeld()
    {
        QFETCH(bool, betaald2);
        QFETCH(QString, verloopt);
        QFETCH(QString, voor);
        QFETCH(QString, na);
        QFETCH(QString, datumNa);
        omg->sql(QStringLiteral("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Lidgeld, Betaald2, "
                                "DatumVerlopen) VALUES ('JA002','Janssens','Jan','ouder',5,%1,'%2')")
                     .arg(betaald2 ? -1 : 0)
                     .arg(verloopt));
        UitleenSessie s(v(), inst());
        QVERIFY(s.kiesLid(lid("JA002")));
        QCOMPARE(s.lidgeldWoord(), voor);
        QVERIFY(s.herinneringBijSluiten());
        QVERIFY(s.betaalLidgeld());
        QCOMPARE(s.lidgeldWoord(), na);
        QCOMPARE(s.herinneringBijSluiten(), na != QLatin1String("in orde"));
        QCOMPARE(db(QStringLiteral("SELECT DatumVerlopen FROM tblLeden")), datumNa);
        // Skips the eight lines above the payment and compares the four that hold name, date,
        // blank line and amount. The extra parentheses keep the commas of the list from being read
        // as separate macro arguments.
        QCOMPARE(s.bonRegels().mid(8, 4),
                 (QStringList{"      Janssens Jan", "      betaalde op 15/12/2026", "", "      5  €"}));
    }

    void lidgeldIntussenBetaaldAanEenAndereBalie()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Lidgeld, Betaald2, DatumVerlopen) "
                 "VALUES ('JA002','Janssens','Jan','ouder',5,-1,'2026-11-01')");
        UitleenSessie s(v(), inst());
        QVERIFY(s.kiesLid(lid("JA002")));
        QCOMPARE(s.lidgeldWoord(), QStringLiteral("Te vernieuwen"));
        // The other desk's renewal, made after this session read the old date. Without a fresh
        // look at the write, the member would pay twice and be moved on to 2028.
        omg->sql("UPDATE tblLeden SET DatumVerlopen = '2027-11-01'");
        const auto b = s.betaalLidgeld();
        QVERIFY(!b);
        QCOMPARE(b.fout().soort, Weigering::NietsVerschuldigd);
        QCOMPARE(s.lidgeldWoord(), QStringLiteral("in orde"));
        // A refused payment leaves no receipt that could be printed.
        QVERIFY(s.bonRegels().isEmpty());
        QCOMPARE(db(QStringLiteral("SELECT DatumVerlopen FROM tblLeden")), QStringLiteral("2027-11-01"));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstBalieSessies)
#include "tst_baliesessies.moc"
