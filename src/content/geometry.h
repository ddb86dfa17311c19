#pragma once
// Plane geometry for the drawn charts: smooth outlines through hand-placed points, limbs as
// tubes with a lateral and a medial edge, and the frames a point is placed in.
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <vector>

namespace content {

// A Catmull-Rom curve through the points, flattened to short straight pieces.
QPolygonF smoothCurve(const QVector<QPointF>& points, bool closed, int stepsPerSpan = 8);
QPainterPath smoothPath(const QVector<QPointF>& points, bool closed);
// The points mirrored at x = 0, in reverse order (the other half of a symmetric outline).
QVector<QPointF> mirrored(const QVector<QPointF>& points);
QPointF lerp(const QPointF& a, const QPointF& b, double t);

// A limb drawn as a tube: one station per level, each with the point of its lateral and of its
// medial edge. A point of the limb is given by a fraction of the way between two stations and a
// side: -1 on the lateral edge, 0 on the middle line, +1 on the medial edge.
struct Limb {
    struct Station {
        QPointF lateral, medial;
    };
    std::vector<Station> stations;
    // Stations from an axis: centre, half width on the lateral and on the medial side; `lateralIsLeft`
    // tells on which side of the direction of travel the lateral edge lies.
    static Limb fromAxis(const std::vector<std::array<double, 4>>& axis, bool lateralIsLeft);
    QPointF at(double fromStation, double toStation, double fraction, double side) const;
    QPolygonF outline() const;
    Limb mirrored() const;
};

// Bilinear position in a four-cornered patch (u across, v along).
struct Quad {
    QPointF p00, p10, p11, p01;
    QPointF at(double u, double v) const;
};

} // namespace content
