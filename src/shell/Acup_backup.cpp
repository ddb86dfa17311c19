// Option > Backup Data File and Option > Restore Data File: the case database copied out to a file
// or to diskette volumes, and put back from them. Nothing of the case history is ever lost: the
// backup copies a consistent snapshot and checks it, and a restore replaces the database only with
// a checked case database, in one rename, keeping the safety copy until the new database is open.
#include "platform/forms/file_dialogs.h"
#include "platform/forms/msgbox.h"
#include "platform/sqlite/database.h"
#include "platform/system/paths.h"
#include "platform/system/system.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/case_backup.h"
#include "stores/case_history.h"
#include "stores/store_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

using namespace CaseBackup;

namespace {
namespace Text {
const QString BackupTitle = QStringLiteral("Backup Data File");
const QString RestoreTitle = QStringLiteral("Restore Data file");
const QString Filter = QStringLiteral("Orvane File(*.acu)");
const QString InitialName = QStringLiteral("*.acu");
const QString DefaultExtension = QStringLiteral("acu");

const QString CantCopy = QStringLiteral("Can not copy file!");
const QString NoSpace = QStringLiteral("Please ensure that the disk has enough space free!");
const QString InsertDiskette = QStringLiteral("Please insert the blank, formatted diskette!");
const QString CantOpen = QStringLiteral("Can not open file!");
const QString CantRead = QStringLiteral("Can not read file!");
const QString VolumeWriteFailed = QStringLiteral(
    "Please ensure that the disk is a blank, formatted diskette with at least 1.3 MB disk space "
    "free! Otherwise, backup failed!!");
const QString BackupFailed = QStringLiteral("Backup failed!");

const QString CantBackup = QStringLiteral("Can not backup file1");
const QString FileBad = QStringLiteral("File is bad. Restore failed!");
const QString DiskBad = QStringLiteral("Disk or file are bad. Restore failed!");
const QString CantCreateTemp = QStringLiteral("Can not creat temp file!");
const QString CantWriteTemp = QStringLiteral("Can not write temp file!");

QString insertDisk(int k) {
    return QStringLiteral("Please input the ") + QString::number(k) + QStringLiteral(" disk!");
}
QString notCaseDatabase(const QString& path) {
    return QStringLiteral("%1 is not a case database. Restore failed!").arg(QDir::toNativeSeparators(path));
}
QString workingFile(const QString& path) {
    return QStringLiteral("%1 is a working file of the case database. Please choose another file.")
        .arg(QDir::toNativeSeparators(path));
}
QString notReopened(const QString& keptIn) {
    return QStringLiteral("The case database could not be opened again. The cases are kept in %1.")
        .arg(QDir::toNativeSeparators(keptIn));
}
QString damagedBackup(const QString& target) {
    return QStringLiteral("The case database is damaged. The backup %1 was written, but it holds the "
                          "damage too.")
        .arg(QDir::toNativeSeparators(target));
}
// A disk of another backup lies where the next volume was looked for. Two backups of one day are
// told apart by the time of day as well.
QString anotherBackup(const QDateTime& inserted, const QDateTime& restoring) {
    const bool sameDay = inserted.date() == restoring.date();
    const auto when = [sameDay](const QDateTime& t) {
        return sameDay ? ShowDate(t.date()) + QLatin1Char(' ') +
                             QLocale::system().toString(t.time(), QLocale::ShortFormat)
                       : ShowDate(t.date());
    };
    return QStringLiteral("The disk in the drive belongs to another backup, made on %1, not to the backup "
                          "being restored, made on %2.")
        .arg(when(inserted), when(restoring));
}
QString displaced(const QString& path) {
    return QStringLiteral("Another program put something else in the place of %1 during the restore. Restore "
                          "failed!")
        .arg(QDir::toNativeSeparators(path));
}
QString restoreDamaged(const QString& source) {
    return QStringLiteral("%1 is a damaged case database. Do you want to restore it anyway?")
        .arg(QDir::toNativeSeparators(source));
}
} // namespace Text

QString programFile(const QString& name) {
    return fileInDir(AppSettings.AppDir, name);
}

// The main window's backup dialog keeps the last file chosen for its next use.
QString& lastChosenFile(Acup& window) {
    static QPointer<Acup> owner;
    static QString name;
    if (owner != &window) {
        owner = &window;
        name = Text::InitialName;
    }
    return name;
}

// "" when the user cancels.
QString askForFile(Acup& window, bool save, const QString& title) {
    QString& remembered = lastChosenFile(window);
    const QFileInfo last(remembered);
    FileDialogRequest request;
    request.save = save;
    request.title = title;
    request.directory = last.isAbsolute() ? last.absolutePath() : QString();
    request.fileName = last.fileName();
    request.filter = Text::Filter;
    QString chosen = chooseFile(request);
    if (chosen.isEmpty()) return {};
    if (save && QFileInfo(chosen).suffix().isEmpty()) chosen += QLatin1Char('.') + Text::DefaultExtension;
    chosen = QFileInfo(chosen).absoluteFilePath();
    remembered = chosen;
    return chosen;
}

// A backup goes to diskettes when its folder lies on a diskette drive. There are no drive letters
// here: the drive type of the place decides, not the first letter of the name.
bool onDiskette(const QString& path) {
    return sys().driveType(QFileInfo(path).absolutePath()) == DriveRemovable;
}

// The program's own working files are never written as a backup nor read as a restore.
bool refuseWorkingFile(const QString& path) {
    if (!isWorkingFile(path, AppSettings.AppDir)) return false;
    MsgBox(Text::workingFile(path), vbInformation);
    return true;
}

CaseHistory& openCaseDb() {
    auto& cases = DataHandles.CaseDb;
    if (!cases) cases = std::make_unique<CaseHistory>();
    if (!cases->isOpen()) cases->open(programFile(StoreFiles::CaseHistory));
    return *cases;
}

// --- Backup -------------------------------------------------------------------------------------

enum class Outcome { Done, GaveUp, Reported };

// The snapshot is written beside the target and renamed over it when it is complete: the program
// folder needs no room for it, and an earlier backup of the same name stays until then.
Outcome backupToFile(CaseHistory& cases, const QString& target, bool& damaged) {
    // What earlier backups to this folder left when they were stopped half way goes first.
    removeUnfinishedBackups(QFileInfo(target).absolutePath());
    const QString part = unfinishedName(target);
    for (;;) {
        if (snapshot(cases.db(), part, Step::CopyToTarget)) {
            damaged = examine(part) == CaseHistory::FileCheck::Damaged;
            if (replaceFile(part, target, Step::CopyToTarget)) return Outcome::Done;
            QFile::remove(part);
        } else if (lastFailure().source) {
            MsgBox(withReason(Text::CantCopy), vbInformation);
            return Outcome::Reported;
        }
        if (MsgBox(withReason(Text::NoSpace), vbOKCancel) != vbOK) return Outcome::GaveUp;
    }
}

Outcome backupToOneDiskette(QFile& safetyCopy, const QString& target) {
    if (MsgBox(Text::InsertDiskette, vbInformation | vbOKCancel) != vbOK) return Outcome::GaveUp;
    // A diskette has no room for a second copy: the file is written in place.
    while (!copyFile(safetyCopy, target, Step::ReadSafetyCopy, Step::CopyToTarget, disketteFormat())) {
        if (lastFailure().source) {
            MsgBox(withReason(Text::CantRead), vbInformation);
            return Outcome::Reported;
        }
        if (MsgBox(withReason(Text::NoSpace), vbOKCancel) != vbOK) return Outcome::GaveUp;
    }
    return Outcome::Done;
}

Outcome backupToVolumes(QFile& source, const QString& target) {
    const DisketteFormat& f = disketteFormat();
    // Each volume carries the identity of its set, with every volume's size and checksum.
    const std::optional<VolumeSet> set = planVolumeSet(source, f);
    if (!set) {
        MsgBox(withReason(Text::CantRead), vbInformation);
        return Outcome::Reported;
    }
    // Volumes and companions written so far; removed again when the user gives up, where they are
    // still there.
    QList<FileStamp> written;
    auto removeWritten = [&written] {
        for (const FileStamp& s : written)
            removeIfUnchanged(s);
    };
    for (int k = 1; k <= set->count(); ++k) {
        QList<QByteArray> blocks;
        if (!readBlocks(source, set->sizes[k - 1], blocks, Step::ReadSafetyCopy, f)) {
            removeWritten();
            MsgBox(withReason(Text::CantRead), vbInformation);
            return Outcome::Reported;
        }
        const QString name = volumeName(target, k);
        const QString companion = companionName(name);
        for (;;) {
            if (MsgBox(Text::InsertDiskette, vbOKCancel) != vbOK) {
                removeWritten();
                return Outcome::GaveUp;
            }
            QFile volume(name);
            if (!openFile(volume, QIODevice::WriteOnly | QIODevice::Truncate, Step::OpenVolume)) continue;
            bool ok = writeBlocks(volume, blocks, Step::WriteVolume);
            volume.close();
            ok = ok && volume.error() == QFileDevice::NoError &&
                 writeFile(companion, companionText(*set, k), Step::WriteVolume);
            if (ok) {
                written << stamp(name) << stamp(companion);
                break;
            }
            QFile::remove(name);
            QFile::remove(companion);
            if (MsgBox(withReason(Text::VolumeWriteFailed), vbOKCancel) != vbOK) {
                removeWritten();
                return Outcome::GaveUp;
            }
        }
    }
    return Outcome::Done;
}

// --- Restore ------------------------------------------------------------------------------------

struct RestoreRun {
    RestoreRun(const QString& source, const QString& badSource)
        : source(source), database(programFile(StoreFiles::CaseHistory)),
          safetyCopy(programFile(SafetyCopyName)), joinFile(programFile(JoinFileName)), badSource(badSource),
          safety(safetyCopy) {}
    QString source, database, safetyCopy, joinFile;
    QStringList volumeCopies; // volumes copied into the program folder
    const QString& badSource;
    // The safety copy and the join file live across prompts: each is used through the descriptor it
    // was made with, whatever another program puts at its name meanwhile.
    QFile safety, join;

