#pragma once

// Times the contenders of a benchmark in turns, round after round, and keeps the median of each one's
// process CPU time. A step timed once after another one is at the mercy of whatever else the machine
// does at that moment; taken in turns, every contender meets the same load, and the median drops the
// rounds in which something else took the processor. Wall time is kept beside it for steps that wait
// on the disk (a commit), which CPU time does not see.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// Keeps the compiler from dropping work whose result is not used.
template <typename T> inline void bewaar(const T& waarde)
{
    asm volatile("" : : "r,m"(waarde) : "memory");
}

// The clock of one sample. A step runs what must not count (set-up, putting things back) in buiten().
class Stopwatch {
public:
    void start()
    {
        m_cpu = m_wand = 0;
        m_loopt = false;
        verder();
    }
    void stop()
    {
        if (!m_loopt)
            return;
        m_cpu += nu(CLOCK_PROCESS_CPUTIME_ID) - m_cpuVanaf;
        m_wand += nu(CLOCK_MONOTONIC) - m_wandVanaf;
        m_loopt = false;
    }
    template <typename F> void buiten(F&& f)
    {
        stop();
        f();
        verder();
    }
    double cpuMs() const { return m_cpu * 1e3; }
    double wandMs() const { return m_wand * 1e3; }

private:
    static double nu(clockid_t klok)
    {
        timespec t{};
        clock_gettime(klok, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    void verder()
    {
        m_cpuVanaf = nu(CLOCK_PROCESS_CPUTIME_ID);
        m_wandVanaf = nu(CLOCK_MONOTONIC);
        m_loopt = true;
    }
    double m_cpu = 0, m_wand = 0, m_cpuVanaf = 0, m_wandVanaf = 0;
    bool m_loopt = false;
};

class Verzamelaar {
public:
    struct Meting {
        double cpuMs = 0;  // median over the rounds, per run of the step
        double wandMs = 0; // the same for wall time
        double laagMs = 0; // the fastest and slowest round (CPU), to show how steady it was
        double hoogMs = 0;
        int herhalingen = 1; // runs per sample
    };

    explicit Verzamelaar(int ronden = 7, double minimumMs = 100) : m_ronden(ronden), m_minimumMs(minimumMs) {}

    // One run of a step. Short steps are run several times per sample, so that a sample lasts at
    // least the minimum; the count is chosen once, from a first run that also warms the caches.
    void voegToe(const std::string& naam, std::function<void(Stopwatch&)> stap)
    {
        m_deelnemers.push_back({naam, std::move(stap)});
    }
    void voegToe(const std::string& naam, std::function<void()> stap)
    {
        voegToe(naam, std::function<void(Stopwatch&)>([stap = std::move(stap)](Stopwatch&) { stap(); }));
    }

    void meet()
    {
        const std::size_t n = m_deelnemers.size();
        std::vector<int> herhalingen(n, 1);
        for (std::size_t i = 0; i < n; ++i) {
            Stopwatch s;
            s.start();
            m_deelnemers[i].stap(s);
            s.stop();
            const double ms = std::max(s.cpuMs(), 1e-3);
            herhalingen[i] = ms >= m_minimumMs ? 1 : int(std::ceil(m_minimumMs / ms));
        }
        std::vector<std::vector<std::pair<double, double>>> monsters(n);
        for (int r = 0; r < m_ronden; ++r) {
            if (isatty(2))
                std::fprintf(stderr, "\rronde %d van %d", r + 1, m_ronden);
            // Each round starts one further along, so that no contender is always the first or the last.
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t i = (k + std::size_t(r)) % n;
                Stopwatch s;
                s.start();
                for (int h = 0; h < herhalingen[i]; ++h)
                    m_deelnemers[i].stap(s);
                s.stop();
                monsters[i].emplace_back(s.cpuMs() / herhalingen[i], s.wandMs() / herhalingen[i]);
            }
        }
        if (isatty(2))
            std::fprintf(stderr, "\n");
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<double> cpu, wand;
            for (const auto& [c, w] : monsters[i]) {
                cpu.push_back(c);
                wand.push_back(w);
            }
            Meting m;
            m.cpuMs = mediaan(cpu);
            m.wandMs = mediaan(wand);
            m.laagMs = *std::min_element(cpu.begin(), cpu.end());
            m.hoogMs = *std::max_element(cpu.begin(), cpu.end());
            m.herhalingen = herhalingen[i];
            m_metingen[m_deelnemers[i].naam] = m;
        }
    }

    const Meting& operator[](const std::string& naam) const { return m_metingen.at(naam); }
    int ronden() const { return m_ronden; }

private:
    static double mediaan(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const std::size_t h = v.size() / 2;
        return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
    }

    struct Deelnemer {
        std::string naam;
        std::function<void(Stopwatch&)> stap;
    };
    int m_ronden;
    double m_minimumMs;
    std::vector<Deelnemer> m_deelnemers;
    std::map<std::string, Meting> m_metingen;
};

// The table every benchmark prints: a step, its median times, what it is held against, the ratio of
// the CPU times, the target and whether it is met. A missed target is marked, never a failed run.
class Rapport {
public:
    Rapport(const Verzamelaar& metingen, std::string titel) : m_m(metingen), m_titel(std::move(titel)) {}

