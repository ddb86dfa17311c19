/*
 * Turns the seed tables into the pictures, lists, position tables and sounds of the atlas and
 * writes them below the output folder. The atlas is loaded once, stays constant and is handed to
 * the steps that need it. A chart is rendered once, and the pixels found in that rendering feed
 * the CSV rows and, for the meridian and ear charts, the coordinate file, so picture and positions
 * agree. A failed write throws and ends the run, with the files written until then left in place.
 */
#include "content/generator.h"

#include "content/atlas_data.h"
#include "content/bone_length.h"
#include "content/charts.h"
#include "content/drawing.h"
#include "content/ear_chart.h"
#include "content/extra_channels.h"
#include "content/icons.h"
#include "content/point_sounds.h"
#include "content/pulse_pictures.h"
#include "content/scalp.h"
#include "content/text_files.h"
#include "content/theory_pictures.h"
#include "content/tongue_pictures.h"
#include "controls/thumbnail_face.h"
#include "platform/app_error.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrentMap>

namespace content {

namespace {

// Opening for writing replaces an existing file but does not create its folder, so the folder must
// be there. A short write counts as a failure too.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw AppError(75, QStringLiteral("Atlas"), QStringLiteral("Cannot write %1").arg(path));
}

QString csvField(const QString& s) {
    if (s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')))
        return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return s;
}

// The result holds a comma itself, as in 120,45, so it has to pass through csvField before it goes
// into a table, or x and y would fall into two columns.
QString position(const QPoint& p) {
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

} // namespace

void generateAtlas(const QString& source, const QString& outDir) {
    loadFonts();
    // Loaded before any folder is emptied, so seeds that fail to load throw while the output of an
    // earlier run is still whole.
    const Atlas atlas = loadAtlas(QDir(source).filePath(QStringLiteral("seed")));
    QDir out(outDir);
    for (const char* sub : {"files", "idat", "pdat", "kb"}) {
        QDir d(out.filePath(QString::fromLatin1(sub)));
        // Without this, the picture of a point since dropped from the seeds would stay behind.
        // Other entries of the output folder are left alone.
        if (d.exists() && !d.removeRecursively())
            throw AppError(75, QStringLiteral("Atlas"), QStringLiteral("Cannot empty %1").arg(d.path()));
        if (!out.mkpath(QString::fromLatin1(sub)))
            throw AppError(75, QStringLiteral("Atlas"), QStringLiteral("Cannot create %1").arg(d.path()));
    }
    const QDir files(out.filePath(QStringLiteral("files"))), idat(out.filePath(QStringLiteral("idat"))),
        pdat(out.filePath(QStringLiteral("pdat"))), kb(out.filePath(QStringLiteral("kb")));

    // The body chart gives the knowledge base's positions of every body and extra point.
    const RenderedChart body = renderChart(bodyChartPlan(), atlas);
    writeFile(files.filePath(bodyChartPlan().name), pngBytes(body.image));
    QString xwxc = QStringLiteral("code,position\n");
    for (const ChartPoint& cp : body.points) xwxc += cp.point->code + QLatin1Char(',') + csvField(position(cp.pixel)) + QLatin1Char('\n');
    writeFile(kb.filePath(QStringLiteral("xwxc.csv")), xwxc.toUtf8());

    // Meridian charts with their chart files; the point viewer shows a point on its chart.
    QString xwtc = QStringLiteral("name,code,picture,position\n");
    for (const ChartPlan& plan : meridianChartPlans()) {
        const RenderedChart chart = renderChart(plan, atlas);
        writeFile(idat.filePath(plan.name), pngBytes(chart.image));
        const Meridian* m = meridianByCode(plan.meridian);
        QStringList entries;
        std::vector<QPoint> positions;
        // Entries and positions grow in the same loop, so the entry and the coordinate with the
        // same index belong to the same point.
        for (const ChartPoint& cp : chart.points) {
            entries << pointEntry(*cp.point);
            positions.push_back(cp.pixel);
            xwtc += csvField(cp.point->pinyin) + QLatin1Char(',') + cp.point->code + QStringLiteral(",M") +
                    QString::number(m->number) + QLatin1Char(',') + csvField(position(cp.pixel)) + QLatin1Char('\n');
        }
        writeFile(files.filePath(QStringLiteral("M%1.PNT").arg(m->number)),
                  pointListFile(m->code + QLatin1Char(' ') + m->title, entries));
        writeFile(files.filePath(QStringLiteral("M%1.Dat").arg(m->number)), coordinateFile(positions));
    }
    const RenderedChart extra = renderChart(extraChartPlan(), atlas);
    writeFile(idat.filePath(extraChartPlan().name), pngBytes(extra.image));
    // Extra points share the table with the meridian points under the fixed picture name ex, so
    // the table is written only after this loop.
    for (const ChartPoint& cp : extra.points)
        xwtc += csvField(cp.point->pinyin) + QLatin1Char(',') + cp.point->code + QStringLiteral(",ex,") +
                csvField(position(cp.pixel)) + QLatin1Char('\n');
    writeFile(kb.filePath(QStringLiteral("xwtc.csv")), xwtc.toUtf8());

    // Ear chart, its chart files and the ear points' positions.
    const RenderedEar ear = renderEarChart(atlas);
    writeFile(files.filePath(QStringLiteral("earp.bmp")), pngBytes(ear.image));
    QStringList earEntries;
    QString earCsv = QStringLiteral("code,position\n");
    // Ear positions carry no code; the index alone ties them to their points, so both must keep
    // seed order.
    for (size_t i = 0; i < atlas.earPoints.size(); ++i) {
        const EarPoint& e = atlas.earPoints[i];
        earEntries << e.code + QLatin1Char(' ') + e.name;
        earCsv += e.code + QLatin1Char(',') + csvField(position(ear.positions[i])) + QLatin1Char('\n');
    }
    writeFile(files.filePath(QStringLiteral("ear.PNT")), pointListFile(QStringLiteral("Auricular Points"), earEntries));
    writeFile(files.filePath(QStringLiteral("ear.Dat")), coordinateFile(ear.positions));
    writeFile(kb.filePath(QStringLiteral("earpoints.csv")), earCsv.toUtf8());

    for (int n = 1; n <= kScalpPictureCount; ++n)
        writeFile(idat.filePath(QStringLiteral("head%1.jpg").arg(n)), pngBytes(renderScalpPicture(n, atlas)));
    writeFile(files.filePath(QStringLiteral("wav.bmp")), pngBytes(renderSpeakerIcon(false)));
    writeFile(files.filePath(QStringLiteral("wav1.bmp")), pngBytes(renderSpeakerIcon(true)));
    // The reference windows: tongue, pulse, bone-length and extra-channel pictures are stored, the
    // theory pictures and the thumbnail faces are files of the program folder.
    for (const auto& pictures : {renderTonguePictures(), renderPulsePictures(), renderBoneLengthPictures(),
                                 renderExtraChannelPictures(atlas)})
        for (const NamedPicture& picture : pictures) writeFile(idat.filePath(picture.name), pngBytes(picture.image));
    for (const NamedPicture& picture : renderTheoryPictures()) writeFile(files.filePath(picture.name), pngBytes(picture.image));
    writeFile(files.filePath(QStringLiteral("tongue.bmp")), pngBytes(ThumbnailFace(false)));
    writeFile(files.filePath(QStringLiteral("tongue1.bmp")), pngBytes(ThumbnailFace(true)));
    for (const PickList& list : pickLists(atlas)) writeFile(files.filePath(list.fileName), pointListFile(list.header, list.entries));
    writeFile(files.filePath(QStringLiteral("h.hlp")), pointHelp(atlas));

    // One picture per point; each is drawn on its own, so they are drawn side by side.
    std::vector<const AtlasPoint*> points;
    for (const AtlasPoint& p : atlas.points) points.push_back(&p);
    // The result keeps the order of the input, so pictures[i] belongs to points[i]. The call waits
    // for all the drawing to end; the tasks share one atlas by reference, so drawing must not
    // change it. All encoded pictures are in memory before the first is written.
    const QList<QByteArray> pictures = QtConcurrent::blockingMapped<QList<QByteArray>>(
        points, [&atlas](const AtlasPoint* p) { return pngBytes(renderPointPicture(*p, atlas)); });
    for (size_t i = 0; i < points.size(); ++i)
        writeFile(pdat.filePath(points[i]->pictureCode() + QStringLiteral(".gif")), pictures[qsizetype(i)]);

    // Not among the folders made above, and writeFile would fail without it.
    files.mkpath(QStringLiteral("wav"));
    // Speech runs one point at a time because the engine behind the speaker is shared by the whole
    // process. The constructor throws when the engine or its voice is missing.
    PointSpeaker speaker;
    for (const AtlasPoint& p : atlas.points)
        writeFile(files.filePath(QStringLiteral("wav/") + p.code + QStringLiteral(".wav")), speaker.wave(p.pinyin));
}

} // namespace content
