/*
 * Builds a program folder step by step, adding what is absent and leaving existing databases and
 * settings files alone. assemble drives the work: for the entries of databases() it gets a loader
 * from sampleFill and passes it with the scripts to createDatabase, which builds under a temporary
 * name. The ini files and the program's own folders follow, and the generated files come last if
 * there are any. Whether idat.mdb was there before has to be noted ahead of the database step,
 * because the last copy depends on it.
 */
#include "stores/program_folder.h"

#include "platform/sqlite/database.h"
#include "stores/atlas_content.h"
#include "stores/picture_stores.h"
#include "stores/seed_tables.h"
#include "stores/store_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ProgramFolder {

// The list is static so that the returned reference, and the array behind it, stay valid for the
// whole run.
const std::initializer_list<DbScript>& databases() {
    static const std::initializer_list<DbScript> list = {
        {StoreFiles::KnowledgeBase, QStringLiteral("basicdat.sql")},
        {StoreFiles::CaseHistory, QStringLiteral("his_case.sql")},
        {StoreFiles::Practice, QStringLiteral("manainv.sql")},
        {StoreFiles::ImageStore, QStringLiteral("idat.sql")},
        {StoreFiles::PictureStore, QStringLiteral("pdat.sql")},
    };
    return list;
}

// The file is opened without text translation, so carriage returns stay in the result; readCsv
// copes with them itself.
QString readTextFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw FileErrors::fileNotFound(path);
    return QString::fromUtf8(f.readAll());
}

bool createDatabase(const QString& dbPath, const QString& schemaFile, const QString& dataFile,
                    const std::function<void(db::Database&)>& fill) {
    if (QFileInfo::exists(dbPath)) return false;
    // Both scripts are read before anything is created, so a missing script throws without leaving
    // a partial database.
    const QString schema = readTextFile(schemaFile);
    const QString data = dataFile.isEmpty() ? QString() : readTextFile(dataFile);
    const QString partial = dbPath + QStringLiteral(".new");
    // An interrupted run can leave this file behind; the schema would then run against tables that
    // already exist.
    QFile::remove(partial);
    {
        // The block ends the database's life before the rename, since Windows does not rename a
        // file that is still open.
        db::Database d;
        d.open(partial, db::Database::Mode::Create);
        db::Transaction t(d);
        d.execScript(schema);
        // The fill needs the tables of the schema, and the data script runs after it, so its
        // statements can build on the filled rows. An exception from any of these steps leaves the
        // partial file, which the next call removes.
        if (fill) fill(d);
        if (!data.isEmpty()) d.execScript(data);
        t.commit();
    }
    // Appears under its name only when complete.
    if (!QFile::rename(partial, dbPath)) {
        QFile::remove(partial);
        throw FileErrors::accessError(dbPath);
    }
    return true;
}

// Only picks the loader; the work happens when createDatabase calls it. The lambdas therefore
// capture their paths by value, as the local variables here are gone by then.
std::function<void(db::Database&)> sampleFill(const QString& dbFileName, const QString& sourceDir,
                                              const QString& generated) {
    const QDir source(sourceDir);
    const QString seeds = source.filePath(QStringLiteral("seed"));
    const QDir gen(generated);
    if (dbFileName == StoreFiles::KnowledgeBase)
        return [seeds, gen, generated](db::Database& kb) {
            if (QFileInfo::exists(seeds)) SeedTables::load(kb, seeds);
            if (!generated.isEmpty()) AtlasContent::loadKnowledgeBase(kb, gen.filePath(QStringLiteral("kb")));
        };
    // The knowledge base is dealt with before this test because its seed tables load even without
    // generated content; the picture stores have nothing else to load. An empty function tells
    // createDatabase to skip the fill.
    if (generated.isEmpty()) return {};
    if (dbFileName == StoreFiles::ImageStore)
        return [gen](db::Database& d) {
            AtlasContent::loadPictures(d, AtlasContent::Store::Images, gen.filePath(QStringLiteral("idat")));
        };
    if (dbFileName == StoreFiles::PictureStore)
        return [gen](db::Database& d) {
            AtlasContent::loadPictures(d, AtlasContent::Store::PointPictures,
                                       gen.filePath(QStringLiteral("pdat")));
        };
    return {};
}

bool copyFile(const QString& from, const QString& to) {
    QFile in(from), out(to);
    // The source is opened first, so an unreadable source leaves the target untouched instead of
    // truncating it.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = in.readAll();
    return out.write(bytes) == bytes.size();
}

