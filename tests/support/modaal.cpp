/*
 * Keeps a queue of handlers and looks for a visible modal dialog from a zero-delay timer, which
 * also fires inside the dialog's own event loop. Each dialog takes one handler, in the order of
 * queueing. The timer is set again as long as handlers wait.
 */
#include "support/modaal.h"

#include <QApplication>
#include <QPointer>
#include <QQueue>
#include <QTimer>

namespace {

QQueue<std::function<void(QDialog*)>> wachtrij;
QPointer<QDialog> laatste; // the dialog answered last: the next one is another

void kijk()
{
    if (wachtrij.isEmpty())
        return;
    auto* dialoog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialoog || dialoog == laatste || !dialoog->isVisible()) {
        QTimer::singleShot(0, kijk);
        return;
    }
    // Noted before the handler runs, because a handler may open a further dialog.
    laatste = dialoog;
    const auto handeling = wachtrij.dequeue();
    handeling(dialoog);
    if (!wachtrij.isEmpty())
        QTimer::singleShot(0, kijk);
}

} // namespace

namespace Modaal {

void bijVolgende(std::function<void(QDialog*)> handeling)
{
    wachtrij.enqueue(std::move(handeling));
    if (wachtrij.size() == 1)
        QTimer::singleShot(0, kijk);
}

int wachtend()
{
    return int(wachtrij.size());
}

void vergeet()
{
    wachtrij.clear();
}

} // namespace Modaal
