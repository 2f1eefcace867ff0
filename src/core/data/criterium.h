#pragma once

#include "data/rijen.h"

#include <QString>
#include <string>
#include <vector>

// One criterion of a filter or a search, read once and then tested against rows:
//   [Titel] like *kat*     the text contains kat, letter case ignored
//   Aantal like 3          equals a number (or a text, or True/False)
//   InvoerDatum like #01/01/2006#   equals a date
//   [Schuld] > 0, Nummer = 'ABCD-0001', ...
//   [Lidgeld] > 0 AND [Betaald2] like 0     both criteria hold
//   [Schuld] > 0 OR [Lidgeld] > 0           either holds; AND binds first, and there are no brackets
// AND and OR join criteria only where every part reads as a criterion of its own: a searched text
// such as "[Titel] like *kat and hond*" stays one criterion.
// Numbers and yes/no values are read with Omzetten::leesGetal and Omzetten::leesJaNee; a yes/no
// column holding any nonzero value counts as yes (-1).
// Throws Fout with FoutKolomNietGevonden for an unknown column and FoutTypeConflict when the
// value does not fit the column's type; other unreadable texts give FoutOngeldigArgument.
class Criterium {
public:
    static Criterium ontleed(const QString& tekst, const std::vector<Kolom>& kolommen);

    bool past(const Rijen& rijen, std::uint32_t rij) const;
    int kolom() const { return m_kolom; }

private:
    enum class Op {
        Bevat,
        BegintMet,
        EindigtMet,
        Gelijk,
        NietGelijk,
        Kleiner,
        KleinerGelijk,
        Groter,
        GroterGelijk
    };
    enum class Vorm { Tekst, Getal, JaNee, Datum };

    static Criterium ontleedEn(const QString& tekst, const std::vector<Kolom>& kolommen);
    static Criterium ontleedEen(const QString& tekst, const std::vector<Kolom>& kolommen);
    bool vergelijk(int verschil) const;
    bool pastTekst(std::string_view hooi) const;

    int m_kolom = -1;
    Op m_op = Op::Gelijk;
    Vorm m_vorm = Vorm::Tekst;
    std::string m_naald; // UTF-8; lower-cased when ASCII
    bool m_naaldAscii = true;
    QString m_naaldTekst; // for texts outside ASCII
    double m_getal = 0;
    std::vector<Criterium> m_en; // the parts of an AND; empty for one criterion
    std::vector<Criterium> m_of; // the parts of an OR, each one criterion or an AND
};
