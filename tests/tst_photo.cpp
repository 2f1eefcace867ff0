// The photo control: choosing a picture, storing its bytes in pieces, showing a stored picture.
#include "common/modfotobestand.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "imaging/photo.h"
#include "services/filedialog.h"
#include "services/messagebox.h"
#include "support/bestanden.h"
#include "support/testomgeving.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

// Records how the control reads and writes a field.
class ProefVeld : public FotoVeld {
public:
    // Serves both directions: a test fills it before a load, and voegStukToe builds it up during a
    // save.
    QByteArray inhoud;
    // Sizes of the pieces in the order they arrive, so a test can check how a file was divided and
    // not just the joined result. Empty means that nothing was written.
    QList<qint64> stukken;
    int lezingen = 0;
    // Only moves forward and is not set back, so one ProefVeld serves a single load; a second
    // would start where the first ended.
    qint64 pos = 0;
    qint64 grootte() override { return inhoud.size(); }
    // mid() stops at the end of the content, so the last piece may be shorter than asked for, and
    // a read past the end gives an empty array.
    QByteArray leesStuk(qint64 n) override
    {
        ++lezingen;
        const QByteArray s = inhoud.mid(pos, n);
        pos += s.size();
        return s;
    }
    void voegStukToe(const QByteArray& stuk) override
    {
        // The old value is dropped only when a first piece arrives. A save that writes nothing
        // therefore leaves it in place, which is what the tests with "oud" rely on.
        if (stukken.isEmpty())
            inhoud.clear();
        stukken << stuk.size();
        inhoud += stuk;
    }
};

QByteArray bestandVan(int grootte)
{
    QByteArray b(grootte, Qt::Uninitialized);
    // 251 does not divide 1024, so the pattern shifts from piece to piece: byte 0 is 0, but byte
    // 1024 is 1024 % 251 = 20. Pieces that are swapped or repeated then give different content,
    // even when the total size is right.
    for (int i = 0; i < grootte; ++i)
        b[i] = char(i % 251);
    return b;
}

// Encodes a plain 40 by 30 picture in memory. JPEG is lossy, so the tests compare stored bytes,
// dimensions or two images shown by the control, and not the colour passed in.
QByteArray jpeg(const QColor& kleur)
{
    QImage beeld(40, 30, QImage::Format_RGB32);
    beeld.fill(kleur);
    QByteArray uit;
    QBuffer b(&uit);
    b.open(QIODevice::WriteOnly);
    beeld.save(&b, "JPG");
    return uit;
}

} // namespace

// Qt Test runs init() and cleanup() around each test, and around each data row, so every row gets
// its own TestOmgeving and files from one row do not serve another.
class TstPhoto : public QObject {
    Q_OBJECT
    std::unique_ptr<TestOmgeving> omg;

    // Returns the full path, the same string the control is expected to report. The QFile closes
    // when it goes out of scope, so the bytes are on disk before the caller uses the path.
    QString schrijf(const QString& naam, const QByteArray& inhoud)
    {
        const QString pad = omg->pad() + QStringLiteral("/Beeld/") + naam;
        QFile f(pad);
        f.open(QIODevice::WriteOnly);
        f.write(inhoud);
        return pad;
    }
    // The dialog's answer has to be set before OpenFotoBestand asks for it. An empty path stands
    // for cancelling. The result is the file that is chosen afterwards, which after a refusal is
    // still the earlier one.
    QString kies(Photo& foto, const QString& pad)
    {
        FileDialog::setNextFileName(pad);
        return foto.OpenFotoBestand();
    }

private slots:
    void init()
    {
        omg = std::make_unique<TestOmgeving>();
        // This value is global and outlives the environment; left as it was, the folder one test
        // ended in could influence where the next dialog opens.
        modFotoBestand::LaatsteMap.clear();
    }
    void cleanup()
    {
        // Checked here so that it applies to each test, even one whose own comparisons all passed.
        QCOMPARE(TestOmgeving::onverwacht(), QStringList());
        omg.reset();
    }

