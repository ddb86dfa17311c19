/*
 * Paints four teaching pictures with QPainter, each by its own function on its own image, and
 * returns them paired with their file names. The layouts are fixed pixel coordinates with y
 * growing downward, so a change to one part usually means checking its neighbours. The flame, drop
 * and taiji helpers draw on the painter of the calling picture. Later shapes cover earlier ones,
 * so the order of the drawing steps matters. Because text is drawn, a QGuiApplication must exist
 * before the pictures are rendered.
 */
#include "content/theory_pictures.h"

#include "content/drawing.h"
#include "content/geometry.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

namespace content {

namespace {

// The size of three pictures; eightPrinciples keeps this width but sets its own height.
constexpr int kWidth = 360, kHeight = 400;
const QColor kTitle(0x30, 0x30, 0x50), kText(0x25, 0x25, 0x25), kYang(0xc0, 0x38, 0x20), kYin(0x20, 0x48, 0x90),
    kRule(0xd8, 0xd0, 0xc8);

// base is the middle of the bottom edge and all offsets scale with size. At size 34 and base (36,
// 96) the outline's points run from x 19 to 53 and up to y 58.6. The painter is left without a pen
// and with the inner flame's brush, so callers set their own before drawing shapes.
void drawFlame(QPainter& p, const QPointF& base, double size) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0x50, 0x20));
    p.drawPath(smoothPath({base + QPointF(-size * 0.45, 0), base + QPointF(-size * 0.5, -size * 0.5),
                           base + QPointF(-size * 0.1, -size * 1.1), base + QPointF(size * 0.05, -size * 0.6),
                           base + QPointF(size * 0.25, -size * 0.95), base + QPointF(size * 0.5, -size * 0.4),
                           base + QPointF(size * 0.45, 0)},
                          true));
    // The smaller yellow flame must come second, or the red one would hide it.
    p.setBrush(QColor(0xf8, 0xc0, 0x30));
    p.drawPath(smoothPath({base + QPointF(-size * 0.22, 0), base + QPointF(-size * 0.2, -size * 0.35),
                           base + QPointF(0, -size * 0.6), base + QPointF(size * 0.2, -size * 0.3),
                           base + QPointF(size * 0.2, 0)},
                          true));
}

// The tip lies 1.05 sizes above base, and the round bottom reaches about 0.2 sizes below it. At
// size 32 and base y 94 that is from 60.4 to about 100, just clear of the label centred at 110.
// Pen and brush stay changed afterwards.
void drawDrop(QPainter& p, const QPointF& base, double size) {
    QPainterPath drop;
    drop.moveTo(base + QPointF(0, -size * 1.05));
    drop.cubicTo(base + QPointF(size * 0.2, -size * 0.6), base + QPointF(size * 0.5, -size * 0.3),
                 base + QPointF(size * 0.45, -size * 0.05));
    drop.cubicTo(base + QPointF(size * 0.4, size * 0.28), base + QPointF(-size * 0.4, size * 0.28),
                 base + QPointF(-size * 0.45, -size * 0.05));
    // Mirrors the first curve and ends at the starting point, which closes the outline.
    drop.cubicTo(base + QPointF(-size * 0.5, -size * 0.3), base + QPointF(-size * 0.2, -size * 0.6),
                 base + QPointF(0, -size * 1.05));
    p.setPen(QPen(QColor(0x20, 0x50, 0xa0), 1.2));
    p.setBrush(QColor(0x70, 0xb0, 0xf0));
    p.drawPath(drop);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(base + QPointF(-size * 0.15, -size * 0.2), size * 0.08, size * 0.16);
}

