#include "platform/system/file_writes.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileWrites {

namespace {
std::function<int(Call)> g_faultHook;

// The error number a call is made to fail with, or 0.
int fault(Call call) {
    return g_faultHook ? g_faultHook(call) : 0;
}
} // namespace

QString unfinishedName(const QString& target) {
    return target + UnfinishedSuffix;
}

void setFaultHook(std::function<int(Call)> hook) {
    g_faultHook = std::move(hook);
}

int createAnew(const QString& path, int& error) {
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        error = errno;
        return -1;
    }
    // Made here or not at all: a name taken again meanwhile is refused (EEXIST), not followed.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) error = errno;
    return fd;
}

int writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        if (const int e = fault(Call::Write)) return e;
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        at += n;
        left -= n;
    }
    return 0;
}

int syncData(int fd) {
    if (const int e = fault(Call::Sync)) return e;
    return ::fsync(fd) == 0 ? 0 : errno;
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int replaceFile(const QString& path, const QByteArray& bytes) {
    // A symbolic link stays: the file it leads to is the one replaced.
    QFileInfo real(path);
    for (int depth = 0; real.isSymLink() && depth < 40; ++depth)
        real.setFile(real.symLinkTarget());
    const QString file = real.isSymLink() ? path : real.filePath();
    const QByteArray target = QFile::encodeName(file);
    const QString partName = unfinishedName(file);
    const QByteArray part = QFile::encodeName(partName);
    int error = fault(Call::Open);
    if (error) return error;
    const int fd = createAnew(partName, error);
    if (fd < 0) return error;
    struct stat old {};
    if (::stat(target.constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    if (!error) error = writeAll(fd, bytes);
    if (!error) error = syncData(fd);
    // The descriptor is closed whatever happened; a failed close may mean data never written.
    const int closeFault = fault(Call::Close);
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) error = closeFault;
    if (!error) error = fault(Call::Rename);
    if (!error && ::rename(part.constData(), target.constData()) != 0) error = errno;
    if (error) {
        ::unlink(part.constData());
        return error;
    }
    syncFolder(QFileInfo(file).absolutePath());
    return 0;
}

} // namespace FileWrites
