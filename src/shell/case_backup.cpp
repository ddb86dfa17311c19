/*
 * Takes a consistent copy of an open SQLite database, cuts files into diskette-sized volumes,
 * tells what a file or a volume set is, and puts a finished copy over its target by rename. The
 * file steps return false on failure and leave the reason in g_failure, which a caller reads
 * through lastFailure or withReason before a later step clears it. A volume set is planned before
 * its volumes are written, because each companion file lists the sizes and checksums of the whole
 * set. The format, the fault hook and the failure are globals shared by all callers.
 */
#include "shell/case_backup.h"

#include "platform/sqlite/database.h"
#include "platform/system/file_writes.h"
#include "platform/system/paths.h"
#include "platform/system/system.h"
#include "stores/store_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CaseBackup {

namespace {
DisketteFormat g_format;
std::function<int(Step)> g_faultHook;
Failure g_failure;

// readCompanion compares the first line of a companion with this text, so changing it makes the
// companions already on diskettes unreadable.
const QByteArray kCompanionHeader = "Orvane volume set";

// Reads `bytes` bytes from `at`, highest first: 0x10 0x00 gives 4096. The caller makes sure that
// `b` is long enough and asks for at most four bytes. The cast to quint8 keeps a byte above 0x7f
// from being extended with its sign.
quint32 bigEndian(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// Records why a step failed. `reason` is the system's own text; empty when none is known.
bool fail(const QString& path, const QString& reason, bool source = false) {
    // `displaced` is left alone here; openPlain and renameInto set it just before they call this.
    g_failure.source = source;
    g_failure.reason =
        reason.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}

// An error that is not positive, such as Refused, leaves the reason empty.
bool failWithErrno(const QString& path, int error, bool source = false) {
    return fail(path, error > 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString(), source);
}

// QFile forgets the name of a file that it is given by descriptor (the working files held open):
// the name is kept beside it, for the messages.
const char* const kNameProperty = "workingFileName";

QString nameOf(const QFileDevice& file) {
    const QVariant kept = file.property(kNameProperty);
    return kept.isValid() ? kept.toString() : file.fileName();
}

// Opens `file` on the descriptor `fd` of the file at `path`; the file then owns the descriptor.
bool adopt(QFile& file, const QString& path, int fd, QIODevice::OpenMode mode) {
    file.setProperty(kNameProperty, path);
    // When this returns false the descriptor still belongs to the caller: openPlain and copyFile
    // both close it themselves then.
    return file.open(fd, mode, QFileDevice::AutoCloseHandle);
}

bool failWith(const QFileDevice& file, bool source = false) {
    return fail(nameOf(file), file.errorString(), source);
}

// Opens `file` for reading as it stands at its name: never through a link, never a named pipe.
bool openPlain(QFile& file) {
    const QString path = nameOf(file);
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; it is taken off again
    // below, once the file is known to be a plain one.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // O_NOFOLLOW reports a link as ELOOP. That case goes on to the check below, so that a link
    // counts as a displaced file and not as a system error.
    if (fd < 0 && errno != ELOOP) return failWithErrno(path, errno, true);
    struct stat st {};
    // The type is asked of the descriptor and not of the name, so the answer is about the very
    // file that will be read.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        g_failure.displaced = true;
        return fail(path, QStringLiteral("it is not a plain file"), true);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (adopt(file, path, fd, QIODevice::ReadOnly)) return true;
    ::close(fd);
    return failWith(file, true);
}

// Renames the open file `from`, made under its name, over `to` once it is on the disk, while that
// name still holds it; closes it once renamed.
bool renameInto(QFile& from, const QString& to) {
    const QString name = nameOf(from);
    // The data must be on the disk before the name moves; otherwise a power cut could leave `to`
    // naming a file whose contents never arrived.
    if (const int e = FileWrites::syncData(from.handle())) return failWithErrno(name, e);
    const int e = FileWrites::renameOwn(name, to, FileWrites::identity(from.handle()));
    if (e == FileWrites::Displaced) {
        g_failure.displaced = true;
        return fail(name, QStringLiteral("another program put something else in its place"));
    }
    if (e) return failWithErrno(to, e);
    from.close();
    // The rename is a change to the folder, so the folder is synced as well as the file.
    FileWrites::syncFolder(QFileInfo(to).absolutePath());
    return true;
}

// SQLite wrote the snapshot through its own connection, closed by now, so the file is opened again
// just to be synced.
bool syncFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return failWith(f);
    if (const int e = FileWrites::syncData(f.handle())) return failWithErrno(path, e);
    return true;
}

bool fsyncOut(QFile& out) {
    // Bytes still in QFile's buffer have not reached the descriptor, and a sync would miss them.
    if (!out.flush()) return failWith(out);
    if (const int e = FileWrites::syncData(out.handle())) return failWithErrno(nameOf(out), e);
    return true;
}

// Writes `bytes` to the open file's descriptor itself, so that a refusal keeps the system's reason
// (a full disk, a file that may not be written).
bool writeAll(QFile& out, const QByteArray& bytes) {
    if (const int e = FileWrites::writeAll(out.handle(), bytes)) return failWithErrno(nameOf(out), e);
    return true;
}

// Writes the whole of `in` to the open descriptor `out` of the file `name` in blocks.
bool pump(QFile& in, int out, const QString& name, Step readStep, Step writeStep, const DisketteFormat& f) {
    // faultAt records a failure of the written side; a read step has to mark the source itself.
    if (faultAt(readStep, nameOf(in))) {
        g_failure.source = true;
        return false;
    }
    if (faultAt(writeStep, name)) return false;
    // Copies from the present position of `in`, which copyFile has set to the start. The size is
    // taken once, so bytes added to the file during the copy are not followed.
    qint64 left = in.size();
    while (left > 0) {
        const QByteArray block = in.read(std::min(left, f.blockSize));
        // An empty block while bytes are still due means a read error or a file that has shrunk;
        // without this test the loop would not end.
        if (block.isEmpty()) return failWith(in, true);
        if (const int e = FileWrites::writeAll(out, block)) return failWithErrno(name, e);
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
    // A file of exactly one volume's size still fits, so it is copied whole.
    return size > f.volumeSize;
}

QList<qint64> volumeSizes(qint64 size, const DisketteFormat& f) {
    if (!needsVolumes(size, f)) return {size};
    // With the standard format, 4,096,000 bytes give three volumes of 1,228,800 (3,686,400
    // together) and a last one of 409,600.
    QList<qint64> sizes(size / f.volumeSize, f.volumeSize);
    sizes << size % f.volumeSize;
    return sizes;
}

QList<qint64> transferBlocks(qint64 bytes, const DisketteFormat& f) {
    // Zero bytes give an empty list, so readBlocks succeeds on an empty last volume without
    // reading anything.
    QList<qint64> blocks(bytes / f.blockSize, f.blockSize);
    if (bytes % f.blockSize) blocks << bytes % f.blockSize;
    return blocks;
}

QString volumeName(const QString& first, int k) {
    if (k <= 1) return first;
    const qsizetype slash = first.lastIndexOf(QLatin1Char('/'));
    // lastIndexOf gives -1 when there is no slash, so the comparison below also holds for a bare
    // name: in ".acu" the dot is at 0, which is not above -1 + 1, and volume 2 becomes ".acu.2".
    const qsizetype dot = first.lastIndexOf(QLatin1Char('.'));
    // A dot at the start of the file name, or in the folder, is no extension.
    const QString stem = dot > slash + 1 ? first.left(dot) : first;
    return stem + QLatin1Char('.') + QString::number(k);
}

// --- The identity of a volume set ---------------------------------------------------------------

QString companionName(const QString& volume) {
    return volume + QStringLiteral(".set");
}

// The blocks are hashed one after another as a single stream, so the result does not depend on the
// block size and equals fileChecksum of a file with the same bytes.
QByteArray checksum(const QList<QByteArray>& blocks) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArray& b : blocks)
        hash.addData(b);
    return hash.result().toHex();
}

