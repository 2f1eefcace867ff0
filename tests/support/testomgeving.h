#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh program folder in a temporary directory, with a new library file and every service in
// test mode: message boxes and file dialogs answer from a script, nothing is opened or printed.
class TestOmgeving {
public:
    TestOmgeving();
    ~TestOmgeving();

    QString pad() const;
    QString database() const;
    bool geldig() const { return m_geldig; }

    // Opens the shared connection on the test library and reads its settings, as the main window does.
    void openVerbinding();
    // Reads the settings row again after a test changed it behind the program's back.
    void herlaadInstellingen();
    // Runs SQL straight on the file, for setting up and checking behind the program's back.
    void sql(const QString& tekst) const;
    QString waarde(const QString& select) const; // first column of the first row, as text
    // Adds `aantal` members ZZ000, ZZ001, ... with an address, for lists that need many rows.
    void extraLeden(int aantal) const;

    // Boxes shown that no test answered; a test ends with this empty.
    static QStringList onverwacht();

private:
    std::unique_ptr<QTemporaryDir> m_map;
    bool m_geldig = false;
};
