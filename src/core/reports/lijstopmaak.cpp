/*
 * Holds the printed layouts as data: builder functions set sizes, places, fonts and field names in
 * a LijstOpmaak, and nothing is drawn or read here. Most builders start from lijst(), which fills
 * the common part, and then change what differs for their own list; the letter and the receipt are
 * filled from the defaults instead. The public functions keep each finished layout in a local
 * static, built at the first call and handed out as a const reference, so a caller that needs
 * another text must change a copy, as Kasboek::opmaak does. The field names and the numbers of the
 * group texts have to agree with the code that supplies the rows.
 */
#include "reports/lijstopmaak.h"

namespace LijstStijl {

// Sets size, weight, underline and colour; the family stays the default of Lettertype.
Lettertype titel(const QColor& kleur)
{
    Lettertype l;
    l.punten = 9.75;
    l.vet = l.onderlijnd = true;
    l.kleur = kleur;
    return l;
}

// Leaves the size at the default 8.25 points and the colour black, so headings differ from the
// detail text only by being bold and underlined.
Lettertype kop()
{
    Lettertype l;
    l.vet = l.onderlijnd = true;
    return l;
}

} // namespace LijstStijl

namespace {

using U = Uitlijning;

// The six lists share everything but the caption, subtitle, sizes and columns. Each goes by the
// number in its first column unless the browser was sorted.
LijstOpmaak lijst(const QString& venster, const QString& titel, const QString& ondertitel, int band,
                  std::initializer_list<int> hoogten, std::vector<LijstKolom> kolommen)
{
    // What is not set below keeps the default of LijstOpmaak: a date in the report header, a page
    // footer, a width of 8910, no totals and no groups.
    LijstOpmaak o;
    o.venster = venster;
    o.titel = titel;
    o.ondertitel = ondertitel;
    o.bandBreedte = band;
    // The heights are read by position: report header, page header, detail line, page footer.
    // Exactly these four must be given, since nothing checks the length of the list.
    const auto* h = hoogten.begin();
    o.hoogteRapportKop = h[0];
    o.hoogtePaginaKop = h[1];
    o.hoogteDetail = h[2];
    o.hoogtePaginaVoet = h[3];
    o.kolommen = std::move(kolommen);
    // Read from o.kolommen because the parameter was moved from one line earlier. There must be at
    // least one column; for the items list this gives "Nummer".
    o.volgorde = o.kolommen.front().veld;
    return o;
}

// Each column is given as heading, field, left edge and width, so its right edge is the sum of the
// last two: Titel runs from 1005 to 3780 and Auteur starts at 3840, a gap of 60. The last column
// ends at 8325 + 540 = 8865, inside the band of 8910. Only Auteur may wrap; a longer title is cut
// off at its width. Heading and field may differ, as with "Jaar", which shows Jaargang.
LijstOpmaak boeken()
{
    LijstOpmaak o = lijst(QStringLiteral("  LIJST  ITEMS"), QStringLiteral("LIJST  ITEMS"), QString(), 8910,
                          {705, 315, 240, 240},
                          {{QStringLiteral("Nummer"), QStringLiteral("Nummer"), 0, 945},
                           {QStringLiteral("Titel"), QStringLiteral("Titel"), 1005, 2775},
                           {QStringLiteral("Auteur"), QStringLiteral("Auteur"), 3840, 1440, U::Links, true},
                           {QStringLiteral("Genre"), QStringLiteral("Genre"), 5340, 1290},
                           {QStringLiteral("Doelgroep"), QStringLiteral("Doelgroep"), 6690, 1080},
                           {QStringLiteral("Jaar"), QStringLiteral("Jaargang"), 7845, 420, U::Midden},
                           {QStringLiteral("Aantal"), QStringLiteral("Aantal"), 8325, 540, U::Midden}});
    o.rapportBreedte = 8940;
    o.titelLinks = 2250;
    return o;
}

// The heading is what the reader sees and the second text is the field: "Naam  lid" shows Ontlener
// and "Ontleend(e)  item(s)" shows Titel. Changing a heading is harmless to the data, while a
// changed field name must also exist in the record set.
LijstOpmaak transacties()
{
    LijstOpmaak o =
        lijst(QStringLiteral("  LIJST UITGELEENDE  BOEKEN  -  CD's  -  DVD's  -  Tijdschriften"),
              QStringLiteral("LIJST  ITEMS"), QStringLiteral("NOG UITGELEEND"), 8895, {720, 330, 300, 240},
              {{QStringLiteral("Nummer"), QStringLiteral("Nummer"), 0, 1005},
               {QStringLiteral("Lidnummer"), QStringLiteral("Lidnummer"), 1134, 1005},
               {QStringLiteral("Naam  lid"), QStringLiteral("Ontlener"), 2268, 2160, U::Links, true},
               {QStringLiteral("Ontleend(e)  item(s)"), QStringLiteral("Titel"), 4535, 3000},
               {QStringLiteral("Uitleendatum"), QStringLiteral("UitleenDatum"), 7700, 1200}});
    // The date column ends at 7700 + 1200 = 8900, just past the band's 8895, and still falls
    // within this width.
    o.rapportBreedte = 8925;
    return o;
}

// The member lists share the band's width out over their columns, the free texts the widest, and
// let what still does not fit grow downwards: an address or a name is never cut off.
LijstOpmaak leden()
{
    // Neighbouring columns are 105 apart and the last one ends exactly on the band: Naam runs from
    // 1140 to 2700, Voornaam starts at 2805, and Woonplaats ends at 7335 + 1560 = 8895. Widening
    // one column therefore means taking the same amount from another and moving the left edges
    // between them.
    return lijst(QStringLiteral("  LIJST  LEDEN  -   ADRESSEN"), QStringLiteral("LIJST  LEDEN"),
                 QStringLiteral("ADRESSEN"), 8895, {720, 315, 330, 270},
                 {{QStringLiteral("Lidnummer"), QStringLiteral("Lidnummer"), 45, 990},
                  {QStringLiteral("Naam"), QStringLiteral("Naam"), 1140, 1560, U::Links, true},
                  {QStringLiteral("Voornaam"), QStringLiteral("Voornaam"), 2805, 1290, U::Links, true},
                  {QStringLiteral("Adres"), QStringLiteral("Adres"), 4200, 2130, U::Links, true},
                  {QStringLiteral("Postcode"), QStringLiteral("Postcode"), 6435, 795, U::Links, true},
                  {QStringLiteral("Woonplaats"), QStringLiteral("Woonplaats"), 7335, 1560, U::Links, true}});
}

LijstOpmaak leden2()
{
    // Uses the same scheme as leden(): gaps of 105 and a last column that ends at 6375 + 2520 =
    // 8895. The heading "E-Mail" shows the field EMail.
    return lijst(QStringLiteral("  LIJST  LEDEN  -  BEREIKBAARHEID"), QStringLiteral("LIJST  LEDEN"),
                 QStringLiteral("BEREIKBAARHEID"), 8895, {720, 315, 315, 270},
                 {{QStringLiteral("Lidnummer"), QStringLiteral("Lidnummer"), 45, 990},
                  {QStringLiteral("Naam"), QStringLiteral("Naam"), 1140, 1500, U::Links, true},
                  {QStringLiteral("Voornaam"), QStringLiteral("Voornaam"), 2745, 1230, U::Links, true},
                  {QStringLiteral("Status"), QStringLiteral("Status"), 4080, 945, U::Links, true},
                  {QStringLiteral("Telefoon"), QStringLiteral("Telefoon"), 5130, 1140, U::Links, true},
                  {QStringLiteral("E-Mail"), QStringLiteral("EMail"), 6375, 2520, U::Links, true}});
}

// The two lists of what members still owe, with their totals line.
LijstOpmaak openstaand(const QString& venster, const QString& ondertitel, int hoogteDetail, LijstKolom bedrag,
                       int statusLinks, LijstTotaal totaal)
{
    // Voornaam ends at 3270 + 2160 = 5430, so statusLinks must not be smaller, and the amount must
    // start at or after statusLinks + 1125. For the fines that is 5535 + 1125 = 6660 with the
    // amount at 7035; for the fees 5475 + 1125 = 6600 with the amount at 6795.
    LijstOpmaak o =
        lijst(venster, QStringLiteral("LIJST  ITEMS"), ondertitel, 8895, {720, 330, hoogteDetail, 240},
              {{QStringLiteral("Lidnummer"), QStringLiteral("Lidnummer"), 0, 885},
               {QStringLiteral("Naam"), QStringLiteral("Naam"), 1110, 2160, U::Links, true},
               {QStringLiteral("Voornaam"), QStringLiteral("Voornaam"), 3270, 2160, U::Links, true},
               {QStringLiteral("Status"), QStringLiteral("Status"), statusLinks, 1125},
               std::move(bedrag)});
    // Replaces the default edges, which lie 30 to 90 twips further left; kasboek() uses the same
    // four.
    o.paginaVoet = PaginaVoet{6810, 7140, 7965, 8130};
    o.totaal = std::move(totaal);
    return o;
}

// The payments at the desk, in the order they came in, with a total per kind and over all.
LijstOpmaak kasboek()
{
    // The fields are the column names that the query in Kasboek::open gives its results, such as
    // NaamLid for the heading "Naam", so a renamed field must change in both places. The subtitle
    // stays empty here because it depends on the period; Kasboek::opmaak sets it on its copy.
    LijstOpmaak o = lijst(QStringLiteral("  KASBOEK"), QStringLiteral("KASBOEK"), QString(), 8895,
                          {720, 330, 285, 240},
                          {{QStringLiteral("Datum"), QStringLiteral("Datum"), 0, 1080},
                           {QStringLiteral("Uur"), QStringLiteral("Uur"), 1140, 600},
                           {QStringLiteral("Lidnummer"), QStringLiteral("Lidnummer"), 1830, 990},
                           {QStringLiteral("Naam"), QStringLiteral("NaamLid"), 2910, 3000, U::Links, true},
                           {QStringLiteral("Soort"), QStringLiteral("Soort"), 6000, 1200},
                           {QStringLiteral("Bedrag"), QStringLiteral("Bedrag"), 7350, 1095, U::Rechts}});
    // lijst() had put "Datum" here. That field is text with the day first, and sorted as text
    // 02-02-2026 would come before 31-01-2026.
    o.volgorde.clear(); // the query gives the order: by the time of payment
    o.paginaVoet = PaginaVoet{6810, 7140, 7965, 8130};
    // The rule runs from 5400 to 5400 + 3045 = 8445, which is also the right edge of the amounts
    // (7350 + 1095). The two zeros leave out the footer text, and "Soort" asks for a subtotal for
    // each kind before the overall total.
    o.totaal = LijstTotaal{QStringLiteral("Bedrag"), 5400, 3045, 5400, 7350, 1095, 0, 0, QStringLiteral("Soort")};
    return o;
}

} // namespace

