#pragma once

#include "storage/opslag.h"

#include <memory>
#include <utility>
#include <vector>

class Verbinding;

// The desk's rows in a library file, through the file's one connection. A unit of work is one
// transaction that takes the file's write lock when it begins, so a row read for a change cannot be
// changed by another program before the unit ends; reading VoorWijziging needs nothing more.
// Values are written through the record sets, so the file gets exactly what the screens would write.
class BestandsOpslag : public Opslag {
public:
    explicit BestandsOpslag(Verbinding& v);
    ~BestandsOpslag() override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inEenheid() const override;

    QHash<QString, QVariant> instellingen() override;
    std::optional<LidRij> lid(const QString& lidnummer, Lees lees = Lees::Gewoon) override;
    std::optional<LidRij> lidMetId(qint64 id, Lees lees = Lees::Gewoon) override;
    std::optional<ItemRij> item(const QString& nummer, Lees lees = Lees::Gewoon) override;
    std::optional<ItemRij> itemMetId(qint64 id, Lees lees = Lees::Gewoon) override;
    std::optional<LeningRij> lening(qint64 id, Lees lees = Lees::Gewoon) override;
    std::vector<LeningRij> openLeningenVanItem(const QString& nummer) override;
    std::vector<LeningRij> openLeningenVanLid(const QString& lidnummer, Lees lees = Lees::Gewoon) override;
    std::optional<qint64> openLeningVanGetypt(const QString& nummer) override;
    int aantalOpen(const QString& lidnummer) override;
    int aantalTeLaat(const QString& lidnummer, int termijn, const QDate& vandaag) override;

    qint64 voegLeningToe(const LeningRij& lening) override;
    void sluitLening(qint64 id, const QDate& ingeleverd) override;
    void verlengLening(qint64 id, const QDate& datumTerug, int verlengd) override;
    void zetUitgeleend(qint64 itemId, bool uitgeleend) override;
    void wijzigLid(qint64 lidId, const LidWijziging& wijziging) override;
    void voegBetalingToe(const BetalingRij& betaling) override;

    qint64 voegItemToe(const ItemGegevens& item) override;
    void wijzigItem(qint64 id, const ItemGegevens& item) override;
    qint64 voegLidToe(const NieuwLid& lid) override;
    void wijzigLidGegevens(qint64 id, const LidGegevens& lid) override;
    bool verwijder(const QString& tabel, qint64 id) override;
    void bewaarInstellingen(const Kolomwaarden& waarden) override;
    std::unique_ptr<Recordset> nieuweSet() override;

private:
    // A new row of the table `leeg` opens on, with these values; gives its rowid.
    qint64 voegToe(const QString& leeg, const Kolomwaarden& waarden);

    Verbinding& m_v;
    // Within a unit, the set each kind of new row is added through: an import adds thousands in one
    // unit, and opening a set costs more than adding a row. Gone when the unit ends.
    std::vector<std::pair<QString, std::unique_ptr<Recordset>>> m_nieuw;
};
