#include "circulation/frmselecteren.h"

#include "data/fout.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/sqlteksten.h"
#include "recordtools/frmfilteren.h"
#include "recordtools/frmsorteren.h"
#include "recordtools/frmzoekennaar.h"
#include "recordtools/recordsetmodel.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "services/stijl.h"
#include "shell/modlendix.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

std::function<int(QDialog&)> FrmSelecteren::toonModaal = [](QDialog& d) { return d.exec(); };

using Stijl::knop;

FrmSelecteren::FrmSelecteren(int modus, int filter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), SelectieModus(modus), SelectieFilter(filter)
{
    setObjectName(QStringLiteral("frmSelecteren"));
    setModal(true);
    lblInfo = new QLabel(
        QStringLiteral("Kies een LID of een ITEM (BOEK, CD, ...) door op een veld te klikken. Klik dan op "
                       "de knop 'KIEZEN'."),
        this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    Stijl::melding(lblInfo);
    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    lblUitgeleend = new QLabel(this);
    lblUitgeleend->setObjectName(QStringLiteral("lblUitgeleend"));
    lblUitgeleend->setWordWrap(true);

    cmdKiezen =
        knop(this, QStringLiteral("cmdKiezen"), QStringLiteral("KIEZEN"), QStyle::SP_DialogApplyButton);
    const QString taken[] = {QStringLiteral("ZOEKEN"), QStringLiteral("FILTEREN"),
                             QStringLiteral("SORTEREN")};
    const QStyle::StandardPixmap takenIcoon[] = {QStyle::SP_FileDialogContentsView,
                                                 QStyle::SP_FileDialogListView, QStyle::SP_ArrowDown};
    for (int i = 0; i < 3; ++i) {
        cmdTaakUitvoeren[std::size_t(i)] =
            knop(this, QStringLiteral("cmdTaakUitvoeren%1").arg(i), taken[i], takenIcoon[i]);
        connect(cmdTaakUitvoeren[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdTaakUitvoeren_Click(i); });
    }
    cmdVernieuwen = knop(this, QStringLiteral("cmdVernieuwen"), QStringLiteral("VERNIEUWEN VAN DE GEGEVENS"),
                         QStyle::SP_BrowserReload);
    cmdSluiten =
        knop(this, QStringLiteral("cmdSluiten"), QStringLiteral("SLUITEN"), QStyle::SP_DialogCloseButton);
    const QStyle::StandardPixmap pijlen[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                             QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    auto* fraNavigeren = new QWidget(this);
    fraNavigeren->setObjectName(QStringLiteral("fraNavigeren"));
    auto* nav = new QHBoxLayout(fraNavigeren);
    nav->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        cmdNavigeren[std::size_t(i)] =
            knop(fraNavigeren, QStringLiteral("cmdNavigeren%1").arg(i), QString(), pijlen[i], 16);
        nav->addWidget(cmdNavigeren[std::size_t(i)]);
        connect(cmdNavigeren[std::size_t(i)], &QToolButton::clicked, this,
                [this, i] { cmdNavigeren_Click(i); });
    }
    txtHuidigeRecord = new QLineEdit(this);
    txtHuidigeRecord->setObjectName(QStringLiteral("txtHuidigeRecord"));
    txtHuidigeRecord->setReadOnly(true);
    txtHuidigeRecord->setMaximumWidth(70);
    txtHuidigeRecord->setAlignment(Qt::AlignCenter);
    lblMaxRecords = new QLabel(this);
    lblMaxRecords->setObjectName(QStringLiteral("lblMaxRecords"));

    auto* onder = new QHBoxLayout;
    onder->addWidget(cmdKiezen);
    for (QToolButton* b : cmdTaakUitvoeren)
        onder->addWidget(b);
    onder->addWidget(cmdVernieuwen);
    onder->addWidget(cmdSluiten);
    onder->addStretch();
    onder->addWidget(txtHuidigeRecord);
    onder->addWidget(new QLabel(QStringLiteral("van"), this));
    onder->addWidget(lblMaxRecords);
    onder->addWidget(fraNavigeren);
    auto* opbouw = new QVBoxLayout(this);
    opbouw->addWidget(lblInfo);
    opbouw->addWidget(DataGrid1, 1);
    opbouw->addWidget(lblUitgeleend);
    opbouw->addLayout(onder);

    // Over the area where the screens sit, the same size: the central part of the window that
    // holds the screen which opened the picker.
    const auto* hoofd = parent ? qobject_cast<const QMainWindow*>(parent->window()) : nullptr;
    if (hoofd && hoofd->isVisible() && hoofd->centralWidget()) {
        const QWidget* gebied = hoofd->centralWidget();
        setGeometry(QRect(gebied->mapToGlobal(QPoint(0, 0)), gebied->size()));
    } else {
        resize(900, 560);
    }

    m_rs = std::make_unique<Recordset>(Programma::verbinding());
    try {
        switch (SelectieModus) {
        case 1:
            m_tabel = QStringLiteral("tblLeden");
            m_rs->open(Sql::Leden);
            break;
        case 2:
            m_tabel = QStringLiteral("tblBoeken");
            m_rs->open(Sql::Boeken);
            m_rs->setFilter(QStringLiteral("[Uitgeleend] like ") +
                            (SelectieFilter == 2 ? QStringLiteral("-1") : QStringLiteral("0")));
            lblUitgeleend->setText(
                QStringLiteral("Indien de waarde van het veld 'Uitgeleend' 0 (nul) is, is het boek "
                               "aanwezig. Indien waarde -1 (min 1)  is, is het uitgeleend."));
            break;
        default:
            m_tabel = QStringLiteral("tblTransacties");
            m_rs->open(Sql::Transacties);
            m_rs->setFilter(QStringLiteral("[Ingeleverd] like 0"));
            lblUitgeleend->setText(
                QStringLiteral("Indien de waarde van het veld 'Ingeleverd' 0 (nul) is, is het boek "
                               "uitgeleend. Indien waarde -1 (min 1)  is, is het aanwezig."));
        }
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
    koppelTabel(DataGrid1, m_rs.get());
    // Columns fit what is on view: measuring every row of a large catalogue costs more than reading it.
    DataGrid1->horizontalHeader()->setResizeContentsPrecision(0);
    DataGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(m_rs.get(), &Recordset::positieGewijzigd, this, &FrmSelecteren::ToonPositie);
    connect(m_rs.get(), &Recordset::weergaveGewijzigd, this, &FrmSelecteren::ToonPositie);
    ToonPositie();

    connect(cmdKiezen, &QToolButton::clicked, this, &FrmSelecteren::cmdKiezen_Click);
    connect(DataGrid1, &QTableView::doubleClicked, this, &FrmSelecteren::cmdKiezen_Click);
    connect(cmdVernieuwen, &QToolButton::clicked, this, &FrmSelecteren::cmdVernieuwen_Click);
    connect(cmdSluiten, &QToolButton::clicked, this, &QDialog::reject);
}

FrmSelecteren::~FrmSelecteren() = default;

void FrmSelecteren::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_kolommenGemeten) {
        m_kolommenGemeten = true;
        DataGrid1->resizeColumnsToContents();
    }
}

