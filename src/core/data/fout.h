#pragma once

#include <QString>
#include <stdexcept>

// A failure with a number and a Dutch description, as the shared error box shows it.
// The numbers follow the old database engine where screens react to a particular one.
enum FoutNummer : int {
    FoutGeenVerbinding = 3709,    // the connection is not open
    FoutDatabase = 3000,          // the engine refused a statement
    FoutTypeConflict = 3464,      // a value does not fit the column's type
    FoutKolomNietGevonden = 3265, // no column of that name or position
    FoutGeenHuidigRecord = 3021,  // BOF or EOF, or the row is gone
    FoutAlleenLezen = 3251,       // the record set cannot be changed
    FoutOngeldigArgument = 3001,  // a sort or criterion text that cannot be read
    FoutTransactie = 3246,        // a transaction begun twice, or ended without one
};

class Fout : public std::runtime_error {
public:
    Fout(int nummer, const QString& omschrijving)
        : std::runtime_error(omschrijving.toStdString()), m_nummer(nummer), m_omschrijving(omschrijving)
    {
    }
    int nummer() const { return m_nummer; }
    QString omschrijving() const { return m_omschrijving; }

private:
    int m_nummer;
    QString m_omschrijving;
};
