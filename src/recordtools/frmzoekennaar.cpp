/*
 * Searches the caller's record set row by row for a text in a chosen column and leaves the set
 * standing on the hit. Both cmdZoeken and cmdVolgende run cmdZoeken_Click; the flag ZoekenBezig
 * decides whether that click starts at the first row or goes on from the current one. A first hit
 * sets the flag, while a changed text or the end of the rows clears it. StartPositie holds the row
 * from before the click, so that a search without a hit can return to it. The dialog stays open
 * after a hit, so the user can go on to the next one.
 */
#include "recordtools/frmzoekennaar.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "recordtools/criteriumketen.h"
#include "recordtools/dialoogopbouw.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "shell/modlendix.h"
#include "services/stijl.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

FrmZoekenNaar::FrmZoekenNaar(Recordset* bron, QWidget* parent) : QDialog(parent), BronRecordsDB(bron)
{
    DialoogOpbouw::begin(this, QStringLiteral("frmZoekenNaar"), QStringLiteral("  ZOEKEN  NAAR  GEGEVENS"));
    txtZoeken = new QLineEdit(this);
    txtZoeken->setObjectName(QStringLiteral("txtZoeken"));
    Stijl::invoerVeld(txtZoeken);
    cboZoeken = new QComboBox(this);
    cboZoeken->setObjectName(QStringLiteral("cboZoeken"));

    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    // A QFrame does not paint the Window colour of its own palette unless it fills its background,
    // so the grey set below would not show without this.
    Shape2->setAutoFillBackground(true);
    QPalette grijs = Shape2->palette();
    grijs.setColor(QPalette::Window, QColor(192, 192, 192));
    Shape2->setPalette(grijs);
    cmdZoeken = DialoogOpbouw::knop(Shape2, QStringLiteral("cmdZoeken"), QStringLiteral("ZOEKEN"),
                                    QStyle::SP_FileDialogContentsView);
    cmdVolgende = DialoogOpbouw::knop(Shape2, QStringLiteral("cmdVolgende"), QStringLiteral("VOLGENDE"),
                                      QStyle::SP_ArrowForward);
    cmdSluiten = DialoogOpbouw::knop(Shape2, QStringLiteral("cmdSluiten"), QStringLiteral("SLUITEN"),
                                     QStyle::SP_DialogCloseButton);
    auto* rij = new QHBoxLayout(Shape2);
    rij->addWidget(cmdZoeken);
    rij->addWidget(cmdVolgende);
    rij->addWidget(cmdSluiten);
    // At first two buttons: VOLGENDE appears after the first hit.
    cmdVolgende->setVisible(false);
    cmdVolgende->setEnabled(false);

    auto* velden = new QFormLayout;
    velden->addRow(QStringLiteral("ZOEK NAAR :"), txtZoeken);
    velden->addRow(QStringLiteral("ZOEK IN HET VELD :"), cboZoeken);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(Shape2);
    auto* opbouw = new QVBoxLayout(this);
    opbouw->addWidget(DialoogOpbouw::tekst(this, DialoogOpbouw::Instructie));
    opbouw->addLayout(velden);
    opbouw->addLayout(knoppen);

    if (BronRecordsDB)
        VulVeldenLijst(cboZoeken, *BronRecordsDB, false);
    cboZoeken->setCurrentIndex(cboZoeken->count() ? 0 : -1);
    connect(cmdZoeken, &QToolButton::clicked, this, &FrmZoekenNaar::cmdZoeken_Click);
    // The same slot as cmdZoeken: what differs is the state in ZoekenBezig, not the button.
    connect(cmdVolgende, &QToolButton::clicked, this, &FrmZoekenNaar::cmdZoeken_Click);
    connect(cmdSluiten, &QToolButton::clicked, this, &QDialog::reject);
    // A new text starts a new search from the first row.
    connect(txtZoeken, &QLineEdit::textChanged, this, [this] { ZoekenBezig = false; });
}

void FrmZoekenNaar::cmdZoeken_Click()
{
    if (txtZoeken->text().isEmpty()) {
        txtZoeken->setFocus();
        return;
    }
    if (cboZoeken->currentIndex() < 0) {
        cboZoeken->setFocus();
        return;
    }
    if (!BronRecordsDB)
        return;
    Recordset& rs = *BronRecordsDB;
    const QString kolom = cboZoeken->currentText(), tekst = txtZoeken->text();
    try {
        // Taken before the set moves, because moveFirst, moveNext and the find all lose the row
        // the user was on.
        StartPositie = rs.absolutePosition();
        // A search under way first steps off the row of its last hit; otherwise that same row
        // could be found again. A new search begins at the first row, wherever the set stood.
        if (ZoekenBezig)
            rs.moveNext();
        else
            rs.moveFirst();
        CriteriumKeten::pasToe(this, kolom, tekst, [&rs](const QString& c) { rs.find(c); });
        if (!ZoekenBezig) {
            // Standing past the last row after the find means that no row matched. The set goes
            // back to StartPositie and ZoekenBezig stays false, so the next click is again a first
            // search.
            if (rs.eof()) {
                MessageBox::warning(this, QString(),
                                    QStringLiteral("De tekst '") + tekst +
                                        QStringLiteral("' werd niet gevonden in '") + kolom +
                                        QStringLiteral("'."));
                rs.setAbsolutePosition(StartPositie);
                return;
            }
            ZoekenBezig = true;
            // isHidden() tests the button's own hidden flag, which the constructor set. The hint
            // therefore appears with the first hit of this dialog and not with later new searches.
            if (cmdVolgende->isHidden()) {
                MessageBox::warning(
                    this, QString(),
                    QStringLiteral("Klik op de knop 'Volgende' voor de volgende record in 'Velden'."));
                cmdVolgende->setVisible(true);
                cmdVolgende->setEnabled(true);
            }
            return;
        }
        // A continued search that runs out returns to the last hit. With hits on rows 2 and 7, the
        // click made on row 7 reaches the end and goes back to 7; as the flag is cleared, the
        // click after that starts from the first row and finds row 2.
        if (rs.eof()) {
            MessageBox::information(this, QString(), QStringLiteral("Het zoeken is voltooid."));
            ZoekenBezig = false;
            rs.setAbsolutePosition(StartPositie);
        }
    } catch (const Fout& f) {
        if (f.nummer() == FoutKolomNietGevonden) {
            MessageBox::warning(this, QString(), QStringLiteral("Kies a.u.b. een geldig item uit de lijst."));
            MarkeerVeld(txtZoeken);
        } else {
            ToonFoutmelding(f);
        }
    }
}