// The enum value is the index into the array, without a range check. The entries must therefore
// stand in the order of Lijst: Boetes is 4 and picks the first openstaand() entry, Lidgeld is 5
// and picks the second. A new list needs its value and its entry at the same position.
const LijstOpmaak& Opmaak(Lijst lijst)
{
    static const LijstOpmaak lijsten[] = {
        boeken(),
        transacties(),
        leden(),
        leden2(),
        openstaand(QStringLiteral("  LIJST  OPENSTAANDE  BOETES"), QStringLiteral("OPENSTAANDE  BOETES"), 285,
                   {QStringLiteral("Openstaande boetes"), QStringLiteral("Schuld"), 7035, 1710}, 5535,
                   {QStringLiteral("Schuld"), 7035, 1140, 6150, 7050, 1095}),
        openstaand(QStringLiteral("  LIJST  OPENSTAANDE  LIDGELDEN"), QStringLiteral("OPENSTAANDE LIDGELDEN"),
                   300, {QStringLiteral("Openstaande lidgelden"), QStringLiteral("Lidgeld"), 6795, 855}, 5475,
                   {QStringLiteral("Lidgeld"), 6825, 885, 5670, 6795, 1095}),
        kasboek(),
    };
    return lijsten[int(lijst)];
}

// The receipt has one column without a heading, as wide as the page's content, and each line of
// the receipt becomes one detail line in it. Titles, band and header heights stay at their empty
// or zero defaults.
const LijstOpmaak& BonOpmaak()
{
    static const LijstOpmaak bon = [] {
        LijstOpmaak o;
        o.datum = false;
        // A LijstOpmaak starts with a page footer, so leaving it out takes an explicit reset.
        o.paginaVoet.reset();
        // With the margins of 1440 on both sides, A4 (about 11906 wide) leaves 9026 and letter
        // (12240) leaves 9360, so 9000 fits on either.
        o.rapportBreedte = 9000; // within the margins of an A4 or letter page
        // A point is 20 twips, so this is a line of 12 points for text of 10.
        o.hoogteDetail = 240;
        o.detail.familie = QStringLiteral("Liberation Mono");
        o.detail.punten = 10;
        // Must follow the setting of rapportBreedte, or the column would get the default 8910. It
        // does not grow, so a line that is too long is cut off rather than wrapped.
        o.kolommen = {{QString(), QString(), 0, o.rapportBreedte}};
        return o;
    }();
    return bon;
}

