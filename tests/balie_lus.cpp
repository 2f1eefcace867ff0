// A desk process: random steps of the desk engine on one library (lend, return with fines, renew,
// pay fines and fees), each step's outcome one line on standard output, so a test can wait for work
// done rather than for time passed.
//
//   balie_lus BIBLIOTHEEK ITEMS LEDEN [ZAAD]
//
// BIBLIOTHEEK is a library file, or a connection string to a library on a PostgreSQL server.
// Without a seed it runs until it is killed (the power-cut test kills it at a random moment). With
// one it reads numbers from standard input, takes that many steps for each, and ends with the input:
// the concurrency test lets several processes run a round at the same time, round after round, so
// that each one meets what the others did (a loan it showed, returned at another desk since).
//
// The lines, fields split by tabs, amounts as the engine gave them:
//   leen      lid item vandaag lening aantalOntleend datumTerug
//   inlever   lening lid item datum toestand dagenTeLaat laat toestandBoete schuld aantalOntleend
//   verleng   lening item vandaag datumTerug verlengd
//   boete     lid ontvangen schuldVoor nogTeBetalen
//   lidgeld   lid lidgeld datumVerlopen
//   nee       stap soort wat omschrijving   (the desk refused: `wat` names the lening, item or lid;
//                                           stap "zoek": no open loan found for the item scanned)
//   fout      stap nummer omschrijving      (the store failed: never expected)
#include "circulation/balie.h"
#include "data/bestandsopslag.h"
#include "data/instellingen.h"
#include "data/verbinding.h"
#include "storage/pgopslag.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// The day the steps count from; each step takes a day of its own after it, so some returns are late.
const QDate kBegin(2026, 12, 1);

QString bedrag(double b)
{
    return QString::number(b, 'g', 17);
}

