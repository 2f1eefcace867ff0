/*
 * Copies the rows of a record set into a plain table and writes that to disk. vanRecordset makes
 * the table, from a view or from one of the fixed queries of vanTabel, and bewaar picks the
 * workbook or the CSV writer by the file extension. Position k in kop, in soorten and in a row is
 * the same column, and both writers rely on that, so the three must stay equally long. Both return
 * an empty text on success and otherwise the reason to show.
 */
#include "exchange/exporteren.h"

#include "data/fout.h"
#include "data/omzetten.h"
#include "data/recordset.h"
#include "exchange/csvtabel.h"
#include "imaging/bewaren.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace Exporteren {

Tabel vanRecordset(const Recordset& rs)
{
    Tabel t;
    // Maps a column of the table to its column in the record set, as pictures leave holes: with a
    // picture in column 1 of three, this holds 0 and 2.
    std::vector<int> kolommen;
    for (int k = 0; k < rs.kolomAantal(); ++k) {
        if (rs.kolomSoort(k) == Soort::Afbeelding)
            continue;
        kolommen.push_back(k);
        t.kop << rs.kolomNaam(k);
        t.soorten.push_back(rs.kolomSoort(k));
    }
    t.rijen.reserve(std::size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r) {
        std::vector<QVariant> rij;
        rij.reserve(kolommen.size());
        for (const int k : kolommen)
            rij.push_back(rs.waardeOp(r, k));
        t.rijen.push_back(std::move(rij));
    }
    return t;
}

QString alsTekst(Soort soort, const QVariant& w)
{
    if (w.isNull())
        return QString();
    switch (soort) {
    case Soort::Datum:
        // A date column may hold a value that is not a QDate; that is passed on as it stands, not
        // turned into an invalid date.
        if (w.typeId() == QMetaType::QDate)
            return w.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        return w.toString();
    case Soort::Getal: {
        bool getal = false;
        const double d = w.toDouble(&getal);
        // A value that came as text stays as it is, even when it reads as a number; real numbers
        // get the decimal comma.
        return getal && w.typeId() != QMetaType::QString ? Omzetten::geldTekst(d) : w.toString();
    }
    case Soort::JaNee:
        return w.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nee");
    default:
        return w.toString();
    }
}

Tabel vanTabel(Verbinding& v, const QString& wat)
{
    QString sql;
    // The name just selects one of these fixed statements and never becomes part of the SQL.
    if (wat == QLatin1String("leden"))
        sql = QStringLiteral("SELECT * FROM tblLeden ORDER BY Lidnummer");
    else if (wat == QLatin1String("items"))
        sql = QStringLiteral("SELECT * FROM tblBoeken ORDER BY Nummer");
    else if (wat == QLatin1String("uitleningen"))
        sql = QStringLiteral("SELECT * FROM tblTransacties ORDER BY rowid");
    else
        return {};
    Recordset rs(v);
    rs.open(sql, {}, Recordset::AlleenLezen);
    return vanRecordset(rs);
}

namespace {

QString alsCsv(const Tabel& t, const QString& pad)
{
    QByteArray inhoud("\xEF\xBB\xBF");
    Csv::schrijfRij(inhoud, t.kop);
    QStringList velden;
    for (const auto& rij : t.rijen) {
        velden.clear();
        // A null becomes an empty field instead of being left out, so later values stay under
        // their own heading.
        for (std::size_t k = 0; k < rij.size(); ++k)
            velden << alsTekst(t.soorten[k], rij[k]);
        Csv::schrijfRij(inhoud, velden);
    }
    QString fout;
    return BewaarBestand(inhoud, pad, &fout) ? QString() : fout;
}

// libxlsxwriter writes a file of its own: beside the target, then renamed over it when complete.
QString alsXlsx(const Tabel& t, const QString& pad)
{
    const QString naam = QDir::toNativeSeparators(pad);
    // The process number keeps two running programs from writing the same partial file. It lies in
    // the folder of the target, so the rename stays on one volume.
    const QString deel = pad + QStringLiteral(".%1.deel").arg(QCoreApplication::applicationPid());
    const QByteArray deelNaam = QFile::encodeName(deel);
    lxw_workbook_options opties{};
    opties.constant_memory = LXW_TRUE; // row by row: a large view needs no more memory than a row
    lxw_workbook* boek = workbook_new_opt(deelNaam.constData(), &opties);
    if (!boek)
        return QStringLiteral("Het bestand ") + naam + QStringLiteral(" kan niet gemaakt worden.");
    lxw_worksheet* blad = workbook_add_worksheet(boek, nullptr);
    lxw_format* vet = workbook_add_format(boek);
    format_set_bold(vet);
    lxw_format* datum = workbook_add_format(boek);
    format_set_num_format(datum, "dd-mm-yyyy");
    for (std::size_t k = 0; k < t.kop.size(); ++k)
        worksheet_write_string(blad, 0, lxw_col_t(k), t.kop.at(qsizetype(k)).toUtf8().constData(), vet);
    // With constant_memory a row is written out once a later one begins, so cells must be filled
    // row after row. The header took row 0, hence r + 1.
    for (std::size_t r = 0; r < t.rijen.size(); ++r) {
        const auto rij = lxw_row_t(r + 1);
        for (std::size_t k = 0; k < t.rijen[r].size(); ++k) {
            const QVariant& w = t.rijen[r][k];
            const auto kolom = lxw_col_t(k);
            // The cell stays truly empty, which a spreadsheet does not count as a text or as a
            // zero.
            if (w.isNull())
                continue;
            const Soort soort = t.soorten[k];
            // Dates and numbers go in as values, not through alsTekst, so the spreadsheet can sort
            // and add them and shows its own decimal sign. What was stored as text falls through
            // to the last branch.
            if (soort == Soort::Datum && w.typeId() == QMetaType::QDate) {
                const QDate d = w.toDate();
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(blad, rij, kolom, &dt, datum);
            } else if ((soort == Soort::Getal || soort == Soort::Geheel) && w.typeId() != QMetaType::QString) {
                worksheet_write_number(blad, rij, kolom, w.toDouble(), nullptr);
            } else {
                const QByteArray tekst = alsTekst(soort, w).toUtf8();
                worksheet_write_string(blad, rij, kolom, tekst.constData(), nullptr);
            }
        }
    }
    // This writes the file and frees the workbook with its sheets and formats, also on failure, so
    // none of those pointers may be used after it.
    const lxw_error fout = workbook_close(boek);
    if (fout != LXW_NO_ERROR) {
        QFile::remove(deel);
        return QStringLiteral("Het bestand ") + naam + QStringLiteral(" kan niet geschreven worden: ") +
               QString::fromUtf8(lxw_strerror(fout));
    }
    if (std::rename(deelNaam.constData(), QFile::encodeName(pad).constData()) != 0) {
        QFile::remove(deel);
        return QStringLiteral("Het bestand ") + naam + QStringLiteral(" kan niet geschreven worden.");
    }
    return QString();
}

} // namespace

QString bewaar(const Tabel& tabel, const QString& pad)
{
    // "LEDEN.XLSX" gives a workbook as well; a name without an extension gives CSV.
    if (QFileInfo(pad).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return alsXlsx(tabel, pad);
    return alsCsv(tabel, pad);
}

} // namespace Exporteren
