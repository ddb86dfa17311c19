#include "shell/case_backup.h"

#include "platform/sqlite/database.h"
#include "stores/case_history.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CaseBackup {

namespace {
DisketteFormat g_format;
std::function<bool(Step)> g_faultHook;

quint32 bigEndian(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// Makes a rename durable: the folder's entry is written out too.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool syncFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return ::fsync(f.handle()) == 0;
}

// Writes the whole of `in` to `out` in blocks.
bool pump(QFile& in, QIODevice& out, Step step, const DisketteFormat& f) {
    if (faultAt(step)) return false;
    qint64 left = in.size();
    while (left > 0) {
        const QByteArray block = in.read(std::min(left, f.blockSize));
        if (block.isEmpty() || out.write(block) != block.size()) return false;
        left -= block.size();
    }
    return true;
}
} // namespace

const DisketteFormat& disketteFormat() {
    return g_format;
}

void setDisketteFormat(const DisketteFormat& format) {
    g_format = format;
}

bool needsVolumes(qint64 size, const DisketteFormat& f) {
    return size > f.volumeSize;
}

QList<qint64> volumeSizes(qint64 size, const DisketteFormat& f) {
    if (!needsVolumes(size, f)) return {size};
    QList<qint64> sizes(size / f.volumeSize, f.volumeSize);
    sizes << size % f.volumeSize;
    return sizes;
}

QList<qint64> transferBlocks(qint64 bytes, const DisketteFormat& f) {
    QList<qint64> blocks(bytes / f.blockSize, f.blockSize);
    if (bytes % f.blockSize) blocks << bytes % f.blockSize;
    return blocks;
}

QString volumeName(const QString& first, int k) {
    if (k <= 1) return first;
    const qsizetype slash = first.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = first.lastIndexOf(QLatin1Char('.'));
    // A dot at the start of the file name, or in the folder, is no extension.
    const QString stem = dot > slash + 1 ? first.left(dot) : first;
    return stem + QLatin1Char('.') + QString::number(k);
}

qint64 recordedDatabaseSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16))) return -1;
    const quint32 rawPageSize = bigEndian(header, 16, 2);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const qint64 pages = bigEndian(header, 28, 4);
    // The page count is valid only when it was written by the same change as the counter.
    const bool valid = pages > 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    return valid ? pageSize * pages : -1;
}

bool isCaseDatabase(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0 || !db::Database::looksLikeSqlite(path)) return false;
    const qint64 recorded = recordedDatabaseSize(path);
    if (recorded != -1 && recorded != info.size()) return false; // cut short, or more than a database
    try {
        db::Database file;
        file.open(path, db::Database::Mode::ReadOnly);
        return file.scalar(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok") &&
               file.hasTable(QStringLiteral("Patients")) && file.hasTable(QStringLiteral("SecRec"));
    } catch (const AppError&) {
        return false;
    }
}

bool startsVolumeSet(const QString& path, const DisketteFormat& f) {
    return QFileInfo(path).size() == f.volumeSize && recordedDatabaseSize(path) != f.volumeSize;
}

void setFaultHook(std::function<bool(Step)> hook) {
    g_faultHook = std::move(hook);
}

bool faultAt(Step step) {
    return g_faultHook && g_faultHook(step);
}

bool snapshot(db::Database& from, const QString& to) {
    QFile::remove(to);
    if (!from.isOpen() || faultAt(Step::SafetyCopy)) return false;
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(to).constData(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", from.handle(), "main");
        if (!b) {
            rc = sqlite3_errcode(dest);
        } else {
            rc = sqlite3_backup_step(b, -1);
            const int finished = sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (sqlite3_close(dest) != SQLITE_OK) rc = SQLITE_ERROR;
    if (rc == SQLITE_OK && syncFile(to)) return true;
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-journal"));
    return false;
}

bool copyFile(const QString& from, const QString& to, Step step, const DisketteFormat& f) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool ok = pump(in, out, step, f) && out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    if (!ok) QFile::remove(to);
    return ok;
}

bool copyFileAtomically(const QString& from, const QString& to, Step step, const DisketteFormat& f) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // An unfinished QSaveFile removes its temporary file.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) return false;
    return pump(in, out, step, f) && out.commit();
}

bool readBlocks(QFile& in, qint64 bytes, QList<QByteArray>& blocks, Step step, const DisketteFormat& f) {
    blocks.clear();
    if (faultAt(step)) return false;
    for (qint64 size : transferBlocks(bytes, f)) {
        blocks << in.read(size);
        if (blocks.back().size() != size) return false;
    }
    return true;
}

bool writeBlocks(QFile& out, const QList<QByteArray>& blocks, Step step) {
    if (faultAt(step)) return false;
    for (const QByteArray& b : blocks)
        if (out.write(b) != b.size()) return false;
    return out.flush() && ::fsync(out.handle()) == 0;
}

bool openFile(QFile& file, QIODevice::OpenMode mode, Step step) {
    return !faultAt(step) && file.open(mode);
}

bool replaceFile(const QString& from, const QString& to, Step step) {
    if (faultAt(step) || !syncFile(from)) return false;
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

bool openCaseDatabase(CaseHistory& cases, const QString& path) {
    if (faultAt(Step::OpenDatabase)) return false;
    try {
        cases.open(path);
        if (!cases.db().hasTable(QStringLiteral("SecRec"))) throw AppError(0, kErrorSource, QString());
        cases.patientCount();
        return true;
    } catch (const AppError&) {
        cases.close();
        return false;
    }
}

FileStamp stamp(const QString& path) {
    FileStamp s;
    s.path = path;
    const QFileInfo info(path);
    struct stat st {};
    if (!info.exists() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return s;
    s.size = info.size();
    s.modified = info.lastModified();
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    return s;
}

void removeIfUnchanged(const FileStamp& s) {
    if (s.size < 0) return;
    const FileStamp now = stamp(s.path);
    if (now.size == s.size && now.modified == s.modified && now.device == s.device && now.inode == s.inode)
        QFile::remove(s.path);
}

} // namespace CaseBackup