void FrmSelecteren::ToonPositie()
{
    const int aantal = m_rs->isOpen() ? m_rs->recordCount() : 0;
    txtHuidigeRecord->setText(aantal > 0 ? QString::number(qMax(0, m_rs->absolutePosition()))
                                         : QStringLiteral("0"));
    lblMaxRecords->setText(QString::number(aantal));
}

void FrmSelecteren::cmdKiezen_Click()
{
    if (!m_rs->isOpen() || m_rs->recordCount() == 0 || m_rs->eof() || m_rs->bof()) {
        MessageBox::warning(
            this, QStringLiteral("Er zijn geen items om uit te kiezen !"),
            QStringLiteral("Er kan geen item geselecteerd worden !\nVoeg a.u.b. eerst gegevens toe aan de "
                           "lendix."));
        return;
    }
    // Every value read by its column's name; a column the set lacks, or an empty value, gives "".
    m_gekozen.clear();
    for (int k = 0; k < m_rs->kolomAantal(); ++k) {
        try {
            m_gekozen.insert(m_rs->kolomNaam(k), m_rs->tekst(m_rs->kolomNaam(k)));
        } catch (const Fout&) {
        }
    }
    try {
        GekozenId = m_rs->rowid();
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

void FrmSelecteren::cmdVernieuwen_Click()
{
    try {
        m_rs->setFilter(QString());
        m_rs->requery();
    } catch (const Fout& f) {
        ToonFoutmelding(f);
    }
}

void FrmSelecteren::cmdTaakUitvoeren_Click(int index)
{
    std::unique_ptr<QDialog> dialoog;
    if (index == 0)
        dialoog = std::make_unique<FrmZoekenNaar>(m_rs.get(), this);
    else if (index == 1)
        dialoog = std::make_unique<FrmFilteren>(m_rs.get(), this);
    else
        dialoog = std::make_unique<FrmSorteren>(m_rs.get(), this);
    toonModaal(*dialoog);
}

void FrmSelecteren::cmdNavigeren_Click(int index)
{
    Navigeren(index, *m_rs);
    ToonPositie();
}
