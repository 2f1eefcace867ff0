#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

// The desktop: opening a document or an address with the program the system associates with it,
// editing a text file, and starting one of the usual accessories by its old name ("calc.exe",
// "Notepad.exe", ...). In test mode nothing is opened or started; the requests are recorded.
//
// Whether a document opened is not always known at once: the desktop's opener (xdg-open) answers a
// moment later that it found no program for it. `failed` then runs, as long as `context` (the screen
// that asked) is still there; when the failure is known at once it runs before the call returns false.
class DesktopShell {
public:
    using Mislukt = std::function<void()>;

    static bool openDocument(const QString& path, QObject* context = nullptr, Mislukt failed = {});
    // "mailto:...", "https://..."
    static bool openAddress(const QString& address, QObject* context = nullptr, Mislukt failed = {});
    // A text file in a program with a window of its own: the desktop's default for plain text, unless
    // that one runs in a terminal, and otherwise the first known editor that is installed.
    static bool editText(const QString& path, QObject* context = nullptr, Mislukt failed = {});
    static bool startProgram(const QString& name); // tries the usual Linux programs in turn

    // The programs tried for an old accessory name, in order.
    static QStringList candidates(const QString& name);

    static void setTestMode(bool on);
    static void setTestResult(bool accepted); // what requests answer in test mode (default true)
    static QStringList requests();            // "open:<path>", "address:<url>", "edit:<path>", "start:<name>"
};
