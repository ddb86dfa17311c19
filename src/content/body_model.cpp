/*
 * Defines five line drawings of the body and the named frames that turn a point's measures into
 * positions on them. Each make function assembles one Figure: a silhouette united from overlapping
 * parts, layers of strokes beneath and above it, and frames that capture copies of the limb or
 * hand shapes. figure() builds all five on first use and keeps them; drawFigure() paints the
 * layers in order, and placeInView() picks a frame by name and applies it. Coordinates have y
 * growing downward, and in the front and back views x is 0 on the midline.
 */
#include "content/body_model.h"

#include "platform/app_error.h"

#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace content {

namespace {

using Pts = QVector<QPointF>;
using Kind = Figure::StrokeKind;

// addPolygon() leaves its subpath open, so it is closed here; otherwise the pen would leave out
// the edge from the last point to the first.
QPainterPath closedPath(const QPolygonF& polygon) {
    QPainterPath p;
    p.addPolygon(polygon);
    p.closeSubpath();
    return p;
}

QPainterPath curve(const Pts& points) {
    return smoothPath(points, false);
}

QPainterPath ellipse(QPointF centre, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(centre, rx, ry);
    return p;
}

// A symmetric closed outline from its right half (first and last point on the midline).
QPolygonF symmetric(const Pts& rightHalf) {
    Pts all = rightHalf;
    const Pts left = mirrored(rightHalf);
    // Leaves out both ends of the mirrored half: they lie on the midline, where the mirror image
    // equals the original, and would double those points. The ten points of headHalf() thus give
    // 10 + 8 = 18.
    for (int i = 1; i + 1 < left.size(); ++i) all << left[i];
    return smoothCurve(all, true);
}

// The union of the parts. Each part is turned the same way round first, so that with the
// winding rule an overlap of two parts counts as inside.
QPainterPath unite(const std::vector<QPolygonF>& parts) {
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const QPolygonF& part : parts) {
        // Sums twice the signed area by the shoelace formula, whose sign tells which way round the
        // part runs. The square (0,0), (1,0), (1,1), (0,1) gives +2 and is kept; the same square
        // in reverse order gives -2 and is turned. The modulo joins the last point to the first.
        double area = 0;
        for (int i = 0; i < part.size(); ++i) {
            const QPointF& a = part[i];
            const QPointF& b = part[(i + 1) % part.size()];
            area += a.x() * b.y() - b.x() * a.y();
        }
        QPolygonF p = part;
        if (area < 0) std::reverse(p.begin(), p.end());
        all.addPolygon(p);
        all.closeSubpath();
    }
    // Merging removes the edges inside the overlaps, so the outline is drawn without seams where
    // an arm meets the trunk, and contains() sees one body.
    return all.simplified();
}

// Keeps the order of the points, so the mirror image runs the opposite way round; unite() evens
// that out.
QPolygonF mirroredPolygon(const QPolygonF& p) {
    QPolygonF m;
    for (const QPointF& q : p) m << QPointF(-q.x(), q.y());
    return m;
}

// Piecewise-linear ruler from a measure (cun, spinal level) to y.
double ruler(const std::vector<std::pair<double, double>>& marks, double v) {
    // Below the first mark the first segment is extended, and past the last mark the last one, so
    // no value is refused. At least two marks with rising measures are needed, since each slope
    // divides by their difference.
    if (v <= marks.front().first) {
        const auto& a = marks[0];
        const auto& b = marks[1];
        return a.second + (v - a.first) * (b.second - a.second) / (b.first - a.first);
    }
    // Takes the first segment that reaches v. With the trunk marks (9, 47) and (17, 67), v = 12
    // gives 47 + 3 * 20 / 8 = 54.5.
    for (size_t i = 0; i + 1 < marks.size(); ++i)
        if (v <= marks[i + 1].first) {
            const auto& a = marks[i];
            const auto& b = marks[i + 1];
            return a.second + (v - a.first) * (b.second - a.second) / (b.first - a.first);
        }
    const auto& a = marks[marks.size() - 2];
    const auto& b = marks.back();
    return b.second + (v - b.first) * (b.second - a.second) / (b.first - a.first);
}

// ---- Parts shared by the front and back views -------------------------------------------

Pts headHalf() {
    // Runs from the crown at y 0 to the chin at 23.2. Both ends have x 0, as symmetric() requires.
    return {{0, 0},       {3.9, 0.9},   {6.3, 3.1},  {7.4, 6.6}, {7.6, 10.4},
            {7.3, 13.9},  {6.6, 17.0},  {5.3, 20.0}, {3.2, 22.3}, {0, 23.2}};
}

// A whole closed outline, not a half. Its inner edge, near x 7.1, lies within the head, which is
// painted over it.
Pts earRight() {
    return {{7.2, 10.6}, {8.2, 10.3}, {8.85, 11.6}, {8.75, 13.8}, {8.2, 16.0}, {7.5, 16.9}, {7.1, 15.0}};
}

Pts trunkHalf() {
    // Starts at y 19, above the chin at 23.2, and ends at 89.2, below the top of the legs at 86,
    // so that the head, trunk and legs overlap and unite into one outline.
    return {{0, 19.0},    {4.7, 19.6},  {4.9, 24.5},  {5.4, 27.6},  {7.5, 29.1},  {11.0, 30.0},
            {14.6, 31.0}, {17.0, 32.2}, {18.6, 34.0}, {19.2, 37.0}, {17.4, 40.2}, {16.7, 44.0},
            {16.3, 48.5}, {15.2, 53.5}, {13.6, 59.5}, {13.5, 65.0}, {15.3, 71.5}, {16.7, 77.5},
            {17.2, 83.0}, {16.9, 88.5}, {12.0, 90.0}, {5.0, 89.6},  {1.2, 89.3},  {0, 89.2}};
}

// The arm on the right of the page, hanging a little away from the trunk, palm forward.
Limb armRight() {
    // Each row is a station: x and y on the axis, then two widths. Rows are addressed by their
    // index from 0, so adding or removing one shifts the numbers used by the frames and creases.
    return Limb::fromAxis({{17.2, 34.5, 3.3, 2.2},
                           {19.0, 41.0, 3.7, 3.2},
                           {20.6, 50.0, 3.4, 3.2},
                           {22.4, 62.0, 3.3, 3.4},
                           {23.4, 67.0, 3.7, 3.5},
                           {25.0, 77.5, 2.9, 2.8},
                           {26.5, 87.0, 2.45, 2.35}},
                          true);
}
// Indexes of rows in armRight(): station 3 is at y 62 and station 6, the last, at y 87. They must
// move with the rows.
constexpr double kArmFold = 1, kElbow = 3, kWrist = 6;

// The hand continues the forearm: a = toward the thumb, b = toward the fingertips.
struct HandFrame {
    // The same point as the last station of armRight(); if one changes without the other, the hand
    // comes away from the forearm.
    QPointF wrist{26.5, 87.0};
    QPointF along, across;
    HandFrame() {
        // The step between the last two arm stations, (25.0, 77.5) to (26.5, 87.0), so the hand
        // keeps the direction of the forearm.
        const QPointF d(1.5, 9.5);
        along = d / std::hypot(d.x(), d.y());
        // Perpendicular to `along`, which is about (0.16, 0.99); this gives about (0.99, -0.16),
        // pointing to the right of the page, where the thumb is.
        across = QPointF(along.y(), -along.x());
    }
    QPointF operator()(double a, double b) const { return wrist + across * a + along * b; }
};

