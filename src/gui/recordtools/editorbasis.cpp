#include "recordtools/editorbasis.h"

#include "common/modlendix.h"
#include "data/fout.h"
#include "data/recordset.h"
#include "imaging/frmbarcode.h"
#include "services/foutmelding.h"
#include "services/messagebox.h"
#include "services/stijl.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <cctype>

namespace {

QString tekstVan(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return QString();
}

void zetTekst(QWidget* w, const QString& t)
{
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        // A stored text that does not fit the mask leaves the field as it is.
        if (l->inputMask().isEmpty() || EditorBasis::pastInMasker(l->inputMask(), 0, t))
            l->setText(t);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        EditorBasis::zetKeuze(c, t);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(t);
    }
}

// A masked field's text holds its separators even when nothing was typed.
bool isLeeg(const QLineEdit* veld)
{
    const QString t = veld->text();
    return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool isScheiding(QChar m)
{
    static const QString plaatsen = QStringLiteral("AaNnXx90Dd#HhBb");
    return !plaatsen.contains(m);
}

bool neemtAan(QChar m, QChar c)
{
    switch (m.unicode()) {
    case 'A':
    case 'a':
        return c.isLetter();
    case 'N':
    case 'n':
        return c.isLetterOrNumber();
    case 'X':
    case 'x':
        return c.isPrint();
    case '9':
    case '0':
        return c.isDigit();
    case 'D':
    case 'd':
        return c.isDigit() && c != QLatin1Char('0');
    case '#':
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'H':
    case 'h':
        return isxdigit(c.toLatin1()) != 0;
    case 'B':
    case 'b':
        return c == QLatin1Char('0') || c == QLatin1Char('1');
    default:
        return false;
    }
}

} // namespace

bool EditorBasis::pastInMasker(const QString& masker, int vanaf, const QString& tekst)
{
    // The positions of the mask: what each takes, with '\' escapes resolved and the case marks and
    // the blank character left out.
    QList<QPair<QChar, bool>> plaatsen; // character, is separator
    const QString m = masker.section(QLatin1Char(';'), 0, 0);
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!') ||
            c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            continue;
        if (c == QLatin1Char('\\') && i + 1 < m.size()) {
            plaatsen.append({m.at(++i), true});
            continue;
        }
        plaatsen.append({c, isScheiding(c)});
    }
    int p = vanaf;
    for (const QChar c : tekst) {
        while (p < plaatsen.size() && plaatsen.at(p).second && plaatsen.at(p).first != c)
            ++p; // a separator left out of the text
        if (p >= plaatsen.size())
            return false;
        if (!plaatsen.at(p).second && !neemtAan(plaatsen.at(p).first, c))
            return false;
        ++p;
    }
    return true;
}

void EditorBasis::zetKeuze(QComboBox* box, const QString& tekst)
{
    if (!box->isEditable()) {
        box->setCurrentText(tekst); // a text that is no entry leaves the box as it was
        return;
    }
    // A text that is no entry (a kind typed once) shows with no entry chosen.
    box->setCurrentIndex(box->findText(tekst, Qt::MatchExactly));
    box->setEditText(tekst);
}

EditorBasis::EditorBasis(bool toevoegen, const QString& oudNummer, QWidget* parent, Qt::WindowFlags vlaggen)
    : QDialog(parent, vlaggen), Toevoegen(toevoegen), OudNummer(oudNummer)
{
    setModal(true);
    // Over the area where the screens sit, the same size, as the browser that opened it.
    const auto* hoofd = parent ? qobject_cast<const QMainWindow*>(parent->window()) : nullptr;
    if (hoofd && hoofd->isVisible() && hoofd->centralWidget()) {
        const QWidget* gebied = hoofd->centralWidget();
        setGeometry(QRect(gebied->mapToGlobal(QPoint(0, 0)), gebied->size()));
    }
}

EditorBasis::~EditorBasis() = default;

