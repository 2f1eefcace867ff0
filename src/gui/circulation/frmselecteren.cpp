#include "circulation/frmselecteren.h"

#include "circulation/balie.h"
#include "data/fout.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/sqlteksten.h"
#include "recordtools/recordbrowser.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include "ui_frmselecteren.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <map>

namespace {

// The form is laid out before the members that point into it are set.
std::unique_ptr<Ui::FrmSelecteren> opgebouwd(QDialog* d)
{
    auto ui = std::make_unique<Ui::FrmSelecteren>();
    ui->setupUi(d);
    return ui;
}

// The picker's sets stay between openings, one per kind of choice: opening the picker again reads
// only the rows the desk wrote since, or everything after another program wrote to the file.
std::map<std::pair<int, int>, std::shared_ptr<Recordset>>& bewaardeSets()
{
    static std::map<std::pair<int, int>, std::shared_ptr<Recordset>> sets;
    return sets;
}

std::shared_ptr<Recordset> bewaardeSet(int modus, int filter)
{
    auto& set = bewaardeSets()[{modus, filter}];
    if (!set)
        set = Programma::nieuweSet();
    // A picker of the same kind still open elsewhere keeps its own rows, filter and place.
    if (set.use_count() > 1)
        return Programma::nieuweSet();
    return set;
}

// Opens the set with the picker's filter, or brings a set kept from an earlier opening up to date
// and back to that filter, unsorted, as a new picker shows it.
void openOfVernieuw(Recordset& rs, const QString& sql, const QString& filter)
{
    try {
        if (rs.isOpen()) {
            if (!rs.sort().isEmpty())
                rs.setSort(QString());
            if (rs.filter() != filter)
                rs.setFilter(filter);
            rs.requery();
        } else {
            rs.open(sql);
            rs.setFilter(filter);
        }
    } catch (const Fout&) {
        rs.close(); // the next opening starts afresh
        throw;
    }
}

} // namespace