// `base` and `tip` are in hand coordinates and are turned into page coordinates by `h`. The four
// stations lie at 0, 50, 88 and 100 percent of the length and narrow to 40 percent of the width,
// which rounds off the tip. Callers that span a finger as stations 0 to 3 rely on there being
// four.
Limb finger(const HandFrame& h, QPointF base, QPointF tip, double width) {
    auto at = [&](double f) { return h(base.x() + (tip.x() - base.x()) * f, base.y() + (tip.y() - base.y()) * f); };
    std::vector<std::array<double, 4>> axis;
    const double fr[] = {0.0, 0.5, 0.88, 1.0};
    const double wf[] = {1.0, 0.93, 0.85, 0.4};
    for (int i = 0; i < 4; ++i) {
        const QPointF p = at(fr[i]);
        axis.push_back({p.x(), p.y(), width * wf[i], width * wf[i]});
    }
    return Limb::fromAxis(axis, true);
}

struct Hand {
    QPolygonF palm;
    Limb thumb, index, middle, ring, little;
    Quad quad; // u 0 at the thumb side, 1 at the little-finger side; v 0 wrist, 1 knuckles
};

Hand handRight() {
    const HandFrame h;
    Hand hand;
    // In hand coordinates. At the wrist the palm reaches 2.45 and -2.35, the two widths of the
    // last arm station, so the edges meet without a step; the point at b = -0.6 goes back into the
    // forearm to make the parts overlap.
    Pts palm = {{2.45, 0}, {3.3, 3.2}, {3.5, 6.5}, {3.4, 9.6}, {2.0, 10.3}, {0, 10.6},
                {-2.0, 10.3}, {-3.5, 9.2}, {-3.4, 4.5}, {-2.35, 0}, {0, -0.6}};
    Pts mapped;
    for (const QPointF& p : palm) mapped << h(p.x(), p.y());
    hand.palm = smoothCurve(mapped, true);
    std::vector<std::array<double, 4>> thumbAxis;
    // Rows of a, b and width. The thumb starts inside the palm, so the two merge in the union.
    const double ta[4][3] = {{2.6, 2.0, 1.5}, {4.9, 5.6, 1.15}, {6.1, 8.0, 1.0}, {7.0, 9.9, 0.55}};
    for (const auto& t : ta) {
        const QPointF p = h(t[0], t[1]);
        thumbAxis.push_back({p.x(), p.y(), t[2], t[2]});
    }
    hand.thumb = Limb::fromAxis(thumbAxis, true);
    hand.index = finger(h, {2.5, 9.0}, {3.3, 17.0}, 0.88);
    hand.middle = finger(h, {0.7, 9.4}, {0.8, 18.2}, 0.9);
    hand.ring = finger(h, {-1.2, 9.2}, {-1.7, 17.3}, 0.85);
    hand.little = finger(h, {-2.8, 8.6}, {-3.7, 15.0}, 0.75);
    // The corners go round: wrist at the thumb side, wrist at the little-finger side, then the
    // knuckles at the little-finger side and at the thumb side. The foot's quad follows the same
    // order, and swapping two corners would twist the frame.
    hand.quad = {h(2.45, 0), h(-2.35, 0), h(-3.5, 9.2), h(3.4, 9.6)};
    return hand;
}

// The leg on the right of the page; stations: 0 hip, 1, 2, 3 upper border of the patella,
// 4 knee eyes, 5, 6, 7, 8 ankle.
Limb legRight() {
    return Limb::fromAxis({{9.2, 86.0, 7.8, 8.2},
                           {9.5, 98.0, 7.0, 6.4},
                           {9.8, 110.0, 6.0, 5.4},
                           {10.0, 118.5, 5.2, 5.0},
                           {10.0, 125.5, 4.8, 4.9},
                           {10.0, 131.0, 4.9, 5.2},
                           {9.9, 138.0, 4.7, 5.1},
                           {9.6, 150.0, 3.4, 3.4},
                           {9.4, 160.5, 3.0, 3.0}},
                          true);
}

// The back view's leg: 0 hip, 1 gluteal fold, 2, 3 popliteal crease, 4, 5, 6, 7 ankle.
Limb legRightBack() {
    // Has eight stations against the nine of legRight(), so a station number of one leg does not
    // fit the other: the back of the knee is 3 here, while the knee eyes are 4 there.
    return Limb::fromAxis({{9.2, 86.0, 7.8, 8.2},
                           {9.4, 92.0, 7.4, 7.4},
                           {9.8, 110.0, 6.0, 5.4},
                           {10.0, 124.5, 4.9, 4.9},
                           {10.0, 131.0, 5.0, 5.3},
                           {9.9, 138.0, 4.8, 5.1},
                           {9.6, 150.0, 3.4, 3.4},
                           {9.4, 161.0, 3.0, 3.0}},
                          true);
}

struct Foot {
    QPolygonF outline;
    std::vector<Limb> toes; // big toe first
    Quad quad;              // u 0 medial, 1 lateral; v 0 ankle, 1 the line of the toe joints
};

Foot footFrontRight() {
    Foot f;
    f.outline = smoothCurve({{6.6, 160.3}, {5.9, 163.5}, {6.0, 166.4}, {6.6, 167.7}, {10.5, 167.9},
                             {14.6, 166.9}, {14.7, 165.0}, {13.8, 162.6}, {12.5, 160.4}},
                            true);
    // Rows of base x, base y, tip x, tip y and width. The bases lie inside the foot outline, so
    // the toes join it when united.
    const double toes[5][5] = {{7.7, 166.6, 7.5, 171.0, 1.15},
                               {9.7, 166.9, 9.9, 171.1, 0.72},
                               {11.2, 166.8, 11.5, 170.7, 0.68},
                               {12.6, 166.6, 13.0, 170.3, 0.64},
                               {13.9, 166.3, 14.4, 169.6, 0.58}};
    for (const auto& t : toes) {
        std::vector<std::array<double, 4>> axis;
        const double fr[] = {0.0, 0.5, 0.85, 1.0};
        const double wf[] = {1.0, 0.95, 0.85, 0.45};
        for (int i = 0; i < 4; ++i)
            axis.push_back({t[0] + (t[2] - t[0]) * fr[i], t[1] + (t[3] - t[1]) * fr[i], t[4] * wf[i], t[4] * wf[i]});
        f.toes.push_back(Limb::fromAxis(axis, true));
    }
    f.quad = {{6.6, 160.8}, {12.3, 160.8}, {14.6, 166.8}, {6.5, 167.4}};
    return f;
}

void addLimbFrame(Figure& f, const QString& name, const Limb& limb, double fromStation, double toStation,
                  double cun) {
    // The frame outlives the local limb, so the lambda captures a copy. The first measure is in
    // cun along the limb and the second goes across it: on the 12 cun forearm, t = 3 is a quarter
    // of the way from wrist to elbow.
    f.frames.insert(name, [limb, fromStation, toStation, cun](double t, double s) {
        return limb.at(fromStation, toStation, t / cun, s);
    });
}

void addFingerFrame(Figure& f, const QString& name, const Limb& limb) {
    // Here t is a share of the whole length, 0 at the base and 1 at the tip, not a number of cun.
    f.frames.insert(name, [limb](double t, double s) {
        return limb.at(0, double(limb.stations.size() - 1), t, s);
    });
}