void EditorBasis::bouw(const Onderdelen& delen, const Nummerregels& regels, const Meldingen& meldingen,
                       std::vector<Veld> velden)
{
    m_delen = delen;
    m_regels = regels;
    m_meldingen = meldingen;
    m_velden = std::move(velden);

    // The mask turns letters to capitals as they are typed, so the number is in upper case when the
    // field is left and when it is saved.
    m_delen.msdNummer->setInputMask(QLatin1Char('>') + regels.masker + QStringLiteral(";_"));
    m_delen.msdNummer->setAcceptDrops(false); // a dropped text would be fitted in part
    for (QLineEdit* veld : findChildren<QLineEdit*>())
        if (!veld->inputMask().isEmpty())
            veld->installEventFilter(this);
    m_delen.lblTitel->setText(Toevoegen ? QStringLiteral("TOEVOEGEN") : QStringLiteral("AANPASSEN"));

    connect(m_delen.cmdOpslaan, &QAbstractButton::clicked, this, &EditorBasis::cmdOpslaan_Click);
    connect(m_delen.cmdWissen, &QAbstractButton::clicked, this, &EditorBasis::cmdWissen_Click);
    connect(m_delen.cmdBarcode, &QAbstractButton::clicked, this, &EditorBasis::cmdBarcode_Click);
    connect(m_delen.cmdSluiten, &QAbstractButton::clicked, this, &QDialog::reject);
}

void EditorBasis::vulVelden(const Recordset& rij)
{
    for (const Veld& v : m_velden) {
        try {
            const int kolom = rij.kolomIndex(v.kolom);
            if (rij.isNull(kolom))
                continue;
            if (v.vul)
                v.vul(rij.waarde(kolom));
            else
                zetTekst(v.control, rij.tekst(kolom));
        } catch (const Fout&) {
            // Not in this row set: the control keeps its value.
        }
    }
}

QString EditorBasis::nummer() const
{
    return m_delen.msdNummer->text();
}

bool EditorBasis::nietsGetypt() const
{
    return isLeeg(m_delen.msdNummer);
}

void EditorBasis::vergrendel(QLabel* notice, const QString& tekst, const QList<QWidget*>& hints)
{
    // The fields look as every read-only field does (grey, the text in its own colour), not as entry
    // fields, nor faded as disabled ones: what is shown stays readable, the currency sign too.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* veld = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(veld->parent())) { // a box's own text field goes with the box
                veld->setReadOnly(true);
                Stijl::alleenLezen(veld);
            }
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                   qobject_cast<QCheckBox*>(w)) {
            // These have no read-only state: disabled, with the read-only look.
            w->setEnabled(false);
            QPalette p = w->palette();
            for (const QPalette::ColorRole rol : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
                p.setColor(QPalette::Disabled, rol, p.color(QPalette::Active, rol));
            w->setPalette(p);
            Stijl::alleenLezen(w);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b != m_delen.cmdSluiten) {
            b->setEnabled(false);
        }
    }
    for (QWidget* h : hints)
        h->setVisible(false);
    notice->setText(tekst);
    Stijl::melding(notice);
    notice->setVisible(true);
}

EditorBasis::Kolomwaarden EditorBasis::verzamel() const
{
    Kolomwaarden uit;
    for (const Veld& v : m_velden) {
        const std::optional<QVariant> w = v.bewaar ? v.bewaar() : QVariant(tekstVan(v.control));
        if (w)
            uit.append({v.kolom, *w});
    }
    return uit;
}

std::optional<QString> EditorBasis::keurNummer(const QString& nummer) const
{
    if (nummer.size() != m_regels.lengte)
        return m_regels.onvolledig;
    bool getal = false;
    nummer.right(m_regels.cijfers).toInt(&getal);
    if (!getal)
        return m_regels.geenGetal;
    return std::nullopt;
}