// Draws the symbol round c with radius r. Everything derives from r: the two inner circles have
// radius r / 2 and the dots r / 7. Unlike the flame and the drop, it saves and restores the
// painter, so the caller's pen and brush survive.
void drawTaiji(QPainter& p, const QPointF& c, double r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The dark half on the right, swelling round the lower small circle and giving way round the
    // upper one.
    QPainterPath half;
    half.moveTo(c);
    // Qt counts arc angles counterclockwise from three o'clock, so starting at 90 with a sweep of
    // -180 runs from the top down the right side. Closing the path returns to the centre and
    // leaves the right half disc.
    half.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, -180);
    half.closeSubpath();
    QPainterPath lower, upper;
    lower.addEllipse(c + QPointF(0, r / 2), r / 2, r / 2);
    upper.addEllipse(c + QPointF(0, -r / 2), r / 2, r / 2);
    const QPainterPath dark = half.united(lower).subtracted(upper);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The whole disc is painted white first, so only the dark half needs a path of its own; the
    // white half is what remains.
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(0x20, 0x20, 0x24));
    p.drawPath(dark);
    p.drawEllipse(c + QPointF(0, -r / 2), r / 7, r / 7);
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(0, r / 2), r / 7, r / 7);
    // The outline comes last so that it covers the edges where the fills meet the rim.
    p.setPen(QPen(QColor(0x20, 0x20, 0x24), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.restore();
}

QImage yinYangSymbol() {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitleBand(p, kWidth, QStringLiteral("Yin and yang"), kTitle, 24, 15);
    // With radius 96 the symbol fills y 52 to 244 and x 84 to 276. That leaves room for the rule
    // at 258.5 below and for the flame and the drop at the sides.
    const QPointF c(180, 148);
    drawTaiji(p, c, 96);
    drawCentredText(p, c + QPointF(-50, -24), QStringLiteral("Yang"), font(16, true), kYang);
    // This label falls on the dark half, hence the light colour in place of kYin.
    drawCentredText(p, c + QPointF(50, 24), QStringLiteral("Yin"), font(16, true), QColor(0xf0, 0xf0, 0xf0), false);
    // Fire beside yang, water beside yin.
    drawFlame(p, QPointF(36, 96), 34);
    drawCentredText(p, QPointF(36, 110), QStringLiteral("fire"), font(12, true), kYang, false);
    drawDrop(p, QPointF(324, 94), 32);
    drawCentredText(p, QPointF(324, 110), QStringLiteral("water"), font(12, true), kYin, false);

    p.setPen(QPen(kRule, 1));
    // With antialiasing, a line one pixel wide at a half coordinate fills exactly one pixel row;
    // at a whole number it would blur over two.
    p.drawLine(QPointF(0, 258.5), QPointF(kWidth, 258.5));
    const QFont f = font(12), b = font(12, true);
    drawPlainText(p, QPointF(20, 278), QStringLiteral("Yang"), b, kYang);
    drawLines(p, QPointF(20, 284), 150, 340, {QStringLiteral("hot, bright, moving, rising, outward, active")}, f, kText);
    drawPlainText(p, QPointF(190, 278), QStringLiteral("Yin"), b, kYin);
    drawLines(p, QPointF(190, 284), 150, 340, {QStringLiteral("cold, dark, still, sinking, inward, at rest")}, f, kText);
    p.setPen(QPen(kRule, 1));
    p.drawLine(QPointF(0, 340.5), QPointF(kWidth, 340.5));
    drawLines(p, QPointF(12, 348), kWidth - 24, kHeight - 2,
              {QStringLiteral("Each opposes and restrains the other, each depends on the other; they wax and wane, "
                              "and at the extreme one turns into the other.")},
              font(12, false, true), kText);
    return image;
}

// The small symbol covers y 32 to 64 and so ends above the table, which starts at 74. The rows are
// painted from the top down, and the frame and the note below take their place from the number of
// rows.
QImage yinYangTable() {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitleBand(p, kWidth, QStringLiteral("Phenomena classed by yin and yang"), kTitle, 24, 15);
    drawTaiji(p, QPointF(180, 48), 16);
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"heaven", "earth"},           {"sun, day", "moon, night"},       {"fire", "water"},
        {"heat", "cold"},              {"brightness", "darkness"},         {"movement", "rest"},
        {"upward, outward", "downward, inward"}, {"qi, function", "blood, fluids, substance"},
        {"back, exterior", "front, interior"},   {"upper body", "lower body"},
        {"the six fu organs", "the five zang organs"}, {"exterior, heat, excess", "interior, cold, deficiency"}};
    // Twelve rows of 25.5 end at 74 + 306 = 380, and the note starts at 388 on a picture 400 high.
    // One more row would end at 405.5, past the edge, so adding rows means lowering rowHeight.
    const double top = 74, rowHeight = 25.5, mid = 180;
    const QFont head = font(14, true), f = font(12);
    drawCentredText(p, QPointF(95, top - 8), QStringLiteral("Yang"), head, kYang, false);
    drawCentredText(p, QPointF(265, top - 8), QStringLiteral("Yin"), head, kYin, false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = top + double(i) * rowHeight;
        // Shades every other row, starting with the first. The band is painted before the row's
        // text, which would otherwise be covered.
        if (i % 2 == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf6, 0xf2, 0xec));
            p.drawRect(QRectF(12, y, kWidth - 24, rowHeight));
        }
        drawCentredText(p, QPointF(95, y + rowHeight / 2), QString::fromLatin1(rows[i].first), f, kYang.darker(130), false);
        drawCentredText(p, QPointF(265, y + rowHeight / 2), QString::fromLatin1(rows[i].second), f, kYin.darker(120), false);
    }
    const double bottom = top + double(rows.size()) * rowHeight;
    // Frame and divider follow the rows so that the shaded bands do not paint over them.
    p.setPen(QPen(kRule, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12, top, kWidth - 24, bottom - top));
    p.drawLine(QPointF(mid, top), QPointF(mid, bottom));
    drawLines(p, QPointF(12, bottom + 8), kWidth - 24, kHeight - 2,
              {QStringLiteral("A thing is yin or yang only beside another; each side divides again into yin and yang.")},
              font(11, false, true), kText);
    return image;
}

