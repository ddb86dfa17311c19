/*
 * Turns positions stored as pixel text into twips and tells which marker a pointer hits.
 * ChartPositionTwips splits the text, CoordinateTwips parses each side, and PixelsToTwips scales,
 * rounds and checks the range; a failure at one step travels up the chain as an empty optional.
 * The functions keep no state.
 */
#include "atlas/chart_geometry.h"

#include "platform/forms/twips.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

std::optional<qint16> PixelsToTwips(double pixels) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double twips = std::nearbyint(pixels * kTwipsPerPixel);
    // Testing for "not inside" also refuses NaN, which fails both comparisons. At 15 twips a
    // pixel, 2184 pixels give 32760 and pass, while 2185 give 32775 and are refused.
    if (!(twips >= -32768.0 && twips <= 32767.0)) return std::nullopt;
    return qint16(twips);
}

std::optional<qint16> CoordinateTwips(const QString& text) {
    bool ok = false;
    const double pixels = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(pixels)) return std::nullopt;
    return PixelsToTwips(pixels);
}

std::optional<QPoint> ChartPositionTwips(const QString& position) {
    const qsizetype comma = position.indexOf(QLatin1Char(','));
    if (comma < 0) return std::nullopt;
    const auto x = CoordinateTwips(position.left(comma));
    const auto y = CoordinateTwips(position.mid(comma + 1));
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}

bool HitsMarker(const QPoint& marker, const QPoint& pointer) {
    return std::abs(marker.x() - pointer.x()) < kMarkerHitTwips &&
           std::abs(marker.y() - pointer.y()) < kMarkerHitTwips;
}

int FirstHitMarker(const QList<QPoint>& markers, const QPoint& pointer) {
    for (int i = 0; i < markers.size(); ++i)
        if (HitsMarker(markers[i], pointer)) return i;
    return -1;
}

int LastHitMarker(const QList<QPoint>& markers, const QPoint& pointer) {
    for (int i = int(markers.size()) - 1; i >= 0; --i)
        if (HitsMarker(markers[i], pointer)) return i;
    return -1;
}

int ZoomScrollValue(int marker, int natural) {
    if (natural <= 0) return 0;
    // A marker at 1500 of 6000 gives 2.5, which rounds to the even 2. The clamp holds a marker
    // outside the picture to an end of the scroll bar.
    const double value = std::nearbyint(double(marker) / natural * 10.0);
    return int(std::clamp(value, 0.0, 10.0));
}
