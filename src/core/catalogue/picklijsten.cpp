#include "catalogue/picklijsten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace Picklijsten {

namespace {

// Windows-1252 where it differs from Latin-1: 0x80..0x9F. The five unused codes keep their
// control character, as the code page's own table does.
constexpr char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString vanCp1252(const QByteArray& bytes)
{
    QString uit;
    uit.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        uit.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252[b - 0x80]) : QChar(b));
    }
    return uit;
}

} // namespace

QString decodeer(const QByteArray& bytes, bool* isUtf8)
{
    // Stateless: the file is all there is, so a sequence cut off by its end is an error, not a start
    // kept for bytes that never come (a Windows-1252 list ending in "Café" would read "Caf").
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(bytes);
    if (isUtf8)
        *isUtf8 = !utf8.hasError();
    if (!utf8.hasError())
        return tekst;
    return vanCp1252(bytes);
}

const QList<Lijst>& lijsten()
{
    static const QList<Lijst> l = {
        {"GenreBoek.txt", "cboLijstBoek", true},
        {"GenreCD.txt", "cboLijstCD", true},
        {"GenreDVD.txt", "cboLijstDVD", true},
        {"UitgeverBoeken.txt", "cboUitgever", true},
        {"Taal.txt", "cboTaal", true},
        {"Doelgroep.txt", "cboDoelgroep", true},
        {"UitgeverTijdschrift.txt", "cboUitgever2", true},
        {"Aantal.txt", "cboAantal", false},
    };
    return l;
}

QStringList regels(const QByteArray& bytes)
{
    QString tekst = decodeer(bytes);
    if (tekst.isEmpty())
        return {};
    if (tekst.endsWith(QLatin1Char('\n')))
        tekst.chop(1);
    QStringList uit = tekst.split(QLatin1Char('\n'));
    for (QString& r : uit)
        if (r.endsWith(QLatin1Char('\r')))
            r.chop(1);
    return uit;
}

QStringList gesorteerd(QStringList entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

std::optional<QStringList> lees(const QString& pad, Leesfout* fout)
{
    const auto mislukt = [&](int nummer, const QString& waarom) -> std::optional<QStringList> {
        if (fout)
            *fout = {nummer, QStringLiteral("Het bestand ") + QDir::toNativeSeparators(pad) + waarom};
        return std::nullopt;
    };
    QFile f(pad);
    if (!f.exists() || QFileInfo(pad).isDir())
        return mislukt(53, QStringLiteral(" werd niet gevonden."));
    if (!f.open(QIODevice::ReadOnly))
        return mislukt(75, QStringLiteral(" kan niet gelezen worden: ") + f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return mislukt(75, QStringLiteral(" kan niet gelezen worden: ") + f.errorString());
    return regels(bytes);
}

} // namespace Picklijsten
