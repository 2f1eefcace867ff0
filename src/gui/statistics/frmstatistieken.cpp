/*
 * Shows loan statistics for a period as a chart with a table of the same figures, and puts them on
 * paper, in a PDF or in a CSV file. A change of period or tab leads to vernieuw, which fetches
 * m_tabel, fills the grid and has VulGrafiek refill the chart on screen. Printing and PDF share
 * tekenPagina, and the CSV is made from the same m_tabel, so output follows the last refresh
 * without a new query. The two date boxes hold the period, also when a preset is chosen.
 */
#include "statistics/frmstatistieken.h"

#include "data/fout.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "reports/bewaarpdf.h"
#include "services/filedialog.h"
#include "services/foutmelding.h"
#include "services/klok.h"
#include "services/messagebox.h"
#include "services/printer.h"
#include "services/stijl.h"

#include "ui_frmstatistieken.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPieSeries>
#include <QSaveFile>
#include <QStackedBarSeries>
#include <QStandardPaths>
#include <QValueAxis>

using namespace Statistieken;

namespace {

// Index in cboPeriode at which the user sets the dates. Another index is cast straight to Keuze in
// periodeGekozen, so the order of the combo box must follow that enum.
constexpr int kZelfKiezen = 3;

// Where the lists keep their PDF files too: the user's documents.
QString documentenMap()
{
    // Qt gives an empty string when it can determine no documents folder; the home folder then
    // serves instead.
    const QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return map.isEmpty() ? QDir::homePath() : map;
}

bool isGetal(const QVariant& w)
{
    // Only these three types are aligned right. A count delivered as another type, such as a
    // 64-bit integer, would be laid out as text.
    return w.typeId() == QMetaType::Int || w.typeId() == QMetaType::Double ||
           w.typeId() == qMetaTypeId<Statistieken::Bedrag>();
}

// Bars over categories in `grafiek`, one set per series, with a value axis that counts whole loans.
void staven(QChart* grafiek, QAbstractBarSeries* reeks, const QStringList& categorieen, bool liggend)
{
    // The chart must hold the series and both axes before attachAxis can tie them together. It
    // also becomes their owner.
    grafiek->addSeries(reeks);
    auto* as = new QBarCategoryAxis;
    as->append(categorieen);
    auto* waarden = new QValueAxis;
    waarden->setLabelFormat(QStringLiteral("%d"));
    grafiek->addAxis(as, liggend ? Qt::AlignLeft : Qt::AlignBottom);
    grafiek->addAxis(waarden, liggend ? Qt::AlignBottom : Qt::AlignLeft);
    reeks->attachAxis(as);
    reeks->attachAxis(waarden);
    double grootste = 0;
    for (QBarSet* set : reeks->barSets())
        for (int i = 0; i < set->count(); ++i)
            grootste = std::max(grootste, set->at(i));
    // The floor of 1 keeps a usable axis when there are no bars or all are zero. The range follows
    // the largest single value, so callers with stacked bars must set it again from their totals.
    waarden->setRange(0, std::max(1.0, grootste));
    waarden->applyNiceNumbers();
}

} // namespace

// The caller owns the new chart until it hands it to a scene, as tekenPagina does.
QChart* MaakGrafiek(Weergave w, const Tabel& t)
{
    auto* grafiek = new QChart;
    VulGrafiek(grafiek, w, t);
    return grafiek;
}

