/*
 * Turns CSV bytes into a header and rows through the callbacks of libcsv, and writes rows by hand.
 * lees decodes the bytes, picks the separator and feeds the parser line by line; veld gathers
 * fields into the row in progress and rijEinde moves a finished row to the table. Callbacks and
 * feeding loop share one Verzamelaar, whose line number has to be raised before the line is fed.
 * leesBestand adds the file errors around lees, and schrijf repeats schrijfRij after a byte order
 * mark.
 */
#include "exchange/csvtabel.h"

#include "catalogue/picklijsten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <csv.h>

namespace Csv {

namespace {

// What libcsv hands over, gathered into rows with the line each started on.
struct Verzamelaar {
    Tabel* tabel = nullptr;
    int regel = 0; // the line being fed
    Rij huidig;
    bool kopGelezen = false;
};

void veld(void* s, size_t lengte, void* data)
{
    auto* v = static_cast<Verzamelaar*>(data);
    const QString tekst = QString::fromUtf8(static_cast<const char*>(s), qsizetype(lengte));
    if (v->huidig.velden.isEmpty())
        // The first field ended on this line; the row began as many lines back as it holds breaks.
        v->huidig.regel = v->regel - int(tekst.count(QLatin1Char('\n')));
    v->huidig.velden << tekst;
}

void rijEinde(int, void* data)
{
    auto* v = static_cast<Verzamelaar*>(data);
    Rij rij = std::move(v->huidig);
    v->huidig = Rij();
    // all_of is true for no fields at all, so such a row is dropped too. The row in progress was
    // reset first, so a skipped row leaves nothing behind for the next.
    const bool leeg = std::all_of(rij.velden.cbegin(), rij.velden.cend(),
                                  [](const QString& t) { return t.trimmed().isEmpty(); });
    if (leeg)
        return;
    if (!v->kopGelezen) {
        v->tabel->kop = rij.velden;
        v->kopGelezen = true;
    } else {
        v->tabel->rijen.push_back(std::move(rij));
    }
}

} // namespace

char scheidingVan(const QByteArray& bytes)
{
    qsizetype puntkomma = 0, komma = 0;
    bool tussenAanhalingstekens = false, ietsGezien = false;
    for (const char c : bytes) {
        // A doubled quote inside a field flips this twice and so leaves it as it was.
        if (c == '"')
            tussenAanhalingstekens = !tussenAanhalingstekens;
        else if (tussenAanhalingstekens)
            continue;
        else if (c == '\n' && ietsGezien)
            break;
        else if (c == ';')
            ++puntkomma;
        else if (c == ',')
            ++komma;
        // Empty lines before the header say nothing.
        ietsGezien = ietsGezien || (c != '\n' && c != '\r' && c != ' ' && c != '\t');
    }
    // A tie gives the comma, also the 0 to 0 of a file with one column.
    return puntkomma > komma ? ';' : ',';
}

Uitkomst<Tabel, QString> lees(const QByteArray& bytes)
{
    Tabel tabel;
    // Decoded whole and parsed as UTF-8: the code page is the file's, not each field's.
    const QByteArray tekst = Picklijsten::decodeer(bytes, &tabel.utf8).toUtf8();
    tabel.scheiding = scheidingVan(tekst);

    csv_parser p;
    // CSV_STRICT makes a stray quote in a quoted field an error, and CSV_STRICT_FINI does so for a
    // field still open at the end; otherwise libcsv would accept both.
    if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return QStringLiteral("Er is onvoldoende geheugen om het bestand te lezen.");
    csv_set_delim(&p, static_cast<unsigned char>(tabel.scheiding));
    Verzamelaar v;
    v.tabel = &tabel;
    const auto fout = [&](int regel) {
        // The error code is read before csv_free, as the parser is not to be used after it.
        const int soort = csv_error(&p);
        csv_free(&p);
        if (soort == CSV_EPARSE)
            return QStringLiteral("Regel %1: een veld tussen aanhalingstekens is niet goed afgesloten. "
                                  "Een aanhalingsteken in een veld moet dubbel staan (\"\").")
                .arg(regel);
        return QStringLiteral("Er is onvoldoende geheugen om het bestand te lezen.");
    };
    // Fed line by line, so that each row knows the line it starts on.
    qsizetype begin = 0;
    while (begin < tekst.size()) {
        // The line break goes along with its line, since the parser needs it to end the row or to
        // keep it inside a quoted field.
        qsizetype einde = tekst.indexOf('\n', begin);
        einde = einde < 0 ? tekst.size() : einde + 1;
        ++v.regel;
        const auto lengte = std::size_t(einde - begin);
        if (csv_parse(&p, tekst.constData() + begin, lengte, veld, rijEinde, &v) != lengte)
            return fout(v.regel);
        begin = einde;
    }
    // Ends a last row that has no line break, so the callbacks may run once more here.
    if (csv_fini(&p, veld, rijEinde, &v) != 0)
        return fout(v.regel);
    csv_free(&p);
    if (tabel.kop.isEmpty())
        return QStringLiteral("Het bestand bevat geen gegevens.");
    return tabel;
}

Uitkomst<Tabel, QString> leesBestand(const QString& pad)
{
    const QString naam = QDir::toNativeSeparators(pad);
    QFile f(pad);
    if (!f.exists() || QFileInfo(pad).isDir())
        return QStringLiteral("Het bestand ") + naam + QStringLiteral(" werd niet gevonden.");
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Het bestand ") + naam + QStringLiteral(" kan niet gelezen worden: ") +
               f.errorString();
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return QStringLiteral("Het bestand ") + naam + QStringLiteral(" kan niet gelezen worden: ") +
               f.errorString();
    auto tabel = lees(bytes);
    if (!tabel)
        return naam + QStringLiteral(": ") + tabel.fout();
    return tabel;
}

void schrijfRij(QByteArray& doel, const QStringList& velden)
{
    for (qsizetype i = 0; i < velden.size(); ++i) {
        if (i > 0)
            doel += ';';
        const QString& v = velden.at(i);
        // The comma is no reason to quote, as the separator is a semicolon: 12,50 stays bare,
        // while a "b" becomes "a ""b""".
        const bool aanhalen =
            v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\n')) ||
            v.contains(QLatin1Char('\r')) || (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()));
        if (!aanhalen) {
            doel += v.toUtf8();
            continue;
        }
        doel += '"';
        doel += QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")).toUtf8();
        doel += '"';
    }
    doel += "\r\n";
}

QByteArray schrijf(const QStringList& kop, const std::vector<QStringList>& rijen)
{
    QByteArray uit("\xEF\xBB\xBF");
    schrijfRij(uit, kop);
    for (const QStringList& rij : rijen)
        schrijfRij(uit, rij);
    return uit;
}

} // namespace Csv
