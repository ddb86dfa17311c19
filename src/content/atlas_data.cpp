/*
 * Builds the atlas in memory from four CSV tables and answers lookups on it. loadAtlas() indexes
 * the placement rows by code, walks the point rows, joins each to its place and has the body model
 * turn that place into view coordinates; the ear tables go through a similar join with plain
 * coordinates. Any mismatch throws, so a caller receives a fully cross-checked atlas or none. The
 * lookups scan linearly and hand out pointers into the vectors of the atlas, which must outlive
 * them and stay unchanged meanwhile.
 */
#include "content/atlas_data.h"

#include "content/ear_chart.h"
#include "platform/app_error.h"
#include "stores/seed_tables.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace content {

// Built on the first call and kept for the life of the program, so the pointers that
// meridianByCode() returns stay valid.
const std::vector<Meridian>& meridians() {
    static const std::vector<Meridian> list = {
        {"LU", 1, "Lung Meridian of Hand-Taiyin", QColor(0x4f, 0x6d, 0x8f)},
        {"LI", 2, "Large Intestine Meridian of Hand-Yangming", QColor(0x2f, 0x7f, 0x9f)},
        {"ST", 3, "Stomach Meridian of Foot-Yangming", QColor(0xb5, 0x7a, 0x00)},
        {"SP", 4, "Spleen Meridian of Foot-Taiyin", QColor(0x9a, 0x6a, 0x10)},
        {"HT", 5, "Heart Meridian of Hand-Shaoyin", QColor(0xc0, 0x20, 0x30)},
        {"SI", 6, "Small Intestine Meridian of Hand-Taiyang", QColor(0xd0, 0x50, 0x20)},
        {"BL", 7, "Bladder Meridian of Foot-Taiyang", QColor(0x20, 0x4a, 0xb0)},
        {"KI", 8, "Kidney Meridian of Foot-Shaoyin", QColor(0x30, 0x30, 0x90)},
        {"PC", 9, "Pericardium Meridian of Hand-Jueyin", QColor(0xb0, 0x28, 0x70)},
        {"SJ", 10, "Sanjiao Meridian of Hand-Shaoyang", QColor(0xc8, 0x40, 0x50)},
        {"GB", 11, "Gallbladder Meridian of Foot-Shaoyang", QColor(0x2a, 0x8a, 0x3a)},
        {"LR", 12, "Liver Meridian of Foot-Jueyin", QColor(0x1d, 0x6d, 0x4d)},
        {"DU", 13, "Du Meridian", QColor(0x70, 0x40, 0xa0)},
        {"RN", 14, "Ren Meridian", QColor(0x80, 0x30, 0x90)},
    };
    return list;
}

// Null for a code outside the list. The extra points carry "EX", which is not in it, so their
// meridian has no entry here.
const Meridian* meridianByCode(const QString& code) {
    for (const Meridian& m : meridians())
        if (m.code == code) return &m;
    return nullptr;
}

// Goes by the prefix of the code, whereas isExtra() goes by the meridian field; the two agree as
// long as the seed rows do.
QString AtlasPoint::pictureCode() const {
    return code.startsWith(QLatin1String("EX")) ? QStringLiteral("EX-") + code.mid(2) : code;
}

const AtlasPoint* Atlas::point(const QString& code) const {
    for (const AtlasPoint& p : points)
        if (p.code == code) return &p;
    return nullptr;
}

// Keeps the seed order; an unknown meridian gives an empty vector.
std::vector<const AtlasPoint*> Atlas::ofMeridian(const QString& meridian) const {
    std::vector<const AtlasPoint*> out;
    for (const AtlasPoint& p : points)
        if (p.meridian == meridian) out.push_back(&p);
    return out;
}

namespace {
AppError seedError(const QString& text) {
    return AppError(5, QStringLiteral("Atlas"), text);
}

// An empty cell counts as no number and throws too; `where` names the table and the point for the
// message.
double number(const QString& text, const QString& where) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) throw seedError(QStringLiteral("%1: \"%2\" is not a number").arg(where, text));
    return v;
}
} // namespace

