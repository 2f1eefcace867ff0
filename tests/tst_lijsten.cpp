// The six printed lists drawn by the banded renderer: to real PDF files read back with pdftotext,
// and one page to an image to check where the grey band lies; and what the browsers do to their
// record set before a list.
#include "common/lidgeld.h"
#include "data/fout.h"
#include "data/omzetten.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/sqlteksten.h"
#include "reports/bandrapport.h"
#include "reports/lijsten.h"
#include "services/klok.h"
#include "services/printer.h"
#include "support/decoders.h"
#include "support/testomgeving.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include "reports/kasboek.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <limits>

namespace {

QStringList regels(const QString& pdf, int pagina = 0)
{
    return Decoders::pdfRegels(pdf, pagina);
}

// The expected lines appear in this order (other lines may stand between them).
bool opVolgorde(const QStringList& gezien, const QStringList& verwacht)
{
    int i = 0;
    for (const QString& r : gezien)
        if (i < verwacht.size() && r == verwacht[i])
            ++i;
    return i == verwacht.size();
}

} // namespace

class TstLijsten : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // The list as a PDF file through the printer service, as the preview saves it.
    QString naarPdf(Lijst lijst, const Recordset& rs, const QString& naam = QStringLiteral("lijst.pdf"))
    {
        return naarPdf(BandRapport(Opmaak(lijst), LijstGegevens::uit(rs, Opmaak(lijst)), Klok::vandaag()),
                       naam);
    }
    QString naarPdf(const BandRapport& rapport, const QString& naam)
    {
        const QString pad = omg->pad() + QLatin1Char('/') + naam;
        QString fout;
        if (!Printer::printToPdf(
                pad, QStringLiteral("lijst"),
                [&](QPainter& p, QPagedPaintDevice& blad) { rapport.teken(p, blad); }, &fout))
            qFatal("%s", qPrintable(fout));
        return pad;
    }

    // The record set a browser hands to a list, sorted as the user chose and prepared as the
    // list's button does.
    std::unique_ptr<Recordset> gegevens(Lijst lijst, Lijsten::Selectie selectie,
                                        const QString& sortering = {})
    {
        if (lijst == Lijst::Transacties)
            return Lijsten::openUitgeleend(Programma::opslag());
        auto rs = std::make_unique<Recordset>(Programma::verbinding());
        rs->open(lijst == Lijst::Boeken ? Sql::Boeken : Sql::Leden);
        if (!sortering.isEmpty())
            rs->setSort(sortering);
        Lijsten::bereidVoor(*rs, selectie, Klok::vandaag());
        return rs;
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        QVERIFY(omg->geldig());
        omg->sql(
            "INSERT INTO tblBoeken (Nummer, Titel, Aard, Auteur, Genre, Doelgroep, Jaargang, Aantal) VALUES "
            "('BOEK-0002', 'De kat', 'BOEK', 'Jansen', 'Roman', 'Jeugd', '2006', 1),"
            "('BOEK-0001', 'Een titel die veel te lang is voor zijn kolom op de lijst', 'BOEK', 'Peeters', "
            "'Strip', 'Volwassenen', NULL, 2),"
            "('CDCD-0001', 'Muziek', 'CD', 'Band', 'Pop', 'Iedereen', '2010', 3)");
        omg->sql(
            "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Postcode, Woonplaats, Telefoon, "
            "EMail, Schuld, Lidgeld, Betaald2) VALUES "
            "('AB001', 'Peeters', 'Anna', 'leerling', 'Kerkstraat 77', '2000', 'Antwerpen', '03 111', "
            "'anna@school.be', 2.5, 12.5, 0),"
            "('AB002', 'Janssens', 'Bert', 'leerkracht in opleiding voor het lager onderwijs', 'Dorp 2', "
            "'9000', 'Gent', '09 222', NULL, 0, 0, 0),"
            "('AB003', 'Claes', 'Chris', 'student', 'Markt 3', '3000', 'Leuven', NULL, NULL, 1.25, 10, -1),"
            "('AB004', 'Dewit', 'Dirk', 'ouder', 'Plein 4', '1000', 'Brussel', NULL, NULL, 0, 7.5, 0)");
        // AB003 paid the fee, but its year ran out yesterday: to renew.
        omg->sql("UPDATE tblLeden SET DatumVerlopen = '2026-12-14' WHERE Lidnummer = 'AB003'");
        // Two open loans, one returned, one of a member who was deleted since.
        omg->sql("INSERT INTO tblTransacties (Nummer, Lidnummer, UitleenDatum, Ingeleverd) VALUES "
                 "('CDCD-0001', 'AB001', '2026-12-01', 0), ('BOEK-0002', 'AB003', '2026-11-20', 0),"
                 "('BOEK-0001', 'AB001', '2026-10-01', -1), ('BOEK-0001', 'XX999', '2026-12-02', 0)");
        omg->sql("UPDATE tblTransacties SET NaamLid = 'Weg Willy', Titel = 'Oude titel' WHERE Lidnummer = "
                 "'XX999'");
        omg->openVerbinding();
    }
    void cleanup()
    {
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    // Each list: title, subtitle and date, headings, one line per row in the record set's order,
    // the total where there is one, and the page footer.
    void zesLijsten_data()
    {
        QTest::addColumn<int>("lijst");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("selectie");
        QTest::addColumn<QStringList>("verwacht");
        QTest::addColumn<QStringList>("afwezig");
        const QString datum = QStringLiteral("Datum : dinsdag 15 december 2026");
        const int alles = int(Lijsten::Selectie::Alles);
        QTest::newRow("rptBoeken")
            << int(Lijst::Boeken) << Sql::Boeken << alles
            << QStringList{"LIJST ITEMS " + datum,
                           "Nummer Titel Auteur Genre Doelgroep Jaar Aantal",
                           "BOEK-0001 Een titel die veel te lang is voor zijn ko Peeters Strip Volwassenen 2",
                           "BOEK-0002 De kat Jansen Roman Jeugd 2006 1",
                           "CDCD-0001 Muziek Band Pop Iedereen 2010 3",
                           "blz. 1 / 1"}
            << QStringList{"kolom"};
        QTest::newRow("rptTransacties")
            << int(Lijst::Transacties) << Sql::OpenOntleningen << int(Lijsten::Selectie::ZoalsGetoond)
            << QStringList{"LIJST ITEMS " + datum,
                           "NOG UITGELEEND",
                           "Nummer Lidnummer Naam lid Ontleend(e) item(s) Uitleendatum",
                           "BOEK-0001 XX999 Weg Willy Een titel die veel te lang is voor zijn kolom "
                           "02/12/2026",
                           "BOEK-0002 AB003 Chris Claes De kat 20/11/2026",
                           "CDCD-0001 AB001 Anna Peeters Muziek 01/12/2026",
                           "blz. 1 / 1"}
            << QStringList{"01/10/2026"};
        QTest::newRow("rptLeden") << int(Lijst::Leden) << Sql::Leden << alles
                                  << QStringList{"LIJST LEDEN " + datum,
                                                 "ADRESSEN",
                                                 "Lidnummer Naam Voornaam Adres Postcode Woonplaats",
                                                 "AB001 Peeters Anna Kerkstraat 77 2000 Antwerpen",
                                                 "AB002 Janssens Bert Dorp 2 9000 Gent",
                                                 "AB003 Claes Chris Markt 3 3000 Leuven",
                                                 "AB004 Dewit Dirk Plein 4 1000 Brussel",
                                                 "blz. 1 / 1"}
                                  << QStringList();
        QTest::newRow("rptLeden2") << int(Lijst::Leden2) << Sql::Leden << alles
                                   << QStringList{"LIJST LEDEN " + datum,
                                                  "BEREIKBAARHEID",
                                                  "Lidnummer Naam Voornaam Status Telefoon E-Mail",
                                                  "AB001 Peeters Anna leerling 03 111 anna@school.be",
                                                  "AB002 Janssens Bert leerkracht in 09 222",
                                                  "opleiding",
                                                  "voor het",
                                                  "lager",
                                                  "onderwijs",
                                                  "AB003 Claes Chris student",
                                                  "blz. 1 / 1"}
                                   << QStringList();
        QTest::newRow("rptBoetes") << int(Lijst::Boetes) << Sql::Leden << int(Lijsten::Selectie::OpenBoetes)
                                   << QStringList{"LIJST ITEMS " + datum,
                                                  "OPENSTAANDE BOETES",
                                                  "Lidnummer Naam Voornaam Status Openstaande boetes",
                                                  "AB001 Peeters Anna leerling 2,5",
                                                  "AB003 Claes Chris student 1,25",
                                                  "Totaal : 3,75",
                                                  "blz. 1 / 1"}
                                   << QStringList{"AB002", "AB004"};
        QTest::newRow("rptLidgeld") << int(Lijst::Lidgeld) << Sql::Leden
                                    << int(Lijsten::Selectie::OpenLidgelden)
                                    << QStringList{"LIJST ITEMS " + datum,
                                                   "OPENSTAANDE LIDGELDEN",
                                                   "Lidnummer Naam Voornaam Status Openstaande lidgelden",
                                                   "AB001 Peeters Anna leerling 12,5",
                                                   "AB003 Claes Chris student 10",
                                                   "AB004 Dewit Dirk ouder 7,5",
                                                   "Totaal : 30",
                                                   "blz. 1 / 1"}
                                    << QStringList{"AB002"};
    }
    void zesLijsten()
    {
        QFETCH(int, lijst);
        QFETCH(QString, sql);
        QFETCH(int, selectie);
        QFETCH(QStringList, verwacht);
        QFETCH(QStringList, afwezig);
        Recordset rs(Programma::verbinding());
        rs.open(sql);
        Lijsten::bereidVoor(rs, Lijsten::Selectie(selectie), Klok::vandaag());
        const QStringList gezien = regels(naarPdf(Lijst(lijst), rs));
        QVERIFY2(opVolgorde(gezien, verwacht), qPrintable(gezien.join(QLatin1Char('\n'))));
        for (const QString& woord : afwezig)
            QVERIFY2(!gezien.join(QLatin1Char(' ')).contains(woord), qPrintable(woord));
    }

    // A long status wraps in the reachability list and makes its line taller; elsewhere it is cut off.
    void statusGroeitAlleenInBereikbaarheid()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        const QString leden2 = regels(naarPdf(Lijst::Leden2, rs)).join(QLatin1Char('\n'));
        for (const char* woord : {"leerkracht", "opleiding", "lager", "onderwijs"})
            QVERIFY2(leden2.contains(QLatin1String(woord)), woord);
        // The next member's line comes after the whole status.
        QVERIFY(leden2.indexOf(QLatin1String("onderwijs")) < leden2.indexOf(QLatin1String("AB003")));

        rs.setFilter(QStringLiteral("[Lidnummer] = 'AB002'"));
        rs.requery();
        const QStringList boetes = regels(naarPdf(Lijst::Boetes, rs, QStringLiteral("boetes.pdf")));
        const QString tekst = boetes.join(QLatin1Char('\n'));
        QVERIFY(tekst.contains(QLatin1String("AB002 Janssens Bert leerkracht")));
        QVERIFY2(!tekst.contains(QLatin1String("onderwijs")), qPrintable(tekst));
    }

    // A text longer than its column (an address, an e-mail address, a name, the borrower, the author)
    // wraps within its column and makes its line taller: every character is printed, inside the
    // column, above the next line.
    void langeTekstGroeit_data()
    {
        QTest::addColumn<int>("lijst");
        QTest::addColumn<int>("selectie");
        QTest::addColumn<QString>("veld");
        QTest::addColumn<QString>("sql"); // puts %1 in the column of the row
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("rij"); // the number at the start of that row
        const int alles = int(Lijsten::Selectie::Alles);
        const QString lid = QStringLiteral("UPDATE tblLeden SET %1 = '%2' WHERE Lidnummer = 'AB001'");
        const auto leden = [&](const char* naam, Lijst l, int selectie, const QString& veld,
                               const QString& tekst) {
            QTest::newRow(naam) << int(l) << selectie << veld << lid.arg(veld, QStringLiteral("%1")) << tekst
                                << "AB001";
        };
        leden("adres dat net niet paste", Lijst::Leden, alles, "Adres", "Dorpsstraat 4");
        leden("lang adres", Lijst::Leden, alles, "Adres", "Grote Steenweg 123 bus 4, achterbouw links");
        leden("lange naam", Lijst::Leden, alles, "Naam", "Vandenbroucke-Verstraeten de Sousa");
        leden("lange voornaam", Lijst::Leden, alles, "Voornaam", "Maximiliaan-Alexander Jozef");
        leden("lange woonplaats", Lijst::Leden, alles, "Woonplaats", "Sint-Martens-Latem aan de Leie");
        leden("lang e-mailadres", Lijst::Leden2, alles, "EMail",
              "jan.vandenbroucke@voorbeeldschool-sintjozef.be");
        leden("twee telefoonnummers", Lijst::Leden2, alles, "Telefoon", "+32 471 12 34 56 of 09 123 45 67");
        leden("lange naam, bereikbaarheid", Lijst::Leden2, alles, "Naam",
              "Vandenbroucke-Verstraeten de Sousa");
        leden("lange naam, boetes", Lijst::Boetes, int(Lijsten::Selectie::OpenBoetes), "Naam",
              "Vandenbroucke-Verstraeten de Sousa y Albuquerque");
        leden("lange voornaam, lidgelden", Lijst::Lidgeld, int(Lijsten::Selectie::OpenLidgelden), "Voornaam",
              "Maximiliaan-Alexander Jozef Maria Theodoor");
        // The borrower is the member's first name and name: the text's first word and the rest.
        QTest::newRow("lange naam van wie leende")
            << int(Lijst::Transacties) << alles << "Ontlener"
            << "UPDATE tblLeden SET Voornaam = substr('%1', 1, instr('%1', ' ') - 1), "
               "Naam = substr('%1', instr('%1', ' ') + 1) WHERE Lidnummer = 'AB003'"
            << "Maximiliaan-Alexander Vandenbroucke-Verstraeten de Sousa"
            << "BOEK-0002";
        QTest::newRow("lange auteur") << int(Lijst::Boeken) << alles << "Auteur"
                                      << "UPDATE tblBoeken SET Auteur = '%1' WHERE Nummer = 'BOEK-0001'"
                                      << "Evelyne Vandenbroucke-Verstraeten"
                                      << "BOEK-0001";
    }
    void langeTekstGroeit()
    {
        QFETCH(int, lijst);
        QFETCH(int, selectie);
        QFETCH(QString, veld);
        QFETCH(QString, sql);
        QFETCH(QString, tekst);
        QFETCH(QString, rij);
        omg->sql(sql.arg(tekst));
        const LijstOpmaak& opmaak = Opmaak(Lijst(lijst));
        const auto rs = gegevens(Lijst(lijst), Lijsten::Selectie(selectie));
        const QList<Decoders::PdfWoord> woorden = Decoders::pdfWoorden(naarPdf(Lijst(lijst), *rs));
        QVERIFY(!woorden.isEmpty());

        // Twips from the margin to points from the sheet's edge.
        const auto punten = [](int twips) { return (LijstStijl::kMarge + twips) / 20.0; };
        const auto binnen = [&](const LijstKolom& k, const Decoders::PdfWoord& w) {
            return w.pagina == 1 && w.vak.left() >= punten(k.links) - 0.5 &&
                   w.vak.left() < punten(k.links + k.breedte);
        };
        const LijstKolom& eerste = opmaak.kolommen.front();
        const auto kolom = std::find_if(opmaak.kolommen.begin(), opmaak.kolommen.end(),
                                        [&](const LijstKolom& k) { return k.veld == veld; });
        QVERIFY(kolom != opmaak.kolommen.end());

        // The row's line, and the top of the next row's line.
        double boven = -1, volgende = std::numeric_limits<double>::max();
        for (const auto& w : woorden)
            if (binnen(eerste, w) && w.tekst == rij)
                boven = w.vak.top();
        QVERIFY2(boven >= 0, qPrintable(rij));
        for (const auto& w : woorden)
            if (binnen(eerste, w) && w.vak.top() > boven + 1)
                volgende = std::min(volgende, w.vak.top());

        QList<Decoders::PdfWoord> cel;
        for (const auto& w : woorden)
            if (binnen(*kolom, w) && w.vak.top() > boven - 1 && w.vak.top() < volgende)
                cel << w;
        std::sort(cel.begin(), cel.end(), [](const auto& a, const auto& b) {
            return std::pair(qRound(a.vak.top()), a.vak.left()) <
                   std::pair(qRound(b.vak.top()), b.vak.left());
        });
        QString gelezen;
        for (const auto& w : cel) {
            QVERIFY2(w.vak.right() <= punten(kolom->links + kolom->breedte) + 0.5, qPrintable(w.tekst));
            gelezen += w.tekst;
        }
        QCOMPARE(gelezen, tekst.remove(QLatin1Char(' ')));
    }

    // "blz. N / M" is right on every page: the page total is known before page 1 is drawn.
    void tweeBladzijden()
    {
        omg->extraLeden(60);
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        const QString pdf = naarPdf(Lijst::Leden, rs);
        const QStringList een = regels(pdf, 1), twee = regels(pdf, 2);
        QCOMPARE(een.last(), QStringLiteral("blz. 1 / 2"));
        QCOMPARE(twee.last(), QStringLiteral("blz. 2 / 2"));
        QVERIFY(regels(pdf, 3).isEmpty());
        // The report header only on the first page, the headings on both, every row once, in order.
        const QString kop = QStringLiteral("Lidnummer Naam Voornaam Adres Postcode Woonplaats");
        QVERIFY(een.first().startsWith(QLatin1String("LIJST LEDEN")));
        QCOMPARE(twee.first(), kop);
        QVERIFY(een.contains(kop));
        QStringList nummers;
        for (const QString& r : een + twee)
            if (r.startsWith(QLatin1String("AB")) || r.startsWith(QLatin1String("ZZ")))
                nummers << r.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(nummers.size(), 64);
        QCOMPARE(nummers.first(), QStringLiteral("AB001"));
        QCOMPARE(nummers.last(), QStringLiteral("ZZ059"));
    }

    // A report drawn on a screen first and then printed, as the preview does: each resolution is
    // measured and laid out for itself, so the PDF reads word for word as that of a report printed
    // alone, wrapped lines and page breaks included.
    void eerstOpHetSchermDanOpPapier()
    {
        omg->extraLeden(60);
        omg->sql(
            "UPDATE tblLeden SET Adres = 'Grote Steenweg 123 bus 4, achterbouw links' WHERE rowid % 4 = 0");
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        const LijstOpmaak& o = Opmaak(Lijst::Leden);
        const BandRapport alleen(o, LijstGegevens::uit(rs, o), Klok::vandaag());
        const BandRapport eerstScherm(o, LijstGegevens::uit(rs, o), Klok::vandaag());
        QImage scherm(794, 1123, QImage::Format_RGB32); // A4 at 96 dpi
        scherm.setDotsPerMeterX(3780);
        scherm.setDotsPerMeterY(3780);
        scherm.fill(Qt::white);
        {
            QPainter p(&scherm);
            eerstScherm.tekenPagina(p, QRectF(scherm.rect()), 1);
        }
        const auto woorden = [](const QString& pdf) {
            QStringList w;
            for (const auto& woord : Decoders::pdfWoorden(pdf))
                w << QStringLiteral("%1 %2,%3 %4")
                         .arg(woord.pagina)
                         .arg(woord.vak.left())
                         .arg(woord.vak.top())
                         .arg(woord.tekst);
            return w;
        };
        const QStringList verwacht = woorden(naarPdf(alleen, QStringLiteral("alleen.pdf")));
        QVERIFY(verwacht.join(QLatin1Char(' ')).contains(QLatin1String("achterbouw")));
        QVERIFY(
            !regels(omg->pad() + QStringLiteral("/alleen.pdf"), 2).isEmpty()); // the page break counts too
        QCOMPARE(woorden(naarPdf(eerstScherm, QStringLiteral("na.pdf"))), verwacht);
    }

    // The footer's total moves to a page of its own when the last page is full.
    void totaalOpEenNieuweBladzijde()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        Lijsten::bereidVoor(rs, Lijsten::Selectie::OpenBoetes, Klok::vandaag());
        const BandRapport rapport(Opmaak(Lijst::Boetes), LijstGegevens::uit(rs, Opmaak(Lijst::Boetes)),
                                  Klok::vandaag());
        // A sheet just tall enough for the headers, the two lines and the footer, not the total.
        QImage beeld(1000, 10, QImage::Format_RGB32);
        beeld.setDotsPerMeterX(5669); // 144 dpi
        beeld.setDotsPerMeterY(5669);
        const double twips = 144.0 / 1440;
        const double hoogte = (1440 * 2 + 720 + 330 + 2 * 285 + 240 + 100) * twips;
        QCOMPARE(rapport.aantalPaginas(beeld, QRectF(0, 0, 1000, hoogte)), 2);
        QCOMPARE(rapport.aantalPaginas(beeld, QRectF(0, 0, 1000, hoogte + 400 * twips)), 1);
    }

    // A text that fits on one line keeps its line at the band's height, also in a column that may
    // grow: as many lines fit on a page as the layout's heights say, at any resolution.
    void eenRegelIsEenBand_data()
    {
        QTest::addColumn<int>("lijst");
        QTest::addColumn<int>("dpi");
        QTest::newRow("adressen, 96 dpi") << int(Lijst::Leden) << 96;
        QTest::newRow("adressen, 144 dpi") << int(Lijst::Leden) << 144;
        QTest::newRow("adressen, 1200 dpi") << int(Lijst::Leden) << 1200;
        QTest::newRow("bereikbaarheid, 300 dpi") << int(Lijst::Leden2) << 300;
        QTest::newRow("bereikbaarheid, 600 dpi") << int(Lijst::Leden2) << 600;
    }
    void eenRegelIsEenBand()
    {
        QFETCH(int, lijst);
        QFETCH(int, dpi);
        omg->sql("UPDATE tblLeden SET Status = 'ouder'");
        omg->extraLeden(40);
        const auto rs = gegevens(Lijst(lijst), Lijsten::Selectie::Alles);
        const LijstOpmaak& o = Opmaak(Lijst(lijst));
        const BandRapport rapport(o, LijstGegevens::uit(*rs, o), Klok::vandaag());
        QImage beeld(1000, 10, QImage::Format_RGB32);
        beeld.setDotsPerMeterX(qRound(dpi / 0.0254));
        beeld.setDotsPerMeterY(qRound(dpi / 0.0254));
        const double twips = dpi / 1440.0;
        // Just tall enough for the headers, the 44 lines and the footer; one line less.
        const int kop = 2 * LijstStijl::kMarge + o.hoogteRapportKop + o.hoogtePaginaKop + o.hoogtePaginaVoet;
        const double hoogte = (kop + 44 * o.hoogteDetail + 20) * twips;
        QCOMPARE(rapport.aantalPaginas(beeld, QRectF(0, 0, 1000, hoogte)), 1);
        QCOMPARE(rapport.aantalPaginas(beeld, QRectF(0, 0, 1000, hoogte - o.hoogteDetail * twips)), 2);
    }

    // No rows: the headers, no detail line, a total of 0 and one page.
    void legeLijst_data()
    {
        QTest::addColumn<int>("lijst");
        QTest::addColumn<QStringList>("verwacht");
        QTest::newRow("rptBoetes") << int(Lijst::Boetes)
                                   << QStringList{"LIJST ITEMS Datum : dinsdag 15 december 2026",
                                                  "OPENSTAANDE BOETES",
                                                  "Lidnummer Naam Voornaam Status Openstaande boetes",
                                                  "Totaal : 0", "blz. 1 / 1"};
        QTest::newRow("rptLeden") << int(Lijst::Leden)
                                  << QStringList{"LIJST LEDEN Datum : dinsdag 15 december 2026", "ADRESSEN",
                                                 "Lidnummer Naam Voornaam Adres Postcode Woonplaats",
                                                 "blz. 1 / 1"};
    }
    void legeLijst()
    {
        QFETCH(int, lijst);
        QFETCH(QStringList, verwacht);
        omg->sql("DELETE FROM tblLeden");
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        QCOMPARE(regels(naarPdf(Lijst(lijst), rs)), verwacht);
    }

    // The page's geometry in twips, at the device's resolution: the grey band of the page header
    // lies one inch from the left edge, below the report header, 8895 by 285 twips.
    void grijzeBandOpZijnPlaats_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("144 dpi") << 144;
        QTest::newRow("300 dpi") << 300;
    }
    void grijzeBandOpZijnPlaats()
    {
        QFETCH(int, dpi);
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        const BandRapport rapport(Opmaak(Lijst::Leden), LijstGegevens::uit(rs, Opmaak(Lijst::Leden)),
                                  Klok::vandaag());
        const auto px = [dpi](double twips) { return twips * dpi / 1440; };
        QImage beeld(int(px(11906)), int(px(16838)), QImage::Format_RGB32); // A4
        beeld.setDotsPerMeterX(qRound(dpi / 0.0254));
        beeld.setDotsPerMeterY(qRound(dpi / 0.0254));
        beeld.fill(Qt::white);
        {
            QPainter p(&beeld);
            rapport.tekenPagina(p, QRectF(beeld.rect()), 1);
        }
        const QRgb grijs = qRgb(238, 238, 238);
        // Where no heading stands: just right of the last one, and between two headings.
        for (const double x : {1440.0 + 8895 - 60, 1440.0 + 1100}) {
            int eerste = -1, laatste = -1;
            for (int y = 0; y < beeld.height(); ++y)
                if (beeld.pixel(int(x * dpi / 1440), y) == grijs) {
                    if (eerste < 0)
                        eerste = y;
                    laatste = y;
                }
            QVERIFY(std::abs(eerste - px(1440 + 720)) <= 1);
            QVERIFY(std::abs(laatste + 1 - px(1440 + 720 + 285)) <= 1);
        }
        int links = -1, rechts = -1;
        const int y = int(px(1440 + 720 + 20));
        for (int x = 0; x < beeld.width(); ++x)
            if (beeld.pixel(x, y) == grijs) {
                if (links < 0)
                    links = x;
                rechts = x;
            }
        QVERIFY2(std::abs(links - px(1440)) <= 1, qPrintable(QString::number(links)));
        QVERIFY2(std::abs(rechts + 1 - px(1440 + 8895)) <= 1, qPrintable(QString::number(rechts)));
    }

    // What the browsers' buttons do to their record set.
    void selecties()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        const auto nummers = [&rs] {
            QStringList n;
            for (int i = 0; i < rs.recordCount(); ++i)
                n << rs.tekstOp(i, 0);
            return n;
        };
        // A filter set through the filter dialog is replaced, and the new one stays on afterwards.
        rs.setFilter(QStringLiteral("[Naam] like *peeters*"));
        Lijsten::bereidVoor(rs, Lijsten::Selectie::OpenBoetes, Klok::vandaag());
        QCOMPARE(nummers(), (QStringList{"AB001", "AB003"}));
        QCOMPARE(rs.filter(), QStringLiteral("[Schuld] > 0"));
        // Open fees: a fee never paid or to renew; no fee (0) is nothing open.
        Lijsten::bereidVoor(rs, Lijsten::Selectie::OpenLidgelden, Klok::vandaag());
        QCOMPARE(nummers(), (QStringList{"AB001", "AB003", "AB004"}));
        // As shown: filter and sort left as they are.
        rs.setSort(QStringLiteral("[Naam] Asc"));
        Lijsten::bereidVoor(rs, Lijsten::Selectie::ZoalsGetoond, Klok::vandaag());
        QCOMPARE(nummers(), (QStringList{"AB003", "AB004", "AB001"}));
        // A filter keeps the sort the user chose.
        Lijsten::bereidVoor(rs, Lijsten::Selectie::OpenBoetes, Klok::vandaag());
        QCOMPARE(nummers(), (QStringList{"AB003", "AB001"}));
        // All: the filter cleared and the query run again, so rows added behind its back appear.
        omg->extraLeden(1);
        Lijsten::bereidVoor(rs, Lijsten::Selectie::Alles, Klok::vandaag());
        QCOMPARE(rs.filter(), QString());
        QCOMPARE(rs.recordCount(), 5);
    }

    // The open-fees list holds exactly the members whose fee status (as the screens show it) asks
    // them to pay: never paid, or paid and its year over.
    void openLidgelden_data()
    {
        QTest::addColumn<QVariant>("lidgeld");
        QTest::addColumn<int>("betaald2");
        QTest::addColumn<QString>("verlopen"); // the renewal date, yyyy-mm-dd; empty for none
        QTest::addColumn<bool>("opDeLijst");
        QTest::newRow("nooit betaald") << QVariant(12.5) << 0 << "2027-06-01" << true;
        QTest::newRow("nooit betaald, jaar voorbij") << QVariant(12.5) << 0 << "2026-01-01" << true;
        QTest::newRow("te vernieuwen") << QVariant(12.5) << -1 << "2026-12-14" << true;
        QTest::newRow("vervalt vandaag") << QVariant(12.5) << -1 << "2026-12-15" << false;
        QTest::newRow("jaar loopt nog") << QVariant(12.5) << -1 << "2027-06-01" << false;
        QTest::newRow("betaald, zonder datum") << QVariant(12.5) << -1 << "" << false;
        QTest::newRow("geen lidgeld, jaar voorbij") << QVariant(0.0) << -1 << "2026-01-01" << false;
        QTest::newRow("geen lidgeld, niet betaald") << QVariant(0.0) << 0 << "2026-01-01" << false;
        QTest::newRow("lidgeld leeg") << QVariant() << 0 << "2026-01-01" << false;
    }
    void openLidgelden()
    {
        QFETCH(QVariant, lidgeld);
        QFETCH(int, betaald2);
        QFETCH(QString, verlopen);
        QFETCH(bool, opDeLijst);
        QCOMPARE(Lidgeld::moetBetalen(Lidgeld::BepaalLidgeldStatus(
                     lidgeld.toDouble(), betaald2 != 0, Omzetten::datum(verlopen), Klok::vandaag())),
                 opDeLijst);
        omg->sql(QStringLiteral("UPDATE tblLeden SET Lidgeld = %1, Betaald2 = %2, DatumVerlopen = %3 "
                                "WHERE Lidnummer = 'AB002'")
                     .arg(lidgeld.isNull() ? QStringLiteral("NULL") : QString::number(lidgeld.toDouble()))
                     .arg(betaald2)
                     .arg(verlopen.isEmpty() ? QStringLiteral("NULL")
                                             : QLatin1Char('\'') + verlopen + QLatin1Char('\'')));
        const auto rs = gegevens(Lijst::Lidgeld, Lijsten::Selectie::OpenLidgelden);
        QStringList nummers;
        for (int i = 0; i < rs->recordCount(); ++i)
            nummers << rs->tekstOp(i, rs->kolomIndex(QStringLiteral("Lidnummer")));
        QCOMPARE(nummers.contains(QStringLiteral("AB002")), opDeLijst);
    }

    // A list follows the order the browser was sorted in; unsorted, it goes by number, whatever
    // order the members and items were added in.
    void volgorde_data()
    {
        QTest::addColumn<int>("lijst");
        QTest::addColumn<int>("selectie");
        QTest::addColumn<QString>("sortering");
        QTest::addColumn<QStringList>("verwacht");
        using S = Lijsten::Selectie;
        const QStringList alleLeden{"AA009", "AB001", "AB002", "AB003", "AB004"};
        QTest::newRow("adressen") << int(Lijst::Leden) << int(S::Alles) << "" << alleLeden;
        QTest::newRow("op maat") << int(Lijst::Leden) << int(S::ZoalsGetoond) << "" << alleLeden;
        QTest::newRow("bereikbaarheid, op naam") << int(Lijst::Leden2) << int(S::Alles) << "[Naam] Asc"
                                                 << QStringList{"AB003", "AB004", "AB002", "AB001", "AA009"};
        QTest::newRow("boetes") << int(Lijst::Boetes) << int(S::OpenBoetes) << ""
                                << QStringList{"AA009", "AB001", "AB003"};
        QTest::newRow("lidgelden") << int(Lijst::Lidgeld) << int(S::OpenLidgelden) << ""
                                   << QStringList{"AA009", "AB001", "AB003", "AB004"};
        QTest::newRow("lidgelden, grootste eerst")
            << int(Lijst::Lidgeld) << int(S::OpenLidgelden) << "[Lidgeld] Desc"
            << QStringList{"AB001", "AB003", "AB004", "AA009"};
        QTest::newRow("items") << int(Lijst::Boeken) << int(S::Alles) << ""
                               << QStringList{"BOEK-0001", "BOEK-0002", "CDCD-0001"};
        QTest::newRow("items, op titel aflopend") << int(Lijst::Boeken) << int(S::Alles) << "[Titel] Desc"
                                                  << QStringList{"CDCD-0001", "BOEK-0001", "BOEK-0002"};
    }
    void volgorde()
    {
        QFETCH(int, lijst);
        QFETCH(int, selectie);
        QFETCH(QString, sortering);
        QFETCH(QStringList, verwacht);
        // Added last, first by number, on every member list.
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Schuld, Lidgeld, Betaald2) VALUES "
                 "('AA009', 'Wouters', 'Wim', 'ouder', 5, 5, 0)");
        const auto rs = gegevens(Lijst(lijst), Lijsten::Selectie(selectie), sortering);
        const auto getoond = [&rs] {
            QStringList n;
            for (int i = 0; i < rs->recordCount(); ++i)
                n << rs->tekstOp(i, 0);
            return n;
        };
        const QStringList voor = getoond();
        static const QRegularExpression nummer(QStringLiteral("^([A-Z]{2}\\d{3}|[A-Z]{4}-\\d{4}) "));
        QStringList gezien;
        for (const QString& r : regels(naarPdf(Lijst(lijst), *rs)))
            if (const auto m = nummer.match(r); m.hasMatch())
                gezien << m.captured(1);
        QCOMPARE(gezien, verwacht);
        QCOMPARE(getoond(), voor); // the browser's grid keeps its own order
    }

    // "LIJST OP MAAT" prints the rows the browser shows, in its order.
    void opMaatVolgtFilterEnSortering()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        rs.setFilter(QStringLiteral("[Woonplaats] like *n*"));
        rs.setSort(QStringLiteral("[Naam] Asc"));
        Lijsten::bereidVoor(rs, Lijsten::Selectie::ZoalsGetoond, Klok::vandaag());
        QStringList nummers;
        for (const QString& r : regels(naarPdf(Lijst::Leden, rs)))
            if (r.startsWith(QLatin1String("AB")))
                nummers << r.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(nummers, (QStringList{"AB003", "AB002", "AB001"})); // Claes, Janssens, Peeters
    }

    // The loans list reads a record set of its own, read-only; a loan whose member is gone stays on
    // it under the name the loan stored.
    void uitgeleend()
    {
        const auto rs = Lijsten::openUitgeleend(Programma::opslag());
        QVERIFY(rs->isAlleenLezen());
        QCOMPARE(rs->recordCount(), 3);
        QCOMPARE(rs->tekstOp(0, rs->kolomIndex(QStringLiteral("Ontlener"))), QStringLiteral("Weg Willy"));
        QCOMPARE(rs->tekstOp(1, rs->kolomIndex(QStringLiteral("Ontlener"))), QStringLiteral("Chris Claes"));
    }

    // The cash book: the payments of the chosen days in the order they came in, a total of each kind
    // and one over all; a payment just outside the period is not on it.
    void kasboek()
    {
        omg->sql("INSERT INTO tblBetalingen (Tijdstip, Lidnummer, NaamLid, Soort, Bedrag) VALUES "
                 "('2026-11-30 23:59:59', 'AB001', 'Peeters Anna', 'Boete', 9),"
                 "('2026-12-01 09:05:00', 'AB001', 'Peeters Anna', 'Boete', 0.1),"
                 "('2026-12-01 08:30:00', 'AB003', 'Claes Chris', 'Lidgeld', 10),"
                 "('2026-12-15 16:45:10', 'XX999', 'Weg Willy', 'Boete', 0.2),"
                 "('2026-12-16 00:00:00', 'AB001', 'Peeters Anna', 'Lidgeld', 12.5)");
        const auto rs = Kasboek::open(Programma::opslag(), QDate(2026, 12, 1), QDate(2026, 12, 15));
        const LijstOpmaak opmaak = Kasboek::opmaak(QDate(2026, 12, 1), QDate(2026, 12, 15));
        const QString pdf = naarPdf(BandRapport(opmaak, LijstGegevens::uit(*rs, opmaak), Klok::vandaag()),
                                    QStringLiteral("kasboek.pdf"));
        const QStringList r = regels(pdf);
        QVERIFY2(opVolgorde(r, {"KASBOEK Datum : dinsdag 15 december 2026", "VAN 01-12-2026 TOT EN MET 15-12-2026",
                                "Datum Uur Lidnummer Naam Soort Bedrag",
                                "01-12-2026 08:30 AB003 Claes Chris Lidgeld 10",
                                "01-12-2026 09:05 AB001 Peeters Anna Boete 0,1",
                                "15-12-2026 16:45 XX999 Weg Willy Boete 0,2", "Totaal lidgeld : 10",
                                "Totaal boete : 0,3", "Totaal : 10,3", "blz. 1 / 1"}),
                 qPrintable(r.join(QLatin1Char('\n'))));
        QVERIFY(!r.join(QLatin1Char(' ')).contains(QStringLiteral("12,5")));
        QVERIFY(!r.join(QLatin1Char(' ')).contains(QStringLiteral(" 9 ")));
        // One day: its date is the subtitle.
        QCOMPARE(Kasboek::opmaak(QDate(2026, 12, 15), QDate(2026, 12, 15)).ondertitel, QStringLiteral("15-12-2026"));
    }

    // A long list shares the texts that come back among its cells; each cell still reads as the set
    // shows it: past the point where a column of mostly different values stops sharing, a value not
    // stored as text, and a change on the current row that was not written yet.
    void cellenZoalsDeSetZeToont()
    {
        omg->sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                 "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Adres, Postcode, Woonplaats) SELECT "
                 "printf('M%04d', i), CASE i % 3 WHEN 0 THEN 'Peeters' WHEN 1 THEN 'Maes' ELSE 'Claes' END, "
                 "'Anna', 'Straat ' || i, CASE WHEN i = 4500 THEN X'32303030' ELSE '2000' END, "
                 "CASE WHEN i % 2 THEN 'Gent' ELSE 'Antwerpen' END FROM n");
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Leden);
        rs.setSort(QStringLiteral("[Lidnummer] Asc"));
        rs.moveFirst();
        rs.zetWaarde(QStringLiteral("Naam"), QStringLiteral("Nog niet bewaard"));
        const LijstOpmaak& o = Opmaak(Lijst::Leden);
        const LijstGegevens g = LijstGegevens::uit(rs, o);
        QCOMPARE(g.rijen(), rs.recordCount());
        QCOMPARE(g.tekst(0, 1), QStringLiteral("Nog niet bewaard"));
        for (int r = 0; r < g.rijen(); ++r)
            for (int k = 0; k < int(o.kolommen.size()); ++k)
                if (g.tekst(r, k) != rs.tekstOp(r, rs.kolomIndex(o.kolommen[std::size_t(k)].veld)))
                    QFAIL(
                        qPrintable(QStringLiteral("rij %1, kolom %2: %3").arg(r).arg(k).arg(g.tekst(r, k))));
    }

    // A record set without the list's columns cannot be printed as that list.
    void ontbrekendeKolom()
    {
        Recordset rs(Programma::verbinding());
        rs.open(Sql::Boeken);
        try {
            LijstGegevens::uit(rs, Opmaak(Lijst::Leden));
            QFAIL("geen fout");
        } catch (const Fout& fout) {
            QCOMPARE(fout.nummer(), int(FoutKolomNietGevonden));
        }
    }
};

QTEST_MAIN(TstLijsten)
#include "tst_lijsten.moc"
