/*
 * Turns a typed text into a criterion and hands it to the caller's function, trying the next
 * notation as long as the former one throws.
 */
#include "recordtools/criteriumketen.h"

#include "data/fout.h"
#include "services/messagebox.h"

namespace CriteriumKeten {

QString vorm1(const QString& kolom, const QString& tekst)
{
    return QLatin1Char('[') + kolom + QStringLiteral("] like *") + tekst + QLatin1Char('*');
}

void pasToe(QWidget* ouder, const QString& kolom, const QString& tekst,
            const std::function<void(const QString&)>& pas)
{
    try {
        pas(vorm1(kolom, tekst));
        return;
    } catch (const Fout& f) {
        // For the text 3 in Aantal, "[Aantal] like *3*" may fail on the type; then "Aantal like 3"
        // is tried. From there on every Fout leads to the next form or the warning.
        if (f.nummer() != FoutTypeConflict)
            throw;
    }
    try {
        pas(kolom + QStringLiteral(" like ") + tekst);
        return;
    } catch (const Fout&) {
    }
    try {
        pas(kolom + QStringLiteral(" like #") + tekst + QLatin1Char('#'));
        return;
    } catch (const Fout&) {
    }
    MessageBox::warning(
        ouder, QString(),
        QStringLiteral("Tik a.u.b. tekst in die past bij het item uit de lijst.\n\nbijv. Zoeken naar "
                       "01/01/2006 -> kies in de lijst voor Datum invoer).\nbijv. Zoeken naar 3 -> kies "
                       "in de lijst voor Aantal)."));
}

} // namespace CriteriumKeten
