#pragma once

#include "data/verbinding.h"

// One transaction for the length of a scope: it rolls back when the scope is left without commit(),
// also when a failure is thrown. Record sets that wrote in it then reload what the file holds.
class Transactie {
public:
    explicit Transactie(Verbinding& v) : m_v(v) { m_v.beginTrans(); }
    ~Transactie()
    {
        if (m_open && m_v.inTransactie()) {
            try {
                m_v.rollbackTrans();
            } catch (...) {
                // A rollback that fails leaves the engine to end the transaction itself.
            }
        }
    }
    Transactie(const Transactie&) = delete;
    Transactie& operator=(const Transactie&) = delete;

    void commit()
    {
        m_v.commitTrans();
        m_open = false;
    }

private:
    Verbinding& m_v;
    bool m_open = true;
};
