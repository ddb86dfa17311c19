#include "atlas/chart_points.h"

#include "atlas/chart_geometry.h"

QPoint ChartPoints::position(int i) const {
    if (i < 0 || i > ChartFiles::kMaxChartPoints) return {};
    return {at.x[size_t(i)], at.y[size_t(i)]};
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
    for (int i = 1; i <= points.count(); ++i)
        if (HitsMarker(points.position(i), pointer)) return i;
    return 0;
}

int LastPointInReach(const ChartPoints& points, const QPoint& pointer) {
    for (int i = points.count(); i >= 1; --i)
        if (HitsMarker(points.position(i), pointer)) return i;
    return 0;
}

QString ChartListItem(int i, const QString& entry) {
    return QString::number(i) + QStringLiteral("  ") + entry;
}
