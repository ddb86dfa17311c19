#pragma once
// The chart files of the program folder: point lists ("M1.PNT" to "M14.PNT", "ear.PNT" and the
// pick lists such as "mpoint.pnt") and coordinate files ("M1.Dat" to "M14.Dat", "ear.Dat").
//
// Both are sequences of text items:
//   - an item ends at a comma or at the end of a line (CRLF, LF or CR);
//   - blanks and tabs in front of an item are skipped, and behind an unquoted item dropped;
//   - an item that begins with a double quote runs to the closing quote on the same line and may
//     contain commas; the quotes are not part of it; after the closing quote only blanks may
//     stand before the next comma or the line end;
//   - a line holding nothing but blanks holds no item; a line with k commas holds k + 1 items.
// A point list holds a header (item 0) and one entry per point ("LU1 Zhongfu"); a coordinate
// file holds x1, y1, x2, y2, ... in pixels of the chart picture.
//
// A malformed file is refused as a whole with an AppError that names the file and the line:
// nothing of it is kept, and nothing is read past its end.
#include "platform/app_error.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace ChartFiles {

// Error numbers of a refused file (besides 53, file not found).
enum : long { SubscriptOutOfRange = 9, Overflow = 6, BadFileFormat = 321 };

// The items of a chart file's text. `pathForErrors` names the file in the refusal.
QStringList parseItems(const QString& text, const QString& pathForErrors);

// The file's items; a missing or unreadable file throws "File not found" (53).
QStringList readItems(const QString& path);

// The items of a file up to its first fault: every item of the lines before the line that breaks
// the syntax, and the refusal that names it; no fault when the whole file was read. A missing or
// unreadable file is a fault with no items. For a reader that offers what it could read.
struct ItemsUpToFault {
    QStringList items;
    std::optional<AppError> fault;
};
ItemsUpToFault readItemsUpToFault(const QString& path);

// A point list: item 0 the header, items 1 to N the entries. `lastIndex` is the highest index the
// reader keeps (200 for a chart, 370 or 60 for the pick lists); a file with more items is refused,
// as is a file without even its header. A negative `lastIndex` keeps every item.
QStringList readPointList(const QString& path, int lastIndex = -1);

// A chart holds at most this many points, numbered from 1.
inline constexpr int kMaxChartPoints = 100;

// Point i (1 to count) lies at x[i], y[i] in twips; index 0 holds no point.
struct ChartCoordinates {
    std::array<qint16, kMaxChartPoints + 1> x{};
    std::array<qint16, kMaxChartPoints + 1> y{};
    int count = 0;
};

// A coordinate item in twips: blanks trimmed, the leading number of the text taken (none gives 0),
// times 15, rounded to the even neighbour at a half. A value beyond 16 bits throws Overflow.
qint16 coordinateTwips(const QString& item, const QString& pathForErrors = {});

// A coordinate file; an odd number of items or more than kMaxChartPoints points is refused.
ChartCoordinates readCoordinates(const QString& path);

// File names of meridian n (1 LU to 14 RN), without blanks or leading zeros.
QString meridianPointListName(int n);
QString meridianCoordinateName(int n);

// The path of a chart file in `folder`, its name matched without regard to case.
QString chartFilePath(const QString& folder, const QString& name);

// The message of a window whose chart file is missing or refused (OK only, no title).
QString MeridianDataMissingMessage();

} // namespace ChartFiles