    // Removes the files of the attempt (not the safety copy).
    void discard() {
        join.close();
        QFile::remove(joinFile);
        for (const QString& c : volumeCopies)
            QFile::remove(c);
    }
    // A failure before the case database was touched.
    void refuse(const QString& message) {
        discard();
        QFile::remove(safetyCopy);
        MsgBox(message, vbInformation);
    }
};

enum class Joined { Complete, Cancelled, Failed };

// True when the file `found` on the diskette is volume k of `set`, as its companion `c` says.
bool isVolumeOf(const QString& found, const std::optional<Companion>& c, const VolumeSet& set, int k) {
    return c && c->set.id == set.id && c->volume == k && QFileInfo(found).size() == set.sizes[k - 1];
}

// Joins a diskette volume set into the join file, asking for each diskette after the first. A set
// whose volumes carry companions takes only its own volumes, unchanged; a disk of another set (said
// so, with that backup's date) or changed since is asked for again.
Joined joinVolumes(RestoreRun& r, QString& failure) {
    const DisketteFormat& f = disketteFormat();
    failure = Text::DiskBad;
    if (!copyFile(r.source, r.joinFile, Step::CopySource, Step::WriteJoinFile, f, Target::Anew, &r.join)) {
        failure = withReason(lastFailure().source ? Text::DiskBad : Text::CantWriteTemp);
        return Joined::Failed;
    }
    std::optional<VolumeSet> set;
    const std::optional<Companion> first = readCompanion(r.source);
    if (first && first->volume == 1) {
        set = first->set;
        if (r.join.size() != set->sizes[0] || fileChecksum(r.join) != set->checksums[0])
            return Joined::Failed;
    }
    qint64 last = f.volumeSize;
    for (int k = 2; set ? k <= set->count() : last == f.volumeSize; ++k) {
        const QString prompt = Text::insertDisk(k);
        MsgBox(prompt, vbOKOnly);
        const QFileInfo wanted(volumeName(r.source, k));
        QList<QByteArray> blocks;
        for (bool again = false;; again = true) {
            if (again && MsgBox(prompt, vbOKCancel) != vbOK) return Joined::Cancelled;
            const QString found = fileInDir(wanted.absolutePath(), wanted.fileName());
            if (!QFileInfo::exists(found)) continue;
            if (set) {
                const std::optional<Companion> c = readCompanion(found);
                if (!isVolumeOf(found, c, *set, k)) {
                    // The user is told why the disk is not taken when it is another backup's.
                    if (c && c->set.id != set->id)
                        MsgBox(Text::anotherBackup(madeAt(*c, found), madeAt(*first, r.source)),
                               vbExclamation);
                    continue;
                }
            }

            // Each volume is read from a copy in the program folder, unless it lies there already.
            QString copy = QDir(AppSettings.AppDir).filePath(QFileInfo(found).fileName());
            if (sameFile(copy, found)) {
                copy = found;
            } else {
                r.volumeCopies << copy;
                if (!copyFile(found, copy, Step::CopyVolume, Step::WriteVolumeCopy, f, Target::Anew)) {
                    failure = withReason(Text::DiskBad);
                    return Joined::Failed;
                }
            }
            QFile in(copy);
            if (!openFile(in, QIODevice::ReadOnly, Step::OpenVolumeCopy)) {
                failure = withReason(Text::CantOpen);
                return Joined::Failed;
            }
            last = in.size();
            if (!readBlocks(in, last, blocks, Step::ReadVolumeCopy, f)) {
                failure = withReason(Text::CantRead);
                return Joined::Failed;
            }
            // A volume changed since the backup is not taken.
            if (!set || checksum(blocks) == set->checksums[k - 1]) break;
        }

        if (!seekEnd(r.join, Step::OpenJoinFile)) {
            failure = withReason(Text::CantCreateTemp);
            return Joined::Failed;
        }
        if (!writeBlocks(r.join, blocks, Step::WriteJoinFile)) {
            failure = withReason(last == f.volumeSize ? Text::CantWriteTemp : Text::DiskBad);
            return Joined::Failed;
        }
    }
    return Joined::Complete;
}

// Brings the case database back as it was before the restore and opens it. True when it is open.
bool putBack(CaseHistory& cases, RestoreRun& r, bool replaced) {
    if (!replaced && openCaseDatabase(cases, r.database)) return true;
    // The safety copy goes beside the database first and over it in one rename ...
    const DisketteFormat& f = disketteFormat();
    if (copyFile(r.safety, r.joinFile, Step::PutBack, Step::PutBack, f, Target::Anew, &r.join) &&
        replaceFile(r.join, r.database, Step::PutBack) && openCaseDatabase(cases, r.database))
        return true;
    r.join.close();
    QFile::remove(r.joinFile);
    // ... and where that fails, the safety copy itself moves into place.
    return replaceFile(r.safety, r.database, Step::PutBack) && openCaseDatabase(cases, r.database);
}
} // namespace

