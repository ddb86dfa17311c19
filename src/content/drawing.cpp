#include "content/drawing.h"

#include "platform/app_error.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace content {

namespace {
QString g_family;
constexpr double kHalo = 1.5; // how far the white halo of a text reaches beyond its letters; pixels
} // namespace

void loadFonts() {
    if (!g_family.isEmpty()) return;
    const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(dir + QString::fromLatin1(file));
        if (id < 0) throw AppError(53, QStringLiteral("Atlas"), QStringLiteral("The font %1 is missing").arg(dir + file));
        if (g_family.isEmpty()) g_family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
}

QFont font(double pixelSize, bool bold, bool italic) {
    QFont f(g_family.isEmpty() ? QStringLiteral("DejaVu Sans") : g_family);
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    return f;
}

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(33); // zlib level 6: nearly the smallest files at a fraction of the time
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        throw AppError(5, QStringLiteral("Atlas"), writer.errorString());
    return bytes;
}

namespace {
// The outlines of a text's letters from `baselineLeft`, as every text is drawn.
QPainterPath textPath(const QPointF& baselineLeft, const QString& text, const QFont& f) {
    QPainterPath path;
    path.addText(baselineLeft, f, text);
    return path;
}
} // namespace

void drawHaloText(QPainter& p, const QPointF& at, const QString& text, const QFont& f, const QColor& colour) {
    const QPainterPath path = textPath(at, text, f);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(255, 255, 255, 235), 2 * kHalo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

double distance(const QRectF& r, const QPointF& p) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

QRectF textBox(const QPointF& baselineLeft, const QString& text, const QFontMetricsF& fm) {
    return QRectF(baselineLeft.x(), baselineLeft.y() - fm.ascent(), fm.horizontalAdvance(text), fm.height());
}

QRectF inkBox(const QPointF& baselineLeft, const QString& text, const QFont& f) {
    return textPath(baselineLeft, text, f).boundingRect();
}

void drawPlainText(QPainter& p, const QPointF& at, const QString& text, const QFont& f, const QColor& colour) {
    const QPainterPath path = textPath(at, text, f);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

double drawParagraph(QPainter& p, const QPointF& topLeft, double width, double bottom, const QString& text,
                     const QFont& f, const QColor& colour) {
    QTextLayout layout(text, f);
    layout.beginLayout();
    std::vector<std::pair<QString, double>> lines;
    double used = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        lines.push_back({text.mid(line.textStart(), line.textLength()).trimmed(), used + line.ascent()});
        used += line.height();
    }
    layout.endLayout();
    if (topLeft.y() + used > bottom) return 0;
    for (const auto& [t, baseline] : lines) drawPlainText(p, topLeft + QPointF(0, baseline), t, f, colour);
    return used;
}

void LabelLayout::append(const LabelLayout& other) {
    const int offset = int(labels.size());
    markers.insert(markers.end(), other.markers.begin(), other.markers.end());
    labels.insert(labels.end(), other.labels.begin(), other.labels.end());
    for (Line line : other.lines) {
        if (line.label >= 0) line.label += offset;
        lines.push_back(line);
    }
    legend.insert(legend.end(), other.legend.begin(), other.legend.end());
}

namespace {
// Where drawLabel starts the text of a label in its box.
QPointF labelBaseline(const QRectF& box, const QFont& f, double inset) {
    return QPointF(box.left() + inset, box.top() + QFontMetricsF(f).ascent());
}

// The line from a point to the nearest point of a label's box.
QLineF leaderLine(const QPointF& point, const QRectF& box) {
    return QLineF(point, QPointF(std::clamp(point.x(), box.left(), box.right()),
                                 std::clamp(point.y(), box.top(), box.bottom())));
}

// Whether a line crosses or touches a rectangle.
bool lineMeetsRect(const QLineF& line, const QRectF& r) {
    if (r.contains(line.p1()) || r.contains(line.p2())) return true;
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& edge : edges)
        if (line.intersects(edge) == QLineF::BoundedIntersection) return true;
    return false;
}

// The distance between two boxes, 0 where they meet.
double distance(const QRectF& a, const QRectF& b) {
    const double dx = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const double dy = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(dx, dy);
}

// How far along `line` its point nearest to `p` lies, from 0 at its start to 1 at its end.
double nearestAlong(const QLineF& line, const QPointF& p) {
    const QPointF d = line.p2() - line.p1();
    const double length2 = d.x() * d.x() + d.y() * d.y();
    return length2 > 0 ? std::clamp(QPointF::dotProduct(p - line.p1(), d) / length2, 0.0, 1.0) : 0.0;
}

double distance(const QLineF& line, const QPointF& p) {
    const QPointF nearest = line.p1() + nearestAlong(line, p) * (line.p2() - line.p1());
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

bool linesCross(const QLineF& a, const QLineF& b) {
    QPointF at;
    return a.intersects(b, &at) == QLineF::BoundedIntersection && at != a.p1() && at != b.p1();
}

// The distance from a box to the middle of a line drawn through `path`, 0 where they meet: the
// nearest points of two shapes that do not meet include a corner of one of them.
double distance(const QPolygonF& path, const QRectF& box) {
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype k = 1; k < path.size(); ++k) {
        const QLineF piece(path[k - 1], path[k]);
        if (lineMeetsRect(piece, box)) return 0;
        nearest = std::min({nearest, content::distance(box, piece.p1()), content::distance(box, piece.p2())});
        for (const QPointF& c : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            nearest = std::min(nearest, distance(piece, c));
    }
    return nearest;
}

// The distance from a line to the middle of a line drawn through `path`, 0 where they cross.
double distance(const QPolygonF& path, const QLineF& line) {
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype k = 1; k < path.size(); ++k) {
        const QLineF piece(path[k - 1], path[k]);
        if (piece.intersects(line) == QLineF::BoundedIntersection) return 0;
        nearest = std::min({nearest, distance(piece, line.p1()), distance(piece, line.p2()),
                            distance(line, piece.p1()), distance(line, piece.p2())});
    }
    return nearest;
}

// The point of a line drawn through `path` nearest to `p`, and how far along the line it lies.
std::pair<QPointF, double> nearestOnPath(const QPolygonF& path, const QPointF& p) {
    std::pair<QPointF, double> best{path.front(), 0};
    double nearest = std::numeric_limits<double>::infinity(), walked = 0;
    for (qsizetype k = 1; k < path.size(); ++k) {
        const QLineF piece(path[k - 1], path[k]);
        const double t = nearestAlong(piece, p);
        if (const double far = QLineF(p, piece.pointAt(t)).length(); far < nearest) {
            nearest = far;
            best = {piece.pointAt(t), walked + t * piece.length()};
        }
        walked += piece.length();
    }
    return best;
}

double pathLength(const QPolygonF& path) {
    double length = 0;
    for (qsizetype k = 1; k < path.size(); ++k)
        length += QLineF(path[k - 1], path[k]).length();
    return length;
}
} // namespace

