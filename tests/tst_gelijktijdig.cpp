// Several desks on one library at once: desk processes (balie_lus) lend, return with fines, renew
// and take payments at random on a small library, so that they often reach for the same member,
// item or loan. Afterwards the library must be exactly what the steps they report add up to: every
// count, flag, due date and debt, every payment kept, and nothing the library's rules forbid.
#include "common/uitkomst.h"
#include "data/controle.h"
#include "data/verbinding.h"
#include "storage/naarserver.h"
#include "storage/pgcontrole.h"
#include "storage/pgopslag.h"
#include "storage/pgverbinding.h"
#include "support/testomgeving.h"

#include <QHash>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <functional>
#include <sqlite3.h>

namespace {

constexpr int kItems = 6, kLeden = 4;

// Few items and members, so that the desks collide often. Late fines for every status but
// leerkracht; a fee never paid (LD001) and one three fee years behind (LD002): at most one and at most
// three fee payments, wherever they are made.
const char* const kBibliotheek = R"SQL(
BEGIN;
INSERT INTO tblBoeken (Nummer, Titel, Aard, Prijs) VALUES
  ('ITEM-0000', 'Een', 'BOEK', 10), ('ITEM-0001', 'Twee', 'CD', 12.5), ('ITEM-0002', 'Drie', 'DVD', 20),
  ('ITEM-0003', 'Vier', 'Tijdschrift', 3.95), ('ITEM-0004', 'Vijf', 'BOEK', 7.3), ('ITEM-0005', 'Zes', 'CD', 9.99);
INSERT INTO tblLeden (Lidnummer, Naam, Voornaam, Status, AantalOntleend, Schuld, Lidgeld, Betaald2, DatumVerlopen) VALUES
  ('LD000', 'Peeters', 'An', 'leerling', 0, 0, 0, 0, NULL),
  ('LD001', 'Janssens', 'Bram', 'student', 0, 2.5, 5, 0, NULL),
  ('LD002', 'Maes', 'Chris', 'leerkracht', 0, 0.1 + 0.2, 7.5, -1, '2024-11-15'),
  ('LD003', 'Claes', 'Dirk', 'ouder', 0, 12.4, 0, 0, NULL);
UPDATE tblInstellingen SET MaxAantal = 3, Termijn = 14, MaxVerlengingen = 2,
  Boete = 0.2, Boete2 = 0.1, Boete3 = 0.5, Boete4 = 0.05,
  BoeteTB1 = -1, BoeteTB2 = -1, BoeteTB3 = 0, BoeteTB4 = -1, BoeteTB5 = -1,
  BoeteB = 10, BoeteB2 = 10, BoeteB3 = 20, BoeteB4 = 5, BoeteC = 50, BoeteC2 = 50, BoeteC3 = 60, BoeteC4 = 25,
  BoeteD = 100, BoeteD2 = 100, BoeteD3 = 100, BoeteD4 = 100;
COMMIT;
)SQL";

qint64 cent(const QString& bedrag)
{
    return qRound64(bedrag.toDouble() * 100);
}

// What the library holds, read with a reader of the test's own, amounts in cents.
struct Stand {
    struct Lid {
        QString aantal; // as stored; empty when NULL
        qint64 schuld = 0;
        QString betaald2, datumVerlopen;
    };
    struct Lening {
        QString nummer, lidnummer, naamLid, uitleenDatum, datumTerug, datumIngeleverd;
        bool ingeleverd = false;
        int verlengd = 0;
    };
    QMap<QString, Lid> leden;
    QMap<QString, bool> uitgeleend; // item -> its flag
    QMap<qint64, Lening> leningen;
    QStringList betalingen; // "lid soort cent", sorted
};

