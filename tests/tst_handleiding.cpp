// The user guide as the program folder holds it: every picture it shows is there and readable, and
// every link inside it leads to a section.
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TstHandleiding : public QObject {
    Q_OBJECT
    const QString data = QStringLiteral(LENDIX_PROGRAMMAMAP "/Data");
    QString html;

private slots:
    void initTestCase()
    {
        QFile f(data + QStringLiteral("/Lendix.html"));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        // What is commented out is a section still to come, not part of the guide.
        html = QString::fromUtf8(f.readAll())
                   .remove(QRegularExpression(QStringLiteral("<!--.*?-->"),
                                              QRegularExpression::DotMatchesEverythingOption));
    }

    void afbeeldingen()
    {
        int n = 0;
        for (const auto& m : QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(html)) {
            const QString pad = data + QLatin1Char('/') + m.captured(1);
            QVERIFY2(!QImage(pad).isNull(), qPrintable(pad));
            ++n;
        }
        QVERIFY(n > 0);
    }

    void verwijzingen()
    {
        QSet<QString> secties;
        for (const auto& m : QRegularExpression(QStringLiteral("id=\"([^\"]+)\"")).globalMatch(html))
            secties.insert(m.captured(1));
        for (const auto& m : QRegularExpression(QStringLiteral("href=\"#([^\"]+)\"")).globalMatch(html))
            QVERIFY2(secties.contains(m.captured(1)), qPrintable(m.captured(1)));
    }
};

QTEST_GUILESS_MAIN(TstHandleiding)
#include "tst_handleiding.moc"
