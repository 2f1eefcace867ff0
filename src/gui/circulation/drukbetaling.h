#pragma once

#include <QStringList>

class QWidget;

// Prints a payment receipt on the default printer, after asking. Nothing is asked when the print
// setting is off. Without a printer it offers to keep the receipt as a PDF file instead, proposed as
// "Bon <lidnummer> <yyyy-mm-dd>.pdf" in the folder Bonnen of the program folder ("Bon <yyyy-mm-dd>.pdf"
// without a member number). True when it was printed or kept.
bool DrukBetaling(QWidget* ouder, const QStringList& regels, const QString& lidnummer = QString());

// The receipt of a renewal, printed or kept the same way; asked as "VERLENGING AFDRUKKEN ?" and
// proposed as "Verlenging <lidnummer> <yyyy-mm-dd>.pdf", so that it does not take the name of a
// payment receipt of the same day.
bool DrukVerlenging(QWidget* ouder, const QStringList& regels, const QString& lidnummer);
