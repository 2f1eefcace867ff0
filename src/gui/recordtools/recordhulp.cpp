/*
 * These helpers work on a record set handed in by the caller and keep no state between calls.
 * Looking up a number first strips what was typed and then compares it with the first column row
 * by row through a const reference, so the answer is a row index and the caller decides whether to
 * move there. Navigating and searching on a column do move the set; they swallow standard
 * exceptions, so the outcome is read from the set's position. The column list pairs a caption for
 * the user with the raw name for the criteria.
 */
#include "recordtools/recordhulp.h"

#include "data/recordset.h"

#include <QComboBox>
#include <QHash>

// At most one asterisk goes from each end, and the second trim removes blanks that stood inside
// them: " *AB-12 * " becomes "*AB-12 *", then "AB-12 ", then "AB-12". A lone "*" ends up empty.
QString AlsNummer(const QString& getypt)
{
    QString n = getypt.trimmed();
    if (n.startsWith(QLatin1Char('*')))
        n.remove(0, 1);
    if (n.endsWith(QLatin1Char('*')))
        n.chop(1);
    return n.trimmed();
}

int ZoekNummer(const Recordset& rs, const QString& getypt)
{
    const QString nummer = AlsNummer(getypt);
    // An empty number stops here, because it would otherwise equal the first row whose first
    // column is empty.
    if (nummer.isEmpty() || !rs.isOpen() || rs.kolomAantal() == 0)
        return -1;
    const QChar streep = QLatin1Char('-');
    const QString zonderStreep = QString(nummer).remove(streep);
    int bijna = -1; // the first row that matches once the dashes are left out
    for (int rij = 0, n = rs.recordCount(); rij < n; ++rij) {
        const QString waarde = rs.tekstOp(rij, 0).trimmed();
        if (waarde.compare(nummer, Qt::CaseInsensitive) == 0)
            return rij;
        // Comparing lengths first avoids building a dashless copy for rows that cannot match:
        // "ABCD-1234" has 9 characters less 1 dash, which equals the 8 of "ABCD1234".
        if (bijna < 0 && waarde.size() - waarde.count(streep) == zonderStreep.size() &&
            QString(waarde).remove(streep).compare(zonderStreep, Qt::CaseInsensitive) == 0)
            bijna = rij;
    }
    // Reached only after every row was compared, so an exact match further down still beats an
    // earlier dashless one.
    return bijna;
}

void Navigeren(int richting, Recordset& rs)
{
    try {
        switch (richting) {
        case 0:
            if (rs.recordCount() >= 2)
                rs.moveFirst();
            break;
        // Positions count from 1, so nothing happens on the first row or when the position is
        // below 1.
        case 1:
            if (rs.absolutePosition() >= 2)
                rs.movePrevious();
            break;
        case 2:
            if (rs.absolutePosition() < rs.recordCount() && rs.recordCount() >= 2)
                rs.moveNext();
            break;
        case 3:
            if (rs.recordCount() >= 2)
                rs.moveLast();
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
    }
}

void ZoekRecord(Recordset& rs, const QString& kolom, bool alsTekst, const QString& tekst, double getal)
{
    // Each step gets its own try block, so a requery that throws does not keep the search from
    // running.
    const auto probeer = [](auto stap) {
        try {
            stap();
        } catch (const std::exception&) {
        }
    };
    probeer([&] { rs.setFilter(QString()); });
    probeer([&] { rs.requery(); });
    probeer([&] { rs.moveFirst(); });
    probeer([&] {
        QString t = tekst;
        // A quote inside the value is doubled so that it does not end the literal: O'Neil gives
        // 'O''Neil'. The number is written with a decimal point whatever the locale, and 15 digits
        // keep 0.1 as "0.1".
        rs.find(alsTekst ? kolom + QStringLiteral(" = '") +
                               t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')
                         : kolom + QStringLiteral(" = ") + QString::number(getal, 'g', 15));
    });
}

namespace {

// The caption the screens give a column, as the record forms and the desk screens label it without
// the colon; a column that no screen names keeps its own name. Where one caption serves two columns
// (an item's publisher), the list must still tell them apart.
QString veldBijschrift(const QString& kolom)
{
    static const QHash<QString, QString> bijschriften = {
        {QStringLiteral("InvoerDatum"), QStringLiteral("Datum invoer")},
        {QStringLiteral("Uitgever2"), QStringLiteral("Uitgever (tijdschrift)")},
        {QStringLiteral("Jaargang"), QStringLiteral("Jaar / jaargang")},
        {QStringLiteral("Geboren"), QStringLiteral("Geboren op")},
        {QStringLiteral("EMail"), QStringLiteral("E-mail")},
        {QStringLiteral("AantalOntleend"), QStringLiteral("Aantal ontleend")},
        {QStringLiteral("Betaald"), QStringLiteral("Boete betaald")},
        {QStringLiteral("Betaald2"), QStringLiteral("Lidgeld betaald")},
        {QStringLiteral("DatumVerlopen"), QStringLiteral("Lidgeld verloopt op")},
        {QStringLiteral("UitleenDatum"), QStringLiteral("Datum ontlenen")},
        {QStringLiteral("DatumTerug"), QStringLiteral("Terugbrengen op")},
        {QStringLiteral("DatumIngeleverd"), QStringLiteral("Ingeleverd op")},
        {QStringLiteral("Verlengd"), QStringLiteral("Keren verlengd")},
        {QStringLiteral("NaamLid"), QStringLiteral("Naam lid")},
    };
    return bijschriften.value(kolom, kolom);
}

} // namespace

// Entries are appended without clearing the list. Skipped columns and the two entries per column
// with direction mean that a list index is no column index; read the entry's data instead.
void VulVeldenLijst(QComboBox* lijst, const Recordset& rs, bool metRichting)
{
    for (int i = 0; i < rs.kolomAantal(); ++i) {
        const QString naam = rs.kolomNaam(i);
        if (naam == QLatin1String("Picture"))
            continue;
        const QString bijschrift = veldBijschrift(naam);
        if (metRichting) {
            lijst->addItem(bijschrift + QStringLiteral(" (oplopend)"),
                           QString(QLatin1Char('[') + naam + QStringLiteral("] Asc")));
            lijst->addItem(bijschrift + QStringLiteral(" (aflopend)"),
                           QString(QLatin1Char('[') + naam + QStringLiteral("] Desc")));
        } else {
            lijst->addItem(bijschrift, naam);
        }
    }
}
