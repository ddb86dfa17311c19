/*
 * Looks up names and permissions on disk afresh at each call and puts a stat mode into words; no
 * state is kept between calls.
 */
#include "platform/system/paths.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

QString fileInDir(const QString& dir, const QString& name) {
    QDir d(dir);
    const QString exact = d.filePath(name);
    // An exact match wins, so when names differing only in case stand side by side, each is found
    // by its own spelling.
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = d.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return d.filePath(e);
    return exact;
}

bool isReadOnlyFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) return false;
    const auto writable = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(info.permissions() & writable) || !info.isWritable();
}

QString notAFileKind(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    // Reached only with a mode from lstat: stat follows a link and reports what it leads to.
    if (S_ISLNK(mode)) return QStringLiteral("a link");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("a device");
}