FrmSelecteren::FrmSelecteren(int modus, int filter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(opgebouwd(this)), SelectieModus(modus),
      SelectieFilter(filter), lblInfo(ui->lblInfo)
{
    // What the form cannot hold: the style's pictures and the program's colours.
    Stijl::melding(lblInfo);
    Stijl::pictogrammen({{ui->cmdKiezen, QStyle::SP_DialogApplyButton},
                         {ui->cmdTaakUitvoeren0, QStyle::SP_FileDialogContentsView},
                         {ui->cmdTaakUitvoeren1, QStyle::SP_FileDialogListView},
                         {ui->cmdTaakUitvoeren2, QStyle::SP_ArrowDown},
                         {ui->cmdVernieuwen, QStyle::SP_BrowserReload},
                         {ui->cmdSluiten, QStyle::SP_DialogCloseButton}});

    // Over the area where the screens sit, the same size: the central part of the window that
    // holds the screen which opened the picker; without one, the size the form gives.
    const auto* hoofd = parent ? qobject_cast<const QMainWindow*>(parent->window()) : nullptr;
    if (hoofd && hoofd->isVisible() && hoofd->centralWidget()) {
        const QWidget* gebied = hoofd->centralWidget();
        setGeometry(QRect(gebied->mapToGlobal(QPoint(0, 0)), gebied->size()));
    }

    ui->RecordBrowser1->gebruik(bewaardeSet(SelectieModus, SelectieFilter));
    Recordset& rs = recordset();
    try {
        switch (SelectieModus) {
        case 1:
            m_tabel = QStringLiteral("tblLeden");
            openOfVernieuw(rs, Sql::Leden, QString());
            break;
        case 2:
            m_tabel = QStringLiteral("tblBoeken");
            openOfVernieuw(rs, Sql::Boeken,
                           QStringLiteral("[Uitgeleend] like ") +
                               (SelectieFilter == 2 ? QStringLiteral("-1") : QStringLiteral("0")));
            ui->lblUitgeleend->setText(
                QStringLiteral("Indien de waarde van het veld 'Uitgeleend' 0 (nul) is, is het item "
                               "aanwezig. Indien waarde -1 (min 1)  is, is het uitgeleend."));
            // A scanned label of an item on loan is not "no row": the desk wants to know who has it.
            if (SelectieFilter != 2)
                ui->RecordBrowser1->zetBijOnbekendNummer([](const QString& nummer) {
                    const auto lening =
                        Balie(Programma::opslag(), Programma::instellingen()).openLeningVanItem(nummer);
                    if (!lening)
                        return QString();
                    return QStringLiteral("Het item ") + lening->item +
                           QStringLiteral(" is uitgeleend aan ") + lening->lid + QStringLiteral(" (") +
                           lening->naamLid +
                           QStringLiteral(").\nHet kan pas opnieuw uitgeleend worden als het ingeleverd is.");
                });
            break;
        default:
            m_tabel = QStringLiteral("tblTransacties");
            openOfVernieuw(rs, Sql::Transacties, QStringLiteral("[Ingeleverd] like 0"));
            ui->lblUitgeleend->setText(
                QStringLiteral("Indien de waarde van het veld 'Ingeleverd' 0 (nul) is, is het item "
                               "uitgeleend. Indien waarde -1 (min 1)  is, is het aanwezig."));
        }
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
    ui->RecordBrowser1->koppelGrid(ui->DataGrid1);
    ui->RecordBrowser1->koppelTaken(ui->cmdTaakUitvoeren0, ui->cmdTaakUitvoeren1, ui->cmdTaakUitvoeren2);
    ui->RecordBrowser1->toonPositie();

    connect(ui->cmdKiezen, &QToolButton::clicked, this, &FrmSelecteren::cmdKiezen_Click);
    connect(ui->DataGrid1, &QTableView::doubleClicked, this, &FrmSelecteren::cmdKiezen_Click);
    // A scanned number that was found, or Enter on the highlighted row, chooses as KIEZEN does.
    connect(ui->RecordBrowser1, &RecordBrowser::rijGekozen, this, &FrmSelecteren::cmdKiezen_Click);
    connect(ui->cmdVernieuwen, &QToolButton::clicked, ui->RecordBrowser1, &RecordBrowser::vernieuwen);
}

FrmSelecteren::~FrmSelecteren() = default;

void FrmSelecteren::vergeetBewaardeSets()
{
    bewaardeSets().clear();
}

void FrmSelecteren::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape)
        GeslotenMetEscape = true;
    QDialog::keyPressEvent(e);
}

Recordset& FrmSelecteren::recordset() const
{
    return ui->RecordBrowser1->recordset();
}

void FrmSelecteren::cmdKiezen_Click()
{
    const Recordset& rs = recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 || rs.eof() || rs.bof()) {
        MessageBox::warning(
            this, QStringLiteral("Er zijn geen items om uit te kiezen !"),
            QStringLiteral("Er kan geen item geselecteerd worden !\nVoeg a.u.b. eerst gegevens toe aan de "
                           "lendix."));
        return;
    }
    // Every value read by its column's name; a column the set lacks, or an empty value, gives "".
    m_gekozen.clear();
    for (int k = 0; k < rs.kolomAantal(); ++k) {
        try {
            m_gekozen.insert(rs.kolomNaam(k), rs.tekst(rs.kolomNaam(k)));
        } catch (const Fout&) {
        }
    }
    try {
        GekozenId = rs.rowid();
    } catch (const Fout&) {
        GekozenId = 0;
    }
    const QStringList kolommen = Schema::kolommen(m_tabel);
    const int plaatsen[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 16, 17, 18};
    for (int i = 0; i < 12; ++i) {
        const int plaats = plaatsen[i];
        strRecord[std::size_t(i + 1)] = plaats < kolommen.size() ? gekozen(kolommen.at(plaats)) : QString();
    }
    ItemGekozen = true;
    accept();
}
