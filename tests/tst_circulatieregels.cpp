// The fine and fee rules and the receipt lines, as plain functions.
#include "circulation/boeteregels.h"
#include "circulation/bonnen.h"
#include "common/lidgeld.h"
#include "data/instellingen.h"
#include "data/omzetten.h"

#include <QTest>

using namespace Boeteregels;

// Most cases here are tables: a slot ending in _data fills the rows, and Qt Test runs the slot of
// the same name once for each, reading the columns with QFETCH. The rules take today's date as an
// argument, so the tests pass a fixed day and the results don't hang on the clock. Doubles go
// through QCOMPARE, which allows a tiny relative difference, but an expected 0.0 matches nothing
// except exactly zero.
class TstCirculatieregels : public QObject {
    Q_OBJECT
private slots:
    // Days late are the days since lending minus the term, with 0 as the floor: 400 - 21 = 379,
    // while a loan dated three days ahead gives 0 and not -17. The last day of the term is still
    // on time, so 14 days on a term of 14 gives 0 and day 15 gives 1.
    void dagenTeLaat_data()
    {
        QTest::addColumn<int>("dagenGeleden");
        QTest::addColumn<int>("termijn");
        QTest::addColumn<int>("teLaat");
        QTest::newRow("14 dagen, termijn 14: op tijd") << 14 << 14 << 0;
        QTest::newRow("15 dagen: 1 dag te laat") << 15 << 14 << 1;
        QTest::newRow("vandaag") << 0 << 14 << 0;
        QTest::newRow("in de toekomst") << -3 << 14 << 0;
        QTest::newRow("termijn 0") << 2 << 0 << 2;
        QTest::newRow("lang te laat") << 400 << 21 << 379;
    }
    void dagenTeLaat()
    {
        QFETCH(int, dagenGeleden);
        QFETCH(int, termijn);
        QFETCH(int, teLaat);
        const QDate vandaag(2026, 12, 15);
        // The qualified name is needed: inside the class this slot hides the function of the same
        // name that the using directive brings in. A negative dagenGeleden lands after today, so
        // -3 becomes 18 December.
        QCOMPARE(Boeteregels::dagenTeLaat(vandaag.addDays(-dagenGeleden), vandaag, termijn), teLaat);
    }

    void lateBoete()
    {
        // The rates stand in the order BOEK, CD, DVD, Tijdschrift, as the comparisons below show.
        // It is the order aardIndex counts in too, so a change to one must follow in the other.
        const Tarieven t{0.1, 0.5, 1, 0.05};
        QCOMPARE(tariefPerDag(t, QStringLiteral("BOEK")), 0.1);
        QCOMPARE(tariefPerDag(t, QStringLiteral("CD")), 0.5);
        QCOMPARE(tariefPerDag(t, QStringLiteral("DVD")), 1.0);
        QCOMPARE(tariefPerDag(t, QStringLiteral("Tijdschrift")), 0.05);
        QCOMPARE(tariefPerDag(t, QStringLiteral("Strip")), 0.0); // an unknown kind has no rate
        // Kinds are matched by exact case, so "boek" counts as an unknown kind and costs nothing
        // per day.
        QCOMPARE(tariefPerDag(t, QStringLiteral("boek")), 0.0);
        // "leerkracht" 5 days late for a book: 0 without the flag, 0,5 with it.
        QCOMPARE(Boeteregels::lateBoete(5, 0.1, false), 0.0);
        QCOMPARE(Boeteregels::lateBoete(5, 0.1, true), 0.5);
        QCOMPARE(statusIndex(QStringLiteral("leerkracht")), 2);
        // An unknown status gives -1, which a caller has to test before using the result as a
        // position.
        QCOMPARE(statusIndex(QStringLiteral("directeur")), -1);
        QCOMPARE(aardIndex(QStringLiteral("Tijdschrift")), 3);
    }

    // The first two rows fall exactly between two cents and together pin the rounding. 5% of 2.50
    // is 0.125 and must become 0.12, which rounding half up would make 0.13. 15% of 2.50 is 0.375
    // and must become 0.38, which cutting off would make 0.37.
    void toestandBoete_data()
    {
        QTest::addColumn<int>("procent");
        QTest::addColumn<double>("prijs");
        QTest::addColumn<double>("boete");
        QTest::newRow("5% van 2,50 is 0,12 (helft naar even)") << 5 << 2.5 << 0.12;
        QTest::newRow("15% van 2,50 is 0,38 (helft naar even)") << 15 << 2.5 << 0.38;
        QTest::newRow("50% van 20") << 50 << 20.0 << 10.0;
        QTest::newRow("100% van 12,99") << 100 << 12.99 << 12.99;
        QTest::newRow("prijs 0") << 80 << 0.0 << 0.0;
        QTest::newRow("33% van 10") << 33 << 10.0 << 3.3;
    }
    void toestandBoete()
    {
        QFETCH(int, procent);
        QFETCH(double, prijs);
        QFETCH(double, boete);
        QCOMPARE(Boeteregels::toestandBoete(procent, prijs), boete);
    }

