#pragma once

#include <QDate>
#include <QDialog>
#include <memory>

namespace Ui {
class FrmPeriode;
}

// Chooses the days a list covers: from, up to and including; today when it opens.
class FrmPeriode : public QDialog {
    Q_OBJECT
public:
    explicit FrmPeriode(const QDate& vandaag, QWidget* ouder = nullptr);
    ~FrmPeriode() override;

    QDate van() const;
    QDate tot() const;

private:
    void controleer();

    std::unique_ptr<Ui::FrmPeriode> ui;
};
