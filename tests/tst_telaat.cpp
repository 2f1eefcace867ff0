// Who is late, as the overdue list and the reminders show it: the loans on the list and their fines,
// the list and the letters drawn by the banded renderer (real PDF files read back with pdftotext),
// the reminder text with its placeholders, and the mail address built from it.
#include "circulation/telaat.h"
#include "data/fout.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "reports/bandrapport.h"
#include "reports/telaatlijst.h"
#include "services/klok.h"
#include "services/printer.h"
#include "support/bestanden.h"
#include "support/decoders.h"
#include "support/testomgeving.h"

#include <QDir>
#include <QTest>
#include <QUrl>

namespace {

QStringList regels(const QString& pdf, int pagina = 0)
{
    return Decoders::pdfRegels(pdf, pagina);
}

int paginas(const QString& pdf)
{
    QByteArray uit;
    Decoders::voerUit(QStringLiteral("pdfinfo"), {pdf}, &uit);
    for (const QString& r : QString::fromUtf8(uit).split(QLatin1Char('\n')))
        if (r.startsWith(QLatin1String("Pages:")))
            return r.section(QLatin1Char(':'), 1).trimmed().toInt();
    return -1;
}

// The expected lines appear in this order, each right after the one before.
bool aaneen(const QStringList& gezien, const QStringList& verwacht)
{
    for (qsizetype i = 0; i + verwacht.size() <= gezien.size(); ++i)
        if (gezien.mid(i, verwacht.size()) == verwacht)
            return true;
    return false;
}

// Today is Tuesday 15 December 2026 (TestOmgeving). Loans without a due date of their own are due
// 14 days after lending; leerling pays 0,2 a day for a BOEK and 0,5 for a CD, leerkracht nothing.
const char* const kLeden =
    "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Postcode, Woonplaats, Telefoon, EMail) "
    "VALUES ('AB001', 'Peeters', 'Anna', 'leerling', 'Kerkstraat 77', '2000', 'Antwerpen', '03 111', "
    "'anna@school.be'),"
    "('AB002', 'Janssens', 'Bert', 'leerkracht', 'Dorp 2', '9000', 'Gent', '09 222', NULL),"
    "('AB003', 'Claes', 'Chris', 'leerling', 'Markt 3', '3000', 'Leuven', NULL, 'chris@school.be'),"
    "('AB004', 'Dewit', 'Dirk', 'leerling', NULL, NULL, NULL, NULL, 'dirk@school.be?cc=boos@elders.be')";
const char* const kItems = "INSERT INTO tblBoeken (Nummer, Titel, Aard) VALUES "
                           "('BOEK-0001', 'De kat', 'BOEK'), ('CDCD-0001', 'Muziek', 'CD'),"
                           "('BOEK-0002', 'Het huis', 'BOEK'), ('BOEK-0003', 'Op tijd', 'BOEK'),"
                           "('BOEK-0004', 'Terug', 'BOEK'), ('BOEK-0005', 'Weg', 'BOEK'),"
                           "('BOEK-0006', 'Verlengd', 'BOEK'), ('BOEK-0007', 'Dirk zijn boek', 'BOEK')";
// Each loan stores the member's name, the title, the kind and the status as they were on lending.
const char* const kLeningen =
    "INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, Ingeleverd, NaamLid, Titel, "
    "Aard, Status) VALUES "
    "('BOEK-0001', 'AB001', '2026-11-17', '2026-12-01', 0, 'Peeters Anna', 'De kat', 'BOEK', 'leerling'),"
    "('CDCD-0001', 'AB001', '2026-11-20', NULL, 0, 'Peeters Anna', 'Muziek', 'CD', 'leerling'),"
    "('BOEK-0003', 'AB001', '2026-12-01', '2026-12-15', 0, 'Peeters Anna', 'Op tijd', 'BOEK', 'leerling'),"
    "('BOEK-0004', 'AB001', '2026-11-01', '2026-11-15', -1, 'Peeters Anna', 'Terug', 'BOEK', 'leerling'),"
    "('BOEK-0002', 'AB002', '2026-11-26', '2026-12-10', 0, 'Janssens Bert', 'Het huis', 'BOEK', "
    "'leerkracht'),"
    "('BOEK-0006', 'AB003', '2026-11-01', '2026-12-20', 0, 'Claes Chris', 'Verlengd', 'BOEK', 'leerling'),"
    "('BOEK-0005', 'XX999', '2026-11-29', '2026-12-13', 0, 'Weg Willy', 'Weg', 'BOEK', 'leerling'),"
    "('BOEK-0007', 'AB004', '2026-11-30', '2026-12-14', 0, 'Dewit Dirk', 'Dirk zijn boek', 'BOEK', "
    "'leerling'),"
    "('BOEK-0008', 'AB004', '2026-11-28', '2026-12-12', 0, 'Dewit Dirk', 'Verdwenen boek', 'BOEK', "
    "'leerling')";

} // namespace

