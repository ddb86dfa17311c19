#pragma once
// Chart positions. A point's position is stored as "x,y" in pixels of its chart picture and used in
// twips: each value times 15, to the nearest whole number with halves going to the even
// neighbour, within 16 bits. A pointer hits a marker when it lies less than 50 twips from the
// marker's centre on both axes.
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

// Nothing when the result does not fit 16 bits.
std::optional<qint16> PixelsToTwips(double pixels);

// One coordinate, a decimal number of pixels (blanks around it allowed), in twips. Nothing when it
// is not a number or lies beyond 16 bits of twips.
std::optional<qint16> CoordinateTwips(const QString& pixels);

// "x,y" cut at its first comma, each side a decimal number (blanks around it allowed), in twips.
// Nothing when there is no comma, a side is not a number or lies beyond 16 bits of twips.
std::optional<QPoint> ChartPositionTwips(const QString& position);

inline constexpr int kMarkerHitTwips = 50;
bool HitsMarker(const QPoint& marker, const QPoint& pointer);
// The index of the first, or the last, marker of the list that the pointer hits; -1 for none.
int FirstHitMarker(const QList<QPoint>& markers, const QPoint& pointer);
int LastHitMarker(const QList<QPoint>& markers, const QPoint& pointer);

// The zoomed view's scroll value (0 to 10) that shows a marker: its position over the picture's
// natural extent, times 10, halves to even; 0 for a picture of no extent.
int ZoomScrollValue(int marker, int natural);