void LabelPlacer::addLines(const QPolygonF& polyline) {
    for (qsizetype k = 1; k < polyline.size(); ++k)
        addLine(QLineF(polyline[k - 1], polyline[k]));
}

LabelPlacer::Shape LabelPlacer::labelShape(const QFont& f, const QString& text, double inset) {
    const QFontMetricsF fm(f);
    const QRectF box(0, 0, fm.horizontalAdvance(text) + 2 * inset, fm.height());
    return {box.size(), inkBox(labelBaseline(box, f, inset), text, f)};
}

int LabelPlacer::addBarrier(const QPolygonF& path, double width, const QColor& colour) {
    m_layout.lines.push_back({path, width, colour});
    m_lineBounds.push_back(path.boundingRect());
    m_lineNames.emplace_back();
    return int(m_layout.lines.size()) - 1;
}

void LabelPlacer::addMarker(const QPointF& centre, double radius) {
    m_layout.markers.push_back({centre, radius, m_area});
}

void LabelPlacer::addLabel(const QString& text, const QRectF& box, const QRectF& ink, const QPointF& point,
                           const QLineF& leader) {
    m_fixed.push_back(box.adjusted(-1, -1, 1, 1));
    if (!leader.isNull()) m_fixedLeaders.push_back(leader);
    m_layout.labels.push_back({text, box, ink, point, leader});
}

