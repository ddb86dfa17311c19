#include "platform/system/system.h"

#include "platform/app_error.h"
#include "platform/system/file_writes.h"
#include "platform/system/paths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QStorageInfo>
#include <QSysInfo>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
SystemServices* g_override = nullptr;
bool g_exiting = false;
// The single-instance lock this copy holds: an open descriptor of the lock file, locked, and the
// file's name; -1 while none is held.
int g_lockFd = -1;
QByteArray g_lockPath;

const QString kLockName = QStringLiteral("orvane.lock");

InstanceLock lockFailed(int error) {
    return {InstanceLock::Failed, QString::fromLocal8Bit(std::strerror(error))};
}

// Something other than Orvane's lock file stands at the lock's name: it is left as it is, and named.
InstanceLock notALockFile(const QString& kind) {
    return {InstanceLock::Failed,
            QStringLiteral("%1 in it is %2, not Orvane's lock file. Remove %1 and start Orvane again")
                .arg(kLockName, kind)};
}
InstanceLock notALockFile(mode_t mode) {
    return notALockFile(notAFileKind(mode));
}
// A file with a second name is another file's too (a hard link to a database, say): writing the
// holder's lines into it would overwrite that file.
InstanceLock secondName() {
    return notALockFile(QStringLiteral("a second name (a hard link) of another file"));
}
// A lock file this user may not even read: whether a running copy holds it cannot be told.
InstanceLock unreadableLockFile(int error) {
    return {InstanceLock::Failed,
            QStringLiteral("%1 in it can not be opened by this user (%2), so it can not be told whether "
                           "another copy of Orvane uses this folder. When no copy of Orvane runs, remove %1 "
                           "and start Orvane again")
                .arg(kLockName, QString::fromLocal8Bit(std::strerror(error)))};
}

// What the open lock file is, when it is not a plain file of its own: something else at the lock's
// name, or a second name of another file, whose lines the holder's would overwrite.
std::optional<InstanceLock> notOwnFile(int fd) {
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) return lockFailed(errno);
    if (!S_ISREG(opened.st_mode)) return notALockFile(opened.st_mode);
    if (opened.st_nlink > 1) return secondName();
    return std::nullopt;
}

// Every user may read the lock file whatever the file-creation mask, so that another user's copy can
// tell whether this one still runs.
void readableToEveryone(int fd) {
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && (opened.st_mode & 0444) != 0444 && opened.st_uid == ::geteuid())
        ::fchmod(fd, (opened.st_mode & 07777) | 0444);
}

// Writes into the lock file, over what it held, for a person to read, a line each: the holder's
// process number, its program's file name and its machine's name. False when the disk refused it
// (a full disk).
bool writeHolder(int fd) {
    const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QFile::encodeName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()) +
                            '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), size_t(text.size()), 0) == text.size();
}
} // namespace

// The lock is an exclusive flock on the open lock file. The system lets go of it when the copy that
// holds it ends, however it ends, so a lock file that no running copy holds (what a killed copy or a
// power cut left, whatever it holds) is taken over; what the file says cannot tell this, as a
// process number may be another process's by now. An fcntl lock would be let go as soon as the
// program closed any descriptor of the file.
InstanceLock SystemServices::acquireSingleInstance(const QString& programDir) {
    const QByteArray path = QFile::encodeName(QDir(programDir).filePath(kLockName));
    // A copy that ends removes its lock file while it still holds it: a lock taken meanwhile on the
    // removed file is none, and the file now at the name is locked instead.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Never through a link, and never waiting at a named pipe.
        const int how = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | how, 0644);
        const bool writable = fd >= 0;
        if (fd < 0) {
            // The first refusal is the reason: a folder this user may not write, with nothing at the
            // lock's name, is named so.
            const int refused = errno;
            struct stat opened {};
            if (::lstat(path.constData(), &opened) != 0) return lockFailed(refused);
            if (!S_ISREG(opened.st_mode)) return notALockFile(opened.st_mode);
            if (refused != EACCES) return lockFailed(refused);
            // Another user's lock file, which this user may not write, is locked all the same, its
            // text left as it is.
            fd = ::open(path.constData(), O_RDONLY | how);
            if (fd < 0) return errno == EACCES ? unreadableLockFile(errno) : lockFailed(errno);
        }
        if (auto refusal = notOwnFile(fd)) {
            ::close(fd);
            return *refusal;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return {InstanceLock::HeldByOther, {}};
            return lockFailed(error);
        }
        if (!FileWrites::holds(QFile::decodeName(path), FileWrites::identity(fd))) {
            ::close(fd);
            continue;
        }
        if (writable) {
            // A second name made since the file was opened is looked for again just before the
            // write.
            if (auto refusal = notOwnFile(fd)) {
                ::close(fd);
                return *refusal;
            }
            readableToEveryone(fd);
            if (!writeHolder(fd)) {
                ::unlink(path.constData());
                ::close(fd);
                return {InstanceLock::Failed, QStringLiteral("the lock file can not be made")};
            }
        }
        releaseSingleInstance();
        g_lockFd = fd;
        g_lockPath = path;
        return {};
    }
    return {
        InstanceLock::Failed,
        QStringLiteral("%1 in it is removed and made again by another program all the time").arg(kLockName)};
}

void releaseSingleInstance() {
    if (g_lockFd < 0) return;
    // Removed while still held, and only while the name still leads to the file this copy locked.
    if (FileWrites::holds(QFile::decodeName(g_lockPath), FileWrites::identity(g_lockFd)))
        ::unlink(g_lockPath.constData());
    ::close(g_lockFd);
    g_lockFd = -1;
    g_lockPath.clear();
}

QDateTime SystemServices::now() {
    return QDateTime::currentDateTime();
}

void SystemServices::exitRequested(int code) {
    releaseSingleInstance();
    QCoreApplication::exit(code);
}

int SystemServices::driveType(const QString& path) {
    QStorageInfo info(path);
    if (!info.isValid()) return DriveNoRootDir;
    const QByteArray dev = info.device();
    if (dev.startsWith("/dev/fd")) return DriveRemovable;
    return DriveFixed;
}

void SystemServices::openAddress(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void SystemServices::playSound(const QString& wavPath) {
    if (!QFile::exists(wavPath) || !QCoreApplication::instance()) return;
    static QSoundEffect* effect = nullptr;
    if (!effect) effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(wavPath));
    effect->play();
}

SystemServices& sys() {
    static SystemServices real;
    return g_override ? *g_override : real;
}

void setSystemServices(SystemServices* services) {
    g_override = services;
}

void EndProgram(int code) {
    if (!g_exiting) {
        g_exiting = true;
        sys().exitRequested(code);
    }
    throw ProgramExit{code};
}

bool programExiting() {
    return g_exiting;
}

void resetProgramExit() {
    g_exiting = false;
}
