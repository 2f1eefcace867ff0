#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <optional>

class QLabel;
class Recordset;

// A picture column as the photo control uses it: its size, the next piece of up to n bytes,
// and appending a piece (the first append after a move or store replaces the old content).
class FotoVeld {
public:
    virtual ~FotoVeld() = default;
    virtual qint64 grootte() = 0;
    virtual QByteArray leesStuk(qint64 lengte) = 0;
    virtual void voegStukToe(const QByteArray& stuk) = 0;
};

// The field of one column of a record set's current row.
class RecordsetVeld : public FotoVeld {
public:
    RecordsetVeld(Recordset& rs, int kolom);
    qint64 grootte() override;
    QByteArray leesStuk(qint64 lengte) override;
    void voegStukToe(const QByteArray& stuk) override;

private:
    Recordset& m_rs;
    int m_kolom;
};

// A picture held in memory (a value read earlier), read in pieces like a column.
class GeheugenVeld : public FotoVeld {
public:
    explicit GeheugenVeld(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    qint64 grootte() override { return m_bytes.size(); }
    QByteArray leesStuk(qint64 lengte) override;
    void voegStukToe(const QByteArray& stuk) override { m_bytes.append(stuk); }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    qint64 m_positie = 0;
};

// A picture control: shows one picture, lets the user choose a picture file, copies that file's
// bytes unchanged into a picture column, and shows a picture stored in such a column.
// The caller hands it the record set and the column; it knows nothing about tables.
// A file larger than a picture column takes (Recordset::GrootsteAfbeelding) is refused before
// any of it is read.
class Photo : public QWidget {
    Q_OBJECT
public:
    explicit Photo(QWidget* parent = nullptr);

    bool Stretch() const { return m_stretch; }
    void setStretch(bool aan);
    QString NaamFotoBestand; // the file the user chose; empty until then

    void Reset();                         // clears the picture shown (not the chosen path)
    void Refresh();                       // shows the chosen file again
    QString OpenFotoBestand();            // lets the user choose a picture; returns the path
    void FotoOpslaan(FotoVeld& Veldnaam); // writes the chosen file into the field
    // The chosen file's bytes as FotoOpslaan writes them; nothing when no file was chosen, it is empty
    // or it cannot be read whole (OnFotoSaving tells), so that a stored picture stays.
    std::optional<QByteArray> FotoVoorOpslag();
    // Shows the stored picture, from memory; false when there is none or it cannot be shown.
    bool LadenFotoBestand(FotoVeld& Veldnaam);
    void FotoOpslaan(Recordset& rs, int kolom);
    bool LadenFotoBestand(Recordset& rs, int kolom);

    bool heeftAfbeelding() const { return !m_beeld.isNull(); }
    QImage afbeelding() const { return m_beeld; }
    // The format of the picture shown, as its bytes say ("jpeg", "ico", ...); empty without one.
    QByteArray soort() const { return m_soort; }

signals:
    void OnFotoSaving(bool Succeded, const QString& NaamBestand);
    void OnFotoLoading(bool Succeded, const QString& ErrorDescription);
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void toon(const QImage& beeld, const QByteArray& soort = QByteArray());
    void herteken();

    QLabel* m_vlak;
    QImage m_beeld;
    QByteArray m_soort;
    bool m_stretch = true;
};

// Reads a picture from bytes or a file; the text is a Dutch description when it fails, and `soort`
// gets the format the bytes are in.
QImage LeesAfbeelding(const QByteArray& bytes, QString* fout, QByteArray* soort = nullptr);