void Acup::Export_Click() {
    const QString target = askForFile(*this, true, Text::BackupTitle);
    if (target.isEmpty() || refuseWorkingFile(target)) return;
    CaseHistory& cases = openCaseDb();
    // The copy is taken from the open database in one read: it never catches a write half done, and
    // the case database stays open throughout.
    Outcome outcome;
    bool damaged = false;
    if (!onDiskette(target)) {
        outcome = backupToFile(cases, target, damaged);
    } else {
        // A diskette takes no temporary copy: the volumes are cut from a safety copy here.
        const QString safetyCopy = programFile(SafetyCopyName);
        if (!snapshot(cases.db(), safetyCopy, Step::SafetyCopy)) {
            MsgBox(withReason(Text::CantCopy), vbInformation);
            return;
        }
        struct RemoveSafetyCopy {
            const QString& path;
            ~RemoveSafetyCopy() { QFile::remove(path); }
        } removeSafetyCopy{safetyCopy};
        // The safety copy lives across the diskette prompts: it is read through the descriptor it is
        // opened with now, whatever another program puts at its name meanwhile.
        QFile safety(safetyCopy);
        if (!openWorkingFile(safety, Step::OpenSafetyCopy)) {
            MsgBox(withReason(Text::CantOpen), vbInformation);
            return;
        }
        damaged = examine(safetyCopy) == CaseHistory::FileCheck::Damaged;
        if (!needsVolumes(safety.size(), disketteFormat()))
            outcome = backupToOneDiskette(safety, target);
        else
            outcome = backupToVolumes(safety, target);
    }
    if (outcome == Outcome::GaveUp) MsgBox(Text::BackupFailed, vbInformation);
    // A damaged database is still copied (it may be the only copy left), and the user is told.
    if (outcome == Outcome::Done && damaged) MsgBox(Text::damagedBackup(target), vbExclamation);
}

