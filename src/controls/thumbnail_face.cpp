/*
 * Paints the face in layers, each over the last: ground, outer bevel, inner shade line, disc,
 * triangle.
 */
#include "controls/thumbnail_face.h"

#include <QPainter>
#include <QPainterPath>

QImage ThumbnailFace(bool pressed) {
    constexpr int w = 17, h = 15;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0xd8, 0xd4, 0xcc));
    QPainter p(&image);
    // Bevel: light above and left, dark below and right; the other way round while pressed.
    const QColor light(0xff, 0xff, 0xff), shade(0x80, 0x80, 0x80), dark(0x40, 0x40, 0x40);
    p.setPen(pressed ? dark : light);
    // These lines stop at x = 15 and y = 13, leaving the corner pixels (16, 0) and (0, 14) to the
    // two lines drawn next.
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, 0, 0, h - 2);
    p.setPen(pressed ? light : dark);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.setPen(shade);
    if (pressed) {
        p.drawLine(1, 1, w - 3, 1);
        p.drawLine(1, 1, 1, h - 3);
    } else {
        p.drawLine(1, h - 2, w - 2, h - 2);
        p.drawLine(w - 2, 1, w - 2, h - 2);
    }
    // Switched on only after the bevel, whose one-pixel lines must stay sharp.
    p.setRenderHint(QPainter::Antialiasing, true);
    const double shift = pressed ? 1.0 : 0.0;
    // The triangle's points are offsets from this centre, so it moves with the disc, from (8, 7)
    // to (9, 8).
    const QPointF centre(8.0 + shift, 7.0 + shift);
    p.setPen(QPen(QColor(0x9a, 0x78, 0x00), 0.8));
    p.setBrush(QColor(0xff, 0xd8, 0x20));
    p.drawEllipse(centre, 5.2, 5.2);
    QPainterPath triangle;
    triangle.moveTo(centre + QPointF(-1.8, -3.0));
    triangle.lineTo(centre + QPointF(3.2, 0.0));
    triangle.lineTo(centre + QPointF(-1.8, 3.0));
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawPath(triangle);
    return image;
}