QImage fiveElements() {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitleBand(p, kWidth, QStringLiteral("The five elements"), kTitle, 24, 15);
    struct Element {
        const char* name;
        const char* organs;
        QColor colour;
    };
    // In the generating order, fire at the top, going round clockwise.
    const Element elements[5] = {{"Fire", "heart, small intestine", QColor(0xd8, 0x40, 0x30)},
                                 {"Earth", "spleen, stomach", QColor(0xc8, 0x9a, 0x30)},
                                 {"Metal", "lung, large intestine", QColor(0x90, 0x90, 0x98)},
                                 {"Water", "kidney, bladder", QColor(0x30, 0x60, 0xb0)},
                                 {"Wood", "liver, gallbladder", QColor(0x3a, 0x90, 0x40)}};
    // ring is the distance of the element centres from c, r the radius of each element's circle.
    // The lowest circles end near y 306, above the legend's rule at 323.5.
    const QPointF c(180, 178);
    const double ring = 112, r = 37;
    QPointF at[5];
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and goes clockwise, since y grows downward. Fire lands at (180, 66)
        // and Earth, 72 degrees on, at about (286.5, 143.4).
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        at[i] = c + QPointF(ring * std::cos(a), ring * std::sin(a));
    }
    // Generating: each element the mother of the next, round the circle.
    for (int i = 0; i < 5; ++i) {
        // The 19 degrees are what an element's circle takes up on the ring to each side of its
        // centre: 2 * asin(37 / 224) is about 19.02. From Fire to Earth the arc therefore runs
        // from -71 to -37. Changing r or ring calls for a new value here.
        const double a0 = -90 + i * 72 + 19, a1 = -90 + (i + 1) * 72 - 19;
        QPainterPath arc;
        // The angles are negated because Qt's arcs count counterclockwise, while a0 and a1 grow
        // clockwise. arcMoveTo sets the start on the ring; without it arcTo would first draw a
        // line from the origin.
        arc.arcMoveTo(QRectF(c.x() - ring, c.y() - ring, 2 * ring, 2 * ring), -a0);
        arc.arcTo(QRectF(c.x() - ring, c.y() - ring, 2 * ring, 2 * ring), -a0, -(a1 - a0));
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        const double rad = a1 * M_PI / 180;
        const QPointF end = c + QPointF(ring * std::cos(rad), ring * std::sin(rad));
        // The unit vector along the ring in clockwise direction, so the arrow starts 8 pixels back
        // and follows the arc into the next circle.
        const QPointF tangent(-std::sin(rad), std::cos(rad));
        drawArrow(p, end - tangent * 8, end, QColor(0x50, 0x50, 0x50), 1.8, 8);
    }
    // Restraining: each element checks the one after next, across the circle.
    for (int i = 0; i < 5; ++i) {
        // The remainder wraps the index: Water at 3 leads to 5 % 5 = 0, which is Fire.
        const QPointF a = at[i], b = at[(i + 2) % 5];
        const QPointF dir = (b - a) / QLineF(a, b).length();
        QPen dashed(QColor(0x90, 0x30, 0x30), 1.4, Qt::DashLine);
        p.setPen(dashed);
        // The dashed line stops r + 10 from the target's centre and the arrow starts at r + 12, so
        // they overlap by 2 pixels and leave no gap. Both ends stay 2 pixels clear of the circles.
        p.drawLine(a + dir * (r + 2), b - dir * (r + 10));
        drawArrow(p, b - dir * (r + 12), b - dir * (r + 2), QColor(0x90, 0x30, 0x30), 1.4, 8);
    }
    // The circles come after the arcs and arrows, so their fill covers line ends that touch the
    // rim.
    for (int i = 0; i < 5; ++i) {
        p.setPen(QPen(elements[i].colour.darker(140), 1.6));
        p.setBrush(elements[i].colour.lighter(150));
        p.drawEllipse(at[i], r, r);
        // The organs in two short lines that stay inside the circle.
        drawCentredText(p, at[i] + QPointF(0, -9), QString::fromLatin1(elements[i].name), font(14, true),
                        elements[i].colour.darker(170), false);
        const QString organs = QString::fromLatin1(elements[i].organs);
        // Splits at the comma and skips the blank after it: in heart, small intestine the comma is
        // at 5, left gives heart and mid(7) small intestine. Every organs text must therefore hold
        // a comma and one blank.
        const int comma = int(organs.indexOf(QLatin1Char(',')));
        drawCentredText(p, at[i] + QPointF(0, 6), organs.left(comma), font(8), kText, false);
        drawCentredText(p, at[i] + QPointF(0, 16), organs.mid(comma + 2), font(8), kText, false);
    }
    // The legend is placed relative to y, so it moves as a whole. Its samples repeat the colours,
    // widths and 2-pixel overlap used above and must change with them.
    const double y = 332;
    p.setPen(QPen(kRule, 1));
    p.drawLine(QPointF(0, y - 8.5), QPointF(kWidth, y - 8.5));
    drawArrow(p, QPointF(16, y + 6), QPointF(48, y + 6), QColor(0x50, 0x50, 0x50), 1.8, 8);
    drawPlainText(p, QPointF(56, y + 10), QStringLiteral("generating: each element is the mother of the next"), font(11), kText);
    QPen dashed(QColor(0x90, 0x30, 0x30), 1.4, Qt::DashLine);
    p.setPen(dashed);
    p.drawLine(QPointF(16, y + 30), QPointF(40, y + 30));
    drawArrow(p, QPointF(38, y + 30), QPointF(48, y + 30), QColor(0x90, 0x30, 0x30), 1.4, 8);
    drawPlainText(p, QPointF(56, y + 34), QStringLiteral("restraining: each element checks the one after next"), font(11), kText);
    drawPlainText(p, QPointF(56, y + 56), QStringLiteral("Over-restraining and counter-restraining are disease."), font(11, false, true),
                  kText);
    return image;
}

