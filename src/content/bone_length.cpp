#include "content/bone_length.h"

#include "content/body_model.h"
#include "content/charts.h"
#include "content/drawing.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

namespace content {

namespace {

constexpr int kWidth = 288, kHeight = 392;
const QColor kTitle(0x30, 0x40, 0x60), kMeasure(0xb0, 0x20, 0x20), kLandmark(0x30, 0x50, 0x90),
    kText(0x30, 0x30, 0x30);

QPointF mirror(const QPointF& p) {
    return {-p.x(), p.y()};
}

// The caption band at the foot: what the figures mean.
void drawFoot(QPainter& p, const QStringList& lines) {
    const QFont f = font(10);
    const double lineHeight = QFontMetricsF(f).height();
    double y = kHeight - 6 - lineHeight * double(lines.size());
    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc8), 1));
    p.drawLine(QPointF(0, y - 4.5), QPointF(kWidth, y - 4.5));
    for (const QString& line : lines) {
        drawPlainText(p, QPointF(8, y + QFontMetricsF(f).ascent()), line, f, kText);
        y += lineHeight;
    }
}

void landmark(QPainter& p, const QPointF& at, const QString& text, double dx, const QColor& colour = kLandmark) {
    p.setPen(QPen(Qt::white, 0.8));
    p.setBrush(colour);
    p.drawEllipse(at, 2.2, 2.2);
    const QFont f = font(9);
    const QFontMetricsF fm(f);
    const double x = dx >= 0 ? at.x() + dx : at.x() + dx - fm.horizontalAdvance(text);
    drawHaloText(p, QPointF(x, at.y() + fm.ascent() / 2 - 1), text, f, colour.darker(130));
}

QImage front() {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int top = drawTitleBand(p, kWidth, QStringLiteral("Bone-length: front"), kTitle, 22, 13);
    const Panel panel{View::Front, QRectF(-36, -2, 72, 176), QRect(0, top + 2, kWidth, kHeight - top - 40), QString()};
    const QTransform t = panel.transform();
    drawFigure(p, figure(View::Front), t);
    const View v = View::Front;
    auto at = [&](const QString& frame, double a, double b) { return t.map(placeInView(v, frame, a, b)); };

    // The trunk: suprasternal notch, xiphisternal joint, navel, upper border of the pubis.
    const QPointF notch = at("trunk", 0, 0), xiphoid = at("trunk", 0, 9), navel = at("trunk", 0, 17),
                  pubis = at("trunk", 0, 22);
    const double dimX = notch.x() - 3;
    drawDimension(p, {dimX, notch.y()}, {dimX, xiphoid.y()}, "9", kMeasure, 6, 11, 0.3);
    drawDimension(p, {dimX, xiphoid.y()}, {dimX, navel.y()}, "8", kMeasure, 6);
    drawDimension(p, {dimX, navel.y()}, {dimX, pubis.y()}, "5", kMeasure, 6);
    QPen guide(QColor(0xb0, 0x90, 0x90), 0.6, Qt::DotLine);
    p.setPen(guide);
    for (const QPointF& q : {notch, xiphoid, navel, pubis}) p.drawLine(QPointF(dimX - 3, q.y()), q);
    // Between the nipples.
    const QPointF nippleL = t.map(QPointF(-10.2, 44.0)), nippleR = t.map(QPointF(10.2, 44.0));
    drawDimension(p, nippleL, nippleR, "8", kMeasure, 6, 11, 0.75);
    // Between the corners of the forehead hairline.
    drawDimension(p, t.map(QPointF(-5.8, 5.6)), t.map(QPointF(5.8, 5.6)), "9", kMeasure, 5);
    // The arm on the right of the page: axillary fold to elbow crease, elbow to wrist crease.
    const QPointF fold = at("upperarm", 9, 0), elbow = at("upperarm", 0, 0), wrist = at("forearm", 0, 0);
    const QPointF armOff(9, 0);
    drawDimension(p, fold + armOff, elbow + armOff, "9", kMeasure, -7);
    drawDimension(p, elbow + armOff, wrist + armOff, "12", kMeasure, -7);
    // The leg on the left of the page, inner side: pubis to the knee; the right leg, outer side:
    // knee to ankle.
    const QPointF g = t.map(mirror(placeInView(v, "thigh", 18, 0.85))) + QPointF(6, 0),
                  k = t.map(mirror(placeInView(v, "thigh", 0, 0.85))) + QPointF(6, 0);
    drawDimension(p, g, k, "18", kMeasure, 7);
    const QPointF legTop = at("leg", 0, -1.0) + QPointF(6, 0), ankle = at("leg", 16, -1.0) + QPointF(6, 0);
    drawDimension(p, legTop, ankle, "16", kMeasure, -7);

    drawFoot(p, {QStringLiteral("Numbers: cun. Each distance is divided into"),
                 QStringLiteral("that many equal parts on the patient's body.")});
    return image;
}

