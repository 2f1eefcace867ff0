#pragma once

#include "common/uitkomst.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class Recordset;

// What the record editors share (items now, members next): a modal window without frame over the
// screen area, adding or changing one row; one table of {control, column} that fills the form from a
// row and gathers the values to save; the number field with its mask and its checks; the duplicate
// check; the messages after saving; WISSEN, BARCODE, the lock of a row that may not change, and
// Esc = SLUITEN; a click in any empty masked field starts at its first place. Each editor adds only
// its own fields and rules, masks set before `bouw`.
class EditorBasis : public QDialog {
    Q_OBJECT
public:
    ~EditorBasis() override;

    // Set by the caller: add a new row, or change the row stored under OudNummer.
    bool Toevoegen;
    QString OudNummer;

    // Column name and value, in the order they are written.
    using Kolomwaarden = QList<QPair<QString, QVariant>>;

    // Whether `tekst` can be put into a field with Qt input mask `masker` from position `vanaf`,
    // every character in a place that takes it (a separator may be left out). A text that does not
    // fit is refused whole, never stored in part.
    static bool pastInMasker(const QString& masker, int vanaf, const QString& tekst);

    // Shows `tekst` in a list box, its entry chosen with it: in an editable box Qt's setCurrentText
    // changes only the text, so an arrow key would move on from the entry chosen before.
    static void zetKeuze(QComboBox* box, const QString& tekst);

protected:
    // Without frame by default; an editor with a fixed dialog frame passes its own flags.
    EditorBasis(bool toevoegen, const QString& oudNummer, QWidget* parent,
                Qt::WindowFlags vlaggen = Qt::Dialog | Qt::FramelessWindowHint);

    // One control and the column it shows and feeds.
    struct Veld {
        QWidget* control; // QLineEdit, QComboBox or QLabel
        QString kolom;
        // Filling: what a stored value does; default: the control shows it as text.
        std::function<void(const QVariant&)> vul = {};
        // Saving: the value to write, or nothing to leave the column alone; default: the control's
        // text. It may throw Fout for a value that cannot be read: nothing is written then.
        std::function<std::optional<QVariant>()> bewaar = {};
    };
    static std::optional<QVariant> nooit() { return std::nullopt; } // a column only shown

    struct Onderdelen {
        QLabel* lblTitel;
        QLineEdit* msdNummer;
        QAbstractButton *cmdOpslaan, *cmdWissen, *cmdBarcode, *cmdSluiten;
    };
    struct Nummerregels {
        QString masker;     // Qt input mask, '_' as blank is added
        int lengte;         // characters of a complete number, separators included
        int cijfers;        // the trailing digits
        QString onvolledig; // an unfilled position
        QString geenGetal;  // the trailing digits are no number
        QString tabel, kolom;
    };
    struct Meldingen {
        QString toegevoegd, nogEen, gewijzigd;
    };
    // Called once by the editor's constructor, after its form is set up.
    void bouw(const Onderdelen& delen, const Nummerregels& regels, const Meldingen& meldingen,
              std::vector<Veld> velden);
    void zetEnterBewaart(bool aan) { m_enterBewaart = aan; } // Enter = OPSLAAN

    // The table's filling from a row read by column name: a column that cannot be read, or a Null,
    // leaves its control unchanged; so does a number that does not fit the mask.
    void vulVelden(const Recordset& rij);

    // The number as typed: the characters entered with the separators, without prompt characters.
    QString nummer() const;
    bool nietsGetypt() const; // no position filled

    // Only SLUITEN stays usable: every input is read-only and every other button is disabled, the
    // hints are hidden and the notice is shown.
    void vergrendel(QLabel* notice, const QString& tekst, const QList<QWidget*>& hints);

    QLineEdit* nummerVeld() const { return m_delen.msdNummer; }

    // The editor's own steps of the save, in this order.
    virtual bool voorControle() { return true; } // before the number is checked
    // The number as typed (something was typed): the message that refuses it, or none. By default
    // the rules' length, then the trailing digits.
    virtual std::optional<QString> keurNummer(const QString& nummer) const;
    // After the number: the first required field left empty (it gets the focus), or none.
    virtual QWidget* eersteLeegVerplicht() const { return nullptr; }
    virtual void voorSchrijven() {} // after the duplicate check
    // Writes in one transaction through the engine; nothing when saved, else the engine's refusal
    // (NummerBestaat: another row has the number, found inside the transaction).
    virtual std::optional<Weigering> schrijf(const Kolomwaarden& waarden) = 0;
    // After a new row was saved and the user was told so, before asking for another one.
    virtual void naToevoegen() {}
    // WISSEN: empty the form; the mode, OudNummer, the entry date and the status stay.
    virtual void wis() = 0;
    // Whether the form may be saved at all now; false has told the user why.
    virtual bool magBewaren() { return true; }

    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void cmdOpslaan_Click();
    void cmdWissen_Click();
    void cmdBarcode_Click();
    Kolomwaarden verzamel() const;

    Onderdelen m_delen{};
    Nummerregels m_regels;
    Meldingen m_meldingen;
    std::vector<Veld> m_velden;
    bool m_enterBewaart = false;
};