// A failed file does not end the walk: the remaining files are still tried and the failure shows
// in the result.
bool copyFiles(const QString& fromDir, const QString& to, const std::function<bool(const QString&)>& keep) {
    bool ok = true;
    // Absolute, so that each file keeps its place relative to the folder.
    const QString from = QFileInfo(fromDir).absoluteFilePath();
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The source folder's own name is dropped: with "reports" as the source, "reports/a/x.txt"
        // arrives as "a/x.txt" in the target.
        const QString dst = QDir(to).filePath(QDir(from).relativeFilePath(src));
        QDir().mkpath(QFileInfo(dst).path());
        const QFileInfo si(src), di(dst);
        // Both tests must hold to skip a file. An equal size alone would miss an edit that keeps
        // the length, and a newer target of another size, such as one cut short while being
        // copied, is written again.
        if (di.exists() && di.size() == si.size() && di.lastModified() >= si.lastModified()) continue;
        if (di.exists() && keep && keep(QDir(from).relativeFilePath(src))) continue;
        // copyFile stands on the left of &&, so it still runs after an earlier file has failed.
        ok = copyFile(src, dst) && ok;
    }
    return ok;
}

namespace {
// A meridian chart's two files ("M7.Dat" places the points, "M7.PNT" names them) belong to its
// picture "M7.JPG" in idat.mdb and to the positions of the knowledge base's atlas table. A folder
// keeps its databases, so where its stored chart picture is not this build's, the chart files that
// go with that picture stay as they are: replacing them would put the markers beside the points.
std::function<bool(const QString&)> keepsChartFilesOfItsPictures(const QString& imageStore,
                                                                 const QString& generatedPictures) {
    // The pattern is anchored at both ends and matched against the relative path, so it finds
    // chart files directly in the copied folder, not in a subfolder. "m7.dat" matches too and
    // leads to picture "M7.JPG".
    static const QRegularExpression chartFile(QStringLiteral("^M([0-9]+)\\.(Dat|PNT)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return [imageStore, generatedPictures](const QString& file) {
        const QRegularExpressionMatch m = chartFile.match(file);
        if (!m.hasMatch()) return false;
        const QString picture = QStringLiteral("M%1.JPG").arg(m.captured(1));
        QFile built(QDir(generatedPictures).filePath(picture));
        // Without a generated picture there is nothing to compare, so the chart file is replaced
        // as usual.
        if (!built.open(QIODevice::ReadOnly)) return false;
        try {
            // The store is opened anew for each chart file asked about, read-only, so the
            // comparison cannot alter the kept database.
            PictureStore store;
            store.open(imageStore, StoreFiles::ImageStorePassword, kImagesTable,
                       db::Database::Mode::ReadOnly);
            const std::optional<QByteArray> kept = store.image(picture);
            // Byte-for-byte comparison: a stored picture that differs keeps the old chart files,
            // while an equal or absent one lets the new files in.
            return kept && *kept != built.readAll();
        } catch (const AppError&) {
            // A store that cannot be read shows no chart: its files may as well be the new ones.
            return false;
        }
    };
}
} // namespace

void assemble(const QString& sourceDir, const QString& targetDir, const QString& generated) {
    // Absolute paths: the copied files keep their places relative to their source folder.
    const QDir source(QFileInfo(sourceDir).absoluteFilePath());
    const QDir target(QFileInfo(targetDir).absoluteFilePath());
    if (!QDir().mkpath(target.path())) throw FileErrors::accessError(targetDir);
    const QString imageStore = target.filePath(StoreFiles::ImageStore);
    // Has to be asked before the loop below, which creates idat.mdb where it is missing; asked
    // later, it would be true for new folders as well.
    const bool keepsImageStore = QFileInfo::exists(imageStore);
    for (const auto& d : databases()) {
        const QString sample = source.filePath(QStringLiteral("sample/") + d.scriptName);
        const auto fill = sampleFill(d.fileName, source.path(), generated);
        // The result is ignored because false means that the database already existed, which is no
        // failure here. Failures arrive as exceptions.
        createDatabase(target.filePath(d.fileName), source.filePath(QStringLiteral("schema/") + d.scriptName),
                       QFileInfo::exists(sample) ? sample : QString(), fill);
    }
    for (const char* name : {"acudemo.ini", "acup.ini", "herbname.ini"}) {
        const QString dst = target.filePath(QString::fromLatin1(name));
        // QFile::copy refuses to overwrite, so without the check for an existing file a second
        // assembly would end in an error.
        if (!QFileInfo::exists(dst) && !QFile::copy(source.filePath(QStringLiteral("sample/") + name), dst))
            throw FileErrors::accessError(dst);
    }
    for (const char* dir : {"reports", "help", "content"}) {
        const QString from = source.filePath(QString::fromLatin1(dir));
        // A source folder that is absent is passed over, but a file that cannot be copied stops
        // the assembly.
        if (QFileInfo::exists(from) && !copyFiles(from, target.path()))
            throw FileErrors::accessError(target.path());
    }
    if (generated.isEmpty()) return;
    // A store created just now holds this build's pictures, so no chart files need keeping and the
    // empty function lets copyFiles replace whatever is out of date.
    const auto keep =
        keepsImageStore
            ? keepsChartFilesOfItsPictures(imageStore, QDir(generated).filePath(QStringLiteral("idat")))
            : std::function<bool(const QString&)>();
    if (!copyFiles(QDir(generated).filePath(QStringLiteral("files")), target.path(), keep))
        throw FileErrors::accessError(target.path());
}

} // namespace ProgramFolder
