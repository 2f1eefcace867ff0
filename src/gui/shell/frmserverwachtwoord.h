#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

// Asks the password of the server's user, when the server wants one and the user's ~/.pgpass holds
// none. What is typed goes to the connection and is kept nowhere.
class FrmServerWachtwoord : public QDialog {
    Q_OBJECT
public:
    // `gebruiker` and `server` name whose password is asked, as Data/server.ini gives them.
    FrmServerWachtwoord(const QString& gebruiker, const QString& server, QWidget* parent = nullptr);
    ~FrmServerWachtwoord() override;

    QLineEdit* txtWachtwoord = nullptr;
    QPushButton* cmdKiezen = nullptr;
    QPushButton* cmdAnnuleren = nullptr;

    // The typed password, or none when the user cancelled.
    static std::optional<QString> vraag(const QString& gebruiker, const QString& server, QWidget* parent);
};