void VulGrafiek(QChart* grafiek, Weergave w, const Tabel& t)
{
    // What the chart showed before goes: its series first, then the axes they hung on.
    grafiek->removeAllSeries();
    // removeAxis gives the ownership back, so each axis has to be deleted here. axes() returns a
    // list of its own, which the removals do not disturb.
    for (QAbstractAxis* as : grafiek->axes()) {
        grafiek->removeAxis(as);
        delete as;
    }
    // The chart is reused, and a top list shown before may have hidden its legend.
    grafiek->legend()->setVisible(true);
    switch (w) {
    case Weergave::PerMaand: {
        // Stacked by kind; "Andere" only when some month has one.
        auto* reeks = new QStackedBarSeries;
        QStringList maanden;
        for (const QVariantList& rij : t.rijen)
            maanden << rij.at(0).toString().left(3); // the table names the month and year in full
        // Column 0 is the month and the last column the total, so only the columns between them
        // become sets: with five headings, k runs from 1 to 3.
        for (int k = 1; k + 1 < t.koppen.size(); ++k) {
            auto* set = new QBarSet(t.koppen.at(k));
            int som = 0;
            for (const QVariantList& rij : t.rijen) {
                set->append(rij.at(k).toInt());
                som += rij.at(k).toInt();
            }
            // Only the last kind column can be dropped; an earlier one with a sum of 0 keeps its
            // place in the legend. A dropped set was never given to the series, so it has no other
            // owner to delete it.
            if (som == 0 && k == t.koppen.size() - 2)
                delete set;
            else
                reeks->append(set);
        }
        staven(grafiek, reeks, maanden, false);
        // Stacked bars reach the month's total, not the largest kind.
        int hoogste = 1;
        for (const QVariantList& rij : t.rijen)
            hoogste = std::max(hoogste, rij.last().toInt());
        // staven looked at single values only. A month with 5, 3 and 2 loans gave it 5, while the
        // stack reaches the 10 in the last column.
        if (auto* as = qobject_cast<QValueAxis*>(grafiek->axes(Qt::Vertical).value(0))) {
            as->setRange(0, hoogste);
            as->applyNiceNumbers();
        }
        break;
    }
    case Weergave::MeestUitgeleend:
    case Weergave::ActiefsteLeden: {
        // The first of the list at the top.
        auto* set = new QBarSet(QStringLiteral("Uitleningen"));
        QStringList namen;
        // A horizontal bar chart puts its first category at the bottom, so the rows are added last
        // to first. Names and values are filled in the same pass to stay paired.
        for (auto it = t.rijen.crbegin(); it != t.rijen.crend(); ++it) {
            QString naam = it->at(1).toString();
            // A name of 28 characters stays whole; one of 29 becomes 27 characters and an
            // ellipsis, so 28 again.
            if (naam.size() > 28)
                naam = naam.left(27) + QChar(0x2026);
            // QBarCategoryAxis skips a category it already has, which would shift later names
            // against their bars. Column 0 in front keeps rows with the same name apart as long as
            // it differs.
            namen << it->at(0).toString() + QLatin1Char(' ') + naam;
            set->append(it->last().toInt());
        }
        auto* reeks = new QHorizontalBarSeries;
        reeks->append(set);
        staven(grafiek, reeks, namen, true);
        grafiek->legend()->hide();
        break;
    }
    case Weergave::PerStatus:
    case Weergave::PerGenre: {
        // The largest eight apart, the rest together: more slices than that cannot be told apart. The
        // table keeps every one.
        constexpr int kStukken = 8;
        static const QColor kleuren[] = {QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44),
                                         QColor(214, 39, 40),  QColor(148, 103, 189), QColor(140, 86, 75),
                                         QColor(227, 119, 194), QColor(188, 189, 34), QColor(127, 127, 127)};
        auto* taart = new QPieSeries;
        int rest = 0;
        for (int r = 0; r < t.rijen.size(); ++r) {
            const int aantal = t.rijen.at(r).last().toInt();
            // Relies on the table being sorted with the largest first. Nine rows all get their own
            // slice, because grouping a single row would save nothing; with twelve rows the first
            // eight stand apart and the other four are added up in "overige". There are thus nine
            // slices at most, as many as there are colours.
            if (r >= kStukken && t.rijen.size() > kStukken + 1) {
                rest += aantal;
                continue;
            }
            taart->append(QStringLiteral("%1 (%2)").arg(t.rijen.at(r).at(0).toString()).arg(aantal), aantal);
        }
        if (rest > 0)
            taart->append(QStringLiteral("overige (%1)").arg(rest), rest);
        for (int i = 0; i < taart->count(); ++i) {
            taart->slices().at(i)->setBrush(kleuren[i % std::size(kleuren)]);
            taart->slices().at(i)->setLabelVisible(true);
        }
        grafiek->addSeries(taart);
        grafiek->legend()->setAlignment(Qt::AlignRight);
        break;
    }
    case Weergave::Collectie: {
        // Per kind: the items, those on loan now, those never lent.
        QStringList soortenNu;
        QList<QList<int>> getallen;
        for (const QVariantList& rij : t.rijen) {
            const QString soort = rij.at(0).toString();
            // A new group starts when the kind differs from the row before, so rows of one kind
            // must be adjacent in the table.
            if (soortenNu.isEmpty() || soortenNu.last() != soort) {
                soortenNu << soort;
                getallen << QList<int>{0, 0, 0};
            }
            // Columns 2, 3 and 5 go to places 0, 1 and 2, the order of `namen` below. Two rows of
            // one kind with 10, 4, 2 and 5, 1, 0 add up to 15, 5, 2.
            getallen.last()[0] += rij.at(2).toInt();
            getallen.last()[1] += rij.at(3).toInt();
            getallen.last()[2] += rij.at(5).toInt();
        }
        auto* reeks = new QBarSeries;
        const QStringList namen{QStringLiteral("Items"), QStringLiteral("Nu uitgeleend"),
                                QStringLiteral("Nooit uitgeleend")};
        // The figures are turned round here: a set holds one figure for all kinds, so the three
        // bars of a kind stand side by side.
        for (int i = 0; i < namen.size(); ++i) {
            auto* set = new QBarSet(namen.at(i));
            for (const QList<int>& g : getallen)
                set->append(g.at(i));
            reeks->append(set);
        }
        staven(grafiek, reeks, soortenNu, false);
        break;
    }
    case Weergave::Ontvangsten: {
        // Fines and fees stacked: the bar reaches what the month brought in.
        auto* reeks = new QStackedBarSeries;
        QStringList maanden;
        for (const QVariantList& rij : t.rijen)
            maanden << rij.at(0).toString().left(3);
        double hoogste = 1;
        for (int k = 1; k + 1 < t.koppen.size(); ++k) {
            auto* set = new QBarSet(t.koppen.at(k));
            for (const QVariantList& rij : t.rijen)
                set->append(rij.at(k).value<Statistieken::Bedrag>().waarde);
            reeks->append(set);
        }
        for (const QVariantList& rij : t.rijen)
            hoogste = std::max(hoogste, rij.last().value<Statistieken::Bedrag>().waarde);
        staven(grafiek, reeks, maanden, false);
        // staven prepares the axis for whole loans and for the largest single value. Amounts need
        // the month's total as the top, and a label format that can show a fraction such as 2.5.
        if (auto* as = qobject_cast<QValueAxis*>(grafiek->axes(Qt::Vertical).value(0))) {
            as->setRange(0, hoogste);
            as->applyNiceNumbers();
            as->setTitleText(Programma::instellingen().muntTeken());
            as->setLabelFormat(QStringLiteral("%g"));
        }
        break;
    }
    }
    grafiek->setTitle(t.titel);
    grafiek->setAnimationOptions(QChart::NoAnimation);
    grafiek->legend()->setVisible(grafiek->legend()->isVisible() && w != Weergave::MeestUitgeleend &&
                                  w != Weergave::ActiefsteLeden);
    // A pie shown earlier in this chart left the legend at the right; the other views put it back
    // at the bottom.
    if (w != Weergave::PerStatus && w != Weergave::PerGenre)
        grafiek->legend()->setAlignment(Qt::AlignBottom);
}

