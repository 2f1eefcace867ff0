#include "imaging/photo.h"

#include "common/modfotobestand.h"
#include "data/fout.h"
#include "data/programmamap.h"
#include "data/recordset.h"
#include "services/messagebox.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <optional>

namespace {

// The bytes of a picture file, or why they are not there. A file larger than a picture column takes
// is refused on its size, before any of it is read; something other than a file (a pipe, a device)
// is not opened, as opening it could wait for ever.
std::optional<QByteArray> leesFotoBestand(const QString& pad, QString* fout)
{
    const QFileInfo info(pad);
    QFile f(pad);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        *fout = QStringLiteral("Het bestand '%1' kan niet gelezen worden.").arg(pad);
        return std::nullopt;
    }
    if (f.size() > Recordset::GrootsteAfbeelding) {
        *fout = Recordset::afbeeldingTeGroot(f.size(), info.fileName());
        return std::nullopt;
    }
    // One byte past the bound at most, should the file have grown since its size was asked.
    QByteArray bytes = f.read(Recordset::GrootsteAfbeelding + 1);
    if (f.error() != QFileDevice::NoError) {
        *fout = QStringLiteral("Het bestand '%1' kan niet gelezen worden.").arg(pad);
        return std::nullopt;
    }
    if (bytes.size() > Recordset::GrootsteAfbeelding) {
        *fout = Recordset::afbeeldingTeGroot(bytes.size(), info.fileName());
        return std::nullopt;
    }
    return bytes;
}

} // namespace

QImage LeesAfbeelding(const QByteArray& bytes, QString* fout, QByteArray* soort)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lezer(&buffer);
    lezer.setAutoTransform(true);
    if (soort)
        *soort = lezer.format();
    const QImage beeld = lezer.read();
    if (beeld.isNull() && fout)
        *fout =
            QStringLiteral("Dit bestand is geen afbeelding die getoond kan worden (BMP, ICO, GIF of JPG).");
    return beeld;
}

RecordsetVeld::RecordsetVeld(Recordset& rs, int kolom) : m_rs(rs), m_kolom(kolom)
{
    m_rs.leesVanaf(m_kolom);
}

qint64 RecordsetVeld::grootte()
{
    return m_rs.grootte(m_kolom);
}

QByteArray RecordsetVeld::leesStuk(qint64 lengte)
{
    return m_rs.leesStuk(m_kolom, lengte);
}

void RecordsetVeld::voegStukToe(const QByteArray& stuk)
{
    m_rs.voegStukToe(m_kolom, stuk);
}

QByteArray GeheugenVeld::leesStuk(qint64 lengte)
{
    if (lengte <= 0 || m_positie >= m_bytes.size())
        return QByteArray();
    const QByteArray stuk = m_bytes.mid(m_positie, lengte);
    m_positie += stuk.size();
    return stuk;
}

Photo::Photo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Photo"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    m_vlak = new QLabel(this);
    m_vlak->setObjectName(QStringLiteral("Picture"));
    m_vlak->setFrameShape(QFrame::Box);
    m_vlak->setAlignment(Qt::AlignCenter);
    m_vlak->setScaledContents(false);
    setMinimumSize(48, 48);
}

void Photo::setStretch(bool aan)
{
    m_stretch = aan;
    herteken();
}

void Photo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The picture area starts 20 twips (about one pixel) in from the left and top edge.
    m_vlak->setGeometry(1, 1, qMax(0, width() - 1), qMax(0, height() - 1));
    modFotoBestand::EigenaarVenster = window();
    herteken();
}

void Photo::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit Click();
    QWidget::mousePressEvent(e);
}

