#pragma once

#include "reports/lijstopmaak.h"

#include <QDate>
#include <QRectF>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class Recordset;

// The rows a list prints, as texts, read once when the list is made: the list keeps showing and
// printing what it was given, whatever later happens to the record set or the screen that owns it.
class LijstGegevens {
public:
    // The layout's columns of every row the record set shows now, in its order, or by the layout's
    // number column when the record set has no sort. Values in their plain text form, empty for
    // none. Throws Fout when the record set lacks one of the columns.
    static LijstGegevens uit(const Recordset& gegevens, const LijstOpmaak& opmaak);
    // One text a row, for the layout's single column (a receipt).
    static LijstGegevens uitRegels(const QStringList& regels);

    // Rows made one by one, in groups when nieuweGroep is called: each row `kolommen` texts.
    LijstGegevens() = default;
    explicit LijstGegevens(int kolommen) : m_kolommen(kolommen) {}
    // The rows added next belong to a new group with these texts (for its head and foot bands). A
    // group that gets no rows is not drawn.
    void nieuweGroep(QStringList teksten);
    void voegToe(std::initializer_list<QString> cellen, double bedrag = 0); // bedrag adds to totaal()
    void zetVoetTekst(const QString& tekst) { m_voetTekst = tekst; }

    int rijen() const { return m_kolommen ? int(m_cellen.size()) / m_kolommen : 0; }
    const QString& tekst(int rij, int kolom) const { return m_teksten[tekstNummer(rij, kolom)]; }
    // Cells with the same number hold the same text (a text that comes back is kept once); what is
    // worked out from a text can be kept by its number, below aantalTeksten().
    std::uint32_t tekstNummer(int rij, int kolom) const
    {
        return m_cellen[std::size_t(rij * m_kolommen + kolom)];
    }
    std::size_t aantalTeksten() const { return m_teksten.size(); }
    double totaal() const { return m_totaal; } // the sum of the layout's totals column
    // With the totals line's `per`: each value of that column and the sum of its rows.
    const std::vector<std::pair<QString, double>>& totalenPer() const { return m_totalenPer; }
    const QString& voetTekst() const { return m_voetTekst; }

    int groepen() const { return int(m_groepen.size()); }
    int eersteRij(int groep) const { return m_groepen[std::size_t(groep)].eersteRij; }
    int eindRij(int groep) const; // one past the group's last row
    QString groepTekst(int groep, int tekst) const
    {
        return m_groepen[std::size_t(groep)].teksten.value(tekst);
    }
    int groepVan(int rij) const; // the group a row is in; -1 without groups

private:
    struct Groep {
        int eersteRij = 0;
        QStringList teksten;
    };
    std::uint32_t nieuweTekst(QString tekst);

    int m_kolommen = 0;
    std::vector<std::uint32_t> m_cellen; // each cell's text, by its place in m_teksten
    std::vector<QString> m_teksten;
    double m_totaal = 0;
    std::vector<std::pair<QString, double>> m_totalenPer;
    std::vector<Groep> m_groepen;
    QString m_voetTekst;
};

// Draws a banded list on any paint device: report header on the first page, page header with the grey
// band and the headings on every page, a detail line per row, the page footer "blz. N / M" and the
// report footer after the last row. Twips become device pixels at the device's resolution. The pages
// are laid out in a first pass (so M is known on page 1) that keeps where each page starts and every
// row's height; a page is then drawn alone, without the pages before it.
class BandRapport {
public:
    BandRapport(const LijstOpmaak& opmaak, LijstGegevens gegevens, const QDate& datum);
    BandRapport(BandRapport&&) noexcept;
    ~BandRapport();

    // Pages `van` to `tot` (1-based, both included; 0 = from the first, to the last) on a printer or
    // PDF writer, with a new page between them. The page's content lies at one inch from the paper's
    // edges whatever margins the device keeps. False when the painter cannot draw.
    bool teken(QPainter& p, QPagedPaintDevice& apparaat, int van = 0, int tot = 0) const;

    // One page (1-based) on any device; `blad` is the whole sheet in the painter's coordinates. With
    // `maat`, the page is laid out and its texts measured at that device's resolution (a printer's),
    // `blad` is in its pixels and the painter's transform takes them to its own device (a preview).
    void tekenPagina(QPainter& p, const QRectF& blad, int pagina, const QPaintDevice* maat = nullptr) const;
    int aantalPaginas(const QPaintDevice& apparaat, const QRectF& blad) const;

    const LijstOpmaak& opmaak() const { return m_opmaak; }
    const LijstGegevens& gegevens() const { return m_gegevens; }

    struct Schrift; // a font on one resolution, its metrics and the widths of the texts it measured

private:
    struct Pagina {
        int eersteRij = 0, eindRij = 0; // rows [eerste, eind)
        bool rapportVoet = false;
    };
    struct Indeling {
        int dpiX = 0, dpiY = 0;
        QSizeF blad;
        std::vector<Pagina> paginas;
        std::vector<double> hoogten;        // of every row, in pixels
        std::vector<std::uint8_t> gegroeid; // every row: a bit for each column whose text wraps
        std::vector<double> koppen, voeten; // every group: the height of its head and foot bands
    };
    double bandHoogte(const GroepBand& band, int groep, const QPaintDevice& apparaat) const;
    double tekenBand(QPainter& p, const GroepBand& band, int groep, const QPaintDevice& apparaat,
                     double links, double y) const;
    double tekenKoppen(QPainter& p, const QPaintDevice& apparaat, double links, double y) const;
    const Indeling& indeling(const QPaintDevice& apparaat, const QRectF& blad) const;
    Schrift& schrift(const Lettertype& l, const QPaintDevice& apparaat) const;

    LijstOpmaak m_opmaak;
    LijstGegevens m_gegevens;
    QDate m_datum;
    mutable Indeling m_indeling; // of the last device drawn on
    mutable std::vector<std::unique_ptr<Schrift>> m_schriften;
};