FrmStatistieken::FrmStatistieken(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::FrmStatistieken>())
{
    ui->setupUi(this);
    Stijl::alsTitel(ui->lblTitel);
    Stijl::alsKnop(ui->cmdAfdrukken, QStyle::SP_FileDialogDetailedView);
    Stijl::alsKnop(ui->cmdPdf, QStyle::SP_DialogSaveButton);
    Stijl::alsKnop(ui->cmdCsv, QStyle::SP_FileIcon);
    Stijl::alsKnop(ui->cmdSluiten, QStyle::SP_DialogCloseButton);
    // The tabs follow the order of weergaven(), since vernieuw uses the tab index to look up the
    // view in that list.
    for (Weergave w : weergaven())
        ui->tabWeergave->addTab(titel(w));
    ui->tabWeergave->setExpanding(false);
    ui->tblGetallen->verticalHeader()->hide();
    ui->tblGetallen->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->grafiek->setRenderHint(QPainter::Antialiasing);
    ui->verdeling->setStretchFactor(0, 1);
    ui->verdeling->setStretchFactor(1, 1);

    // The signals are connected after the tabs are added, because the first addTab already changes
    // the current tab. The figures are then loaded once, by periodeGekozen at the end.
    connect(ui->cboPeriode, &QComboBox::currentIndexChanged, this, &FrmStatistieken::periodeGekozen);
    for (QDateEdit* d : {ui->dtpVan, ui->dtpTot})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (ui->cboPeriode->currentIndex() == kZelfKiezen)
                vernieuw();
        });
    connect(ui->tabWeergave, &QTabBar::currentChanged, this, &FrmStatistieken::vernieuw);
    connect(ui->cmdAfdrukken, &QToolButton::clicked, this, &FrmStatistieken::afdrukken);
    connect(ui->cmdPdf, &QToolButton::clicked, this, &FrmStatistieken::opslaanAlsPdf);
    connect(ui->cmdCsv, &QToolButton::clicked, this, &FrmStatistieken::opslaanAlsCsv);
    connect(ui->cmdSluiten, &QToolButton::clicked, this, &QWidget::close);
    periodeGekozen();
}

