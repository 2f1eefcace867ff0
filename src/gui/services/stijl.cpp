#include "services/stijl.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QTranslator>
#include <QWidget>

namespace Stijl {

void zetAchtergrond(QWidget* veld, const QColor& kleur)
{
    QPalette p = veld->palette();
    p.setColor(QPalette::Base, kleur);
    veld->setPalette(p);
}

void invoerVeld(QWidget* veld)
{
    QPalette p = veld->palette();
    p.setColor(QPalette::Base, Invoer);
    p.setColor(QPalette::Text, InvoerTekst);
    veld->setPalette(p);
}

void alleenLezen(QWidget* veld)
{
    QPalette p = veld->palette();
    p.setColor(QPalette::Base, Achtergrond);
    veld->setPalette(p);
}

void melding(QWidget* label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Melding);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
}

namespace {
class LendixStijl : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* optie, const QWidget* widget,
                  QStyleHintReturn* terug) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, optie, widget, terug);
    }
    // Every screen asks for the same few icons each time it opens; the style reads them from files
    // and converts them to pixmaps each time. They never change while the program runs, so keep them.
    QIcon standardIcon(StandardPixmap icoon, const QStyleOption* optie, const QWidget* widget) const override
    {
        if (optie)
            return QProxyStyle::standardIcon(icoon, optie, widget);
        const Qt::LayoutDirection richting =
            widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
        const int sleutel = int(icoon) * 2 + (richting == Qt::RightToLeft ? 1 : 0);
        auto gevonden = m_iconen.constFind(sleutel);
        if (gevonden == m_iconen.cend())
            gevonden = m_iconen.insert(sleutel, QProxyStyle::standardIcon(icoon, optie, widget));
        return *gevonden;
    }

    // A disabled button's picture fades. The base style only greys the colours, which leaves a
    // black line drawing (the lists, the barcode) looking as usable as before.
    QPixmap generatedIconPixmap(QIcon::Mode modus, const QPixmap& beeld,
                                const QStyleOption* optie) const override
    {
        const QPixmap grijs = QProxyStyle::generatedIconPixmap(modus, beeld, optie);
        if (modus != QIcon::Disabled)
            return grijs;
        QPixmap vaag(grijs.size());
        vaag.setDevicePixelRatio(grijs.devicePixelRatio());
        vaag.fill(Qt::transparent);
        QPainter p(&vaag);
        p.setOpacity(0.35);
        p.drawPixmap(0, 0, grijs);
        return vaag;
    }

private:
    mutable QHash<int, QIcon> m_iconen;
};

// The few words of Qt's file dialogs that Qt's own Dutch translation leaves in English: the kind of a
// folder and a drive in the dialog's list.
class AanvullingQt : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* tekst, const char* uitleg, int n) const override
    {
        Q_UNUSED(uitleg);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        if (qstrcmp(tekst, "Folder") == 0)
            return QStringLiteral("Map");
        if (qstrcmp(tekst, "Drive") == 0)
            return QStringLiteral("Station");
        return QString();
    }
};
} // namespace

void toepassen(QApplication& app)
{
    app.setStyle(new LendixStijl(QStyleFactory::create(QStringLiteral("Fusion"))));
    // Qt's own texts (file dialogs, standard buttons, context menus) in Dutch, whatever the desktop's
    // language: the program speaks Dutch everywhere.
    const QString map = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* vertaler = new QTranslator(&app);
    if (vertaler->load(QStringLiteral("qtbase_nl"), map))
        QCoreApplication::installTranslator(vertaler);
    else
        delete vertaler;
    QCoreApplication::installTranslator(new AanvullingQt(&app));
}

void alsKnop(QToolButton* b, QStyle::StandardPixmap icoon, int maat)
{
    pictogrammen({{b, icoon}});
    b->setIconSize(QSize(maat, maat));
    b->setAutoRaise(true);
}

void alsKnop(QToolButton* b, const QIcon& icoon, int maat)
{
    b->setIcon(icoon);
    b->setIconSize(QSize(maat, maat));
    b->setAutoRaise(true);
}

QIcon enveloppe()
{
    QPixmap beeld(64, 64);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF omslag(6, 14, 52, 36);
    p.setBrush(QColor(250, 250, 235));
    p.drawRect(omslag);
    // The flap, folded down to the middle.
    p.drawPolyline(QPolygonF{omslag.topLeft(), QPointF(32, 35), omslag.topRight()});
    return QIcon(beeld);
}

QIcon staafdiagram()
{
    QPixmap beeld(64, 64);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Three bars of the library's blue and green on a base line.
    const struct {
        double links, hoogte;
        QColor kleur;
    } staven[] = {{10, 22, QColor(47, 109, 181)}, {26, 38, QColor(80, 160, 80)}, {42, 30, QColor(47, 109, 181)}};
    for (const auto& s : staven) {
        p.setBrush(s.kleur);
        p.drawRect(QRectF(s.links, 56 - s.hoogte, 12, s.hoogte));
    }
    p.drawLine(QPointF(4, 56), QPointF(60, 56));
    return QIcon(beeld);
}

void pictogrammen(std::initializer_list<std::pair<QAbstractButton*, QStyle::StandardPixmap>> knoppen)
{
    for (const auto& [knop, icoon] : knoppen)
        knop->setIcon(knop->style()->standardIcon(icoon));
}

QToolButton* knop(QWidget* ouder, const QString& naam, const QString& tip, QStyle::StandardPixmap icoon,
                  int maat)
{
    auto* b = new QToolButton(ouder);
    b->setObjectName(naam);
    b->setToolTip(tip);
    alsKnop(b, icoon, maat);
    return b;
}

int titelBreedte(const QWidget* venster)
{
    QFont vet = venster->font();
    vet.setBold(true);
    // Qt cannot ask the window manager how much room its buttons take: five of them as wide as a title
    // bar is high covers the usual ones and the margins.
    const int knop = venster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, venster);
    return QFontMetrics(vet).horizontalAdvance(venster->windowTitle()) + 5 * knop;
}

void houdPlaats(QWidget* deel)
{
    QSizePolicy p = deel->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    deel->setSizePolicy(p);
}

void alsTitel(QLabel* l)
{
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    l->setFont(f);
}

QLabel* titel(QWidget* ouder, const QString& tekst)
{
    auto* l = new QLabel(tekst, ouder);
    alsTitel(l);
    return l;
}

void alsLeesVeld(QLineEdit* e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    alleenLezen(e);
}

QLineEdit* leesVeld(QWidget* ouder, const QString& naam)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(naam);
    alsLeesVeld(e);
    return e;
}

void alsInvoer(QLineEdit* e, bool gecentreerd)
{
    invoerVeld(e);
    if (gecentreerd)
        e->setAlignment(Qt::AlignCenter);
}

QLineEdit* invoer(QWidget* ouder, const QString& naam, bool gecentreerd)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(naam);
    alsInvoer(e, gecentreerd);
    return e;
}

} // namespace Stijl
