#pragma once

#include <QDialog>
#include <QImage>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QToolButton;
class BarcodeOppervlak;

// The barcode window: the Code 39 barcode of an item or member number at three sizes, copied to
// the clipboard, saved as BMP, GIF or transparent GIF, or printed as a label. The editors call
// PreviewBarcode with the number, then show the window modally.
class FrmBarcode : public QDialog {
    Q_OBJECT
public:
    explicit FrmBarcode(QWidget* parent = nullptr);
    ~FrmBarcode() override;

    // Kept as long as the program runs: the number to show and the folder of the last save.
    static void PreviewBarcode(const QString& BarcodeNo);
    static QString laatsteMap();

    QLineEdit* txtBarcode;
    QComboBox* cboBarcode;
    QLabel* picBarcode;
    QMenu* mnuImageBarcode;
    QAction* mnuKopie;
    QAction* mnuOpslaan;
    QProgressBar* voortgang;
    QToolButton* cmdAfdrukken;

    QImage barcode() const;
    bool toonMenu(const QPoint& plaats); // right button: false when there is nothing to offer
    void KopieNaarKlembord();
    void BestandOpslaan();
    // The label on the printer chosen in the printer dialog; without a printer, offered as a PDF file.
    void Afdrukken();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void teken();
    void kiesMaat(int index);

    std::unique_ptr<BarcodeOppervlak> m_opp;
};
