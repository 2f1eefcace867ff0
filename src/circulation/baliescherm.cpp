/*
 * Keeps a counter screen open until its own cmdSluiten_Click has agreed through sluit, unless the
 * main window is itself closing.
 */
#include "circulation/baliescherm.h"

#include "shell/frmlendix.h"

#include <QCloseEvent>

void BalieScherm::sluit()
{
    m_magSluiten = true;
    close();
}

void BalieScherm::closeEvent(QCloseEvent* e)
{
    const FrmLendix* hoofd = FrmLendix::instantie();
    if (!m_magSluiten && !(hoofd && hoofd->isSluitend())) {
        cmdSluiten_Click();
        if (!m_magSluiten) {
            e->ignore();
            return;
        }
    }
    QWidget::closeEvent(e);
}
