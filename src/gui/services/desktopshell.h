#pragma once

#include <QString>
#include <QStringList>

// The desktop: opening a document or an address with the program the system associates with it,
// and starting one of the usual accessories by its old name ("calc.exe", "Notepad.exe", ...).
// In test mode nothing is opened or started; the requests are recorded.
class DesktopShell {
public:
    static bool openDocument(const QString& path);
    static bool openAddress(const QString& address); // "mailto:...", "https://..."
    static bool startProgram(const QString& name);   // tries the usual Linux programs in turn

    // The programs tried for an old accessory name, in order.
    static QStringList candidates(const QString& name);

    static void setTestMode(bool on);
    static void setTestResult(bool accepted); // what requests answer in test mode (default true)
    static QStringList requests();            // "open:<path>", "address:<url>", "start:<name>"
};
