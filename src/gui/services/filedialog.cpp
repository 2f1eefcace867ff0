/*
 * Shows Qt's file and folder dialogs, or in test mode answers from a queue of scripted names. The
 * three dialogs share that one queue, and each call takes one answer from it. The state is shared
 * by the whole program and emptied by every call of setTestMode, so a test queues its names after
 * switching the mode on.
 */
#include "services/filedialog.h"

#include <QFileDialog>
#include <QQueue>

namespace {
bool testModus = false;
// Pairs of a file name and the chosen filter.
QQueue<QPair<QString, QString>> namen;
QList<FileDialog::Asked> gevraagd;
QStringList onverwacht;

QString testAntwoord(const QString& titel, const QString& map, const QString& filter,
                     QString* gekozen = nullptr)
{
    // Recorded before the queue is looked at, so a request without an answer is listed too. Such a
    // request counts as cancelled and leaves `gekozen` untouched.
    gevraagd.append({titel, map, filter});
    if (namen.isEmpty()) {
        onverwacht.append(titel);
        return QString();
    }
    const auto antwoord = namen.dequeue();
    // Without a scripted filter the first one counts: "Tekst (*.txt);;Alles (*)" gives "Tekst
    // (*.txt)".
    if (gekozen)
        *gekozen = antwoord.second.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0) : antwoord.second;
    return antwoord.first;
}
} // namespace

QString FileDialog::openFile(QWidget* parent, const QString& title, const QString& folder,
                             const QString& filter)
{
    if (testModus)
        return testAntwoord(title, folder, filter);
    return QFileDialog::getOpenFileName(parent, title, folder, filter, nullptr, QFileDialog::ReadOnly);
}

QString FileDialog::folder(QWidget* parent, const QString& title, const QString& folder)
{
    if (testModus)
        return testAntwoord(title, folder, QString());
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QString FileDialog::saveFile(QWidget* parent, const QString& title, const QString& folder,
                             const QString& filter, QString* chosenFilter)
{
    if (testModus)
        return testAntwoord(title, folder, filter, chosenFilter);
    return QFileDialog::getSaveFileName(parent, title, folder, filter, chosenFilter);
}

void FileDialog::setTestMode(bool on)
{
    testModus = on;
    namen.clear();
    gevraagd.clear();
    onverwacht.clear();
}

void FileDialog::setNextFileName(const QString& name, const QString& chosenFilter)
{
    namen.enqueue({name, chosenFilter});
}

QList<FileDialog::Asked> FileDialog::asked()
{
    return gevraagd;
}

QStringList FileDialog::unexpected()
{
    return onverwacht;
}
