#include "circulation/baliescherm.h"

#include <QCloseEvent>

BalieScherm::BalieScherm(QWidget* parent) : QWidget(parent)
{
    // Room for the long dates and titles beside the frames that come and go.
    setMinimumSize(920, 480);
}

void BalieScherm::sluit()
{
    m_magSluiten = true;
    close();
}

void BalieScherm::closeEvent(QCloseEvent* e)
{
    if (!m_magSluiten) {
        cmdSluiten_Click();
        if (!m_magSluiten) {
            e->ignore();
            return;
        }
    }
    QWidget::closeEvent(e);
}
