/*
 * Draws the lateral view of a right auricle with its parts named and the atlas's ear points marked
 * and labelled. Shapes are held in a model space of 100 by 160 units, and one transform takes them
 * to pixels. The auricle is painted under that transform; names, markers and labels are then drawn
 * in pixels from mapped positions. Part names and markers are registered with the label placer
 * before it places the point labels, so those labels can keep clear of both.
 */
#include "content/ear_chart.h"

#include "content/atlas_data.h"
#include "content/drawing.h"
#include "content/geometry.h"

#include <cmath>

namespace content {

namespace {
using Pts = QVector<QPointF>;

// Model units, y downwards, listed in order round the rim from the upper right over the top, down
// the left side and back up the right. The curve follows this order, and the first point is not
// repeated because the path is closed.
Pts outerRim() {
    return {{82, 34},  {74, 14},  {60, 4},   {44, 2},   {28, 8},   {14, 22},  {6, 42},   {4, 64},
            {7, 86},   {14, 104}, {20, 120}, {24, 138}, {32, 153}, {44, 159}, {56, 156}, {64, 146},
            {68, 132}, {70, 120}, {78, 116}, {88, 108}, {94, 98},  {95, 86},  {92, 74},  {86, 68},
            {86, 56},  {85, 44}};
}

QPainterPath closed(const Pts& pts) {
    return smoothPath(pts, true);
}

QPainterPath open(const Pts& pts) {
    return smoothPath(pts, false);
}

const QRect kEarPixels(100, 20, 340, 544);
const QRectF kEarModel(0, 0, 100, 160);

// Both ratios are 3.4 (340/100 and 544/160), so the ear fills the rectangle; taking the smaller
// keeps its proportions if either size changes. The scale applies to a point before the shift:
// model (50, 80) becomes pixel (270, 292).
QTransform earTransform() {
    const double s = std::min(kEarPixels.width() / kEarModel.width(), kEarPixels.height() / kEarModel.height());
    QTransform t;
    t.translate(kEarPixels.left(), kEarPixels.top());
    t.scale(s, s);
    return t;
}

// Expects the model transform to be set on the painter. Later shapes cover earlier ones, so the
// order of the fills matters.
void drawEar(QPainter& p) {
    const QColor skin(0xf6, 0xe7, 0xd8), hollow(0xe6, 0xcc, 0xb8), deep(0xd8, 0xb9, 0xa2),
        outline(0x7a, 0x5a, 0x46), ridge(0x9a, 0x7a, 0x64);
    auto pen = [](const QColor& c, double w) {
        QPen pen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // A cosmetic pen keeps its width in pixels; otherwise the transform would make each stroke
        // 3.4 times as thick.
        pen.setCosmetic(true);
        return pen;
    };
    p.setPen(pen(outline, 1.6));
    p.setBrush(skin);
    p.drawPath(earOutline());
    // Scapha: the groove inside the helix rim.
    p.setPen(pen(ridge, 0.9));
    p.setBrush(hollow);
    p.drawPath(closed({{40, 10}, {30, 11}, {18, 22}, {11, 40}, {9, 62}, {12, 84}, {18, 102}, {26, 112},
                       {31, 104}, {27, 86}, {25, 66}, {28, 48}, {36, 30}, {44, 16}}));
    // Triangular fossa between the two crura.
    p.drawPath(closed({{54, 13}, {64, 11}, {73, 16}, {77, 26}, {76, 36}, {70, 40}, {58, 43}, {49, 45},
                       {47, 38}, {50, 26}}));
    // Concha: the cymba above the helix crus and the cavum below it.
    p.setBrush(deep);
    p.drawPath(closed({{84, 46}, {78, 45}, {66, 47}, {54, 50}, {44, 54}, {40, 62}, {38, 76}, {40, 92},
                       {44, 106}, {52, 111}, {62, 112}, {72, 112}, {80, 108}, {84, 100}, {85, 88},
                       {84, 76}, {84, 64}}));
    // Helix crus running into the concha.
    p.setPen(pen(ridge, 0.9));
    // Back to the skin colour, so that the crus stands out as a ridge over the darker concha
    // already painted.
    p.setBrush(skin);
    p.drawPath(closed({{86, 45}, {76, 50}, {64, 59}, {54, 68}, {49, 75}, {53, 77}, {58, 72}, {68, 64},
                       {78, 57}, {86, 52}}));
    // Antitragus and tragus edges, ear canal.
    p.setPen(pen(ridge, 1.0));
    // An open path would still be filled, as if its ends were joined, were a brush set.
    p.setBrush(Qt::NoBrush);
    p.drawPath(open({{46, 110}, {52, 116}, {60, 118}, {66, 116}}));
    p.drawPath(open({{86, 70}, {90, 80}, {91, 92}, {88, 104}}));
    p.setBrush(QColor(0x9c, 0x78, 0x64));
    p.setPen(pen(outline, 1.0));
    p.drawEllipse(QPointF(80.5, 90), 3.2, 5.2);
    // Lobe: a faint grid of its nine areas.
    p.setPen(pen(ridge.lighter(130), 0.7));
    p.setBrush(Qt::NoBrush);
    // Three horizontal and two vertical lines give three rows of three; the rim closes the bottom
    // row and the sides.
    p.drawLine(QPointF(24, 124), QPointF(68, 124));
    p.drawLine(QPointF(26, 136), QPointF(66, 136));
    p.drawLine(QPointF(30, 147), QPointF(62, 147));
    p.drawLine(QPointF(40, 124), QPointF(40, 157));
    p.drawLine(QPointF(54, 124), QPointF(54, 157));
}
} // namespace

// In model units, not pixels: a caller must map it as the points are mapped.
QPainterPath earOutline() {
    return closed(outerRim());
}

RenderedEar renderEarChart(const Atlas& atlas) {
    RenderedEar out;
    out.image = canvas(560, 600);
    QPainter p(&out.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QTransform t = earTransform();
    p.save();
    p.setTransform(t);
    drawEar(p);
    // Drops the model transform, as everything below is given in pixels.
    p.restore();
    // Names of the parts, outside the auricle, with a line to the part.
    struct Part {
        const char* name;
        QPointF at;
        QPointF label;
    };
    const Part parts[] = {{"Helix", {50, 3}, {-3, 4}},
                          {"Scapha", {16, 50}, {-3, 40}},
                          {"Antihelix", {30, 76}, {-3, 76}},
                          {"Lobe", {30, 140}, {-3, 140}},
                          {"Triangular fossa", {62, 28}, {100, 18}},
                          {"Helix crus", {78, 56}, {103, 58}},
                          {"Tragus", {93, 92}, {103, 92}},
                          {"Concha", {56, 96}, {103, 128}},
                          {"Antitragus", {62, 116}, {103, 150}}};
    const QFont pf = font(12, false, true);
    const QFontMetricsF pfm(pf);
    LabelPlacer placer(out.image.rect(), 4);
    for (const Part& part : parts) {
        const QPointF a = t.map(part.at), b = t.map(part.label);
        QPointF textAt = b;
        // Names on the left end 3 pixels before their line, those on the right start 3 pixels
        // after it. For x = -3 the line ends at pixel 89.8 and the text at 86.8.
        if (part.label.x() < 50) textAt.setX(b.x() - pfm.horizontalAdvance(part.name) - 3);
        else textAt.setX(b.x() + 3);
        p.setPen(QPen(QColor(0xa0, 0x98, 0x90), 0.8, Qt::DotLine));
        p.drawLine(a, b);
        const QPointF baseline = textAt + QPointF(0, 4);
        drawHaloText(p, baseline, part.name, pf, QColor(0x80, 0x70, 0x66));
        placer.addLabel(QString::fromLatin1(part.name), textBox(baseline, part.name, pfm),
                        inkBox(baseline, part.name, pf), a, QLineF(a, b));
    }
    const QColor colour(0x2a, 0x5c, 0xa8);
    constexpr double radius = 3.0, outline = 1.2;
    for (const EarPoint& e : atlas.earPoints) {
        const QPointF px = t.map(e.model);
        // The marker, the label request and the drawn dot all use this rounded position, so they
        // agree to the pixel.
        out.positions.push_back(QPoint(int(std::lround(px.x())), int(std::lround(px.y()))));
        // The pen straddles the circle's edge, so half its width lies outside: 3.0 + 0.6 = 3.6
        // pixels.
        placer.addMarker(out.positions.back(), radius + outline / 2);
    }
    const QFont f = font(10, true);
    QStringList texts;
    for (size_t i = 0; i < atlas.earPoints.size(); ++i) {
        const QString& code = atlas.earPoints[i].code;
        // Drops a leading "MA-" only: "MA-X1" gives "X1", while a code without it, or with it
        // further on, stays whole.
        texts << code.mid(code.indexOf(QLatin1String("MA-")) == 0 ? 3 : 0);
        placer.request(texts.back(), out.positions[i], LabelPlacer::labelShape(f, texts.back()), 1);
    }
    // Results come in the order of the requests, so index i means the same point in the atlas,
    // positions, texts and placed labels.
    const std::vector<LabelPlacer::Placed> placed = placer.placeAll();
    for (size_t i = 0; i < atlas.earPoints.size(); ++i) {
        const QPoint at = out.positions[i];
        p.setPen(QPen(Qt::white, outline));
        p.setBrush(colour);
        p.drawEllipse(QPointF(at), radius, radius);
        drawLabel(p, placed[i], texts[qsizetype(i)], f, colour.darker(150), QPen(colour.darker(140), 0.7));
    }
    out.labels = placer.layout();
    drawHaloText(p, QPointF(10, 588), QStringLiteral("Right auricle, lateral surface"), font(12, false, true),
                 QColor(0x70, 0x60, 0x55));
    return out;
}

} // namespace content
