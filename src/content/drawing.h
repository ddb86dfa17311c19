#pragma once
// Shared pieces of every drawn picture: the fixed fonts, labels with a white halo, and a label
// placer that keeps labels off each other and off the points.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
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
// The box a text drawn from `baselineLeft` in the font of `fm` covers.
QRectF textBox(const QPointF& baselineLeft, const QString& text, const QFontMetricsF& fm);
// The box of the letters themselves, as drawHaloText and drawPlainText fill them from
// `baselineLeft` (without the halo): tighter than textBox, most of all above and below.
QRectF inkBox(const QPointF& baselineLeft, const QString& text, const QFont& f);
// How far a point lies from a box, 0 on or inside it; pixels.
double distance(const QRectF& box, const QPointF& point);
// Text broken into lines of at most `width` pixels from `topLeft`; returns the height used.
// Nothing is drawn, and 0 returned, when the text would run below `bottom`.
double drawParagraph(QPainter& p, const QPointF& topLeft, double width, double bottom, const QString& text,
                     const QFont& f, const QColor& colour);

// What the labels of a picture stand among, as drawn: the markers of its points, each label's box
// with the point it names and the line that ties it to the point when it stands off, the lines the
// picture shows with the label that names each, and its legend.
struct LabelLayout {
    struct Marker {
        QPointF centre;
        double radius; // to the outside of its outline
        QRectF area;   // the panel or picture it is drawn in
    };
    struct Label {
        QString text;
        QRectF box;
        QRectF ink; // the drawn letters inside the box
        QPointF point;
        QLineF leader; // null when the label stands beside its point
    };
    // A line that is what the picture shows (a scalp line), drawn along `path`.
    struct Line {
        QPolygonF path;
        double width; // pixels
        QColor colour;
        int label = -1; // the label that names it, an index into `labels`; -1 for none
    };
    // A legend entry: the colour it shows, invalid for none, for the lines it names by their labels.
    struct LegendEntry {
        QStringList lines;
        QColor colour;
    };
    std::vector<Marker> markers;
    std::vector<Label> labels;
    std::vector<Line> lines;
    std::vector<LegendEntry> legend;
    void append(const LabelLayout& other);
};

// Places labels beside points, each where it covers no other label or leader line and no marker,
// and stays `margin` pixels inside the area it draws in; a label beside its point's marker, with no
// leader line that shows, stands clearly nearer to that marker than to any other marker (see free).
// A label that finds no room beside its point stands off on a leader line that crosses no other
// label, leader line or marker either. A line the picture shows gets its label beside it (see
// requestFor). Every marker, label and line is kept in the layout.
class LabelPlacer {
  public:
    LabelPlacer(const QRectF& area, double margin)
        : m_area(area), m_bounds(area.adjusted(margin, margin, -margin, -margin)) {}
    // A marker as drawn, `radius` to the outside of its outline.
    void addMarker(const QPointF& centre, double radius);
    // A point that gets a label: a label that stands beside its point stands nearer to it than to
    // any other such point.
    void addPoint(const QPointF& p) { m_points.push_back(p); }
    // A line drawn on the picture (a meridian's course): labels that stand off keep off it where
    // there is room.
    void addLine(const QLineF& line) { m_lines.push_back(line); }
    // Each piece of a line drawn through several points, as addLine.
    void addLines(const QPolygonF& polyline);
    // A line that is what the picture shows (a scalp line), drawn along `path` `width` pixels wide
    // in `colour`: it runs over no label's letters, nor over a leader line but its own label's.
    // Returns its number for requestFor.
    int addBarrier(const QPolygonF& path, double width, const QColor& colour);
    // A label drawn where its picture puts it, its letters covering `ink`; later labels keep
    // clear of it and its line.
    void addLabel(const QString& text, const QRectF& box, const QRectF& ink, const QPointF& point,
                  const QLineF& leader = {});
    // The box a label asks for, its text and `inset` pixels on either side, and where drawLabel
    // draws its letters in that box, from the box's top left.
    struct Shape {
        QSizeF size;
        QRectF ink;
    };
    static Shape labelShape(const QFont& f, const QString& text, double inset = 1);
    // Asks for a label of `shape` for `point`, looked for on the right of it first when
    // `preferRight` is positive, on the left first otherwise.
    void request(const QString& text, const QPointF& point, const Shape& shape, double preferRight);
    // Asks for a label of `shape` that names the line `line` (from addBarrier): it stands beside
    // that line, its letters clearly nearer to it than to any line another label names, by that
    // line's width; beside the middle of the line where there is room, on the right of it first
    // when `preferRight` is positive.
    void requestFor(const QString& text, int line, const Shape& shape, double preferRight);
    struct Placed {
        QRectF box;
        QLineF leader; // from the point to the nearest side of the box; null when none
        std::optional<QPointF> point = {}; // for a line's label: the point of the line it stands by
    };
    // Places the labels asked for since the last call, one for each request in the order asked:
    // the labels of lines first, then those that have room beside their points, so that a label
    // that must stand off takes no other label's place.
    std::vector<Placed> placeAll();
    const LabelLayout& layout() const { return m_layout; }

  private:
    struct Request {
        QString text;
        QPointF point;
        Shape shape;
        double preferRight;
        int line = -1; // the line it names, -1 for a point's label
    };
    // A place beside the point, nearer to it than to any other point; beyond 10 pixels on a
    // leader line.
    std::optional<Placed> beside(const Request& q) const;
    // A place off the point on a leader line, where the points crowd, at most `reach` pixels off,
    // off the picture's lines when `offLines` is set.
    std::optional<Placed> standOff(const Request& q, double reach, bool offLines) const;
    // A place beside the line a label names, its leader line (if any) from the point of the line
    // nearest the label; `nearestOwn` asks its letters to stand clearly nearer to that line than
    // to any line named otherwise.
    std::optional<Placed> alongLine(const Request& q, bool nearestOwn) const;
    // Whether a label at `r` covers a line of the picture.
    bool overLine(const QRectF& r) const;
    // Whether a label may stand at `r`, its letters covering `ink`, for the point `own`, with its
    // leader line; `nearestOwn` asks it to stand nearer to its point than to any other point.
    // With no leader line that shows, its letters stand nearer to its point's marker than to any
    // other marker by at least that other marker's diameter, measured to the markers' centres.
    // No line the picture shows (addBarrier) runs over it, nor under its leader line but the line
    // `ownLine` that it names.
    bool free(const QRectF& r, const QRectF& ink, const QLineF& leader, const QPointF& own, bool nearestOwn,
              int ownLine = -1) const;
    QRectF m_area;   // where the markers are drawn
    QRectF m_bounds; // where the labels may stand
    std::vector<Request> m_requests;
    std::vector<QRectF> m_fixed;        // the labels placed earlier or by hand, with their margin
    std::vector<QLineF> m_fixedLeaders; // and their lines
    std::vector<QRectF> m_taken;        // while placing: the labels so far, with their margin
    std::vector<QLineF> m_leaders;      // and their lines
    std::vector<QLineF> m_lines;
    std::vector<QString> m_lineNames; // of the lines the picture shows, by the labels asked for them
    std::vector<QRectF> m_lineBounds; // and their bounding boxes
    std::vector<QPointF> m_points;
    LabelLayout m_layout;
};

// A placed label drawn: its leader line, when it has one, with `leaderPen`, then its text `inset`
// pixels inside its box (the inset its shape was asked with).
void drawLabel(QPainter& p, const LabelPlacer::Placed& placed, const QString& text, const QFont& f,
               const QColor& colour, const QPen& leaderPen, double inset = 1);

} // namespace content