QByteArray fileChecksum(QFile& file) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashing leaves the file at its end; a caller that goes on reading must seek first.
    if (!file.seek(0) || !hash.addData(&file)) return {};
    return hash.result().toHex();
}

std::optional<VolumeSet> planVolumeSet(QFile& in, const DisketteFormat& f) {
    if (!in.seek(0)) return std::nullopt;
    VolumeSet set;
    set.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    set.made = sys().now();
    set.sizes = volumeSizes(in.size(), f);
    // One volume is held in memory at a time. Each readBlocks call goes on where the last one
    // stopped, so the volumes must be read in order.
    for (qint64 size : set.sizes) {
        QList<QByteArray> blocks;
        if (!readBlocks(in, size, blocks, Step::ReadSafetyCopy, f)) return std::nullopt;
        set.checksums << checksum(blocks);
    }
    // Back to the start, so that the same open file can be read again as the volumes are written.
    if (!in.seek(0)) return std::nullopt;
    return set;
}

// The volumes are listed under their numbers, as in "1=1228800 " and the checksum, which is how
// readCompanion tells them from the entries with a word for a key.
QByteArray companionText(const VolumeSet& set, int k) {
    QByteArray text = kCompanionHeader + '\n';
    text += "set=" + set.id.toLatin1() + '\n';
    if (set.made.isValid()) text += "made=" + set.made.toString(Qt::ISODate).toLatin1() + '\n';
    text += "volume=" + QByteArray::number(k) + '\n';
    text += "volumes=" + QByteArray::number(set.count()) + '\n';
    for (int i = 0; i < set.count(); ++i)
        text += QByteArray::number(i + 1) + '=' + QByteArray::number(set.sizes[i]) + ' ' + set.checksums[i] +
                '\n';
    return text;
}

