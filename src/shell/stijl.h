#pragma once

#include <QColor>

class QWidget;
class QApplication;

// The colours every screen shares.
namespace Stijl {

inline const QColor Invoer(255, 255, 192);  // entry fields: light yellow
inline const QColor InvoerTekst(0, 0, 128); // with navy text
inline const QColor Markering(0, 255, 255); // a wrong entry: cyan
inline const QColor Melding(192, 0, 0);     // notices: red, bold
inline const QColor Achtergrond(192, 192, 192);

void zetAchtergrond(QWidget* veld, const QColor& kleur);
void invoerVeld(QWidget* veld);   // light yellow, navy text
void alleenLezen(QWidget* veld);  // grey
void melding(QWidget* label);     // red and bold
void toepassen(QApplication& app); // the program-wide look

} // namespace Stijl
