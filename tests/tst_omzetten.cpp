// Number, money, yes/no and date conversions between what staff type and what is stored.
#include "data/omzetten.h"

#include <QTest>

// Checks the Omzetten functions against tables of examples. For a data-driven check, Qt Test first
// runs the slot ending in _data, then the slot of the same name once per row, and QFETCH picks up
// the columns by name and type, so these must agree on both sides. Readers that can fail give an
// optional: whether there is a value is compared first, the value itself after that. The slots
// share no state and can run in any order.
class TstOmzetten : public QObject {
    Q_OBJECT
private slots:
    // Rows that must fail carry 0.0 in the last column only to fill it; geldLezen compares the
    // amount when ok is true.
    void geldLezen_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("bedrag");
        QTest::newRow("komma") << "0,2" << true << 0.2;
        QTest::newRow("twee decimalen") << "2,50" << true << 2.5;
        QTest::newRow("nul") << "0,00" << true << 0.0;
        QTest::newRow("blanco rond") << "  3,5 " << true << 3.5;
        QTest::newRow("geheel") << "12" << true << 12.0;
        // The point groups thousands and the comma starts the decimals, so this is 1234.5.
        QTest::newRow("duizendtal") << "1.234,5" << true << 1234.5;
        QTest::newRow("punt als terugval") << "0.2" << true << 0.2;
        QTest::newRow("negatief") << "-1,25" << true << -1.25;
        QTest::newRow("leeg") << "" << false << 0.0;
        QTest::newRow("tekst") << "abc" << false << 0.0;
        QTest::newRow("half getal") << "3x" << false << 0.0;
    }
    void geldLezen()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, ok);
        QFETCH(double, bedrag);
        const auto v = Omzetten::geld(tekst);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, bedrag);
    }

    // The one number reader (regional first, then a decimal point) and the strict regional check.
    void getalLezen_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("getal");
        QTest::addColumn<bool>("regionaal"); // also "a number in the regional format"
        QTest::newRow("komma") << "12,5" << true << 12.5 << true;
        // A point followed by one digit is no thousands group, so the strict regional check
        // refuses it and the fallback reads 12.5.
        QTest::newRow("punt") << "12.5" << true << 12.5 << false;
        QTest::newRow("duizendtal en komma") << "1.234,5" << true << 1234.5 << true;
        // The regional reading wins: three digits after the point make it 1234, not 1.234. Trying
        // the decimal point first would make the amount a thousand times too small.
        QTest::newRow("punt als duizendtal gaat voor") << "1.234" << true << 1234.0 << true;
        QTest::newRow("blanco's en tab rond") << " \t-0,5 \n" << true << -0.5 << true;
        QTest::newRow("exponent") << "1e3" << true << 1000.0 << true;
        QTest::newRow("plusteken") << "+3" << true << 3.0 << true;
        QTest::newRow("leeg") << "" << false << 0.0 << false;
        QTest::newRow("alleen blanco's") << "   " << false << 0.0 << false;
        // Blanks are dropped around the number, not inside it.
        QTest::newRow("blanco binnenin") << "1 234" << false << 0.0 << false;
        QTest::newRow("staart") << "12,5 euro" << false << 0.0 << false;
        // Common number parsers accept nan and inf as a double. Here they must count as no number,
        // in whatever case they are typed.
        QTest::newRow("nan") << "nan" << false << 0.0 << false;
        QTest::newRow("NaN met blanco's") << " NaN " << false << 0.0 << false;
        QTest::newRow("inf") << "inf" << false << 0.0 << false;
        QTest::newRow("-INF") << "-INF" << false << 0.0 << false;
        QTest::newRow("infinity") << "Infinity" << false << 0.0 << false;
        // The largest double is about 1.8e308, so this overflows and must give no value instead of
        // infinity.
        QTest::newRow("te groot") << "1e400" << false << 0.0 << false;
        QTest::newRow("hexadecimaal") << "0x10" << false << 0.0 << false;
    }
    void getalLezen()
    {
        QFETCH(QString, tekst);
        QFETCH(bool, ok);
        QFETCH(double, getal);
        QFETCH(bool, regionaal);
        const auto v = Omzetten::leesGetal(tekst);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, getal);
        const auto streng = Omzetten::getal(tekst);
        QCOMPARE(streng.has_value(), regionaal);
        if (regionaal)
            QCOMPARE(*streng, getal);
        // Compares the optionals themselves, so both readers must also agree on what is not a
        // number.
        QCOMPARE(Omzetten::geld(tekst), v);
    }

    void geldTonen_data()
    {
        QTest::addColumn<double>("bedrag");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("kortste vorm") << 2.5 << "2,5";
        QTest::newRow("twintig cent") << 0.2 << "0,2";
        QTest::newRow("afgerond vijf procent") << 0.12 << "0,12";
        QTest::newRow("geheel") << 3.0 << "3";
        QTest::newRow("nul") << 0.0 << "0";
        QTest::newRow("negatieve nul") << -0.0 << "0";
        // The sum is really 0.30000000000000004; at fifteen significant digits that becomes 0.3.
        QTest::newRow("vijftien cijfers") << 0.1 + 0.2 << "0,3";
        QTest::newRow("groot zonder punt") << 1234567.5 << "1234567,5";
    }
    void geldTonen()
    {
        QFETCH(double, bedrag);
        QFETCH(QString, tekst);
        QCOMPARE(Omzetten::geldTekst(bedrag), tekst);
    }

    // This reader has no failure result: it takes the number at the start, with a point for
    // decimals, and gives 0 when there is none. A caller cannot tell "abc" from "0".
    void getalVooraan_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<double>("getal");
        QTest::newRow("geheel") << "20" << 20.0;
        QTest::newRow("punt") << "2.5" << 2.5;
        QTest::newRow("komma stopt") << "2,5" << 2.0;
        QTest::newRow("staart") << "15abc" << 15.0;
        QTest::newRow("geen getal") << "abc" << 0.0;
        QTest::newRow("leeg") << "" << 0.0;
    }
    void getalVooraan()
    {
        QFETCH(QString, tekst);
        QFETCH(double, getal);
        QCOMPARE(Omzetten::getalVooraan(tekst), getal);
    }

    void bankiersAfronding_data()
    {
        QTest::addColumn<double>("waarde");
        QTest::addColumn<double>("afgerond");
        // 0.125 is exact in binary, so it is a true half between 0.12 and 0.13, and the even last
        // digit wins. For 0.375 that gives 0.38.
        QTest::newRow("0,125 naar even") << 0.125 << 0.12;
        QTest::newRow("0,375 naar even") << 0.375 << 0.38;
        // 2.5 * 5 is 12.5, and divided by 100 it is exactly 0.125: again a half, rounded down to
        // 0.12.
        QTest::newRow("5% van 2,50") << 2.5 * 5 / 100 << 0.12;
        QTest::newRow("geen helft") << 0.126 << 0.13;
        QTest::newRow("negatief") << -0.125 << -0.12;
    }
    void bankiersAfronding()
    {
        QFETCH(double, waarde);
        QFETCH(double, afgerond);
        QCOMPARE(Omzetten::rondBankiers(waarde, 2), afgerond);
    }

    // Halves go to the even neighbour here too: 2.5 gives 2 and 3.5 gives 4. 40000 lies above
    // 32767, the largest qint16, and must give no value instead of wrapping round to a negative
    // number.
    void geheel16()
    {
        QCOMPARE(*Omzetten::geheel16(14.0), qint16(14));
        QCOMPARE(*Omzetten::geheel16(2.5), qint16(2));
        QCOMPARE(*Omzetten::geheel16(3.5), qint16(4));
        QVERIFY(!Omzetten::geheel16(40000.0));
    }

    void jaNeeLezen_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("verwacht"); // -1 yes, 0 no, 1 not a yes/no value
        QTest::newRow("Waar") << "Waar" << -1;
        QTest::newRow("ONWAAR") << "ONWAAR" << 0;
        QTest::newRow("ja met blanco's") << "  ja " << -1;
        QTest::newRow("Nee") << "Nee" << 0;
        QTest::newRow("True") << "True" << -1;
        QTest::newRow("false") << "false" << 0;
        QTest::newRow("yes") << "YES" << -1;
        QTest::newRow("no") << "no" << 0;
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << -1;
        QTest::newRow("2") << "2" << -1;
        // Anything other than zero is yes. Cutting this down to a whole number first would turn it
        // into 0, and so into no.
        QTest::newRow("0,5") << "0,5" << -1;
        QTest::newRow("0.5") << "0.5" << -1;
        QTest::newRow("0,00") << " 0,00 " << 0;
        // Empty is not the same as no: leesJaNee gives no value, while jaNee makes it no.
        QTest::newRow("leeg") << "" << 1;
        QTest::newRow("blanco's") << "   " << 1;
        QTest::newRow("ander woord") << "misschien" << 1;
        QTest::newRow("twee woorden") << "waar onwaar" << 1;
        QTest::newRow("begin van een woord") << "waa" << 1;
        QTest::newRow("nan") << "nan" << 1;
        QTest::newRow("inf") << "inf" << 1;
    }
    void jaNeeLezen()
    {
        QFETCH(QString, tekst);
        QFETCH(int, verwacht);
        const auto v = Omzetten::leesJaNee(tekst);
        QCOMPARE(v.has_value(), verwacht != 1);
        if (v)
            QCOMPARE(*v, verwacht == -1);
        // The convenience form counts anything unrecognised as no.
        QCOMPARE(Omzetten::jaNee(tekst), verwacht == -1);
    }

    void datums_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("datum");
        QTest::newRow("dag/maand/jaar") << "01/01/2006" << QDate(2006, 1, 1);
        QTest::newRow("dag eerst") << "15/12/2026" << QDate(2026, 12, 15);
        QTest::newRow("streepjes") << "3-2-2020" << QDate(2020, 2, 3);
        QTest::newRow("opslag") << "2026-12-15" << QDate(2026, 12, 15);
        // An impossible day gives an invalid date; it must not roll over into March.
        QTest::newRow("ongeldige dag") << "31/02/2026" << QDate();
        QTest::newRow("tekst") << "morgen" << QDate();
    }
    void datums()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, datum);
        QCOMPARE(Omzetten::datum(tekst), datum);
    }

    void datumTonen()
    {
        const QDate d(2026, 12, 15);
        QCOMPARE(Omzetten::datumKort(d), QStringLiteral("15/12/2026"));
        // The slot sets no locale, so the Dutch names of day and month have to come from the
        // conversion.
        QCOMPARE(Omzetten::datumLang(d), QStringLiteral("dinsdag 15 december 2026"));
        QCOMPARE(Omzetten::datumOpslag(d), QStringLiteral("2026-12-15"));
    }
};

// Guiless: these conversions need no windows, so the test runs without a display.
QTEST_GUILESS_MAIN(TstOmzetten)
#include "tst_omzetten.moc"
