/*
 * Shows one record set, reached through RecordBrowser1, as a grid and as a form of read-only
 * boxes, and runs the commands on it. When the current row changes, the signal rijGewijzigd runs
 * ToonRecord, which refills the boxes and then lets the derived screen add its own part in
 * toonBijzonder. A derived screen calls zetVelden before openen, because openen fills the boxes
 * from that table. Deleting is split: this class asks, reports and restores the position, while
 * the derived screen decides and does the deletion.
 */
#include "recordtools/browserscherm.h"

#include "data/fout.h"
#include "data/programmamap.h"
#include "data/recordset.h"
#include "exchange/exporteren.h"
#include "exchange/frmimporteren.h"
#include "recordtools/recordbrowser.h"
#include "reports/frmlijst.h"
#include "services/filedialog.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include "ui_browserscherm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

BrowserScherm::BrowserScherm(const Woorden& woorden, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::BrowserScherm>()), m_woorden(woorden)
{
    ui->setupUi(this);
    // A browser takes the room the main window gives it: its grid then shows more rows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // What the form cannot say: the style's pictures, the program's colours, the register's words.
    Stijl::pictogrammen({{ui->cmdWijzigen1, QStyle::SP_FileDialogNewFolder},
                         {ui->cmdWijzigen0, QStyle::SP_FileDialogDetailedView},
                         {ui->cmdTaakUitvoeren0, QStyle::SP_FileDialogContentsView},
                         {ui->cmdTaakUitvoeren1, QStyle::SP_FileDialogListView},
                         {ui->cmdTaakUitvoeren2, QStyle::SP_ArrowDown},
                         {ui->cmdWissen, QStyle::SP_TrashIcon},
                         {ui->cmdVernieuwen, QStyle::SP_BrowserReload},
                         {ui->cmdSluiten, QStyle::SP_DialogCloseButton}});
    ui->cmdWijzigen1->setToolTip(QStringLiteral("TOEVOEGEN VAN ") + woorden.titel);
    ui->cmdWijzigen0->setToolTip(QStringLiteral("AANPASSEN VAN ") + woorden.titel);
    ui->imgTitel->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(32, 32));
    ui->lblTitel->setText(woorden.titel);
    Stijl::alsTitel(ui->lblTitel);
    ui->lblNota->setText(woorden.nota);
    ui->SSTab1->setCurrentWidget(ui->tabFormulier);

    ui->RecordBrowser1->koppelTaken(ui->cmdTaakUitvoeren0, ui->cmdTaakUitvoeren1, ui->cmdTaakUitvoeren2);
    // The record form always shows the current row, whoever moved it.
    connect(ui->RecordBrowser1, &RecordBrowser::rijGewijzigd, this, &BrowserScherm::ToonRecord);
    connect(ui->cmdVernieuwen, &QToolButton::clicked, this, &BrowserScherm::vernieuwen);
    connect(ui->cmdWissen, &QToolButton::clicked, this, &BrowserScherm::cmdWissen_Click);
    connect(ui->cmdWijzigen1, &QToolButton::clicked, this, [this] { wijzigen(true); });
    connect(ui->cmdWijzigen0, &QToolButton::clicked, this, [this] { wijzigen(false); });
    connect(ui->cmdSluiten, &QToolButton::clicked, this, &QWidget::close);
}

BrowserScherm::~BrowserScherm() = default;

Recordset& BrowserScherm::recordset() const
{
    return ui->RecordBrowser1->recordset();
}

QWidget* BrowserScherm::formulierPagina() const
{
    return ui->tabFormulier;
}

QWidget* BrowserScherm::afdrukPagina() const
{
    return ui->tabAfdrukken;
}

// Replaces the whole table that ToonRecord and toon go through. The boxes are plain pointers and
// must stay alive as long as the screen uses them.
void BrowserScherm::zetVelden(std::vector<Veld> velden)
{
    m_velden = std::move(velden);
    for (const Veld& v : m_velden)
        alsVak(v.box);
}

void BrowserScherm::alsVak(QLineEdit* box)
{
    Stijl::alsLeesVeld(box);
    box->setFrame(false);
    // The palette is copied after alsLeesVeld has run, so what that call set is kept and just the
    // text colour changes.
    QPalette p = box->palette();
    p.setColor(QPalette::Text, Stijl::InvoerTekst);
    box->setPalette(p);
}

void BrowserScherm::toon(QLineEdit* box, bool zichtbaar)
{
    // A box outside the table is shown or hidden too, but then no caption follows it.
    box->setVisible(zichtbaar);
    for (const Veld& v : m_velden)
        if (v.box == box && v.bijschrift)
            v.bijschrift->setVisible(zichtbaar);
}

