/*
 * Works out the next ticked row and the names of stored items; StoredPointCode settles the stored
 * form of a code first, and the point picture and ear help names are built on its result.
 */
#include "atlas/point_viewer.h"

#include "prescription/point_grid.h"

int NextTickedRow(const PrescriptionPointGrid& grid, int current) {
    for (int r = std::max(current + 1, 0); r < grid.Rows(); ++r)
        if (grid.mark(r) == PrescriptionPointGrid::kMark) return r;
    // This pass reaches the current row again, so a lone ticked row is followed by itself.
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.mark(r) == PrescriptionPointGrid::kMark) return r;
    return 0;
}

bool ShownAsEarPoint(const QString& code) {
    return code.contains(QLatin1String("MA"));
}

QString StoredPointCode(const QString& code) {
    if (code.startsWith(QLatin1String("EX"))) return QStringLiteral("EX-") + code.mid(2);
    return code;
}

QString ViewerEarHelpKey(const QString& code) {
    QString key = StoredPointCode(code);
    // For "EX1" this takes out the dash that StoredPointCode has just put in.
    const qsizetype dash = key.indexOf(QLatin1Char('-'));
    if (dash >= 0) key.remove(dash, 1);
    const qsizetype ma = key.indexOf(QLatin1String("MA"));
    return ma >= 0 ? key.mid(ma) : key;
}

QString PointPictureName(const QString& code) {
    return StoredPointCode(code) + QStringLiteral(".gif");
}

QString PointChartPictureName(const QString& baseName) {
    return baseName + QStringLiteral(".jpg");
}