QImage back() {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int top = drawTitleBand(p, kWidth, QStringLiteral("Bone-length: back"), kTitle, 22, 13);
    const Panel panel{View::Back, QRectF(-36, -2, 72, 176), QRect(0, top + 2, kWidth, kHeight - top - 40), QString()};
    const QTransform t = panel.transform();
    drawFigure(p, figure(View::Back), t);
    const View v = View::Back;
    auto at = [&](const QString& frame, double a, double b) { return t.map(placeInView(v, frame, a, b)); };

    // Between the medial borders of the scapulae.
    drawDimension(p, t.map(QPointF(-7.6, 40.0)), t.map(QPointF(7.6, 40.0)), "6", kMeasure, 5, 11, 0.8);
    // Between the mastoid processes.
    drawDimension(p, t.map(QPointF(-6.4, 15.6)), t.map(QPointF(6.4, 15.6)), "9", kMeasure, -6);
    // Spinous processes used as landmarks on the back.
    struct Level {
        const char* name;
        double level;
    };
    for (const Level& l : {Level{"C7", 7}, Level{"T3", 10}, Level{"T7", 14}, Level{"L2", 21}, Level{"L4", 23}})
        landmark(p, at("back", 0, l.level), QString::fromLatin1(l.name), -6);
    // The leg on the right of the page: gluteal fold to popliteal crease, crease to ankle.
    const QPointF fold = at("thigh", 14, 0) + QPointF(8, 0), crease = at("thigh", 0, 0) + QPointF(8, 0),
                  ankle = at("leg", 16, 0) + QPointF(8, 0);
    drawDimension(p, fold, crease, "14", kMeasure, -7);
    drawDimension(p, crease, ankle, "16", kMeasure, -7);
    drawFoot(p, {QStringLiteral("The inferior angle of the scapula lies level"),
                 QStringLiteral("with T7, the iliac crest with L4.")});
    return image;
}

// A finger drawn as a rounded bar from `base` towards `dir`, with creases at the given fractions.
void finger(QPainter& p, const QPointF& base, double angle, double length, double width, const std::vector<double>& creases) {
    p.save();
    p.translate(base);
    p.rotate(angle);
    const QColor skin(0xf6, 0xe7, 0xd8), outline(0x7a, 0x5a, 0x46);
    p.setPen(QPen(outline, 1.0));
    p.setBrush(skin);
    p.drawRoundedRect(QRectF(-width / 2, -length, width, length + 4), width / 2, width / 2);
    p.setPen(QPen(outline.lighter(130), 0.8));
    for (double c : creases) p.drawLine(QPointF(-width / 2 + 1, -length * c), QPointF(width / 2 - 1, -length * c));
    p.restore();
}