void EditorBasis::cmdOpslaan_Click()
{
    if (!magBewaren() || !voorControle())
        return;
    QLineEdit* veld = m_delen.msdNummer;
    const auto weiger = [&](const QString& tekst) {
        MessageBox::show(this, MessageBox::Warning, QString(), tekst);
        MarkeerVeld(veld);
        veld->setFocus();
    };
    if (nietsGetypt()) {
        veld->setFocus();
        return;
    }
    if (const std::optional<QString> fout = keurNummer(nummer())) {
        weiger(*fout);
        return;
    }
    veld->setText(nummer().toUpper());
    if (QWidget* leeg = eersteLeegVerplicht()) {
        leeg->setFocus();
        return;
    }
    const QString nieuw = nummer();
    if ((Toevoegen || nieuw != OudNummer) && BestaatReeds(m_regels.tabel, m_regels.kolom, nieuw, veld))
        return;
    voorSchrijven();

    Kolomwaarden waarden;
    try {
        waarden = verzamel();
    } catch (const Fout& f) {
        ToonFoutmelding(f); // a value that cannot be read: nothing is written
        return;
    }
    if (const std::optional<Weigering> w = schrijf(waarden)) {
        // A number stored meanwhile gets the duplicate message; anything else the error box.
        if (!(w->soort == Weigering::NummerBestaat &&
              BestaatReeds(m_regels.tabel, m_regels.kolom, nieuw, veld)))
            ToonFoutmelding(*w);
        return;
    }
    if (Toevoegen) {
        MessageBox::show(this, MessageBox::Information, QString(), m_meldingen.toegevoegd);
        naToevoegen();
        if (MessageBox::show(this, MessageBox::Question, QString(), m_meldingen.nogEen,
                             MessageBox::Ja | MessageBox::Nee) == MessageBox::Ja)
            cmdWissen_Click();
        else
            accept();
    } else {
        MessageBox::show(this, MessageBox::Information, QString(), m_meldingen.gewijzigd);
        accept();
    }
}

void EditorBasis::cmdWissen_Click()
{
    wis();
    m_delen.msdNummer->clear();
    m_delen.msdNummer->setFocus();
}

void EditorBasis::cmdBarcode_Click()
{
    // The number as shown, prompt characters included.
    FrmBarcode::PreviewBarcode(m_delen.msdNummer->displayText());
    FrmBarcode venster(this);
    venster.exec();
}

void EditorBasis::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_delen.cmdSluiten->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (m_enterBewaart && m_delen.cmdOpslaan->isEnabled())
            m_delen.cmdOpslaan->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool EditorBasis::eventFilter(QObject* o, QEvent* e)
{
    // A click in an empty masked field puts the cursor on its first place: from the place clicked,
    // what is typed next would fill the places after it, and letters where digits go are lost.
    if (auto* masker = qobject_cast<QLineEdit*>(o);
        masker && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && !masker->inputMask().isEmpty() &&
        isLeeg(masker))
        masker->setCursorPosition(0);
    QLineEdit* veld = m_delen.msdNummer;
    if (o != veld)
        return QDialog::eventFilter(o, e);
    const auto plakbaar = [veld] {
        const int vanaf = veld->hasSelectedText() ? veld->selectionStart() : veld->cursorPosition();
        return pastInMasker(veld->inputMask(), vanaf, QGuiApplication::clipboard()->text());
    };
    switch (e->type()) {
    case QEvent::FocusOut:
        Stijl::zetAchtergrond(veld, Stijl::Invoer); // a highlight ends when the field is left
        break;
    case QEvent::KeyPress:
        // A pasted text that does not fit the mask is refused whole.
        if (static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) && !plakbaar())
            return true;
        break;
    case QEvent::ContextMenu: {
        QMenu* menu = veld->createStandardContextMenu();
        if (QAction* plak = menu->findChild<QAction*>(QStringLiteral("edit-paste")))
            plak->setEnabled(plak->isEnabled() && plakbaar());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}