// Defined here, where the Ui class is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
FrmStatistieken::~FrmStatistieken() = default;

Periode FrmStatistieken::periode() const
{
    return {ui->dtpVan->date(), ui->dtpTot->date()};
}

void FrmStatistieken::periodeGekozen()
{
    const int keuze = ui->cboPeriode->currentIndex();
    const bool zelf = keuze == kZelfKiezen;
    ui->dtpVan->setEnabled(zelf);
    ui->dtpTot->setEnabled(zelf);
    if (!zelf) {
        const Periode p = Statistieken::periode(Keuze(keuze), Klok::vandaag());
        // Both boxes change silently, so a preset leads to one refresh, the one below. On a switch
        // to own dates the boxes keep the last preset as a starting point.
        const QSignalBlocker van(ui->dtpVan), tot(ui->dtpTot);
        ui->dtpVan->setDate(p.van);
        ui->dtpTot->setDate(p.tot);
    }
    vernieuw();
}

void FrmStatistieken::vernieuw()
{
    // The tab bar gives -1 when it has no current tab; the first view is taken then.
    const Weergave w = weergaven().value(std::max(0, ui->tabWeergave->currentIndex()));
    try {
        m_tabel = Statistieken::tabel(Programma::opslag(), w, periode());
    } catch (const Fout& f) {
        // After a failed query an empty table with the view's title replaces the old one. Grid,
        // chart and output then cannot show the previous view's figures as if they belonged to
        // this one.
        m_tabel = Tabel{titel(w), {}, {}, 1};
        ToonFoutmelding(f);
    }
    QTableWidget* tabel = ui->tblGetallen;
    tabel->clear();
    tabel->setColumnCount(int(m_tabel.koppen.size()));
    tabel->setRowCount(int(m_tabel.rijen.size()));
    tabel->setHorizontalHeaderLabels(m_tabel.koppen);
    for (int r = 0; r < m_tabel.rijen.size(); ++r) {
        const QVariantList& rij = m_tabel.rijen.at(r);
        for (int k = 0; k < rij.size(); ++k) {
            auto* cel = new QTableWidgetItem(tekst(rij.at(k)));
            if (isGetal(rij.at(k)))
                cel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabel->setItem(r, k, cel);
        }
    }
    // One chart, refilled: a new one in the view each time costs more than the query of a small view.
    VulGrafiek(ui->grafiek->chart(), w, m_tabel);
}

