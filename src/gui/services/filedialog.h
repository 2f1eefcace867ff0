#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The file dialogs of the program. Filters are in Qt's form ("Afbeeldingen (*.bmp *.gif);;Alle bestanden
// (*)"). In test mode nothing is shown: the next scripted file name is returned ("" = cancelled).
class FileDialog {
public:
    static QString openFile(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter);
    // A folder; "" = cancelled. Answered from the same script in test mode.
    static QString folder(QWidget* parent, const QString& title, const QString& folder);
    static QString saveFile(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter, QString* chosenFilter = nullptr);

    struct Asked {
        QString title;
        QString folder;
        QString filter;
    };
    static void setTestMode(bool on);
    // The next answer: a file name ("" = cancelled) and, for a save dialog, the file type chosen.
    static void setNextFileName(const QString& name, const QString& chosenFilter = QString());
    static QList<Asked> asked();
    static QStringList unexpected();
};
