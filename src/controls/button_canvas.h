#pragma once
// The strokes a button face is drawn with, on an image of the face's size. Pixel conventions: a
// line leaves out its end point; a rectangle from (x, y) of width w and height h leaves out its
// right and bottom edges (x + w, y + h). Everything outside the image is clipped.
#include "controls/button_colours.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class ButtonCanvas {
  public:
    explicit ButtonCanvas(QImage& image) : m_image(image) {}

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    void fill(int x, int y, int w, int h, OleColour colour);
    void frame(int x, int y, int w, int h, OleColour colour);
    void pixel(int x, int y, OleColour colour);
    void line(int x1, int y1, int x2, int y2, OleColour colour);

    // The two-ring 3D frame: c1 outer left and top, c2 outer right and bottom, c3 and c4 the
    // same for the inner ring. inset is 0 or negative; the outer ring lies -inset pixels inside
    // the edge. single draws the outer ring only.
    void bevel(OleColour c1, OleColour c2, OleColour c3, OleColour c4, int inset, bool single);

    // An ellipse in (x, y)-(x + w, y + h) with a 2-pixel border.
    void ellipse(int x, int y, int w, int h, OleColour border, OleColour fill);

    // The dotted focus frame on r: every other pixel of its edge is inverted, the others are
    // combined with the text colour (as the system's focus rectangle does).
    void focusRect(const QRect& r, OleColour text);

    // One line per row: row i (1 to height) in base shifted by -(top / height) x i, rounded to
    // the nearest whole number (halves to even); up puts that colour on row height - i instead.
    void gradient(OleColour base, int top, bool xp, bool softBevel, bool up);

    // The caption centred in r, word-wrapped, the character after a single "&" underlined.
    void text(const QRect& r, const QString& caption, const QFont& font, OleColour colour);

  private:
    void set(int x, int y, QRgb value);
    void lineTo(int x, int y, OleColour colour);

    QImage& m_image;
    QPoint m_pos;
};
