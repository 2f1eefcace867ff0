#include "services/desktopshell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#define LENDIX_XDG 1
#endif

namespace {
bool testModus = false;
bool testResultaat = true;
QStringList verzoeken;

bool testVerzoek(const QString& soort, const QString& wat, const DesktopShell::Mislukt& failed)
{
    verzoeken << soort + wat;
    if (!testResultaat && failed)
        failed();
    return testResultaat;
}

bool mislukt(const DesktopShell::Mislukt& failed)
{
    if (failed)
        failed();
    return false;
}

// The first of the programs that is installed and starts, with these arguments.
bool startEen(const QStringList& programmas, const QStringList& argumenten)
{
    for (const QString& programma : programmas) {
        const QString pad = QStandardPaths::findExecutable(programma);
        if (!pad.isEmpty() && QProcess::startDetached(pad, argumenten))
            return true;
    }
    return false;
}

#ifdef LENDIX_XDG
// xdg-open answers within a moment when it has no program for a file or an address. When it found one
// it may wait until that program ends (without a desktop environment it runs it in the foreground),
// and what it answers then no longer says whether the opening worked.
constexpr qint64 kBedenktijd = 5000;

// Opens through the desktop's own opener, so that its choice of program counts; `failed` runs when it
// answers that nothing could open `doel`. False when there is no xdg-open to ask.
bool viaXdgOpen(const QString& doel, QObject* context, const DesktopShell::Mislukt& failed)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return false;
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    if (failed) {
        QElapsedTimer sinds;
        sinds.start();
        QObject::connect(opener, &QProcess::finished, context ? context : opener,
                         [sinds, failed](int code, QProcess::ExitStatus status) {
                             if ((status != QProcess::NormalExit || code != 0) &&
                                 sinds.elapsed() < kBedenktijd)
                                 failed();
                         });
    }
    // A program the opener started goes on when Lendix ends; only the opener waiting for it stops.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, opener, [opener] {
        QObject::disconnect(opener, &QProcess::finished, nullptr, nullptr);
        opener->kill();
        opener->waitForFinished(1000);
    });
    opener->start(xdgOpen, {doel});
    if (opener->waitForStarted())
        return true;
    delete opener;
    return false;
}

// The desktop entry of the desktop's default program for a kind of file; empty when it has none.
QString standaardProgramma(const QString& mime)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess vraag;
    vraag.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mime});
    if (!vraag.waitForFinished(3000)) {
        vraag.kill();
        vraag.waitForFinished(1000);
        return {};
    }
    // One entry, or a list of them with the preferred one first.
    const QString naam =
        QString::fromLocal8Bit(vraag.readAllStandardOutput()).section(QLatin1Char(';'), 0, 0).trimmed();
    return naam.isEmpty() ? QString() : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, naam);
}

// Whether a desktop entry's program runs in a terminal ("Terminal=true"): started from here it would
// get a terminal window that the user does not look for, with an editor that works by key commands.
bool inTerminal(const QString& entry)
{
    QFile f(entry);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return true;
    bool hoofdgroep = false;
    while (!f.atEnd()) {
        const QString regel = QString::fromUtf8(f.readLine()).trimmed();
        if (regel.startsWith(QLatin1Char('['))) {
            hoofdgroep = regel == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (hoofdgroep && regel.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Terminal"))
            return regel.section(QLatin1Char('='), 1).trimmed() == QLatin1String("true");
    }
    return false;
}
#endif

bool openUrl(const QUrl& url, QObject* context, const DesktopShell::Mislukt& failed)
{
#ifdef LENDIX_XDG
    if (viaXdgOpen(url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded), context, failed))
        return true;
#else
    Q_UNUSED(context);
#endif
    // Elsewhere the system says at once whether a program took it.
    return QDesktopServices::openUrl(url) || mislukt(failed);
}
} // namespace

bool DesktopShell::openDocument(const QString& path, QObject* context, Mislukt failed)
{
    if (testModus)
        return testVerzoek(QStringLiteral("open:"), path, failed);
    if (!QFileInfo::exists(path))
        return mislukt(failed);
    return openUrl(QUrl::fromLocalFile(path), context, failed);
}

bool DesktopShell::openAddress(const QString& address, QObject* context, Mislukt failed)
{
    if (testModus)
        return testVerzoek(QStringLiteral("address:"), address, failed);
    return openUrl(QUrl(address), context, failed);
}

bool DesktopShell::editText(const QString& path, QObject* context, Mislukt failed)
{
    if (testModus)
        return testVerzoek(QStringLiteral("edit:"), path, failed);
    if (!QFileInfo::exists(path))
        return mislukt(failed);
#ifdef LENDIX_XDG
    const auto bekende = [path] { return startEen(candidates(QStringLiteral("notepad.exe")), {path}); };
    const QString standaard = standaardProgramma(QStringLiteral("text/plain"));
    // When the desktop's choice does not start after all, a known editor still may.
    if (!standaard.isEmpty() && !inTerminal(standaard) && viaXdgOpen(path, context, [bekende, failed] {
            if (!bekende() && failed)
                failed();
        }))
        return true;
    return bekende() || mislukt(failed);
#else
    // Windows and macOS open plain text in their own editor.
    return openDocument(path, context, std::move(failed));
#endif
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
                QStringLiteral("featherpad"),
                QStringLiteral("l3afpad"),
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
    return startEen(candidates(name), {});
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
