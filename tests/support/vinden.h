#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// A control of a screen found by its objectName, as a test reaches it. A control that is not there
// stops the run at once, naming it, instead of failing later on a null pointer.
template <typename T> T* vind(const QObject* scherm, const QString& naam)
{
    T* deel = scherm->findChild<T*>(naam);
    if (!deel)
        qFatal("%s heeft geen %s", qPrintable(scherm->objectName()), qPrintable(naam));
    return deel;
}