    void stukken_data()
    {
        QTest::addColumn<int>("grootte");
        QTest::addColumn<QList<qint64>>("stukken");
        QTest::newRow("precies 1024") << 1024 << QList<qint64>{1024};
        // The odd piece comes first: 1500 = 476 + 1024, and likewise 3000 = 952 + 1024 + 1024.
        // With an exact multiple the remainder is 0 and no empty piece may be written.
        QTest::newRow("1500: rest eerst") << 1500 << QList<qint64>{476, 1024};
        QTest::newRow("2048") << 2048 << QList<qint64>{1024, 1024};
        QTest::newRow("klein") << 100 << QList<qint64>{100};
        QTest::newRow("3000") << 3000 << QList<qint64>{952, 1024, 1024};
    }
    void stukken()
    {
        QFETCH(int, grootte);
        QFETCH(QList<qint64>, stukken);
        Photo foto;
        const QByteArray inhoud = bestandVan(grootte);
        // Not a picture, so it is given straight to the control, as a chosen file would be.
        foto.NaamFotoBestand = schrijf(QStringLiteral("x.bin"), inhoud);
        ProefVeld veld;
        // The spy must exist before the save, since it records only signals sent after it was
        // made. The first argument tells whether the save succeeded, the second holds the path.
        QSignalSpy bewaard(&foto, &Photo::OnFotoSaving);
        foto.FotoOpslaan(veld);
        QCOMPARE(veld.stukken, stukken);
        QCOMPARE(veld.inhoud, inhoud);
        QCOMPARE(bewaard.count(), 1);
        QCOMPARE(bewaard.at(0).at(0).toBool(), true);
        QCOMPARE(bewaard.at(0).at(1).toString(), foto.NaamFotoBestand);
    }

    void niets_om_te_bewaren()
    {
        Photo foto;
        ProefVeld veld;
        veld.inhoud = "oud";
        QSignalSpy bewaard(&foto, &Photo::OnFotoSaving);
        foto.FotoOpslaan(veld); // no file chosen
        foto.NaamFotoBestand = schrijf(QStringLiteral("leeg.jpg"), QByteArray());
        foto.FotoOpslaan(veld); // an empty file
        QCOMPARE(veld.inhoud, QByteArray("oud"));
        QVERIFY(veld.stukken.isEmpty());
        // Nothing to store is not a failure, so no signal is sent. This has to be checked before
        // the next case, because the spy keeps counting.
        QCOMPARE(bewaard.count(), 0);

        // A file that has gone since it was chosen: the event says so, the field keeps its value.
        foto.NaamFotoBestand = omg->pad() + QStringLiteral("/Beeld/weg.jpg");
        foto.FotoOpslaan(veld);
        QCOMPARE(bewaard.count(), 1);
        QCOMPARE(bewaard.at(0).at(0).toBool(), false);
        QCOMPARE(veld.inhoud, QByteArray("oud"));
    }

    void bewarenEnTerugTonenInDeDatabase()
    {
        omg->sql("INSERT INTO tblLeden (Lidnummer, Naam) VALUES ('PE001', 'Peeters')");
        omg->openVerbinding();
        const QByteArray beeld = jpeg(Qt::red);
        Photo foto;
        QCOMPARE(kies(foto, schrijf(QStringLiteral("lid.jpg"), beeld)),
                 omg->pad() + QStringLiteral("/Beeld/lid.jpg"));
        QVERIFY(foto.heeftAfbeelding());
        QCOMPARE(FileDialog::asked().first().title, QStringLiteral("Kies een afbeelding."));
        QCOMPARE(FileDialog::asked().first().folder, omg->pad() + QStringLiteral("/Beeld/"));

        Recordset rs(Programma::verbinding());
        rs.open(QStringLiteral("Select * from tblLeden where [Lidnummer]=?"), {QStringLiteral("PE001")});
        foto.FotoOpslaan(rs, rs.kolomIndex(QStringLiteral("Foto")));
        rs.update();
        // hex() gives upper-case digits and toHex() lower-case ones, hence toUpper(). Querying the
        // table shows what reached the database after update(), not what the recordset holds.
        QCOMPARE(omg->waarde("SELECT hex(Foto) FROM tblLeden"), QString::fromLatin1(beeld.toHex().toUpper()));

        // A second control has never seen the file, so its picture can only come from the field.
        Photo ander;
        QSignalSpy geladen(&ander, &Photo::OnFotoLoading);
        QVERIFY(ander.LadenFotoBestand(rs, rs.kolomIndex(QStringLiteral("Foto"))));
        QVERIFY(ander.heeftAfbeelding());
        QCOMPARE(ander.afbeelding().size(), QSize(40, 30));
        QCOMPARE(ander.soort(), QByteArray("jpeg"));
        QCOMPARE(geladen.at(0).at(0).toBool(), true);
        QCOMPARE(geladen.at(0).at(1).toString(), QString());
        // Loading does not choose a file: nothing is written back.
        QVERIFY(ander.NaamFotoBestand.isEmpty());
        // The same row can be shown again.
        QVERIFY(ander.LadenFotoBestand(rs, rs.kolomIndex(QStringLiteral("Foto"))));
    }