void Acup::Im_Click() {
    const QString source = askForFile(*this, false, Text::RestoreTitle);
    if (source.isEmpty() || refuseWorkingFile(source)) return;
    const bool diskette = onDiskette(source);
    RestoreRun r(source, diskette ? Text::DiskBad : Text::FileBad);
    // A file that is not even SQLite is refused before anything is copied.
    if (!db::Database::looksLikeSqlite(source)) {
        MsgBox(Text::notCaseDatabase(source), vbInformation);
        return;
    }
    CaseHistory& cases = openCaseDb();
    if (!snapshot(cases.db(), r.safetyCopy, Step::SafetyCopy)) {
        MsgBox(withReason(Text::CantBackup), vbInformation);
        return;
    }
    if (!openWorkingFile(r.safety, Step::OpenSafetyCopy)) {
        const QString message = withReason(Text::CantBackup);
        QFile::remove(r.safetyCopy);
        MsgBox(message, vbInformation);
        return;
    }

    // The restored database is assembled beside the case database and checked before it replaces it.
    const DisketteFormat& f = disketteFormat();
    if (diskette && startsVolumeSet(source, f)) {
        QString failure;
        switch (joinVolumes(r, failure)) {
        case Joined::Complete:
            break;
        case Joined::Cancelled:
            r.discard();
            QFile::remove(r.safetyCopy);
            return;
        case Joined::Failed:
            return r.refuse(failure);
        }
    } else if (!copyFile(source, r.joinFile, Step::CopySource, Step::WriteJoinFile, f, Target::Anew,
                         &r.join)) {
        return r.refuse(withReason(lastFailure().source ? r.badSource : Text::CantWriteTemp));
    }
    // What another program put at the join file's name is neither examined nor put in place.
    if (!FileWrites::holds(r.joinFile, FileWrites::identity(r.join.handle())))
        return r.refuse(Text::displaced(r.joinFile));
    switch (examine(r.joinFile)) {
    case CaseHistory::FileCheck::NotCaseDatabase:
        return r.refuse(Text::notCaseDatabase(source));
    case CaseHistory::FileCheck::Damaged:
        // A damaged backup may be the only copy there is: the user decides, No being the default.
        if (MsgBox(Text::restoreDamaged(source), vbYesNo | vbQuestion | vbDefaultButton2) != vbYes) {
            r.discard();
            QFile::remove(r.safetyCopy);
            return;
        }
        break;
    case CaseHistory::FileCheck::Sound:
        break;
    }

    cases.close();
    // A journal left beside the file belongs to the database it replaces: it goes first, so that it
    // is never found beside the restored one.
    QFile::remove(r.database + QStringLiteral("-journal"));
    const bool replaced = replaceFile(r.join, r.database, Step::ReplaceDatabase);
    if (replaced && openCaseDatabase(cases, r.database)) {
        r.discard();
        QFile::remove(r.safetyCopy);
        RefreshCaseTableEmpty();
        return;
    }
    const QString failed = lastFailure().displaced ? Text::displaced(r.joinFile) : withReason(r.badSource);
    // The safety copy is deleted only once the database it holds is open again.
    const bool back = putBack(cases, r, replaced);
    r.discard();
    if (back) QFile::remove(r.safetyCopy);
    MsgBox(failed, vbInformation);
    if (!back)
        MsgBox(Text::notReopened(QFile::exists(r.safetyCopy) ? r.safetyCopy : r.database), vbExclamation);
}
