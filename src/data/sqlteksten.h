#pragma once

#include <QString>

// SQL texts the screens send. Values are '?' parameters, bound when the record set opens.
namespace Sql {

inline const QString Instellingen = QStringLiteral("SELECT * FROM tblInstellingen");
inline const QString InstellingenId1 = QStringLiteral("SELECT * FROM tblInstellingen WHERE [ID] = 1");
inline const QString Boeken = QStringLiteral("SELECT * FROM tblBoeken");
inline const QString Leden = QStringLiteral("SELECT * FROM tblLeden");
inline const QString Transacties = QStringLiteral("SELECT * FROM tblTransacties");

// The open loans, with the borrower's first name and surname joined into Ontlener.
inline const QString OpenOntleningen =
    QStringLiteral("SELECT tblTransacties.[Nummer], tblTransacties.[Lidnummer], tblBoeken.Titel, [Voornaam] "
                   "|| ' ' || [Naam] AS "
                   "Ontlener, tblTransacties.[UitleenDatum] FROM tblLeden INNER JOIN (tblBoeken INNER JOIN "
                   "tblTransacties ON "
                   "tblBoeken.[Nummer] = tblTransacties.[Nummer]) ON tblLeden.[Lidnummer] = "
                   "tblTransacties.[Lidnummer] Where "
                   "(((tblTransacties.Ingeleverd) = False)) ORDER BY tblTransacties.[Nummer];");

} // namespace Sql