bool LabelPlacer::free(const QRectF& r, const QRectF& ink, const QLineF& leader, const QPointF& own,
                       bool nearestOwn, int ownLine) const {
    if (!m_bounds.contains(r)) return false;
    // The part of the leader line outside the point's own marker.
    QLineF line = leader;
    double ownRadius = -1; // no marker
    for (const LabelLayout::Marker& m : m_layout.markers)
        if (m.centre == own) {
            ownRadius = m.radius;
            if (!leader.isNull() && leader.length() > m.radius)
                line.setP1(leader.pointAt(m.radius / leader.length()));
        }
    for (const QRectF& t : m_taken)
        if (t.intersects(r) || (!line.isNull() && lineMeetsRect(line, t))) return false;
    for (const LabelLayout::Marker& m : m_layout.markers) {
        if (distance(r, m.centre) < m.radius) return false;
        if (!line.isNull() && m.centre != own && distance(line, m.centre) < m.radius) return false;
    }
    for (const QLineF& l : m_leaders)
        if (lineMeetsRect(l, r) || (!line.isNull() && linesCross(l, line))) return false;
    // No line the picture shows runs over the label's letters with their halo, or under its leader
    // line but the one it names (a line's bounding box is never farther than the line).
    const QRectF lineBox = QRectF(line.p1(), line.p2()).normalized();
    for (size_t k = 0; k < m_layout.lines.size(); ++k) {
        const LabelLayout::Line& shown = m_layout.lines[k];
        const double near = shown.width / 2 + 0.5;
        if (distance(m_lineBounds[k], ink) < near + kHalo && distance(shown.path, ink) < near + kHalo)
            return false;
        if (!line.isNull() && int(k) != ownLine && distance(m_lineBounds[k], lineBox) < near &&
            distance(shown.path, line) < near)
            return false;
    }
    if (nearestOwn) {
        const double mine = distance(r, own);
        for (const QPointF& p : m_points)
            if (p != own && distance(r, p) + 0.5 < mine) return false;
    }
    // Without a line that shows, at least 8 pixels of it outside the marker, a reader takes a label
    // for the point whose marker is nearest its letters; a near tie reads either way, and a larger
    // marker draws the eye from farther.
    if (ownRadius >= 0 && (leader.isNull() || leader.length() - ownRadius < 8)) {
        const double mine = distance(ink, own);
        for (const LabelLayout::Marker& m : m_layout.markers)
            if (m.centre != own && distance(ink, m.centre) < mine + 2 * m.radius) return false;
    }
    return true;
}

void LabelPlacer::request(const QString& text, const QPointF& point, const Shape& shape, double preferRight) {
    m_requests.push_back({text, point, shape, preferRight});
}

void LabelPlacer::requestFor(const QString& text, int line, const Shape& shape, double preferRight) {
    const QPolygonF& path = m_layout.lines.at(size_t(line)).path;
    m_lineNames[size_t(line)] = text;
    m_requests.push_back({text, (path.front() + path.back()) / 2, shape, preferRight, line});
}

namespace {
struct Dir {
    double dx, dy;
};
} // namespace

bool LabelPlacer::overLine(const QRectF& r) const {
    for (const QLineF& l : m_lines)
        if (lineMeetsRect(l, r.adjusted(-1, -1, 1, 1))) return true;
    return false;
}