QImage eightPrinciples() {
    const int height = 420;
    QImage image = canvas(kWidth, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitleBand(p, kWidth, QStringLiteral("The eight principles"), kTitle, 24, 15);
    // Derives the border, fill and text shades from one colour, so a box needs only its base
    // colour. Text is centred on the rectangle and is not fitted to it, so long words need a
    // smaller size.
    auto box = [&](const QRectF& r, const QString& text, const QColor& colour, double size = 14) {
        p.setPen(QPen(colour.darker(120), 1.4));
        p.setBrush(colour.lighter(185));
        p.drawRoundedRect(r, 7, 7);
        drawCentredText(p, r.center(), text, font(size, true), colour.darker(140), false);
    };
    // Both boxes are 120 wide and lie evenly about the middle at 180. The pairs below use the same
    // x and width, which keeps the dotted lines vertical at 100 and 260.
    const QRectF yang(40, 44, 120, 36), yin(200, 44, 120, 36);
    box(yang, QStringLiteral("Yang"), kYang, 16);
    box(yin, QStringLiteral("Yin"), kYin, 16);
    drawCentredText(p, QPointF(180, 92), QStringLiteral("the two general principles"), font(11, false, true), kText, false);
    struct Pair {
        const char* yang;
        const char* yin;
        const char* question;
    };
    const Pair pairs[3] = {{"Exterior", "Interior", "Where is the disease: the depth"},
                           {"Heat", "Cold", "What is its nature"},
                           {"Excess", "Deficiency", "Which is stronger: zheng qi or xie"}};
    for (int i = 0; i < 3; ++i) {
        // The pairs start at 130, 208 and 286, and the last question is centred at 332, above the
        // rule at 360.5. A fourth pair would start at 364 and run into the closing text.
        const double y = 130 + i * 78;
        const QRectF left(40, y, 120, 32), right(200, y, 120, 32);
        box(left, QString::fromLatin1(pairs[i].yang), kYang);
        box(right, QString::fromLatin1(pairs[i].yin), kYin);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.2));
        p.drawLine(QPointF(left.right(), left.center().y()), QPointF(right.left(), right.center().y()));
        drawCentredText(p, QPointF(180, y + 46), QString::fromLatin1(pairs[i].question), font(12), kText, false);
        // Each pair belongs to yang on the left and to yin on the right.
        QPen thin(QColor(0xb0, 0xa8, 0xa0), 1, Qt::DotLine);
        p.setPen(thin);
        p.drawLine(QPointF(yang.center().x(), yang.bottom()), QPointF(left.center().x(), left.top()));
        p.drawLine(QPointF(yin.center().x(), yin.bottom()), QPointF(right.center().x(), right.top()));
    }
    p.setPen(QPen(kRule, 1));
    p.drawLine(QPointF(0, 360.5), QPointF(kWidth, 360.5));
    drawLines(p, QPointF(12, 368), kWidth - 24, height - 2,
              {QStringLiteral("Exterior, heat and excess are yang; interior, cold and deficiency are yin. "
                              "Every syndrome is first placed by these four pairs.")},
              font(12, false, true), kText);
    return image;
}

} // namespace

// Nothing is cached: each call paints all four pictures anew. The images are not encoded here; the
// names only say what they are to be called.
std::vector<NamedPicture> renderTheoryPictures() {
    return {{QStringLiteral("yinyang1.jpg"), yinYangSymbol()},
            {QStringLiteral("yinyang2.jpg"), yinYangTable()},
            {QStringLiteral("wu1.jpg"), fiveElements()},
            {QStringLiteral("eight1.jpg"), eightPrinciples()}};
}

} // namespace content
