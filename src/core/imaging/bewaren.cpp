#include "imaging/bewaren.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

bool BewaarBestand(const QByteArray& inhoud, const QString& pad, QString* fout)
{
    const auto mislukt = [&](const QString& tekst) {
        if (fout)
            *fout = tekst;
        return false;
    };

    // Unbuffered: commit() does not notice a buffered rest that fails to reach the disk, so the one
    // write goes straight to the file and its count shows whether all of it got there.
    QSaveFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return mislukt(QStringLiteral("Het bestand '%1' kan niet geschreven worden: %2")
                           .arg(pad, bestand.errorString()));
    // A full disk can end a write short without an error. On every way out before commit() the
    // temporary file goes with `bestand`.
    if (bestand.write(inhoud) != inhoud.size() || !bestand.commit()) {
        if (bestand.error() == QFileDevice::RenameError)
            return mislukt(QStringLiteral("Het bestaande bestand '%1' kan niet vervangen worden.").arg(pad));
        return mislukt(QStringLiteral("Het bestand '%1' kan niet geschreven worden: %2")
                           .arg(pad, bestand.error() == QFileDevice::NoError
                                         ? QStringLiteral("niet alles werd geschreven.")
                                         : bestand.errorString()));
    }
    return true;
}

bool BewaarAfbeelding(const QImage& beeld, const QString& pad, const char* formaat, QString* fout)
{
    // Encoded in memory first: some image handlers do not check every write, and a short write
    // must never be mistaken for a whole file.
    QByteArray inhoud;
    QBuffer buffer(&inhoud);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter schrijver(&buffer, formaat);
    if (!schrijver.write(beeld)) {
        if (fout)
            *fout = QStringLiteral("De afbeelding kan niet als %1 bewaard worden: %2")
                        .arg(QString::fromLatin1(formaat), schrijver.errorString());
        return false;
    }
    return BewaarBestand(inhoud, pad, fout);
}