QImage headAndFingers() {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int top = drawTitleBand(p, kWidth, QStringLiteral("Bone-length: head, finger cun"), kTitle, 22, 13);
    const Panel panel{View::Side, QRectF(-13, -3, 26, 36), QRect(0, top + 2, kWidth, 200), QString()};
    const QTransform t = panel.transform();
    p.save();
    p.setClipRect(panel.pixels);
    drawFigure(p, figure(View::Side), t);
    // The scalp from the anterior to the posterior hairline: 12 cun, a tick at each cun.
    auto scalp = [&](double u) { return t.map(placeInView(View::Side, QStringLiteral("scalp"), u, 0)); };
    QPolygonF arc;
    for (int i = 0; i <= 120; ++i) arc << scalp(i / 10.0);
    p.setPen(QPen(kMeasure, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(arc);
    for (int u = 0; u <= 12; ++u) {
        const QPointF a = scalp(u), centre = t.map(QPointF(0.5, 12));
        const QPointF dir = (a - centre) / QLineF(a, centre).length();
        p.setPen(QPen(kMeasure, u == 0 || u == 12 || u == 5 ? 1.6 : 0.9));
        p.drawLine(a, a + dir * (u % 6 == 0 || u == 5 ? 7 : 4));
    }
    const QFont f = font(10, true);
    drawCentredText(p, t.map(QPointF(-1.0, 6.0)), QStringLiteral("12 cun"), font(12, true), kMeasure.darker(120));
    landmark(p, scalp(5), QStringLiteral("DU20"), 6);
    // Glabella to the anterior hairline: 3 cun; posterior hairline to C7: 3 cun.
    const QPointF glabella = scalp(-3), hairline = scalp(0), back = scalp(12);
    drawDimension(p, glabella + QPointF(10, 0), hairline + QPointF(10, 0), "3", kMeasure, -7, 10);
    const QPointF c7 = t.map(QPointF(-5.6, 30.2));
    drawDimension(p, back + QPointF(-10, 0), c7 + QPointF(-10, 0), "3", kMeasure, -7, 10);
    landmark(p, c7, "C7", 5);
    landmark(p, hairline, "hairline", 6);
    landmark(p, glabella, "glabella", 6);
    p.restore();

    // Finger cun.
    const double y0 = top + 206;
    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc8), 1));
    p.drawLine(QPointF(0, y0 + 0.5), QPointF(kWidth, y0 + 0.5));
    const double base = kHeight - 44;
    // The middle finger bent: the distance between the ends of the creases of its middle joints.
    finger(p, QPointF(40, base), -8, 34, 13, {0.55});
    finger(p, QPointF(40, base) + QPointF(-4.7, -33.7), 58, 26, 12, {0.5});
    drawDimension(p, QPointF(25, base - 31), QPointF(43, base - 42), "1", kMeasure, 8, 10);
    // The thumb: the width at its joint.
    finger(p, QPointF(122, base), 0, 50, 18, {0.55});
    drawDimension(p, QPointF(113, base - 36), QPointF(131, base - 36), "1", kMeasure, -12, 10);
    // Four fingers together, level with the middle joint of the middle finger.
    for (int i = 0; i < 4; ++i) finger(p, QPointF(196 + i * 15.5, base), 0, i == 1 ? 62 : i == 3 ? 44 : 56, 15, {0.45, 0.72});
    drawDimension(p, QPointF(188, base - 30), QPointF(254, base - 30), "3", kMeasure, -12, 10);
    const QFont small = font(9);
    drawCentredText(p, QPointF(42, base + 12), QStringLiteral("middle finger"), small, kText, false);
    drawCentredText(p, QPointF(122, base + 12), QStringLiteral("thumb"), small, kText, false);
    drawCentredText(p, QPointF(220, base + 12), QStringLiteral("four fingers"), small, kText, false);
    drawCentredText(p, QPointF(kWidth / 2.0, y0 + 14), QStringLiteral("Finger cun (the patient's fingers)"), f, kTitle, false);
    drawCentredText(p, QPointF(kWidth / 2.0, kHeight - 14), QStringLiteral("Numbers: cun"), small, kText, false);
    return image;
}

} // namespace

std::vector<NamedPicture> renderBoneLengthPictures() {
    return {{QStringLiteral("b1.jpg"), front()}, {QStringLiteral("b2.jpg"), back()}, {QStringLiteral("b3.jpg"), headAndFingers()}};
}

} // namespace content
