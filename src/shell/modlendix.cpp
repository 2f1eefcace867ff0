/*
 * Shared routines that keep no state of their own and work on what the caller passes in. Moving
 * and searching shift the cursor of that very Recordset and swallow std::exception, so the outcome
 * shows only in the recordset afterwards.
 */
#include "shell/modlendix.h"

#include "data/fout.h"
#include "data/opzoeken.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "services/desktopshell.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"

#include <QComboBox>

bool BestaatReeds(const QString& tabel, const QString& kolom, const QString& waarde, QWidget* veld)
{
    const bool bestaat = BestaatWaarde(Programma::verbinding(), tabel, kolom, waarde);
    if (bestaat) {
        MessageBox::warning(nullptr, QStringLiteral("Lendix"), BestaatReedsTekst(waarde));
        MarkeerVeld(veld);
    }
    return bestaat;
}

void Navigeren(int richting, Recordset& rs)
{
    try {
        switch (richting) {
        case 0:
            if (rs.recordCount() >= 2)
                rs.moveFirst();
            break;
        case 1:
            if (rs.absolutePosition() >= 2)
                rs.movePrevious();
            break;
        case 2:
            // At position 5 of 5 nothing moves, so the cursor does not run past the last row.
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
    // Each step gets its own try, so a failed requery does not keep moveFirst and find from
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
        // A copy, since replace works in place; doubling the quotes keeps O'Neil one literal,
        // 'O''Neil'. Numbers get 15 digits, because the default of 6 would turn 1234567 into
        // 1.23457e+06.
        QString t = tekst;
        rs.find(alsTekst ? kolom + QStringLiteral(" = '") +
                               t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')
                         : kolom + QStringLiteral(" = ") + QString::number(getal, 'g', 15));
    });
}

// Appends without clearing, so filling the same list twice gives every name twice.
void VulVeldenLijst(QComboBox* lijst, const Recordset& rs, bool metRichting)
{
    for (int i = 0; i < rs.kolomAantal(); ++i) {
        const QString naam = rs.kolomNaam(i);
        if (naam == QLatin1String("Picture"))
            continue;
        if (metRichting) {
            lijst->addItem(QLatin1Char('[') + naam + QStringLiteral("] Asc"));
            lijst->addItem(QLatin1Char('[') + naam + QStringLiteral("] Desc"));
        } else {
            lijst->addItem(naam);
        }
    }
}

bool OpenDocument(const QString& pad)
{
    return DesktopShell::openDocument(pad);
}
