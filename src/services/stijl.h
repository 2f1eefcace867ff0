#pragma once

#include <QColor>
#include <QStyle>

class QApplication;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// The colours every screen shares.
namespace Stijl {

inline const QColor Invoer(255, 255, 192);  // entry fields: light yellow
inline const QColor InvoerTekst(0, 0, 128); // with navy text
inline const QColor Markering(0, 255, 255); // a wrong entry: cyan
inline const QColor Melding(192, 0, 0);     // notices: red, bold
inline const QColor Achtergrond(192, 192, 192);

void zetAchtergrond(QWidget* veld, const QColor& kleur);
void invoerVeld(QWidget* veld);    // light yellow, navy text
void alleenLezen(QWidget* veld);   // grey
void melding(QWidget* label);      // red and bold
void toepassen(QApplication& app); // the program-wide look

// A picture button without caption, known by its tooltip.
QToolButton* knop(QWidget* ouder, const QString& naam, const QString& tip, QStyle::StandardPixmap icoon,
                  int maat = 32);
// The big bold title of a screen ("UITLENEN", "INSTELLINGEN").
QLabel* titel(QWidget* ouder, const QString& tekst);
// The same for a button or title laid out in a Designer form, which cannot name style icons or
// a letter relative to the program's font.
void knopIcoon(QToolButton* knop, QStyle::StandardPixmap icoon);
void titelLetter(QLabel* label);
// A part that comes and goes (a frame, a calendar, a warning) keeps its room in the layout,
// so that showing it never squeezes the rest of the screen.
void houdPlaats(QWidget* deel);
// A read-only text field of a screen (grey), or an entry field (light yellow) with that name.
QLineEdit* leesVeld(QWidget* ouder, const QString& naam);
QLineEdit* invoer(QWidget* ouder, const QString& naam, bool gecentreerd = false);

} // namespace Stijl
