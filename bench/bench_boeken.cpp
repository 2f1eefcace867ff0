// The item browser on a catalogue of 100,000 items: opened with its record form on view and
// painted; a filter and a sort through their dialogs, with grid, counter and record form following.
// Each against the floor: SQLite reading the same rows and copying every value.
#include "catalogue/frmboeken.h"
#include "data/instellingen.h"
#include "data/programma.h"
#include "data/recordset.h"
#include "data/verbinding.h"
#include "recordtools/frmfilteren.h"
#include "recordtools/frmsorteren.h"
#include "services/stijl.h"

#include "catalogus.h"
#include "verzamelaar.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Proefcatalogus::stop;

template <typename T> T* deel(const QObject* ouder, const char* naam)
{
    T* d = ouder->findChild<T*>(QString::fromLatin1(naam));
    if (!d)
        stop(std::string("niet gevonden: ") + naam);
    return d;
}

// Lets the screen paint what changed, as the event loop would after the dialog closed.
void schilder(QWidget* scherm)
{
    QCoreApplication::processEvents();
    scherm->repaint();
}

// A dialog on the browser's set, used as staff use it: a column chosen, a text typed, its button pressed.
template <typename Dialoog>
void viaDialoog(FrmBoeken& scherm, const char* lijst, const QString& keuze, const QString& tekst,
                const char* knop)
{
    Dialoog d(&scherm.recordset(), &scherm);
    auto* cbo = deel<QComboBox>(&d, lijst);
    // By its caption, or by what it stands for: the sort list shows "Titel (aflopend)" for "[Titel] Desc".
    int i = cbo->findText(keuze);
    if (i < 0)
        i = cbo->findData(keuze);
    if (i < 0)
        stop("niet in de lijst: " + keuze.toStdString());
    cbo->setCurrentIndex(i);
    if (!tekst.isEmpty())
        deel<QLineEdit>(&d, "txtZoeken")->setText(tekst);
    deel<QToolButton>(&d, knop)->click();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Stijl::toepassen(app);

    QTemporaryDir map;
    const QString bestand = Proefcatalogus::maakProgrammaMap(map.path());
    std::printf("Catalogus maken: %d items...\n", Proefcatalogus::kItems);
    Proefcatalogus::maak(bestand);
    Verbinding& v = Programma::verbinding();
    if (!v.open(bestand))
        stop(v.openMelding().toStdString());
    Programma::instellingen().laad(v);

    FrmBoeken scherm;
    scherm.resize(1000, 620);
    scherm.show();
    schilder(&scherm);
    auto* txtNummer = deel<QLineEdit>(&scherm, "txtRecord0");
    auto* grid = deel<QTableView>(&scherm, "DataGrid1");

    Verzamelaar m;
    m.voegToe("Vloer", [&] { Proefcatalogus::leesAlles(bestand); });
    m.voegToe("Openen", [&] {
        FrmBoeken b;
        b.resize(1000, 620);
        b.show();
        schilder(&b);
        if (deel<QLineEdit>(&b, "txtRecord0")->text().isEmpty())
            stop("het formulier toont geen item");
        bewaar(b.recordset().recordCount());
    });
    m.voegToe("Filteren", [&](Stopwatch& s) {
        viaDialoog<FrmFilteren>(scherm, "cboFilteren", QStringLiteral("Titel"), QStringLiteral("kat"),
                                "cmdFilteren");
        schilder(&scherm);
        if (scherm.recordset().recordCount() == Proefcatalogus::kItems || txtNummer->text().isEmpty() ||
            grid->model()->rowCount() != scherm.recordset().recordCount())
            stop("de filter werd niet gevolgd");
        s.buiten([&] { scherm.recordset().setFilter(QString()); });
    });
    m.voegToe("Sorteren", [&](Stopwatch& s) {
        viaDialoog<FrmSorteren>(scherm, "cboSorteren", QStringLiteral("[Titel] Desc"), QString(),
                                "cmdSorteren");
        schilder(&scherm);
        if (scherm.recordset().sort().isEmpty() || txtNummer->text().isEmpty())
            stop("de sortering werd niet gevolgd");
        s.buiten([&] { scherm.recordset().setSort(QString()); });
    });
    m.meet();

    Rapport r(m, "De itembrowser op " + std::to_string(Proefcatalogus::kItems) + " items");
    r.toon("Vloer");
    r.ratio("Openen", "Vloer", 2.5);
    r.ratio("Filteren", "Vloer", 0.3);
    r.ratio("Sorteren", "Vloer", 0.5);
    r.uitleg("Vloer", "een nieuwe verbinding leest alle items met SQLite's C API en kopieert elke waarde");
    r.uitleg("Openen", "FrmBoeken gemaakt (query, grid, formulier, vernieuwen), getoond en geschilderd");
    r.uitleg("Filteren",
             "FILTEREN op Titel met 'kat'; grid, teller en formulier volgen en worden geschilderd");
    r.uitleg("Sorteren", "SORTEREN op [Titel] Desc; grid, teller en formulier volgen en worden geschilderd");
    r.druk();
    v.close();
    return 0;
}
