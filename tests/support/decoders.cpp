#include "support/decoders.h"

#include <QProcess>

namespace Decoders {

int voerUit(const QString& programma, const QStringList& args, QByteArray* uit, QByteArray* fout)
{
    QProcess p;
    p.start(programma, args);
    if (!p.waitForFinished(60000))
        return -1;
    if (uit)
        *uit = p.readAllStandardOutput();
    if (fout)
        *fout = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString zbar(const QString& bestand)
{
    QByteArray uit;
    voerUit(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), bestand}, &uit);
    QString tekst = QString::fromUtf8(uit);
    if (tekst.endsWith(QLatin1Char('\n')))
        tekst.chop(1);
    return tekst;
}

QString pdfTekst(const QString& bestand)
{
    QByteArray uit;
    if (voerUit(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), bestand, QStringLiteral("-")},
                &uit) != 0)
        return QString();
    return QString::fromUtf8(uit);
}

} // namespace Decoders
