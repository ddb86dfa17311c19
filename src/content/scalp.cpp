/*
 * Describes a scalp picture as a Scene, a bundle of title, head drawing, lines, reference points
 * and legend, and paints any such bundle with one common routine. The picture number selects the
 * Scene; the lines are given in the model coordinates of the chosen head and mapped to pixels only
 * while painting. Names are not placed by hand: lines and points are first registered with a label
 * placer, which then finds the positions in one step. The painter also returns the label layout,
 * with the legend's line names and colours added, and this is handed on when the caller wants it.
 */
#include "content/scalp.h"

#include "content/atlas_data.h"
#include "content/body_model.h"
#include "content/charts.h"
#include "content/drawing.h"
#include "content/geometry.h"

#include <QPainterPath>

namespace content {

namespace {

// One stroke. A line that exists on both sides of the head appears as two entries with the same
// label, and each gets its own name in the picture.
struct Line {
    QString label;
    QPointF from, to; // in the panel's model
    QColor colour;
};

// A legend entry: `label` and `text` after a stroke of `colour` (none when invalid); it stands for
// the lines `lines` name, or, when none are given, for the line its label names.
struct LegendItem {
    // When `lines` is empty the label itself is the line's name, so it must then be spelled
    // exactly like Line::label.
    QString label, text;
    QColor colour;
    // The empty default lets most entries be written with only label, text and colour.
    QStringList lines = {};
};

// Nothing ties a line's colour to that of its legend entry: both are written out in the scene, so
// change them together.
const QColor kRed(0xc8, 0x28, 0x28), kBlue(0x28, 0x58, 0xb8), kGreen(0x2a, 0x8a, 0x3a), kPurple(0x80, 0x38, 0xa0),
    kOrange(0xd0, 0x70, 0x10), kTeal(0x10, 0x80, 0x80);

// The top of the head seen from above, nose at the top of the page; centimetres, vertex at 0, 0.
void drawTopHead(QPainter& p, const QTransform& t) {
    p.save();
    // Replaces the painter's transform, so from here on coordinates are centimetres on the head;
    // restore() at the end brings back the pixels.
    p.setTransform(t);
    QPen pen(QColor(0x7a, 0x5a, 0x46), 1.3);
    // A cosmetic pen keeps its width in pixels. Otherwise 1.3 would count as centimetres and be
    // scaled up by the transform.
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(QColor(0xf6, 0xe7, 0xd8));
    // Ears and nose stand out of the outline.
    p.drawPath(smoothPath({{7.4, 0.5}, {8.9, 1.2}, {9.0, 3.2}, {7.5, 3.8}}, true));
    p.drawPath(smoothPath({{-7.4, 0.5}, {-8.9, 1.2}, {-9.0, 3.2}, {-7.5, 3.8}}, true));
    p.drawPath(smoothPath({{-1.2, -9.2}, {0, -11.6}, {1.2, -9.2}}, true));
    const QPainterPath head = smoothPath({{0, -10.2}, {5.0, -8.6}, {7.4, -4.0}, {7.6, 2.0}, {6.4, 7.2}, {3.4, 9.9},
                                          {0, 10.5}, {-3.4, 9.9}, {-6.4, 7.2}, {-7.6, 2.0}, {-7.4, -4.0}, {-5.0, -8.6}},
                                         true);
    // Painted after ears and nose, so its fill covers their inner edges and they seem to grow out
    // of the head.
    p.drawPath(head);
    // Hair behind the anterior hairline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd6, 0xce, 0xc6));
    // The hair shape reaches past the skull at the sides and back, 11.0 against 10.5 at the back,
    // and the intersection trims it to the outline. Only its front edge, at -7.4 on the midline,
    // is seen as drawn.
    p.drawPath(head.intersected(smoothPath({{0, -7.4}, {4.6, -6.6}, {7.6, -3.6}, {8.0, 11.0}, {-8.0, 11.0},
                                            {-7.6, -3.6}, {-4.6, -6.6}},
                                           true)));
    QPen faint(QColor(0xb0, 0x98, 0x88), 0.8, Qt::DashLine);
    faint.setCosmetic(true);
    p.setPen(faint);
    p.drawLine(QPointF(0, -10.2), QPointF(0, 10.5));
    // Crosses the midline at 1.4, the height of DU20 in this view.
    p.drawLine(QPointF(-7.6, 1.4), QPointF(7.6, 1.4));
    p.restore();
}

// A reference point with its name.
struct Mark {
    QString name;
    QPointF at;
};

// Everything drawScene() needs for one picture. Lines and marks use the same coordinates as
// `model`, and the legend is shown in the order given.
struct Scene {
    QString title;
    // Called first, under the panel's clipping, so that lines, marks and labels lie over the head.
    std::function<void(QPainter&, const QTransform&)> drawHead;
    QRectF model;
    std::vector<Line> lines;
    std::vector<LegendItem> legend;
    std::vector<Mark> marks;
};

// The order matters: the head, lines and marks are drawn and registered as obstacles, then the
// labels are requested, placed together and drawn, and last come title and legend. A line
// registered after placeAll() could not be avoided by the names.
LabelLayout drawScene(QImage& image, const Scene& s) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Supplies the pixel area and the mapping from the scene's model; which head is seen depends
    // on drawHead alone. The panel leaves 40 pixels above for the title and 240 on the right for
    // the legend.
    const Panel panel{View::Side, s.model, QRect(0, 40, 400, 480), QString()};
    const QTransform t = panel.transform();
    p.save();
    // Keeps a head larger than the model rectangle out of title and legend. The restore() before
    // the title lifts the clipping again, since both lie outside the panel.
    p.setClipRect(panel.pixels);
    s.drawHead(p, t);
    LabelPlacer placer(panel.pixels, 4);
    // The lines first, then the reference points on them; every name stands off the lines.
    constexpr double lineWidth = 4.5;
    // The placer's number for each line, in the order of s.lines, so that a name can later be
    // requested for its own stroke.
    std::vector<int> drawn;
    for (const Line& l : s.lines) {
        const QPointF a = t.map(l.from), b = t.map(l.to);
        p.setPen(QPen(l.colour, lineWidth, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        drawn.push_back(placer.addBarrier(QPolygonF({a, b}), lineWidth, l.colour));
    }
    const QFont markFont = font(11);
    for (const Mark& m : s.marks) {
        const QPointF at = t.map(m.at);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(0x50, 0x50, 0x50));
        p.drawEllipse(at, 2.8, 2.8);
        // The radius of the dot plus half its one pixel outline, so that labels keep off the white
        // rim too.
        placer.addMarker(at, 2.8 + 0.5);
        placer.addPoint(at);
        // Marks are requested before lines. The drawing loops below count on that order when they
        // read the results.
        placer.request(m.name, at, LabelPlacer::labelShape(markFont, m.name), 1);
    }
    // 11 pixels: a label of 12 finds no place clearly nearer the middle one of three close lines.
    const QFont f = font(11, true);
    for (size_t k = 0; k < s.lines.size(); ++k) {
        const Line& l = s.lines[k];
        // The last argument is 1 for a line that starts at or right of the model's centre and -1
        // for one that starts left of it. MS8 at 2.3 and at -2.3 thus gives opposite signs for the
        // two strokes.
        placer.requestFor(l.label, drawn[k], LabelPlacer::labelShape(f, l.label),
                          l.from.x() >= s.model.center().x() ? 1 : -1);
    }
    // Results are read in the order of the requests: marks first, then lines. With one mark and
    // MS5 as first line, placed[0] is the mark and placed[1] is MS5.
    const std::vector<LabelPlacer::Placed> placed = placer.placeAll();
    for (size_t k = 0; k < s.marks.size(); ++k) {
        const QColor c(0x40, 0x40, 0x40);
        drawLabel(p, placed[k], s.marks[k].name, markFont, c, QPen(c, 0.8));
    }
    for (size_t k = 0; k < s.lines.size(); ++k) {
        const QColor c = s.lines[k].colour.darker(130);
        // The offset skips the marks' entries; a further kind of label requested in between would
        // have to be added to it.
        drawLabel(p, placed[s.marks.size() + k], s.lines[k].label, f, c, QPen(c, 0.8));
    }
    p.restore();
    drawHaloText(p, QPointF(14, 28), s.title, font(17, true), QColor(0x30, 0x30, 0x30));
    // Legend on the right.
    LabelLayout layout = placer.layout();
    double y = 56;
    for (const LegendItem& item : s.legend) {
        // An entry without a colour gets no stroke, but its text stays in line with the others.
        if (item.colour.isValid()) {
            p.setPen(QPen(item.colour, 4.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(412, y + 7), QPointF(430, y + 7));
        }
        const QString text = item.label.isEmpty() ? item.text : item.label + QStringLiteral("  ") + item.text;
        // The next entry starts 9 pixels below the height this paragraph really took, so long
        // texts push the rest down. Nothing may go below 515, in a picture 520 pixels high.
        y += drawParagraph(p, QPointF(438, y), 196, 515, text, font(12), QColor(0x25, 0x25, 0x25)) + 9;
        // Three cases: "MS5" with no list stands for MS5, "MS1-MS4" brings its own list because no
        // line has that label, and a remark without label or list stands for no line.
        const QStringList lines =
            item.lines.isEmpty() && !item.label.isEmpty() ? QStringList{item.label} : item.lines;
        layout.legend.push_back({lines, item.colour});
    }
    return layout;
}

// The view from above: the vertex DU20 at 0, 1.4, a cun of the scalp about 2 cm.
constexpr double kTopCun = 2.0;

// The lines of the vertex seen from above: MS5 on the midline, MS8 and MS9 on both sides.
std::vector<Line> vertexLines() {
    // Shared by pictures 1 and 3 so that both show the same places. MS5 ends at 1.4 - 1.5 * 2.0 =
    // -1.6, and negative y is toward the face. MS9 is written from front to back, the reverse of
    // MS8, as its legend describes it.
    return {{"MS5", {0, 1.4}, {0, 1.4 - 1.5 * kTopCun}, kRed},     {"MS8", {2.3, -0.6}, {2.3, -3.6}, kBlue},
            {"MS8", {-2.3, -0.6}, {-2.3, -3.6}, kBlue},       {"MS9", {3.5, -3.6}, {3.5, -0.6}, kGreen},
            {"MS9", {-3.5, -3.6}, {-3.5, -0.6}, kGreen}};
}

QPointF side(const QString& frame, double u, double v) {
    return placeInView(View::Side, frame, u, v);
}

// A code the atlas does not know gives the point 0, 0 and no error, so a misspelled code shows up
// as a line or dot at the model's origin.
QPointF pointAt(const Atlas& atlas, const char* code) {
    const AtlasPoint* p = atlas.point(QString::fromLatin1(code));
    return p ? p->model : QPointF();
}

} // namespace

// Numbers 1 to 6 have their own scene, and any other number gives the seventh picture. `labels`
// may be null when the layout is not wanted.
QImage renderScalpPicture(int n, const Atlas& atlas, LabelLayout* labels) {
    QImage image = canvas(640, 520);
    // These wrappers give the body model's figures the same signature as drawTopHead(), so a scene
    // can hold either.
    auto front = [](QPainter& p, const QTransform& t) { drawFigure(p, figure(View::Front), t); };
    auto back = [](QPainter& p, const QTransform& t) { drawFigure(p, figure(View::Back), t); };
    auto lateral = [](QPainter& p, const QTransform& t) { drawFigure(p, figure(View::Side), t); };
    // Front hairline of the front view, in centimetres.
    auto hairline = [](double x) { return 4.8 + 0.03 * x * x; };
    Scene s;
    switch (n) {
    case 1: {
        s.title = QStringLiteral("Scalp acupuncture: the standard lines");
        s.drawHead = drawTopHead;
        // The same proportions as the 400 by 480 panel. All pictures from above use this
        // rectangle, so they show the head at one scale.
        s.model = QRectF(-10, -12.5, 20, 24);
        // One cun in front of DU20 is 1.4 - 2.0 = -0.6; MS6 starts there and MS7 at DU20 itself.
        const QPointF du20(0, 1.4), qian(0, 1.4 - kTopCun);
        s.lines = vertexLines();
        // Added behind the vertex lines, so these strokes are painted over them where they meet on
        // the midline.
        s.lines.insert(s.lines.end(), {{"MS6", qian, {7.0, -3.4}, kPurple},
                   {"MS6", qian, {-7.0, -3.4}, kPurple},
                   {"MS7", du20, {7.3, -1.2}, kOrange},
                   {"MS7", du20, {-7.3, -1.2}, kOrange},
                   {"MS1", {0, -7.9}, {0, -9.9}, kTeal},
                   {"MS12", {0, 6.5}, {0, 9.6}, kTeal.darker(130)}});
        s.marks = {{"DU20", du20}};
        // Entries for a group list every line they cover, also those not drawn in this view, such
        // as MS2 to MS4.
        s.legend = {
            {"MS1-MS4",
             "Forehead: four short lines running down from the hairline (picture 2).",
             kTeal,
             {"MS1", "MS2", "MS3", "MS4"}},
            {"MS5", "Middle line of the vertex, DU20 to DU21.", kRed},
            {"MS6", "Anterior oblique line, from 1 cun in front of DU20 to GB6 (picture 4).", kPurple},
            {"MS7", "Posterior oblique line, from DU20 to GB7 (picture 4).", kOrange},
            {"MS8", "Lateral line 1 of the vertex, 1.5 cun beside the midline.", kBlue},
            {"MS9", "Lateral line 2 of the vertex, 2.25 cun beside the midline.", kGreen},
            // Not drawn here: no colour.
            {"MS10, MS11",
             "Temporal lines in front of and above the ear (picture 4).",
             QColor(),
             {"MS10", "MS11"}},
            {"MS12-MS14", "Occipital lines (picture 5).", kTeal.darker(130), {"MS12", "MS13", "MS14"}},
            {"",
             "Seen from above, the face toward the top of the page. Needles run subcutaneously along a line.",
             QColor()}};
        break;
    }
    case 2: {
        s.title = QStringLiteral("Lines of the forehead");
        s.drawHead = front;
        s.model = QRectF(-8, -1, 16, 17);
        // Runs from 1 cm above the hairline to 1.5 cm below it. At x = 1.4 the hairline is at
        // about 4.86, so the line goes from 3.86 to 6.36; farther out the hairline curves lower
        // and the line moves with it.
        auto line = [&](double x) { return std::make_pair(QPointF(x, hairline(x) - 1.0), QPointF(x, hairline(x) + 1.5)); };
        auto add = [&](const char* label, double x, const QColor& c) {
            const auto l = line(x);
            s.lines.push_back({label, l.first, l.second, c});
            // A line off the midline is repeated on the other side. MS1 at 0 would fall on itself
            // and is added once.
            if (x > 0) {
                const auto m = line(-x);
                s.lines.push_back({label, m.first, m.second, c});
            }
        };
        add("MS1", 0, kRed);
        add("MS2", 1.4, kBlue);
        add("MS3", 3.0, kGreen);
        add("MS4", 4.6, kPurple);
        s.legend = {{"MS1", "Middle line of the forehead: 1 cun straight down from DU24 on the midline. Head, nose, mind.", kRed},
                    {"MS2", "Lateral line 1: 1 cun down from BL3, above the inner end of the eyebrow. Chest, lung and heart.", kBlue},
                    {"MS3", "Lateral line 2: 1 cun down from GB15, above the pupil. Upper abdomen, stomach, liver and gallbladder.", kGreen},
                    {"MS4", "Lateral line 3: 1 cun down from a point 0.75 cun medial to ST8. Lower abdomen, kidney and bladder.", kPurple}};
        break;
    }
    case 3: {
        s.title = QStringLiteral("Lines of the vertex");
        s.drawHead = drawTopHead;
        s.model = QRectF(-10, -12.5, 20, 24);
        s.lines = vertexLines();
        // DU21 is computed with the same expression as the end of MS5 in vertexLines(), so the dot
        // sits on the end of the stroke. Keep the two alike.
        s.marks = {{"DU20", {0, 1.4}}, {"DU21", {0, 1.4 - 1.5 * kTopCun}}};
        s.legend = {{"MS5", "Middle line of the vertex: from DU20 forward to DU21 along the midline. Waist, legs and feet; prolapse, enuresis.", kRed},
                    {"MS8", "Lateral line 1 of the vertex: 1.5 cun beside the midline, from BL7 forward 1.5 cun. Waist, legs and feet.", kBlue},
                    {"MS9", "Lateral line 2 of the vertex: 2.25 cun beside the midline, from GB17 back 1.5 cun. Shoulder, arm and hand.", kGreen}};
        break;
    }
    case 4: {
        s.title = QStringLiteral("Oblique and temporal lines");
        s.drawHead = lateral;
        s.model = QRectF(-11, -1.5, 22, 24);
        // Upper ends on the midline come from positions in the "scalp" frame, one unit apart for
        // MS6 and MS7; the other ends are the atlas's own points, so the lines follow if those
        // points are moved.
        s.lines = {{"MS6", side("scalp", 4, 0), pointAt(atlas, "GB6"), kPurple},
                   {"MS7", side("scalp", 5, 0), pointAt(atlas, "GB7"), kOrange},
                   {"MS10", pointAt(atlas, "GB4"), pointAt(atlas, "GB6"), kBlue},
                   {"MS11", pointAt(atlas, "GB8"), pointAt(atlas, "GB7") + QPointF(-1.2, -0.8), kGreen}};
        // The marks look up the same positions as the line ends, so dots and strokes cannot drift
        // apart. MS11 alone ends off its mark, by 1.2 and 0.8, short of the spot where the GB7 dot
        // and the end of MS7 lie.
        s.marks = {{"DU20", side("scalp", 5, 0)},
                   {"GB6", pointAt(atlas, "GB6")},
                   {"GB7", pointAt(atlas, "GB7")},
                   {"GB4", pointAt(atlas, "GB4")},
                   {"GB8", pointAt(atlas, "GB8")}};
        s.legend = {{"MS6", "Anterior oblique line from 1 cun in front of DU20 to GB6. Divided in five: from the top the leg, trunk, arm, neck and face (motor disorders of the opposite side).", kPurple},
                    {"MS7", "Posterior oblique line from DU20 to GB7, 1 cun behind MS6: sensory disorders in the same order.", kOrange},
                    {"MS10", "Anterior temporal line from GB4 to GB6: migraine, motor aphasia, facial paralysis.", kBlue},
                    {"MS11", "Posterior temporal line from GB8 to GB7: migraine, tinnitus, deafness, dizziness.", kGreen}};
        break;
    }
    case 5: {
        s.title = QStringLiteral("Lines of the occiput");
        s.drawHead = back;
        s.model = QRectF(-8, -1, 16, 22);
        // The upper lines end at 12.8, the height at which MS14 begins. MS13 and MS14 are entered
        // once for each side.
        s.lines = {{"MS12", {0, 8.8}, {0, 12.8}, kRed},
                   {"MS13", {1.3, 8.8}, {1.3, 12.8}, kBlue},
                   {"MS13", {-1.3, 8.8}, {-1.3, 12.8}, kBlue},
                   {"MS14", {3.3, 12.8}, {3.3, 17.8}, kGreen},
                   {"MS14", {-3.3, 12.8}, {-3.3, 17.8}, kGreen}};
        // Marks sit on line ends: both ends of MS12, and the upper end of MS14 on the right side
        // only.
        s.marks = {{"DU18", {0, 8.8}}, {"DU17", {0, 12.8}}, {"BL9", {3.3, 12.8}}};
        s.legend = {{"MS12", "Upper-middle line of the occiput: from DU18 down to DU17. Eye disorders.", kRed},
                    {"MS13", "Upper-lateral line of the occiput: 0.5 cun beside MS12 and parallel to it. Disorders of vision.", kBlue},
                    {"MS14", "Lower-lateral line of the occiput: 2 cun straight down from BL9. Loss of balance, disorders of the cerebellum.", kGreen}};
        break;
    }
    case 6: {
        s.title = QStringLiteral("Stimulation areas: side of the head");
        s.drawHead = lateral;
        s.model = QRectF(-11, -1.5, 22, 24);
        // The motor area runs from just behind the middle of the midline to the temporal
        // hairline at the level of the eyebrow; the others lie parallel to it or around the ear.
        const QPointF top = side("scalp", 6.2, 0.3), bottom = QPointF(3.9, 10.5);
        // Added for the sensory line and subtracted for the chorea line, which keeps all three
        // parallel with equal spacing. From the lower end at 3.9, 10.5 it gives 2.4, 10.6 behind
        // and 5.4, 10.4 in front.
        const QPointF off(-1.5, 0.1);
        // The vertigo line runs from -3.6 to 0.4, 4 cm long, with its middle at -1.6; Speech 3
        // starts at that x, so moving one means moving the other.
        s.lines = {{"Motor", top, bottom, kRed},
                   {"Sensory", top + off, bottom + off, kBlue},
                   {"Chorea", top - off, bottom - off, kGreen},
                   {"Vertigo, hearing", {-3.6, 8.1}, {0.4, 8.1}, kPurple},
                   {"Speech 2", {-5.0, 4.2}, {-5.6, 7.1}, kOrange},
                   // From the middle of the vertigo line backward: drawn 0.35 cm above it, so that
                   // both show where they share their course.
                   {"Speech 3", {-1.6, 7.75}, {-5.6, 7.75}, kTeal}};
        s.legend = {
            {"Motor",
             "From 0.5 cm behind the midpoint of the midline to the temporal hairline at the eyebrow: "
             "weakness of the opposite side, upper fifth leg, middle two fifths arm, lower two fifths face.",
             kRed},
            {"Sensory", "1.5 cm behind the motor area and parallel: pain and numbness of the opposite side.",
             kBlue},
            {"Chorea", "1.5 cm in front of the motor area: tremor and involuntary movement.", kGreen},
            {"Vertigo, hearing",
             "4 cm level line, 1.5 cm above the ear apex, centred over it: dizziness, tinnitus.", kPurple},
            {"Speech 2", "Below the parietal eminence: loss of naming.", kOrange},
            {"Speech 3", "Behind the vertigo line: loss of understanding.", kTeal}};
        break;
    }
    // Also reached by numbers outside the series, so this function always has a scene to draw.
    default: {
        s.title = QStringLiteral("Stimulation areas: top and back");
        s.drawHead = drawTopHead;
        s.model = QRectF(-10, -12.5, 20, 24);
        // The foot area is shown on both sides of the midline, the others on the right side only,
        // which leaves room for their names. Foot is 3 cm long, from 0.4 to -2.6.
        s.lines = {{"Foot", {1.0, 0.4}, {1.0, -2.6}, kRed},
                   {"Foot", {-1.0, 0.4}, {-1.0, -2.6}, kRed},
                   {"Stomach", {3.0, -7.1}, {3.0, -5.1}, kBlue},
                   {"Thorax", {1.5, -7.3}, {1.5, -5.3}, kGreen},
                   {"Genital", {4.5, -6.6}, {4.5, -4.6}, kPurple},
                   {"Vision", {1.0, 7.0}, {1.0, 10.0}, kOrange},
                   {"Balance", {3.5, 6.8}, {3.5, 9.8}, kTeal}};
        s.legend = {{"Foot", "Foot motor-sensory area: 1 cm beside the midline, 3 cm long, forward from the top of the sensory area. Leg pain and numbness, enuresis.", kRed},
                    {"Stomach", "2 cm up from the hairline above the pupil: upper abdominal pain.", kBlue},
                    {"Thorax", "Between the stomach area and the midline: chest tightness, palpitation, asthma.", kGreen},
                    {"Genital", "As far lateral again as the stomach area: uterine bleeding, pelvic disorders.", kPurple},
                    {"Vision", "1 cm beside the occipital protuberance, 4 cm upward: disorders of sight.", kOrange},
                    {"Balance", "3.5 cm beside the protuberance, 4 cm downward: unsteadiness.", kTeal}};
        break;
    }
    }
    const LabelLayout layout = drawScene(image, s);
    if (labels) *labels = layout;
    return image;
}

} // namespace content
