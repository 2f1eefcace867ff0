#pragma once

// A record editor driven as a user drives it: opened as its browser opens it, its controls found by
// objectName, typed into, picked from and clicked. The tests of the item and the member editor share it.

#include "data/programma.h"
#include "data/recordset.h"
#include "support/vinden.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

template <typename Editor> class EditorBediening {
protected:
    // The editor's table and the column its number is kept in.
    EditorBediening(const char* tabel, const char* nummerKolom) : m_tabel(tabel), m_nummerKolom(nummerKolom)
    {
    }

    QPointer<Editor> e;

    void open(bool toevoegen, const QString& oud = QString())
    {
        e = new Editor(toevoegen, oud);
        e->setAttribute(Qt::WA_DeleteOnClose);
        e->show();
        QVERIFY(QTest::qWaitForWindowActive(e));
    }
    // As the browser does for a change: open, fill from its current row, show.
    void openVoorWijzigen(const QString& nummer)
    {
        open(false, nummer);
        Recordset rs(Programma::verbinding());
        rs.open(QStringLiteral("SELECT * FROM [%1] WHERE [%2] = ?")
                    .arg(QLatin1String(m_tabel), QLatin1String(m_nummerKolom)),
                {nummer});
        e->vulUit(rs);
    }
    template <typename T = QWidget> T* w(const char* naam) { return vind<T>(e, QString::fromLatin1(naam)); }
    QLineEdit* nummer() { return w<QLineEdit>("msdNummer"); }
    void klik(const char* knop) { w<QToolButton>(knop)->click(); }
    void typ(const char* veld, const QString& tekst)
    {
        auto* v = w<QLineEdit>(veld);
        v->setFocus();
        v->selectAll();
        QTest::keyClicks(v, tekst);
    }
    // The number field has a mask: typing starts at its first position.
    void typNummer(const QString& tekst)
    {
        nummer()->setFocus();
        nummer()->setCursorPosition(0);
        QTest::keyClicks(nummer(), tekst);
    }
    // A pick in the list, as with the mouse: the popup opens and the entry is chosen.
    void kies(const char* naam, const QString& tekst)
    {
        auto* c = w<QComboBox>(naam);
        const int i = c->findText(tekst, Qt::MatchExactly);
        QVERIFY2(i >= 0, qPrintable(tekst));
        c->showPopup();
        QAbstractItemView* v = c->view();
        v->setCurrentIndex(v->model()->index(i, 0));
        QTest::keyClick(v, Qt::Key_Return);
        QCOMPARE(c->currentText(), tekst);
    }

    // The keyboard alone: keys go to whatever has the focus, as they do for a user.
    void toets(Qt::Key toets, int keer = 1)
    {
        for (int i = 0; i < keer; ++i)
            QTest::keyClick(QApplication::focusWidget(), toets);
    }
    void tik(const QString& tekst) { QTest::keyClicks(QApplication::focusWidget(), tekst); }
    // Tab onwards until the control has the focus; a control Tab never reaches stops the test.
    void tabNaar(const char* naam)
    {
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != QLatin1String(naam); ++i)
            toets(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(naam));
    }

private:
    const char* m_tabel;
    const char* m_nummerKolom;
};
