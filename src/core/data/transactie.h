#pragma once

#include "data/fout.h"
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

// Runs one step in its own transaction: committed when the step's result says it succeeded, rolled
// back when it refuses or the file fails. A failure of the file comes back as `alsFout` makes it.
template <typename Stap, typename AlsFout>
auto inEenTransactie(Verbinding& v, Stap stap, AlsFout alsFout) -> decltype(stap())
{
    try {
        Transactie t(v);
        auto uitkomst = stap();
        if (uitkomst)
            t.commit();
        return uitkomst;
    } catch (const Fout& f) {
        return alsFout(f);
    }
}
