#pragma once

#include "data/verwijderen.h"
#include "exchange/importeren.h"
#include "reports/lijsten.h"
#include "reports/lijstopmaak.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class Recordset;
class RecordBrowser;

namespace Ui {
class BrowserScherm;
}

// A register screen (items, members): one record set seen as a grid (tab " Velden") and as a
// read-only record form (tab " Formulier", shown first), with the lists to print (tab " Afdrukken"),
// the bar of buttons, the counter and the navigation. The screen that derives from it sets its form
// up on formulierPagina() and afdrukPagina(), names its boxes in one table, and adds what is its own.
class BrowserScherm : public QWidget {
    Q_OBJECT
public:
    ~BrowserScherm() override;

    Recordset& recordset() const;

protected:
    // The words that make the screen the item or the member register.
    struct Woorden {
        QString titel;      // "ITEMS": beside the picture, and in the tooltips "TOEVOEGEN VAN ITEMS"
        QString nota;       // the grid tab's explanation line
        QString sleutel;    // the column the editor gets as the old number
        QString geenRijen;  // VERWIJDEREN or AANPASSEN with no current row
        QString vraag;      // "Ben je zeker dat je dit ... wil verwijderen ?" (or wegTeksten names the row)
        QString verwijderd; // "Het ... werd verwijderd."
        bool escSluit = true;
        bool enterVoegtToe = false; // Enter = TOEVOEGEN
    };
    // One box of the record form: the column it shows and its caption, which comes and goes with it.
    struct Veld {
        QLineEdit* box;
        QString kolom;
        QLabel* bijschrift = nullptr;
    };

    BrowserScherm(const Woorden& woorden, QWidget* parent = nullptr);

    QWidget* formulierPagina() const;
    QWidget* afdrukPagina() const;
    // The record form's boxes: grey, locked, navy text, filled by ToonRecord.
    void zetVelden(std::vector<Veld> velden);
    static void alsVak(QLineEdit* box); // the look of those boxes, for one outside the table
    // Shows or hides a box with its caption.
    void toon(QLineEdit* box, bool zichtbaar);

    // Opening: the query, the grid, ToonRecord, naOpenen(), refresh; a failing step is reported and
    // the next one runs.
    void openen(const QString& sql);
    virtual void naOpenen() {}

    // Fills the record form from the current row; a value that cannot be read leaves its box empty.
    void ToonRecord();
    // What the screen shows beyond the plain boxes (status words, the layout of the form).
    virtual void toonBijzonder() {}

    void vernieuwen();
    bool heeftHuidigeRij() const;
    // A report button: the record set prepared for the list (filtered, refreshed or as shown), then
    // the list over it; grid, counter and form follow the set. A failure goes to the error box.
    void toonLijst(Lijst soort, Lijsten::Selectie selectie);

    // EXPORTEREN: the rows as shown (filter and order) to a CSV file or an Excel workbook that staff
    // name, proposed as `naam` in the program folder. IMPORTEREN: a CSV file that staff choose, through
    // the preview, into the register; the grid follows.
    void exporteren(const QString& naam);
    void importeren(Importeren::Doel doel);

    // Delete: the screen may refuse the current row before the question (and the engine again from
    // the file). verwijder() runs the screen's engine.
    virtual bool magWeg(const Recordset&) const { return true; }
    // What deleting the row says, read from the row before anything changes, so that each message
    // names the row it is about: the question, the confirmation, and the refusal (title and text).
    // By default the fixed words and no refusal.
    struct WegTeksten {
        QString vraag, verwijderd, weigerTitel, weigering;
    };
    virtual WegTeksten wegTeksten(const Recordset& rij) const;
    // Lines that follow the question, so that the choice is an informed one; throws Fout when they
    // cannot be read (nothing is deleted then).
    virtual QStringList bijVraag(const Recordset&) { return {}; }
    virtual Verwijdering verwijder(qint64 rowid) = 0;

    // TOEVOEGEN (true) and AANPASSEN (false): the screen opens its editor with openEditor<>().
    virtual void wijzigen(bool toevoegen) = 0;
    template <typename Editor> void openEditor(bool toevoegen)
    {
        if (!toevoegen && !heeftHuidigeRij()) {
            toonGeenRijen();
            return;
        }
        Editor editor(toevoegen, oudNummer(), this);
        if (!toevoegen)
            editor.vulUit(recordset());
        editor.exec();
        vernieuwen();
    }

    void keyPressEvent(class QKeyEvent* e) override;

private:
    void cmdWissen_Click();
    void toonGeenRijen();
    QString oudNummer() const;

    std::unique_ptr<Ui::BrowserScherm> ui;
    Woorden m_woorden;
    std::vector<Veld> m_velden;
};