void addQuadFrame(Figure& f, const QString& name, const Quad& q) {
    // Mind the order of the measures: in a quad u goes across and v along, the reverse of the limb
    // and finger frames.
    f.frames.insert(name, [q](double u, double v) { return q.at(u, v); });
}

// The arm on the right of the page: the upper arm measured up from the elbow crease (9 cun to
// the axillary fold), the forearm up from the wrist crease (12 cun), the hand and each finger.
void addArmFrames(Figure& f, const Limb& arm, const Hand& hand) {
    // These names are what the frame column of placement.csv is matched against, so renaming one
    // makes loadAtlas() throw for the points that use it.
    addLimbFrame(f, "upperarm", arm, kElbow, kArmFold, 9);
    addLimbFrame(f, "forearm", arm, kWrist, kElbow, 12);
    addQuadFrame(f, "hand", hand.quad);
    addFingerFrame(f, "thumb", hand.thumb);
    addFingerFrame(f, "index", hand.index);
    addFingerFrame(f, "middle", hand.middle);
    addFingerFrame(f, "ring", hand.ring);
    addFingerFrame(f, "little", hand.little);
}

void addEars(Figure& f) {
    QPainterPath ears;
    ears.addPolygon(smoothCurve(earRight(), true));
    ears.closeSubpath();
    ears.addPolygon(mirroredPolygon(smoothCurve(earRight(), true)));
    ears.closeSubpath();
    // The ears go into the underlay and not into the silhouette, so a body point on the part of an
    // ear that stands out beyond the head is taken as outside the figure.
    f.underlay.push_back({ears, Kind::Fill});
}

// ---- Front ---------------------------------------------------------------------------------

std::vector<QPolygonF> frontBackParts(bool front) {
    // Collects the overlapping pieces for unite(). Their order has no effect on the merged shape;
    // what matters is that neighbours overlap.
    std::vector<QPolygonF> parts;
    parts.push_back(symmetric(headHalf()));
    parts.push_back(symmetric(trunkHalf()));
    const Limb arm = armRight();
    parts.push_back(arm.outline());
    parts.push_back(arm.mirrored().outline());
    const Hand hand = handRight();
    for (const QPolygonF& p : {hand.palm, hand.thumb.outline(), hand.index.outline(), hand.middle.outline(),
                               hand.ring.outline(), hand.little.outline()}) {
        parts.push_back(p);
        parts.push_back(mirroredPolygon(p));
    }
    const Limb leg = front ? legRight() : legRightBack();
    parts.push_back(leg.outline());
    parts.push_back(leg.mirrored().outline());
    if (front) {
        // Seen from the front the foot has an outline and five toes; from behind, the branch below
        // draws a heel instead.
        const Foot foot = footFrontRight();
        parts.push_back(foot.outline);
        parts.push_back(mirroredPolygon(foot.outline));
        for (const Limb& t : foot.toes) {
            parts.push_back(t.outline());
            parts.push_back(mirroredPolygon(t.outline()));
        }
    } else {
        const QPolygonF heel = smoothCurve({{6.6, 160.5}, {6.2, 165.5}, {7.2, 170.2}, {9.4, 171.0},
                                            {11.6, 170.2}, {12.6, 165.5}, {12.2, 160.5}},
                                           true);
        parts.push_back(heel);
        parts.push_back(mirroredPolygon(heel));
    }
    return parts;
}

void addBoth(std::vector<Figure::Stroke>& out, const QPainterPath& right, Kind kind) {
    out.push_back({right, kind});
    // Flips about x = 0, so this helper suits views whose midline is there, as in the front and
    // back figures.
    QTransform m;
    m.scale(-1, 1);
    out.push_back({m.map(right), kind});
}