    // A stored picture is shown from memory: Data/RscPic.tmp, where a scratch copy used to go, may
    // be a link to any file, and that file stays as it was (or does not come to be).
    void kladbestandIsEenLink_data()
    {
        QTest::addColumn<bool>("doelBestaat");
        QTest::newRow("naar een bestand") << true;
        // Here the link dangles. Writing through it would create the target, which the exists()
        // check below would notice.
        QTest::newRow("naar niets") << false;
    }
    void kladbestandIsEenLink()
    {
        QFETCH(bool, doelBestaat);
        const QString doel = omg->pad() + QStringLiteral("/elders.txt");
        if (doelBestaat)
            Bestanden::schrijf(doel, "van iemand anders");
        const QString link = omg->pad() + QStringLiteral("/Data/RscPic.tmp");
        QVERIFY(QFile::link(doel, link));
        Photo foto;
        GeheugenVeld veld(jpeg(Qt::green));
        QVERIFY(foto.LadenFotoBestand(veld));
        QVERIFY(foto.heeftAfbeelding());
        QCOMPARE(QFileInfo::exists(doel), doelBestaat);
        if (doelBestaat)
            QCOMPARE(Bestanden::lees(doel), QByteArray("van iemand anders"));
        // Removing the link and writing a new file in its place would leave the target intact too,
        // so the link itself is checked as well.
        QCOMPARE(QFileInfo(link).symLinkTarget(), doel);
    }

    // A file larger than a picture column takes is refused on its size, when it is chosen and when
    // it is stored (it may have grown since it was chosen): the message, nothing shown, nothing in
    // the field. Up to the bound it is taken whole.
    void grootteVanHetBestand_data()
    {
        QTest::addColumn<qint64>("grootte");
        QTest::addColumn<QString>("groot"); // the size as the message says it; empty: taken
        QTest::newRow("precies 10 MB") << Recordset::GrootsteAfbeelding << QString();
        // The size is rounded up to a tenth: one byte over the bound would otherwise read as 10,0
        // MB, which seems to be allowed. An exact 12 MB stays 12,0.
        QTest::newRow("10 MB en 1 byte") << Recordset::GrootsteAfbeelding + 1 << QStringLiteral("10,1");
        QTest::newRow("12 MB") << qint64(12 * 1024 * 1024) << QStringLiteral("12,0");
    }
    void grootteVanHetBestand()
    {
        QFETCH(qint64, grootte);
        QFETCH(QString, groot);
        const bool genomen = groot.isEmpty();
        Photo foto;
        // A small picture is chosen first, so that a refusal has an earlier path and image to
        // leave in place.
        const QString klein = schrijf(QStringLiteral("klein.jpg"), jpeg(Qt::red));
        kies(foto, klein);
        const QImage voor = foto.afbeelding();
        const QByteArray inhoud = Bestanden::bmp(grootte);
        const QString pad = schrijf(QStringLiteral("groot.bmp"), inhoud);
        if (!genomen)
            MessageBox::setNextAnswer(MessageBox::Ok);
        QCOMPARE(kies(foto, pad), genomen ? pad : klein);
        if (genomen) {
            QVERIFY(MessageBox::shown().isEmpty());
            QCOMPARE(foto.afbeelding().width(), 1024);
            QCOMPARE(foto.soort(), QByteArray("bmp"));
        } else {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().text,
                     QStringLiteral("De afbeelding 'groot.bmp' is %1 MB groot. Een afbeelding mag ten "
                                    "hoogste 10 MB groot zijn.")
                         .arg(groot));
            QCOMPARE(foto.NaamFotoBestand, klein);
            QCOMPARE(foto.afbeelding(), voor);
        }

