/*
 * Lays out and paints the atlas charts and the picture of a single point. A chart plan lists
 * panels, each pairing a rectangle of the figure in centimetres with one in pixels; the plans are
 * built once and shared. layoutChart gives each point one panel and a whole pixel, and renderChart
 * builds on that result, painting figures and courses before markers and labels.
 * renderPointPicture makes its own panel around one point and adds a caption. Both painters
 * register markers and lines with a LabelPlacer first, then request labels, and call placeAll
 * before drawing the point labels.
 */
#include "content/charts.h"

#include "content/drawing.h"
#include "platform/app_error.h"

#include <QPainterPath>
#include <cmath>

namespace content {

QTransform Panel::transform() const {
    const double s = scale();
    // The pixel rectangle is converted to QRectF before its centre is taken, because QRect::center
    // works in whole pixels: for a panel 250 wide starting at 0 it gives 124, while this gives
    // 125.
    const QPointF mc = model.center(), pc = QRectF(pixels).center();
    QTransform t;
    // Each QTransform call applies before the ones already made, so a point passes through these
    // steps from the bottom up: the model's centre moves to the origin, the scale is applied, and
    // the origin moves to the centre of the pixels.
    t.translate(pc.x(), pc.y());
    t.scale(s, s);
    t.translate(-mc.x(), -mc.y());
    return t;
}

double Panel::scale() const {
    return std::min(pixels.width() / model.width(), pixels.height() / model.height());
}

namespace {

// Takes the four edges (left, top, right, bottom), unlike QRectF's own constructor, which takes a
// width and a height.
QRectF M(double l, double t, double r, double b) {
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// Panels laid out on a 640 x 600 page move below the title band of 24 pixels.
std::vector<Panel> belowTitle(std::vector<Panel> panels) {
    for (Panel& p : panels) {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. Scaling both edges,
        // rather than the height, keeps stacked panels flush: a panel from 0 to 300 ends at 24 +
        // 288 = 312, exactly where one starting at 300 begins, and the page still ends at 600.
        const int top = 24 + p.pixels.top() * 576 / 600, bottom = 24 + (p.pixels.bottom() + 1) * 576 / 600;
        p.pixels = QRect(p.pixels.left(), top, p.pixels.width(), bottom - top);
    }
    return panels;
}

// The code must be one that meridianByCode knows, since the file name is built from that
// meridian's number. The panels are given in page coordinates of 640 x 600 and shifted here, so
// callers must not allow for the title band themselves.
ChartPlan meridianChart(const QString& code, std::vector<Panel> panels) {
    ChartPlan s;
    s.kind = ChartPlan::Kind::Meridian;
    s.meridian = code;
    s.name = QStringLiteral("M%1.JPG").arg(meridianByCode(code)->number);
    s.size = QSize(640, 600);
    s.panels = belowTitle(std::move(panels));
    return s;
}

// Shared by the LU, HT and PC charts. The second panel repeats part of the first at about twice
// the scale (13.1 against 6.5 pixels per centimetre), so layoutChart prefers it for points of the
// forearm and palm.
std::vector<Panel> armChartPanels() {
    return {{View::Front, M(-2, 20, 36, 108), QRect(0, 0, 320, 600), QStringLiteral("Front")},
            {View::Front, M(17, 64, 38, 108), QRect(320, 0, 320, 600), QStringLiteral("Forearm and palm")}};
}

// The numbers of a meridian's points as its course runs; a run also breaks where two points in
// a row lie in different views.
std::vector<std::vector<int>> courseRuns(const QString& meridian, int count) {
    // Both ends are included; the list is empty when b is less than a.
    auto range = [](int a, int b) {
        std::vector<int> r;
        for (int i = a; i <= b; ++i) r.push_back(i);
        return r;
    };
    if (meridian == QLatin1String("ST")) {
        // The course forks at point 5: one run goes up to 8, the other leaves 5 for 9. Starting
        // the second run with 5 draws that branch, and no line joins 8 to 9.
        std::vector<int> main = {5};
        for (int i = 9; i <= count; ++i) main.push_back(i);
        return {range(1, 8), main};
    }
    if (meridian == QLatin1String("BL")) {
        // Point 40 ends one run and starts the last, so the course continues from 40 to 55, while
        // 41 to 54 form a separate line that is not joined to either.
        std::vector<int> leg = {40};
        for (int i = 55; i <= count; ++i) leg.push_back(i);
        return {range(1, 30), range(31, 35), range(36, 40), range(41, 54), leg};
    }
    return {range(1, count)};
}

// Where the course bends between two of its points rather than running straight.
std::vector<QPointF> courseVia(const QString& meridian, int from, int to) {
    // The bends are in centimetres of the view both points share, and are listed in the direction
    // of travel. The pair must match exactly and in this order; any other pair gets an empty list,
    // meaning a straight line.
    if (meridian == QLatin1String("GB") && from == 12 && to == 13) return {{-4.6, 9.0}, {-2.4, 5.6}, {2.8, 4.1}};
    if (meridian == QLatin1String("GB") && from == 7 && to == 8) return {{1.6, 8.6}};
    if (meridian == QLatin1String("SJ") && from == 17 && to == 18) return {{-2.6, 16.3}};
    if (meridian == QLatin1String("SJ") && from == 20 && to == 21) return {{0.2, 9.3}, {1.2, 10.6}};
    // Down the forehead and the bridge of the nose, just inside the profile.
    if (meridian == QLatin1String("DU") && from == 24 && to == 25)
        return {{8.75, 7.2}, {9.1, 9.4}, {9.25, 11.1}, {8.8, 12.3}, {9.4, 13.6}, {10.4, 15.2}};
    return {};
}

QColor labelColour(const QColor& c) {
    return c.darker(150);
}

// A marker's white outline, and the small dot of a point shown larger in another panel; pixels.
constexpr double kMarkerOutline = 1.2, kDotRadius = 2.0;

// The radius of a point's marker on a chart, pixels: small on the crowded body chart.
double markerRadius(const ChartPlan& plan) {
    return plan.kind == ChartPlan::Kind::Body ? 1.6 : 3.3;
}

// The white pen is centred on the edge of the ellipse, so a marker reaches half the outline beyond
// its radius: 3.3 + 0.6 = 3.9 pixels on a meridian chart. Code that reserves room for a marker has
// to add that half.
void drawMarker(QPainter& p, const QPointF& at, const QColor& colour, double radius) {
    p.setPen(QPen(Qt::white, kMarkerOutline));
    p.setBrush(colour);
    p.drawEllipse(at, radius, radius);
}

// A panel's title stands in its top left corner, or in the first other corner (top right, bottom
// left, bottom right) where it covers no marker.
QFont panelTitleFont() {
    return font(12, false, true);
}
QRectF panelTitleBox(const Panel& panel, const std::vector<LabelLayout::Marker>& markers) {
    const QFontMetricsF fm(panelTitleFont());
    const QSizeF size(fm.horizontalAdvance(panel.title), fm.height());
    // The top edge is set so that a title in an upper corner has its baseline 18 pixels below the
    // panel's top, whatever the ascent of the font; the other sides keep 8 pixels clear.
    const QRectF inside = QRectF(panel.pixels).adjusted(8, 18 - fm.ascent(), -8, -8);
    const QRectF corners[] = {QRectF(inside.topLeft(), size),
                              QRectF(inside.topRight() - QPointF(size.width(), 0), size),
                              QRectF(inside.bottomLeft() - QPointF(0, size.height()), size),
                              QRectF(inside.bottomRight() - QPointF(size.width(), size.height()), size)};
    for (const QRectF& box : corners) {
        bool clear = true;
        for (const LabelLayout::Marker& m : markers)
            clear = clear && distance(box, m.centre) >= m.radius + 1;
        if (clear) return box;
    }
    // With a marker in every corner the title goes to the top left all the same, so the caller
    // always gets a usable box.
    return corners[0];
}

// Undoes the ascent taken off for the box, so that the drawn title and the ink box given to the
// placer start from the same baseline.
QPointF panelTitleBaseline(const QRectF& titleBox) {
    return QPointF(titleBox.left(), titleBox.top() + QFontMetricsF(panelTitleFont()).ascent());
}

void drawPanelFrame(QPainter& p, const Panel& panel, const QRectF& titleBox) {
    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc8), 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the one-pixel pen on whole pixels, inside the panel, so the
    // antialiased frame stays sharp.
    p.drawRect(QRectF(panel.pixels).adjusted(0.5, 0.5, -0.5, -0.5));
    if (!panel.title.isEmpty())
        drawHaloText(p, panelTitleBaseline(titleBox), panel.title, panelTitleFont(),
                     QColor(0x70, 0x60, 0x55));
}

} // namespace

const ChartPlan& bodyChartPlan() {
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference.
    static const ChartPlan plan = [] {
        ChartPlan s;
        s.kind = ChartPlan::Kind::Body;
        s.name = QStringLiteral("cft.bmp");
        s.size = QSize(760, 620);
        // These panels are in final pixels and do not go through belowTitle, because renderChart
        // paints no title band on the body chart.
        s.panels = {{View::Front, M(-36, -1, 36, 174), QRect(0, 0, 250, 620), QStringLiteral("Front")},
                    {View::Back, M(-36, -1, 36, 174), QRect(250, 0, 250, 620), QStringLiteral("Back")},
                    {View::Side, M(-12, -1, 27, 174), QRect(500, 0, 150, 620), QStringLiteral("Side")},
                    {View::Sole, M(-1, -1, 11, 25), QRect(650, 30, 110, 200), QStringLiteral("Sole")},
                    {View::Medial, M(-9, 84, 21, 174), QRect(650, 240, 110, 380), QStringLiteral("Inner leg")}};
        return s;
    }();
    return plan;
}

const ChartPlan& extraChartPlan() {
    static const ChartPlan plan = [] {
        ChartPlan s;
        s.kind = ChartPlan::Kind::Extra;
        s.name = QStringLiteral("ex.jpg");
        s.meridian = QStringLiteral("EX");
        s.size = QSize(640, 600);
        // The face repeats part of the front at 13.7 pixels per centimetre instead of 3.0, so a
        // point of the face is given to the Face panel, and the Front panel shows a dashed frame
        // around that region.
        s.panels = belowTitle({{View::Front, M(-36, -1, 36, 173), QRect(0, 0, 215, 600), QStringLiteral("Front")},
                               {View::Back, M(-36, -1, 36, 173), QRect(215, 0, 215, 600), QStringLiteral("Back")},
                               {View::Front, M(-7, -1, 7, 20), QRect(430, 0, 210, 300), QStringLiteral("Face")},
                               {View::Side, M(-7, 5, 9, 21), QRect(430, 300, 210, 300), QStringLiteral("Side of the head")}});
        return s;
    }();
    return plan;
}

// Adding or resizing a panel can move points to another panel, since layoutChart chooses by scale.
// A chart's panels together must cover every point of its meridian in that point's own view, or
// layoutChart throws.
const std::vector<ChartPlan>& meridianChartPlans() {
    static const std::vector<ChartPlan> plans = [] {
        const QString hand = QStringLiteral("Back of the hand");
        std::vector<ChartPlan> v;
        v.push_back(meridianChart("LU", armChartPanels()));
        v.push_back(meridianChart("LI", {{View::Back, M(4, 26, 36, 108), QRect(0, 0, 320, 600), "Back"},
                                         {View::Front, M(-1, 14, 9, 30), QRect(320, 0, 320, 300), "Face and neck"},
                                         {View::Back, M(18, 80, 38, 107), QRect(320, 300, 320, 300), hand}}));
        // The whole figure comes out at 3.3 pixels per centimetre and the others at 9.2, 5.4 and
        // 6.3. Where the leg and trunk panels overlap, from 116 to 121 cm, the trunk panel has the
        // larger scale and is preferred.
        v.push_back(meridianChart("ST", {{View::Front, M(-9, -1, 22, 173), QRect(0, 0, 180, 600), "Front"},
                                         {View::Front, M(-2.5, 3, 10.5, 32), QRect(180, 0, 230, 280), "Face and neck"},
                                         {View::Front, M(3, 116, 17, 173), QRect(180, 280, 230, 320), "Leg and foot"},
                                         {View::Front, M(-1, 29, 18, 121), QRect(410, 0, 230, 600), "Trunk and thigh"}}));
        v.push_back(meridianChart("SP", {{View::Medial, M(-9, 84, 21, 173), QRect(0, 0, 260, 600), "Inner side of the leg"},
                                         {View::Medial, M(-3, 156, 21, 173), QRect(260, 400, 380, 200), "Inner side of the foot"},
                                         {View::Front, M(-2, 28, 17, 90), QRect(260, 0, 380, 400), "Front of the trunk"}}));
        v.push_back(meridianChart("HT", armChartPanels()));
        v.push_back(meridianChart("SI", {{View::Back, M(0, 26, 37, 108), QRect(0, 0, 320, 600), "Back"},
                                         {View::Side, M(-6, 8, 10, 28), QRect(320, 0, 320, 300), "Side of the head"},
                                         {View::Back, M(18, 80, 38, 107), QRect(320, 300, 320, 300), hand}}));
        // The points of the sacrum stand in four close columns, and those of the forehead close
        // together: both have a panel large enough for their names.
        v.push_back(meridianChart(
            "BL", {{View::Back, M(-1, 28, 14, 96), QRect(0, 0, 240, 600), "Back"},
                   {View::Back, M(2, 86, 17, 164), QRect(240, 0, 140, 600), "Back of the leg"},
                   {View::Side, M(-11, -1, 11, 22), QRect(380, 0, 260, 220), "Head"},
                   {View::Back, M(-3, 75, 10, 89), QRect(380, 220, 260, 200), "Sacrum"},
                   {View::Side, M(-6, 158, 20, 173), QRect(380, 420, 260, 180), "Outer side of the foot"}}));
        v.push_back(meridianChart("KI", {{View::Medial, M(-8, 118, 20, 173), QRect(0, 0, 300, 420), "Inner side of the leg"},
                                         {View::Sole, M(-1, -1, 11, 25), QRect(0, 420, 300, 180), "Sole"},
                                         {View::Front, M(-2, 28, 10, 90), QRect(300, 0, 340, 600), "Front of the trunk"}}));
        v.push_back(meridianChart("PC", armChartPanels()));
        v.push_back(meridianChart("SJ", {{View::Back, M(0, 26, 37, 108), QRect(0, 0, 320, 600), "Back"},
                                         {View::Side, M(-7, 5, 9, 24), QRect(320, 0, 320, 300), "Side of the head"},
                                         {View::Back, M(18, 80, 38, 107), QRect(320, 300, 320, 300), hand}}));
        v.push_back(meridianChart(
            "GB", {{View::Side, M(-11, 28, 12, 92), QRect(0, 0, 170, 600), "Side of the trunk"},
                   {View::Side, M(-8, 86, 10, 166), QRect(170, 0, 150, 600), "Outer leg"},
                   {View::Side, M(-11, -1, 11, 24), QRect(320, 0, 320, 340), "Side of the head"},
                   {View::Side, M(-6, 158, 20, 173), QRect(320, 340, 320, 260), "Outer side of the foot"}}));
        v.push_back(meridianChart("LR", {{View::Medial, M(-8, 84, 9, 166), QRect(0, 0, 220, 600), "Inner side of the leg"},
                                         {View::Front, M(4, 156, 16, 173), QRect(220, 150, 210, 300), "Foot"},
                                         {View::Front, M(-1, 28, 17, 92), QRect(430, 0, 210, 600), "Front of the trunk"}}));
        v.push_back(meridianChart("DU", {{View::Back, M(-6, 14, 6, 92), QRect(0, 0, 260, 600), "Back"},
                                         {View::Side, M(-11, -1, 13, 36), QRect(260, 0, 380, 600), "Head"}}));
        v.push_back(meridianChart("RN", {{View::Front, M(-8, 18, 8, 90), QRect(0, 0, 300, 600), "Front"},
                                         {View::Front, M(-10, 8, 10, 40), QRect(300, 0, 340, 600), "Chin and neck"}}));
        return v;
    }();
    return plans;
}

// The result holds pointers into the atlas, so the atlas must outlive it and its points must not
// move. There is one entry for each point, in the order the points were collected.
std::vector<ChartPoint> layoutChart(const ChartPlan& plan, const Atlas& atlas) {
    std::vector<const AtlasPoint*> points;
    if (plan.kind == ChartPlan::Kind::Body)
        for (const AtlasPoint& p : atlas.points) points.push_back(&p);
    else
        points = atlas.ofMeridian(plan.meridian);
    // A point is drawn in the most enlarged panel that shows its marker whole, or, where none
    // does, that shows the point.
    const double r = markerRadius(plan) + kMarkerOutline / 2;
    std::vector<ChartPoint> out;
    for (const AtlasPoint* p : points) {
        int best = -1;
        bool bestWhole = false;
        QPoint bestPixel;
        for (int i = 0; i < int(plan.panels.size()); ++i) {
            const Panel& panel = plan.panels[size_t(i)];
            // The view is compared first because model coordinates only have meaning within one
            // view; the same numbers in another view are a different place on the body.
            if (panel.view != p->view || !panel.model.contains(p->model)) continue;
            const QPointF px = panel.transform().map(p->model);
            const QPoint pixel(int(std::lround(px.x())), int(std::lround(px.y())));
            // Tested on the rounded pixel, since that is where the marker is drawn. On a meridian
            // chart the centre must stay 3.9 pixels inside each edge, on the body chart 2.2.
            const bool whole = QRectF(panel.pixels).adjusted(r, r, -r, -r).contains(QPointF(pixel));
            // A panel showing the whole marker beats any that cuts it, whatever their scales;
            // between equals the larger scale wins. With equal scales the earlier panel stays,
            // because the comparison is strict.
            if (best < 0 || (whole && !bestWhole) ||
                (whole == bestWhole && panel.scale() > plan.panels[size_t(best)].scale())) {
                best = i;
                bestWhole = whole;
                bestPixel = pixel;
            }
        }
        if (best < 0)
            throw AppError(5, QStringLiteral("Atlas"), QStringLiteral("%1 does not show %2").arg(plan.name, p->code));
        out.push_back({p, bestPixel, best});
    }
    return out;
}

namespace {

// The course of the meridian through its points in the panel's view, in pixels.
std::vector<QPolygonF> coursePolylines(const Panel& panel, const Atlas& atlas, const QString& meridian) {
    std::vector<QPolygonF> out;
    const auto points = atlas.ofMeridian(meridian);
    // Needed because some runs have fixed numbers: ST would still ask for points 1 to 8 of an
    // empty list.
    if (points.empty()) return out;
    const QTransform t = panel.transform();
    for (const auto& run : courseRuns(meridian, int(points.size()))) {
        QPolygonF line;
        auto flush = [&] {
            // A single point gives no line, so a point whose neighbours in the run lie in other
            // views is left without a course.
            if (line.size() > 1) out.push_back(line);
            line.clear();
        };
        // Point numbers start at 1, so 0 stands for no point before this one in the current line.
        int previous = 0;
        for (int n : run) {
            // Entry n - 1 is taken as point n, so the list must be in number order without gaps
            // and reach the highest number the runs name, for example 54 for BL.
            const AtlasPoint* pt = points[size_t(n - 1)];
            // A point in another view ends the line, and the next visible point starts a new one;
            // otherwise a stroke would cross the panel between two places that are not adjacent in
            // this view.
            if (pt->view != panel.view) {
                flush();
                previous = 0;
                continue;
            }
            if (previous)
                for (const QPointF& via : courseVia(meridian, previous, n)) line << t.map(via);
            line << t.map(pt->model);
            previous = n;
        }
        // Flushing after each run keeps its last point from being joined to the first point of the
        // next.
        flush();
    }
    return out;
}

// The course with the painter's pen; labels keep off it where they can.
void drawCourse(QPainter& p, const Panel& panel, const Atlas& atlas, const QString& meridian,
                LabelPlacer* placer = nullptr) {
    for (const QPolygonF& line : coursePolylines(panel, atlas, meridian)) {
        p.drawPolyline(line);
        if (placer) placer->addLines(line);
    }
}

QColor pointColour(const AtlasPoint& p) {
    const Meridian* m = meridianByCode(p.meridian);
    return m ? m->colour : QColor(0x8a, 0x2b, 0x9c);
}

} // namespace

RenderedChart renderChart(const ChartPlan& plan, const Atlas& atlas) {
    RenderedChart out;
    // Done before any painting, so a point that fits no panel raises its error before the canvas
    // is made.
    out.points = layoutChart(plan, atlas);
    out.image = canvas(plan.size.width(), plan.size.height());
    QPainter p(&out.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const Meridian* meridian = meridianByCode(plan.meridian);
    const QColor colour = meridian ? meridian->colour : QColor(0x8a, 0x2b, 0x9c);

    for (size_t i = 0; i < plan.panels.size(); ++i) {
        const Panel& panel = plan.panels[i];
        p.save();
        // The figure, courses and dashed frames can reach beyond the panel; the clip keeps them
        // out of its neighbours until restore.
        p.setClipRect(panel.pixels);
        drawFigure(p, figure(panel.view), panel.transform());
        // Enlarged parts of this view shown in another panel.
        for (const Panel& other : plan.panels)
            if (&other != &panel && other.view == panel.view && other.scale() > panel.scale() &&
                other.model.intersects(panel.model)) {
                // Only a panel with a strictly larger scale is framed, so two panels of one view
                // never frame each other. The frame marks the model rectangle, which can be
                // smaller than the area the other panel really shows.
                QPen pen(QColor(0xa0, 0x98, 0x90), 1, Qt::DashLine);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(panel.transform().mapRect(other.model));
            }
        // An extra points chart takes neither branch: it has no course and no small dots.
        if (plan.kind == ChartPlan::Kind::Body) {
            // Every meridian's course, faint, so that the prescription's markers have a context.
            for (const Meridian& m : meridians()) {
                QColor c = m.colour;
                c.setAlpha(90);
                p.setPen(QPen(c, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                drawCourse(p, panel, atlas, m.code);
            }
        } else if (plan.kind == ChartPlan::Kind::Meridian) {
            p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            drawCourse(p, panel, atlas, plan.meridian);
            // Points shown larger elsewhere: small dots on the course.
            for (const ChartPoint& cp : out.points)
                if (cp.panel != int(i) && cp.point->view == panel.view && panel.model.contains(cp.point->model))
                    drawMarker(p, panel.transform().map(cp.point->model), colour, kDotRadius);
        }
        p.restore();
    }
    // Markers and labels of each panel's own points.
    for (size_t i = 0; i < plan.panels.size(); ++i) {
        const Panel& panel = plan.panels[i];
        p.save();
        p.setClipRect(panel.pixels);
        const bool body = plan.kind == ChartPlan::Kind::Body;
        const double radius = markerRadius(plan);
        // Each panel has its own placer, so labels are arranged only against what stands in the
        // same panel.
        LabelPlacer placer(panel.pixels, 3);
        if (plan.kind == ChartPlan::Kind::Meridian)
            for (const QPolygonF& line : coursePolylines(panel, atlas, plan.meridian))
                placer.addLines(line);
        for (const ChartPoint& cp : out.points)
            if (cp.panel == int(i)) {
                // The placer recognises a label's own marker by an identical centre, so the marker
                // and the later request must both use cp.pixel and not the unrounded position.
                placer.addMarker(cp.pixel, radius + kMarkerOutline / 2);
                placer.addPoint(cp.pixel);
            } else if (plan.kind == ChartPlan::Kind::Meridian && cp.point->view == panel.view &&
                       panel.model.contains(cp.point->model)) {
                // The small dots count as obstacles with their own radius of 2.6 pixels, but are
                // not added as points, since they get no label in this panel.
                placer.addMarker(panel.transform().map(cp.point->model), kDotRadius + kMarkerOutline / 2);
            }
        // All markers must be registered by now, because the title picks its corner by them. The
        // title is then added as a fixed label, so that placeAll keeps the point labels off it.
        const QRectF titleBox = panelTitleBox(panel, placer.layout().markers);
        if (!panel.title.isEmpty())
            placer.addLabel(panel.title, titleBox,
                            inkBox(panelTitleBaseline(titleBox), panel.title, panelTitleFont()),
                            titleBox.center());
        for (const ChartPoint& cp : out.points) {
            if (cp.panel != int(i)) continue;
            // On the body chart the markers are a little darker than the courses of the same
            // colour beneath them.
            drawMarker(p, cp.pixel, body ? pointColour(*cp.point).darker(110) : pointColour(*cp.point), radius);
        }
        if (!body) {
            const QFont f = font(11, true);
            std::vector<const ChartPoint*> named;
            for (const ChartPoint& cp : out.points) {
                if (cp.panel != int(i)) continue;
                const QString& text = cp.point->code;
                // Points in the right half of the panel prefer a label on the right, the others on
                // the left, which sends labels outwards. In a panel from 4 to 36 cm the middle is
                // 20, so a point at 25 prefers the right.
                const double preferRight = cp.point->model.x() >= panel.model.center().x() ? 1 : -1;
                placer.request(text, cp.pixel, LabelPlacer::labelShape(f, text), preferRight);
                named.push_back(&cp);
            }
            // The results come back in the order of the requests, so entry k belongs to named[k];
            // both lists must be filled in the same loop.
            const std::vector<LabelPlacer::Placed> placed = placer.placeAll();
            for (size_t k = 0; k < named.size(); ++k) {
                const QColor c = labelColour(pointColour(*named[k]->point));
                drawLabel(p, placed[k], named[k]->point->code, f, c, QPen(c, 0.8));
            }
        }
        // Taken after placeAll, which is what adds the point labels to the layout.
        out.labels.append(placer.layout());
        p.restore();
        drawPanelFrame(p, panel, titleBox);
    }
    // The band fills the 24 pixels that belowTitle kept free; the two heights must change
    // together.
    if (plan.kind != ChartPlan::Kind::Body) {
        const QString title = meridian ? meridian->code + QStringLiteral("  ") + meridian->title : QStringLiteral("Extra points");
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf4, 0xf0, 0xea));
        p.drawRect(QRect(0, 0, plan.size.width(), 24));
        drawPlainText(p, QPointF(10, 18), title, font(15, true), meridian ? meridian->colour.darker(130) : QColor(0x50, 0x30, 0x60));
    }
    return out;
}

QImage renderPointPicture(const AtlasPoint& point, const Atlas& atlas, LabelLayout* labels) {
    const int w = 480, h = 600, ph = 400;
    QImage image = canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The point: a marker in a ring; its neighbours on its meridian: plain markers. Pixels.
    constexpr double ringRadius = 9.0, ringPen = 2.5, neighbourRadius = 4.0;
    constexpr double ringOutside = ringRadius + ringPen / 2,
                     neighbourOutside = neighbourRadius + kMarkerOutline / 2;
    // A region about 34 cm wide shows where on the body the point lies; where its neighbours
    // crowd (face, hand, foot) the region narrows to 20 cm, and further where a neighbour on its
    // meridian would touch the ring (a pixel kept between them).
    double nearest = 1e9, nearestNeighbour = 1e9;
    // Points are compared by address, so the point passed in must be an element of this atlas. A
    // copy would find itself at distance 0 and shrink the region to nothing.
    for (const AtlasPoint& other : atlas.points)
        if (&other != &point && other.view == point.view) {
            const double d = QLineF(other.model, point.model).length();
            nearest = std::min(nearest, d);
            if (!point.isExtra() && other.meridian == point.meridian)
                nearestNeighbour = std::min(nearestNeighbour, d);
        }
    // Any point of the same view counts as crowding here, while the next step looks only at the
    // same meridian. For an extra point that second distance stays at 1e9 and has no effect.
    double half = point.view == View::Sole ? 8.0 : nearest < 2.0 ? 10.0 : 17.0;
    // Ring, neighbour and gap need 10.25 + 4.6 + 1 = 15.85 pixels between centres. A neighbour 0.5
    // cm away limits half to 0.5 * 480 / 31.7 = 7.57 cm, which gives 31.7 pixels per centimetre
    // and exactly that distance. One at 1 cm would allow 15.14, so the 10 already chosen stands.
    half = std::min(half, nearestNeighbour * w / (2 * (ringOutside + neighbourOutside + 1)));
    // The model has the same proportions as the 480 x 400 picture, so it fills it without margins
    // and the point lands in the centre.
    Panel panel{point.view, QRectF(point.model.x() - half, point.model.y() - half * ph / w, 2 * half, 2 * half * ph / w),
                QRect(0, 0, w, ph), QString()};
    const QTransform t = panel.transform();
    p.save();
    p.setClipRect(panel.pixels);
    drawFigure(p, figure(point.view), t);
    const QColor colour = pointColour(point);
    LabelPlacer placer(panel.pixels, 3);
    const QFont small = font(12, true);
    // The neighbours whose marker the picture shows whole.
    const QRectF shownWhole =
        QRectF(panel.pixels)
            .adjusted(neighbourOutside, neighbourOutside, -neighbourOutside, -neighbourOutside);
    std::vector<const AtlasPoint*> neighbours;
    if (!point.isExtra()) {
        p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The pen set above draws the course, and passing the placer registers its lines so that
        // labels can avoid them.
        drawCourse(p, panel, atlas, point.meridian, &placer);
        for (const AtlasPoint* n : atlas.ofMeridian(point.meridian))
            if (n != &point && n->view == point.view && shownWhole.contains(t.map(n->model)))
                neighbours.push_back(n);
    }
    const QPointF at = t.map(point.model);
    placer.addMarker(at, ringOutside);
    placer.addPoint(at);
    for (const AtlasPoint* n : neighbours) {
        placer.addMarker(t.map(n->model), neighbourOutside);
        placer.addPoint(t.map(n->model));
    }
    const QFont big = font(16, true);
    // The point's own label has 2 pixels on either side of its text.
    placer.request(point.code, at, LabelPlacer::labelShape(big, point.code, 2), 1);
    // Requested after the point's own label, which therefore gets the first choice of room in each
    // pass of the placer.
    for (const AtlasPoint* n : neighbours)
        placer.request(n->code, t.map(n->model), LabelPlacer::labelShape(small, n->code), 1);
    const std::vector<LabelPlacer::Placed> placed = placer.placeAll();
    // The point's own label was requested first and is entry 0; neighbour k is entry k + 1.
    const LabelPlacer::Placed& own = placed.front();
    for (size_t k = 0; k < neighbours.size(); ++k) {
        const AtlasPoint* n = neighbours[k];
        drawMarker(p, t.map(n->model), colour, neighbourRadius);
        drawLabel(p, placed[k + 1], n->code, small, labelColour(colour), QPen(labelColour(colour), 0.8));
    }
    // Drawn after the neighbours, so the ring and the red marker lie on top of the course and of
    // anything close by.
    p.setPen(QPen(QColor(0xd0, 0x10, 0x10), ringPen));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, ringRadius, ringRadius);
    drawMarker(p, at, QColor(0xd0, 0x10, 0x10), 5.0);
    drawLabel(p, own, point.code, big, QColor(0xb0, 0x00, 0x00), QPen(QColor(0xd0, 0x10, 0x10), 1), 2);
    // Lifts the clip to the upper 400 pixels, without which the caption below would not appear.
    p.restore();
    if (labels) *labels = placer.layout();
    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc8), 1));
    p.drawLine(0, ph, w, ph);

    // The caption: name, meridian, location and function.
    double y = ph + 12;
    auto paragraph = [&](const QString& text, const QFont& f, const QColor& c) {
        // drawParagraph returns 0 and draws nothing when the text would pass the bottom limit of
        // 594. The position then stays where it is, so a shorter paragraph after it can still use
        // the space.
        const double used = drawParagraph(p, QPointF(12, y), w - 24, h - 6, text, f, c);
        if (used > 0) y += used + 4;
    };
    const Meridian* m = meridianByCode(point.meridian);
    paragraph(point.code + QStringLiteral("  ") + point.pinyin, font(20, true), QColor(0x20, 0x20, 0x20));
    paragraph(m ? m->title : QStringLiteral("Extra point"), font(13, false, true), QColor(0x50, 0x50, 0x50));
    // An empty text is skipped entirely, so no heading stands without content.
    if (!point.location.isEmpty()) paragraph(QStringLiteral("Location: ") + point.location, font(13), QColor(0x20, 0x20, 0x20));
    if (!point.function.isEmpty()) paragraph(QStringLiteral("Function: ") + point.function, font(13), QColor(0x20, 0x20, 0x20));
    return image;
}

} // namespace content