std::optional<Companion> readCompanion(const QString& volume) {
    QFile file(fileInDir(QFileInfo(volume).absolutePath(), QFileInfo(companionName(volume)).fileName()));
    // The size limit keeps a large unrelated file of that name from being read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024) return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines[0].trimmed() != kCompanionHeader) return std::nullopt;
    Companion c;
    // A companion without a "volumes" line keeps the -1 and is refused below.
    int count = -1;
    QMap<int, QList<QByteArray>> entries;
    for (const QByteArray& raw : lines.mid(1)) {
        // Trimming also takes off the carriage return of a file saved with CRLF line ends.
        const QByteArray line = raw.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0) continue;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        bool number = false;
        // A key that is neither a known word nor a number is passed over. When a number appears
        // twice, the later line replaces the earlier.
        const int n = key.toInt(&number);
        if (key == "set")
            c.set.id = QString::fromLatin1(value);
        else if (key == "made")
            c.set.made = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODate);
        else if (key == "volume")
            c.volume = value.toInt();
        else if (key == "volumes")
            count = value.toInt();
        else if (number)
            entries.insert(n, value.split(' '));
    }
    // toInt gives 0 for text that is no number, so a garbled volume number or count is refused
    // here too.
    if (c.set.id.isEmpty() || count < 1 || c.volume < 1 || c.volume > count || entries.size() != count)
        return std::nullopt;
    for (int k = 1; k <= count; ++k) {
        // A missing number gives an empty list, which fails the size conversion. With a count of 2
        // and the entries 1 and 3 the number of entries is right, but k = 2 finds nothing and the
        // companion is refused.
        const QList<QByteArray> e = entries.value(k);
        bool ok = false;
        const qint64 size = e.value(0).toLongLong(&ok);
        if (e.size() != 2 || !ok || size < 0) return std::nullopt;
        c.set.sizes << size;
        c.set.checksums << e[1];
    }
    return c;
}

QDateTime madeAt(const Companion& c, const QString& volume) {
    return c.set.made.isValid() ? c.set.made : QFileInfo(volume).lastModified();
}

// --- Checks -------------------------------------------------------------------------------------

qint64 recordedDatabaseSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // An SQLite header is 100 bytes long; a shorter file cannot hold the fields read below.
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16))) return -1;
    // The two-byte field cannot hold 65536, so SQLite stores 1 for that page size.
    const quint32 rawPageSize = bigEndian(header, 16, 2);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    // Held in 64 bits, so that page size times page count does not overflow.
    const qint64 pages = bigEndian(header, 28, 4);
    // The page count is valid only when it was written by the same change as the counter.
    const bool valid = pages > 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    return valid ? pageSize * pages : -1;
}

