#pragma once

#include <QDialog>
#include <functional>

// Answers the next modal dialog that opens, as a user would: once it is on screen, `handeling` runs on
// it (find its controls by objectName and click them). A zero-delay timer waits for the dialog, so the
// test simply clicks the button that opens it afterwards. The handler must close the dialog.
namespace Modaal {

void bijVolgende(std::function<void(QDialog*)> handeling);

template <typename T> void bijVolgende(std::function<void(T*)> handeling)
{
    bijVolgende([handeling](QDialog* d) { handeling(qobject_cast<T*>(d)); });
}

// Handlers set with bijVolgende that never found a dialog (a test ends with none).
int wachtend();
void vergeet(); // drops them

} // namespace Modaal
