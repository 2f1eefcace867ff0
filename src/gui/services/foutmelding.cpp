/*
 * Brings every kind of failure down to a number and a description in one warning box, and marks
 * the entry field that was wrong. The overloads all end in the one that takes a number, so its
 * silence on 0 holds for each of them. Marking a field is separate and shows no box.
 */
#include "services/foutmelding.h"

#include "common/uitkomst.h"
#include "data/fout.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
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
    // Callers often catch std::exception, which hides the number of a Fout; the cast finds it
    // again. Other exceptions get -1, since 0 would show nothing.
    if (const auto* f = dynamic_cast<const Fout*>(&fout))
        ToonFoutmelding(*f);
    else
        ToonFoutmelding(-1, QString::fromLocal8Bit(fout.what()));
}

void ToonFoutmelding(const Weigering& weigering)
{
    ToonFoutmelding(weigering.nummer, weigering.omschrijving);
}

void MarkeerVeld(QWidget* veld)
{
    if (!veld)
        return;
    // An editable combo box is marked through its inner line edit. One without a line edit only
    // gets the background.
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