CaseHistory::FileCheck examine(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0 || !db::Database::looksLikeSqlite(path))
        return CaseHistory::FileCheck::NotCaseDatabase;
    // A size of -1 means the header does not tell, and the decision is left to checkFile.
    const qint64 recorded = recordedDatabaseSize(path);
    // Cut short, or more than a database.
    if (recorded != -1 && recorded != info.size()) return CaseHistory::FileCheck::NotCaseDatabase;
    return CaseHistory::checkFile(path);
}

bool isCaseDatabase(const QString& path) {
    return examine(path) == CaseHistory::FileCheck::Sound;
}

bool startsVolumeSet(const QString& path, const DisketteFormat& f) {
    // A database of 300 pages of 4,096 bytes records 1,228,800, one full volume, and is whole. The
    // first volume of a 1,000-page database records 4,096,000 and so starts a set, as does a
    // full-size file that records no size.
    return QFileInfo(path).size() == f.volumeSize && recordedDatabaseSize(path) != f.volumeSize;
}

bool sameFile(const QString& a, const QString& b) {
    struct stat sa {
    }, sb{};
    const bool hasA = ::stat(QFile::encodeName(a).constData(), &sa) == 0;
    const bool hasB = ::stat(QFile::encodeName(b).constData(), &sb) == 0;
    // When both exist, only device and inode decide. stat follows links, so a symbolic or hard
    // link to a file counts as that file.
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // The program finds its files without regard to case: a name that differs only in case is the
    // same file to it.
    const QFileInfo fa(a), fb(b);
    // canonicalFilePath is empty for a folder that does not exist, and the test below then refuses
    // a match, so two missing folders are not taken for the same one.
    const QString folderA = QFileInfo(fa.absolutePath()).canonicalFilePath();
    const QString folderB = QFileInfo(fb.absolutePath()).canonicalFilePath();
    return !folderA.isEmpty() && folderA == folderB &&
           fa.fileName().compare(fb.fileName(), Qt::CaseInsensitive) == 0;
}

bool isWorkingFile(const QString& path, const QString& programDir) {
    for (const QString& name : {StoreFiles::CaseHistory, SafetyCopyName, JoinFileName})
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            const QString own = name + QLatin1String(suffix);
            // Compared as files and not as text, so a link to a working file, or its name in
            // another case, is caught too.
            if (sameFile(path, fileInDir(programDir, own))) return true;
        }
    return false;
}

QStringList removeUnfinishedBackups(const QString& folder) {
    const QString journal = UnfinishedSuffix + QStringLiteral("-journal");
    QStringList removed;
    const QDir dir(folder);
    // Hidden files are listed because a target whose name starts with a dot has an unfinished name
    // that does so too.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString name = f.fileName();
        // The name must be longer than the suffix: a file called just the suffix has no target's
        // name in front of it.
        const bool ours = (name.endsWith(UnfinishedSuffix) && name.size() > UnfinishedSuffix.size()) ||
                          (name.endsWith(journal) && name.size() > journal.size());
        // Only a plain file the backup wrote; a link of that name leads to someone else's file.
        if (ours && !f.isSymLink() && QFile::remove(f.absoluteFilePath())) removed << name;
    }
    return removed;
}

// --- File steps ---------------------------------------------------------------------------------

void setFaultHook(std::function<int(Step)> hook) {
    g_faultHook = std::move(hook);
}

// Returns true when the step must fail, with the reason already recorded for `path`. Without a
// hook no step fails here. The source flag is left false, so the reading steps set it after the
// call.
bool faultAt(Step step, const QString& path) {
    const int error = g_faultHook ? g_faultHook(step) : 0;
    if (error == 0) return false;
    failWithErrno(path, error);
    return true;
}

const Failure& lastFailure() {
    return g_failure;
}

QString withReason(const QString& message) {
    return g_failure.reason.isEmpty() ? message : message + QLatin1Char('\r') + g_failure.reason;
}