Figure makeFront() {
    Figure f;
    f.view = View::Front;
    // QRectF takes left, top, width and height: x runs from -36 to 36 and y from -1 to 173. The
    // thumb tip, centred near x 35, is what comes closest to the sides.
    f.bounds = QRectF(-36, -1, 72, 174);
    std::vector<QPolygonF> parts = frontBackParts(true);
    f.silhouette = unite(parts);
    // The hair that follows runs out over the skull from y -0.35 and returns along the hairline to
    // y 4.8, so both ends of its half lie on the midline.
    addEars(f);
    // Hair above the forehead and temples.
    f.underlay.push_back({closedPath(symmetric({{0, -0.35}, {4.2, 0.6}, {6.7, 3.0}, {7.8, 6.6}, {7.75, 10.6},
                                                {7.2, 11.2}, {6.8, 8.6}, {5.8, 6.2}, {3.2, 5.0}, {0, 4.8}})),
                          Kind::HairFill});
    auto& d = f.details;
    // Face.
    addBoth(d, curve({{1.2, 10.7}, {3.0, 10.2}, {5.2, 10.6}}), Kind::Line);                      // brow
    addBoth(d, smoothPath({{1.6, 12.0}, {3.0, 11.55}, {4.4, 12.0}, {3.0, 12.4}}, true), Kind::Line); // eye
    addBoth(d, ellipse({3.0, 12.0}, 0.35, 0.35), Kind::Fill);
    d.push_back({curve({{-0.6, 12.4}, {-0.9, 15.5}, {-1.8, 16.5}, {-1.1, 17.0}, {0, 17.3}, {1.1, 17.0}, {1.8, 16.5}}),
                 Kind::Line}); // nose
    d.push_back({curve({{-2.6, 19.2}, {-1.2, 18.8}, {0, 19.0}, {1.2, 18.8}, {2.6, 19.2}}), Kind::Line}); // mouth
    d.push_back({curve({{-1.4, 19.9}, {0, 20.3}, {1.4, 19.9}}), Kind::Faint});
    addBoth(d, curve({{2.0, 16.8}, {2.7, 18.0}, {3.0, 19.3}}), Kind::Faint); // nasolabial groove
    // Neck, clavicles, chest, abdomen.
    addBoth(d, curve({{2.2, 24.0}, {3.4, 27.0}, {2.2, 29.8}}), Kind::Faint);   // sternocleidomastoid
    addBoth(d, curve({{1.7, 30.4}, {6.0, 30.9}, {10.5, 31.3}, {14.8, 31.9}, {16.4, 32.6}}), Kind::Line); // clavicle
    d.push_back({curve({{-1.6, 29.9}, {0, 30.6}, {1.6, 29.9}}), Kind::Faint}); // suprasternal notch
    addBoth(d, curve({{2.5, 40.0}, {7.0, 46.5}, {12.4, 46.2}, {14.6, 42.5}}), Kind::Faint);       // pectoral
    addBoth(d, ellipse({10.2, 44.0}, 0.45, 0.45), Kind::Fill);                                     // nipple
    addBoth(d, curve({{0.4, 47.2}, {5.0, 52.0}, {9.5, 56.6}, {12.4, 61.0}}), Kind::Faint);          // costal arch
    d.push_back({ellipse({0, 67.0}, 0.5, 0.6), Kind::Line});                                        // navel
    d.push_back({curve({{0, 47.5}, {0, 64.5}}), Kind::Faint});                                       // linea alba
    addBoth(d, curve({{12.8, 73.5}, {8.5, 78.5}, {3.0, 82.6}}), Kind::Faint);                       // inguinal
    d.push_back({curve({{-3.0, 82.8}, {0, 82.3}, {3.0, 82.8}}), Kind::Faint});
    d.push_back({curve({{0, 83.0}, {0, 87.6}}), Kind::Faint});
    // Arms: elbow crease, wrist crease, palm creases, finger joints.
    const Limb arm = armRight();
    // Built again from the same constants as the pieces in the silhouette, so the creases and
    // frames fit the outline without the shapes being passed around.
    const Hand hand = handRight();
    // A crease through three points across a limb, the middle one lowered by 0.25 so that it sags
    // a little. With `from` equal to `to` and t = 0 it lies exactly on that station.
    auto across = [&](const Limb& l, double from, double to, double t, double a, double b) {
        return curve({l.at(from, to, t, a), l.at(from, to, t, (a + b) / 2) + QPointF(0, 0.25), l.at(from, to, t, b)});
    };
    addBoth(d, across(arm, kElbow, kElbow, 0, -0.7, 0.7), Kind::Crease);
    addBoth(d, across(arm, kWrist, kWrist, 0, -0.8, 0.8), Kind::Crease);
    addBoth(d, curve({hand.quad.at(0.05, 0.32), hand.quad.at(0.28, 0.55), hand.quad.at(0.42, 0.95)}), Kind::Crease);
    addBoth(d, curve({hand.quad.at(1.0, 0.62), hand.quad.at(0.6, 0.66), hand.quad.at(0.25, 0.78)}), Kind::Crease);
    addBoth(d, curve({hand.quad.at(1.0, 0.78), hand.quad.at(0.55, 0.8), hand.quad.at(0.12, 0.7)}), Kind::Crease);
    // Two creases on each of the four fingers, at 47 and 74 percent of the length from base to
    // tip.
    for (const Limb* fl : {&hand.index, &hand.middle, &hand.ring, &hand.little})
        for (double t : {0.47, 0.74}) addBoth(d, across(*fl, 0, 3, t, -0.7, 0.7), Kind::Crease);
    // Knees, shins, feet.
    const Limb leg = legRight();
    // Lies between station 3, the upper border of the patella, and station 4, the knee eyes, a
    // little before the middle.
    addBoth(d, ellipse(leg.at(3, 4, 0.45, 0.05), 2.2, 2.9), Kind::Line); // patella
    addBoth(d, curve({leg.at(4, 8, 0.1, 0.02), leg.at(4, 8, 0.5, 0.12), leg.at(4, 8, 0.9, 0.1)}), Kind::Faint);
    const Foot foot = footFrontRight();
    for (const Limb& t : foot.toes) {
        const QPointF tip = t.at(0, 3, 0.93, 0);
        addBoth(d, ellipse(tip, 0.32, 0.3), Kind::Faint);
    }
    addBoth(d, ellipse({6.4, 160.6}, 0.4, 0.7), Kind::Faint);  // medial malleolus
    addBoth(d, ellipse({12.8, 161.4}, 0.4, 0.7), Kind::Faint); // lateral malleolus

    // Frames.
    const std::vector<std::pair<double, double>> rn = {{0, 30.0}, {9, 47.0}, {17, 67.0}, {22, 82.0}};
    // Here u is in cun sideways at 2.55 cm each and v in cun down the midline: (2, 13) becomes
    // (5.1, 57). The mark (17, 67) falls on the navel drawn above, so the two must move together.
    // A negative u lands on the left of the page.
    f.frames.insert("trunk", [rn](double u, double v) { return QPointF(u * 2.55, ruler(rn, v)); });
    addArmFrames(f, arm, hand);
    // Measured upward from station 3 to the hip, 18 cun; the leg frame below it runs downward from
    // the knee eyes to the ankle, 16 cun.
    addLimbFrame(f, "thigh", leg, 3, 0, 18);
    addLimbFrame(f, "leg", leg, 4, 8, 16);
    addQuadFrame(f, "foot", foot.quad);
    const char* toeNames[] = {"toe1", "toe2", "toe3", "toe4", "toe5"};
    // The toes are stored big toe first, which makes "toe1" the big toe.
    for (int i = 0; i < 5; ++i) addFingerFrame(f, toeNames[i], foot.toes[size_t(i)]);
    return f;
}

// ---- Back ----------------------------------------------------------------------------------

const std::vector<std::pair<double, double>>& spine() {
    // The keys are running vertebra numbers as parseSpinalLevel() yields them: 7 is C7, 19 is T12,
    // 24 is L5 and 25 is S1. T3 is level 10 and falls at 30.5 + 3 * 25.5 / 12 = 36.875. The ticks
    // and the "back" frame both read this table, so they cannot drift apart.
    static const std::vector<std::pair<double, double>> marks = {
        {1, 20.0}, {7, 30.5}, {19, 56.0}, {24, 74.0}, {25, 77.4}, {28, 84.6}, {29, 86.2}, {30, 88.0}};
    return marks;
}

Figure makeBack() {
    Figure f;
    f.view = View::Back;
    f.bounds = QRectF(-36, -1, 72, 174);
    f.silhouette = unite(frontBackParts(false));
    addEars(f);
    f.underlay.push_back({closedPath(symmetric({{0, -0.35}, {4.2, 0.6}, {6.7, 3.0}, {7.8, 6.6}, {7.75, 12.0},
                                                {6.6, 16.5}, {5.2, 18.6}, {2.5, 19.1}, {0, 19.2}})),
                          Kind::HairFill});
    auto& d = f.details;
    // Spine with a tick at each spinous process.
    d.push_back({curve({{0, 19.5}, {0, 87.0}}), Kind::Faint});
    // From C7 to L5, with the tick of C7 drawn stronger as the level to count from.
    for (int level = 7; level <= 24; ++level) {
        const double y = ruler(spine(), level);
        QPainterPath tick;
        tick.moveTo(-0.45, y);
        tick.lineTo(0.45, y);
        d.push_back({tick, level == 7 ? Kind::Line : Kind::Faint});
    }
    // Scapula: superior angle, spine of the scapula, inferior angle.
    addBoth(d, smoothPath({{7.6, 33.0}, {12.5, 33.2}, {15.2, 35.8}, {14.0, 39.5}, {10.6, 43.5}, {8.8, 44.3},
                           {7.6, 40.0}},
                          true),
            Kind::Faint);
    addBoth(d, curve({{7.7, 36.6}, {12.0, 35.4}, {16.6, 33.8}}), Kind::Line);
    // Iliac crest, sacrum, gluteal cleft and folds.
    addBoth(d, curve({{5.2, 73.5}, {9.5, 70.6}, {14.5, 72.5}}), Kind::Faint);
    d.push_back({smoothPath({{-4.2, 76.5}, {4.2, 76.5}, {2.0, 84.0}, {0, 88.0}, {-2.0, 84.0}}, true), Kind::Faint});
    d.push_back({curve({{0, 86.0}, {0, 92.0}}), Kind::Line});
    addBoth(d, curve({{1.3, 92.6}, {6.0, 93.0}, {12.0, 92.2}, {15.5, 90.6}}), Kind::Line);
    addBoth(d, ellipse({3.9, 79.0}, 0.45, 0.45), Kind::Faint); // dimple over the posterior iliac spine
    // Popliteal crease, calf, Achilles tendon and heel.
    const Limb leg = legRightBack();
    addBoth(d, curve({leg.at(3, 3, 0, -0.7), leg.at(3, 3, 0, 0) + QPointF(0, 0.3), leg.at(3, 3, 0, 0.7)}), Kind::Crease);
    addBoth(d, curve({leg.at(3, 7, 0.25, 0.02), leg.at(3, 7, 0.45, 0.0), leg.at(3, 7, 0.62, 0.0)}), Kind::Faint);
    addBoth(d, curve({{8.6, 150}, {8.9, 160}}), Kind::Faint);
    addBoth(d, curve({{10.4, 150}, {10.1, 160}}), Kind::Faint);
    // Elbow point, knuckles and nails.
    const Limb arm = armRight();
    addBoth(d, ellipse(arm.at(kElbow, kElbow, 0, 0.2), 0.7, 0.9), Kind::Faint);
    const Hand hand = handRight();
    for (const Limb* fl : {&hand.thumb, &hand.index, &hand.middle, &hand.ring, &hand.little}) {
        // The nail spans 80 to 97 percent of the finger's length.
        const QPointF a = fl->at(0, 3, 0.8, 0), b = fl->at(0, 3, 0.97, 0);
        QPainterPath nail;
        const QPointF d2 = b - a;
        // The direction of the nail turned by a right angle and scaled by 0.55, so its base is 1.1
        // times as wide as the nail is long, whatever the size of the finger.
        const QPointF n(d2.y() * 0.55, -d2.x() * 0.55);
        nail.moveTo(a + n);
        nail.quadTo(b + n * 1.1, b);
        nail.quadTo(b - n * 1.1, a - n);
        nail.closeSubpath();
        addBoth(d, nail, Kind::Faint);
    }
    for (double u : {0.1, 0.38, 0.64, 0.9}) addBoth(d, ellipse(hand.quad.at(u, 0.97), 0.45, 0.35), Kind::Faint);
    addBoth(d, ellipse({12.8, 161.4}, 0.4, 0.7), Kind::Faint);
    addBoth(d, ellipse({6.2, 160.6}, 0.4, 0.7), Kind::Faint);

    // Sideways 1 cun is 2.5 cm here, against 2.55 on the front; v is a level, not cun. A point 1.5
    // cun beside T3 lies at (3.75, 36.875).
    f.frames.insert("back", [](double u, double v) { return QPointF(u * 2.5, ruler(spine(), v)); });
    addArmFrames(f, arm, hand);
    // From the popliteal crease up to the gluteal fold, 14 cun. This view defines no "foot" or toe
    // frames, so asking for one throws.
    addLimbFrame(f, "thigh", leg, 3, 1, 14);
    addLimbFrame(f, "leg", leg, 3, 7, 16);
    return f;
}

