#pragma once
// The text files of the atlas: the chart files M1.PNT-M14.PNT with M1.Dat-M14.Dat, ear.PNT with
// ear.Dat, the pick lists and the point help h.hlp.
#include "content/atlas_data.h"
#include "content/charts.h"

#include <QByteArray>
#include <QPoint>
#include <QStringList>

namespace content {

// One item of a chart file: quoted when it holds a comma or starts with a blank (a double quote
// in the text becomes a single one, since an item cannot hold it).
QString chartItem(const QString& text);
// A point-list file: the header and one entry per line, CR LF line ends.
QByteArray pointListFile(const QString& header, const QStringList& entries);
// A coordinate file: "x,y" of each point on its own line.
QByteArray coordinateFile(const std::vector<QPoint>& points);

// The entry of a body point in a list: code, blank, Pin Yin name.
QString pointEntry(const AtlasPoint& point);

struct PickList {
    QString fileName, header;
    QStringList entries;
};
// mpoint.pnt, extrap.pnt, fiveshu.pnt, yuan.pnt, luo.pnt, xi.pnt, jiao.pnt, he.pnt.
std::vector<PickList> pickLists(const Atlas& atlas);

// The help file: a topic per body point (its code), per extra point ("EX-" and the number), per
// ear point (its code from "MA", that code without its "-", and "MA" and its number in ear.PNT)
// and per meridian course (the meridian's code and "course").
QByteArray pointHelp(const Atlas& atlas);

} // namespace content
