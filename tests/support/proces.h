#pragma once

#include <QString>
#include <QStringList>

// A program run to its end as a user would start it, with what it said.
struct Uitvoer {
    int code; // -1 when it crashed or did not end within a minute
    QString uit, fout;
};

Uitvoer voerUit(const QString& programma, const QStringList& args);