void Photo::herteken()
{
    if (m_beeld.isNull()) {
        m_vlak->clear();
        return;
    }
    const QPixmap p = QPixmap::fromImage(m_beeld);
    if (m_stretch)
        m_vlak->setPixmap(p.scaled(m_vlak->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        m_vlak->setPixmap(p);
}

void Photo::toon(const QImage& beeld, const QByteArray& soort)
{
    m_beeld = beeld;
    m_soort = beeld.isNull() ? QByteArray() : soort;
    herteken();
}

void Photo::Reset()
{
    toon(QImage());
}

void Photo::Refresh()
{
    if (NaamFotoBestand.isEmpty())
        return;
    QString fout;
    QByteArray soort;
    if (const auto bytes = leesFotoBestand(NaamFotoBestand, &fout))
        toon(LeesAfbeelding(*bytes, nullptr, &soort), soort);
}

QString Photo::OpenFotoBestand()
{
    QString filter = QStringLiteral(
        "Afbeeldingen(*.bmp;*.ico;*.gif;*.jpg)|*.bmp;*.ico;*.gif;*.jpg|Alle bestanden (*.*)|*.*");
    QString titel = QStringLiteral("Kies een afbeelding.");
    QString map = ProgrammaMap::beeld() + QLatin1Char('/');
    const QString pad = modFotoBestand::KiesBestand(filter, titel, map);
    if (pad.isEmpty()) {
        NaamFotoBestand.clear();
        Reset();
        return QString();
    }
    QString fout;
    QImage beeld;
    QByteArray soort;
    if (const auto bytes = leesFotoBestand(pad, &fout))
        beeld = LeesAfbeelding(*bytes, &fout, &soort);
    if (beeld.isNull()) {
        // Not a picture, or too large: nothing changes, so the file is never written into the database.
        MessageBox::show(this, MessageBox::NoIcon, QString(), fout);
        return NaamFotoBestand;
    }
    NaamFotoBestand = pad;
    toon(beeld, soort);
    return pad;
}

void Photo::FotoOpslaan(Recordset& rs, int kolom)
{
    RecordsetVeld veld(rs, kolom);
    FotoOpslaan(veld);
}

bool Photo::LadenFotoBestand(Recordset& rs, int kolom)
{
    RecordsetVeld veld(rs, kolom);
    return LadenFotoBestand(veld);
}

std::optional<QByteArray> Photo::FotoVoorOpslag()
{
    GeheugenVeld veld{QByteArray()};
    FotoOpslaan(veld);
    if (veld.bytes().isEmpty())
        return std::nullopt;
    return veld.bytes();
}

void Photo::FotoOpslaan(FotoVeld& rs)
{
    if (NaamFotoBestand.isEmpty())
        return;
    // The whole file is read before the field gets a byte: a file that cannot be read to its end
    // leaves the field as it was, instead of holding the first part of a picture.
    QString fout;
    const std::optional<QByteArray> bytes = leesFotoBestand(NaamFotoBestand, &fout);
    if (!bytes) {
        emit OnFotoSaving(false, NaamFotoBestand);
        return;
    }
    if (bytes->isEmpty())
        return;
    try {
        // The odd remainder first, then whole pieces of 1024 bytes, in file order.
        const qsizetype lengte = bytes->size();
        const qsizetype rest = lengte % 1024;
        if (rest > 0)
            rs.voegStukToe(bytes->first(rest));
        for (qsizetype vanaf = rest; vanaf < lengte; vanaf += 1024)
            rs.voegStukToe(bytes->mid(vanaf, 1024));
    } catch (const std::exception&) {
        emit OnFotoSaving(false, NaamFotoBestand);
        return;
    }
    emit OnFotoSaving(true, NaamFotoBestand);
}

bool Photo::LadenFotoBestand(FotoVeld& rs)
{
    // Shown straight from the bytes: no scratch file is written, so none can be a link elsewhere.
    try {
        const qint64 grootte = rs.grootte();
        if (grootte <= 0)
            throw Fout(FoutGeenHuidigRecord, QStringLiteral("Er is geen afbeelding opgeslagen."));
        // Larger than the program stores: not read at all.
        if (grootte > Recordset::GrootsteAfbeelding)
            throw Fout(FoutTypeConflict, Recordset::afbeeldingTeGroot(grootte));
        QByteArray alles;
        alles.reserve(grootte);
        for (qint64 vanaf = 0; vanaf < grootte; vanaf += 1024) {
            const QByteArray stuk = rs.leesStuk(1024);
            if (stuk.isEmpty())
                break;
            alles += stuk;
        }
        QString fout;
        QByteArray soort;
        const QImage beeld = LeesAfbeelding(alles, &fout, &soort);
        if (beeld.isNull())
            throw Fout(FoutTypeConflict, fout);
        toon(beeld, soort);
    } catch (const Fout& f) {
        emit OnFotoLoading(false, f.omschrijving());
        return false;
    }
    emit OnFotoLoading(true, QString());
    return true;
}