// The four reads, for a store that answers SQL with rows of texts (NULL as a null QString). `sleutel`
// is how the store names a loan's key; dates are asked for as yyyy-mm-dd.
template <typename Lees>
Stand leesStand(Lees lees, const QString& sleutel, const std::function<QString(const char*)>& dag)
{
    Stand s;
    for (const QStringList& r :
         lees(QStringLiteral("SELECT Lidnummer, AantalOntleend, Schuld, Betaald2, %1 FROM "
                             "tblLeden")
                  .arg(dag("DatumVerlopen"))))
        s.leden.insert(r[0], {r[1], cent(r[2]), r[3], r[4]});
    for (const QStringList& r : lees(QStringLiteral("SELECT Nummer, Uitgeleend FROM tblBoeken")))
        s.uitgeleend.insert(r[0], r[1].toInt() != 0);
    for (const QStringList& r :
         lees(QStringLiteral("SELECT %1, Nummer, Lidnummer, NaamLid, %2, %3, %4, Ingeleverd, Verlengd FROM "
                             "tblTransacties")
                  .arg(sleutel, dag("UitleenDatum"), dag("DatumTerug"), dag("DatumIngeleverd"))))
        s.leningen.insert(r[0].toLongLong(),
                          {r[1], r[2], r[3], r[4], r[5], r[6], r[7].toInt() != 0, r[8].toInt()});
    for (const QStringList& r : lees(QStringLiteral("SELECT Lidnummer, Soort, Bedrag FROM tblBetalingen")))
        s.betalingen << r[0] + QLatin1Char(' ') + r[1] + QLatin1Char(' ') + QString::number(cent(r[2]));
    s.betalingen.sort();
    return s;
}

Stand leesBestand(const QString& bestand)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(bestand.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto lees = [db](const QString& sql) {
        QList<QStringList> rijen;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(db));
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList r;
            for (int k = 0; k < sqlite3_column_count(st); ++k)
                r << (sqlite3_column_type(st, k) == SQLITE_NULL
                          ? QString()
                          : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, k))));
            rijen << r;
        }
        sqlite3_finalize(st);
        return rijen;
    };
    Stand s = leesStand(lees, QStringLiteral("rowid"), [](const char* k) { return QString::fromLatin1(k); });
    sqlite3_close(db);
    return s;
}

// The same from a library on a server, whose loans have a key column of their own.
Stand leesServer(const QString& connectie)
{
    Pg::Verbinding v;
    if (!v.open(connectie))
        qFatal("%s", qPrintable(v.fout()));
    auto lees = [&v](const QString& sql) {
        QList<QStringList> rijen;
        const Pg::Resultaat r = v.voerUit(sql);
        for (int i = 0; i < r.rijen(); ++i) {
            QStringList rij;
            for (int k = 0; k < r.kolommen(); ++k)
                rij << (r.isNull(i, k) ? QString() : r.tekst(i, k));
            rijen << rij;
        }
        return rijen;
    };
    return leesStand(lees, QStringLiteral("ID"), [](const char* k) {
        return QStringLiteral("to_char(%1, 'YYYY-MM-DD')").arg(QLatin1String(k));
    });
}

// One desk process's lines, each split into its fields.
using Log = QList<QStringList>;

// Starts `aantal` desk processes on `bibliotheek`, each with its own seed, and lets them take
// `stappen` steps each, in rounds of `ronde` steps that all of them run at the same time. A process
// that fails to start, to report every step or to end leaves a message in `fout`.
QList<Log> laatBaliesLos(const QString& bibliotheek, int aantal, int stappen, int ronde, QString& fout)
{
    std::vector<std::unique_ptr<QProcess>> balies;
    for (int i = 0; i < aantal; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(BALIE_LUS), {bibliotheek, QString::number(kItems), QString::number(kLeden),
                                             QString::number(7001 + 31 * i)});
        balies.push_back(std::move(p));
    }
    for (auto& p : balies) {
        if (!p->waitForStarted() || !(p->canReadLine() || p->waitForReadyRead(30000)) ||
            p->readLine() != "klaar\n") {
            fout = QStringLiteral("een balie opende de bibliotheek niet: ") +
                   QString::fromUtf8(p->readAllStandardError());
            return {};
        }
    }
    QList<Log> logs(aantal);
    for (int gedaan = 0; gedaan < stappen; gedaan += ronde) {
        // Written through at once: a QProcess sends what it buffered only while it is waited on.
        for (auto& p : balies) {
            p->write(QByteArray::number(ronde) + '\n');
            p->waitForBytesWritten();
        }
        for (int i = 0; i < aantal; ++i) {
            QProcess& p = *balies[i];
            while (logs[i].size() < gedaan + ronde) {
                if (!p.canReadLine() && !p.waitForReadyRead(60000)) {
                    fout = QStringLiteral("balie %1 meldde %2 van %3 stappen: %4")
                               .arg(i)
                               .arg(logs[i].size())
                               .arg(gedaan + ronde)
                               .arg(QString::fromUtf8(p.readAllStandardError()));
                    return {};
                }
                while (p.canReadLine())
                    logs[i] << QString::fromUtf8(p.readLine().chopped(1)).split(QLatin1Char('\t'));
            }
        }
    }
    for (auto& p : balies) {
        p->closeWriteChannel();
        if (!p->waitForFinished(60000) || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            fout = QStringLiteral("een balie eindigde niet netjes: ") +
                   QString::fromUtf8(p->readAllStandardError());
            return {};
        }
    }
    return logs;
}

