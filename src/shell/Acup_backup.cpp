// Option > Backup Data File and Option > Restore Data File: the case database copied out to a file
// or to diskette volumes, and put back from them. Nothing of the case history is ever lost: the
// backup copies a consistent snapshot, and a restore replaces the database only with a checked
// case database, in one rename, keeping the safety copy until the new database is open.
#include "platform/forms/file_dialogs.h"
#include "platform/forms/msgbox.h"
#include "platform/sqlite/database.h"
#include "platform/system/paths.h"
#include "platform/system/system.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/case_backup.h"
#include "stores/case_history.h"
#include "stores/store_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

bool samePlace(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

CaseHistory& openCaseDb() {
    auto& cases = DataHandles.CaseDb;
    if (!cases) cases = std::make_unique<CaseHistory>();
    if (!cases->isOpen()) cases->open(programFile(StoreFiles::CaseHistory));
    return *cases;
}

// --- Backup -------------------------------------------------------------------------------------

enum class Outcome { Done, GaveUp, Reported };

Outcome backupToFile(const QString& safetyCopy, const QString& target) {
    while (!copyFileAtomically(safetyCopy, target, Step::CopyToTarget, disketteFormat()))
        if (MsgBox(Text::NoSpace, vbOKCancel) != vbOK) return Outcome::GaveUp;
    return Outcome::Done;
}

Outcome backupToOneDiskette(const QString& safetyCopy, const QString& target) {
    if (MsgBox(Text::InsertDiskette, vbInformation | vbOKCancel) != vbOK) return Outcome::GaveUp;
    // A diskette has no room for a second copy: the file is written in place.
    while (!copyFile(safetyCopy, target, Step::CopyToTarget, disketteFormat()))
        if (MsgBox(Text::NoSpace, vbOKCancel) != vbOK) return Outcome::GaveUp;
    return Outcome::Done;
}

Outcome backupToVolumes(const QString& safetyCopy, const QString& target) {
    const DisketteFormat& f = disketteFormat();
    QFile source(safetyCopy);
    if (!openFile(source, QIODevice::ReadOnly, Step::OpenSafetyCopy)) {
        MsgBox(Text::CantOpen, vbInformation);
        return Outcome::Reported;
    }
    const QList<qint64> sizes = volumeSizes(source.size(), f);
    // Volumes written so far; removed again when the user gives up, where they are still there.
    QList<FileStamp> written;
    auto removeWritten = [&written] {
        for (const FileStamp& s : written)
            removeIfUnchanged(s);
    };
    for (int k = 1; k <= sizes.size(); ++k) {
        QList<QByteArray> blocks;
        if (!readBlocks(source, sizes[k - 1], blocks, Step::ReadSafetyCopy, f)) {
            removeWritten();
            MsgBox(Text::CantRead, vbInformation);
            return Outcome::Reported;
        }
        const QString name = volumeName(target, k);
        for (;;) {
            if (MsgBox(Text::InsertDiskette, vbOKCancel) != vbOK) {
                removeWritten();
                return Outcome::GaveUp;
            }
            QFile volume(name);
            if (!openFile(volume, QIODevice::WriteOnly | QIODevice::Truncate, Step::OpenVolume)) continue;
            bool ok = writeBlocks(volume, blocks, Step::WriteVolume);
            volume.close();
            if (ok && volume.error() == QFileDevice::NoError) {
                written << stamp(name);
                break;
            }
            QFile::remove(name);
            if (MsgBox(Text::VolumeWriteFailed, vbOKCancel) != vbOK) {
                removeWritten();
                return Outcome::GaveUp;
            }
        }
    }
    return Outcome::Done;
}

// --- Restore ------------------------------------------------------------------------------------

struct RestoreRun {
    QString source, database, safetyCopy, joinFile;
    QStringList volumeCopies; // volumes copied into the program folder
    const QString& badSource;

    // Removes the files of the attempt (not the safety copy).
    void discard() const {
        QFile::remove(joinFile);
        for (const QString& c : volumeCopies)
            QFile::remove(c);
    }
    // A failure before the case database was touched.
    void refuse(const QString& message) const {
        discard();
        QFile::remove(safetyCopy);
        MsgBox(message, vbInformation);
    }
};

enum class Joined { Complete, Cancelled, Failed };

// Joins a diskette volume set into the join file, asking for each diskette after the first.
Joined joinVolumes(RestoreRun& r, QString& failure) {
    const DisketteFormat& f = disketteFormat();
    failure = Text::DiskBad;
    if (!copyFile(r.source, r.joinFile, Step::CopySource, f)) return Joined::Failed;
    qint64 last = f.volumeSize;
    for (int k = 2; last == f.volumeSize; ++k) {
        const QString prompt = Text::insertDisk(k);
        MsgBox(prompt, vbOKOnly);
        const QFileInfo wanted(volumeName(r.source, k));
        QString found;
        while (!QFileInfo::exists(found = fileInDir(wanted.absolutePath(), wanted.fileName())))
            if (MsgBox(prompt, vbOKCancel) != vbOK) return Joined::Cancelled;

        // Each volume is read from a copy in the program folder, unless it lies there already.
        QString copy = QDir(AppSettings.AppDir).filePath(QFileInfo(found).fileName());
        if (samePlace(copy, found)) {
            copy = found;
        } else {
            r.volumeCopies << copy;
            failure = Text::DiskBad;
            if (!copyFile(found, copy, Step::CopyVolume, f)) return Joined::Failed;
        }
        QFile in(copy);
        failure = Text::CantOpen;
        if (!openFile(in, QIODevice::ReadOnly, Step::OpenVolumeCopy)) return Joined::Failed;
        last = in.size();
        QList<QByteArray> blocks;
        failure = Text::CantRead;
        if (!readBlocks(in, last, blocks, Step::ReadVolumeCopy, f)) return Joined::Failed;
        in.close();

        QFile join(r.joinFile);
        failure = Text::CantCreateTemp;
        if (!openFile(join, QIODevice::WriteOnly | QIODevice::Append, Step::OpenJoinFile))
            return Joined::Failed;
        bool ok = writeBlocks(join, blocks, Step::WriteJoinFile);
        join.close();
        failure = last == f.volumeSize ? Text::CantWriteTemp : Text::DiskBad;
        if (!ok || join.error() != QFileDevice::NoError) return Joined::Failed;
    }
    return Joined::Complete;
}

// Brings the case database back as it was before the restore and opens it. True when it is open.
bool putBack(CaseHistory& cases, const RestoreRun& r, bool replaced) {
    if (!replaced && openCaseDatabase(cases, r.database)) return true;
    // The safety copy goes beside the database first and over it in one rename ...
    const DisketteFormat& f = disketteFormat();
    if (copyFile(r.safetyCopy, r.joinFile, Step::PutBack, f) &&
        replaceFile(r.joinFile, r.database, Step::PutBack) && openCaseDatabase(cases, r.database))
        return true;
    QFile::remove(r.joinFile);
    // ... and where that fails, the safety copy itself moves into place.
    return replaceFile(r.safetyCopy, r.database, Step::PutBack) && openCaseDatabase(cases, r.database);
}
} // namespace

