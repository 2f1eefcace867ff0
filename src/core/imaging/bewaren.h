#pragma once

#include <QImage>
#include <QString>

// Saves a picture in one of Qt's formats ("BMP", "JPG", "PNG", ...) so that the file at `pad` is
// either the old one or the whole new one: the picture is encoded in memory, written to a
// temporary file in the same folder, and only that complete file is renamed over the old one.
// False on any failure, with a Dutch description in `fout` when given; the old file is untouched.
bool BewaarAfbeelding(const QImage& beeld, const QString& pad, const char* formaat, QString* fout = nullptr);

// The same for contents already made in memory (a PDF, ...): the old file or the whole new one.
bool BewaarBestand(const QByteArray& inhoud, const QString& pad, QString* fout = nullptr);
