/*
 * Joins a chart's coordinates and its point names into one value and finds the point under the
 * pointer. ReadChartPoints reads both files and checks them against each other before it returns,
 * and a refusal leaves by exception. Points are numbered from 1, while the marker search counts
 * from 0.
 */
#include "atlas/chart_points.h"

#include "atlas/chart_geometry.h"

#include <QDir>

QPoint ChartPoints::position(int i) const {
    // The limit is the array's, not count(): index 0 and the indexes after the last point give the
    // stored zeros, and an index outside the array gives a null point.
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
                            const QString& pointListFile, ChartFiles::PointCodes codes) {
    const QString coordinatePath = ChartFiles::chartFilePath(folder, coordinateFile);
    const QString pointListPath = ChartFiles::chartFilePath(folder, pointListFile);
    ChartPoints p;
    p.at = ChartFiles::readCoordinates(coordinatePath);
    p.names = ChartFiles::readPointList(pointListPath, codes, kChartLastEntry);
    // Entry i names point i. A list that ends early leaves the points beyond it without a name; one
    // that names more points than the chart places belongs with another coordinate file.
    const int named = int(p.names.size()) - 1;
    // Item 0 is the header, so 21 items name 20 points: 20 or more coordinates are accepted, 19
    // are refused.
    if (named > p.count())
        throw ChartFiles::chartFileRefusal(
            ChartFiles::BadFileFormat,
            QStringLiteral(
                "The point list %1 names %2 points, but the coordinate file %3 places only %4: one "
                "of them is damaged.")
                .arg(QDir::toNativeSeparators(pointListPath))
                .arg(named)
                .arg(QDir::toNativeSeparators(coordinatePath))
                .arg(p.count()));
    return p;
}

int FirstPointInReach(const ChartPoints& points, const QPoint& pointer) {
    // Adding 1 turns a list index into a point number and the -1 of a miss into 0.
    return FirstHitMarker(points.positions(), pointer) + 1;
}

int LastPointInReach(const ChartPoints& points, const QPoint& pointer) {
    return LastHitMarker(points.positions(), pointer) + 1;
}

QString ChartListItem(int i, const QString& entry) {
    return QString::number(i) + QStringLiteral("  ") + entry;
}