namespace {

// The default size equals that of Lettertype, so vet() without a size is the detail font in bold.
Lettertype vet(double punten = 8.25)
{
    Lettertype l;
    l.punten = punten;
    l.vet = true;
    return l;
}

Lettertype gewoon(double punten)
{
    Lettertype l;
    l.punten = punten;
    return l;
}

// Each member's late loans under a line that says who they are and how to reach them, with their
// total below; the total of all at the end.
LijstOpmaak teLaat()
{
    // The seven columns stand in the order in which TeLaatLijst::lijst() adds the values of a row:
    // item, title, kind, lending date, due date, days and fine. Change the two together.
    LijstOpmaak o = lijst(QStringLiteral("  LIJST  TE  LAAT"), QStringLiteral("LIJST  TE  LAAT"),
                          QStringLiteral("NIET TIJDIG INGELEVERD"), 8910, {720, 330, 240, 240},
                          {{QStringLiteral("Nummer"), QStringLiteral("Nummer"), 0, 1000},
                           {QStringLiteral("Titel"), QStringLiteral("Titel"), 1060, 2600},
                           {QStringLiteral("Aard"), QStringLiteral("Aard"), 3720, 840},
                           {QStringLiteral("Uitgeleend"), QStringLiteral("UitleenDatum"), 4620, 1020},
                           {QStringLiteral("Terug op"), QStringLiteral("DatumTerug"), 5700, 1020},
                           {QStringLiteral("Dagen"), QStringLiteral("Dagen"), 6780, 700, U::Rechts},
                           {QStringLiteral("Boete"), QStringLiteral("Boete"), 7560, 1350}});
    // The rule runs from 5700 to 8910, the right edge of the Boete column. The last two numbers
    // give the count of late items the space from 0 to 5600, so that it ends before the rule
    // begins.
    o.totaal = LijstTotaal{QStringLiteral("Boete"), 5700, 3210, 6660, 7560, 1350, 0, 5600};
    GroepOpmaak g;
    // The first number of each field picks one of the texts TeLaatLijst::lijst() gives a group: 0
    // to 3 are number, name, status and phone, placed at 90 from the top of the band. The name
    // starts at 1060 and the status at 4620, in line with the Titel and Uitgeleend columns below.
    g.kop.push_back({390,
                     {{0, 0, 90, 1000, vet()},
                      {1, 1060, 90, 3500, vet()},
                      {2, 4620, 90, 1400, vet()},
                      {3, 6100, 90, 2810, vet()}}});
    // Text 4 is the label with the number of items, right-aligned so that it ends at 3720 + 3680 =
    // 7400, just before the amount (text 5) at 7560. The rule has the same place as the one above
    // the grand total.
    g.voet.push_back({330, {{4, 3720, 45, 3680, vet(), U::Rechts}, {5, 7560, 45, 1350, vet()}}, 5700, 3210});
    o.groep = std::move(g);
    return o;
}

// A letter a member: the library's name and address, the member's name and address where a window
// envelope shows it, the place and date, the subject, the text up to the items, the items with their
// total, and the rest of the text. No list headers or page numbers: each letter is a page of its own.
LijstOpmaak brief()
{
    // Filled without lijst(), so volgorde stays empty and no number column is named to order the
    // loans by.
    LijstOpmaak o;
    o.venster = QStringLiteral("  HERINNERINGEN");
    o.datum = false;
    o.paginaVoet.reset();
    o.bandBreedte = 8910;
    // This band with the column headings comes under each letter's own head, through kolomKoppen
    // below, and not at the top of the page.
    o.hoogtePaginaKop = 360;
    o.hoogteDetail = 280;
    o.detail = gewoon(10);
    // Five columns, in the order in which TeLaatLijst::brieven() adds the values of a row.
    o.kolommen = {{QStringLiteral("Nummer"), QStringLiteral("Nummer"), 0, 1150},
                  {QStringLiteral("Titel"), QStringLiteral("Titel"), 1220, 4000},
                  {QStringLiteral("Terug op"), QStringLiteral("DatumTerug"), 5300, 1150},
                  {QStringLiteral("Dagen"), QStringLiteral("Dagen"), 6500, 700, U::Rechts},
                  {QStringLiteral("Boete"), QStringLiteral("Boete"), 7500, 1410}};
    GroepOpmaak g;
    g.kolomKoppen = true;
    g.nieuwePagina = true;
    // The texts are numbered as brieven() passes them: 0 the library's name, 1 its address lines,
    // 2 the member's address, 3 place and date, 4 the subject, 5 the text before the table. The
    // heights are minimums: the address starts 1500 below the margin as long as the letterhead
    // fits its band, and moves down with it when the letterhead grows.
    g.kop = {{1500, {{0, 0, 0, 5000, vet(13), U::Links, true}, {1, 0, 380, 5000, gewoon(9), U::Links, true}}},
             {1700, {{2, 4700, 0, 4210, gewoon(10.5), U::Links, true}}},
             {600, {{3, 0, 0, 8910, gewoon(10), U::Links, true}}},
             {500, {{4, 0, 0, 8910, vet(10.5), U::Links, true}}},
             {360, {{5, 0, 0, 8910, gewoon(10), U::Links, true}}}};
    // Texts 6 and 7 are the label and the member's total; the label ends at 7200, the right edge
    // of the Dagen column, and the amount takes the place of the Boete column. Text 8, the rest of
    // the letter, follows in a band of its own that grows with it.
    g.voet = {{500, {{6, 5300, 60, 1900, vet(10), U::Rechts}, {7, 7500, 60, 1410, vet(10)}}, 5300, 3610},
              {360, {{8, 0, 120, 8910, gewoon(10), U::Links, true}}}};
    o.groep = std::move(g);
    return o;
}

} // namespace

// Built once, at the first call; the reference stays valid until the program ends.
const LijstOpmaak& TeLaatOpmaak()
{
    static const LijstOpmaak o = teLaat();
    return o;
}

const LijstOpmaak& BriefOpmaak()
{
    static const LijstOpmaak o = brief();
    return o;
}
