/*
 * Gives dialogs a common window style and makes their buttons and wrapped texts.
 */
#include "recordtools/dialoogopbouw.h"

#include "services/stijl.h"

#include <QDialog>
#include <QLabel>
#include <QToolButton>

namespace DialoogOpbouw {

void begin(QDialog* d, const QString& naam, const QString& titel)
{
    d->setObjectName(naam);
    d->setWindowTitle(titel);
    // Replaces the default flags, leaving a title bar without a close button. Must precede
    // showing, because setWindowFlags hides a visible window.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setModal(true);
}

QToolButton* knop(QWidget* ouder, const QString& naam, const QString& tip, QStyle::StandardPixmap icoon)
{
    return Stijl::knop(ouder, naam, tip, icoon);
}

QLabel* tekst(QWidget* ouder, const QString& t)
{
    auto* l = new QLabel(t, ouder);
    l->setWordWrap(true);
    return l;
}

} // namespace DialoogOpbouw
