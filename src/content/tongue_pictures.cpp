/*
 * Turns a table of tongue signs into finished pictures, one for each record. A record starts as a
 * normal tongue and changes only what its sign needs; the drawing code then reads that record and
 * nothing else, so a new sign is mostly a new table entry. Painting runs from back to front:
 * mouth, tongue proper, spots, coating, cracks, raised points, gloss, and last the teeth and upper
 * lip. The outline and the middle line bend by the same rule, which keeps the marks on a tongue
 * that turns aside. The notes go below the drawing once its clipping has been lifted.
 */
#include "content/tongue_pictures.h"

#include "content/drawing.h"
#include "content/geometry.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace content {

namespace {

constexpr int kWidth = 360, kHeight = 400, kDrawBottom = 300;
// The tongue hangs from this root point. At length 1.0 its tip lies at 112 + 168 = 280, 20 pixels
// above the end of the drawing area.
constexpr double kCx = 180, kRootY = 112;

const QColor kNormalBody(0xe4, 0x8a, 0x88), kPaleBody(0xf0, 0xc0, 0xb8), kRedBody(0xe0, 0x46, 0x46),
    kDeepRedBody(0xa8, 0x14, 0x24), kPurpleBody(0x8e, 0x4e, 0x90);
const QColor kWhiteCoat(0xf6, 0xf3, 0xea), kYellowCoat(0xe6, 0xc2, 0x3c), kGreyCoat(0x8e, 0x8a, 0x84),
    kBlackCoat(0x34, 0x2e, 0x2a);

// The defaults describe a healthy tongue with a thin white coating, so a sign that leaves a field
// alone gets the normal look for it.
struct Tongue {
    QString name, title;
    QStringList notes;
    QColor body = kNormalBody;
    // Factors on a half width of 82 and a length of 168 pixels. The same two base numbers recur in
    // the functions below and have to change together.
    double breadth = 1.0, length = 1.0;
    double deviation = 0; // pixels the tip turns to the right of the page
    QColor coat = kWhiteCoat;
    // At 0 the whole coating step is left out, and with it the split look of a dry surface.
    double coatStrength = 0.35; // 0 none, 1 thick
    double coatReach = 0.62;    // how far towards the tip the coating runs
    // Dry shows only where there is a coating, Moist adds gloss and drops, and Mirror adds a
    // stronger gloss and leaves out the papillae. Mirror does not remove the coating by itself;
    // the record must also set coatStrength to 0.
    enum class Surface { Normal, Dry, Moist, Mirror } surface = Surface::Normal;
    int cracks = 0; // 0 none, 1 deep central fissures, 2 a net of fine cracks
    bool thorns = false, teethMarks = false, peeled = false, stasisSpots = false;
    // Rigid and Flaccid change the outline and choose the arrows. Deviated adds only the plumb
    // line and an arrow; the bend itself comes from `deviation`, so a record has to set both.
    enum class State { Normal, Rigid, Flaccid, Deviated } state = State::Normal;
};

// Lays out the right border from root to tip, mirrors it for the left one, bends the whole and
// joins the points into a closed curve.
QPainterPath tongueOutline(const Tongue& t) {
    const double w = 82 * t.breadth, l = 168 * t.length;
    // Offsets from the axis and the root, not yet page positions, in order from root to tip.
    QVector<QPointF> half;
    if (t.state == Tongue::State::Rigid)
        half = {{w * 0.86, 0}, {w * 0.88, l * 0.3}, {w * 0.8, l * 0.6}, {w * 0.52, l * 0.86}, {w * 0.2, l * 0.99}};
    else if (t.state == Tongue::State::Flaccid)
        half = {{w * 0.95, 0}, {w * 1.04, l * 0.32}, {w * 1.06, l * 0.64}, {w * 0.86, l * 0.9}, {w * 0.4, l * 1.0}};
    else
        half = {{w * 0.92, 0}, {w * 1.0, l * 0.3}, {w * 0.94, l * 0.6}, {w * 0.72, l * 0.86}, {w * 0.36, l * 0.985}};
    QVector<QPointF> all;
    all << QPointF(0, -8);
    for (const QPointF& q : half) all << q;
    all << QPointF(0, l);
    // The left border is taken backwards, from tip to root, so that the points run once round the
    // tongue and the curve does not cross itself.
    for (int i = int(half.size()) - 1; i >= 0; --i) all << QPointF(-half[i].x(), half[i].y());
    // The tip turns to one side: more the nearer the tip.
    for (QPointF& q : all) {
        // Taken before the root offset is added, since f is a share of the length. The clamp holds
        // the point 8 pixels above the root at 0. With a deviation of 46 the middle of the tongue
        // moves 11.5 pixels and the tip the full 46.
        const double f = std::clamp(q.y() / l, 0.0, 1.0);
        q = QPointF(kCx + q.x() + t.deviation * f * f, kRootY + q.y());
    }
    return smoothPath(all, true);
}

// The lines along the middle of the tongue, from the root towards the tip.
QPointF midline(const Tongue& t, double f) {
    // The bend has to stay the same square law as in tongueOutline, or grooves, cracks and coating
    // would drift off a deviated tongue. f is 0 at the root and 1 at the tip.
    const double l = 168 * t.length;
    return {kCx + t.deviation * f * f, kRootY + l * f};
}

void drawMouth(QPainter& p) {
    p.fillRect(QRect(0, 24, kWidth, kDrawBottom - 24), QColor(0xf6, 0xe2, 0xd2));
    // The open mouth.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5e, 0x1c, 0x20));
    // The lower lip below reuses the corner and side points of this shape, so the two meet there
    // without a gap.
    p.drawPath(smoothPath({{kCx - 132, 106}, {kCx - 70, 74}, {kCx, 68}, {kCx + 70, 74}, {kCx + 132, 106},
                           {kCx + 96, 160}, {kCx, 178}, {kCx - 96, 160}},
                          true));
    // The lower lip, which the tongue lies on.
    p.setBrush(QColor(0xc8, 0x6a, 0x6a));
    p.setPen(QPen(QColor(0x9a, 0x48, 0x48), 1.2));
    p.drawPath(smoothPath({{kCx - 132, 106}, {kCx - 96, 160}, {kCx, 180}, {kCx + 96, 160}, {kCx + 132, 106},
                           {kCx + 104, 176}, {kCx, 202}, {kCx - 104, 176}},
                          true));
}

void drawUpperLipAndTeeth(QPainter& p) {
    // Upper teeth over the root of the tongue.
    p.setPen(QPen(QColor(0xb8, 0xb0, 0xa0), 1));
    p.setBrush(QColor(0xfa, 0xf6, 0xec));
    // Seven teeth at steps of 22 pixels, each 21 wide, which leaves one pixel between neighbours.
    for (int i = -3; i <= 3; ++i) {
        const double x = kCx + i * 22;
        // The row follows an arch: the outermost teeth, i = -3 and 3, sit 9 * 1.6 = 14.4 pixels
        // lower than the middle one.
        const double y = 78 + std::abs(i) * std::abs(i) * 1.6;
        p.drawRoundedRect(QRectF(x - 10.5, y - 6, 21, 26), 5, 5);
    }
    // The upper lip.
    p.setBrush(QColor(0xcc, 0x72, 0x70));
    p.setPen(QPen(QColor(0x9a, 0x48, 0x48), 1.2));
    p.drawPath(smoothPath({{kCx - 140, 104}, {kCx - 80, 62}, {kCx - 22, 54}, {kCx, 60}, {kCx + 22, 54},
                           {kCx + 80, 62}, {kCx + 140, 104}, {kCx + 80, 76}, {kCx, 72}, {kCx - 80, 76}},
                          true));
}

// Small dots over an area: the papillae of the tongue or the grain of a coating.
// `density` gives the share of the dots kept at a place (1 everywhere when not given).
void stipple(QPainter& p, const QPainterPath& area, quint32 seed, int count, const QColor& colour, double rMin,
             double rMax, const std::function<double(const QPointF&)>& density = {}) {
    Dither d(seed);
    const QRectF box = area.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // `count` is the number of tries, not of dots: places in the bounding box but outside the area
    // are dropped, so a narrow or pierced shape gets fewer.
    for (int i = 0; i < count; ++i) {
        const QPointF at(d.between(box.left(), box.right()), d.between(box.top(), box.bottom()));
        const double r = d.between(rMin, rMax);
        // Drawn even when no density is given and before either test, so that a rejected dot uses
        // up as many random numbers as a painted one and the later dots keep their places.
        const double keep = d.next();
        if (density && keep > density(at)) continue;
        // Only the centre is tested; a dot at the border may reach over it by its radius.
        if (area.contains(at)) p.drawEllipse(at, r, r);
    }
}

// The coating lies thickest over the middle and the root and thins out towards the borders and
// the tip: an ellipse, and how thick the coating is at a place within it (1 at the centre).
struct CoatShape {
    QPointF centre;
    // Both are divisors in at(), so a coating needs a reach, breadth and length above 0.
    double rx, ry;
    // Falls with the square of the distance: halfway to the border it is 1 - 0.25 = 0.75. The
    // clamp gives 0 outside the ellipse, where a negative value would break the square root taken
    // of it in render.
    double at(const QPointF& q) const {
        const double dx = (q.x() - centre.x()) / rx, dy = (q.y() - centre.y()) / ry;
        return std::clamp(1.0 - (dx * dx + dy * dy), 0.0, 1.0);
    }
};

// Used both for the area of the coating and for its fading, so that the two cannot get out of
// step.
CoatShape coatShape(const Tongue& t) {
    const double w = 82 * t.breadth, l = 168 * t.length;
    // The lower end lies at 0.4 + 0.75 = 1.15 times the reach. For the default 0.62 the centre is
    // at 0.25 of the length and the ellipse ends at about 0.71; as the colour fades towards that
    // edge, the coating seems to stop earlier.
    return {midline(t, t.coatReach * 0.4), w * (0.7 + 0.4 * t.coatReach), l * t.coatReach * 0.75};
}

// Cuts the ellipse to the outline it is given, so a coating stays out of the tooth notches if they
// were taken from that outline beforehand.
QPainterPath coatingArea(const Tongue& t, const QPainterPath& outline) {
    const double w = 82 * t.breadth, l = 168 * t.length;
    const CoatShape shape = coatShape(t);
    QPainterPath area;
    area.addEllipse(shape.centre, shape.rx, shape.ry);
    QPainterPath coat = outline.intersected(area);
    if (t.peeled) {
        // Patches where the coating has come off, with clear borders.
        Dither d(77);
        // Each patch is a place as shares of the half width and the length, then a radius in
        // pixels. The second one lies at 180 + 0.28 * 82 = 203 across and 112 + 0.42 * 168 = 182.6
        // down. The places do not follow a deviation.
        for (const auto& [fx, fy, r] : std::vector<std::array<double, 3>>{
                 {-0.35, 0.28, 20}, {0.28, 0.42, 24}, {-0.05, 0.62, 17}, {0.42, 0.18, 13}}) {
            QVector<QPointF> blob;
            for (int k = 0; k < 9; ++k) {
                const double a = k * 2 * M_PI / 9;
                // Uneven radii make the patch irregular: for 24 they run from 16.8 to 28.8 pixels.
                const double rr = r * d.between(0.7, 1.2);
                blob << QPointF(kCx + fx * w + rr * std::cos(a), kRootY + fy * l + rr * 0.8 * std::sin(a));
            }
            // The patch becomes a hole in the path, so neither colour nor grain is painted there
            // and the tongue proper stays visible.
            coat = coat.subtracted(smoothPath(blob, true));
        }
    }
    return coat;
}

// Takes its colours from t.body alone. That lets render reuse it for a split coating by passing a
// copy whose body is the colour of the coating.
void drawCracks(QPainter& p, const Tongue& t) {
    const QColor deep = t.body.darker(175);
    const double w = 82 * t.breadth;
    auto crack = [&](const QVector<QPointF>& pts, double width) {
        QPainterPath path = smoothPath(pts, false);
        p.setBrush(Qt::NoBrush);
        // A light stroke goes under the dark one and is 2.2 pixels wider, which leaves a rim of
        // 1.1 pixels on both sides and makes the crack look sunken. The order of the two strokes
        // matters.
        p.setPen(QPen(t.body.lighter(118), width + 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(deep, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
    if (t.cracks == 1) {
        crack({midline(t, 0.12), midline(t, 0.3) + QPointF(-3, 0), midline(t, 0.5) + QPointF(2, 0),
               midline(t, 0.72) + QPointF(-2, 0)},
              2.6);
        // Start along the tongue, side (-1 left, 1 right) and drop as a share of 168 pixels. The
        // third fissure ends 0.52 * 82 = 42.6 pixels to the left and 20.2 lower; its middle point
        // has only 0.4 of the drop, so the line curves towards the tip.
        for (const auto& [f, dx, dy] : std::vector<std::array<double, 3>>{
                 {0.28, -1, 0.08}, {0.34, 1, 0.1}, {0.5, -1, 0.12}, {0.56, 1, 0.1}, {0.66, -1, 0.06}})
            crack({midline(t, f), midline(t, f) + QPointF(dx * w * 0.28, 168 * dy * 0.4),
                   midline(t, f) + QPointF(dx * w * 0.52, 168 * dy)},
                  1.7);
    } else if (t.cracks == 2) {
        // Shallow cracks branching off a middle one, like the veins of a leaf.
        crack({midline(t, 0.1), midline(t, 0.4) + QPointF(2, 0), midline(t, 0.7)}, 1.4);
        Dither d(311);
        int side = 1;
        // Gives seven branches, from f = 0.16 to 0.61, which change sides each time and begin on
        // the right.
        for (double f = 0.16; f < 0.68; f += 0.075, side = -side) {
            const double reach = w * d.between(0.3, 0.55);
            const QPointF a = midline(t, f);
            crack({a, a + QPointF(side * reach * 0.5, reach * 0.12), a + QPointF(side * reach, reach * 0.32)}, 1.0);
        }
    }
}

// Soft shine on a wet or bare tongue.
void drawGloss(QPainter& p, const Tongue& t, const QPainterPath& outline, double strength) {
    // Two highlights, a large one left of the middle and a smaller one higher up on the right:
    // place along the tongue, shift across, and the two radii.
    for (const auto& [f, dx, rx, ry] : std::vector<std::array<double, 4>>{{0.5, -28, 20, 34}, {0.36, 30, 13, 24}}) {
        const QPointF c = midline(t, f) + QPointF(dx, 0);
        QRadialGradient shine(QPointF(0, 0), 1.0);
        // The strength scales the opacity, 200 of 255 at 1.0. It must stay below about 1.27, or
        // the alpha would leave the range QColor accepts.
        shine.setColorAt(0, QColor(255, 255, 255, int(200 * strength)));
        shine.setColorAt(0.5, QColor(255, 255, 255, int(80 * strength)));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        QBrush brush(shine);
        // The gradient is a unit circle. Points are scaled first and moved afterwards, which makes
        // it an ellipse with radii rx and ry around c.
        brush.setTransform(QTransform::fromTranslate(c.x(), c.y()).scale(rx, ry));
        QPainterPath area;
        area.addEllipse(c, rx, ry);
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        // Cut to the outline so that on a thin tongue the shine does not spill into the mouth.
        p.drawPath(area.intersected(outline));
    }
}

// Paints one record. The order of the steps is the order of the layers, so moving a step changes
// what hides what.
QImage render(const Tongue& t) {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitleBand(p, kWidth, t.title, QColor(0x70, 0x20, 0x28), 24, 15);
    p.save();
    // Keeps the drawing off the title band and the notes. It has to be undone before the notes are
    // written, or they would be clipped away.
    p.setClipRect(QRect(0, 24, kWidth, kDrawBottom - 24));
    drawMouth(p);

    QPainterPath outline = tongueOutline(t);
    // The notches must be cut before the first use of the outline, because the fill, papillae,
    // coating and gloss all take their borders from it.
    if (t.teethMarks) {
        // Prints of the teeth bite into both borders.
        const double w = 82 * t.breadth;
        for (int side : {-1, 1})
            for (double f : {0.12, 0.25, 0.38, 0.51, 0.63}) {
                QPainterPath bite;
                // Follows the border as it narrows: full half width for the first three prints,
                // then 0.97 at f = 0.51 and 0.85 at f = 0.63. It takes no account of a deviation.
                const QPointF edge(kCx + side * w * (f < 0.5 ? 1.0 : 0.98 - (f - 0.5)), kRootY + 168 * t.length * f + 8);
                // The centre lies 4 pixels outside the border and the radius is 7.5, so a print
                // cuts about 3.5 pixels into the tongue.
                bite.addEllipse(edge + QPointF(side * 4, 0), 7.5, 9);
                outline = outline.subtracted(bite);
            }
    }
    // The tongue proper, darker towards the root.
    QLinearGradient shade(QPointF(kCx, kRootY), QPointF(kCx, kRootY + 168 * t.length));
    shade.setColorAt(0, t.body.darker(118));
    shade.setColorAt(0.55, t.body);
    shade.setColorAt(1, t.body.lighter(106));
    p.setPen(QPen(t.body.darker(150), 1.4));
    p.setBrush(shade);
    p.drawPath(outline);
    // The fine light and dark dots give the normal velvety surface; a mirror tongue has to stay
    // smooth.
    if (t.surface != Tongue::Surface::Mirror) {
        stipple(p, outline, 11, 900, t.body.lighter(112), 0.6, 1.2);
        stipple(p, outline, 12, 500, t.body.darker(112), 0.5, 1.0);
    }
    // The median groove.
    p.setPen(QPen(t.body.darker(135), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Drawn before the coating, so a thick coating hides the groove, while the cracks further down
    // are drawn over it.
    p.drawPath(smoothPath({midline(t, 0.05), midline(t, 0.3), midline(t, 0.55)}, false));

    if (t.stasisSpots) stipple(p, outline, 41, 140, QColor(0x4a, 0x20, 0x50), 1.4, 2.6);

    // The test is needed because the opacity formula below still gives 0.3 for a strength of 0.
    if (t.coatStrength > 0) {
        const QPainterPath coat = coatingArea(t, outline);
        const CoatShape shape = coatShape(t);
        // A thin coating lets the tongue proper show through; a thick one hides it.
        const double peak = 0.3 + 0.65 * t.coatStrength;
        // The peak opacity is 0.43 for a thin coating of strength 0.2 and 0.95 for a thick one of
        // 1.0.
        QRadialGradient fade(QPointF(0, 0), 1.0);
        for (double f : {0.0, 0.35, 0.7, 1.0}) {
            QColor c = t.coat;
            // The same fall as CoatShape::at: the four stops get 1, 0.88, 0.51 and 0 of the peak.
            // A peeled coating keeps its full opacity to the edge, since its borders have to be
            // clear.
            c.setAlphaF(peak * std::clamp(t.peeled ? 1.0 : 1.0 - f * f, 0.0, 1.0));
            fade.setColorAt(f, c);
        }
        QBrush brush(fade);
        brush.setTransform(QTransform::fromTranslate(shape.centre.x(), shape.centre.y()).scale(shape.rx, shape.ry));
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPath(coat);
        // The square root keeps more grain outwards than the colour alone would suggest: at half
        // the radius 0.87 of the dots remain instead of 0.75.
        const auto density = [&shape, &t](const QPointF& q) { return t.peeled ? 1.0 : std::sqrt(shape.at(q)); };
        // Works on the coating's own area, so the peeled patches stay free of grain. The tries
        // grow with the strength, from 1340 at 0.2 to 3100 at 1.0.
        stipple(p, coat, 21, int(900 + 2200 * t.coatStrength), t.coat.lighter(108), 0.6, 1.4, density);
        stipple(p, coat, 22, int(400 + 1000 * t.coatStrength), t.coat.darker(118), 0.5, 1.0, density);
        if (t.peeled) {
            p.setPen(QPen(t.coat.darker(120), 0.9));
            p.setBrush(Qt::NoBrush);
            // Traces the outer edge and the rims of the patches alike, as the holes are part of
            // the same path.
            p.drawPath(coat);
        }
        if (t.surface == Tongue::Surface::Dry) {
            // A dry coating is rough and split.
            Tongue split = t;
            // Only the copy changes: its body takes a darkened coating colour, so the net of
            // cracks looks like splits in the coating and not in the flesh.
            split.body = t.coat.darker(140);
            split.cracks = 2;
            drawCracks(p, split);
        }
    }
    // Cracks split the coating as well.
    if (t.cracks) drawCracks(p, t);
    if (t.thorns) {
        // Raised red points, most on the tip and the borders.
        Dither d(55);
        const double w = 82 * t.breadth, l = 168 * t.length;
        for (int i = 0; i < 170; ++i) {
            const double f = d.between(0.25, 0.98);
            const double side = d.between(-1, 1);
            const double edge = std::abs(side);
            // In the first 70 percent of the length only the outer two fifths on either side keep
            // their points; nearer the tip the full width does.
            if (f < 0.7 && edge < 0.6) continue;
            // The spread narrows with the tongue: at f = 0.98 it is about 0.42 of the half width,
            // or 35 pixels at normal breadth.
            const QPointF at = midline(t, f) + QPointF(side * w * (1.0 - 0.55 * f * f) * 0.9, 0);
            if (!outline.contains(at) || at.y() > kRootY + l - 4) continue;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x9a, 0x08, 0x10));
            p.drawEllipse(at, 2.2, 2.2);
            p.setBrush(QColor(0xff, 0x90, 0x90));
            // A small pale spot up and to the left of the centre makes the point look raised.
            p.drawEllipse(at + QPointF(-0.6, -0.7), 0.7, 0.7);
        }
    }
    if (t.surface == Tongue::Surface::Moist || t.surface == Tongue::Surface::Mirror) {
        // Gloss, and for a moist tongue the water standing on it.
        drawGloss(p, t, outline, t.surface == Tongue::Surface::Mirror ? 1.0 : 0.7);
        if (t.surface == Tongue::Surface::Moist) {
            Dither d(91);
            for (int i = 0; i < 26; ++i) {
                // The shift of up to 60 pixels does not depend on the breadth, so on a thin tongue
                // more drops miss the outline and are skipped.
                const QPointF at = midline(t, d.between(0.15, 0.8)) + QPointF(d.between(-60, 60), 0);
                if (!outline.contains(at)) continue;
                const double r = d.between(2.0, 4.2);
                p.setBrush(QColor(0xe0, 0xf0, 0xff, 170));
                p.setPen(QPen(QColor(0x90, 0xb0, 0xd0, 200), 0.7));
                p.drawEllipse(at, r, r * 0.85);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                p.drawEllipse(at + QPointF(-r * 0.35, -r * 0.35), r * 0.3, r * 0.3);
            }
        }
    }
    // Has to come after all that lies on the tongue, so that the tongue seems to come out from
    // behind the teeth.
    drawUpperLipAndTeeth(p);

    // Movement: arrows for the state of the tongue.
    const QColor note(0x20, 0x40, 0x90);
    if (t.state == Tongue::State::Deviated) {
        QPen dashed(QColor(0x40, 0x40, 0x40), 1.0, Qt::DashLine);
        p.setPen(dashed);
        // The line stays upright at the middle of the page, which gives the eye something to
        // measure the bend against.
        p.drawLine(QPointF(kCx, 50), QPointF(kCx, kDrawBottom - 6));
        // Points to the right whatever the deviation is, so it suits positive values. For 46 it
        // runs from x = 186 to 228, just past the tip at 226.
        drawArrow(p, midline(t, 1.0) + QPointF(-40, 14), midline(t, 1.0) + QPointF(2, 14), note, 1.8, 8);
    } else if (t.state == Tongue::State::Rigid) {
        // An outward arrow on each side with a red cross at its middle: the movement that is not
        // possible.
        for (int side : {-1, 1}) {
            const QPointF from = midline(t, 0.9) + QPointF(side * 60, 0);
            drawArrow(p, from, from + QPointF(side * 26, 0), note, 1.8, 8);
            p.setPen(QPen(QColor(0xc0, 0x10, 0x10), 2.2));
            const QPointF m = from + QPointF(side * 13, 0);
            p.drawLine(m + QPointF(-5, -5), m + QPointF(5, 5));
            p.drawLine(m + QPointF(-5, 5), m + QPointF(5, -5));
        }
    } else if (t.state == Tongue::State::Flaccid) {
        // A downward arrow for the drooping tongue. 96 pixels from the middle is just outside its
        // widest outline point, 82 * 1.08 * 1.06 = 93.9.
        drawArrow(p, midline(t, 0.7) + QPointF(96, -20), midline(t, 0.7) + QPointF(96, 26), note, 1.8, 8);
    }
    // Lifts the clipping, which the line and the notes below need.
    p.restore();

    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc8), 1));
    // The half pixel centres the one-pixel pen on a row, so that smoothing does not spread it over
    // two.
    p.drawLine(QPointF(0, kDrawBottom + 0.5), QPointF(kWidth, kDrawBottom + 0.5));
    drawLines(p, QPointF(12, kDrawBottom + 10), kWidth - 24, kHeight - 4, t.notes, font(13), QColor(0x25, 0x25, 0x25), 4);
    return image;
}

std::vector<Tongue> tongues() {
    using S = Tongue::Surface;
    using St = Tongue::State;
    std::vector<Tongue> v;
    // Fills in the texts first and runs setUp last, so a setUp can override any field. The order
    // of the calls is the order of the finished pictures.
    auto add = [&](const char* name, const char* title, QStringList notes, auto setUp) {
        Tongue t;
        t.name = QString::fromLatin1(name);
        t.title = QString::fromLatin1(title);
        t.notes = std::move(notes);
        setUp(t);
        v.push_back(t);
    };
    add("01.jpg", "Normal tongue",
        {"Tongue proper: slightly red, proper size, supple.", "Coating: thin and white, evenly spread.",
         "Neither dry nor too moist, with luster; moves freely."},
        [](Tongue& t) { t.coatStrength = 0.22; });
    add("1.1.jpg", "Pale tongue", {"Less red than normal, in severe cases almost white.", "Deficiency syndrome, cold syndrome."},
        [](Tongue& t) { t.body = kPaleBody; t.coatStrength = 0.3; t.surface = S::Moist; });
    add("1.2.jpg", "Red tongue", {"Redder than normal, bright red.", "Heat syndrome: excess heat, or deficient heat when the coating is scanty."},
        [](Tongue& t) { t.body = kRedBody; t.coat = kYellowCoat; t.coatStrength = 0.2; t.coatReach = 0.45; });
    // A strength of 0 leaves the body bare, as for the other signs with little or no coating.
    add("1.3.jpg", "Deep red tongue", {"Crimson, darker than a red tongue.", "Heat in the ying and blood levels, or yin deficiency with hyperactive fire."},
        [](Tongue& t) { t.body = kDeepRedBody; t.coatStrength = 0; });
    add("1.4.jpg", "Purple tongue", {"Blue-purple; dark spots show stasis.", "Blood stasis: dry and dark with heat, pale and moist with cold."},
        [](Tongue& t) { t.body = kPurpleBody; t.stasisSpots = true; t.coatStrength = 0.2; });
    add("2.1.jpg", "Swollen tongue, pale", {"Larger than normal, fills the mouth; pale and moist.", "Yang deficiency of spleen and kidney, water retained."},
        [](Tongue& t) { t.body = kPaleBody; t.breadth = 1.3; t.length = 1.05; t.surface = S::Moist; t.teethMarks = true; });
    add("2.2.jpg", "Thin tongue, pale", {"Thin and small, pale.", "Deficiency of both qi and blood."},
        [](Tongue& t) { t.body = kPaleBody; t.breadth = 0.72; t.length = 0.92; t.coatStrength = 0.25; });
    add("2.3.jpg", "Thin tongue, deep red", {"Thin and small, crimson, little coating.", "Yin deficiency with hyperactive fire."},
        [](Tongue& t) { t.body = kDeepRedBody; t.breadth = 0.72; t.length = 0.92; t.coatStrength = 0; });
    add("2.4.jpg", "Cracked tongue, deep red", {"Deep red with deep cracks, little coating.", "Excessive heat consuming the body fluid."},
        [](Tongue& t) { t.body = kDeepRedBody; t.cracks = 1; t.coatStrength = 0; });
    add("2.5.jpg", "Cracked tongue, pale", {"Pale with a net of shallow cracks.", "Deficiency of blood or qi."},
        [](Tongue& t) { t.body = kPaleBody; t.cracks = 2; t.coatStrength = 0.2; });
    add("2.6.jpg", "Thorny tongue", {"Swollen papillae stand up like thorns, most on the tip and borders.",
                                     "Heat invading the blood."},
        [](Tongue& t) { t.body = kRedBody; t.thorns = true; t.coat = kYellowCoat; t.coatStrength = 0.3; });
    add("2.7.jpg", "Teeth-marked tongue", {"Prints of the teeth along the borders.", "Spleen deficiency: water and damp not transported."},
        [](Tongue& t) { t.body = kPaleBody.darker(104); t.breadth = 1.15; t.teethMarks = true; t.coatStrength = 0.35; });
    add("3.1.jpg", "Rigid tongue", {"Stiff, moves with difficulty; speech is unclear.",
                                    "Heat invading the pericardium, or wind and phlegm obstructing."},
        [](Tongue& t) { t.body = kRedBody; t.state = St::Rigid; t.breadth = 0.9; t.coat = kYellowCoat; t.coatStrength = 0.4; });
    add("3.2.jpg", "Flaccid tongue", {"Soft and weak, cannot be moved or stretched out with force.",
                                      "Deficiency of both qi and blood."},
        [](Tongue& t) { t.body = kPaleBody; t.state = St::Flaccid; t.breadth = 1.08; t.length = 1.12; t.coatStrength = 0.2; });
    // The state and the pixel shift are set together, as neither implies the other.
    add("3.3.jpg", "Deviated tongue", {"Turns to one side when stretched out.", "Windstroke, or an early sign of it."},
        [](Tongue& t) { t.state = St::Deviated; t.deviation = 46; t.length = 0.98; });
    add("4.1.jpg", "White coating", {"Thin white: exterior syndrome; thick white: cold or damp.",
                                     "The tongue proper shows through a thin coating."},
        [](Tongue& t) { t.coat = kWhiteCoat; t.coatStrength = 0.7; t.coatReach = 0.75; });
    add("4.2.jpg", "Yellow coating", {"Yellow, light or deep, thin or thick.", "Interior syndrome, heat syndrome."},
        [](Tongue& t) { t.body = kRedBody; t.coat = kYellowCoat; t.coatStrength = 0.75; t.coatReach = 0.72; });
    add("4.3.jpg", "Grey and dry coating", {"Grey, rough and dry.", "Interior heat consuming the fluids."},
        [](Tongue& t) { t.body = kRedBody; t.coat = kGreyCoat; t.coatStrength = 0.8; t.surface = S::Dry; });
    add("4.4.jpg", "Grey and moist coating", {"Grey and moist, slippery.", "Cold and damp, or retained fluid."},
        [](Tongue& t) { t.body = kPaleBody; t.coat = kGreyCoat; t.coatStrength = 0.75; t.surface = S::Moist; });
    add("4.5.jpg", "Black coating", {"Black, grown from a yellow or grey coating.",
                                     "Dry and cracked: extreme heat; moist: cold from yang deficiency."},
        [](Tongue& t) { t.body = kDeepRedBody; t.coat = kBlackCoat; t.coatStrength = 0.85; t.surface = S::Dry; t.coatReach = 0.7; });
    add("5.1.jpg", "Thin coating", {"The tongue proper shows faintly through the coating.",
                                    "Normal, or a mild disease with weak pathogens."},
        [](Tongue& t) { t.coatStrength = 0.2; t.coatReach = 0.72; });
    add("5.2.jpg", "Thick coating", {"The tongue proper cannot be seen through the coating.",
                                     "Pathogens deep inside; phlegm, damp or food retained."},
        [](Tongue& t) { t.coatStrength = 1.0; t.coatReach = 0.8; t.coat = QColor(0xf0, 0xea, 0xd6); });
    add("5.3.jpg", "Moist coating", {"Much water on the coating; wet and slippery.",
                                     "Damp and phlegm retained, or yang qi deficiency."},
        [](Tongue& t) { t.body = kPaleBody; t.coatStrength = 0.5; t.surface = S::Moist; });
    add("5.4.jpg", "Peeled coating", {"The coating is lost in patches with clear borders.", "Injury of qi and yin."},
        [](Tongue& t) { t.body = kRedBody; t.coatStrength = 0.7; t.coatReach = 0.8; t.peeled = true; });
    // The strength of 0 matters here, because the mirror surface alone would still get the default
    // coating.
    add("5.5.jpg", "Mirror coating", {"No coating at all; smooth and shiny like a mirror.",
                                      "Stomach qi and yin consumed over a long time."},
        [](Tongue& t) { t.body = kDeepRedBody.lighter(115); t.coatStrength = 0; t.surface = S::Mirror; });
    return v;
}

} // namespace

std::vector<NamedPicture> renderTonguePictures() {
    std::vector<NamedPicture> out;
    for (const Tongue& t : tongues()) out.push_back({t.name, render(t)});
    return out;
}

} // namespace content
