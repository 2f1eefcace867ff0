/*
 * Offers shared building blocks for dialogs: `begin` sets up the window itself, `knop` and `tekst`
 * supply its parts.
 */
#pragma once

#include <QString>
#include <QStyle>

class QDialog;
class QLabel;
class QToolButton;
class QWidget;

// The look the three record dialogs share.
namespace DialoogOpbouw {

inline const QString Instructie = QStringLiteral(
    "Tik een tekst en kies vervolgens uit de lijst WAAR ( = in welk veld) deze tekst gezocht moet worden.");

void begin(QDialog* d, const QString& naam, const QString& titel);
QToolButton* knop(QWidget* ouder, const QString& naam, const QString& tip, QStyle::StandardPixmap icoon);
// The label is a child of `ouder`, which deletes it.
QLabel* tekst(QWidget* ouder, const QString& tekst);

} // namespace DialoogOpbouw