int dagen(const QString& van, const QString& tot)
{
    return int(QDate::fromString(van, Qt::ISODate).daysTo(QDate::fromString(tot, Qt::ISODate)));
}

// Everything the end state must be after `logs`, starting from `begin`; one line for each thing that
// is not, and counts of the refusals that show the desks raced, in `botsingen`.
QStringList vergelijk(const Stand& begin, const Stand& eind, const QList<Log>& logs, QString& botsingen)
{
    QStringList mis;
    auto fout = [&mis](const QString& t) { mis << t; };

    struct Lening {
        QStringList leen, inlever;
        QList<QStringList> verlengingen;
    };
    QMap<qint64, Lening> leningen;
    QStringList betalingen;
    QHash<QString, qint64> bij, af; // per member: fines added, what came off the debt
    QHash<QString, QList<QPair<qint64, qint64>>> schuldstappen; // per member: debt before and after each step
    QHash<QString, QStringList> lidgeld; // per member: the renewal dates the fee payments left

    for (int b = 0; b < logs.size(); ++b) {
        for (const QStringList& r : logs[b]) {
            const QString& soort = r[0];
            if (soort == QLatin1String("fout")) {
                fout(QStringLiteral("balie %1: de opslag faalde bij %2: %3")
                         .arg(b)
                         .arg(r[1], r.mid(2).join(' ')));
            } else if (soort == QLatin1String("leen")) {
                Lening& l = leningen[r[4].toLongLong()];
                if (!l.leen.isEmpty())
                    fout(QStringLiteral("uitlening %1 tweemaal gemaakt").arg(r[4]));
                l.leen = r;
            } else if (soort == QLatin1String("inlever")) {
                Lening& l = leningen[r[1].toLongLong()];
                if (!l.inlever.isEmpty())
                    fout(QStringLiteral("uitlening %1 tweemaal ingeleverd").arg(r[1]));
                l.inlever = r;
                const qint64 boetes = cent(r[7]) + cent(r[8]);
                bij[r[2]] += boetes;
                schuldstappen[r[2]] << qMakePair(cent(r[9]) - boetes, cent(r[9]));
            } else if (soort == QLatin1String("verleng")) {
                leningen[r[1].toLongLong()].verlengingen << r;
            } else if (soort == QLatin1String("boete")) {
                const qint64 eraf = cent(r[3]) - cent(r[4]);
                af[r[1]] += eraf;
                schuldstappen[r[1]] << qMakePair(cent(r[3]), cent(r[4]));
                if (eraf > 0)
                    betalingen << r[1] + QStringLiteral(" Boete ") + QString::number(eraf);
            } else if (soort == QLatin1String("lidgeld")) {
                betalingen << r[1] + QStringLiteral(" Lidgeld ") + QString::number(cent(r[2]));
                lidgeld[r[1]] << r[3];
            } else if (soort != QLatin1String("nee") || r.size() != 5 || r[4].isEmpty()) {
                fout(QStringLiteral("balie %1: onbekende regel %2").arg(b).arg(r.join(' ')));
            }
        }
    }

    // Every loan reported, and no other, with what the steps reported.
    for (auto it = eind.leningen.begin(); it != eind.leningen.end(); ++it)
        if (!begin.leningen.contains(it.key()) &&
            (!leningen.contains(it.key()) || leningen[it.key()].leen.isEmpty()))
            fout(QStringLiteral("uitlening %1 staat in de bibliotheek, maar geen balie meldde ze")
                     .arg(it.key()));
    for (auto it = leningen.begin(); it != leningen.end(); ++it) {
        const QString id = QString::number(it.key());
        const Lening& l = it.value();
        if (!eind.leningen.contains(it.key())) {
            fout(QStringLiteral("uitlening %1 gemeld maar niet in de bibliotheek").arg(id));
            continue;
        }
        const Stand::Lening& rij = eind.leningen[it.key()];
        if (!l.leen.isEmpty()) {
            // leen lid item vandaag lening aantal datumTerug
            if (rij.lidnummer != l.leen[1] || rij.nummer != l.leen[2] || rij.uitleenDatum != l.leen[3])
                fout(QStringLiteral("uitlening %1: %2 %3 %4, gemeld %5")
                         .arg(id, rij.lidnummer, rij.nummer, rij.uitleenDatum, l.leen.join(' ')));
            if (rij.naamLid.isEmpty())
                fout(QStringLiteral("uitlening %1 zonder naam van het lid").arg(id));
        }
        // Renewals one at a time: the k-th renewal reports k, and the row keeps the last due date.
        QString terug = l.leen.value(6);
        for (int k = 1; k <= l.verlengingen.size(); ++k) {
            const auto v = std::find_if(l.verlengingen.begin(), l.verlengingen.end(),
                                        [k](const QStringList& r) { return r[5].toInt() == k; });
            if (v == l.verlengingen.end())
                fout(QStringLiteral("uitlening %1: %2 verlengingen gemeld, maar geen %3e")
                         .arg(id)
                         .arg(l.verlengingen.size())
                         .arg(k));
            else if (k == l.verlengingen.size())
                terug = (*v)[4];
        }
        if (rij.verlengd != l.verlengingen.size())
            fout(QStringLiteral("uitlening %1: %2 keer verlengd, %3 gemeld")
                     .arg(id)
                     .arg(rij.verlengd)
                     .arg(l.verlengingen.size()));
        if (!terug.isEmpty() && rij.datumTerug != terug)
            fout(QStringLiteral("uitlening %1: terug op %2, gemeld %3").arg(id, rij.datumTerug, terug));
        if (rij.ingeleverd != !l.inlever.isEmpty())
            fout(QStringLiteral("uitlening %1: ingeleverd %2, gemeld %3")
                     .arg(id)
                     .arg(rij.ingeleverd)
                     .arg(!l.inlever.isEmpty()));
        if (!l.inlever.isEmpty()) {
            // inlever lening lid item datum toestand dagenTeLaat laat toestandBoete schuld aantal
            const QStringList& r = l.inlever;
            if (rij.lidnummer != r[2] || rij.nummer != r[3] || rij.datumIngeleverd != r[4])
                fout(QStringLiteral("uitlening %1: %2 %3 ingeleverd %4, gemeld %5")
                         .arg(id, rij.lidnummer, rij.nummer, rij.datumIngeleverd, r.join(' ')));
            // The late days counted from the due date the loan had when it came back: no renewal can
            // come after the return, so that is the one it keeps.
            if (r[6].toInt() != qMax(0, dagen(rij.datumTerug, r[4])))
                fout(
                    QStringLiteral("uitlening %1: %2 dagen te laat gerekend, terug op %3 en ingeleverd op %4")
                        .arg(id, r[6], rij.datumTerug, r[4]));
        }
    }

    // The counts and flags follow the open loans.
    QHash<QString, int> openVanLid, openVanItem;
    for (const Stand::Lening& l : eind.leningen)
        if (!l.ingeleverd) {
            ++openVanLid[l.lidnummer];
            ++openVanItem[l.nummer];
        }
    for (auto it = openVanItem.begin(); it != openVanItem.end(); ++it)
        if (!eind.uitgeleend.contains(it.key()))
            fout(QStringLiteral("een open uitlening van %1, dat niet bestaat").arg(it.key()));
    for (auto it = eind.uitgeleend.begin(); it != eind.uitgeleend.end(); ++it) {
        if (openVanItem.value(it.key()) > 1)
            fout(QStringLiteral("%1 heeft %2 open uitleningen")
                     .arg(it.key())
                     .arg(openVanItem.value(it.key())));
        if (it.value() != (openVanItem.value(it.key()) > 0))
            fout(QStringLiteral("%1: Uitgeleend %2 bij %3 open uitleningen")
                     .arg(it.key())
                     .arg(it.value())
                     .arg(openVanItem.value(it.key())));
    }

    for (auto it = eind.leden.begin(); it != eind.leden.end(); ++it) {
        const QString& lid = it.key();
        const Stand::Lid& rij = it.value();
        if (rij.aantal != QString::number(openVanLid.value(lid)))
            fout(QStringLiteral("%1: AantalOntleend %2 bij %3 open uitleningen")
                     .arg(lid, rij.aantal)
                     .arg(openVanLid.value(lid)));
        if (rij.schuld < 0)
            fout(QStringLiteral("%1: schuld %2 cent").arg(lid).arg(rij.schuld));
        // The debt: what it was, plus every fine, less all that came off, whatever the order.
        const qint64 verwacht = begin.leden[lid].schuld + bij.value(lid) - af.value(lid);
        if (rij.schuld != verwacht)
            fout(QStringLiteral("%1: schuld %2 cent, uit de stappen %3 (begin %4 + boetes %5 - betaald %6)")
                     .arg(lid)
                     .arg(rij.schuld)
                     .arg(verwacht)
                     .arg(begin.leden[lid].schuld)
                     .arg(bij.value(lid))
                     .arg(af.value(lid)));
        // And in the order the steps were committed: each step began from the debt the step before it
        // left (or the first one), so each debt is left as often as it is reached, but for the first
        // and the last one.
        QHash<qint64, int> saldo;
        ++saldo[begin.leden[lid].schuld];
        --saldo[rij.schuld];
        for (const auto& [voor, na] : schuldstappen.value(lid)) {
            --saldo[voor];
            ++saldo[na];
        }
        for (auto s = saldo.begin(); s != saldo.end(); ++s)
            if (s.value() != 0)
                fout(QStringLiteral(
                         "%1: een stap begon van een schuld van %2 cent die het lid toen niet had (%3)")
                         .arg(lid)
                         .arg(s.key())
                         .arg(s.value()));
        // A fee is paid once per fee year: each payment leaves a renewal date of its own.
        QStringList data = lidgeld.value(lid);
        data.removeDuplicates();
        if (data.size() != lidgeld.value(lid).size())
            fout(QStringLiteral("%1: lidgeld dubbel betaald: %2").arg(lid, lidgeld.value(lid).join(' ')));
        const QString laatste = lidgeld.contains(lid) ? *std::max_element(data.begin(), data.end())
                                                      : begin.leden[lid].datumVerlopen;
        if (rij.datumVerlopen != laatste)
            fout(QStringLiteral("%1: vervalt %2, gemeld %3").arg(lid, rij.datumVerlopen, laatste));
        const bool betaald2 = begin.leden[lid].betaald2.toInt() != 0 || lidgeld.contains(lid);
        if ((rij.betaald2.toInt() != 0) != betaald2)
            fout(QStringLiteral("%1: Betaald2 %2, gemeld %3").arg(lid, rij.betaald2).arg(betaald2));
    }

    betalingen.sort();
    if (eind.betalingen != betalingen)
        fout(QStringLiteral("betalingen in de bibliotheek:\n  %1\ngemeld:\n  %2")
                 .arg(eind.betalingen.join(QStringLiteral("\n  ")), betalingen.join(QStringLiteral("\n  "))));

    // Refusals that only another desk can have caused: a loan this desk showed was returned at
    // another one. And how often a lend found the item taken.
    QStringList telling;
    for (int b = 0; b < logs.size(); ++b) {
        int doorAnder = 0, alUitgeleend = 0, nee = 0;
        for (const QStringList& r : logs[b]) {
            if (r[0] != QLatin1String("nee"))
                continue;
            ++nee;
            const int soort = r[2].toInt();
            if (soort == Weigering::ItemUitgeleend)
                ++alUitgeleend;
            if (soort == Weigering::LeningIngeleverd && r[1] != QLatin1String("zoek")) {
                const int terugBij = [&] {
                    for (int a = 0; a < logs.size(); ++a)
                        for (const QStringList& x : logs[a])
                            if (x[0] == QLatin1String("inlever") && x[1] == r[3])
                                return a;
                    return -1;
                }();
                if (terugBij < 0)
                    fout(QStringLiteral(
                             "balie %1: uitlening %2 al ingeleverd genoemd, maar niemand leverde ze in")
                             .arg(b)
                             .arg(r[3]));
                else if (terugBij != b)
                    ++doorAnder;
            }
        }
        telling << QStringLiteral("balie %1: %2 geweigerd, %3 al uitgeleend, %4 elders ingeleverd")
                       .arg(b)
                       .arg(nee)
                       .arg(alUitgeleend)
                       .arg(doorAnder);
        if (doorAnder == 0)
            fout(QStringLiteral(
                     "balie %1 botste nooit met een andere: geen enkele uitlening die ze toonde werd "
                     "elders ingeleverd")
                     .arg(b));
    }
    botsingen = telling.join(QStringLiteral("; "));
    return mis;
}

} // namespace

