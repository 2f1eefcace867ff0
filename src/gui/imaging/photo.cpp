#include "imaging/photo.h"

#include "common/modfotobestand.h"
#include "data/fout.h"
#include "data/programmamap.h"
#include "data/recordset.h"
#include "services/messagebox.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>

QImage LeesAfbeelding(const QByteArray& bytes, QString* fout)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lezer(&buffer);
    lezer.setAutoTransform(true);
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

void Photo::toon(const QImage& beeld)
{
    m_beeld = beeld;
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
    QFile f(NaamFotoBestand);
    if (f.open(QIODevice::ReadOnly))
        toon(LeesAfbeelding(f.readAll(), nullptr));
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
    QFile f(pad);
    QString fout;
    QImage beeld;
    if (!f.open(QIODevice::ReadOnly))
        fout = QStringLiteral("Het bestand '%1' kan niet gelezen worden.").arg(pad);
    else
        beeld = LeesAfbeelding(f.readAll(), &fout);
    if (beeld.isNull()) {
        // Not a picture: nothing changes, so the file can never be written into the database.
        MessageBox::show(this, MessageBox::NoIcon, QString(), fout);
        return NaamFotoBestand;
    }
    NaamFotoBestand = pad;
    toon(beeld);
    return pad;
}

void Photo::FotoOpslaan(Recordset& rs, int kolom)
{
    RecordsetVeld veld(rs, kolom);
    FotoOpslaan(veld);
}

QString Photo::LadenFotoBestand(Recordset& rs, int kolom)
{
    RecordsetVeld veld(rs, kolom);
    return LadenFotoBestand(veld);
}

void Photo::FotoOpslaan(FotoVeld& rs)
{
    if (NaamFotoBestand.isEmpty())
        return;
    QFile f(NaamFotoBestand);
    try {
        if (!f.open(QIODevice::ReadOnly))
            throw Fout(FoutDatabase, f.errorString());
        const qint64 lengte = f.size();
        if (lengte == 0)
            return;
        // The odd remainder first, then whole pieces of 1024 bytes, in file order.
        const qint64 rest = lengte % 1024;
        if (rest > 0)
            rs.voegStukToe(f.read(rest));
        for (qint64 i = 0; i < lengte / 1024; ++i) {
            const QByteArray stuk = f.read(1024);
            if (stuk.size() != 1024)
                throw Fout(FoutDatabase, QStringLiteral("Het bestand werd korter tijdens het lezen."));
            rs.voegStukToe(stuk);
        }
    } catch (const std::exception&) {
        emit OnFotoSaving(false, NaamFotoBestand);
        return;
    }
    emit OnFotoSaving(true, NaamFotoBestand);
}

QString Photo::LadenFotoBestand(FotoVeld& rs)
{
    const QString tijdelijk = ProgrammaMap::data() + QStringLiteral("/RscPic.tmp");
    try {
        QFile f(tijdelijk);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Fout(FoutDatabase,
                       QStringLiteral("Het bestand '%1' kan niet geschreven worden.").arg(tijdelijk));
        const qint64 grootte = rs.grootte();
        if (grootte <= 0)
            throw Fout(FoutGeenHuidigRecord, QStringLiteral("Er is geen afbeelding opgeslagen."));
        QByteArray alles;
        for (qint64 vanaf = 0; vanaf < grootte; vanaf += 1024) {
            const QByteArray stuk = rs.leesStuk(1024);
            if (stuk.isEmpty())
                break;
            alles += stuk;
            f.write(stuk);
        }
        f.close();
        QString fout;
        const QImage beeld = LeesAfbeelding(alles, &fout);
        if (beeld.isNull())
            throw Fout(FoutTypeConflict, fout);
        toon(beeld);
    } catch (const Fout& f) {
        emit OnFotoLoading(false, f.omschrijving());
        return QString();
    }
    emit OnFotoLoading(true, QString());
    return tijdelijk;
}
