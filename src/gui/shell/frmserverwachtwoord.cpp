/*
 * Builds a small modal dialog that asks one password and hands it back as an optional string. The
 * static vraag runs the whole exchange: it creates the dialog on the stack, waits in exec and
 * reads the box only after OK. The constructor does the layout and ties the two buttons to accept
 * and reject, so the dialog result alone tells whether there is an answer.
 */
#include "shell/frmserverwachtwoord.h"

#include "services/stijl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

FrmServerWachtwoord::FrmServerWachtwoord(const QString& gebruiker, const QString& server, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmServerWachtwoord"));
    setWindowTitle(QStringLiteral("Wachtwoord voor de server"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblUitleg"));
    label->setWordWrap(true);
    // Both values go into one arg call, so a "%2" inside a server name is not filled in again.
    // With server "bib" the text reads "op de server 'bib'"; with an empty name it reads "op de
    // server van deze computer".
    label->setText(
        QStringLiteral("De bibliotheek staat op de server %1. Geef het wachtwoord van de gebruiker %2 op de "
                       "server.\n(Dit is niet het wachtwoord van Lendix; het programma bewaart het niet.)")
            .arg(server.isEmpty() ? QStringLiteral("van deze computer") : QStringLiteral("'%1'").arg(server),
                 QStringLiteral("'%1'").arg(gebruiker)));

    txtWachtwoord = new QLineEdit(this);
    txtWachtwoord->setObjectName(QStringLiteral("txtWachtwoord"));
    txtWachtwoord->setEchoMode(QLineEdit::Password);
    Stijl::invoerVeld(txtWachtwoord);

    cmdKiezen = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    cmdKiezen->setObjectName(QStringLiteral("cmdKiezen"));
    cmdKiezen->setDefault(true);
    cmdAnnuleren =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Annuleren"), this);
    cmdAnnuleren->setObjectName(QStringLiteral("cmdAnnuleren"));
    // Without this, Annuleren would become the default button once it has the focus, and Enter
    // would cancel instead of confirm.
    cmdAnnuleren->setAutoDefault(false);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(cmdKiezen);
    knoppen->addWidget(cmdAnnuleren);
    auto* opbouw = new QVBoxLayout(this);
    opbouw->addWidget(label);
    opbouw->addWidget(txtWachtwoord);
    opbouw->addLayout(knoppen);
    setMinimumWidth(360);

    connect(cmdKiezen, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

FrmServerWachtwoord::~FrmServerWachtwoord() = default;

std::optional<QString> FrmServerWachtwoord::vraag(const QString& gebruiker, const QString& server, QWidget* parent)
{
    FrmServerWachtwoord venster(gebruiker, server, parent);
    // Escape and the title bar's close button end in reject too, so they count as cancelling. OK
    // on an empty box still returns a string, an empty one, which the caller can tell from
    // nullopt.
    if (venster.exec() != QDialog::Accepted)
        return std::nullopt;
    QString wachtwoord = venster.txtWachtwoord->text();
    venster.txtWachtwoord->clear();
    return wachtwoord;
}
