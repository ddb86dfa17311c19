// The atlas content as a program folder gets it: every point placed on its pictures, the chart
// files and pick lists naming only points the knowledge base holds, a picture, a sound and a help
// topic for every body point, and the same bytes from the same seeds.
#include "atlas/chart_files.h"
#include "atlas/chart_points.h"
#include "content/atlas_data.h"
#include "content/charts.h"
#include "content/drawing.h"
#include "content/ear_chart.h"
#include "content/extra_channels.h"
#include "content/point_sounds.h"
#include "content/scalp.h"
#include "content/text_files.h"
#include "platform/app_error.h"
#include "platform/sqlite/database.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtEndian>

namespace {

QString codeOf(const QString& entry) {
    return entry.section(u' ', 0, 0);
}

QImage decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QImage fileImage(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? decode(f.readAll()) : QImage();
}

QPoint position(const QString& text) {
    const QStringList xy = text.split(u',');
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint(-1, -1);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether `hits` holds at some point of `line`, the points a tenth of a pixel apart.
bool along(const QLineF& line, const std::function<bool(const QPointF&)>& hits) {
    const int steps = std::max(1, int(line.length() * 10));
    for (int k = 0; k <= steps; ++k)
        if (hits(line.pointAt(double(k) / steps))) return true;
    return false;
}

// The distance from a box, or a point, to the middle of a line drawn through `path`.
double distanceToPath(const QRectF& box, const QPolygonF& path) {
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype k = 1; k < path.size(); ++k)
        along(QLineF(path[k - 1], path[k]), [&](const QPointF& p) {
            nearest = std::min(nearest, content::distance(box, p));
            return false;
        });
    return nearest;
}
double distanceToPath(const QPointF& point, const QPolygonF& path) {
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype k = 1; k < path.size(); ++k) {
        const QPointF a = path[k - 1], d = path[k] - a;
        const double length2 = QPointF::dotProduct(d, d);
        const double t =
            length2 > 0 ? std::clamp(QPointF::dotProduct(point - a, d) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, QLineF(point, a + t * d).length());
    }
    return nearest;
}

// The findings of labelCollisions about the lines a picture shows and its legend.
QStringList lineCollisions(const content::LabelLayout& layout) {
    QStringList found;
    const auto& labels = layout.labels;
    const auto& lines = layout.lines;
    auto name = [&](const content::LabelLayout::Line& l) {
        return l.label >= 0 ? labels.at(size_t(l.label)).text
                            : QStringLiteral("at (%1, %2)").arg(l.path.front().x()).arg(l.path.front().y());
    };
    for (const auto& l : lines) {
        if (l.label < 0) continue;
        const auto& label = labels.at(size_t(l.label));
        const double mine = distanceToPath(label.ink, l.path);
        for (const auto& other : lines)
            if (name(other) != label.text && distanceToPath(label.ink, other.path) < mine + other.width)
                found << label.text + " stands not clearly nearer its own line than the line " + name(other);
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& a = labels[i];
        double own = 0;
        for (const auto& m : layout.markers)
            if (m.centre == a.point) own = m.radius;
        for (const auto& l : lines) {
            if (distanceToPath(a.ink, l.path) < l.width / 2)
                found << "the line " + name(l) + " runs over " + a.text;
            if (a.leader.isNull() || l.label == int(i)) continue;
            if (along(a.leader, [&](const QPointF& p) {
                    return QLineF(p, a.point).length() >= own && distanceToPath(p, l.path) < l.width / 2;
                }))
                found << "the line of " + a.text + " runs over the line " + name(l);
        }
    }
    for (const auto& entry : layout.legend) {
        if (!entry.colour.isValid()) continue;
        const QString what = entry.lines.join(", ");
        bool drawn = false;
        for (const auto& l : lines) {
            const bool named = entry.lines.contains(name(l));
            drawn = drawn || named;
            if (named && l.colour != entry.colour)
                found << "the legend gives " + name(l) + " the colour " + entry.colour.name() +
                             ", the picture draws it in " + l.colour.name();
            if (!named && l.colour == entry.colour)
                found << "the legend's colour of " + what + " is the colour the picture draws " + name(l) +
                             " in";
        }
        if (!drawn) found << "the legend shows a colour for " + what + ", which the picture does not draw";
    }
    found.removeDuplicates();
    return found;
}

