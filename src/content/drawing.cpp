#include "content/drawing.h"

#include "platform/app_error.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace content {

namespace {
QString g_family;
}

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

void drawHaloText(QPainter& p, const QPointF& at, const QString& text, const QFont& f, const QColor& colour) {
    QPainterPath path;
    path.addText(at, f, text);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(255, 255, 255, 235), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

namespace {
double distance(const QRectF& r, const QPointF& p) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}
} // namespace

void drawPlainText(QPainter& p, const QPointF& at, const QString& text, const QFont& f, const QColor& colour) {
    QPainterPath path;
    path.addText(at, f, text);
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

bool LabelPlacer::free(const QRectF& r, const QPointF& own) const {
    if (!m_bounds.contains(r)) return false;
    for (const QRectF& t : m_taken)
        if (t.intersects(r)) return false;
    const double mine = distance(r, own);
    for (const QPointF& p : m_points)
        if (p != own && distance(r, p) + 0.5 < mine) return false;
    return true;
}

QRectF LabelPlacer::place(const QPointF& pt, const QSizeF& size, double preferRight, bool* leader) {
    const double w = size.width(), h = size.height();
    // Eight directions, starting on the preferred side.
    struct Dir {
        double dx, dy;
    };
    std::vector<Dir> dirs = {{1, 0}, {1, -0.8}, {1, 0.8}, {0, -1}, {0, 1}, {-1, -0.8}, {-1, 0.8}, {-1, 0}};
    if (preferRight < 0)
        for (Dir& d : dirs) d.dx = -d.dx;
    for (double r : {4.0, 9.0, 16.0, 26.0, 38.0}) {
        for (const Dir& d : dirs) {
            QPointF c = pt + QPointF(d.dx * (r + w / 2), d.dy * (r + h / 2));
            const QRectF rect(c.x() - w / 2, c.y() - h / 2, w, h);
            if (free(rect, pt)) {
                *leader = r > 10;
                m_taken.push_back(rect.adjusted(-1, -1, 1, 1));
                return rect;
            }
        }
    }
    *leader = false;
    QRectF rect(pt.x() + 4, pt.y() - h / 2, w, h);
    if (rect.right() > m_bounds.right()) rect.moveRight(pt.x() - 4);
    m_taken.push_back(rect);
    return rect;
}

} // namespace content