    // A contender shown for reference, without a target.
    void toon(const std::string& stap) { m_regels.push_back(regel(stap)); }
    // Our step against another contender of the same rounds; doel 0: the ratio is only shown.
    void ratio(const std::string& stap, const std::string& tegen, double doel)
    {
        vergelijk(stap, tegen, doel, false);
    }
    // The same on wall time, for a step that waits on another process (a database server): the
    // work done there is not in this process's CPU time. The row says "(wand)" after `tegen`.
    void ratioWand(const std::string& stap, const std::string& tegen, double doel)
    {
        vergelijk(stap, tegen, doel, true);
    }
    // A step with a limit in milliseconds, judged on the median CPU time; its ratio to `tegen` is shown.
    void absoluut(const std::string& stap, double doelMs, const std::string& tegen = {})
    {
        Regel r = regel(stap);
        if (!tegen.empty()) {
            r.tegen = tegen;
            r.ratio = getal(m_m[stap].cpuMs / m_m[tegen].cpuMs);
        }
        r.doel = "< " + tijd(doelMs);
        r.gehaald = m_m[stap].cpuMs < doelMs;
        m_gemist += !r.gehaald;
        m_regels.push_back(r);
    }
    // Something other than a time (memory), with its own units.
    void vrij(const std::string& stap, const std::string& waarde, const std::string& tegen, double x,
              double doel)
    {
        m_regels.push_back({stap, waarde, "", "", tegen, getal(x), "<= " + getal(doel), x <= doel ? 1 : 0});
        m_gemist += x > doel;
    }
    // What a name in the table stands for, printed below it.
    void uitleg(const std::string& naam, const std::string& tekst) { m_uitleg.emplace_back(naam, tekst); }

    void druk() const
    {
        const std::vector<std::string> kop = {"stap",  "CPU",   "wand", "spreiding",
                                              "tegen", "ratio", "doel", ""};
        std::vector<std::vector<std::string>> rijen;
        for (const auto& r : m_regels)
            rijen.push_back({r.stap, r.cpu, r.wand, r.spreiding, r.tegen, r.ratio, r.doel,
                             r.gehaald < 0 ? "" : (r.gehaald ? "gehaald" : "NIET GEHAALD")});
        std::vector<std::size_t> breedte(kop.size());
        for (std::size_t k = 0; k < kop.size(); ++k) {
            breedte[k] = kop[k].size();
            for (const auto& r : rijen)
                breedte[k] = std::max(breedte[k], r[k].size());
        }
        std::printf(
            "\n%s\n"
            "Mediaan van %d ronden, de deelnemers om beurten. CPU: procestijd per keer; wand: verstreken\n"
            "tijd; spreiding: snelste en traagste ronde (CPU) tegen de mediaan, xN keer per meting;\n"
            "ratio: CPU tegen CPU, of wand tegen wand waar \"(wand)\" achter de tegenstander staat.\n\n",
            m_titel.c_str(), m_m.ronden());
        const auto lijn = [&](const std::vector<std::string>& r) {
            std::string uit;
            for (std::size_t k = 0; k < r.size(); ++k) {
                // Times and ratios right-aligned, texts left-aligned.
                const bool rechts = k == 1 || k == 2 || k == 5;
                const std::string vulling(breedte[k] - r[k].size(), ' ');
                uit += (rechts ? vulling + r[k] : r[k] + vulling) + "  ";
            }
            while (!uit.empty() && uit.back() == ' ')
                uit.pop_back();
            std::printf("%s\n", uit.c_str());
        };
        lijn(kop);
        std::size_t totaal = 0;
        for (std::size_t b : breedte)
            totaal += b + 2;
        std::printf("%s\n", std::string(totaal - 2, '-').c_str());
        for (const auto& r : rijen)
            lijn(r);
        std::printf("\n%s\n", m_gemist ? (std::to_string(m_gemist) + " doel(en) niet gehaald.").c_str()
                                       : "Alle doelen gehaald.");
        for (const auto& [naam, tekst] : m_uitleg)
            std::printf("  %s: %s\n", naam.c_str(), tekst.c_str());
    }

private:
    void vergelijk(const std::string& stap, const std::string& tegen, double doel, bool wand)
    {
        Regel r = regel(stap);
        const double x = wand ? m_m[stap].wandMs / m_m[tegen].wandMs : m_m[stap].cpuMs / m_m[tegen].cpuMs;
        r.tegen = wand ? tegen + " (wand)" : tegen;
        r.ratio = getal(x);
        if (doel > 0) {
            r.doel = "<= " + getal(doel);
            r.gehaald = x <= doel;
            m_gemist += x > doel;
        }
        m_regels.push_back(r);
    }

    struct Regel {
        std::string stap, cpu, wand, spreiding, tegen, ratio, doel;
        int gehaald = -1; // -1: no target
    };
    Regel regel(const std::string& stap) const
    {
        const auto& m = m_m[stap];
        Regel r;
        r.stap = stap;
        r.cpu = tijd(m.cpuMs);
        r.wand = tijd(m.wandMs);
        r.spreiding = spreiding(m);
        return r;
    }
    static std::string tijd(double ms)
    {
        char b[32];
        if (ms >= 100)
            std::snprintf(b, sizeof b, "%.0f ms", ms);
        else if (ms >= 1)
            std::snprintf(b, sizeof b, "%.2f ms", ms);
        else
            std::snprintf(b, sizeof b, "%.0f us", ms * 1e3);
        return b;
    }
    static std::string getal(double v)
    {
        char b[32];
        std::snprintf(b, sizeof b, v < 0.1 ? "%.3f" : "%.2f", v);
        return b;
    }
    static std::string spreiding(const Verzamelaar::Meting& m)
    {
        char b[48];
        std::snprintf(b, sizeof b, "%+.0f%% %+.0f%% x%d", (m.laagMs / m.cpuMs - 1) * 100,
                      (m.hoogMs / m.cpuMs - 1) * 100, m.herhalingen);
        return b;
    }

    const Verzamelaar& m_m;
    std::string m_titel;
    std::vector<Regel> m_regels;
    std::vector<std::pair<std::string, std::string>> m_uitleg;
    int m_gemist = 0;
};
