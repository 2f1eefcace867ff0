#pragma once

#include <QColor>
#include <QStyle>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QApplication;
class QIcon;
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
void invoerVeld(QWidget* veld);  // light yellow, navy text
void alleenLezen(QWidget* veld); // grey
void melding(QWidget* label);    // red and bold
// The program-wide look and language: Fusion (which honours the palettes above), "*" for every
// character of a password, and Qt's own dialogs and buttons in Dutch.
void toepassen(QApplication& app);

// The style's own picture on each button of a form, so that it fits the look on every platform.
void pictogrammen(std::initializer_list<std::pair<QAbstractButton*, QStyle::StandardPixmap>> knoppen);
// A picture button without caption, known by its tooltip.
QToolButton* knop(QWidget* ouder, const QString& naam, const QString& tip, QStyle::StandardPixmap icoon,
                  int maat = 32);
// The big bold title of a screen ("UITLENEN", "INSTELLINGEN").
QLabel* titel(QWidget* ouder, const QString& tekst);

// The width a window needs to show its caption whole. The window manager draws the caption in a font
// of its own, often bold, beside buttons of its own (a menu, minimise, maximise, close) and cuts what
// does not fit: a small dialog under a long caption is made at least this wide.
int titelBreedte(const QWidget* venster);

// A part that comes and goes (a frame, a calendar, a warning) keeps its room in the layout,
// so that showing it never squeezes the rest of the screen.
void houdPlaats(QWidget* deel);
// A read-only text field of a screen (grey), or an entry field (light yellow) with that name.
QLineEdit* leesVeld(QWidget* ouder, const QString& naam);
QLineEdit* invoer(QWidget* ouder, const QString& naam, bool gecentreerd = false);

// The same looks for controls that a Qt Designer form made (a form cannot name the style's icons or
// the program's colours).
void alsKnop(QToolButton* knop, QStyle::StandardPixmap icoon, int maat = 32); // picture, size, flat
void alsKnop(QToolButton* knop, const QIcon& icoon, int maat = 32);
// A closed envelope, for sending an e-mail: the style has no picture of one.
QIcon enveloppe();
QIcon staafdiagram(); // a bar chart, for the statistics
void alsTitel(QLabel* label);
void alsLeesVeld(QLineEdit* veld);
void alsInvoer(QLineEdit* veld, bool gecentreerd = false);

} // namespace Stijl