void Acup::Export_Click() {
    const QString target = askForFile(*this, true, Text::BackupTitle);
    if (target.isEmpty()) return;
    const QString database = programFile(StoreFiles::CaseHistory);
    const QString safetyCopy = programFile(SafetyCopyName);
    for (const QString& own : {database, safetyCopy, programFile(JoinFileName)}) {
        if (samePlace(target, own)) {
            MsgBox(Text::workingFile(target), vbInformation);
            return;
        }
    }
    CaseHistory& cases = openCaseDb();
    // The copy is taken from the open database in one read: it never catches a write half done, and
    // the case database stays open throughout.
    if (!snapshot(cases.db(), safetyCopy)) {
        MsgBox(Text::CantCopy, vbInformation);
        return;
    }
    struct RemoveSafetyCopy {
        const QString& path;
        ~RemoveSafetyCopy() { QFile::remove(path); }
    } removeSafetyCopy{safetyCopy};

    Outcome outcome;
    if (!onDiskette(target))
        outcome = backupToFile(safetyCopy, target);
    else if (!needsVolumes(QFileInfo(safetyCopy).size(), disketteFormat()))
        outcome = backupToOneDiskette(safetyCopy, target);
    else
        outcome = backupToVolumes(safetyCopy, target);
    if (outcome == Outcome::GaveUp) MsgBox(Text::BackupFailed, vbInformation);
}

void Acup::Im_Click() {
    const QString source = askForFile(*this, false, Text::RestoreTitle);
    if (source.isEmpty()) return;
    const bool diskette = onDiskette(source);
    RestoreRun r{source,
                 programFile(StoreFiles::CaseHistory),
                 programFile(SafetyCopyName),
                 programFile(JoinFileName),
                 {},
                 diskette ? Text::DiskBad : Text::FileBad};
    // A file that is not even SQLite is refused before anything is copied.
    if (!db::Database::looksLikeSqlite(source)) {
        MsgBox(Text::notCaseDatabase(source), vbInformation);
        return;
    }
    CaseHistory& cases = openCaseDb();
    if (!snapshot(cases.db(), r.safetyCopy)) {
        MsgBox(Text::CantBackup, vbInformation);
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
    } else if (!copyFile(source, r.joinFile, Step::CopySource, f)) {
        return r.refuse(r.badSource);
    }
    if (!isCaseDatabase(r.joinFile)) return r.refuse(Text::notCaseDatabase(source));

    cases.close();
    const bool replaced = replaceFile(r.joinFile, r.database, Step::ReplaceDatabase);
    // A journal left beside the file belongs to the database it replaced.
    if (replaced) QFile::remove(r.database + QStringLiteral("-journal"));
    if (replaced && openCaseDatabase(cases, r.database)) {
        r.discard();
        QFile::remove(r.safetyCopy);
        RefreshCaseTableEmpty();
        return;
    }
    // The safety copy is deleted only once the database it holds is open again.
    const bool back = putBack(cases, r, replaced);
    r.discard();
    if (back) QFile::remove(r.safetyCopy);
    MsgBox(r.badSource, vbInformation);
    if (!back)
        MsgBox(Text::notReopened(QFile::exists(r.safetyCopy) ? r.safetyCopy : r.database), vbExclamation);
}