void BrowserScherm::openen(const QString& sql)
{
    try {
        recordset().open(sql);
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
    // These steps also run after a failed open: ToonRecord then finds no current row and leaves
    // the boxes empty, so naOpenen has to cope with a set that is not open.
    ui->RecordBrowser1->koppelGrid(ui->DataGrid1);
    ToonRecord();
    naOpenen();
    vernieuwen();
}

bool BrowserScherm::heeftHuidigeRij() const
{
    const Recordset& rs = recordset();
    // The order matters: isOpen comes first, so that a closed set is not asked for its count or
    // position. A set with rows can still stand before the first or after the last one, and then
    // has no current row.
    return rs.isOpen() && rs.recordCount() > 0 && !rs.eof() && !rs.bof();
}

void BrowserScherm::ToonRecord()
{
    ui->RecordBrowser1->toonPositie();
    const bool rij = heeftHuidigeRij();
    for (const Veld& v : m_velden) {
        // Clearing comes first, so that no value of the former row stays behind when there is no
        // row or the column cannot be read.
        v.box->clear();
        if (!rij)
            continue;
        // The try stands inside the loop, so one unreadable column does not keep the later boxes
        // from being filled.
        try {
            v.box->setText(recordset().tekst(v.kolom));
        } catch (const Fout&) {
            // A column the set lacks leaves its box empty.
        }
    }
    // Runs without a current row as well, so an override must check heeftHuidigeRij before it
    // reads the set.
    toonBijzonder();
}

void BrowserScherm::vernieuwen()
{
    ui->RecordBrowser1->vernieuwen();
}

void BrowserScherm::toonLijst(Lijst soort, Lijsten::Selectie selectie)
{
    try {
        ToonLijst(soort, Lijsten::bereidVoor(recordset(), selectie, Klok::vandaag()), this);
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
}

void BrowserScherm::exporteren(const QString& naam)
{
    const QString csv = QStringLiteral("CSV-bestand, puntkomma's (*.csv)");
    const QString xlsx = QStringLiteral("Excel-werkmap (*.xlsx)");
    QString gekozen;
    QString pad = FileDialog::saveFile(this, QStringLiteral("Exporteren naar ..."),
                                       ProgrammaMap::pad() + QLatin1Char('/') + naam + QStringLiteral(".csv"),
                                       csv + QStringLiteral(";;") + xlsx, &gekozen);
    if (pad.isEmpty())
        return;
    // The chosen file type counts only for a name without an extension: "lijst" with the Excel
    // type becomes "lijst.xlsx", while "lijst.csv" stays as typed.
    if (QFileInfo(pad).suffix().isEmpty())
        pad += gekozen == xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto herstel = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QString fout;
    std::size_t rijen = 0;
    try {
        const Exporteren::Tabel tabel = Exporteren::vanRecordset(recordset());
        rijen = tabel.rijen.size();
        fout = Exporteren::bewaar(tabel, pad);
    } catch (const Fout& f) {
        // A thrown failure and one returned by bewaar both end up in fout, so one message below
        // serves for both; an empty text means success.
        fout = f.omschrijving();
    }
    // The cursor is restored by hand here, so that the message boxes below do not appear with the
    // wait cursor. The guard remains for exceptions other than Fout, and is dismissed first
    // because each override may be undone once only.
    herstel.dismiss();
    QApplication::restoreOverrideCursor();
    if (!fout.isEmpty()) {
        MessageBox::critical(this, QStringLiteral("EXPORTEREN"), fout);
        return;
    }
    MessageBox::information(this, QStringLiteral("EXPORTEREN"),
                            QStringLiteral("%1 rij(en) werden geëxporteerd naar\n%2")
                                .arg(rijen)
                                .arg(QDir::toNativeSeparators(pad)));
}

void BrowserScherm::importeren(Importeren::Doel doel)
{
    const QString pad = FileDialog::openFile(this, QStringLiteral("Importeren uit ..."), ProgrammaMap::pad(),
                                             QStringLiteral("CSV-bestanden (*.csv *.txt);;Alle bestanden (*)"));
    if (pad.isEmpty())
        return;
    const QString soort = QFileInfo(pad).suffix().toLower();
    // The extension decides, in lower case, so "LIJST.XLSX" is turned down with the explanation
    // before anything tries to read it as text.
    if (QStringList{"xlsx", "xls", "ods"}.contains(soort)) {
        MessageBox::warning(this, QStringLiteral("IMPORTEREN"),
                            QStringLiteral("Lendix leest lijsten als CSV-bestand.\n\nOpen het werkblad in je "
                                           "rekenblad en kies 'Opslaan als' met als type 'CSV' (puntkomma's of "
                                           "komma's gescheiden); importeer daarna dat bestand."));
        return;
    }
    auto tabel = Csv::leesBestand(pad);
    if (!tabel) {
        MessageBox::warning(this, QStringLiteral("IMPORTEREN"), tabel.fout());
        return;
    }
    FrmImporteren venster(doel, *tabel, pad, this);
    // A cancelled preview leaves the grid without a refresh.
    if (venster.exec() == QDialog::Accepted)
        vernieuwen();
}

void BrowserScherm::toonGeenRijen()
{
    MessageBox::warning(this, QString(), m_woorden.geenRijen);
}

// The key value of the current row, for the editor to recognise an unchanged number. Empty when
// there is no current row or the key column cannot be read.
QString BrowserScherm::oudNummer() const
{
    try {
        return heeftHuidigeRij() ? recordset().tekst(m_woorden.sleutel) : QString();
    } catch (const Fout&) {
        return QString();
    }
}

// Deletes the current row in fixed steps: read the texts, let the screen refuse, ask, delete,
// query again, report. The texts come first because the row they name may be gone by the time they
// are shown.
void BrowserScherm::cmdWissen_Click()
{
    Recordset& rs = recordset();
    if (!heeftHuidigeRij()) {
        toonGeenRijen();
        return;
    }
    WegTeksten teksten;
    try {
        teksten = wegTeksten(rs);
    } catch (const Fout& f) {
        ToonFoutmelding(f);
        return;
    }
    const auto weiger = [&] {
        // A screen that refuses without giving a text stops the command silently.
        if (!teksten.weigering.isEmpty())
            MessageBox::information(this, teksten.weigerTitel, teksten.weigering);
    };
    if (!magWeg(rs)) {
        weiger();
        return;
    }
    QString vraag = teksten.vraag;
    try {
        if (const QStringList regels = bijVraag(rs); !regels.isEmpty())
            vraag += QStringLiteral("\n\n") + regels.join(QLatin1Char('\n'));
    } catch (const Fout& f) {
        ToonFoutmelding(f);
        return;
    }
    const auto antwoord = MessageBox::show(this, MessageBox::Critical, QStringLiteral("  VERWITTIGING"),
                                           vraag, MessageBox::Ja | MessageBox::Nee);
    // Busy from the answer to the end of the command, whichever way it ends.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto herstel = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (antwoord != MessageBox::Ja)
        return;

    // The position is taken before the deletion, because the new query below does not keep it.
    const int positie = rs.absolutePosition();
    Verwijdering uitkomst;
    try {
        uitkomst = verwijder(rs.rowid());
    } catch (const Fout& f) {
        // An exception is turned into a Database outcome, so that it takes the same way out as a
        // failure the engine returns: an error box, and no new query.
        uitkomst = {Verwijdering::Database, f.nummer(), f.omschrijving()};
    }
    if (uitkomst.soort == Verwijdering::Database) {
        ToonFoutmelding(uitkomst.nummer, uitkomst.omschrijving);
        return;
    }
    // The view follows the file, also when the file refused what the view showed.
    try {
        rs.requery();
        // The row that followed the deleted one takes its place; after the last row, the first.
        if (rs.recordCount() < positie) {
            if (rs.recordCount() > 0)
                rs.moveFirst();
        } else {
            rs.setAbsolutePosition(positie);
        }
    } catch (const Fout& f) {
        // A failed query does not end the command: the outcome of the deletion is still reported
        // below.
        ToonFoutmelding(f);
    }
    if (uitkomst.soort == Verwijdering::Geweigerd) {
        weiger();
        return;
    }
    if (uitkomst.soort == Verwijdering::Verdwenen) {
        ToonFoutmelding(uitkomst.nummer, uitkomst.omschrijving);
        return;
    }
    MessageBox::information(this, QStringLiteral("  BEVESTIGING"), teksten.verwijderd);
}

BrowserScherm::WegTeksten BrowserScherm::wegTeksten(const Recordset&) const
{
    return {m_woorden.vraag, m_woorden.verwijderd, QString(), QString()};
}

void BrowserScherm::keyPressEvent(QKeyEvent* e)
{
    // The keys go through click(), so they follow the same path as the mouse and do nothing while
    // the button is disabled. A key that a focused child widget accepts does not get here.
    if (e->key() == Qt::Key_Escape && m_woorden.escSluit) {
        ui->cmdSluiten->click();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_woorden.enterVoegtToe) {
        ui->cmdWijzigen1->click();
        return;
    }
    QWidget::keyPressEvent(e);
}