// Serves both as the name of the print job and as the start of the proposed file names. A title
// "Per maand" would give "Statistieken - per maand".
QString FrmStatistieken::documentNaam() const
{
    return QStringLiteral("Statistieken - ") + m_tabel.titel.toLower();
}

// Draws everything on one page from top to bottom. `y` is the running position in device pixels,
// which `regel` and `rijTekst` move down after each line. Fonts are measured against `blad`,
// because screen metrics would give widths and heights for another resolution.
void FrmStatistieken::tekenPagina(QPainter& p, QPagedPaintDevice& blad)
{
    const int dpi = blad.logicalDpiY();
    const QRectF pagina = QRectF(QPointF(0, 0), blad.pageLayout().paintRectPixels(dpi).size());
    // At 1200 dpi a point is about 16.7 pixels, so a gap of 6 points takes 100.
    const double punt = dpi / 72.0; // device pixels per point
    double y = 0;
    const auto regel = [&](const QString& t, double grootte, bool vet) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(grootte);
        f.setBold(vet);
        p.setFont(f);
        const QFontMetricsF fm(f, &blad);
        // drawText with a point expects the baseline, hence the ascent; `y` itself stays at the
        // top of the line.
        p.drawText(QPointF(0, y + fm.ascent()), t);
        y += fm.height() * 1.2;
    };
    regel(Programma::instellingen().naam(), 14, true);
    regel(m_tabel.titel, 12, true);
    regel(QStringLiteral("Periode : ") + periodeTekst(periode()), 10, false);
    y += 6 * punt;
    p.drawLine(QPointF(0, y), QPointF(pagina.width(), y));
    y += 10 * punt;

    // The chart drawn afresh at a size of its own, scaled onto the page as vector graphics.
    const QRectF grafiekVak(0, y, pagina.width(), pagina.height() * 0.45);
    {
        QGraphicsScene scene;
        // The scene takes ownership of this chart and deletes it at the end of the block; the
        // chart on screen is left alone.
        QChart* grafiek = MaakGrafiek(weergaven().value(std::max(0, ui->tabWeergave->currentIndex())), m_tabel);
        scene.addItem(grafiek);
        // The same proportions as the box, since render keeps the aspect ratio and would otherwise
        // leave a strip empty. A box of 4000 by 2000 pixels gives a chart of 800 by 400, enlarged
        // five times.
        const QSizeF maat(800, 800 * grafiekVak.height() / grafiekVak.width());
        grafiek->resize(maat);
        scene.setSceneRect(QRectF(QPointF(0, 0), maat));
        scene.render(&p, grafiekVak, scene.sceneRect());
    }
    y = grafiekVak.bottom() + 14 * punt;

    // The table under it, as small as it must be to fit the page.
    const int kolommen = int(m_tabel.koppen.size());
    // After a failed query there are no columns, and the page ends with the chart.
    if (kolommen == 0)
        return;
    const int rijen = int(m_tabel.rijen.size());
    double grootte = 9;
    QFont f(QStringLiteral("Arial"));
    QList<double> breedtes;
    // Tries 9 points, then half a point less each time, until the columns fit the width and the
    // rows the height. It stops at 6 points even when the table still does not fit; the loop that
    // draws the rows then cuts it off. `f` and `breedtes` keep the values of the last round and
    // are used for the drawing.
    for (;; grootte -= 0.5) {
        f.setPointSizeF(grootte);
        const QFontMetricsF fm(f, &blad);
        QFont vet = f;
        vet.setBold(true);
        const QFontMetricsF fmVet(vet, &blad); // the headings are bold
        breedtes = QList<double>(kolommen, 0);
        for (int k = 0; k < kolommen; ++k) {
            breedtes[k] = fmVet.horizontalAdvance(m_tabel.koppen.at(k));
            for (const QVariantList& rij : m_tabel.rijen)
                breedtes[k] = std::max(breedtes[k], fm.horizontalAdvance(tekst(rij.value(k))));
        }
        double totaal = 0;
        for (double b : breedtes)
            totaal += b + 12 * punt;
        // The extra row is the heading. The 12 points between columns and the line height of 1.25
        // must match what `rijTekst` and `hoogte` use, or the fit is judged wrongly.
        if ((totaal <= pagina.width() && y + (rijen + 1) * fm.height() * 1.25 <= pagina.height()) || grootte <= 6)
            break;
    }
    const QFontMetricsF fm(f, &blad);
    const double hoogte = fm.height() * 1.25;
    const auto rijTekst = [&](const QStringList& velden, const QVariantList& waarden, bool vet) {
        QFont g = f;
        g.setBold(vet);
        p.setFont(g);
        double x = 0;
        for (int k = 0; k < kolommen; ++k) {
            const QRectF vak(x, y, breedtes[k], hoogte);
            // The headings come with no values, so their side follows getallenVanaf; a data cell
            // follows the type of its own value.
            const bool rechts = k < waarden.size() ? isGetal(waarden.at(k)) : k >= m_tabel.getallenVanaf;
            p.drawText(vak, (rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, velden.value(k));
            x += breedtes[k] + 12 * punt;
        }
        y += hoogte;
    };
    rijTekst(m_tabel.koppen, {}, true);
    for (int r = 0; r < rijen; ++r) {
        if (y + hoogte > pagina.height()) {
            p.setFont(f);
            // Row r itself is not drawn either: stopping at r = 35 of 40 rows leaves 5.
            p.drawText(QPointF(0, y + fm.ascent()),
                       QStringLiteral("... en nog %1 rij(en): zie het CSV-bestand.").arg(rijen - r));
            break;
        }
        QStringList velden;
        for (const QVariant& w : m_tabel.rijen.at(r))
            velden << tekst(w);
        rijTekst(velden, m_tabel.rijen.at(r), false);
    }
}