std::optional<LabelPlacer::Placed> LabelPlacer::beside(const Request& q) const {
    const double w = q.shape.size.width(), h = q.shape.size.height();
    // Eight directions, starting on the preferred side; beyond 10 pixels on a leader line.
    std::vector<Dir> dirs = {{1, 0}, {1, -0.8}, {1, 0.8}, {0, -1}, {0, 1}, {-1, -0.8}, {-1, 0.8}, {-1, 0}};
    if (q.preferRight < 0)
        for (Dir& d : dirs)
            d.dx = -d.dx;
    for (double r : {4.0, 9.0, 16.0, 26.0, 38.0})
        for (const Dir& d : dirs) {
            const QPointF c = q.point + QPointF(d.dx * (r + w / 2), d.dy * (r + h / 2));
            const QRectF rect(c.x() - w / 2, c.y() - h / 2, w, h);
            const QLineF leader = r > 10 ? leaderLine(q.point, rect) : QLineF();
            if (free(rect, q.shape.ink.translated(rect.topLeft()), leader, q.point, true))
                return Placed{rect, leader};
        }
    return std::nullopt;
}

std::optional<LabelPlacer::Placed> LabelPlacer::standOff(const Request& q, double reach,
                                                         bool offLines) const {
    // Places up to `reach` pixels off, in steps of 2 pixels; the nearest is taken, a place
    // counting as farther by half a pixel on the side not preferred, by up to 9 pixels when it
    // stands within 6 pixels of another point's marker (it would read as that point's label), and
    // by 6 pixels for each other marker its leader line passes within 3 pixels of.
    constexpr double kStep = 2, kOtherPointGap = 6, kPerPixelNearOther = 1.5, kLeaderGap = 3,
                     kLeaderNearOther = 6;
    const double w = q.shape.size.width(), h = q.shape.size.height();
    std::vector<std::pair<double, QRectF>> places;
    for (double dy = -reach; dy <= reach; dy += kStep)
        for (double dx = -reach; dx <= reach; dx += kStep) {
            const QRectF rect(q.point.x() + dx - w / 2, q.point.y() + dy - h / 2, w, h);
            const QLineF leader = leaderLine(q.point, rect);
            double cost = leader.length();
            if (dx != 0 && (dx < 0) == (q.preferRight > 0)) cost += 0.5;
            double nearest = kOtherPointGap;
            for (const LabelLayout::Marker& m : m_layout.markers) {
                if (m.centre == q.point) continue;
                nearest = std::min(nearest, distance(rect, m.centre) - m.radius);
                if (distance(leader, m.centre) < m.radius + kLeaderGap) cost += kLeaderNearOther;
            }
            cost += kPerPixelNearOther * std::max(0.0, kOtherPointGap - nearest);
            places.push_back({cost, rect});
        }
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [cost, rect] : places) {
        const QLineF leader = leaderLine(q.point, rect);
        if (free(rect, q.shape.ink.translated(rect.topLeft()), leader, q.point, false) &&
            !(offLines && overLine(rect)))
            return Placed{rect, leader};
    }
    return std::nullopt;
}

std::optional<LabelPlacer::Placed> LabelPlacer::alongLine(const Request& q, bool nearestOwn) const {
    // Places whose letters stand at most `kReach` pixels off the line, a pixel apart; the nearest
    // is taken, a place counting as farther by a twentieth of each pixel it lies along the line
    // from the middle (a label reads best beside the middle of its line), by half a pixel on the
    // side not preferred, and by each pixel its letters stand less than `kClear` pixels nearer to
    // their own line than to another. A label more than `kNoLeader` pixels off gets a leader line.
    constexpr double kReach = 30, kPerPixelAlong = 0.05, kNoLeader = 6, kClear = 12;
    const LabelLayout::Line& own = m_layout.lines.at(size_t(q.line));
    const double w = q.shape.size.width(), h = q.shape.size.height(), middle = pathLength(own.path) / 2;
    const QRectF around = own.path.boundingRect().adjusted(-w - kReach, -h - kReach, kReach, kReach);
    std::vector<std::pair<double, QRectF>> places;
    for (double y = std::floor(around.top()); y <= around.bottom(); ++y)
        for (double x = std::floor(around.left()); x <= around.right(); ++x) {
            const QRectF rect(x, y, w, h);
            if (!m_bounds.contains(rect)) continue;
            const QRectF ink = q.shape.ink.translated(x, y);
            if (distance(m_lineBounds[size_t(q.line)], ink) - own.width / 2 > kReach) continue;
            const double mine = distance(own.path, ink);
            if (mine - own.width / 2 > kReach) continue;
            const auto [at, walked] = nearestOnPath(own.path, rect.center());
            double cost = mine + kPerPixelAlong * std::abs(walked - middle);
            if ((rect.center().x() < at.x()) == (q.preferRight > 0)) cost += 0.5;
            // Its letters stand clearly nearer its own line than any line named otherwise: by that
            // line's width, measured to the lines' middles, as a label beside a point's marker
            // stands nearer to it than to another marker by that marker's diameter.
            bool clear = true;
            for (size_t k = 0; k < m_layout.lines.size(); ++k) {
                if (m_lineNames[k] == q.text || distance(m_lineBounds[k], ink) >= mine + kClear) continue;
                const double other = distance(m_layout.lines[k].path, ink);
                clear = clear && other >= mine + m_layout.lines[k].width + 0.25;
                cost += std::max(0.0, mine + kClear - other);
            }
            if (clear || !nearestOwn) places.push_back({cost, rect});
        }
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [cost, rect] : places) {
        const QPointF at = nearestOnPath(own.path, rect.center()).first;
        const QLineF leader =
            distance(own.path, rect) - own.width / 2 > kNoLeader ? leaderLine(at, rect) : QLineF();
        if (free(rect, q.shape.ink.translated(rect.topLeft()), leader, at, false, q.line))
            return Placed{rect, leader, at};
    }
    return std::nullopt;
}

