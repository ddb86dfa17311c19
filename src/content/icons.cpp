/*
 * Draws a 32 x 32 speaker button, raised or sunken. The edges are drawn first at fixed places;
 * only then is the painter shifted by a pixel for the pressed state, so the speaker and its waves
 * move while the edges stay.
 */
#include "content/icons.h"

#include "content/drawing.h"

#include <QPainterPath>

namespace content {

QImage renderSpeakerIcon(bool pressed) {
    QImage image = canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A raised button; pressed, it is sunken and its face moves by one pixel.
    const QColor face = pressed ? QColor(0xd4, 0xd0, 0xc8) : QColor(0xec, 0xe9, 0xe2);
    p.fillRect(QRect(0, 0, 32, 32), face);
    p.setPen(pressed ? QColor(0x80, 0x80, 0x80) : Qt::white);
    p.drawLine(0, 0, 31, 0);
    p.drawLine(0, 0, 0, 31);
    p.setPen(pressed ? Qt::white : QColor(0x80, 0x80, 0x80));
    p.drawLine(31, 0, 31, 31);
    p.drawLine(0, 31, 31, 31);
    p.translate(pressed ? 1 : 0, pressed ? 1 : 0);
    QPainterPath speaker;
    speaker.moveTo(6, 12);
    speaker.lineTo(11, 12);
    speaker.lineTo(17, 6);
    speaker.lineTo(17, 26);
    speaker.lineTo(11, 20);
    speaker.lineTo(6, 20);
    speaker.closeSubpath();
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    p.setBrush(QColor(0x50, 0x60, 0x78));
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pressed ? QColor(0x20, 0x70, 0xc0) : QColor(0x50, 0x50, 0x50), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree from three o'clock, so each wave spans 50
    // degrees either side of it and bulges to the right.
    p.drawArc(QRectF(15, 11, 8, 10), -50 * 16, 100 * 16);
    p.drawArc(QRectF(14, 7, 13, 18), -50 * 16, 100 * 16);
    return image;
}

} // namespace content
