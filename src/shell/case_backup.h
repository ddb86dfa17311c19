#pragma once
// Backup and restore of the case database without windows: the diskette volume plan and names
// (one set of functions for both directions), the identity of a volume set, and the file steps
// that copy, join, check and replace. Every step that touches a file can be made to fail by a
// test (setFaultHook); a failed step leaves the reason behind (lastFailure) for the message.
#include "platform/system/file_writes.h"
#include "stores/case_history.h"

#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QFile;
namespace db {
class Database;
}

namespace CaseBackup {

// The safety copy of the case database and the file a restore is assembled in, both in the
// program folder.
inline const QString SafetyCopyName = QStringLiteral("his_case.bak");
inline const QString JoinFileName = QStringLiteral("his_case.tep");

// A backup to a file is written beside its target under its unfinished name (the target's name and
// the program's own suffix), and renamed over the target once it is complete; SQLite keeps its
// journal beside it under the same name and "-journal".
using FileWrites::unfinishedName;
using FileWrites::UnfinishedSuffix;
// Removes from `folder` (not its subfolders) what backups that never completed left there: the
// files named with the suffix above, and their journals; nothing else. Returns the names removed.
QStringList removeUnfinishedBackups(const QString& folder);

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

// --- The identity of a volume set ---------------------------------------------------------

// Beside each volume the backup writes a small companion file (the volume's name and ".set")
// naming the set: its identifier, the volume's number, the number of volumes, and each volume's
// size and checksum. A restore takes only the volumes of the set it started with, unchanged.
struct VolumeSet {
    QString id;
    QDateTime made; // when the backup was made; invalid when its companions do not say
    QList<qint64> sizes;
    QList<QByteArray> checksums; // SHA-256 of each volume, as hex
    int count() const { return int(sizes.size()); }
};
QString companionName(const QString& volume);
// The checksum of a volume's bytes, moved as `blocks`, or of the whole of an open file, read from
// its start ("" when unreadable).
QByteArray checksum(const QList<QByteArray>& blocks);
QByteArray fileChecksum(QFile& file);
// The set that the open file `source` is cut into, read once in blocks from its start, with a new
// identifier, made now. The file is left at its start.
std::optional<VolumeSet> planVolumeSet(QFile& source, const DisketteFormat& f);
// The companion of volume k (from 1).
QByteArray companionText(const VolumeSet& set, int k);
// The set and the volume's number a companion file names; nothing when it is missing or unreadable.
struct Companion {
    VolumeSet set;
    int volume = 0;
};
std::optional<Companion> readCompanion(const QString& volume);
// When the backup that `volume` belongs to was made: as its companion says, or, for a companion
// that does not say, when the volume was written.
QDateTime madeAt(const Companion& c, const QString& volume);

// --- Checks ---------------------------------------------------------------------------------

// The size an SQLite file records for itself in its header (page size times page count), or -1
// when the file is not SQLite or does not record it.
qint64 recordedDatabaseSize(const QString& path);
// What a file is: a case database that is complete (as long as it says it is), and sound or
// damaged; anything else, a cut-short file included, is no case database.
CaseHistory::FileCheck examine(const QString& path);
bool isCaseDatabase(const QString& path);
// A diskette file one volume long starts a volume set, unless it is a whole database by itself
// (a backup that happened to fill exactly one volume).
bool startsVolumeSet(const QString& path, const DisketteFormat& f);
// True when `a` and `b` are one file: the same device and inode, or, for a file not there yet,
// the same real folder (symbolic links followed) and the same name without regard to case.
bool sameFile(const QString& a, const QString& b);
// True when `path` is one of the case database's working files in `programDir` (the database,
// the safety copy, the join file, and their journals): never a backup target or a restore source.
bool isWorkingFile(const QString& path, const QString& programDir);

// --- File steps -----------------------------------------------------------------------------

// The steps that can fail, for the fault seam.
enum class Step {
    ReadDatabase,   // the case database read for a snapshot
    SafetyCopy,     // the snapshot written into his_case.bak
    CopyToTarget,   // backup: the target file or the single diskette written
    OpenSafetyCopy, // his_case.bak opened, once made, to be read (cut into volumes, or put back)
    ReadSafetyCopy,
    OpenVolume, // a volume opened for writing on the diskette
    WriteVolume,
    CopySource,      // restore: the chosen file (a whole backup or volume 1) read
    CopyVolume,      // restore: volume k read from the diskette ...
    WriteVolumeCopy, // ... and its copy written into the program folder
    OpenVolumeCopy,
    ReadVolumeCopy,
    OpenJoinFile,    // the end of his_case.tep sought to append a volume
    WriteJoinFile,   // his_case.tep written: the chosen file copied into it, or a volume appended
    ReplaceDatabase, // his_case.tep renamed over his_case.MDB
    OpenDatabase,    // the case database opened (after a restore, or again after a failure)
    PutBack,         // the safety copy put back over his_case.MDB
};
// The hook is asked once at each step: 0 lets it run; a system error number (ENOSPC, EACCES)
// makes it fail as if the system had refused it for that reason; Refused makes it fail with no
// reason given.
constexpr int Refused = -1;
void setFaultHook(std::function<int(Step)> hook);
bool faultAt(Step step, const QString& path);

// Why the last step that failed failed: whether the source (rather than the file written) was
// at fault, whether a working file was displaced (its name no longer held the file the step made:
// another program removed or replaced it), and the file with the system's reason ("" when none is
// known).
struct Failure {
    bool source = false;
    bool displaced = false;
    QString reason;
};
const Failure& lastFailure();
// The message of a failed step with the system's reason on a line of its own.
QString withReason(const QString& message);

// Copies the open database into `to` as one consistent snapshot (SQLite's backup interface), so
// the copy never catches the file in the middle of a write. On failure nothing is left at `to`;
// the failure is the source's when the database is held by another program. `writeStep` is the
// fault step of writing `to`.
bool snapshot(db::Database& from, const QString& to, Step writeStep);
// How a copy's file is made: written where it stands (a file the user chose), or made anew with
// FileWrites::createAnew (a working file of the program folder, whose name anyone may have taken:
// a link or a named pipe standing there is removed, never followed).
enum class Target { InPlace, Anew };
// Copies the whole of the open file `from`, from its start, to `to` in blocks, writing `to`
// directly. On failure the part written is removed. `keep`, when given, holds the copy open
// afterwards (for reading and writing when made anew): a working file that lives across a prompt
// is used through it to the end, so that nothing put at its name meanwhile is read or written.
bool copyFile(QFile& from, const QString& to, Step readStep, Step writeStep, const DisketteFormat& f,
              Target target = Target::InPlace, QFile* keep = nullptr);
// The same from the file at the name `from`.
bool copyFile(const QString& from, const QString& to, Step readStep, Step writeStep, const DisketteFormat& f,
              Target target = Target::InPlace, QFile* keep = nullptr);
// Reads the next `bytes` of `in` as blocks; false on a short read.
bool readBlocks(QFile& in, qint64 bytes, QList<QByteArray>& blocks, Step step, const DisketteFormat& f);
bool writeBlocks(QFile& out, const QList<QByteArray>& blocks, Step step);
bool writeFile(const QString& path, const QByteArray& bytes, Step step);
bool openFile(QFile& file, QIODevice::OpenMode mode, Step step);
// Opens a working file of the program folder, made by this command, for reading as it stands at
// its name (`file`'s): a link there is not followed, and anything but a plain file is refused (a
// named pipe would hold the open until a writer came).
bool openWorkingFile(QFile& file, Step step);
// Goes to the end of the open file, to append to it.
bool seekEnd(QFile& file, Step step);
// Puts the open file `from`, which this command made under its name, in the place of `to` in one
// rename, after it is on the disk: a reader sees the old file or the new one, never a mixture. The
// rename is refused (lastFailure().displaced) when the name no longer holds that file. `from` is
// closed once renamed.
bool replaceFile(QFile& from, const QString& to, Step step);
// The same for the file just made at the name `from`.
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

// --- Start-up -------------------------------------------------------------------------------

// Tidies what an interrupted backup or restore left in the program folder. The join file and an
// unfinished snapshot (one whose journal is still beside it) held nothing that his_case.MDB does
// not hold, and go; a finished safety copy is never deleted: it is kept under a name with its
// date ("his_case 2026-12-12 10.00.00.bak"), and that path is returned ("" when there was none).
QString keepLeftovers(const QString& programDir);

} // namespace CaseBackup
