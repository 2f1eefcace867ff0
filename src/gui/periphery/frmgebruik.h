#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class FrmGebruik;
}

// The usage agreement, with the maker's e-mail address and web site as links.
class FrmGebruik : public QWidget {
    Q_OBJECT
public:
    explicit FrmGebruik(QWidget* parent = nullptr);
    ~FrmGebruik() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Ui::FrmGebruik> ui;
};