class TstGelijktijdig : public QObject {
    Q_OBJECT

private slots:
    // Two desks on one library file, each step in one transaction that holds the file's write lock.
    void tweeBaliesOpEenBestand()
    {
        TestOmgeving omg;
        QVERIFY(omg.geldig());
        omg.sql(QString::fromLatin1(kBibliotheek));
        const Stand begin = leesBestand(omg.database());

        QString fout;
        const QList<Log> logs = laatBaliesLos(omg.database(), 2, 400, 20, fout);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));

        QString botsingen;
        const QStringList mis = vergelijk(begin, leesBestand(omg.database()), logs, botsingen);
        qInfo("%s", qPrintable(botsingen));
        QVERIFY2(mis.isEmpty(), qPrintable(mis.join(QLatin1Char('\n'))));

        Verbinding v;
        QVERIFY(v.open(omg.database()));
        QStringList bevindingen;
        for (const Controle::Bevinding& b : Controle::voerUit(v))
            bevindingen << b.tekst;
        QVERIFY2(bevindingen.isEmpty(), qPrintable(bevindingen.join(QLatin1Char('\n'))));
    }

    // Four desks on a server copy of the same library, each step in one server transaction that locks
    // the rows it changes; afterwards the rules hold there too.
    void vierBaliesOpEenServer()
    {
        const QString server = qEnvironmentVariable("LENDIX_TEST_PG");
        if (server.isEmpty())
            QSKIP("LENDIX_TEST_PG is niet gezet: deze test heeft een PostgreSQL-server nodig. "
                  "./scripts/test.sh start er een.");
        TestOmgeving omg;
        QVERIFY(omg.geldig());
        omg.sql(QString::fromLatin1(kBibliotheek));

        m_database = QStringLiteral("lendix_gelijktijdig_%1").arg(QCoreApplication::applicationPid());
        Pg::Verbinding beheer;
        QVERIFY2(beheer.open(server), qPrintable(beheer.fout()));
        beheer.voerUit(QStringLiteral("CREATE DATABASE %1").arg(m_database));
        const QString connectie = server + QStringLiteral(" dbname=") + m_database;
        {
            Verbinding bestand;
            QVERIFY(bestand.open(omg.database()));
            Pg::Verbinding doel;
            QVERIFY2(doel.open(connectie), qPrintable(doel.fout()));
            const NaarServer::Uitkomst u = NaarServer::kopieer(bestand, doel);
            QVERIFY2(u.gelukt(), qPrintable(u.fout));
        }
        const Stand begin = leesServer(connectie);
        QCOMPARE(begin.leden.size(), kLeden);

        QString fout;
        const QList<Log> logs = laatBaliesLos(connectie, 4, 400, 20, fout);
        QVERIFY2(fout.isEmpty(), qPrintable(fout));

        QString botsingen;
        const QStringList mis = vergelijk(begin, leesServer(connectie), logs, botsingen);
        qInfo("%s", qPrintable(botsingen));
        QVERIFY2(mis.isEmpty(), qPrintable(mis.join(QLatin1Char('\n'))));

        QString openFout;
        const std::unique_ptr<PgOpslag> opslag = PgOpslag::open(connectie, openFout);
        QVERIFY2(opslag, qPrintable(openFout));
        QStringList bevindingen;
        for (const Controle::Bevinding& b : PgControle::voerUit(*opslag))
            bevindingen << b.tekst;
        QVERIFY2(bevindingen.isEmpty(), qPrintable(bevindingen.join(QLatin1Char('\n'))));
    }

    void cleanup()
    {
        if (m_database.isEmpty())
            return;
        Pg::Verbinding beheer;
        if (beheer.open(qEnvironmentVariable("LENDIX_TEST_PG")))
            beheer.voerUit(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
        m_database.clear();
    }

private:
    QString m_database; // the server test's own database, dropped afterwards
};

QTEST_MAIN(TstGelijktijdig)
#include "tst_gelijktijdig.moc"
