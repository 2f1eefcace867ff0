#include "shell/modlendix.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "shell/desktopshell.h"
#include "shell/messagebox.h"
#include "shell/programma.h"
#include "shell/stijl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

void ToonFoutmelding(int nummer, const QString& omschrijving)
{
    if (nummer == 0)
        return;
    MessageBox::warning(nullptr, QStringLiteral("Er is een fout opgetreden."),
                        QStringLiteral("Fout nummer : ") + QString::number(nummer) + QLatin1Char('\n') +
                            omschrijving);
}

void ToonFoutmelding(const Fout& fout)
{
    ToonFoutmelding(fout.nummer(), fout.omschrijving());
}

void ToonFoutmelding(const std::exception& fout)
{
    if (const auto* f = dynamic_cast<const Fout*>(&fout))
        ToonFoutmelding(*f);
    else
        ToonFoutmelding(-1, QString::fromLocal8Bit(fout.what()));
}

void MarkeerVeld(QWidget* veld)
{
    if (!veld)
        return;
    if (auto* c = qobject_cast<QComboBox*>(veld); c && c->lineEdit())
        veld = c->lineEdit();
    if (auto* l = qobject_cast<QLineEdit*>(veld)) {
        l->setCursorPosition(0);
        l->selectAll();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(veld)) {
        p->selectAll();
    } else if (auto* t = qobject_cast<QTextEdit*>(veld)) {
        t->selectAll();
    }
    Stijl::zetAchtergrond(veld, Stijl::Markering);
}

bool BestaatReeds(const QString& tabel, const QString& kolom, const QString& waarde, QWidget* veld)
{
    // Table and column come from the program itself; the value is bound, never pasted into the SQL.
    static const QRegularExpression naam(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!naam.match(tabel).hasMatch() || !naam.match(kolom).hasMatch())
        throw Fout(FoutOngeldigArgument, QStringLiteral("Ongeldige tabel of veldnaam."));
    Recordset rs(Programma::verbinding());
    rs.open(QStringLiteral("Select * From ") + tabel + QStringLiteral(" Where [") + kolom +
                QStringLiteral("] = ?"),
            {waarde}, Recordset::AlleenLezen);
    const bool bestaat = rs.recordCount() > 0;
    rs.close();
    if (bestaat) {
        MessageBox::warning(
            nullptr, QStringLiteral("Lendix"),
            QStringLiteral("Deze nieuwe ingave kan niet toegevoegd worden want ") + waarde +
                QStringLiteral(" bestaat reeds in de database.\nControleer a.u.b. en verander de "
                               "ingave.\n\nNota : Een dubbele (identieke) ingave is niet toegestaan "
                               "in dit programma."));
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
        rs.find(alsTekst ? kolom + QStringLiteral(" = '") +
                               t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')
                         : kolom + QStringLiteral(" = ") + QString::number(getal, 'g', 15));
    });
}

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
