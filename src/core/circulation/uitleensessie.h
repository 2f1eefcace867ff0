#pragma once

#include "circulation/balie.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <optional>

class Instellingen;
class Opslag;

// What the lending desk is doing now: the member chosen, the item chosen, the limit, the fee and
// the receipt of a fee just paid. A screen shows these and passes on what staff chose; every
// figure comes from here, read from the file when it was chosen or changed.
class UitleenSessie : public QObject {
    Q_OBJECT
public:
    UitleenSessie(Opslag& opslag, const Instellingen& instellingen, QObject* parent = nullptr);

    const std::optional<Balie::Lid>& lid() const { return m_lid; }
    const std::optional<Balie::Item>& item() const { return m_item; }

    // The member's fee as a status word ("Nog niet betaald", "Te vernieuwen", "in orde"); empty
    // without a member. Payable: one of the first two.
    QString lidgeldWoord() const;
    bool lidgeldTeBetalen() const;

    int maximum() const;         // items a member may have on loan, as the settings hold it now
    bool maximumBereikt() const; // the member chosen has that many
    QDate datumOntlenen() const;
    QDate datumInleveren() const; // today + the loan period

    // The picker's identity of the row chosen; the member or item is read from the file.
    // Choosing a member empties the item.
    Uitkomst<Gedaan> kiesLid(qint64 id);
    Uitkomst<Gedaan> kiesItem(qint64 id);
    void wis();     // member and item
    void wisItem(); // the item only

    // Lends the item chosen to the member chosen. Afterwards the member's count is the file's and
    // the item is empty, also when the item turned out to be on loan already.
    Uitkomst<Balie::Uitlening> leen();

    // The member's fee is received; the receipt's lines are then bonRegels().
    Uitkomst<Balie::LidgeldBetaling> betaalLidgeld();
    const QStringList& bonRegels() const { return m_bon; }

    // Leaving the desk, in any way, while the member chosen still has a fee to pay.
    bool herinneringBijSluiten() const { return lidgeldTeBetalen(); }

signals:
    void lidGewijzigd();
    void itemGewijzigd();

private:
    Balie balie() const;

    Opslag& m_o;
    const Instellingen& m_inst;
    std::optional<Balie::Lid> m_lid;
    std::optional<Balie::Item> m_item;
    QStringList m_bon;
};