// ---- Side (right side, facing right) -----------------------------------------------------

Pts sideContour() {
    // One closed outline, clockwise on the page: from the crown down the face and the front of the
    // body, round the foot and up the back. The first point is not repeated at the end, because
    // smoothCurve() is asked for a closed curve.
    return {{-1.0, 0.0},   {2.5, 0.4},    {5.6, 2.0},    {7.8, 4.4},    {8.9, 7.2},    {9.35, 9.6},
            {9.5, 11.1},   {9.0, 12.3},   {9.6, 13.6},   {10.6, 15.2},  {11.5, 16.2},  {11.1, 16.8},
            {9.9, 17.1},   {10.1, 17.8},  {10.2, 18.5},  {9.7, 19.0},   {10.0, 19.5},  {9.5, 20.3},
            {9.1, 20.7},   {9.6, 21.6},   {9.5, 22.6},   {8.4, 23.3},   {6.2, 23.6},   {4.6, 24.3},
            {4.9, 26.0},   {4.9, 27.8},   {5.6, 29.8},   {7.3, 32.2},   {9.2, 36.0},   {10.6, 41.0},
            {10.9, 44.5},  {10.2, 48.5},  {9.6, 53.0},   {10.1, 58.0},  {10.8, 63.0},  {11.0, 67.0},
            {10.5, 72.0},  {9.7, 77.0},   {8.6, 82.0},   {8.5, 85.5},   {8.8, 92.0},   {8.6, 100.0},
            {7.8, 110.0},  {6.8, 117.0},  {6.9, 119.5},  {6.5, 123.5},  {5.3, 126.5},  {4.9, 130.0},
            {4.5, 140.0},  {3.7, 150.0},  {3.0, 157.5},  {3.2, 160.2},  {5.5, 162.8},  {9.5, 165.3},
            {14.0, 167.6}, {17.2, 168.8}, {18.6, 169.5}, {19.1, 170.4}, {18.6, 171.1}, {14.0, 171.2},
            {8.0, 170.9},  {2.0, 171.2},  {-2.5, 171.3}, {-4.4, 170.6}, {-4.9, 168.6}, {-4.3, 165.5},
            {-3.2, 162.0}, {-2.8, 158.5}, {-3.2, 152.0}, {-4.7, 145.0}, {-6.1, 137.0}, {-6.3, 132.0},
            {-5.5, 128.0}, {-4.6, 125.0}, {-5.2, 120.0}, {-6.3, 112.0}, {-7.3, 100.0}, {-7.9, 94.0},
            {-8.9, 90.5},  {-9.8, 86.0},  {-10.0, 81.0}, {-9.2, 76.0},  {-7.5, 70.0},  {-6.3, 64.0},
            {-6.6, 58.0},  {-7.7, 50.0},  {-8.3, 43.0},  {-8.0, 37.0},  {-7.2, 32.5},  {-6.5, 29.8},
            {-5.6, 26.5},  {-5.6, 23.5},  {-6.6, 20.5},  {-7.8, 18.5},  {-9.0, 15.5},  {-9.7, 12.0},
            {-9.6, 8.5},   {-8.6, 5.0},   {-6.6, 2.3},   {-4.0, 0.6}};
}

// The midline of the scalp from the glabella over the vertex to the posterior hairline.
Pts scalpLine() {
    // Apart from the first two points and (8.35, 5.6), these are the head points of sideContour();
    // change both lists together or scalp points leave the outline. The points (8.35, 5.6) and
    // (-1.0, 0.0) also serve as the hairline and vertex marks in makeSide().
    return {{9.45, 11.0}, {9.3, 9.4},  {8.9, 7.2},   {8.35, 5.6},  {7.8, 4.4},  {5.6, 2.0},  {2.5, 0.4},
            {-1.0, 0.0},  {-4.0, 0.6}, {-6.6, 2.3},  {-8.6, 5.0},  {-9.6, 8.5}, {-9.7, 12.0}, {-9.0, 15.5},
            {-7.8, 18.5}};
}

