/*
 * Gives widgets the program's shared colours, fonts and icons. Each colour or font function takes
 * a copy of the widget's palette or font, changes a few parts and sets it back, so the rest stays
 * as it was. The functions that make a widget build on these, and hand it over as a child of
 * ouder, which deletes it.
 */
#include "services/stijl.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyleFactory>
#include <QToolButton>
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

// QStyleFactory::create gives null for a style it does not know, and the program then keeps the
// style it has. The application takes ownership of the new style.
void toepassen(QApplication& app)
{
    // Fusion honours the palettes above on every platform.
    if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(s);
}

QToolButton* knop(QWidget* ouder, const QString& naam, const QString& tip, QStyle::StandardPixmap icoon,
                  int maat)
{
    auto* b = new QToolButton(ouder);
    b->setObjectName(naam);
    b->setToolTip(tip);
    knopIcoon(b, icoon);
    b->setIconSize(QSize(maat, maat));
    b->setAutoRaise(true);
    return b;
}

void knopIcoon(QToolButton* knop, QStyle::StandardPixmap icoon)
{
    knop->setIcon(knop->style()->standardIcon(icoon));
}

void houdPlaats(QWidget* deel)
{
    // A hidden widget normally gives up its room in a layout; this one flag of the size policy
    // changes that, and the rest of the policy is kept.
    QSizePolicy p = deel->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    deel->setSizePolicy(p);
}

QLabel* titel(QWidget* ouder, const QString& tekst)
{
    auto* l = new QLabel(tekst, ouder);
    titelLetter(l);
    return l;
}

void titelLetter(QLabel* label)
{
    QFont f = label->font();
    // The size is relative to the label's own font: 10 points become 16. A second call on the same
    // label would add another 6.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    label->setFont(f);
}

QLineEdit* leesVeld(QWidget* ouder, const QString& naam)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(naam);
    e->setReadOnly(true);
    // Read-only alone would still let the field take the focus; this keeps it out of the tab order
    // as well.
    e->setFocusPolicy(Qt::NoFocus);
    alleenLezen(e);
    return e;
}

QLineEdit* invoer(QWidget* ouder, const QString& naam, bool gecentreerd)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(naam);
    invoerVeld(e);
    if (gecentreerd)
        e->setAlignment(Qt::AlignCenter);
    return e;
}

} // namespace Stijl
