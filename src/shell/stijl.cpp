/*
 * Colours a widget by copying its palette, changing the roles concerned and setting it back, so
 * its other colours stay as they were.
 */
#include "shell/stijl.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace Stijl {

void zetAchtergrond(QWidget* veld, const QColor& kleur)
{
    QPalette p = veld->palette();
    p.setColor(QPalette::Base, kleur);
    veld->setPalette(p);
}

void invoerVeld(QWidget* veld)
{
    QPalette p = veld->palette();
    p.setColor(QPalette::Base, Invoer);
    p.setColor(QPalette::Text, InvoerTekst);
    veld->setPalette(p);
}

// Changes the background only: the field still accepts typing, and navy text from invoerVeld
// stays.
void alleenLezen(QWidget* veld)
{
    QPalette p = veld->palette();
    p.setColor(QPalette::Base, Achtergrond);
    veld->setPalette(p);
}

void melding(QWidget* label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Melding);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
}

// Without a Fusion style create returns null and the current style stays; setStyle takes ownership
// of the new one.
void toepassen(QApplication& app)
{
    // Fusion honours the palettes above on every platform.
    if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(s);
}

} // namespace Stijl
