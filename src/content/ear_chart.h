#pragma once
// The ear chart earp.bmp: a right auricle seen from the side, its face toward the right of the
// page, drawn in units of a 100 x 160 box, with every ear point.
#include "content/drawing.h"

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <vector>

namespace content {

struct Atlas;

QPainterPath earOutline();

struct RenderedEar {
    QImage image;
    std::vector<QPoint> positions; // one per ear point, in seed order
    LabelLayout labels;            // the markers, and the labels of the points and of the ear's parts
};
RenderedEar renderEarChart(const Atlas& atlas);

} // namespace content
