#pragma once

#include "imaging/animgif.h"

#include <QDialog>
#include <QVector>
#include <memory>

class QLabel;
class QTimer;

namespace Ui {
class FrmIntro;
}

// The intro and screen saver: the library's name, address and logo, the clock and the animation
// "Beeld/beveiliging.gif". Shown modally over the main window's screen area; a click anywhere on it
// closes it.
class FrmIntro : public QDialog {
    Q_OBJECT
public:
    explicit FrmIntro(QWidget* parent = nullptr);
    ~FrmIntro() override;

    QTimer* Timer1 = nullptr;    // the clock, 600 ms
    AnimGifSpeler* speler;       // its timer is tmrAnimGif
    QVector<QLabel*> imgAnimGif; // one label a frame; element 0 is on the form

    static QString animatiePad(); // Beeld/beveiliging.gif in the program folder

signals:
    // The user closed it (not the start-up's timer): the main window shows its tabs again.
    void doorGebruikerGesloten();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void laad();
    void laadAnimatie();
    void toonFrame(int frame);
    void sluitDoorGebruiker();

    std::unique_ptr<Ui::FrmIntro> ui;
    AnimGif m_gif;
};
