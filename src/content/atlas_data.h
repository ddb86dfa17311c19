#pragma once
// The points of the atlas as the seed tables give them: names and texts from points.csv and
// ear_points.csv, their place on the figure from placement.csv and ear_placement.csv.
#include "content/body_model.h"

#include <QColor>
#include <QString>
#include <vector>

namespace content {

struct Meridian {
    QString code;   // "LU"
    int number = 0; // 1 to 14, the chart files' numbering
    QString title;  // "Lung Meridian of Hand-Taiyin"
    QColor colour;
};
// The fourteen meridians in chart-file order.
const std::vector<Meridian>& meridians();
const Meridian* meridianByCode(const QString& code);

struct AtlasPoint {
    QString code;     // "LU1", "EX12"
    QString meridian; // "LU" .. "RN", "EX"
    int number = 0;
    QString pinyin;
    QStringList roles; // "jing-well", "yuan-source", ...
    QString location, function;
    View view = View::Front;
    QPointF model; // centimetres in the view
    bool isExtra() const { return meridian == QLatin1String("EX"); }
    // The name under which its picture and help topic are kept: "EX-12" for EX12.
    QString pictureCode() const;
};

struct EarPoint {
    QString code, name, location;
    QPointF model; // units of the ear drawing
};

struct Atlas {
    std::vector<AtlasPoint> points; // seed order: the fourteen meridians, then the extra points
    std::vector<EarPoint> earPoints;
    const AtlasPoint* point(const QString& code) const;
    std::vector<const AtlasPoint*> ofMeridian(const QString& meridian) const;
};

// Reads the seed folder; throws AppError when a point has no place or two, a place names no
// point, a frame is unknown or a place falls outside the drawn figure.
Atlas loadAtlas(const QString& seedDir);

} // namespace content
