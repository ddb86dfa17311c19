#include "platform/system/system.h"

#include "platform/app_error.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSoundEffect>
#include <QStorageInfo>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {
SystemServices* g_override = nullptr;
bool g_exiting = false;
std::unique_ptr<QLockFile> g_lock;
} // namespace

InstanceLock SystemServices::acquireSingleInstance(const QString& programDir) {
    g_lock = std::make_unique<QLockFile>(QDir(programDir).filePath(QStringLiteral("orvane.lock")));
    g_lock->setStaleLockTime(0);
    if (g_lock->tryLock(0)) return {};
    const bool held = g_lock->error() == QLockFile::LockFailedError;
    g_lock.reset();
    if (held) return {InstanceLock::HeldByOther, {}};
    // The lock file could not be made: the system's own reason comes from making a file there.
    const QByteArray probe =
        QFile::encodeName(QDir(programDir).filePath(QStringLiteral("orvane.lock.probe")));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    const int error = errno;
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
        return {InstanceLock::Failed, QStringLiteral("the lock file can not be made")};
    }
    return {InstanceLock::Failed, QString::fromLocal8Bit(std::strerror(error))};
}

QDateTime SystemServices::now() {
    return QDateTime::currentDateTime();
}

void SystemServices::exitRequested(int code) {
    g_lock.reset();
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
