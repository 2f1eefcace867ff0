#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The file-open dialog for pictures, which remembers the folder of the last file chosen.
namespace modFotoBestand {

inline QString LaatsteMap;                // the folder of the last file chosen; empty at first
inline QPointer<QWidget> EigenaarVenster; // owner of the dialog

// `filter` holds pairs of a description and a pattern, each followed by "|"
// ("Afbeeldingen(*.bmp;*.gif)|*.bmp;*.gif|Alle bestanden (*.*)|*.*"). Empty result: cancelled.
QString KiesBestand(QString& filter, QString& titel, QString& map);

// The same filter in the dialog's own form.
QString qtFilter(const QString& filter);

} // namespace modFotoBestand
