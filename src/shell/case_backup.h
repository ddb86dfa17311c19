#pragma once
// Backup and restore of the case database without windows: the diskette volume plan and names
// (one set of functions for both directions), and the file steps that copy, join, check and
// replace. Every step that touches a file can be made to fail by a test (setFaultHook).
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>

class CaseHistory;
class QFile;
namespace db {
class Database;
}

namespace CaseBackup {

// The safety copy of the case database and the file a restore is assembled in, both in the
// program folder.
inline const QString SafetyCopyName = QStringLiteral("his_case.bak");
inline const QString JoinFileName = QStringLiteral("his_case.tep");

// A diskette volume and the blocks it is moved in, in bytes: a full volume is 19 blocks of 64,000
// and one of 12,800.
struct DisketteFormat {
    qint64 volumeSize = 1228800;
    qint64 blockSize = 64000;
};
// The format the commands use; a test sets a small one.
const DisketteFormat& disketteFormat();
void setDisketteFormat(const DisketteFormat& format);

// --- The volume plan ----------------------------------------------------------------------

// A database that fits one volume is copied whole as one file; a longer one is cut into volumes.
bool needsVolumes(qint64 size, const DisketteFormat& f);
// The bytes of each volume, in order. A database that fits one volume is one volume; a longer one
// is full volumes, then the rest (0 to one volume less a byte), so a size that is an exact multiple
// ends with an empty volume.
QList<qint64> volumeSizes(qint64 size, const DisketteFormat& f);
// The blocks `bytes` move in: full blocks, then the rest when there is one.
QList<qint64> transferBlocks(qint64 bytes, const DisketteFormat& f);
// Volume k (from 1) of a set whose first volume is `first`: volume 1 is `first` itself; later
// volumes replace the extension of its file name with k ("CASES.acu" -> "CASES.2",
// "my.cases.acu" -> "my.cases.2"; a name without extension gets ".k"). The folder is kept.
QString volumeName(const QString& first, int k);

// --- Checks ---------------------------------------------------------------------------------

// The size an SQLite file records for itself in its header (page size times page count), or -1
// when the file is not SQLite or does not record it.
qint64 recordedDatabaseSize(const QString& path);
// True when `path` is a complete, sound case database: SQLite, as long as it says it is, passing
// SQLite's quick check, with the tables Patients and SecRec.
bool isCaseDatabase(const QString& path);
// A diskette file one volume long starts a volume set, unless it is a whole database by itself
// (a backup that happened to fill exactly one volume).
bool startsVolumeSet(const QString& path, const DisketteFormat& f);

// --- File steps -----------------------------------------------------------------------------

// The steps that can fail, for the fault seam.
enum class Step {
    SafetyCopy,     // the snapshot of the case database into his_case.bak
    CopyToTarget,   // backup to a file or a single diskette
    OpenSafetyCopy, // his_case.bak opened to be cut into volumes
    ReadSafetyCopy,
    OpenVolume, // a volume opened for writing on the diskette
    WriteVolume,
    CopySource, // restore: the chosen file (a whole backup or volume 1) into his_case.tep
    CopyVolume, // restore: volume k from the diskette into the program folder
    OpenVolumeCopy,
    ReadVolumeCopy,
    OpenJoinFile, // his_case.tep opened to append a volume
    WriteJoinFile,
    ReplaceDatabase, // his_case.tep renamed over his_case.MDB
    OpenDatabase,    // the case database opened (after a restore, or again after a failure)
    PutBack,         // the safety copy put back over his_case.MDB
};
// The hook is asked once at each step; true makes the step fail as if the system had refused it.
void setFaultHook(std::function<bool(Step)> hook);
bool faultAt(Step step);

// Copies the open database into `to` as one consistent snapshot (SQLite's backup interface), so
// the copy never catches the file in the middle of a write. On failure nothing is left at `to`.
bool snapshot(db::Database& from, const QString& to);
// Copies `from` to `to` in blocks, writing `to` directly. On failure the part written is removed.
bool copyFile(const QString& from, const QString& to, Step step, const DisketteFormat& f);
// Copies `from` to `to` through a temporary file beside `to` that replaces it only when complete:
// a failed copy leaves an earlier file at `to` as it was and no partial output.
bool copyFileAtomically(const QString& from, const QString& to, Step step, const DisketteFormat& f);
// Reads the next `bytes` of `in` as blocks; false on a short read.
bool readBlocks(QFile& in, qint64 bytes, QList<QByteArray>& blocks, Step step, const DisketteFormat& f);
bool writeBlocks(QFile& out, const QList<QByteArray>& blocks, Step step);
bool openFile(QFile& file, QIODevice::OpenMode mode, Step step);
// Puts `from` in the place of `to` in one rename, after `from` is on the disk: a reader sees the
// old file or the new one, never a mixture.
bool replaceFile(const QString& from, const QString& to, Step step);
// Opens the case database at `path` and counts its cases; on failure it is left closed.
bool openCaseDatabase(CaseHistory& cases, const QString& path);

// A file as it was when written, so that only that very file is removed later (a diskette
// swapped in since then may hold a file of the same name).
struct FileStamp {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    quint64 device = 0, inode = 0;
};
FileStamp stamp(const QString& path);
void removeIfUnchanged(const FileStamp& s);

} // namespace CaseBackup