Figure makeSide() {
    Figure f;
    f.view = View::Side;
    f.bounds = QRectF(-12, -1, 38, 174);
    f.silhouette = unite({smoothCurve(sideContour(), true)});
    f.underlay.push_back({closedPath(smoothCurve({{8.55, 5.6}, {8.0, 4.2}, {5.7, 1.7}, {2.5, 0.05}, {-1.0, -0.35},
                                                  {-4.2, 0.25}, {-6.9, 2.0}, {-8.9, 4.8}, {-9.95, 8.4},
                                                  {-10.05, 12.0}, {-9.3, 15.6}, {-8.0, 18.8}, {-6.6, 19.0},
                                                  {-4.6, 17.4}, {-3.9, 14.6}, {-3.6, 11.0}, {-2.4, 9.0},
                                                  {-0.4, 8.6}, {1.5, 9.4}, {2.3, 12.3}, {3.1, 12.5},
                                                  {3.6, 9.9}, {5.2, 7.4}, {7.0, 5.9}},
                                                 true)),
                          Kind::HairFill});
    auto& d = f.details;
    // Ear: outer rim, inner fold, tragus.
    d.push_back({smoothPath({{0.6, 10.3}, {-0.8, 9.55}, {-2.4, 9.85}, {-3.35, 11.3}, {-3.45, 13.0}, {-2.95, 14.7},
                             {-2.1, 15.9}, {-1.1, 16.75}, {-0.2, 16.6}, {0.25, 15.6}, {0.55, 14.6}, {0.95, 13.6},
                             {0.75, 12.5}, {0.85, 11.2}},
                            true),
                 Kind::Fill});
    d.push_back({curve({{0.3, 10.9}, {-0.9, 10.3}, {-2.3, 10.7}, {-2.8, 12.4}, {-2.4, 14.3}, {-1.4, 15.3}}), Kind::Line});
    d.push_back({curve({{-0.4, 11.6}, {-1.5, 11.8}, {-1.6, 13.4}, {-0.8, 14.3}, {0.1, 14.1}}), Kind::Faint});
    d.push_back({ellipse({0.2, 13.3}, 0.45, 0.5), Kind::Line});
    // Face.
    d.push_back({smoothPath({{7.45, 12.55}, {8.2, 12.2}, {8.85, 12.45}, {8.2, 12.85}}, true), Kind::Line});
    d.push_back({curve({{7.0, 11.1}, {8.2, 10.75}, {9.2, 10.95}}), Kind::Line});
    d.push_back({curve({{10.9, 16.6}, {10.3, 16.2}, {9.9, 16.6}}), Kind::Line});
    d.push_back({curve({{9.7, 19.05}, {8.9, 19.1}, {8.3, 19.15}}), Kind::Line});
    d.push_back({curve({{1.2, 20.3}, {4.0, 21.9}, {7.5, 22.9}}), Kind::Faint});      // jaw
    d.push_back({curve({{1.0, 20.3}, {0.9, 17.5}, {1.3, 15.0}}), Kind::Faint});       // ramus
    d.push_back({curve({{1.6, 13.3}, {4.0, 13.4}, {6.4, 13.7}}), Kind::Faint});       // zygomatic arch
    d.push_back({curve({{-2.7, 17.0}, {0.8, 23.0}, {4.9, 29.5}}), Kind::Faint});      // sternocleidomastoid
    // Trunk.
    d.push_back({curve({{-1.8, 31.8}, {2.0, 31.3}, {5.6, 30.6}}), Kind::Line});       // clavicle
    d.push_back({curve({{10.4, 46.0}, {7.0, 55.0}, {3.9, 60.6}, {0.0, 62.8}}), Kind::Faint}); // rib margin
    d.push_back({curve({{-6.0, 70.0}, {-1.0, 71.4}, {4.5, 72.0}, {7.2, 74.8}}), Kind::Faint}); // iliac crest
    d.push_back({ellipse({-0.5, 87.5}, 1.2, 1.0), Kind::Faint});                         // greater trochanter
    d.push_back({curve({{-8.9, 90.5}, {-6.0, 91.5}, {-3.0, 91.0}}), Kind::Faint});
    // Knee, fibula, ankle, foot.
    d.push_back({smoothPath({{5.0, 117.0}, {6.9, 118.5}, {7.0, 121.5}, {5.6, 123.5}, {4.6, 121.0}}, true), Kind::Faint});
    d.push_back({ellipse({-1.2, 128.5}, 0.8, 0.8), Kind::Faint});
    d.push_back({curve({{-1.2, 129.5}, {-0.8, 145.0}, {-0.6, 160.0}}), Kind::Faint});
    d.push_back({ellipse({-0.6, 162.6}, 0.8, 1.0), Kind::Line});
    d.push_back({curve({{-2.8, 158.5}, {-2.6, 166.0}}), Kind::Faint});
    d.push_back({curve({{8.0, 169.3}, {13.5, 169.0}, {17.0, 169.9}}), Kind::Faint});
    d.push_back({curve({{15.0, 168.2}, {16.8, 168.5}, {18.6, 169.5}}), Kind::Faint});
    d.push_back({ellipse({7.8, 169.1}, 0.6, 0.45), Kind::Faint});
    // The arm, raised forward, in front of the trunk.
    const Limb arm = Limb::fromAxis({{0.4, 33.5, 4.4, 4.4},
                                     {6.0, 40.0, 4.0, 3.8},
                                     {13.0, 48.3, 3.4, 3.3},
                                     {19.0, 55.5, 3.2, 3.2},
                                     {20.0, 62.0, 3.6, 3.4},
                                     {21.0, 72.0, 2.9, 2.8},
                                     {21.6, 80.5, 2.3, 2.3}},
                                    false);
    QPainterPath shoulder;
    shoulder.addEllipse(QPointF(0.9, 34.6), 4.6, 4.4); // the rounded shoulder
    // The arm is an overlay, so it covers the trunk instead of merging with it, and it adds
    // nothing to the silhouette. unite() takes polygons, hence the conversion of the shoulder
    // ellipse.
    f.overlays.push_back(unite({arm.outline(), shoulder.toFillPolygon(),
                                smoothCurve({{19.4, 79.5}, {19.0, 86.0}, {19.8, 93.0}, {21.6, 98.8}, {23.4, 98.6},
                                             {24.6, 93.0}, {25.4, 88.0}, {24.2, 85.0}, {23.8, 79.5}},
                                            true)}));
    // Drawn after the overlay; among the ordinary details it would be hidden beneath the arm.
    f.overlayDetails.push_back({curve({{20.4, 92.0}, {22.6, 93.0}, {24.4, 92.4}}), Kind::Faint});

    // Frames.
    const QPolygonF line = smoothCurve(scalpLine(), false, 16);
    // cum[i] is the length in centimetres along the curve from the glabella to vertex i, starting
    // at 0. It lets a distance over the curved scalp be turned back into a position.
    std::vector<double> cum(size_t(line.size()), 0.0);
    for (int i = 1; i < line.size(); ++i) cum[size_t(i)] = cum[size_t(i - 1)] + QLineF(line[i - 1], line[i]).length();
    // Arc length at the flattened point nearest to a control point.
    auto arcAt = [&](QPointF q) {
        int best = 0;
        for (int i = 0; i < line.size(); ++i)
            if (QLineF(line[i], q).length() < QLineF(line[best], q).length()) best = i;
        return cum[size_t(best)];
    };
    // The scalp is measured from the anterior hairline (0) over the vertex (5) to the posterior
    // hairline (12); the forehead from the glabella (-3) to the hairline.
    const std::vector<std::pair<double, double>> marks = {
        {-3, 0.0}, {0, arcAt({8.35, 5.6})}, {5, arcAt({-1.0, 0.0})}, {12, cum.back()}};
    // Captures copies, since the frame is called long after these locals are gone. `u` becomes an
    // arc length through the marks, the arc length a point on the curve, and `lateral` a shift
    // inward from there.
    f.frames.insert("scalp", [line, cum, marks](double u, double lateral) {
        const double s = ruler(marks, u);
        // Looks for the segment that holds s; the bound i + 2 keeps i + 1 a valid vertex even when
        // s lies past the end.
        size_t i = 0;
        while (i + 2 < cum.size() && cum[i + 1] < s) ++i;
        // The ruler extends beyond its marks, so a u below -3 or above 12 gives an s off the
        // curve; the clamp holds such a point at the nearer end.
        const double t = std::clamp((s - cum[i]) / (cum[i + 1] - cum[i]), 0.0, 1.0);
        const QPointF p = lerp(line[int(i)], line[int(i) + 1], t);
        QPointF dir = line[int(i) + 1] - line[int(i)];
        dir /= std::hypot(dir.x(), dir.y());
        // At the vertex the line runs toward negative x, so dir is about (-1, 0) and inward about
        // (0, 1), which is down into the head.
        const QPointF inward(dir.y(), -dir.x()); // the line runs from the face over the head to the nape
        // A point `lateral` cun beside the midline lies deeper in the profile (head radius 7.6 cm,
        // lateral cun 1.6 cm).
        const double r = 7.6, dist = std::min(lateral * 1.6, r);
        // Points on the midline sit just inside the outline.
        return p + inward * (0.2 + r - std::sqrt(r * r - dist * dist));
    });
    Limb leg;
    // Rows give the front edge and then the back edge of the leg at one height. They are written
    // out separately from sideContour(), so a change to the contour has to be carried over here.
    const double edges[][4] = {{8.6, 86, -9.8, 86},        {8.8, 92, -8.9, 92},     {8.6, 100, -7.3, 100},
                               {7.6, 112, -6.3, 112},      {6.4, 124.5, -4.6, 124.5}, {4.9, 131, -6.3, 131},
                               {4.6, 138, -6.0, 138},      {3.7, 150, -3.9, 150},   {3.0, 158, -2.8, 158},
                               {3.4, 161.5, -3.2, 161.5}};
    for (const auto& e : edges) leg.stations.push_back({QPointF(e[0], e[1]), QPointF(e[2], e[3])});
    // Station 4, at y 124.5, is the knee end of both frames. Both measure upward, the thigh over
    // 19 cun and the leg from the ankle over 16, unlike the front view, where the leg is measured
    // downward.
    addLimbFrame(f, "thigh", leg, 4, 0, 19);
    addLimbFrame(f, "leg", leg, 9, 4, 16);
    return f;
}

