#pragma once

#include "data/verwijderen.h"

#include <QtGlobal>

class Verbinding;

// The catalogue engine: every write to tblBoeken goes through here.
class Catalogus {
public:
    explicit Catalogus(Verbinding& v);

    // Deleting an item.
    // Removes the item row only: its old loans in tblTransacties stay. An item that the file holds
    // as lent is refused (Verwijdering::Geweigerd).
    Verwijdering verwijder(qint64 rowid);

private:
    Verbinding& m_v;
};
