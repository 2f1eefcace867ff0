#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QVector>

// One frame of an animation to write: its picture, its place on the logical screen, its delay in
// hundredths of a second, and how it is marked.
struct AnimatieFrame {
    QImage beeld;
    QPoint plek;
    int vertraging = 10;
    bool metBesturing = true; // with a graphic control extension (delay, disposal, transparency)
    int transparant = -1;     // the palette index that is transparent, -1 for none
    int verwijdering = 2;     // disposal: 1 leave in place, 2 restore to the background
};

// An animated GIF89a made of frames that the GIF writer encodes one by one: the first frame's colour
// table becomes the global one, a frame with other colours brings its own local table, and a
// looping extension makes it play for ever. For the animation the program ships and for tests.
// Throws Fout when the writer does (a picture beyond 16 bits, no room for its scratch file).
QByteArray SchrijfAnimatie(QSize scherm, const QVector<AnimatieFrame>& frames);