    // One percentage is set in each of the three condition tables, at a different kind, so a
    // lookup that mixes up tables or kinds gives another number.
    void percentages()
    {
        Percentages p;
        p.licht[1] = 5;
        p.zwaar[0] = 50;
        p.vermist[3] = 100;
        QCOMPARE(p.voor(LichtBeschadigd, aardIndex(QStringLiteral("CD"))), 5);
        QCOMPARE(p.voor(ZwaarBeschadigd, aardIndex(QStringLiteral("BOEK"))), 50);
        QCOMPARE(p.voor(Vermist, aardIndex(QStringLiteral("Tijdschrift"))), 100);
        // An item in good order costs nothing, even for kind 0, where zwaar holds 50.
        QCOMPARE(p.voor(InOrde, 0), 0);
        // An unknown kind has no place in the tables; the lookup has to answer 0 for its index and
        // not read an entry.
        QCOMPARE(p.voor(Vermist, aardIndex(QStringLiteral("Strip"))), 0);
    }

    // The rows fix the order of the rules. A fee of zero or less is in order whatever else holds,
    // then an unpaid fee wins over a passed renewal date, and the date counts last. The renewal
    // day itself is still good; one day later the fee is to be renewed.
    void lidgeldStatus_data()
    {
        QTest::addColumn<double>("lidgeld");
        QTest::addColumn<bool>("betaald");
        QTest::addColumn<int>("verlopenDagen"); // renewal date relative to today; 9999 = empty
        QTest::addColumn<QString>("woord");
        QTest::newRow("geen lidgeld, niet betaald, verlopen") << 0.0 << false << -30 << "in orde";
        QTest::newRow("niet betaald") << 5.0 << false << 100 << "Nog niet betaald";
        QTest::newRow("niet betaald en verlopen") << 5.0 << false << -100 << "Nog niet betaald";
        QTest::newRow("vervaldag vandaag") << 5.0 << true << 0 << "in orde";
        QTest::newRow("vervaldag gisteren") << 5.0 << true << -1 << "Te vernieuwen";
        QTest::newRow("geen vervaldatum") << 5.0 << true << 9999 << "in orde";
        QTest::newRow("negatief bedrag") << -5.0 << false << -1 << "in orde";
    }
    void lidgeldStatus()
    {
        QFETCH(double, lidgeld);
        QFETCH(bool, betaald);
        QFETCH(int, verlopenDagen);
        QFETCH(QString, woord);
        const QDate vandaag(2026, 12, 15);
        // 9999 stands for a null date, which a paid member may have without being asked to renew.
        const QDate verlopen = verlopenDagen == 9999 ? QDate() : vandaag.addDays(verlopenDagen);
        QCOMPARE(Lidgeld::BepaalLidgeldStatus(lidgeld, betaald, verlopen, vandaag), woord);
        // Colour and weight follow from the word alone: "in orde" is navy and not bold, both other
        // words are red and bold. Changing the wording of a status therefore changes how it is
        // shown.
        QCOMPARE(Lidgeld::kleur(woord),
                 woord == QLatin1String("in orde") ? QColor(0, 0, 128) : QColor(192, 0, 0));
        QCOMPARE(Lidgeld::vet(woord), woord != QLatin1String("in orde"));
    }

    void vernieuwen()
    {
        // "Te vernieuwen" 400 days back moves on by one fee year: 35 days back, still to renew.
        const QDate vandaag(2026, 12, 15);
        // The fee year is counted from the old renewal date and not from today, so one renewal
        // does not always bring a member up to date.
        const QDate nieuw = Lidgeld::volgendeVervaldatum(vandaag.addDays(-400));
        QCOMPARE(nieuw, vandaag.addDays(-35));
        QCOMPARE(Lidgeld::BepaalLidgeldStatus(5, true, nieuw, vandaag), Lidgeld::TeVernieuwen);
    }