        // Setting the path directly passes by the check made on choosing, so FotoOpslaan has to
        // test the size itself. Unlike an empty file, a refused one does send the signal, with
        // false.
        foto.NaamFotoBestand = pad;
        ProefVeld veld;
        veld.inhoud = "oud";
        QSignalSpy bewaard(&foto, &Photo::OnFotoSaving);
        foto.FotoOpslaan(veld);
        QCOMPARE(bewaard.count(), 1);
        QCOMPARE(bewaard.at(0).at(0).toBool(), genomen);
        if (genomen) {
            QCOMPARE(veld.inhoud, inhoud);
        } else {
            QVERIFY(veld.stukken.isEmpty());
            QCOMPARE(veld.inhoud, QByteArray("oud"));
        }
    }

    void kleinVeldInEenLezing()
    {
        Photo foto;
        ProefVeld veld;
        veld.inhoud = jpeg(Qt::blue);
        // Precondition for the count below: the picture has to fit in one piece of 1024 bytes. The
        // single read also shows that no extra read is made to find the end.
        QVERIFY(veld.inhoud.size() <= 1024);
        QVERIFY(foto.LadenFotoBestand(veld));
        QCOMPARE(veld.lezingen, 1);
    }

    void legeOfKapotteVeldenLaden()
    {
        Photo foto;
        kies(foto, schrijf(QStringLiteral("a.jpg"), jpeg(Qt::green)));
        const QImage voor = foto.afbeelding();
        QSignalSpy geladen(&foto, &Photo::OnFotoLoading);
        ProefVeld leeg;
        QVERIFY(!foto.LadenFotoBestand(leeg));
        ProefVeld kapot;
        // Starts with a valid GIF signature but has no image data, so recognising the format is
        // not enough; decoding has to fail.
        kapot.inhoud = "GIF89a en dan niets meer";
        QVERIFY(!foto.LadenFotoBestand(kapot));
        // Larger than the program stores (a library from elsewhere): not a byte of it is read.
        ProefVeld teGroot;
        teGroot.inhoud = Bestanden::bmp(Recordset::GrootsteAfbeelding + 1);
        QVERIFY(!foto.LadenFotoBestand(teGroot));
        // The refusal rests on grootte() alone.
        QCOMPARE(teGroot.lezingen, 0);
        // One signal for each load, in the order of the calls: 0 is the empty field, 1 the broken
        // one, 2 the one that is too large.
        QCOMPARE(geladen.count(), 3);
        QCOMPARE(geladen.at(0).at(0).toBool(), false);
        QVERIFY(!geladen.at(0).at(1).toString().isEmpty());
        QCOMPARE(geladen.at(1).at(0).toBool(), false);
        QCOMPARE(geladen.at(2).at(1).toString(),
                 QStringLiteral(
                     "Deze afbeelding is 10,1 MB groot. Een afbeelding mag ten hoogste 10 MB groot zijn."));
        // What was shown stays.
        QCOMPARE(foto.afbeelding(), voor);
    }

    void geenAfbeeldingGekozen()
    {
        Photo foto;
        const QString eerste = schrijf(QStringLiteral("goed.jpg"), jpeg(Qt::yellow));
        kies(foto, eerste);
        const QImage voor = foto.afbeelding();
        // A file that is not a picture: a message, and nothing changes.
        MessageBox::setNextAnswer(MessageBox::Ok);
        // A refused file gives back the earlier path, whereas cancelling, further down, gives an
        // empty one.
        QCOMPARE(kies(foto, schrijf(QStringLiteral("tekst.jpg"), "geen afbeelding")), eerste);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::NoIcon);
        QCOMPARE(MessageBox::shown().first().buttons, MessageBox::Buttons(MessageBox::Ok));
        QVERIFY(!MessageBox::shown().first().text.isEmpty());
        QCOMPARE(foto.NaamFotoBestand, eerste);
        QCOMPARE(foto.afbeelding(), voor);

        // Cancelling clears the picture and the chosen file; then nothing is stored.
        QCOMPARE(kies(foto, QString()), QString());
        QVERIFY(!foto.heeftAfbeelding());
        QVERIFY(foto.NaamFotoBestand.isEmpty());
        ProefVeld veld;
        foto.FotoOpslaan(veld);
        QVERIFY(veld.stukken.isEmpty());
    }

    void resetRefreshEnKlik()
    {
        Photo foto;
        kies(foto, schrijf(QStringLiteral("b.jpg"), jpeg(Qt::black)));
        // Reset takes away the picture but keeps the path, and Refresh needs that path to load the
        // file again.
        foto.Reset();
        QVERIFY(!foto.heeftAfbeelding());
        QVERIFY(!foto.NaamFotoBestand.isEmpty());
        foto.Refresh();
        QVERIFY(foto.heeftAfbeelding());
        QSignalSpy klik(&foto, &Photo::Click);
        // Makes sure that the click at (50, 50) falls inside the control.
        foto.resize(100, 100);
        foto.show();
        QTest::mouseClick(&foto, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(klik.count(), 1);
        // Nothing in this test sets Stretch, so this checks its default.
        QVERIFY(foto.Stretch());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it; without that the program does not link.
QTEST_MAIN(TstPhoto)
#include "tst_photo.moc"
