#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class Verbinding;

// The password window: the first window of the program.
class FrmWachtwoord : public QDialog {
    Q_OBJECT
public:
    // How the window ended: the password was right, or the program must end.
    enum Uitkomst { Geopend = QDialog::Accepted, Afsluiten = QDialog::Rejected };

    explicit FrmWachtwoord(QWidget* parent = nullptr);
    ~FrmWachtwoord() override;

    QLineEdit* txtWachtwoord = nullptr;
    QPushButton* cmdKiezen = nullptr;
    QPushButton* cmdSluiten = nullptr;

public slots:
    void cmdKiezen_Click();
    void cmdSluiten_Click();
    void reject() override; // Escape is the close button

private:
    bool m_geopend = false; // this window opened the program's connection
};

// The warning shown when the database file is missing; the program then ends.
void ToonDatabaseNietGevonden(QWidget* parent);

// Why the connection did not open: the warning above when the file is missing, otherwise a warning
// that says what is wrong and what the user can do. The program then ends.
void ToonDatabaseNietGeopend(QWidget* parent, const Verbinding& verbinding);

// Once, at the password: the library opened for reading only, and changes cannot be saved.
void ToonAlleenLezen(QWidget* parent, const Verbinding& verbinding);
