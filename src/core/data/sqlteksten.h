#pragma once

#include <QString>

// SQL texts the screens send. Values are '?' parameters, bound when the record set opens.
namespace Sql {

inline const QString Instellingen = QStringLiteral("SELECT * FROM tblInstellingen");
inline const QString InstellingenId1 = QStringLiteral("SELECT * FROM tblInstellingen WHERE [ID] = 1");
inline const QString Boeken = QStringLiteral("SELECT * FROM tblBoeken");
inline const QString Leden = QStringLiteral("SELECT * FROM tblLeden");
inline const QString Transacties = QStringLiteral("SELECT * FROM tblTransacties");
// How many loans of one member number are open now.
inline const QString AantalOpenVanLid = QStringLiteral(
    "SELECT COUNT(*) AS Aantal FROM tblTransacties WHERE [Lidnummer] = ? AND [Ingeleverd] = 0");

// The open loans, with the borrower's first name and surname joined into Ontlener. Every column is
// named, as the engine would otherwise name the first one "Nummer:1" after resolving the join.
// A member may be deleted while still holding items: such a loan stays on the list, with the name
// and title the loan stored when it was made.
inline const QString OpenOntleningen = QStringLiteral(
    "SELECT tblTransacties.[Nummer] AS Nummer, tblTransacties.[Lidnummer] AS Lidnummer, "
    "coalesce(tblBoeken.Titel, tblTransacties.Titel) AS Titel, "
    "coalesce(tblLeden.[Voornaam] || ' ' || tblLeden.[Naam], tblTransacties.NaamLid) AS Ontlener, "
    "tblTransacties.[UitleenDatum] AS UitleenDatum FROM tblTransacties "
    "LEFT JOIN tblBoeken ON tblBoeken.[Nummer] = tblTransacties.[Nummer] "
    "LEFT JOIN tblLeden ON tblLeden.[Lidnummer] = tblTransacties.[Lidnummer] "
    "WHERE tblTransacties.Ingeleverd = 0 ORDER BY tblTransacties.[Nummer];");

} // namespace Sql
