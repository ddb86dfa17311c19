#pragma once
// The points of a chart window (the meridian charts and the ear chart): each point's position
// from the chart's coordinate file and its entry ("LU1 Zhongfu") from its point-list file, entry
// i belonging to point i. The list item of point i, and which point the pointer is on.
#include "atlas/chart_files.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

struct ChartPoints {
    ChartFiles::ChartCoordinates at; // point i (1 to count) at x[i], y[i], in twips
    QStringList names;               // 0 the point list's header, i the entry of point i

    int count() const { return at.count; }
    QPoint position(int i) const;
    // The positions of points 1 to count, point i at index i - 1.
    QList<QPoint> positions() const;
    // The entry of point i; empty for a point the point list does not reach.
    QString entry(int i) const;
    QString header() const { return entry(0); }
};

// The highest entry index a chart keeps: a point list of more than 200 entries is refused.
inline constexpr int kChartLastEntry = 200;

// Reads a chart from the program folder, its file names matched without regard to case, the
// entries holding `codes`. A file that is missing or refused, or a point list that does not name
// as many points as the coordinate file places, fails the whole read (AppError), so nothing of an
// earlier chart and nothing half-read is ever shown.
ChartPoints ReadChartPoints(const QString& folder, const QString& coordinateFile,
                            const QString& pointListFile, ChartFiles::PointCodes codes);

// The number (1 to count) of the first or the last point within reach of the pointer (less than
// 50 twips away on both axes); 0 when none is.
int FirstPointInReach(const ChartPoints& points, const QPoint& pointer);
int LastPointInReach(const ChartPoints& points, const QPoint& pointer);

// List item of point i: its number, two blanks and its entry ("7  LU7 Lieque").
QString ChartListItem(int i, const QString& entry);