class TstTeLaat : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    std::vector<TeLaat::Lid> teLaat() const
    {
        return TeLaat::lees(Programma::opslag(), Programma::instellingen(), Klok::vandaag());
    }
    TeLaatLijst::Bibliotheek bib() const { return TeLaatLijst::bibliotheek(Programma::instellingen()); }
    QString naarPdf(const LijstOpmaak& opmaak, LijstGegevens gegevens, const QString& naam) const
    {
        const BandRapport rapport(opmaak, std::move(gegevens), Klok::vandaag());
        const QString pad = omg->pad() + QLatin1Char('/') + naam;
        QString fout;
        if (!Printer::printToPdf(
                pad, naam, [&](QPainter& p, QPagedPaintDevice& blad) { rapport.teken(p, blad); }, &fout))
            qFatal("%s", qPrintable(fout));
        return pad;
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        omg->sql(
            "UPDATE tblInstellingen SET Naam = 'Schoolbib De Kei', Adres = 'Schoolstraat 1', Postcode = "
            "'2000', Plaats = 'Antwerpen', Telefoon = '03 000 00 00', Mail = 'bib@dekei.be', Termijn = 14, "
            "Boete = 0.2, Boete2 = 0.5, BoeteTB1 = -1, BoeteTB3 = 0");
        omg->sql(kLeden);
        omg->sql(kItems);
        omg->sql(kLeningen);
        omg->openVerbinding();
    }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // Each loan: on the list under its member when past its due date on the day, with the days late
    // and the fine returning it today would cost; otherwise not on the list at all.
    void leningen_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("lid"); // empty: not on the list
        QTest::addColumn<int>("dagen");
        QTest::addColumn<double>("boete");
        QTest::newRow("due date passed") << "BOEK-0001"
                                         << "AB001" << 14 << 2.8;
        QTest::newRow("no due date: lending date + loan period") << "CDCD-0001"
                                                                 << "AB001" << 11 << 5.5;
        QTest::newRow("due today") << "BOEK-0003"
                                   << "" << 0 << 0.0;
        QTest::newRow("returned") << "BOEK-0004"
                                  << "" << 0 << 0.0;
        QTest::newRow("status without late fines") << "BOEK-0002"
                                                   << "AB002" << 5 << 0.0;
        QTest::newRow("renewed: lent long ago, due later") << "BOEK-0006"
                                                           << "" << 0 << 0.0;
        QTest::newRow("member deleted since") << "BOEK-0005"
                                              << "XX999" << 2 << 0.4;
        QTest::newRow("one day late") << "BOEK-0007"
                                      << "AB004" << 1 << 0.2;
        QTest::newRow("item deleted since") << "BOEK-0008"
                                            << "AB004" << 3 << 0.6;
    }
    void leningen()
    {
        QFETCH(QString, item);
        QFETCH(QString, lid);
        QFETCH(int, dagen);
        QFETCH(double, boete);
        QString gevonden;
        for (const TeLaat::Lid& l : teLaat())
            for (const TeLaat::Lening& lening : l.leningen)
                if (lening.item == item) {
                    QVERIFY2(gevonden.isEmpty(), "twice on the list");
                    gevonden = l.lidnummer;
                    QCOMPARE(lening.dagenTeLaat, dagen);
                    QCOMPARE(lening.boete, boete);
                    QCOMPARE(lening.vervaldatum, Klok::vandaag().addDays(-dagen));
                }
        QCOMPARE(gevonden, lid);
    }

    // The list: a head per member (a deleted one under the name the loan kept), their loans by due
    // date, their total, and the count and total of all; through the renderer into a PDF.
    void lijst()
    {
        const QStringList gezien =
            regels(naarPdf(TeLaatOpmaak(), TeLaatLijst::lijst(teLaat()), QStringLiteral("telaat.pdf")));
        const QString alles = gezien.join(QLatin1Char('\n'));
        QCOMPARE(gezien.first(), QStringLiteral("LIJST TE LAAT Datum : dinsdag 15 december 2026"));
        for (const QStringList& blok : {QStringList{
                 "NIET TIJDIG INGELEVERD", "Nummer Titel Aard Uitgeleend Terug op Dagen Boete",
                 "AB001 Peeters Anna leerling 03 111", "BOEK-0001 De kat BOEK 17/11/2026 01/12/2026 14 2,8",
                 "CDCD-0001 Muziek CD 20/11/2026 04/12/2026 11 5,5", "Totaal (2 items) : 8,3",
                 "AB002 Janssens Bert leerkracht 09 222", "BOEK-0002 Het huis BOEK 26/11/2026 10/12/2026 5 0",
                 "Totaal (1 item) : 0", "AB004 Dewit Dirk leerling",
                 "BOEK-0008 Verdwenen boek BOEK 28/11/2026 12/12/2026 3 0,6",
                 "BOEK-0007 Dirk zijn boek BOEK 30/11/2026 14/12/2026 1 0,2", "Totaal (2 items) : 0,8",
                 "XX999 Weg Willy leerling (geen lid meer)", "BOEK-0005 Weg BOEK 29/11/2026 13/12/2026 2 0,4",
                 "Totaal (1 item) : 0,4", "6 items te laat bij 4 leden Totaal : 9,5", "blz. 1 / 1"}})
            QVERIFY2(aaneen(gezien, blok), qPrintable(alles));
        for (const char* weg : {"AB003", "BOEK-0003", "BOEK-0004", "BOEK-0006"})
            QVERIFY2(!alles.contains(QLatin1String(weg)), weg);
    }

    // Nobody late: the list says so in its totals and has one page.
    void niemandTeLaat()
    {
        omg->sql("UPDATE tblTransacties SET Ingeleverd = -1");
        const QStringList gezien =
            regels(naarPdf(TeLaatOpmaak(), TeLaatLijst::lijst(teLaat()), QStringLiteral("leeg.pdf")));
        QVERIFY2(gezien.contains(QStringLiteral("0 items te laat bij 0 leden Totaal : 0")),
                 qPrintable(gezien.join(QLatin1Char('\n'))));
        QVERIFY(gezien.contains(QStringLiteral("blz. 1 / 1")));
    }

    // Over several pages a member's head stays with their first loan and their total with their
    // last: no page ends with a head or begins with a total.
    void groepenOverBladzijden()
    {
        QString sql =
            QStringLiteral("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, DatumTerug, "
                           "Ingeleverd, NaamLid, Titel, Aard, Status) VALUES ");
        for (int lid = 0; lid < 40; ++lid)
            for (int i = 0; i <= lid % 4; ++i)
                sql +=
                    QStringLiteral("('BOEK-%1%2', 'ZZ%1', '2026-11-01', '2026-11-15', 0, 'Lid %1', 'Titel', "
                                   "'BOEK', 'leerling'),")
                        .arg(lid, 3, 10, QLatin1Char('0'))
                        .arg(i);
        sql.chop(1);
        omg->sql(sql);
        const QString pdf = naarPdf(TeLaatOpmaak(), TeLaatLijst::lijst(teLaat()), QStringLiteral("lang.pdf"));
        const int n = paginas(pdf);
        QVERIFY(n >= 2);
        for (int p = 1; p <= n; ++p) {
            QStringList r = regels(pdf, p);
            r.removeLast(); // blz. p / n
            if (p == n)
                r.removeLast(); // the totals of all
            const int kop =
                int(r.indexOf(QStringLiteral("Nummer Titel Aard Uitgeleend Terug op Dagen Boete")));
            QVERIFY(kop >= 0);
            const QString eerste = r.value(kop + 1), laatste = r.last();
            QVERIFY2(!eerste.startsWith(QLatin1String("Totaal (")), qPrintable(eerste));
            QVERIFY2(laatste.startsWith(QLatin1String("Totaal (")) ||
                         laatste.startsWith(QLatin1String("BOEK")),
                     qPrintable(laatste));
        }
    }

    // A letter a late member, each on its own page: the letterhead, the member's name and address,
    // place and date, the subject and the text with the placeholders filled, the items and the total.
    void brieven()
    {
        const QString pdf = naarPdf(
            BriefOpmaak(), TeLaatLijst::brieven(teLaat(), TeLaatLijst::standaard(), bib(), Klok::vandaag()),
            QStringLiteral("brieven.pdf"));
        QCOMPARE(paginas(pdf), 4);
        const QStringList anna = regels(pdf, 1);
        const QString annaTekst = anna.join(QLatin1Char(' '));
        QVERIFY2(aaneen(anna, {"Schoolbib De Kei", "Schoolstraat 1", "2000 Antwerpen", "03 000 00 00",
                               "bib@dekei.be", "Anna Peeters", "Kerkstraat 77", "2000 Antwerpen",
                               "Antwerpen, 15 december 2026",
                               "Herinnering van Schoolbib De Kei: nog niet ingeleverd", "Beste Anna,"}),
                 qPrintable(anna.join(QLatin1Char('\n'))));
        QVERIFY2(aaneen(anna, {"Nummer Titel Terug op Dagen Boete", "BOEK-0001 De kat 01/12/2026 14 2,8 €",
                               "CDCD-0001 Muziek 04/12/2026 11 5,5 €", "Totaal : 8,3 €"}),
                 qPrintable(anna.join(QLatin1Char('\n'))));
        for (const char* deel : {"nog 2 item(s) van Schoolbib De Kei in huis",
                                 "Tot vandaag (15 december 2026) bedraagt de boete 8,3 €",
                                 "Met vriendelijke groeten, Schoolbib De Kei"})
            QVERIFY2(annaTekst.contains(QString::fromUtf8(deel)), deel);
        // The text after the table stands below it.
        QVERIFY(annaTekst.indexOf(QLatin1String("Totaal")) <
                annaTekst.indexOf(QLatin1String("Met vriendelijke")));

        // Without an address the name stands alone; a deleted member gets the name the loan kept.
        QVERIFY2(aaneen(regels(pdf, 3), {"bib@dekei.be", "Dirk Dewit", "Antwerpen, 15 december 2026"}),
                 qPrintable(regels(pdf, 3).join(QLatin1Char('\n'))));
        const QStringList willy = regels(pdf, 4);
        QVERIFY(willy.contains(QStringLiteral("Weg Willy")));
        QVERIFY(willy.contains(QStringLiteral("Beste Weg Willy,")));
        for (int p = 1; p <= 4; ++p)
            QVERIFY(!regels(pdf, p).join(QLatin1Char(' ')).contains(QLatin1Char('{')));
    }

    // The library's text decides where the table goes; without {items} on a line of its own the table
    // follows the text.
    void tabelWaarDeTekstHetZegt()
    {
        const auto r = [&](const QString& tekst) {
            const QString pdf = naarPdf(BriefOpmaak(),
                                        TeLaatLijst::brieven({teLaat().front()}, TeLaatLijst::uitTekst(tekst),
                                                             bib(), Klok::vandaag()),
                                        QStringLiteral("een.pdf"));
            return regels(pdf).join(QLatin1Char('\n'));
        };
        QString t = r(QStringLiteral("Voor de tabel.\n {items} \nNa de tabel."));
        QVERIFY2(t.indexOf(QLatin1String("Voor de tabel.")) < t.indexOf(QLatin1String("BOEK-0001")) &&
                     t.indexOf(QLatin1String("Totaal : 8,3")) < t.indexOf(QLatin1String("Na de tabel.")),
                 qPrintable(t));
        t = r(QStringLiteral("Alleen tekst: {items} in de zin."));
        QVERIFY2(t.indexOf(QLatin1String("in de zin.")) < t.indexOf(QLatin1String("Nummer Titel")),
                 qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral(
                     "- BOEK-0001 De kat: terug op 01/12/2026, 14 dagen te laat, boete 2,8 €")),
                 qPrintable(t));
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("verwacht");
        QTest::newRow("naam") << "{naam}"
                              << "Anna Peeters";
        QTest::newRow("any letter case") << "{Voornaam} {NAAM}"
                                         << "Anna Anna Peeters";
        QTest::newRow("lidnummer, aantal") << "{lidnummer}: {aantal}"
                                           << "AB001: 2";
        QTest::newRow("bibliotheek") << "{bibliotheek}"
                                     << "Schoolbib De Kei";
        QTest::newRow("boete with currency") << "{boete}"
                                             << "8,3 €";
        QTest::newRow("datum") << "op {datum}."
                               << "op 15 december 2026.";
        QTest::newRow("unknown left as typed") << "{onbekend} {naam"
                                               << "{onbekend} {naam";
        QTest::newRow("blanks inside are no placeholder") << "{ naam }"
                                                          << "{ naam }";
        QTest::newRow("braces around") << "{{naam}}"
                                       << "{Anna Peeters}";
    }
    void placeholders()
    {
        QFETCH(QString, tekst);
        QFETCH(QString, verwacht);
        QCOMPARE(TeLaatLijst::vul(tekst, teLaat().front(), bib(), Klok::vandaag(), QString()), verwacht);
    }

    // A value that looks like a placeholder stays as it is: the text is filled in one pass.
    void waardenWordenNietOpnieuwGelezen()
    {
        TeLaat::Lid lid = teLaat().front();
        lid.voornaam = QStringLiteral("{boete}");
        QCOMPARE(TeLaatLijst::vul(QStringLiteral("Dag {voornaam}"), lid, bib(), Klok::vandaag(), QString()),
                 QStringLiteral("Dag {boete}"));
    }

    // Data/Herinnering.txt as the staff saved it: UTF-8 or Windows-1252, CR LF or LF, with or
    // without a subject; the default when there is none.
    void herinneringLezen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("onderwerp");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("UTF-8, CR LF")
            << QByteArray("\xEF\xBB\xBFOnderwerp: \xC3\x89\xC3\xA9n\r\n\r\nDag {naam}\r\n\r\n") << "Één"
            << "Dag {naam}";
        QTest::newRow("Windows-1252") << QByteArray("onderwerp:\xC9\xE9n \x80\nDag\n") << "Één €"
                                      << "Dag";
        QTest::newRow("no subject") << QByteArray("Dag {naam}\n{items}\nTot ziens") << "Herinnering"
                                    << "Dag {naam}\n{items}\nTot ziens";
    }
    void herinneringLezen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, onderwerp);
        QFETCH(QString, tekst);
        const QString pad = omg->pad() + QStringLiteral("/Data/Herinnering.txt");
        Bestanden::schrijf(pad, bytes);
        const TeLaatLijst::Herinnering h = TeLaatLijst::lees(pad);
        QCOMPARE(h.onderwerp, onderwerp);
        QCOMPARE(h.tekst, tekst);
    }

    // The file shipped with the program is the default text; no file reads as the default, one that
    // cannot be read is an error.
    void geleverdeHerinnering()
    {
        const TeLaatLijst::Herinnering standaard = TeLaatLijst::standaard();
        const TeLaatLijst::Herinnering geleverd =
            TeLaatLijst::lees(QStringLiteral(LENDIX_BRONDATA "/Herinnering.txt"));
        QCOMPARE(geleverd.onderwerp, standaard.onderwerp);
        QCOMPARE(geleverd.tekst, standaard.tekst);
        QVERIFY(standaard.tekst.contains(QLatin1String("{items}")));
        QCOMPARE(TeLaatLijst::lees(omg->pad() + QStringLiteral("/Data/Geen.txt")).tekst, standaard.tekst);
        QVERIFY(QDir(omg->pad()).mkpath(QStringLiteral("Data/Map.txt")));
        QVERIFY_THROWS_EXCEPTION(Fout, TeLaatLijst::lees(omg->pad() + QStringLiteral("/Data/Map.txt")));
    }

    // One address, and nothing that could add a recipient.
    void mailadres_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("bruikbaar");
        QTest::newRow("plain") << "anna.peeters@school.be" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no @") << "anna" << false;
        QTest::newRow("two addresses") << "a@b.be,c@d.be" << false;
        QTest::newRow("a second recipient in the query") << "a@b.be?cc=c@d.be" << false;
        QTest::newRow("a blank") << "a b@c.be" << false;
        QTest::newRow("a name and brackets") << "Anna <a@b.be>" << false;
        QTest::newRow("a line break") << "a@b.be\nbcc: c" << false;
    }
    void mailadres()
    {
        QFETCH(QString, adres);
        QFETCH(bool, bruikbaar);
        QCOMPARE(TeLaatLijst::isMailadres(adres), bruikbaar);
    }

    // Every character of the subject and the text is percent-encoded but the unreserved ones, line
    // ends as CR LF: the address keeps one query with exactly a subject and a body.
    void mailto()
    {
        const TeLaatLijst::Bericht b{QStringLiteral("anna@school.be"), QStringLiteral("Vraag? a&b=c #1"),
                                     QStringLiteral("Dag Anna,\n\n- BOEK-0001 De kat: 2,8 €\n&cc=x@y.be")};
        const QString url = TeLaatLijst::mailto(b);
        QCOMPARE(
            url,
            QStringLiteral(
                "mailto:anna@school.be?subject=Vraag%3F%20a%26b%3Dc%20%231&body=Dag%20Anna%2C%0D%0A%0D%0A-%20"
                "BOEK-0001%20De%20kat%3A%202%2C8%20%E2%82%AC%0D%0A%26cc%3Dx%40y.be"));
        const QUrl gelezen(url);
        // The desktop shell hands xdg-open the address as QUrl gives it back: unchanged.
        QCOMPARE(gelezen.toString(QUrl::FullyEncoded), url);
        QCOMPARE(gelezen.scheme(), QStringLiteral("mailto"));
        QCOMPARE(gelezen.path(), b.aan);
        QCOMPARE(gelezen.query(QUrl::FullyEncoded).count(QLatin1Char('&')), 1);
    }

    // A message holds the same text as the letter, with the items as lines.
    void bericht()
    {
        const TeLaatLijst::Bericht b =
            TeLaatLijst::bericht(teLaat().front(), TeLaatLijst::standaard(), bib(), Klok::vandaag());
        QCOMPARE(b.aan, QStringLiteral("anna@school.be"));
        QCOMPARE(b.onderwerp, QStringLiteral("Herinnering van Schoolbib De Kei: nog niet ingeleverd"));
        QVERIFY(b.tekst.startsWith(QStringLiteral("Beste Anna,\n\n")));
        QVERIFY2(b.tekst.contains(QStringLiteral(
                     "\n\n- BOEK-0001 De kat: terug op 01/12/2026, 14 dagen te laat, boete 2,8 €\n"
                     "- CDCD-0001 Muziek: terug op 04/12/2026, 11 dagen te laat, boete 5,5 €\n\n")),
                 qPrintable(b.tekst));
        QVERIFY(!b.tekst.contains(QLatin1Char('{')));
    }
};

QTEST_MAIN(TstTeLaat)
#include "tst_telaat.moc"