// ---- Medial view of the left leg -----------------------------------------------------------

Figure makeMedial() {
    Figure f;
    f.view = View::Medial;
    // Shows the leg from the upper thigh down, x -9 to 21 and y 84 to 173, on the same height
    // scale as the whole-body views.
    f.bounds = QRectF(-9, 84, 30, 89);
    f.silhouette = unite({smoothCurve(
        {{7.0, 85.5},   {7.5, 92.0},    {7.4, 100.0},   {6.6, 110.0},   {5.9, 116.5},  {6.6, 119.5},
         {6.3, 123.5},  {5.1, 126.5},   {4.6, 130.0},   {4.1, 140.0},   {3.3, 150.0},  {2.6, 157.0},
         {2.9, 160.3},  {5.3, 163.3},   {9.4, 165.8},   {14.0, 167.9},  {17.6, 168.8}, {19.4, 169.6},
         {19.5, 170.8}, {17.5, 171.4},  {13.5, 171.3},  {10.0, 170.2},  {6.0, 169.8},  {2.0, 170.4},
         {-2.2, 171.3}, {-4.5, 170.5},  {-5.0, 168.3},  {-4.3, 165.0},  {-3.1, 161.8}, {-2.7, 158.0},
         {-3.1, 152.0}, {-4.6, 145.0},  {-6.0, 137.0},  {-6.3, 131.0},  {-5.5, 127.0}, {-4.7, 124.5},
         {-5.6, 118.0}, {-6.6, 110.0},  {-7.4, 100.0},  {-7.8, 92.0},   {-7.6, 85.5},  {0, 85.2}},
        true)});
    auto& d = f.details;
    d.push_back({smoothPath({{4.3, 116.0}, {6.5, 117.5}, {6.6, 121.5}, {5.0, 123.5}, {3.9, 120.0}}, true), Kind::Faint});
    d.push_back({curve({{-1.2, 127.5}, {-0.6, 140.0}, {0.0, 152.0}, {0.2, 158.5}}), Kind::Faint}); // tibial border
    d.push_back({curve({{-5.0, 124.2}, {-3.0, 124.6}, {-1.0, 124.4}}), Kind::Crease});
    d.push_back({ellipse({0.3, 161.0}, 1.0, 1.1), Kind::Line});            // medial malleolus
    d.push_back({curve({{-2.6, 155.0}, {-2.4, 166.0}}), Kind::Faint});      // Achilles tendon
    d.push_back({ellipse({5.6, 166.0}, 0.7, 0.5), Kind::Faint});            // navicular
    d.push_back({ellipse({13.6, 168.9}, 0.9, 0.7), Kind::Faint});           // first toe joint
    d.push_back({curve({{-4.6, 169.3}, {2.0, 169.6}, {9.0, 169.3}, {17.0, 169.8}}), Kind::Crease}); // skin border
    d.push_back({curve({{17.8, 168.6}, {18.9, 168.8}, {19.3, 169.4}}), Kind::Faint}); // nail
    Limb leg;
    const double edges[][4] = {{7.0, 85.5, -7.6, 85.5},  {7.5, 92, -7.8, 92},     {7.4, 100, -7.4, 100},
                               {6.6, 110, -6.6, 110},    {6.5, 119.5, -5.4, 119.5}, {5.9, 124.5, -4.8, 124.5},
                               {4.8, 128, -5.8, 128},    {4.3, 137, -6.0, 137},   {3.3, 150, -3.9, 150},
                               {2.6, 157, -2.8, 157},    {3.3, 161.5, -3.0, 161.5}};
    for (const auto& e : edges) leg.stations.push_back({QPointF(e[0], e[1]), QPointF(e[2], e[3])});
    // The thigh starts at station 4, y 119.5, and the leg frame ends at station 6, y 128, so the
    // knee between them belongs to neither span. Foot points have no frame of their own in this
    // view and need "xy" or "@x:y".
    addLimbFrame(f, "thigh", leg, 4, 0, 18);
    addLimbFrame(f, "leg", leg, 10, 6, 13);
    return f;
}

// ---- Sole ----------------------------------------------------------------------------------

Figure makeSole() {
    Figure f;
    f.view = View::Sole;
    // A separate, smaller coordinate system, x -1 to 11 and y -1 to 25, unrelated to the heights
    // in the other views.
    f.bounds = QRectF(-1, -1, 12, 26);
    std::vector<QPolygonF> parts;
    parts.push_back(smoothCurve({{2.4, 4.6}, {5.0, 4.0}, {8.6, 4.9}, {9.3, 8.0}, {8.2, 13.5}, {7.8, 18.0},
                                 {7.6, 21.5}, {5.6, 24.0}, {3.6, 23.8}, {2.3, 21.0}, {2.2, 17.0}, {1.7, 12.5},
                                 {1.1, 8.0}},
                                true));
    // Rows of centre x, centre y and half width, big toe first.
    const double toes[5][3] = {{2.2, 2.2, 1.25}, {4.6, 1.9, 0.85}, {6.3, 2.5, 0.8}, {7.7, 3.4, 0.75}, {8.8, 4.6, 0.65}};
    for (const auto& t : toes) parts.push_back(smoothCurve(
        {{t[0] - t[2], t[1] + 1.6}, {t[0] - t[2], t[1]}, {t[0], t[1] - t[2]}, {t[0] + t[2], t[1]}, {t[0] + t[2], t[1] + 1.6}},
        true));
    f.silhouette = unite(parts);
    f.details.push_back({curve({{1.3, 7.2}, {5.0, 6.6}, {9.0, 6.8}}), Kind::Crease});
    f.details.push_back({ellipse({4.9, 21.0}, 2.0, 2.2), Kind::Faint});
    // No frames are added, so places on the sole are given as "xy" or "@x:y".
    return f;
}

} // namespace

