/*
 * Searches the caller's record set for a text in one column and leaves the set standing on the row
 * found. Both buttons run the same handler; ZoekenBezig decides whether a press starts at the
 * first row or goes on after the current one. StartPositie is stored at each press, so a press
 * without a hit can put the set back where it stood.
 */
#include "recordtools/frmzoekennaar.h"

#include "data/fout.h"
#include "data/recordset.h"
#include "recordtools/criteriumketen.h"
#include "recordtools/dialoogopbouw.h"
#include "recordtools/recordhulp.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include "ui_frmzoekennaar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

FrmZoekenNaar::FrmZoekenNaar(Recordset* bron, QWidget* parent)
    : QDialog(parent, DialoogOpbouw::Venster), BronRecordsDB(bron), ui(std::make_unique<Ui::FrmZoekenNaar>())
{
    ui->setupUi(this);
    Stijl::invoerVeld(ui->txtZoeken);
    QPalette grijs = ui->Shape2->palette(); // the buttons stand on a grey frame
    grijs.setColor(QPalette::Window, Stijl::Achtergrond);
    ui->Shape2->setPalette(grijs);
    Stijl::pictogrammen({{ui->cmdZoeken, QStyle::SP_FileDialogContentsView},
                         {ui->cmdVolgende, QStyle::SP_ArrowForward},
                         {ui->cmdSluiten, QStyle::SP_DialogCloseButton}});
    // At first two buttons: VOLGENDE appears after the first hit.
    ui->cmdVolgende->setVisible(false);
    ui->cmdVolgende->setEnabled(false);

    if (BronRecordsDB)
        VulVeldenLijst(ui->cboZoeken, *BronRecordsDB, false);
    ui->cboZoeken->setCurrentIndex(ui->cboZoeken->count() ? 0 : -1);
    connect(ui->cmdZoeken, &QToolButton::clicked, this, &FrmZoekenNaar::cmdZoeken_Click);
    // Same slot as ZOEKEN: the state of the search counts, not the button, so either one goes on
    // to the next hit.
    connect(ui->cmdVolgende, &QToolButton::clicked, this, &FrmZoekenNaar::cmdZoeken_Click);
    // A new text starts a new search from the first row.
    connect(ui->txtZoeken, &QLineEdit::textChanged, this, [this] { ZoekenBezig = false; });
}

FrmZoekenNaar::~FrmZoekenNaar() = default;

void FrmZoekenNaar::cmdZoeken_Click()
{
    if (ui->txtZoeken->text().isEmpty()) {
        ui->txtZoeken->setFocus();
        return;
    }
    if (ui->cboZoeken->currentIndex() < 0) {
        ui->cboZoeken->setFocus();
        return;
    }
    if (!BronRecordsDB)
        return;
    Recordset& rs = *BronRecordsDB;
    const QString kolom = ui->cboZoeken->currentData().toString(), tekst = ui->txtZoeken->text();
    try {
        // Must be read before the move below, which already changes the current row.
        StartPositie = rs.absolutePosition();
        // Going on means leaving the row found last first, or the search could stop at that same
        // row again.
        if (ZoekenBezig)
            rs.moveNext();
        else
            rs.moveFirst();
        CriteriumKeten::pasToe(this, kolom, tekst, [&rs](const QString& c) { rs.find(c); });
        // A first search without a hit names the text and the column. With the set on row 4 it
        // moves to row 1, runs to the end and returns to row 4; ZoekenBezig stays false.
        if (!ZoekenBezig) {
            if (rs.eof()) {
                MessageBox::warning(this, QString(),
                                    QStringLiteral("De tekst '") + tekst +
                                        QStringLiteral("' werd niet gevonden in '") +
                                        ui->cboZoeken->currentText() + QStringLiteral("'."));
                rs.setAbsolutePosition(StartPositie);
                return;
            }
            ZoekenBezig = true;
            // isHidden looks at the button's own hidden state, so the hint is given at the first
            // hit and not again in this dialog.
            if (ui->cmdVolgende->isHidden()) {
                MessageBox::warning(
                    this, QString(),
                    QStringLiteral("Klik op de knop 'Volgende' voor de volgende record in 'Velden'."));
                ui->cmdVolgende->setVisible(true);
                ui->cmdVolgende->setEnabled(true);
            }
            return;
        }
        // End of a continued search. With hits on rows 3 and 7, the third press finds nothing
        // after 7, reports the end and returns to 7; with ZoekenBezig false again, the fourth
        // starts from row 1.
        if (rs.eof()) {
            MessageBox::information(this, QString(), QStringLiteral("Het zoeken is voltooid."));
            ZoekenBezig = false;
            rs.setAbsolutePosition(StartPositie);
        }
    } catch (const Fout& f) {
        if (f.nummer() == FoutKolomNietGevonden) {
            MessageBox::warning(this, QString(), QStringLiteral("Kies a.u.b. een geldig item uit de lijst."));
            MarkeerVeld(ui->txtZoeken);
        } else {
            ToonFoutmelding(f);
        }
    }
}
