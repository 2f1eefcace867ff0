// Import and export through the member and item browsers, as staff use them: the Afdrukken tab's
// buttons, the file dialogs, the preview found by objectName (the matching changed by hand, numbers
// given out, refused rows listed), the question and the summary.
#include "catalogue/frmboeken.h"
#include "data/programma.h"
#include "exchange/csvtabel.h"
#include "members/frmleden.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "support/modaal.h"
#include "support/testomgeving.h"
#include "support/vinden.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// Runs whole imports and exports from the browser's buttons down to the database or the written
// file. The file dialog, the message boxes and the modal preview are answered in advance: a test
// queues a file name, the answers and a handler, and then clicks, because the click returns only
// when the dialogs are done. init provides one member, PE001, so counts after an import include
// that row. cleanup fails a test that leaves a dialog handler unused, records something unexpected
// or keeps an override cursor.
class TstFrmImporteren : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    QString db(const QString& sql) const { return omg->waarde(sql); }
    // Writes the bytes as given, without a text mode or an encoding step, so line ends and
    // single-byte letters reach the importer unchanged. The file goes into the environment's own
    // folder.
    QString bestand(const QString& naam, const QByteArray& inhoud) const
    {
        const QString pad = omg->pad() + QLatin1Char('/') + naam;
        QFile f(pad);
        if (f.open(QIODevice::WriteOnly))
            f.write(inhoud);
        return pad;
    }
    // Tabs are numbered from 0, so index 2 is the third one, which holds the import and export
    // buttons.
    static void naarAfdrukken(QWidget& s) { vind<QTabWidget>(&s, QStringLiteral("SSTab1"))->setCurrentIndex(2); }
    static QString teller(const QWidget& s)
    {
        return vind<QLineEdit>(&s, QStringLiteral("txtHuidigeRecord"))->text() + QStringLiteral(" van ") +
               vind<QLabel>(&s, QStringLiteral("lblMaxRecords"))->text();
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        omg->sql(QStringLiteral(
            "INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, Adres, Postcode, Woonplaats) VALUES "
            "('PE001', 'Peeters', 'Anna', 'ouder', 'Dorp 1', '2000', 'Antwerpen')"));
        omg->openVerbinding();
    }
    void cleanup()
    {
        // The number of unused handlers is read first and compared after they are dropped.
        // QCOMPARE leaves the function when it fails, so comparing first would pass the handlers
        // on to the next test.
        const int onbeantwoord = Modaal::wachtend();
        Modaal::vergeet();
        QCOMPARE(onbeantwoord, 0);
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        omg.reset();
    }

    void ledenImporteren()
    {
        // "Plaats van wonen" is no name the matching knows: staff choose Woonplaats for it.
        const QString pad = bestand(
            QStringLiteral("leerlingen.csv"),
            "Familienaam;Voornaam;Lidnr;Straat;Postnummer;Plaats van wonen;Geboortedatum\r\n"
            "Peeters;Bart;;Kerkstraat 1;2000;Antwerpen;3-4-2015\r\n"
            "Maes;Zo\xEB;aa001;\"Plein 2; bus 1\";9000;Gent;\r\n"
            "Claes;Cis;AA002;Laan 3;3000;Leuven;31-02-2015\r\n");
        FrmLeden s;
        s.show();
        naarAfdrukken(s);
        QStringList eerst, daarna, geweigerd, voorbeeld;
        // Set before the click because the modal dialog runs inside it. The handler may capture by
        // reference, since the variables outlive that click.
        Modaal::bijVolgende([&](QDialog* d) {
            QCOMPARE(d->objectName(), QStringLiteral("FrmImporteren"));
            auto* samenvatting = vind<QLabel>(d, QStringLiteral("lblSamenvatting"));
            eerst << samenvatting->text();
            // The combo boxes are numbered by file column from 0, so 5 is "Plaats van wonen".
            // Before this choice the 3 rows are refused; after it Zoë passes, while Bart still
            // lacks a number and Cis has the wrong date.
            vind<QComboBox>(d, QStringLiteral("cboKoppeling5"))->setCurrentText(QStringLiteral("Woonplaats"));
            eerst << samenvatting->text();
            QTest::mouseClick(vind<QCheckBox>(d, QStringLiteral("chkNummers")), Qt::LeftButton);
            daarna << samenvatting->text();
            auto* lijst = vind<QListWidget>(d, QStringLiteral("lstGeweigerd"));
            for (int i = 0; i < lijst->count(); ++i)
                geweigerd << lijst->item(i)->text();
            auto* tabel = vind<QTableWidget>(d, QStringLiteral("tblVoorbeeld"));
            for (int r = 0; r < tabel->rowCount(); ++r) {
                QStringList rij;
                // Reads nine columns and takes a missing cell as empty text, so an absent value
                // shows up as two bars in a row. The status "leerling" is filled in, as the file
                // has no such column.
                for (int k = 0; k < 9; ++k)
                    rij << (tabel->item(r, k) ? tabel->item(r, k)->text() : QString());
                voorbeeld << rij.join(QLatin1Char('|'));
            }
            // Answers are used in the order they are queued: Ja for the question about the refused
            // row, Ok for the summary.
            MessageBox::setNextAnswer(MessageBox::Ja);
            MessageBox::setNextAnswer(MessageBox::Ok);
            QTest::mouseClick(vind<QPushButton>(d, QStringLiteral("cmdToevoegen")), Qt::LeftButton);
        });
        FileDialog::setNextFileName(pad);
        // Emptied before the click, so that the list read afterwards holds only the two boxes of
        // this import.
        MessageBox::clear();
        QTest::mouseClick(vind<QToolButton>(&s, QStringLiteral("cmdImporteren")), Qt::LeftButton);

        QCOMPARE(eerst, (QStringList{"0 rij(en) worden toegevoegd, 3 rij(en) geweigerd.",
                                     "1 rij(en) worden toegevoegd, 2 rij(en) geweigerd."}));
        QCOMPARE(daarna, QStringList{"2 rij(en) worden toegevoegd, 1 rij(en) geweigerd."});
        QCOMPARE(geweigerd,
                 QStringList{"Regel 4: De geboortedatum \"31-02-2015\" is geen geldige datum (dd-mm-jjjj)."});
        QCOMPARE(voorbeeld, (QStringList{"PE002|Peeters|Bart|leerling|03-04-2015||Kerkstraat 1|2000|Antwerpen",
                                         QString::fromUtf8("AA001|Maes|Zoë|leerling|||Plein 2; bus 1|9000|Gent")}));
        const QList<MessageBox::Shown> dozen = MessageBox::shown();
        QCOMPARE(dozen.size(), 2);
        QCOMPARE(dozen.at(0).text, QStringLiteral("1 rij(en) worden geweigerd (zie de lijst).\n\n"
                                                  "Wil je de andere 2 rij(en) toevoegen ?"));
        QCOMPARE(dozen.at(1).text, QStringLiteral("2 rij(en) toegevoegd, 1 rij(en) geweigerd."));
        // The inner query sorts first, so that the joined text comes out by member number and not
        // in order of insertion.
        QCOMPARE(db(QStringLiteral("SELECT group_concat(Lidnummer || ':' || Voornaam, ' ') FROM "
                                   "(SELECT * FROM tblLeden ORDER BY Lidnummer)")),
                 QString::fromUtf8("AA001:Zoë PE001:Anna PE002:Bart"));
        QCOMPARE(teller(s), QStringLiteral("1 van 3")); // the grid follows
    }

    // ANNULEREN adds nothing; a workbook gets the advice to save it as CSV; an unreadable file its reason.
    void annulerenEnAndereBestanden()
    {
        // The first file is valid and complete, with its number column last. That the count stays
        // at 1 is therefore due to ANNULEREN and not to a refused row.
        FrmLeden s;
        s.show();
        naarAfdrukken(s);
        const QString pad = bestand(QStringLiteral("a.csv"), "Naam;Voornaam;Adres;Postcode;Woonplaats;Lidnummer\n"
                                                             "Maes;Bo;D;1;G;AA009\n");
        Modaal::bijVolgende([&](QDialog* d) {
            QTest::mouseClick(vind<QPushButton>(d, QStringLiteral("cmdAnnuleren")), Qt::LeftButton);
        });
        FileDialog::setNextFileName(pad);
        QTest::mouseClick(vind<QToolButton>(&s, QStringLiteral("cmdImporteren")), Qt::LeftButton);
        QCOMPARE(db(QStringLiteral("SELECT COUNT(*) FROM tblLeden")), QStringLiteral("1"));

        const std::pair<QString, QString> gevallen[] = {
            {bestand(QStringLiteral("lijst.xlsx"), "PK"), QStringLiteral("Lendix leest lijsten als CSV-bestand.")},
            {bestand(QStringLiteral("kapot.csv"), "a;b\n\"x;y\n"), QStringLiteral("kapot.csv: Regel 2:")},
        };
        // Inside this loop bestand is the path from the pair and hides the helper of the same
        // name. One message box and no preview is expected, so no dialog handler is set.
        for (const auto& [bestand, begin] : gevallen) {
            MessageBox::clear();
            MessageBox::setNextAnswer(MessageBox::Ok);
            FileDialog::setNextFileName(bestand);
            QTest::mouseClick(vind<QToolButton>(&s, QStringLiteral("cmdImporteren")), Qt::LeftButton);
            QCOMPARE(MessageBox::shown().size(), 1);
            QVERIFY2(MessageBox::shown().first().text.contains(begin), qPrintable(MessageBox::shown().first().text));
        }
    }

    // EXPORTEREN writes the rows the browser shows; without a type the chosen filter gives one.
    void itemsExporteren()
    {
        omg->sql(QStringLiteral("INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs, InvoerDatum) VALUES "
                                "('BOEK-0002', 'Twee', 'BOEK', 2.5, '2026-01-31'), "
                                "('BOEK-0001', 'Een', 'BOEK', 12, NULL)"));
        FrmBoeken s;
        s.show();
        naarAfdrukken(s);
        const QString pad = omg->pad() + QStringLiteral("/uit");
        FileDialog::setNextFileName(pad, QStringLiteral("CSV-bestand, puntkomma's (*.csv)"));
        MessageBox::clear();
        MessageBox::setNextAnswer(MessageBox::Ok);
        QTest::mouseClick(vind<QToolButton>(&s, QStringLiteral("cmdExporteren")), Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("2 rij(en) werden geëxporteerd naar\n") + pad + QStringLiteral(".csv"));
        // Reading the file back with the program's own CSV reader checks the separator, headings
        // and rows together. The semicolon comes from the chosen filter, as the given name has no
        // extension.
        const auto t = Csv::leesBestand(pad + QStringLiteral(".csv"));
        QVERIFY(t.gelukt());
        QCOMPARE(t->scheiding, ';');
        // Price and date are found by heading, so other columns may move; only the number is
        // expected in the first column.
        const qsizetype prijs = t->kop.indexOf(QStringLiteral("Prijs"));
        const qsizetype datum = t->kop.indexOf(QStringLiteral("InvoerDatum"));
        QCOMPARE(t->rijen.size(), std::size_t(2));
        // BOEK-0002 comes first because it was inserted first, not because of its number. The
        // stored 2.5 and 2026-01-31 must be written as 2,5 and 31-01-2026.
        QCOMPARE(t->rijen[0].velden.at(0) + QLatin1Char(' ') + t->rijen[0].velden.at(prijs) + QLatin1Char(' ') +
                     t->rijen[0].velden.at(datum),
                 QStringLiteral("BOEK-0002 2,5 31-01-2026"));
    }
};

QTEST_MAIN(TstFrmImporteren)
#include "tst_frmimporteren.moc"