std::vector<LabelPlacer::Placed> LabelPlacer::placeAll() {
    std::vector<std::optional<Placed>> placed(m_requests.size());
    m_taken = m_fixed;
    m_leaders = m_fixedLeaders;
    auto take = [&](size_t i, const Placed& p) {
        placed[i] = p;
        m_taken.push_back(p.box.adjusted(-1, -1, 1, 1));
        if (!p.leader.isNull()) m_leaders.push_back(p.leader);
    };
    // First the labels of lines, which have room only where their own line is clearly the
    // nearest, then every label that has room beside its point, nearer to it than to any other
    // point ...
    for (bool lines : {true, false})
        for (size_t i = 0; i < m_requests.size(); ++i) {
            const Request& q = m_requests[i];
            if ((q.line >= 0) != lines) continue;
            if (const auto p = lines ? alongLine(q, true) : beside(q)) take(i, *p);
        }
    // ... then the others where the points crowd, on a leader line that tells which point the
    // label names: off the picture's lines if there is room within 40 pixels, else within 100
    // pixels. A label that finds no room at all stands beside its point regardless.
    for (size_t i = 0; i < m_requests.size(); ++i) {
        if (placed[i]) continue;
        const Request& q = m_requests[i];
        auto p = q.line >= 0 ? alongLine(q, false) : standOff(q, 40, true);
        if (!p && q.line < 0) p = standOff(q, 100, false);
        if (!p) {
            QRectF rect(QPointF(q.point.x() + 4, q.point.y() - q.shape.size.height() / 2), q.shape.size);
            if (rect.right() > m_bounds.right()) rect.moveRight(q.point.x() - 4);
            p = Placed{rect, QLineF()};
        }
        take(i, *p);
    }
    std::vector<Placed> out;
    for (size_t i = 0; i < m_requests.size(); ++i) {
        const Request& q = m_requests[i];
        out.push_back(*placed[i]);
        if (q.line >= 0) m_layout.lines[size_t(q.line)].label = int(m_layout.labels.size());
        addLabel(q.text, placed[i]->box, q.shape.ink.translated(placed[i]->box.topLeft()),
                 placed[i]->point.value_or(q.point), placed[i]->leader);
    }
    m_requests.clear();
    return out;
}

void drawLabel(QPainter& p, const LabelPlacer::Placed& placed, const QString& text, const QFont& f,
               const QColor& colour, const QPen& leaderPen, double inset) {
    if (!placed.leader.isNull()) {
        p.setPen(leaderPen);
        p.drawLine(placed.leader);
    }
    drawHaloText(p, labelBaseline(placed.box, f, inset), text, f, colour);
}

} // namespace content
