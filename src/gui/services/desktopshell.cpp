#include "services/desktopshell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
bool testModus = false;
bool testResultaat = true;
QStringList verzoeken;
} // namespace

bool DesktopShell::openDocument(const QString& path)
{
    if (testModus) {
        verzoeken << QStringLiteral("open:") + path;
        return testResultaat;
    }
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::openAddress(const QString& address)
{
    if (testModus) {
        verzoeken << QStringLiteral("address:") + address;
        return testResultaat;
    }
    return QDesktopServices::openUrl(QUrl(address));
}

QStringList DesktopShell::candidates(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("calc.exe"))
        return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
    if (n == QLatin1String("notepad.exe"))
        return {QStringLiteral("gnome-text-editor"),
                QStringLiteral("gedit"),
                QStringLiteral("kate"),
                QStringLiteral("kwrite"),
                QStringLiteral("mousepad"),
                QStringLiteral("pluma"),
                QStringLiteral("xed"),
                QStringLiteral("leafpad"),
                QStringLiteral("xedit")};
    if (n == QLatin1String("mspaint.exe"))
        return {QStringLiteral("kolourpaint"), QStringLiteral("pinta"), QStringLiteral("mtpaint"),
                QStringLiteral("gimp")};
    if (n == QLatin1String("explorer.exe"))
        return {QStringLiteral("nautilus"), QStringLiteral("dolphin"), QStringLiteral("thunar"),
                QStringLiteral("pcmanfm"),  QStringLiteral("caja"),    QStringLiteral("nemo")};
    if (n == QLatin1String("iexplore.exe"))
        return {QStringLiteral("firefox"), QStringLiteral("firefox-esr"), QStringLiteral("chromium"),
                QStringLiteral("epiphany"), QStringLiteral("konqueror")};
    if (n == QLatin1String("wmplayer.exe"))
        return {QStringLiteral("vlc"), QStringLiteral("totem"), QStringLiteral("celluloid"),
                QStringLiteral("parole"), QStringLiteral("mpv")};
    if (n == QLatin1String("sol.exe"))
        return {QStringLiteral("sol"), QStringLiteral("kpat")};
    return {name};
}

bool DesktopShell::startProgram(const QString& name)
{
    if (testModus) {
        verzoeken << QStringLiteral("start:") + name;
        return testResultaat;
    }
    for (const QString& kandidaat : candidates(name)) {
        const QString pad = QStandardPaths::findExecutable(kandidaat);
        if (!pad.isEmpty() && QProcess::startDetached(pad, {}))
            return true;
    }
    return false;
}

void DesktopShell::setTestMode(bool on)
{
    testModus = on;
    testResultaat = true;
    verzoeken.clear();
}

void DesktopShell::setTestResult(bool accepted)
{
    testResultaat = accepted;
}

QStringList DesktopShell::requests()
{
    return verzoeken;
}
