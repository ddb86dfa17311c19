#include "atlas/chart_points.h"

#include "atlas/chart_geometry.h"

QPoint ChartPoints::position(int i) const {
    if (i < 0 || i > ChartFiles::kMaxChartPoints) return {};
    return {at.x[size_t(i)], at.y[size_t(i)]};
}

QList<QPoint> ChartPoints::positions() const {
    QList<QPoint> all;
    all.reserve(count());
    for (int i = 1; i <= count(); ++i)
        all << position(i);
    return all;
}

QString ChartPoints::entry(int i) const {
    return i >= 0 && i < names.size() ? names[i] : QString();
}

ChartPoints ReadChartPoints(const QString& folder, const QString& coordinateFile,
                            const QString& pointListFile) {
    ChartPoints p;
    p.at = ChartFiles::readCoordinates(ChartFiles::chartFilePath(folder, coordinateFile));
    p.names = ChartFiles::readPointList(ChartFiles::chartFilePath(folder, pointListFile), kChartLastEntry);
    return p;
}

int FirstPointInReach(const ChartPoints& points, const QPoint& pointer) {
    return FirstHitMarker(points.positions(), pointer) + 1;
}

int LastPointInReach(const ChartPoints& points, const QPoint& pointer) {
    return LastHitMarker(points.positions(), pointer) + 1;
}

QString ChartListItem(int i, const QString& entry) {
    return QString::number(i) + QStringLiteral("  ") + entry;
}