bool snapshot(db::Database& from, const QString& to, Step writeStep) {
    g_failure = {};
    // A stale journal must go along with the old copy: SQLite would take it for the new file's own
    // and roll it back into it.
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-journal"));
    if (!from.isOpen()) return fail(from.path(), QStringLiteral("the database is not open"), true);
    if (faultAt(Step::ReadDatabase, from.path())) {
        g_failure.source = true;
        return false;
    }
    if (faultAt(writeStep, to)) return false;
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(to).constData(), &dest,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(dest, "main", from.handle(), "main");
        if (!b) {
            rc = sqlite3_errcode(dest);
        } else {
            // -1 copies all the pages in one step, so no other program's write can come between
            // two parts of the copy.
            rc = sqlite3_backup_step(b, -1);
            const int finished = sqlite3_backup_finish(b);
            // A complete step returns SQLITE_DONE, and the result of finishing then decides. Any
            // other code of the step is kept, as it names the real cause.
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    // The system's reason for a failed write of the copy, before the connection goes.
    const int systemError = dest ? sqlite3_system_errno(dest) : 0;
    const QString sqliteReason = QString::fromUtf8(sqlite3_errstr(rc));
    if (sqlite3_close(dest) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
    // When only the sync fails, syncFile has recorded the reason and rc is still SQLITE_OK, so the
    // block below leaves it in place.
    if (rc == SQLITE_OK && syncFile(to)) return true;
    if (rc != SQLITE_OK) {
        // A database held by another program is the source's failure; the rest is the copy's.
        const int primary = rc & 0xff;
        // The mask above reduces an extended code to its primary one: SQLITE_BUSY_SNAPSHOT, 517,
        // becomes 5, SQLITE_BUSY.
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            fail(from.path(), sqliteReason, true);
        else if (systemError > 0)
            failWithErrno(to, systemError);
        else
            fail(to, sqliteReason);
    }
    // A failed copy must not stay behind, where it could be mistaken for a finished one.
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-journal"));
    return false;
}

bool copyFile(QFile& in, const QString& to, Step readStep, Step writeStep, const DisketteFormat& f,
              Target target, QFile* keep) {
    g_failure = {};
    if (!in.seek(0)) return failWith(in, true);
    int error = 0;
    const int out = target == Target::Anew ? FileWrites::createAnew(to, error)
                                           : ::open(QFile::encodeName(to).constData(),
                                                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // createAnew hands its error back through the argument, while the plain open leaves it in
    // errno. Nothing is removed on this path, so a file that could not be opened stays as it was.
    if (out < 0) return failWithErrno(to, target == Target::Anew ? error : errno);
    bool ok = pump(in, out, to, readStep, writeStep, f);
    if (ok)
        if (const int e = FileWrites::syncData(out)) ok = failWithErrno(to, e);
    if (ok && keep) {
        // From here `keep` owns the descriptor, so success returns without closing it. When
        // adopting fails, control goes on to the close and the removal below.
        keep->close();
        const QIODevice::OpenMode mode = target == Target::Anew ? QIODevice::ReadWrite : QIODevice::WriteOnly;
        if (adopt(*keep, to, out, mode)) return true;
        ok = failWith(*keep);
    }
    // A failed close may mean data never written.
    if (::close(out) != 0 && ok) ok = failWithErrno(to, errno);
    if (!ok) QFile::remove(to);
    return ok;
}

bool copyFile(const QString& from, const QString& to, Step readStep, Step writeStep, const DisketteFormat& f,
              Target target, QFile* keep) {
    // Cleared here as well, because the open can fail before the other copyFile is reached.
    g_failure = {};
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return failWith(in, true);
    return copyFile(in, to, readStep, writeStep, f, target, keep);
}

// Reads on from the present position, so repeated calls walk through the file volume by volume. On
// failure `blocks` may hold a part of the volume and must not be used.
bool readBlocks(QFile& in, qint64 bytes, QList<QByteArray>& blocks, Step step, const DisketteFormat& f) {
    blocks.clear();
    if (faultAt(step, nameOf(in))) {
        g_failure.source = true;
        return false;
    }
    for (qint64 size : transferBlocks(bytes, f)) {
        blocks << in.read(size);
        if (blocks.back().size() != size)
            return in.error() != QFileDevice::NoError
                       ? failWith(in, true)
                       : fail(nameOf(in), QStringLiteral("the file is short"), true);
    }
    return true;
}

bool writeBlocks(QFile& out, const QList<QByteArray>& blocks, Step step) {
    g_failure = {};
    // The fault is asked once for the whole list, not for each block, and the sync comes once at
    // the end.
    if (faultAt(step, nameOf(out))) return false;
    for (const QByteArray& b : blocks)
        if (!writeAll(out, b)) return false;
    return fsyncOut(out);
}

bool writeFile(const QString& path, const QByteArray& bytes, Step step) {
    g_failure = {};
    if (faultAt(step, path)) return false;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return failWith(out);
    bool ok = writeAll(out, bytes) && fsyncOut(out);
    out.close();
    // Some systems report a refused write only when the file is closed, so the error is looked at
    // again.
    if (ok && out.error() != QFileDevice::NoError) ok = failWith(out);
    if (!ok) QFile::remove(path);
    return ok;
}

bool openFile(QFile& file, QIODevice::OpenMode mode, Step step) {
    g_failure = {};
    if (faultAt(step, nameOf(file))) return false;
    // A file written goes straight to the disk, so that a failed write reports the system's reason.
    const bool writing = mode & QIODevice::WriteOnly;
    return file.open(writing ? mode | QIODevice::Unbuffered : mode) || failWith(file, !writing);
}

bool openWorkingFile(QFile& file, Step step) {
    g_failure = {};
    return !faultAt(step, nameOf(file)) && openPlain(file);
}

bool seekEnd(QFile& file, Step step) {
    g_failure = {};
    if (faultAt(step, nameOf(file))) return false;
    return file.seek(file.size()) || failWith(file);
}

bool replaceFile(QFile& from, const QString& to, Step step) {
    g_failure = {};
    return !faultAt(step, to) && renameInto(from, to);
}

bool replaceFile(const QString& from, const QString& to, Step step) {
    g_failure = {};
    if (faultAt(step, to)) return false;
    // The identity that renameInto checks is that of the file found at the name now; the overload
    // above uses the file its caller already holds open.
    QFile made(from);
    return openPlain(made) && renameInto(made, to);
}

bool openCaseDatabase(CaseHistory& cases, const QString& path) {
    if (faultAt(Step::OpenDatabase, path)) return false;
    try {
        cases.open(path);
        // A readable database without this table is turned down through the same handler as a
        // failed open, with no reason text to show.
        if (!cases.db().hasTable(QStringLiteral("SecRec"))) throw AppError(0, kErrorSource, QString());
        cases.patientCount();
        return true;
    } catch (const AppError& e) {
        fail(path, e.description());
        cases.close();
        return false;
    }
}

FileStamp stamp(const QString& path) {
    FileStamp s;
    s.path = path;
    const QFileInfo info(path);
    struct stat st {};
    // The size stays -1 for a file that is missing or cannot be asked about, and removeIfUnchanged
    // then does nothing.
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
    // Two diskettes may well use the same inode number, so size, time and device must agree as
    // well. A file already gone has the size -1 and does not match.
    if (now.size == s.size && now.modified == s.modified && now.device == s.device && now.inode == s.inode)
        QFile::remove(s.path);
}

// --- Start-up -----------------------------------------------------------------------------------

QString keepLeftovers(const QString& programDir) {
    const QString join = fileInDir(programDir, JoinFileName);
    QFile::remove(join);
    QFile::remove(fileInDir(programDir, JoinFileName + QStringLiteral("-journal")));

    const QString copy = fileInDir(programDir, SafetyCopyName);
    if (!QFileInfo::exists(copy)) return {};
    const QString journal = fileInDir(programDir, SafetyCopyName + QStringLiteral("-journal"));
    if (QFileInfo::exists(journal)) {
        // The snapshot never finished: rolled back, it is empty.
        QFile::remove(copy);
        // The journal goes last. If the start-up is cut off between the two removals, a lone
        // journal is left and no copy; the other way round, the unfinished copy would look like a
        // finished one.
        QFile::remove(journal);
        return {};
    }
    const QString stem = QStringLiteral("his_case ") +
                         QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    QString kept = QDir(programDir).filePath(stem + QStringLiteral(".bak"));
    // rename would replace a file already there, so a free name is sought first: the plain name,
    // then " (2)", " (3)" and so on.
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = QDir(programDir).filePath(stem + QStringLiteral(" (%1).bak").arg(n));
    // If the rename fails, the copy stays where it is and its present path is returned, so the
    // caller still learns of it.
    if (::rename(QFile::encodeName(copy).constData(), QFile::encodeName(kept).constData()) != 0) return copy;
    FileWrites::syncFolder(programDir);
    return kept;
}

} // namespace CaseBackup
