#include "periphery/frmgebruik.h"

#include "data/programmamap.h"
#include "periphery/maker.h"
#include "services/desktopshell.h"
#include "services/stijl.h"
#include "ui_frmgebruik.h"

#include <QDir>
#include <QMouseEvent>

FrmGebruik::FrmGebruik(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::FrmGebruik>())
{
    ui->setupUi(this);
    ui->lblMail->setText(Maker::mail());
    ui->lblUrl->setText(Maker::website());
    // Which Lendix this is, for a question to the maker: the version the build was made from.
    ui->lblVersie->setText(QStringLiteral("LENDIX versie ") + QStringLiteral(LENDIX_VERSIE));
    // Which library this program works on: with a library per user, per PC or on a stick, staff and
    // whoever helps them need to know which file it is.
    ui->lblBibliotheek->setText(QStringLiteral("Bibliotheek : ") +
                                QDir::toNativeSeparators(ProgrammaMap::databaseBestand()));
    for (QLabel* link : {ui->lblMail, ui->lblUrl}) {
        QPalette p = link->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        link->setPalette(p);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    QPalette p = ui->lblTitel->palette();
    p.setColor(QPalette::WindowText, Stijl::Melding);
    ui->lblTitel->setPalette(p);
    Stijl::zetAchtergrond(ui->Text2, Stijl::Invoer);
    Stijl::alsKnop(ui->cmdSluiten, QStyle::SP_DialogCloseButton);
    connect(ui->cmdSluiten, &QToolButton::clicked, this, &QWidget::close);
}

FrmGebruik::~FrmGebruik() = default;

bool FrmGebruik::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == ui->lblMail)
            DesktopShell::openAddress(
                QStringLiteral("mailto:") + Maker::mail() +
                QStringLiteral("?subject=Een bedenking, een vraagje, ... voor KOVAMI."));
        else if (o == ui->lblUrl)
            DesktopShell::openAddress(Maker::website());
    }
    return QWidget::eventFilter(o, e);
}