// These words are also the values of the view column in placement.csv, since viewByName() compares
// against them.
QString viewName(View view) {
    switch (view) {
    case View::Front: return QStringLiteral("front");
    case View::Back: return QStringLiteral("back");
    case View::Side: return QStringLiteral("side");
    case View::Medial: return QStringLiteral("medial");
    case View::Sole: return QStringLiteral("sole");
    }
    // Reached for a value that is no enumerator; the result is then an empty name.
    return {};
}

// Exact comparison, letter case included; on failure *view keeps its value. A new view has to be
// added to this loop, to viewName() and to the list in figure().
bool viewByName(const QString& name, View* view) {
    for (View v : {View::Front, View::Back, View::Side, View::Medial, View::Sole})
        if (viewName(v) == name) {
            *view = v;
            return true;
        }
    return false;
}

const Figure& figure(View view) {
    // Built by the first call and never changed after, so references to a figure stay valid while
    // the program runs. The list must follow the order of the View enumerators, because the
    // enumerator is the index.
    static const std::vector<Figure> figures = [] {
        std::vector<Figure> all = {makeFront(), makeBack(), makeSide(), makeMedial(), makeSole()};
        // Filling the silhouette covers the hair beneath it, so the part inside the body is kept
        // apart for drawFigure() to paint again. Doing the intersection here spares it on each
        // repaint.
        for (Figure& f : all)
            for (const auto& s : f.underlay)
                if (s.kind == Kind::HairFill) f.hairOnSkin.addPath(s.path.intersected(f.silhouette));
        return all;
    }();
    return figures[size_t(int(view))];
}

void drawFigure(QPainter& p, const Figure& f, const QTransform& toPixels) {
    const QColor skin(0xf6, 0xe7, 0xd8), outline(0x7a, 0x5a, 0x46), detail(0x9a, 0x7a, 0x64), hair(0xd6, 0xce, 0xc6);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Replaces the painter's transform instead of adding to it, so toPixels must hold the whole
    // mapping from figure units to the device.
    p.setTransform(toPixels);
    auto pen = [&](const QColor& c, double width, Qt::PenStyle style = Qt::SolidLine) {
        QPen pen(c, width, style, Qt::RoundCap, Qt::RoundJoin);
        // A cosmetic pen keeps its width in pixels at any scale; otherwise a width of 1.0 would be
        // a full centimetre of the body.
        pen.setCosmetic(true);
        return pen;
    };
    auto strokes = [&](const std::vector<Figure::Stroke>& list) {
        for (const auto& s : list) {
            switch (s.kind) {
            case Kind::Line:
                // Without this an open curve would be filled with whatever brush the previous
                // stroke left, since drawPath() fills as well as strokes.
                p.setBrush(Qt::NoBrush);
                p.setPen(pen(detail, 1.0));
                break;
            case Kind::Faint:
                p.setBrush(Qt::NoBrush);
                p.setPen(pen(detail.lighter(125), 0.8));
                break;
            case Kind::Dashed:
                p.setBrush(Qt::NoBrush);
                p.setPen(pen(detail, 0.8, Qt::DashLine));
                break;
            case Kind::Crease:
                p.setBrush(Qt::NoBrush);
                p.setPen(pen(detail.lighter(115), 0.7));
                break;
            case Kind::Fill:
                p.setBrush(skin.darker(104));
                p.setPen(pen(outline, 1.0));
                break;
            case Kind::HairFill:
                p.setBrush(hair);
                p.setPen(pen(hair.darker(120), 0.8));
                break;
            }
            p.drawPath(s.path);
        }
    };
    // The order makes the picture: the underlay first, so that the skin hides the inner part of
    // ears and hair, then the details on the skin, then the overlays that cover those details.
    strokes(f.underlay);
    p.setBrush(skin);
    p.setPen(pen(outline, 1.3));
    p.drawPath(f.silhouette);
    // Hair over the skin again, without its outline inside the head.
    p.setBrush(hair);
    p.setPen(Qt::NoPen);
    p.drawPath(f.hairOnSkin);
    strokes(f.details);
    for (const QPainterPath& o : f.overlays) {
        p.setBrush(skin);
        p.setPen(pen(outline, 1.3));
        p.drawPath(o);
    }
    strokes(f.overlayDetails);
    p.restore();
}

// Tries the direct coordinates first, then the "@" forms, then the frames of this view. A name
// that belongs to another view, such as "foot" in the back view, ends in the throw.
QPointF placeInView(View view, const QString& frame, double u, double v) {
    const Figure& f = figure(view);
    if (frame == QLatin1String("xy")) return QPointF(u, v);
    if (frame.startsWith(QLatin1Char('@'))) {
        // Landmarks are given as numbers in the frame name: "@x:y".
        const QStringList xy = frame.mid(1).split(QLatin1Char(':'));
        // For "@3:12" with u = 0.5 and v = -1 the result is (3.5, 11): here u and v are offsets in
        // figure units, not cun.
        bool okX = false, okY = false;
        if (xy.size() == 2) {
            const double x = xy[0].toDouble(&okX), y = xy[1].toDouble(&okY);
            if (okX && okY) return QPointF(x + u, y + v);
        }
        // Text that is not two numbers is looked up as the name of a landmark; if that fails too,
        // control falls through to the throw.
        if (f.landmarks.contains(frame.mid(1))) return f.landmarks.value(frame.mid(1)) + QPointF(u, v);
    } else if (f.frames.contains(frame)) {
        return f.frames.value(frame)(u, v);
    }
    throw AppError(5, QStringLiteral("Atlas"),
                   QStringLiteral("The %1 view has no frame \"%2\"").arg(viewName(view), frame));
}

// Turns a level into one running number for the spine ruler, so that levels can be interpolated
// across regions. Returns false and leaves *level alone when the text fits neither form.
bool parseSpinalLevel(const QString& text, double* level) {
    static const QRegularExpression re(QStringLiteral("^([CTLS])(\\d+(?:\\.\\d+)?)$"));
    const auto m = re.match(text.trimmed());
    if (m.hasMatch()) {
        const double n = m.captured(2).toDouble();
        const QChar c = m.captured(1).at(0);
        // The base is the number of vertebrae above the region: T3 is 7 + 3 = 10, and L2.5,
        // halfway from L2 to L3, is 19 + 2.5 = 21.5.
        const double base = c == u'C' ? 0 : c == u'T' ? 7 : c == u'L' ? 19 : 24;
        const double count = c == u'C' ? 7 : c == u'T' ? 12 : c == u'L' ? 5 : 5;
        // Fractions past the last vertebra are allowed up to the next whole number: T12.5 gives
        // 19.5, halfway to L1, while T13 and C0.5 are refused.
        if (n < 1 || n >= count + 1) return false;
        *level = base + n;
        return true;
    }
    bool ok = false;
    // A bare number is taken as a running level as it stands, without a range check.
    const double v = text.trimmed().toDouble(&ok);
    if (ok) *level = v;
    return ok;
}

} // namespace content
