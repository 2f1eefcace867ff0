#pragma once

#include <QWidget>
#include <memory>

class QTimer;
class QToolButton;

namespace Ui {
class FrmDiverse;
}

// The tools panel: starts the usual desktop programs (the accessories the panel has always named,
// through the desktop's own counterparts), begins an e-mail, and shows a clock.
class FrmDiverse : public QWidget {
    Q_OBJECT
public:
    explicit FrmDiverse(QWidget* parent = nullptr);
    ~FrmDiverse() override;

    QTimer* Timer1 = nullptr; // the clock, 600 ms

private:
    void start(const QString& programma, const QString& tekst, const QString& titel);
    void cmdEMail_Click();

    std::unique_ptr<Ui::FrmDiverse> ui;
};