// Where a picture's labels and markers get in each other's way or mislead the reader:
// - a label's box over another label's box or over the marker of a point it does not name;
// - a leader line, from the outline of its point's marker on, through another label's box or over
//   another point's marker (the line is followed in steps of a tenth of a pixel);
// - a label whose own marker is not clearly the nearest to its letters: another marker less than
//   that other marker's diameter (twice its radius) farther from them than its own marker, each
//   measured from the nearest point of the letters' box to the marker's centre, unless a leader
//   line joins it to its point and shows, at least 8 pixels of it outside the marker (a shorter
//   line reads as a tick on the marker, not as a line to the label; a label whose point has no
//   marker, such as a panel's title, names no point);
// - two markers that overlap, their centres nearer than the sum of their radii (markers that only
//   touch each show whole), where one of them is the marker of a point the picture names: the
//   markers no label names (the small dots of points named in another panel, the body chart's
//   dots of every point) are the picture's background and may crowd each other;
// - a marker not whole inside the panel or picture it is drawn in (a panel's frame, one pixel
//   wide on its edge, then covers at most the marker's outline);
// - a line the picture shows (a scalp line) whose label's letters are not clearly the nearest to
//   it: another line, named otherwise, less than that other line's width farther from them than
//   their own line, each measured from the nearest point of the letters' box to the line's middle;
// - a line drawn over a label's letters, or a leader line that runs over a line the picture shows
//   other than the one its label names (a point's label names none), from the outline of its
//   point's marker on;
// - a legend entry whose colour is not the colour of every line it names, or is the colour of a
//   line it does not name, or that shows a colour for lines the picture does not draw.
QStringList labelCollisions(const content::LabelLayout& layout) {
    QStringList found;
    // A marker is named by the label of its point, where it has one, and by its place.
    auto where = [&](const QPointF& p) {
        QString name = QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
        for (const auto& l : layout.labels)
            if (l.point == p) name = l.text + " " + name;
        return name;
    };
    auto onMarker = [](const QRectF& box, const content::LabelLayout::Marker& m) {
        const QPointF nearest(std::clamp(m.centre.x(), box.left(), box.right()),
                              std::clamp(m.centre.y(), box.top(), box.bottom()));
        return QLineF(nearest, m.centre).length() < m.radius;
    };
    const auto& labels = layout.labels;
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& a = labels[i];
        for (size_t j = 0; j < labels.size(); ++j) {
            const auto& b = labels[j];
            if (j > i && a.box.intersects(b.box)) found << a.text + " covers " + b.text;
            if (j != i && !a.leader.isNull() &&
                along(a.leader, [&](const QPointF& p) { return b.box.contains(p); }))
                found << "the line of " + a.text + " crosses " + b.text;
        }
        double own = 0;
        for (const auto& m : layout.markers)
            if (m.centre == a.point) own = m.radius;
        for (const auto& m : layout.markers) {
            if (m.centre == a.point) continue;
            if (onMarker(a.box, m)) found << a.text + " covers the marker at " + where(m.centre);
            if (!a.leader.isNull() && along(a.leader, [&](const QPointF& p) {
                    return QLineF(p, a.point).length() >= own && QLineF(p, m.centre).length() < m.radius;
                }))
                found << "the line of " + a.text + " crosses the marker at " + where(m.centre);
        }
        if (own == 0 || (!a.leader.isNull() && a.leader.length() - own >= 8)) continue;
        const double mine = content::distance(a.ink, a.point);
        for (const auto& m : layout.markers)
            if (m.centre != a.point && content::distance(a.ink, m.centre) < mine + 2 * m.radius)
                found << a.text + " stands not clearly nearer its own marker than the marker at " +
                             where(m.centre);
    }
    const auto& markers = layout.markers;
    auto named = [&](const content::LabelLayout::Marker& m) {
        return std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.point == m.centre; });
    };
    for (size_t i = 0; i < markers.size(); ++i) {
        const auto& m = markers[i];
        const QRectF square(m.centre - QPointF(m.radius, m.radius), QSizeF(2 * m.radius, 2 * m.radius));
        if (!m.area.contains(square))
            found << "the marker at " + where(m.centre) + " is cut by the edge of its panel";
        for (size_t j = i + 1; j < markers.size(); ++j)
            if ((named(m) || named(markers[j])) &&
                QLineF(m.centre, markers[j].centre).length() < m.radius + markers[j].radius)
                found << "the markers at " + where(m.centre) + " and " + where(markers[j].centre) +
                             " overlap";
    }
    found << lineCollisions(layout);
    return found;
}

} // namespace

