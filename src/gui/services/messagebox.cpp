/*
 * Builds a message box from button flags, shows it and translates the clicked button back into a
 * value of its own. The short forms use the same path with a single OK button and drop the answer.
 * In test mode the box is still built, but it is recorded and answered from a queue instead of
 * shown. Queue and records are shared by the whole program and emptied by clear(), which
 * setTestMode also calls, so answers are queued after that call.
 */
#include "services/messagebox.h"

#include "services/stijl.h"

#include <QApplication>
#include <QGridLayout>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace {
bool testModus = false;
// Every box takes one answer in test mode, also an information box whose answer nobody reads.
QQueue<MessageBox::Button> antwoorden;
QList<MessageBox::Shown> getoond;
QStringList onverwacht;

// The default button when there is one, otherwise the first present in the order below: Ja and Nee
// without a default give Ja.
MessageBox::Button eersteKnop(MessageBox::Buttons knoppen, MessageBox::Button standaard)
{
    if (standaard != MessageBox::NoButton)
        return standaard;
    for (auto k : {MessageBox::Ok, MessageBox::Ja, MessageBox::Nee, MessageBox::Annuleren})
        if (knoppen.testFlag(k))
            return k;
    return MessageBox::Ok;
}
} // namespace

MessageBox::Button MessageBox::show(QWidget* parent, Icon icon, const QString& title, const QString& text,
                                    Buttons buttons, Button defaultButton)
{
    const QString titel = title.isEmpty() ? QStringLiteral("Lendix") : title;
    QMessageBox box(parent);
    // A fixed box: a caption and a close button, nothing to minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    box.setWindowTitle(titel);
    box.setText(text);
    switch (icon) {
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Question:
        box.setIcon(QMessageBox::Question);
        break;
    case NoIcon:
        break;
    }
    struct Keuze {
        Button knop;
        const char* tekst;
        QMessageBox::ButtonRole rol;
    };
    // The platform's style places buttons by their role, so the order on screen may differ from
    // this one.
    const Keuze keuzes[] = {{Ja, "Ja", QMessageBox::YesRole},
                            {Nee, "Nee", QMessageBox::NoRole},
                            {Ok, "OK", QMessageBox::AcceptRole},
                            {Annuleren, "Annuleren", QMessageBox::RejectRole}};
    // Kept because exec() returns no usable value for buttons with texts of their own; the clicked
    // button is looked up here afterwards.
    QList<QPair<QAbstractButton*, Button>> knoppen;
    for (const Keuze& k : keuzes) {
        if (!buttons.testFlag(k.knop))
            continue;
        QPushButton* b = box.addButton(QString::fromUtf8(k.tekst), k.rol);
        knoppen.append({b, k.knop});
        if (k.knop == defaultButton)
            box.setDefaultButton(b);
        // Escape and the close button answer Annuleren when the box has it, otherwise Nee. The
        // flags are tested because Nee comes before Annuleren in the list.
        if (k.knop == Annuleren || (k.knop == Nee && !buttons.testFlag(Annuleren)))
            box.setEscapeButton(b);
    }
    // With no known flag set the box still gets a button that can close it.
    if (knoppen.isEmpty())
        knoppen.append({box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), Ok});
    if (testModus) {
        // Recorded after the box is built, so the flags are the real ones, and before the queue is
        // checked, so an unexpected box appears in both lists.
        getoond.append({icon, titel, text, buttons, box.windowFlags()});
        if (antwoorden.isEmpty()) {
            onverwacht.append(titel + QStringLiteral(": ") + text);
            return eersteKnop(buttons, defaultButton);
        }
        // Returned as scripted, without a check that the box has this button.
        return antwoorden.dequeue();
    }
    // A wait cursor set by the caller would otherwise stay over the box while it waits for a
    // click. It is not put back afterwards.
    QApplication::restoreOverrideCursor();
    // A short question under a long caption would lose the middle of the caption: the box is made
    // wide enough for it through its layout, which decides the size of a box of one size.
    if (auto* rooster = qobject_cast<QGridLayout*>(box.layout()))
        rooster->addItem(
            new QSpacerItem(Stijl::titelBreedte(&box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
            rooster->rowCount(), 0, 1, rooster->columnCount());
    // A box of one size: window managers that draw buttons by what a window can do show no maximise.
    box.layout()->setSizeConstraint(QLayout::SetFixedSize);
    box.exec();
    for (const auto& [knop, waarde] : knoppen)
        if (box.clickedButton() == knop)
            return waarde;
    // Reached when none of the listed buttons was clicked: the answer is then the most cautious
    // one on offer.
    return buttons.testFlag(Annuleren) ? Annuleren : (buttons.testFlag(Nee) ? Nee : Ok);
}

void MessageBox::information(QWidget* parent, const QString& title, const QString& text)
{
    show(parent, Information, title, text);
}

void MessageBox::warning(QWidget* parent, const QString& title, const QString& text)
{
    show(parent, Warning, title, text);
}

void MessageBox::critical(QWidget* parent, const QString& title, const QString& text)
{
    show(parent, Critical, title, text);
}

void MessageBox::setTestMode(bool on)
{
    testModus = on;
    clear();
}

void MessageBox::setNextAnswer(Button answer)
{
    antwoorden.enqueue(answer);
}

QList<MessageBox::Shown> MessageBox::shown()
{
    return getoond;
}

QStringList MessageBox::unexpected()
{
    return onverwacht;
}

void MessageBox::clear()
{
    antwoorden.clear();
    getoond.clear();
    onverwacht.clear();
}