    // The first flag says whether the status pays and the second whether the status is known. The
    // first counts while the second is true; with both false the fee is still owed.
    void lidgeldBijAansluiten()
    {
        const QDate vandaag(2026, 12, 15);
        auto a = Lidgeld::bijAansluiten(false, true, 5, vandaag);
        QVERIFY(!a.verschuldigd);
        QCOMPARE(a.bedrag, 0.0);
        // Without a fee the renewal date is simply today. That does no harm later, since an amount
        // of 0 is in order whatever the date.
        QCOMPARE(a.datumVerlopen, vandaag);
        a = Lidgeld::bijAansluiten(true, true, 5, vandaag);
        QVERIFY(a.verschuldigd);
        QCOMPARE(a.bedrag, 5.0);
        QCOMPARE(a.datumVerlopen, vandaag.addDays(365));
        QVERIFY(Lidgeld::bijAansluiten(false, false, 5, vandaag).verschuldigd); // an unknown status pays
    }

    // Each digit of vlaggen is the flag of one status, in the order leerling, student, leerkracht,
    // ouder, overige. For a known status the other four digits are the opposite of its own, so
    // reading the wrong flag turns the result around. The unknown statuses get all zeros and must
    // pay all the same.
    void lidgeldBijStatusKeuze_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("vlaggen"); // lidgeldTB1 .. lidgeldTB5
        QTest::addColumn<bool>("verschuldigd");
        QTest::addColumn<double>("bedrag");
        QTest::addColumn<int>("dagen"); // until the renewal date
        QTest::newRow("leerling betaalt") << "leerling"
                                          << "10000" << true << 12.5 << 365;
        QTest::newRow("leerling betaalt niet") << "leerling"
                                               << "01111" << false << 0.0 << 0;
        QTest::newRow("student, vlag 1") << "student"
                                         << "01000" << true << 12.5 << 365;
        QTest::newRow("leerkracht, vlag 0") << "leerkracht"
                                            << "11011" << false << 0.0 << 0;
        QTest::newRow("ouder, vlag 1") << "ouder"
                                       << "00010" << true << 12.5 << 365;
        QTest::newRow("overige, vlag 0") << "overige"
                                         << "11110" << false << 0.0 << 0;
        QTest::newRow("overige, vlag 1") << "overige"
                                         << "00001" << true << 12.5 << 365;
        QTest::newRow("onbekende status betaalt") << "directeur"
                                                  << "00000" << true << 12.5 << 365;
        // With its capital this is not the known status: "leerling" with flag 0 would pay nothing,
        // "Leerling" pays.
        QTest::newRow("hoofdletters: onbekend") << "Leerling"
                                                << "00000" << true << 12.5 << 365;
    }
    void lidgeldBijStatusKeuze()
    {
        QFETCH(QString, status);
        QFETCH(QString, vlaggen);
        QFETCH(bool, verschuldigd);
        QFETCH(double, bedrag);
        QFETCH(int, dagen);
        // As the settings screen holds them now, saved or not.
        Instellingen instellingen;
        // The amount is given as typed, with a decimal comma, and must come out as 12.5.
        instellingen.zetBewerking(QStringLiteral("Lidgeld"), QStringLiteral("12,5"));
        // Digit i goes to the setting numbered i + 1: "01000" sets lidgeldTB2 to 1 and the others
        // to 0.
        for (int i = 0; i < 5; ++i)
            instellingen.zetBewerking(QStringLiteral("lidgeldTB%1").arg(i + 1), vlaggen.mid(i, 1));
        const QDate vandaag(2026, 12, 15);
        const auto a = Lidgeld::bijStatusKeuze(instellingen, status, vandaag);
        QCOMPARE(a.verschuldigd, verschuldigd);
        QCOMPARE(a.bedrag, bedrag);
        QCOMPARE(a.datumVerlopen, vandaag.addDays(dagen));
    }

    void lidgeldBon()
    {
        const Bonnen::Kop kop{QStringLiteral("Schoolbib"), QStringLiteral("Kerkstraat 1"),
                              QStringLiteral("2000"), QStringLiteral("Antwerpen"),
                              QStringLiteral("03 123 45 67")};
        const QString lijn = QStringLiteral("      ") + QString(52, QLatin1Char('-'));
        // The whole receipt is compared line by line, so the three empty lines on top, the indent
        // of six spaces and the two spaces before the currency sign are part of the rule. An
        // amount loses its trailing zero: 2.5 prints as 2,5.
        QCOMPARE(
            Bonnen::lidgeldBon(kop, QStringLiteral("Peeters Anna"), QDate(2026, 12, 15), 2.5,
                               QStringLiteral("€")),
            (QStringList{"", "", "", "      Schoolbib", "      Kerkstraat 1", "      2000  Antwerpen",
                         "      03 123 45 67", lijn, "      Peeters Anna", "      betaalde op 15/12/2026", "",
                         "      2,5  €", lijn, "      Het lidgeld voor 2026 werd afgerekend.", lijn}));
    }

    // The fine receipt: the lines add up to the total, and it says what was received and what is
    // still owed; only a payment that leaves nothing owed settles the fines.
    void boeteBon_data()
    {
        // The two fines in the test come to 2, so the total of a row is vorigeSchuld + 2, and
        // ontvangen is measured against that.
        QTest::addColumn<double>("vorigeSchuld");
        QTest::addColumn<double>("ontvangen");
        QTest::addColumn<QStringList>("schuldRegels"); // between "in totaal" and the late fine
        QTest::addColumn<QStringList>("slot");         // after the condition fine's lines
        const QString lijn = QStringLiteral("      ") + QString(64, QLatin1Char('-'));
        const QStringList afgerekend{lijn, "      De bovenstaande boetes werden afgerekend.", lijn};
        QTest::newRow("alles betaald")
            << 0.0 << 2.0 << QStringList() << (QStringList{lijn, "      ontvangen : 2  €"} + afgerekend);
        // Paying 5 on a total of 2 settles the fines; the receipt prints the 5 received and no
        // line for the difference.
        QTest::newRow("te veel betaald")
            << 0.0 << 5.0 << QStringList() << (QStringList{lijn, "      ontvangen : 5  €"} + afgerekend);
        QTest::newRow("vorige schuld")
            << 2.0 << 4.0 << QStringList{"", "      * 2  €", "      (vorige schuld)"}
            << (QStringList{lijn, "      ontvangen : 4  €"} + afgerekend);
        // Total 1.3 + 2 = 3.3 with 3 received leaves 0.3, so the sentence about settled fines
        // gives way to the amount still owed.
        QTest::newRow("een deel") << 1.3 << 3.0 << QStringList{"", "      * 1,3  €", "      (vorige schuld)"}
                                  << QStringList{lijn, "      ontvangen : 3  €",
                                                 "      nog te betalen : 0,3  €", lijn};
    }
    void boeteBon()
    {
        QFETCH(double, vorigeSchuld);
        QFETCH(double, ontvangen);
        QFETCH(QStringList, schuldRegels);
        QFETCH(QStringList, slot);
        const Bonnen::Kop kop{QStringLiteral("Schoolbib"), QStringLiteral("Kerkstraat 1"),
                              QStringLiteral("2000"), QStringLiteral("Antwerpen"),
                              QStringLiteral("03 123 45 67")};
        const QString lijn = QStringLiteral("      ") + QString(64, QLatin1Char('-'));
        Bonnen::Boetebetaling b;
        b.naam = QStringLiteral("Peeters Anna");
        b.datum = QDate(2026, 3, 1);
        b.vorigeSchuld = vorigeSchuld;
        b.laat = 0.5;
        b.toestand = 1.5;
        b.totaal = vorigeSchuld + 2;
        b.ontvangen = ontvangen;
        // In binary 3.3 - 3 comes out just under 0.3, and the rounding clears that remainder. The
        // floor of 0 covers overpaying: 2 - 5 would otherwise leave a debt of -3.
        b.nogTeBetalen = qMax(0.0, Omzetten::rondBankiers(b.totaal - ontvangen, 10));
        // The old debt sits between the total and the late fine, and without one its three lines
        // drop out entirely. The total is formatted with geldTekst because it differs by row; the
        // other amounts are written out.
        const QStringList verwacht =
            QStringList{"",
                        "",
                        "",
                        "      Schoolbib",
                        "      Kerkstraat 1",
                        "      2000  Antwerpen",
                        "      03 123 45 67",
                        lijn,
                        "      Peeters Anna",
                        "      betaalde op 01/03/2026",
                        QStringLiteral("      in totaal %1  € voor :").arg(Omzetten::geldTekst(b.totaal))} +
            schuldRegels +
            QStringList{
                "", "      * 0,5  €", "      (boete(s) voor het te laat inleveren)",
                "", "      * 1,5  €", "      (boete(s) voor de toestand van het item bij inlevering)"} +
            slot;
        QCOMPARE(Bonnen::boeteBon(kop, b, QStringLiteral("€")), verwacht);
    }
};

// No GUI application is started: QColor is a plain value and works without one. The moc include
// below is needed because the Q_OBJECT class lives in a source file.
QTEST_GUILESS_MAIN(TstCirculatieregels)
#include "tst_circulatieregels.moc"