class TestAtlasContent : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_folder;
    db::Database m_kb, m_images, m_pictures;

    QString file(const QString& name) const { return m_folder->file(name); }

  private slots:
    void initTestCase() {
        m_folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{.sampleKnowledgeBase = true});
        m_kb.open(file("basicdat.MDB"), db::Database::Mode::ReadOnly);
        m_images.open(file("idat.mdb"), db::Database::Mode::ReadOnly);
        m_pictures.open(file("pdat.mdb"), db::Database::Mode::ReadOnly);
        content::loadFonts();
    }

    void everyMeridianHasItsPoints_data() {
        QTest::addColumn<QString>("meridian");
        QTest::addColumn<int>("count");
        const std::pair<const char*, int> counts[] = {{"LU", 11}, {"LI", 20}, {"ST", 45}, {"SP", 21}, {"HT", 9},
                                                      {"SI", 19}, {"BL", 67}, {"KI", 27}, {"PC", 9},  {"SJ", 23},
                                                      {"GB", 44}, {"LR", 14}, {"DU", 28}, {"RN", 24}};
        for (const auto& c : counts) QTest::newRow(c.first) << QString(c.first) << c.second;
    }
    void everyMeridianHasItsPoints() {
        QFETCH(QString, meridian);
        QFETCH(int, count);
        const auto rows = m_kb.rows("SELECT \"1\" FROM xwxc");
        int n = 0;
        QSet<int> numbers;
        for (const auto& r : rows) {
            const QString code = r[0].toString();
            static const QRegularExpression re("^([A-Z]+)(\\d+)$");
            const auto m = re.match(code);
            QVERIFY2(m.hasMatch(), qPrintable(code));
            if (m.captured(1) == meridian) {
                ++n;
                numbers.insert(m.captured(2).toInt());
            }
        }
        QCOMPARE(n, count);
        for (int i = 1; i <= count; ++i) QVERIFY2(numbers.contains(i), qPrintable(meridian + QString::number(i)));
        // The meridian's chart file lists the same points in the same order.
        const content::Meridian* m = content::meridianByCode(meridian);
        const QStringList items = ChartFiles::readPointList(
            file(ChartFiles::meridianPointListName(m->number)), ChartFiles::PointCodes::Body);
        QCOMPARE(items.size(), count + 1);
        for (int i = 1; i <= count; ++i) QCOMPARE(codeOf(items[i]), meridian + QString::number(i));
    }

    void codesAreUniqueAndBodyPointsAre361() {
        QCOMPARE(m_kb.scalar("SELECT count(*) FROM xwxc WHERE \"1\" NOT LIKE 'EX%'").toInt(), 361);
        QVERIFY(m_kb.scalar("SELECT count(*) FROM xwxc WHERE \"1\" LIKE 'EX%'").toInt() >= 20);
        for (const char* sql : {"SELECT count(*) - count(DISTINCT \"1\") FROM xwxc",
                                "SELECT count(*) - count(DISTINCT \"2\") FROM earpoints",
                                "SELECT count(*) - count(DISTINCT \"2\") FROM xwtc",
                                "SELECT count(*) FROM xwxc x JOIN earpoints e ON e.\"2\" = x.\"1\""})
            QVERIFY2(m_kb.scalar(sql).toInt() == 0, sql);
        QVERIFY(m_kb.scalar("SELECT count(*) FROM earpoints").toInt() >= 40);
        QCOMPARE(m_kb.scalar("SELECT count(*) FROM earpoints WHERE \"2\" NOT LIKE '%MA%'").toInt(), 0);
    }

    // Every position lies inside its picture, in xwxc (cft.bmp), earpoints (earp.bmp) and xwtc (the
    // stored chart it names).
    void everyPositionLiesInsideItsPicture() {
        const QImage body = fileImage(file("cft.bmp")), ear = fileImage(file("earp.bmp"));
        QVERIFY(!body.isNull());
        QVERIFY(!ear.isNull());
        for (const auto& r : m_kb.rows("SELECT \"1\", \"4\" FROM xwxc")) {
            const QPoint p = position(r[1].toString());
            QVERIFY2(body.rect().adjusted(1, 1, -1, -1).contains(p), qPrintable(r[0].toString() + " " + r[1].toString()));
        }
        for (const auto& r : m_kb.rows("SELECT \"2\", \"3\" FROM earpoints")) {
            const QPoint p = position(r[1].toString());
            QVERIFY2(ear.rect().adjusted(1, 1, -1, -1).contains(p), qPrintable(r[0].toString() + " " + r[1].toString()));
        }
        QHash<QString, QImage> charts;
        for (const auto& r : m_kb.rows("SELECT \"1\", \"2\", \"3\", \"4\" FROM xwtc")) {
            QVERIFY2(!r[0].toString().isEmpty(), qPrintable(r[1].toString()));
            const QString picture = r[2].toString() + ".jpg";
            if (!charts.contains(picture))
                charts.insert(picture, decode(m_images.scalar("SELECT Image FROM images WHERE Name = ?1", {picture}).toBlob()));
            QVERIFY2(!charts.value(picture).isNull(), qPrintable(picture));
            QVERIFY2(charts.value(picture).rect().adjusted(1, 1, -1, -1).contains(position(r[3].toString())),
                     qPrintable(r[1].toString()));
        }
        QCOMPARE(m_kb.scalar("SELECT count(*) FROM xwtc").toInt(), m_kb.scalar("SELECT count(*) FROM xwxc").toInt());
    }

    // One source: a chart file's point i stands where xwtc places that point, and the ear chart's
    // where earpoints places it.
    void chartFilesAndTablesAgree() {
        for (const content::Meridian& m : content::meridians()) {
            const QStringList names = ChartFiles::readPointList(
                file(ChartFiles::meridianPointListName(m.number)), ChartFiles::PointCodes::Body, 200);
            const QStringList xy = ChartFiles::readItems(file(ChartFiles::meridianCoordinateName(m.number)));
            QCOMPARE(xy.size(), 2 * (names.size() - 1));
            // The chart window takes the pair.
            QCOMPARE(ReadChartPoints(m_folder->path(), ChartFiles::meridianCoordinateName(m.number),
                                     ChartFiles::meridianPointListName(m.number),
                                     ChartFiles::PointCodes::Body)
                         .count(),
                     names.size() - 1);
            for (int i = 1; i < names.size(); ++i) {
                const QString where = m_kb.scalar("SELECT \"4\" FROM xwtc WHERE \"2\" = ?1 AND \"3\" = ?2",
                                                  {codeOf(names[i]), QStringLiteral("M%1").arg(m.number)})
                                          .toString();
                QCOMPARE(xy[2 * i - 2] + "," + xy[2 * i - 1], where);
            }
        }
        const QStringList names =
            ChartFiles::readPointList(file("ear.PNT"), ChartFiles::PointCodes::Ear, 200);
        const QStringList xy = ChartFiles::readItems(file("ear.Dat"));
        QCOMPARE(xy.size(), 2 * (names.size() - 1));
        QCOMPARE(ReadChartPoints(m_folder->path(), "ear.Dat", "ear.PNT", ChartFiles::PointCodes::Ear).count(),
                 names.size() - 1);
        QCOMPARE(names.size() - 1, m_kb.scalar("SELECT count(*) FROM earpoints").toInt());
        for (int i = 1; i < names.size(); ++i)
            QCOMPARE(xy[2 * i - 2] + "," + xy[2 * i - 1],
                     m_kb.scalar("SELECT \"3\" FROM earpoints WHERE \"2\" = ?1", {codeOf(names[i])}).toString());
    }

    void pickListsNameKnownPoints_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("capacity");
        QTest::newRow("all points") << "mpoint.pnt" << 361 << 370;
        QTest::newRow("extra points") << "extrap.pnt" << -1 << 370;
        QTest::newRow("five shu") << "fiveshu.pnt" << 60 << 60;
        QTest::newRow("yuan") << "yuan.pnt" << 12 << 60;
        QTest::newRow("luo") << "luo.pnt" << 15 << 60;
        QTest::newRow("xi") << "xi.pnt" << 16 << 60;
        QTest::newRow("confluent") << "jiao.pnt" << 8 << 60;
        QTest::newRow("lower he-sea") << "he.pnt" << 6 << 60;
    }
    void pickListsNameKnownPoints() {
        QFETCH(QString, fileName);
        QFETCH(int, entries);
        QFETCH(int, capacity);
        const QStringList items =
            ChartFiles::readPointList(file(fileName), ChartFiles::PointCodes::Body, capacity);
        QVERIFY(!items.isEmpty());
        if (entries < 0) entries = m_kb.scalar("SELECT count(*) FROM xwxc WHERE \"1\" LIKE 'EX%'").toInt();
        QCOMPARE(items.size() - 1, entries);
        QVERIFY(items.size() - 1 <= capacity);
        for (int i = 1; i < items.size(); ++i) {
            QVERIFY2(items[i].contains(u' '), qPrintable(items[i]));
            QVERIFY2(!m_kb.scalar("SELECT \"1\" FROM xwxc WHERE \"1\" = ?1", {codeOf(items[i])}).isNull(),
                     qPrintable(items[i]));
        }
    }

    // A name with a comma is written as one quoted item and read back whole.
    void aNameWithACommaStaysOneItem() {
        const QByteArray bytes = readFile(file("mpoint.pnt"));
        const QStringList items = ChartFiles::parseItems(QString::fromUtf8(bytes), "mpoint.pnt");
        int withComma = 0;
        for (const QString& item : items)
            if (item.contains(u',')) {
                ++withComma;
                QVERIFY2(bytes.contains("\"" + item.toUtf8() + "\"\r\n"), qPrintable(item));
            }
        QVERIFY(withComma > 0);
        QCOMPARE(content::chartItem("SJ18 Chimai, Qimai"), QString("\"SJ18 Chimai, Qimai\""));
        QCOMPARE(content::chartItem(" leading"), QString("\" leading\""));
        QCOMPARE(content::chartItem("say \"hi\""), QString("say 'hi'"));
        QCOMPARE(ChartFiles::parseItems(QString::fromUtf8(content::pointListFile("Head", {"A1 a, b", "B2 c"})), "list"),
                 QStringList({"Head", "A1 a, b", "B2 c"}));
    }

    // Every body and extra point has its picture (EX1 as EX-1.gif), its sound and its help topic.
    void everyPointHasPictureSoundAndHelp() {
        const QString help = QString::fromUtf8(readFile(file("h.hlp")));
        QSet<QString> anchors;
        static const QRegularExpression re("<a name=\"([^\"]+)\"");
        for (auto it = re.globalMatch(help); it.hasNext();) anchors.insert(it.next().captured(1));
        for (const auto& r : m_kb.rows("SELECT \"1\" FROM xwxc")) {
            const QString code = r[0].toString();
            const QString key = code.startsWith("EX") ? "EX-" + code.mid(2) : code;
            const QImage picture = decode(m_pictures.scalar("SELECT Imagep FROM imagesP WHERE Name = ?1", {key + ".gif"}).toBlob());
            QVERIFY2(!picture.isNull(), qPrintable(key + ".gif"));
            const QByteArray wave = readFile(file("wav/" + code + ".wav"));
            QVERIFY2(wave.startsWith("RIFF") && wave.mid(8, 4) == "WAVE", qPrintable(code));
            // Not silence: some sample is loud.
            const qsizetype data = wave.indexOf("data") + 8;
            int loudest = 0;
            for (qsizetype i = data; i + 1 < wave.size(); i += 2)
                loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(wave.constData() + i))));
            QVERIFY2(loudest > 1000, qPrintable(code));
            QVERIFY2(anchors.contains(key), qPrintable(key));
        }
        for (const content::Meridian& m : content::meridians()) QVERIFY(anchors.contains(m.code + "course"));
        // Ear points by their code from "MA", without its "-", and by their number in ear.PNT.
        const QStringList ear = ChartFiles::readPointList(file("ear.PNT"), ChartFiles::PointCodes::Ear, 200);
        for (int i = 1; i < ear.size(); ++i) {
            const QString code = codeOf(ear[i]);
            QVERIFY2(anchors.contains(code.mid(code.indexOf("MA"))), qPrintable(code));
            QVERIFY2(anchors.contains(QString(code).remove(u'-')), qPrintable(code));
            QVERIFY2(anchors.contains(QStringLiteral("MA%1").arg(i)), qPrintable(code));
        }
    }

    void storedAndFilePicturesDecode() {
        QStringList names;
        for (int n = 1; n <= 14; ++n) names << QStringLiteral("M%1.JPG").arg(n);
        for (int n = 1; n <= 7; ++n) names << QStringLiteral("head%1.jpg").arg(n);
        names << "ex.jpg";
        for (const QString& name : names)
            QVERIFY2(!decode(m_images.scalar("SELECT Image FROM images WHERE Name = ?1", {name}).toBlob()).isNull(),
                     qPrintable(name));
        for (const char* name : {"cft.bmp", "earp.bmp", "wav.bmp", "wav1.bmp"})
            QVERIFY2(!fileImage(file(name)).isNull(), name);
        QVERIFY(fileImage(file("wav.bmp")) != fileImage(file("wav1.bmp")));
    }

    // The label placer puts a label beside its point, with no leader line that shows, only where
    // it stands clearly nearer to that point's marker than to any other marker: the checker finds
    // nothing in what it placed.
    void placedLabelsStandNearestTheirOwnMarker_data() {
        QTest::addColumn<QPointF>("own");
        QTest::addColumn<QPointF>("other");
        QTest::addColumn<bool>("otherLabelled");
        // A point just below the panel's top edge, with the next point 8 pixels below it: there is
        // no room straight beside the upper point, and half a pixel decides below it.
        QTest::newRow("point at the top edge") << QPointF(50, 9) << QPointF(50, 17) << true;
        // The small dot of a point named in another panel, just below the place beside the point.
        QTest::newRow("dot of a point named elsewhere") << QPointF(50, 50) << QPointF(56, 60) << false;
        // The next point 13 pixels below: straight beside the upper point its letters stand only a
        // little nearer to it than to the lower one.
        QTest::newRow("next point close below") << QPointF(50, 50) << QPointF(50, 63) << true;
    }
    void placedLabelsStandNearestTheirOwnMarker() {
        QFETCH(QPointF, own);
        QFETCH(QPointF, other);
        QFETCH(bool, otherLabelled);
        content::LabelPlacer placer(QRectF(0, 0, 200, 100), 3);
        const QFont f = content::font(11, true);
        placer.addMarker(own, 3.9);
        placer.addPoint(own);
        placer.addMarker(other, otherLabelled ? 3.9 : 2.6);
        placer.request("ST44", own, content::LabelPlacer::labelShape(f, "ST44"), 1);
        if (otherLabelled) {
            placer.addPoint(other);
            placer.request("ST45", other, content::LabelPlacer::labelShape(f, "ST45"), 1);
        }
        placer.placeAll();
        const QStringList found = labelCollisions(placer.layout());
        QVERIFY2(found.isEmpty(), qPrintable(found.join("\n")));
    }

    // The label placer puts the label of a line the picture shows where its letters stand clearly
    // nearer to that line than to any other, no line runs over a label and no leader line over
    // another line: the checker finds nothing in what it placed, and every line has its label.
    void placedLineLabelsStandNearestTheirOwnLine_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QLineF>>("lines");
        QTest::addColumn<QList<QPointF>>("points");
        // Short lines side by side, closer than a label is wide (the lines of the forehead).
        QTest::newRow("lines closer than a label is wide") << QStringList{"MS1", "MS2", "MS2", "MS3", "MS3"}
                                                           << QList<QLineF>{{150, 60, 150, 120},
                                                                            {185, 58, 185, 118},
                                                                            {115, 58, 115, 118},
                                                                            {225, 55, 225, 115},
                                                                            {75, 55, 75, 115}}
                                                           << QList<QPointF>{};
        // Three lines side by side, ending level, the middle one between two named points (the lines
        // of the occiput): its label has room only at an end, beside a point's label.
        QTest::newRow("middle line between named points")
            << QStringList{"MS12", "MS13", "MS13"}
            << QList<QLineF>{{150, 60, 150, 150}, {178, 60, 178, 150}, {122, 60, 122, 150}}
            << QList<QPointF>{{150, 60}, {150, 150}};
        // Three lines side by side, 30 pixels apart, their ends a little apart (the stimulation
        // areas of the forehead).
        QTest::newRow("ends a little apart")
            << QStringList{"Stomach", "Thorax", "Genital"}
            << QList<QLineF>{{150, 60, 150, 100}, {120, 56, 120, 96}, {180, 70, 180, 110}}
            << QList<QPointF>{};
    }
    void placedLineLabelsStandNearestTheirOwnLine() {
        QFETCH(QStringList, names);
        QFETCH(QList<QLineF>, lines);
        QFETCH(QList<QPointF>, points);
        content::LabelPlacer placer(QRectF(0, 0, 300, 200), 4);
        const QFont f = content::font(11, true);
        std::vector<int> drawn;
        for (const QLineF& l : lines)
            drawn.push_back(placer.addBarrier(QPolygonF({l.p1(), l.p2()}), 4.5, Qt::red));
        for (qsizetype k = 0; k < points.size(); ++k) {
            const QString name = QStringLiteral("P%1").arg(k + 1);
            placer.addMarker(points[k], 3.3);
            placer.addPoint(points[k]);
            placer.request(name, points[k], content::LabelPlacer::labelShape(content::font(11), name), 1);
        }
        for (qsizetype k = 0; k < names.size(); ++k)
            placer.requestFor(names[k], drawn[size_t(k)], content::LabelPlacer::labelShape(f, names[k]),
                              lines[k].x1() >= 150 ? 1 : -1);
        placer.placeAll();
        for (const auto& l : placer.layout().lines)
            QVERIFY(l.label >= 0);
        const QStringList found = labelCollisions(placer.layout());
        QVERIFY2(found.isEmpty(), qPrintable(found.join("\n")));
    }

    // No label of a drawn chart covers another label or the marker of another point, no leader
    // line runs over them, every label reads as its own point's or line's, no line runs over a
    // label, no marker of a named point overlaps another marker, every marker shows whole and the
    // legend gives the lines their colours: every meridian chart, the extra points,
    // the body chart, the ear chart, the scalp and extra-channel pictures and the picture of every
    // point.
    void labelsKeepClearOfLabelsAndMarkers_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("index");
        for (const content::ChartPlan& plan : content::meridianChartPlans())
            QTest::newRow(qPrintable(plan.name))
                << "meridian" << int(&plan - &content::meridianChartPlans()[0]);
        QTest::newRow("ex.jpg") << "extra" << 0;
        QTest::newRow("cft.bmp") << "body" << 0;
        QTest::newRow("earp.bmp") << "ear" << 0;
        for (int n = 1; n <= content::kScalpPictureCount; ++n)
            QTest::addRow("head%d.jpg", n) << "scalp" << n;
        for (int n = 1; n <= 6; ++n)
            QTest::addRow("x%d.jpg", n) << "channel" << n - 1;
        QTest::newRow("point pictures") << "points" << 0;
    }
    void labelsKeepClearOfLabelsAndMarkers() {
        QFETCH(QString, kind);
        QFETCH(int, index);
        static const content::Atlas atlas = content::loadAtlas(programFolderSource() + "/seed");
        std::vector<std::pair<QString, content::LabelLayout>> pictures;
        if (kind == "meridian") {
            pictures.push_back(
                {{}, content::renderChart(content::meridianChartPlans()[size_t(index)], atlas).labels});
        } else if (kind == "extra") {
            pictures.push_back({{}, content::renderChart(content::extraChartPlan(), atlas).labels});
        } else if (kind == "body") {
            pictures.push_back({{}, content::renderChart(content::bodyChartPlan(), atlas).labels});
        } else if (kind == "ear") {
            pictures.push_back({{}, content::renderEarChart(atlas).labels});
        } else if (kind == "scalp") {
            content::LabelLayout layout;
            content::renderScalpPicture(index, atlas, &layout);
            pictures.push_back({{}, layout});
        } else if (kind == "channel") {
            std::vector<content::LabelLayout> layouts;
            content::renderExtraChannelPictures(atlas, &layouts);
            pictures.push_back({{}, layouts.at(size_t(index))});
        } else {
            for (const content::AtlasPoint& point : atlas.points) {
                content::LabelLayout layout;
                content::renderPointPicture(point, atlas, &layout);
                pictures.push_back({point.code + ": ", layout});
            }
        }
        QStringList found;
        for (const auto& [name, layout] : pictures) {
            QVERIFY(!layout.labels.empty());
            for (const QString& collision : labelCollisions(layout))
                found << name + collision;
        }
        // A failed check's message is cut short: every finding is printed too.
        for (const QString& f : found)
            qWarning("%s", qPrintable(f));
        QVERIFY2(found.isEmpty(), qPrintable(found.join("\n")));
    }

    // Drawn again from the same seeds, the pictures, files and sounds come out byte for byte as
    // the build made them.
    void theSameSeedsGiveTheSameBytes() {
        const content::Atlas atlas = content::loadAtlas(programFolderSource() + "/seed");
        const QDir built(atlasContentDir());
        QCOMPARE(content::pngBytes(content::renderChart(content::bodyChartPlan(), atlas).image),
                 readFile(built.filePath("files/cft.bmp")));
        const content::ChartPlan& bladder = content::meridianChartPlans()[6];
        QCOMPARE(content::pngBytes(content::renderChart(bladder, atlas).image), readFile(built.filePath("idat/M7.JPG")));
        QCOMPARE(content::pngBytes(content::renderEarChart(atlas).image), readFile(built.filePath("files/earp.bmp")));
        QCOMPARE(content::pngBytes(content::renderScalpPicture(4, atlas)), readFile(built.filePath("idat/head4.jpg")));
        QCOMPARE(content::pngBytes(content::renderPointPicture(*atlas.point("EX12"), atlas)),
                 readFile(built.filePath("pdat/EX-12.gif")));
        QCOMPARE(content::pointHelp(atlas), readFile(built.filePath("files/h.hlp")));
        // espeak-ng gives the same bytes for the same names spoken in the same order, which is
        // how the generator speaks them; a name spoken after others may end a few samples later.
        content::PointSpeaker speaker;
        for (const char* code : {"LU1", "DU26", "GB20"}) {
            const QByteArray wave = speaker.wave(atlas.point(code)->pinyin);
            const qsizetype built = readFile(atlasContentDir() + QStringLiteral("/files/wav/%1.wav").arg(code)).size();
            QVERIFY2(std::abs(wave.size() - built) < wave.size() / 50, code);
        }
    }

    // A seed that does not place a point, places one twice or outside the figure, or names an
    // unknown frame stops the generator with a message that names the point.
    void inconsistentSeedsAreRefused_data() {
        QTest::addColumn<QByteArray>("placement");
        QTest::addColumn<QString>("message");
        QTest::newRow("not placed") << QByteArray("code,view,frame,u,v\n") << "does not place LU1";
        QTest::newRow("twice") << QByteArray("code,view,frame,u,v\nLU1,front,trunk,5.9,2.6\nLU1,front,trunk,5.9,2.6\n")
                               << "places LU1 twice";
        QTest::newRow("outside") << QByteArray("code,view,frame,u,v\nLU1,front,xy,60,2\n") << "LU1 (front view";
        QTest::newRow("unknown frame") << QByteArray("code,view,frame,u,v\nLU1,front,elbow,1,2\n") << "no frame \"elbow\"";
        QTest::newRow("unknown view") << QByteArray("code,view,frame,u,v\nLU1,top,xy,1,2\n") << "unknown view";
        QTest::newRow("bad spine") << QByteArray("code,view,frame,u,v\nLU1,back,back,1,T13\n") << "not a spinal level";
        QTest::newRow("no such point") << QByteArray("code,view,frame,u,v\nLU1,front,trunk,5.9,2.6\nLU99,front,trunk,5,2\n")
                                       << "LU99, which points.csv does not name";
    }
    void inconsistentSeedsAreRefused() {
        QFETCH(QByteArray, placement);
        QFETCH(QString, message);
        QTemporaryDir dir;
        auto write = [&](const char* name, const QByteArray& bytes) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("points.csv", "code,meridian,number,pinyin,roles,location,function\nLU1,LU,1,Zhongfu,front-mu,,\n");
        write("ear_points.csv", "code,name,location\n");
        write("ear_placement.csv", "code,x,y\n");
        write("placement.csv", placement);
        try {
            content::loadAtlas(dir.path());
            QFAIL("accepted");
        } catch (const AppError& e) {
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
    }

    void spinalLevels_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("level");
        QTest::newRow("C7") << "C7" << true << 7.0;
        QTest::newRow("T1") << "T1" << true << 8.0;
        QTest::newRow("T3.5") << "T3.5" << true << 10.5;
        QTest::newRow("L5") << "L5" << true << 24.0;
        QTest::newRow("S4") << "S4" << true << 28.0;
        QTest::newRow("number") << "29.5" << true << 29.5;
        QTest::newRow("T13") << "T13" << false << 0.0;
        QTest::newRow("C0") << "C0" << false << 0.0;
        QTest::newRow("word") << "sacrum" << false << 0.0;
    }
    void spinalLevels() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, level);
        double v = 0;
        QCOMPARE(content::parseSpinalLevel(text, &v), ok);
        if (ok) QCOMPARE(v, level);
    }
};

QTEST_MAIN(TestAtlasContent)
#include "test_atlas_content.moc"