Atlas loadAtlas(const QString& seedDir) {
    const QDir dir(seedDir);
    Atlas atlas;
    const SeedTables::Table points = SeedTables::readCsv(dir.filePath(QStringLiteral("points.csv")));
    const SeedTables::Table places = SeedTables::readCsv(dir.filePath(QStringLiteral("placement.csv")));
    // Holds pointers to the rows of `places`, so that table must stay alive and unchanged until
    // the joins below are done.
    QHash<QString, const QStringList*> placeOf;
    for (const QStringList& r : places.rows) {
        const QString code = places.field(r, "code");
        // Tested before the insert, because QHash::insert() would silently replace the first
        // place.
        if (placeOf.contains(code)) throw seedError(QStringLiteral("placement.csv places %1 twice").arg(code));
        placeOf.insert(code, &r);
    }
    QSet<QString> seen;
    QStringList outside;
    for (const QStringList& r : points.rows) {
        AtlasPoint p;
        p.code = points.field(r, "code");
        p.meridian = points.field(r, "meridian");
        p.number = points.field(r, "number").toInt();
        p.pinyin = points.field(r, "pinyin");
        // Skipping empty parts makes an empty cell an empty list instead of one blank role.
        p.roles = points.field(r, "roles").split(QLatin1Char(';'), Qt::SkipEmptyParts);
        p.location = points.field(r, "location");
        p.function = points.field(r, "function");
        if (seen.contains(p.code)) throw seedError(QStringLiteral("points.csv names %1 twice").arg(p.code));
        seen.insert(p.code);
        // A missing key yields a null pointer, which is how an unplaced point is noticed.
        const QStringList* place = placeOf.value(p.code);
        if (!place) throw seedError(QStringLiteral("placement.csv does not place %1").arg(p.code));
        const QString where = QStringLiteral("placement.csv, %1").arg(p.code);
        if (!viewByName(places.field(*place, "view"), &p.view))
            throw seedError(QStringLiteral("%1: unknown view \"%2\"").arg(where, places.field(*place, "view")));
        const QString frame = places.field(*place, "frame");
        double v = 0;
        // In the "back" frame the v column holds a spinal level such as T3, which becomes the
        // running level 10; in the other frames it is a plain number.
        if (frame == QLatin1String("back")) {
            if (!parseSpinalLevel(places.field(*place, "v"), &v))
                throw seedError(QStringLiteral("%1: \"%2\" is not a spinal level").arg(where, places.field(*place, "v")));
        } else {
            v = number(places.field(*place, "v"), where);
        }
        p.model = placeInView(p.view, frame, number(places.field(*place, "u"), where), v);
        // Misplaced points are gathered and reported together after the loop, so one run lists
        // them all. The test uses the silhouette alone: the arm drawn over the side view is an
        // overlay and does not count as inside.
        if (!figure(p.view).silhouette.contains(p.model))
            outside << QStringLiteral("%1 (%2 view at %3, %4)")
                           .arg(p.code, viewName(p.view))
                           .arg(p.model.x(), 0, 'f', 2)
                           .arg(p.model.y(), 0, 'f', 2);
        atlas.points.push_back(p);
    }
    if (!outside.isEmpty())
        throw seedError(QStringLiteral("Outside the drawn figure: %1").arg(outside.join(QStringLiteral("; "))));
    // The reverse check: the loop above proves that each point has a place, this one that each
    // place has a point.
    for (auto it = placeOf.begin(); it != placeOf.end(); ++it)
        if (!seen.contains(it.key())) throw seedError(QStringLiteral("placement.csv places %1, which points.csv does not name").arg(it.key()));

    const SeedTables::Table ear = SeedTables::readCsv(dir.filePath(QStringLiteral("ear_points.csv")));
    const SeedTables::Table earPlaces = SeedTables::readCsv(dir.filePath(QStringLiteral("ear_placement.csv")));
    QHash<QString, QPointF> earPlace;
    for (const QStringList& r : earPlaces.rows) {
        const QString code = earPlaces.field(r, "code");
        if (earPlace.contains(code)) throw seedError(QStringLiteral("ear_placement.csv places %1 twice").arg(code));
        const QString where = QStringLiteral("ear_placement.csv, %1").arg(code);
        earPlace.insert(code, QPointF(number(earPlaces.field(r, "x"), where), number(earPlaces.field(r, "y"), where)));
    }
    QSet<QString> earSeen;
    for (const QStringList& r : ear.rows) {
        EarPoint e{ear.field(r, "code"), ear.field(r, "name"), ear.field(r, "location"), {}};
        if (earSeen.contains(e.code)) throw seedError(QStringLiteral("ear_points.csv names %1 twice").arg(e.code));
        earSeen.insert(e.code);
        if (!earPlace.contains(e.code)) throw seedError(QStringLiteral("ear_placement.csv does not place %1").arg(e.code));
        e.model = earPlace.value(e.code);
        // Unlike the body points, the first ear point outside the outline ends the load.
        if (!earOutline().contains(e.model))
            throw seedError(QStringLiteral("%1 lies outside the drawn auricle").arg(e.code));
        atlas.earPoints.push_back(e);
    }
    for (auto it = earPlace.begin(); it != earPlace.end(); ++it)
        if (!earSeen.contains(it.key()))
            throw seedError(QStringLiteral("ear_placement.csv places %1, which ear_points.csv does not name").arg(it.key()));
    return atlas;
}

} // namespace content
