#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

// The printed lists as data: every size and place in twips (1440 to the inch), measured from the
// top left corner of its band inside the page margins. The renderer (bandrapport.h) draws them all.

enum class Lijst { Boeken, Transacties, Leden, Leden2, Boetes, Lidgeld, Kasboek };

enum class Uitlijning { Links, Midden, Rechts };

struct LijstKolom {
    QString kop;  // heading in the page header
    QString veld; // column of the record set
    int links = 0, breedte = 0;
    Uitlijning uitlijning = Uitlijning::Links;
    bool groeit = false; // a longer text wraps and makes its line taller instead of being cut off
};

struct Lettertype {
    QString familie = QStringLiteral("Liberation Sans");
    double punten = 8.25;
    bool vet = false, onderlijnd = false;
    QColor kleur = Qt::black;
};

// The report footer's totals line: a rule, the label "Totaal :" and the sum of one column. With
// `per`, a line "Totaal <value> :" for every value of that column comes first, in the order the
// values first appear (the cash book's total of fines and of fees); with `tekstBreedte`, the rows'
// own footer text (LijstGegevens::voetTekst) on the left of the last line.
struct LijstTotaal {
    QString veld;
    int lijnLinks = 0, lijnBreedte = 0;
    int labelLinks = 0;
    int waardeLinks = 0, waardeBreedte = 0;
    int tekstLinks = 0, tekstBreedte = 0;
    QString per;
};

// One of a group's texts (LijstGegevens::groepTekst) at its place in a group band.
struct GroepVeld {
    int tekst = 0; // which of the group's texts
    int links = 0, boven = 0, breedte = 0;
    Lettertype letter;
    Uitlijning uitlijning = Uitlijning::Links;
    bool groeit = false; // wraps, and keeps the text's own line breaks, making the band taller
};

// A band drawn once for a group, before its first row (a head) or after its last (a foot): at least
// `hoogte` high, taller when a growing field needs it; `lijnBreedte`: a rule along its top.
struct GroepBand {
    int hoogte = 0;
    std::vector<GroepVeld> velden;
    int lijnLinks = 0, lijnBreedte = 0;
};

// Rows in groups (a member and their loans): head bands above a group's rows, foot bands below them.
// A head stays on the page of the group's first row and a foot on the page of its last.
struct GroepOpmaak {
    std::vector<GroepBand> kop, voet;
    bool kolomKoppen = false;  // the headings band under each group's head instead of atop each page
    bool nieuwePagina = false; // every group begins a page (a letter)
};

// Left edges in the page footer: "blz.", the page number (right-aligned in its box), "/" and the total.
struct PaginaVoet {
    int blz = 6780, nummer = 7080, streep = 7905, totaal = 8040;
};

struct LijstOpmaak {
    QString venster;           // caption of the preview window
    QString titel, ondertitel; // empty: none
    int titelLinks = 2268, ondertitelLinks = 2268;
    int rapportBreedte = 8910; // width of the page's content
    int bandBreedte = 0;       // the grey band behind the headings; 0: none
    int hoogteRapportKop = 0, hoogtePaginaKop = 0, hoogteDetail = 0, hoogtePaginaVoet = 0;
    bool datum = true; // "Datum :" and the date in the report header
    std::optional<PaginaVoet> paginaVoet = PaginaVoet{};
    std::vector<LijstKolom> kolommen;
    QString volgorde; // the number column the rows go by when the record set has no sort of its own
    std::optional<LijstTotaal> totaal;
    Lettertype detail; // detail fields, the date, the page footer, the total value
    std::optional<GroepOpmaak> groep;
};

// The lists. The cash book's subtitle names its period: the caller fills it in on a copy.
const LijstOpmaak& Opmaak(Lijst lijst);

// The overdue loans, grouped by member, and the reminder letters, one member a page.
const LijstOpmaak& TeLaatOpmaak();
const LijstOpmaak& BriefOpmaak();

// A receipt: its lines, one a detail line, in a fixed-width font so that the lines' blanks line up;
// no headers, no footers.
const LijstOpmaak& BonOpmaak();

// Sizes and colours the lists share.
namespace LijstStijl {
inline constexpr int kMarge = 1440; // on all four sides
inline const QColor kBand(238, 238, 238);
inline const QColor kTitel(0, 0, 128);
inline const QColor kOndertitel(128, 0, 0);
Lettertype titel(const QColor& kleur);
Lettertype kop(); // column headings and "Totaal :"
} // namespace LijstStijl
