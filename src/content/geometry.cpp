/*
 * Turns a few hand-placed points into smooth outlines, and relative places on a limb or patch into
 * page coordinates. smoothCurve does the rounding for paths and for both edges of a limb, and lerp
 * does the blending for limbs and patches. Nothing is cached, so a limb's stations may change
 * between calls.
 */
#include "content/geometry.h"

#include <QLineF>
#include <cmath>

namespace content {

QPointF lerp(const QPointF& a, const QPointF& b, double t) {
    return a + (b - a) * t;
}

// Samples each span from its start up to, but not including, its end, so joints are not doubled:
// five points at 8 steps give 40 samples closed, or 4 x 8 + 1 = 33 open.
QPolygonF smoothCurve(const QVector<QPointF>& p, bool closed, int steps) {
    QPolygonF out;
    const int n = int(p.size());
    if (n < 3) {
        for (const QPointF& q : p) out << q;
        return out;
    }
    auto pt = [&](int i) {
        // The second modulo handles the index before the first: -1 with n = 5 becomes 4.
        if (closed) return p[((i % n) + n) % n];
        return p[std::clamp(i, 0, n - 1)];
    };
    const int spans = closed ? n : n - 1;
    for (int i = 0; i < spans; ++i) {
        const QPointF p0 = pt(i - 1), p1 = pt(i), p2 = pt(i + 1), p3 = pt(i + 2);
        for (int s = 0; s < steps; ++s) {
            const double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            out << 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                          (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
        }
    }
    if (!closed) out << p.back();
    return out;
}

QPainterPath smoothPath(const QVector<QPointF>& points, bool closed) {
    QPainterPath path;
    path.addPolygon(smoothCurve(points, closed));
    if (closed) path.closeSubpath();
    return path;
}

QVector<QPointF> mirrored(const QVector<QPointF>& points) {
    QVector<QPointF> out;
    for (auto it = points.rbegin(); it != points.rend(); ++it) out << QPointF(-it->x(), it->y());
    return out;
}

Limb Limb::fromAxis(const std::vector<std::array<double, 4>>& axis, bool lateralIsLeft) {
    Limb limb;
    const size_t n = axis.size();
    for (size_t i = 0; i < n; ++i) {
        const QPointF c(axis[i][0], axis[i][1]);
        // An end station has one neighbour and takes its direction from that one alone.
        const QPointF prev = i > 0 ? QPointF(axis[i - 1][0], axis[i - 1][1]) : c;
        const QPointF next = i + 1 < n ? QPointF(axis[i + 1][0], axis[i + 1][1]) : c;
        QPointF d = next - prev;
        const double len = std::hypot(d.x(), d.y());
        d /= len;
        // Left of the direction of travel on a y-down page.
        const QPointF left(d.y(), -d.x());
        const QPointF lat = lateralIsLeft ? left : -left;
        limb.stations.push_back({c + lat * axis[i][2], c - lat * axis[i][3]});
    }
    return limb;
}

QPointF Limb::at(double from, double to, double fraction, double side) const {
    // Walk the middle line by length between the two stations.
    auto mid = [&](size_t i) { return (stations[i].lateral + stations[i].medial) / 2; };
    std::vector<double> cum(stations.size(), 0.0);
    for (size_t i = 1; i < stations.size(); ++i) cum[i] = cum[i - 1] + QLineF(mid(i - 1), mid(i)).length();
    auto lenAt = [&](double s) {
        const size_t i = size_t(std::floor(s));
        if (i + 1 >= stations.size()) return cum.back();
        return cum[i] + (cum[i + 1] - cum[i]) * (s - double(i));
    };
    // With middle-line lengths 0, 10 and 40, halfway from station 0 to 2 is 20; the walk below
    // stops at i = 1, a third into that span.
    const double target = lenAt(from) + (lenAt(to) - lenAt(from)) * fraction;
    size_t i = 0;
    while (i + 2 < stations.size() && cum[i + 1] < target) ++i;
    const double span = cum[i + 1] - cum[i];
    const double t = span > 0 ? (target - cum[i]) / span : 0;
    const QPointF lat = lerp(stations[i].lateral, stations[i + 1].lateral, t);
    const QPointF med = lerp(stations[i].medial, stations[i + 1].medial, t);
    return lerp(lat, med, (side + 1) / 2);
}

QPolygonF Limb::outline() const {
    QVector<QPointF> lat, med;
    for (const Station& s : stations) {
        lat << s.lateral;
        med << s.medial;
    }
    QPolygonF out = smoothCurve(lat, false);
    const QPolygonF back = smoothCurve(med, false);
    // The medial edge runs backwards so that the two edges form one ring instead of crossing.
    for (auto it = back.rbegin(); it != back.rend(); ++it) out << *it;
    return out;
}

Limb Limb::mirrored() const {
    Limb m;
    // Lateral stays lateral, so a side of -1 means the same edge on both limbs.
    for (const Station& s : stations)
        m.stations.push_back({QPointF(-s.lateral.x(), s.lateral.y()), QPointF(-s.medial.x(), s.medial.y())});
    return m;
}

QPointF Quad::at(double u, double v) const {
    return lerp(lerp(p00, p10, u), lerp(p01, p11, u), v);
}

} // namespace content
