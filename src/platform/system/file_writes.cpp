#include "platform/system/file_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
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

// The random part of an unfinished file's name: six letters and digits.
constexpr int kRandomLength = 6;
const QLatin1StringView kRandomLetters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

// The file a write of `path` replaces: the file a symbolic link leads to, so that the link stays.
QString realFile(const QString& path) {
    QFileInfo real(path);
    for (int depth = 0; real.isSymLink() && depth < 40; ++depth)
        real.setFile(real.symLinkTarget());
    return real.isSymLink() ? path : real.filePath();
}

// Makes the unfinished file of a write of `target` under a name no one else has taken or can
// foresee; returns its descriptor and name, or -1 with the error number.
int createUnfinished(const QString& target, QString& made, int& error) {
    QRandomGenerator* random = QRandomGenerator::system();
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = target + QLatin1Char('.');
        for (int i = 0; i < kRandomLength; ++i)
            name += kRandomLetters.at(random->bounded(int(kRandomLetters.size())));
        name += UnfinishedSuffix;
        // Made here or not at all: a name taken meanwhile is refused (EEXIST), never followed.
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            made = name;
            return fd;
        }
        if (errno != EEXIST) break;
    }
    error = errno;
    return -1;
}

// True when `name` is an unfinished name of the file named `file`: "<file>.<random><suffix>", or
// "<file><suffix>", the one name that earlier writes used.
bool isUnfinishedOf(const QString& name, const QString& file) {
    if (name == file + UnfinishedSuffix) return true;
    const QString stem = file + QLatin1Char('.');
    if (name.size() != stem.size() + kRandomLength + UnfinishedSuffix.size() || !name.startsWith(stem) ||
        !name.endsWith(UnfinishedSuffix))
        return false;
    const QStringView random = QStringView(name).mid(stem.size(), kRandomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) { return kRandomLetters.contains(c); });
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
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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

Identity identity(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

bool holds(const QString& path, const Identity& id) {
    struct stat st {};
    return id.inode != 0 && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           quint64(st.st_dev) == id.device && quint64(st.st_ino) == id.inode;
}

int renameOwn(const QString& from, const QString& to, const Identity& id) {
    if (!holds(from, id)) return Displaced;
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

int replaceFile(const QString& path, const QByteArray& bytes) {
    const QString file = realFile(path);
    const QByteArray target = QFile::encodeName(file);
    int error = fault(Call::Open);
    if (error) return error;
    QString partName;
    const int fd = createUnfinished(file, partName, error);
    if (fd < 0) return error;
    const QByteArray part = QFile::encodeName(partName);
    const Identity made = identity(fd);
    if (made.inode == 0) error = errno;
    struct stat old {};
    if (!error && ::stat(target.constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    if (!error) error = writeAll(fd, bytes);
    if (!error) error = syncData(fd);
    // The descriptor is closed whatever happened; a failed close may mean data never written.
    const int closeFault = fault(Call::Close);
    if (::close(fd) != 0 && !error) error = errno;
    if (!error) error = closeFault;
    if (!error) error = fault(Call::Rename);
    if (!error) error = renameOwn(partName, file, made);
    if (error) {
        // The name is the write's own: what stands there goes, a folder excepted.
        ::unlink(part.constData());
        return error;
    }
    syncFolder(QFileInfo(file).absolutePath());
    return 0;
}

QStringList removeUnfinished(const QString& path) {
    const QFileInfo file(realFile(path));
    const QDir folder = file.absoluteDir();
    QStringList removed;
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!isUnfinishedOf(name, file.fileName())) continue;
        const QByteArray at = QFile::encodeName(folder.filePath(name));
        struct stat st {};
        // Only a plain file: a link of such a name leads to someone else's file.
        if (::lstat(at.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(at.constData()) == 0)
            removed << name;
    }
    return removed;
}

} // namespace FileWrites
