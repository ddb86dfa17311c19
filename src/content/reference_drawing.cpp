/*
 * Small drawing helpers that take a painter and place shapes and text by geometry: text is
 * positioned from font metrics, and arrows and dimension lines from a unit vector along the line
 * and one at right angles to it. The band, arrow and dimension helpers save and restore the
 * painter, so a caller's pen and brush survive them. The random generator at the end keeps its
 * whole state in one 32-bit number, so a seed fixes the sequence.
 */
#include "content/reference_drawing.h"

#include "content/drawing.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

namespace content {

// The baseline is placed so that ascent and descent together are centred in the band: with a
// height of 24, an ascent of 14 and a descent of 4 it lies at 17, and the text fills 3 to 21.
int drawTitleBand(QPainter& p, int width, const QString& title, const QColor& colour, int height, double fontSize) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xf0, 0xea));
    p.drawRect(QRect(0, 0, width, height));
    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc8), 1));
    p.drawLine(QPointF(0, height - 0.5), QPointF(width, height - 0.5));
    const QFont f = font(fontSize, true);
    const QFontMetricsF fm(f);
    drawPlainText(p, QPointF(8, (height + fm.ascent() - fm.descent()) / 2), title, f, colour);
    p.restore();
    return height;
}

void drawArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour, double width,
               double head) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QLineF line(from, to);
    // Without a usable length there is no direction, and the division below would fail for equal
    // points, so nothing is drawn.
    if (line.length() < 0.5) {
        p.restore();
        return;
    }
    const QPointF dir = (to - from) / line.length();
    const QPointF normal(-dir.y(), dir.x());
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft stops inside the head, 3.6 pixels before the end for a head of 6, so that a thick
    // line with its round cap does not blunt the tip.
    p.drawLine(from, to - dir * head * 0.6);
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to - dir * head + normal * head * 0.45);
    tip.lineTo(to - dir * head - normal * head * 0.45);
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(tip);
    p.restore();
}

void drawDimension(QPainter& p, const QPointF& a, const QPointF& b, const QString& text, const QColor& colour,
                   double side, double fontSize, double along) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QLineF line(a, b);
    // The lower limit avoids a division by zero when both points are the same; the direction is
    // then zero as well.
    const QPointF dir = (b - a) / std::max(line.length(), 0.001);
    // With y growing downward this points to the right of the direction from a to b: for a line
    // running right it points down.
    const QPointF normal(-dir.y(), dir.x());
    p.setPen(QPen(colour, 1.1, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.drawLine(a - normal * 3.5, a + normal * 3.5);
    p.drawLine(b - normal * 3.5, b + normal * 3.5);
    const QFont f = font(fontSize, true);
    const QFontMetricsF fm(f);
    const QPointF mid = a + (b - a) * along;
    const double w = fm.horizontalAdvance(text), h = fm.ascent();
    // The text stands beside the middle, clear of the line on the chosen side.
    const QPointF off = normal * (side + (std::abs(normal.x()) * w / 2 + std::abs(normal.y()) * h / 2) *
                                             (side < 0 ? -1 : 1));
    drawCentredText(p, mid + off, text, f, colour.darker(120));
    p.restore();
}

// The text's position is its left end on the baseline, so half the width is taken off, and half of
// ascent minus descent is added to centre it in height.
void drawCentredText(QPainter& p, const QPointF& centre, const QString& text, const QFont& f, const QColor& colour,
                     bool halo) {
    const QFontMetricsF fm(f);
    const QPointF at(centre.x() - fm.horizontalAdvance(text) / 2, centre.y() + (fm.ascent() - fm.descent()) / 2);
    if (halo)
        drawHaloText(p, at, text, f, colour);
    else
        drawPlainText(p, at, text, f, colour);
}

double drawLines(QPainter& p, const QPointF& topLeft, double width, double bottom, const QStringList& lines,
                 const QFont& f, const QColor& colour, double gap) {
    double y = topLeft.y();
    for (const QString& line : lines) {
        const double used = drawParagraph(p, QPointF(topLeft.x(), y), width, bottom, line, f, colour);
        // A paragraph that reports no height ends the list, and the lines after it are left out.
        // The returned position includes the gap after the last line drawn.
        if (used <= 0) break;
        y += used + gap;
    }
    return y;
}

// The state wraps at 32 bits by unsigned arithmetic. Only the upper 24 bits are used, because the
// low bits of such a generator repeat quickly; dividing by 2 to the 24th keeps the result below 1.
// Changing the constants changes the irregular pulse traces.
double Dither::next() {
    m_state = m_state * 1664525u + 1013904223u;
    return double(m_state >> 8) / double(1u << 24);
}

} // namespace content
