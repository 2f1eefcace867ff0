#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <Qt>

class QWidget;

// Every message box of the program goes through here, so that tests can script the answers.
// In test mode nothing is shown: the next scripted answer is returned, and a box that no test
// expected is recorded in unexpected() (and answered with its default button).
class MessageBox {
public:
    enum Icon { NoIcon, Information, Warning, Critical, Question };
    enum Button { NoButton = 0, Ok = 0x1, Annuleren = 0x2, Ja = 0x4, Nee = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    // An empty title becomes the program's title, "Lendix".
    static Button show(QWidget* parent, Icon icon, const QString& title, const QString& text,
                       Buttons buttons = Ok, Button defaultButton = NoButton);
    static void information(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    static void critical(QWidget* parent, const QString& title, const QString& text);

    struct Shown {
        Icon icon;
        QString title;
        QString text;
        Buttons buttons;
        Qt::WindowFlags flags; // of the box as it would be shown
    };

    // Tests.
    static void setTestMode(bool on);
    static void setNextAnswer(Button answer);
    static QList<Shown> shown();     // every box since the last clear, in order
    static QStringList unexpected(); // boxes shown with no answer scripted
    static void clear();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MessageBox::Buttons)
