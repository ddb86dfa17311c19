#pragma once
// The chart files of the program folder: point lists ("M1.PNT" to "M14.PNT", "ear.PNT" and the
// pick lists such as "mpoint.pnt") and coordinate files ("M1.Dat" to "M14.Dat", "ear.Dat").
//
// Both are sequences of the items of sequential input (platform/system/sequential_input.h), read
// more strictly:
//   - a quoted item runs to the next double quote, which stands on the same line; after it only
//     blanks may stand before the next comma or the line end;
//   - a line holding nothing but blanks holds no item; a line with k commas holds k + 1 items;
//   - a byte-order mark in front of the first item is not part of it.
// A point list holds a header (item 0) and one entry per point: the point's code, a blank and its
// name ("LU1 Zhongfu"). A coordinate file holds x1, y1, x2, y2, ... in pixels of the chart
// picture.
//
// The readers take a file whole or refuse it whole: a file that is missing, is not UTF-8 text,
// breaks the item syntax, or holds an item that is not what its place asks for is refused with an
// AppError whose description tells the practitioner which file (by its path) and what is wrong
// with it. Nothing of a refused file is kept.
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

// The refusal of a chart file: `what` names the file and says what is wrong with it, and the
// practitioner is told how to get the chart files back.
AppError chartFileRefusal(long number, const QString& what);

// The codes a point list's entries begin with.
enum class PointCodes {
    Body, // a meridian's code or "EX" followed by the point's number: "LU1", "BL67", "EX12"
    Ear,  // letters, digits and "-" holding "MA": "MA-HX1"
};
bool isPointCode(const QString& code, PointCodes codes);

// A point list: item 0 the header, items 1 to N the entries, each a code of `codes`, a blank and
// a name. `lastIndex` is the highest index the reader keeps (200 for a chart, 370 or 60 for the
// pick lists); a file with more items is refused, as is an empty one. A negative `lastIndex`
// keeps every item.
QStringList readPointList(const QString& path, PointCodes codes, int lastIndex = -1);

// A chart holds at most this many points, numbered from 1.
inline constexpr int kMaxChartPoints = 100;

// Point i (1 to count) lies at x[i], y[i] in twips; index 0 holds no point.
struct ChartCoordinates {
    std::array<qint16, kMaxChartPoints + 1> x{};
    std::array<qint16, kMaxChartPoints + 1> y{};
    int count = 0;
};

// A coordinate item in twips: a number of pixels (blanks around it allowed), not negative, times
// 15, halves to the even neighbour. Nothing when the item is not such a number or the twips do not
// fit 16 bits.
std::optional<qint16> coordinateTwips(const QString& item);

// A coordinate file: every item a number of pixels, not negative, that fits 16 bits once
// converted to twips (times 15, halves to the even neighbour). A file with no points, an odd
// number of items or more than kMaxChartPoints points is refused.
ChartCoordinates readCoordinates(const QString& path);

// File names of meridian n (1 LU to 14 RN), without blanks or leading zeros.
QString meridianPointListName(int n);
QString meridianCoordinateName(int n);

// The path of a chart file in `folder`, its name matched without regard to case.
QString chartFilePath(const QString& folder, const QString& name);

// The message of a window whose chart data is missing or refused (OK only, no title): the fixed
// text, then each fault's description on its own.
QString MeridianDataMissingMessage(const QStringList& faults);

} // namespace ChartFiles
