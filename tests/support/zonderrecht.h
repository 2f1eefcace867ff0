#pragma once

#include <QFileDevice>
#include <QString>

// Takes away this process's right to read or to write a folder or a file for as long as it lives,
// so that the system itself refuses: the permission bits go, and a process running as root (tests
// in containers and CI do) also lays down, on this thread, the capabilities that let root pass anyway.
class ZonderRecht {
public:
    enum Recht { Lezen, Schrijven };
    ZonderRecht(const QString& pad, Recht recht);
    ~ZonderRecht();
    ZonderRecht(const ZonderRecht&) = delete;
    ZonderRecht& operator=(const ZonderRecht&) = delete;

    // A real attempt is refused; a test that relies on it checks this first.
    bool geweigerd() const;

private:
    QString m_pad;
    Recht m_recht;
    QFileDevice::Permissions m_bits;
    unsigned m_afgelegd = 0; // capabilities laid down, to raise again
};
