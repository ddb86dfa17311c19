#pragma once
// The drawn human figure in its views, in centimetres of a standing adult 172 cm tall (x to the
// right of the page, y down from the vertex), and the frames a point is placed in: limbs measured
// in cun along their length, the trunk by the proportional cun of the chest and abdomen or by the
// spinous processes, the scalp along the midline, and landmarks with offsets.
#include "content/geometry.h"

#include <QHash>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

namespace content {

// The front and back views show the points of the figure's left and right side respectively on
// the right half of the page; the side view shows the right side, facing right; the medial view
// the inner side of the left leg, its front to the right; the sole view a sole, toes up.
enum class View { Front, Back, Side, Medial, Sole };
QString viewName(View view);
bool viewByName(const QString& name, View* view);

struct Figure {
    enum class StrokeKind { Line, Faint, Dashed, Crease, Fill, HairFill };
    struct Stroke {
        QPainterPath path;
        StrokeKind kind;
    };
    View view = View::Front;
    QRectF bounds;
    std::vector<Stroke> underlay;      // drawn before the skin outline (hair)
    QPainterPath silhouette;           // skin, filled and outlined
    QPainterPath hairOnSkin;           // the hair again, inside the outline
    std::vector<Stroke> details;       // drawn on the skin
    std::vector<QPainterPath> overlays; // nearer parts (the side view's arm), filled and outlined
    std::vector<Stroke> overlayDetails;
    // A frame turns two numbers into a point of this view.
    QHash<QString, std::function<QPointF(double, double)>> frames;
    QHash<QString, QPointF> landmarks;
};

const Figure& figure(View view);

// Draws the figure through `toPixels`; line widths are in pixels.
void drawFigure(QPainter& painter, const Figure& figure, const QTransform& toPixels);

// The position of a point placed as `frame`, u, v in the view; "@name" frames are landmarks with
// an offset of (u, v) centimetres. Throws AppError for an unknown frame.
QPointF placeInView(View view, const QString& frame, double u, double v);

// A spinal level written as C1-C7, T1-T12, L1-L5, S1-S4 with an optional fraction ("T3.5" is
// half-way between the third and fourth thoracic spinous processes), or a plain number counting
// from C1 = 1. Returns false for any other text.
bool parseSpinalLevel(const QString& text, double* level);

} // namespace content
