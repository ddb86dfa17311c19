#pragma once
// Shared pieces of every drawn picture: the fixed fonts, labels with a white halo, and a label
// placer that keeps labels off each other and off the points.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

namespace content {

// Loads the fonts the pictures use from the system's DejaVu files (a picture must not depend on
// which fonts happen to be installed); throws AppError when they are missing.
void loadFonts();
QFont font(double pixelSize, bool bold = false, bool italic = false);

// A white picture of the given size, ready to draw on.
QImage canvas(int width, int height);
// PNG bytes of the picture: the same picture always gives the same bytes.
QByteArray pngBytes(const QImage& image);

// All text is drawn as outlines filled like any other shape: the glyph caches of the painter
// would make a picture depend on what was drawn before it.
void drawHaloText(QPainter& p, const QPointF& baselineLeft, const QString& text, const QFont& f,
                  const QColor& colour);
void drawPlainText(QPainter& p, const QPointF& baselineLeft, const QString& text, const QFont& f,
                   const QColor& colour);
// Text broken into lines of at most `width` pixels from `topLeft`; returns the height used.
// Nothing is drawn, and 0 returned, when the text would run below `bottom`.
double drawParagraph(QPainter& p, const QPointF& topLeft, double width, double bottom, const QString& text,
                     const QFont& f, const QColor& colour);

// Places labels beside points, each where it covers no earlier label, no point and stays inside
// the bounds; falls back to a label on a short leader line.
class LabelPlacer {
  public:
    explicit LabelPlacer(const QRectF& bounds) : m_bounds(bounds) {}
    void addObstacle(const QRectF& r) { m_taken.push_back(r); }
    // A point that gets a label: no label may stand nearer to another such point than to its own.
    void addPoint(const QPointF& p) { m_points.push_back(p); }
    // Returns the label's rectangle; `leader` is set when it stands off with a line.
    QRectF place(const QPointF& point, const QSizeF& size, double preferRight, bool* leader);

  private:
    bool free(const QRectF& r, const QPointF& own) const;
    QRectF m_bounds;
    std::vector<QRectF> m_taken;
    std::vector<QPointF> m_points;
};

} // namespace content
