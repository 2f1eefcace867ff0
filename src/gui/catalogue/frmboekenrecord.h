#pragma once

#include "recordtools/editorbasis.h"

#include <memory>

namespace Ui {
class FrmBoekenRecord;
}

class Recordset;

// The item editor: adds an item or changes one, with a layout for each of the four kinds and
// drop-down boxes filled from the pick lists in the Data folder.
class FrmBoekenRecord : public EditorBasis {
    Q_OBJECT
public:
    FrmBoekenRecord(bool Toevoegen, const QString& OudNummer, QWidget* parent = nullptr);
    ~FrmBoekenRecord() override;

    // Filling for a change, from the browser's current row (read by column name); a column that
    // cannot be read leaves its control unchanged.
    void vulUit(const Recordset& rij);

protected:
    QWidget* eersteLeegVerplicht() const override;
    void voorSchrijven() override;
    std::optional<Weigering> schrijf(const Kolomwaarden& waarden) override;
    void wis() override;
    bool magBewaren() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The layout of the current kind; `herstel` also puts the boxes back to their start values.
    void ToonAard(bool herstel = true);
    bool LaadLijsten();
    void cmdAanpassen_Click();
    void cmdVernieuwen_Click();
    void kiesAard(int index);
    QString huidigJaar() const;
    void toonPrijs();

    std::unique_ptr<Ui::FrmBoekenRecord> ui;
    int m_aard = 1; // 1 BOEK, 2 CD, 3 DVD, 4 Tijdschrift
    bool m_lijstenGeladen = false;
};
