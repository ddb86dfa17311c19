#pragma once
// The charts of the atlas: the body chart, one chart per meridian and the chart of the extra
// points, each made of panels that show a view of the figure at their own scale, and the picture
// of a single point. A point is drawn, and its position taken, in the most enlarged panel that
// shows it; the position is in whole pixels of the picture, so the picture, the tables and the
// chart files agree.
#include "content/atlas_data.h"
#include "content/drawing.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace content {

struct Panel {
    View view;
    QRectF model; // centimetres of the view
    QRect pixels;
    QString title;
    // Model to picture: the model rectangle fitted into the pixel rectangle, centred.
    QTransform transform() const;
    double scale() const;
};

struct ChartPlan {
    enum class Kind { Body, Meridian, Extra };
    Kind kind = Kind::Meridian;
    QString name; // the stored or written file name ("M1.JPG", "cft.bmp", "ex.jpg")
    QString meridian;
    QSize size;
    std::vector<Panel> panels;
};

struct ChartPoint {
    const AtlasPoint* point = nullptr;
    QPoint pixel;
    int panel = -1;
};

struct RenderedChart {
    QImage image;
    std::vector<ChartPoint> points; // in the order of the meridian (or of the seed for the body chart)
    LabelLayout labels;             // the points' markers and labels as drawn
};

const ChartPlan& bodyChartPlan();
const ChartPlan& extraChartPlan();
// The fourteen meridian charts in chart-file order.
const std::vector<ChartPlan>& meridianChartPlans();

// The points of the chart with their pixel positions; throws AppError when a point lies in no
// panel of its view.
std::vector<ChartPoint> layoutChart(const ChartPlan& plan, const Atlas& atlas);
RenderedChart renderChart(const ChartPlan& plan, const Atlas& atlas);

// The picture of one point: the region around it, its meridian's course and neighbours, and its
// name, meridian, location and function below. `labels`, when given, receives its markers and
// labels as drawn.
QImage renderPointPicture(const AtlasPoint& point, const Atlas& atlas, LabelLayout* labels = nullptr);

} // namespace content
