#pragma once
// Layouts are given in twips: 1440 to the inch, 15 to a pixel at 96 dpi.
#include <QRect>
#include <QtGlobal>

constexpr int kTwipsPerPixel = 15;
inline int twipsToPx(double twips) {
    return qRound(twips / kTwipsPerPixel);
}
inline int pxToTwips(int px) {
    return px * kTwipsPerPixel;
}
inline QRect twipsRect(double left, double top, double width, double height) {
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}