void FrmStatistieken::afdrukken()
{
    Printer::printWithDialog(this, documentNaam(), 1,
                             [this](QPainter& p, QPagedPaintDevice& blad, int, int) { tekenPagina(p, blad); });
}

void FrmStatistieken::opslaanAlsPdf()
{
    const QString naam = documentNaam() + QLatin1Char(' ') + Klok::vandaag().toString(Qt::ISODate) +
                         QStringLiteral(".pdf");
    BewaarAlsPdf(this, QStringLiteral("Statistiek bewaren als PDF-bestand"), QDir(documentenMap()).filePath(naam),
                 documentNaam(), [this](QPainter& p, QPagedPaintDevice& blad) { tekenPagina(p, blad); });
}

void FrmStatistieken::opslaanAlsCsv()
{
    const QString voorstel = QDir(documentenMap()).filePath(documentNaam() + QLatin1Char(' ') +
                                                                 Klok::vandaag().toString(Qt::ISODate) +
                                                                 QStringLiteral(".csv"));
    QString pad = FileDialog::saveFile(this, QStringLiteral("Tabel bewaren voor een rekenblad"), voorstel,
                                       QStringLiteral("CSV-bestanden (*.csv)"));
    if (pad.isEmpty())
        return;
    // A name typed as "cijfers" becomes "cijfers.csv", while "CIJFERS.CSV" stays as it is.
    if (!pad.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        pad += QStringLiteral(".csv");
    // Whole or not at all, as every file the program writes.
    QSaveFile bestand(pad);
    // QSaveFile writes to a temporary file and replaces the target only at commit. When opening,
    // writing or committing fails, the later steps are skipped and an existing file keeps its
    // contents.
    if (!bestand.open(QIODevice::WriteOnly) || bestand.write(alsCsv(m_tabel)) < 0 || !bestand.commit())
        MessageBox::warning(this, QStringLiteral("Niet bewaard !"),
                            QStringLiteral("Het bestand '%1' kan niet geschreven worden.")
                                .arg(QDir::toNativeSeparators(pad)));
}