QString datum(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

void regel(const QStringList& velden)
{
    std::puts(velden.join(QLatin1Char('\t')).toUtf8().constData());
    std::fflush(stdout);
}

// A refusal of the desk, or a failure of the store, on one line.
void geweigerd(const char* stap, const QString& wat, const Weigering& w)
{
    if (w.soort == Weigering::Database)
        regel({QStringLiteral("fout"), QString::fromLatin1(stap), QString::number(w.nummer), w.omschrijving});
    else
        regel({QStringLiteral("nee"), QString::fromLatin1(stap), QString::number(int(w.soort)), wat,
               w.omschrijving});
}

class Lus {
public:
    Lus(Balie& balie, quint32 zaad, int items, int leden)
        : m_balie(balie), m_toeval(zaad), m_items(items), m_leden(leden)
    {
    }

    void stap()
    {
        const int keuze = int(m_toeval.bounded(100));
        if (keuze < 35)
            leen();
        else if (keuze < 65)
            leverIn();
        else if (keuze < 80)
            verleng();
        else if (keuze < 95)
            betaalBoete();
        else
            betaalLidgeld();
    }

private:
    QString item()
    {
        return QStringLiteral("ITEM-%1").arg(m_toeval.bounded(m_items), 4, 10, QLatin1Char('0'));
    }
    QString lid() { return QStringLiteral("LD%1").arg(m_toeval.bounded(m_leden), 3, 10, QLatin1Char('0')); }

    // A loan to return or renew: half the time one this desk saw earlier (as a screen left open shows
    // it, perhaps returned at another desk since), otherwise the open loan of an item as scanned now.
    std::optional<qint64> lening()
    {
        if (!m_gezien.empty() && m_toeval.bounded(2) == 0)
            return m_gezien[m_toeval.bounded(int(m_gezien.size()))];
        const QString nummer = item();
        const auto open = m_balie.openLeningVanItem(nummer);
        if (!open) {
            geweigerd("zoek", nummer, open.fout());
            return std::nullopt;
        }
        onthoud(open->id);
        return open->id;
    }
    void onthoud(qint64 id)
    {
        if (std::find(m_gezien.begin(), m_gezien.end(), id) == m_gezien.end())
            m_gezien.push_back(id);
    }
    void vergeet(qint64 id)
    {
        m_gezien.erase(std::remove(m_gezien.begin(), m_gezien.end(), id), m_gezien.end());
    }

    void leen()
    {
        const QString l = lid(), i = item();
        const QDate vandaag = kBegin.addDays(m_toeval.bounded(20));
        const auto u = m_balie.leen(l, i, vandaag);
        if (!u)
            return geweigerd("leen", l + QLatin1Char(' ') + i, u.fout());
        onthoud(u->lening);
        regel({QStringLiteral("leen"), l, i, datum(vandaag), QString::number(u->lening),
               QString::number(u->aantalOntleend), datum(u->datumTerug)});
    }

    void leverIn()
    {
        const auto id = lening();
        if (!id)
            return;
        const int toestand = int(m_toeval.bounded(4));
        const QDate wanneer = kBegin.addDays(m_toeval.bounded(50));
        const auto u = m_balie.leverIn(*id, toestand, wanneer);
        // Returned here or elsewhere, or gone: this desk does not offer it again.
        if (u || u.fout().soort == Weigering::LeningIngeleverd || u.fout().soort == Weigering::LeningOnbekend)
            vergeet(*id);
        if (!u)
            return geweigerd("inlever", QString::number(*id), u.fout());
        regel({QStringLiteral("inlever"), QString::number(*id), u->lid, u->item, datum(wanneer),
               QString::number(toestand), QString::number(u->boetes.dagenTeLaat), bedrag(u->boetes.laat),
               bedrag(u->boetes.toestand), bedrag(u->schuld), QString::number(u->aantalOntleend)});
    }

    void verleng()
    {
        const auto id = lening();
        if (!id)
            return;
        const QDate vandaag = kBegin.addDays(m_toeval.bounded(30));
        const auto u = m_balie.verleng(*id, vandaag);
        if (!u)
            return geweigerd("verleng", QString::number(*id), u.fout());
        regel({QStringLiteral("verleng"), QString::number(u->id), u->item, datum(vandaag),
               datum(u->datumTerug), QString::number(u->verlengd)});
    }

    void betaalBoete()
    {
        const QString l = lid();
        // Up to 15,00 in cents: often more than owed, sometimes nothing at all.
        const double ontvangen = double(m_toeval.bounded(1501)) / 100;
        const auto u = m_balie.betaalBoete(l, ontvangen);
        if (!u)
            return geweigerd("boete", l, u.fout());
        regel({QStringLiteral("boete"), l, bedrag(u->ontvangen), bedrag(u->schuldVoor),
               bedrag(u->nogTeBetalen)});
    }

    void betaalLidgeld()
    {
        const QString l = lid();
        // One day for every fee, so that how many fees a member pays does not hang on the order.
        const auto u = m_balie.betaalLidgeld(l, kBegin);
        if (!u)
            return geweigerd("lidgeld", l, u.fout());
        regel({QStringLiteral("lidgeld"), l, bedrag(u->lidgeld), datum(u->datumVerlopen)});
    }

    Balie& m_balie;
    QRandomGenerator m_toeval;
    const int m_items, m_leden;
    std::vector<qint64> m_gezien; // loans this desk showed, open as far as it knows
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    const QString bibliotheek = QString::fromLocal8Bit(argv[1]);
    const int items = std::atoi(argv[2]), leden = std::atoi(argv[3]);
    const bool geteld = argc == 5;
    const quint32 zaad =
        geteld ? quint32(std::strtoul(argv[4], nullptr, 10)) : quint32(QCoreApplication::applicationPid());

    Verbinding v;
    std::unique_ptr<Opslag> opslag;
    if (QFileInfo(bibliotheek).isFile()) {
        if (!v.open(bibliotheek)) {
            std::fputs(qPrintable(v.openMelding()), stderr);
            return 3;
        }
        opslag = std::make_unique<BestandsOpslag>(v);
    } else {
        QString fout;
        opslag = PgOpslag::open(bibliotheek, fout);
        if (!opslag) {
            std::fputs(qPrintable(fout), stderr);
            return 3;
        }
    }
    Instellingen instellingen;
    instellingen.laad(*opslag);
    Balie balie(*opslag, instellingen);
    Lus lus(balie, zaad, items, leden);

    std::puts("klaar");
    std::fflush(stdout);
    if (!geteld)
        for (;;)
            lus.stap();
    for (int stappen; std::cin >> stappen;)
        for (int i = 0; i < stappen; ++i)
            lus.stap();
    return 0;
}
