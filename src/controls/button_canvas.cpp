/*
 * Draws the parts of a button straight into the pixels of an image: fills, frames, lines, bevels,
 * colour runs and a focus rectangle; ellipses and captions go through QPainter. The scan lines are
 * read as QRgb, so the image must have 32 bits per pixel. The line drawing shares a current
 * position, which line and bevel set and lineTo moves on, so the order of those calls matters.
 */
#include "controls/button_canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
QRgb argb(OleColour c) {
    return toQColor(c).rgb();
}
} // namespace

// Points outside the image are dropped, so lines may run over its edge.
void ButtonCanvas::set(int x, int y, QRgb value) {
    if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height()) return;
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = value;
}

void ButtonCanvas::fill(int x, int y, int w, int h, OleColour colour) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + w, m_image.width());
    const int y1 = std::min(y + h, m_image.height());
    const QRgb v = argb(colour);
    for (int row = y0; row < y1; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(row));
        // A rectangle wholly to the left gives x1 < x0: x = -5 and w = 3 give 0 and -2. The max
        // turns that into an empty run instead of a reversed one.
        std::fill(line + x0, line + std::max(x0, x1), v);
    }
}

void ButtonCanvas::frame(int x, int y, int w, int h, OleColour colour) {
    // Without this a height of 0 would still paint two rows.
    if (w <= 0 || h <= 0) return;
    fill(x, y, w, 1, colour);
    fill(x, y + h - 1, w, 1, colour);
    fill(x, y, 1, h, colour);
    fill(x + w - 1, y, 1, h, colour);
}

void ButtonCanvas::pixel(int x, int y, OleColour colour) {
    set(x, y, argb(colour));
}

void ButtonCanvas::line(int x1, int y1, int x2, int y2, OleColour colour) {
    m_pos = QPoint(x1, y1);
    lineTo(x2, y2, colour);
}

// Bresenham from the current position to (x, y), the end point left out; the end point becomes
// the current position.
void ButtonCanvas::lineTo(int x, int y, OleColour colour) {
    const QRgb v = argb(colour);
    int cx = m_pos.x();
    int cy = m_pos.y();
    const int dx = std::abs(x - cx);
    const int dy = -std::abs(y - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    int err = dx + dy;
    // With the end left out, a line from (0, 0) to (3, 0) paints x = 0, 1 and 2, and joined lines
    // do not paint their corner twice.
    while (cx != x || cy != y) {
        set(cx, cy, v);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
    m_pos = QPoint(x, y);
}

// A negative inset moves the ring inwards: for a width of 10 and an inset of -1 it runs from 1 to
// 8.
void ButtonCanvas::bevel(OleColour c1, OleColour c2, OleColour c3, OleColour c4, int inset, bool single) {
    const int a = std::abs(inset);
    const int right = width() - 1 + inset;
    const int bottom = height() - 1 + inset;
    m_pos = QPoint(a, bottom);
    lineTo(a, a, c1);
    lineTo(right, a, c1);
    lineTo(right, bottom, c2);
    // Goes one pixel further, because lineTo leaves out its end; the corner at (a, bottom) thus
    // takes c2 over the c1 painted first.
    lineTo(a - 1, bottom, c2);
    m_pos = QPoint(a + 1, bottom - 1);
    if (single) return;
    lineTo(a + 1, a + 1, c3);
    lineTo(right - 1, a + 1, c3);
    lineTo(right - 1, bottom - 1, c4);
    lineTo(a, bottom - 1, c4);
}

void ButtonCanvas::ellipse(int x, int y, int w, int h, OleColour border, OleColour fill) {
    if (w <= 2 || h <= 2) return;
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(toQColor(border), 2));
    p.setBrush(toQColor(fill));
    // The inset of 1 keeps the outer half of the 2-pixel pen within the given box.
    p.drawEllipse(QRectF(x + 1, y + 1, w - 2, h - 2));
}

void ButtonCanvas::focusRect(const QRect& r, OleColour text) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const QRgb dots = argb(text) & 0xFFFFFF;
    auto invert = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height()) return;
        QRgb& px = reinterpret_cast<QRgb*>(m_image.scanLine(y))[x];
        // As an exclusive or, a second call with the same rectangle and colour restores the
        // colours. With black text the even places stay as they are and the odd ones are inverted.
        px = 0xFF000000u | ((px & 0xFFFFFF) ^ (((x + y) % 2 == 0) ? dots : 0xFFFFFFu));
    };
    const int l = r.left();
    const int t = r.top();
    const int rt = r.left() + r.width() - 1;
    const int b = r.top() + r.height() - 1;
    for (int x = l; x <= rt; ++x) {
        invert(x, t);
        if (b != t) invert(x, b);
    }
    // Leaves out the corner rows, since inverting a pixel twice would undo it.
    for (int y = t + 1; y < b; ++y) {
        invert(l, y);
        if (rt != l) invert(rt, y);
    }
}

void ButtonCanvas::gradient(OleColour base, int top, bool xp, bool softBevel, bool up) {
    const int h = height();
    if (h <= 0) return;
    const float step = static_cast<float>(top) / static_cast<float>(h);
    for (int i = 1; i <= h; ++i) {
        // The shift grows by equal steps: for top = 40 and a height of 20 it goes from -2 to -40.
        const float amount = -step * static_cast<float>(i);
        const OleColour c = ShiftColour(base, static_cast<int>(std::lrint(amount)), xp, softBevel);
        const int row = up ? h - i : i;
        fill(0, row, width(), 1, c);
    }
}

void ButtonCanvas::text(const QRect& r, const QString& caption, const QFont& font, OleColour colour) {
    if (caption.isEmpty()) return;
    QPainter p(&m_image);
    p.setFont(font);
    p.setPen(toQColor(colour));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
}
