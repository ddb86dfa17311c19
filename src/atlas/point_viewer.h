#pragma once
// Plain rules of the point viewer: which ticked row Next moves to, which points show on the ear
// chart, and the names under which a point's picture and help topic are found.
#include <QString>

class PrescriptionPointGrid;

// The row Next shows after `current`: the first row below it whose mark is exactly "**", else the
// first such row from the top (Next goes round); 0 when no row is ticked.
int NextTickedRow(const PrescriptionPointGrid& grid, int current);

// Next shows a code holding "MA" on the ear chart, any other on its own chart.
bool ShownAsEarPoint(const QString& code);

// The code under which a point's picture and help topic are stored: an extra point's "EX" followed
// by "-" ("EX1" is "EX-1"); any other code as it stands.
QString StoredPointCode(const QString& code);

// The help key of an ear point shown by the viewer: the code with its first "-" taken out, from
// its first "MA" on ("MA-HX1" is asked for as "MAHX1", "R-MA-TF4" as "MA-TF4").
QString ViewerEarHelpKey(const QString& code);

// The point picture of a code in the point-picture store: code & ".gif", an extra point's "EX"
// followed by "-" ("EX1" is "EX-1.gif").
QString PointPictureName(const QString& code);

// The picture of a body point's chart in the picture store: its base name & ".jpg".
QString PointChartPictureName(const QString& baseName);
