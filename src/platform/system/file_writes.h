#pragma once
// Writing files so that no failure goes unnoticed: the result of every system call is checked and
// a failure gives the system's error number (ENOSPC for a full disk), so that the caller can say
// what went wrong. The calls can be made to fail by a test (setFaultHook).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace FileWrites {

// A file being written in the place of another stands beside it until it is complete, under a name
// that ends in this suffix. The suffix is the program's own, so that what an interrupted write left
// behind is told apart from anyone else's files (a browser's unfinished downloads end in ".part").
inline const QString UnfinishedSuffix = QStringLiteral(".orvane-part");
// The target's name and the suffix: the one name of a backup's unfinished copy beside its target.
QString unfinishedName(const QString& target);

// The system calls of a write, each of which a test can make fail.
enum class Call { Open, Write, Sync, Close, Rename };
// The hook is asked before each call: 0 lets it run; an error number makes it fail as if the
// system had refused it for that reason. An empty hook lets every call run. Rename is asked once
// the unfinished file is complete and closed, just before it is checked and renamed.
void setFaultHook(std::function<int(Call)> hook);

// Makes a new, empty file at `path` and opens it for reading and writing; returns the descriptor,
// or -1 with the error number in `error`. Whatever stands at that name is removed first, never
// followed, opened or written through: a symbolic link (the file it leads to stays as it is), a
// named pipe (opening it would wait for a reader that never comes) or what an earlier write left
// there. A folder of that name stays, and the file is not made (EISDIR).
int createAnew(const QString& path, int& error);

// Writes all of `bytes` to the open descriptor, going on after a short write; 0 or the error number.
int writeAll(int fd, const QByteArray& bytes);
// Writes the descriptor's data out to the disk; 0 or the error number.
int syncData(int fd);
// Makes a rename in `folder` durable: the folder's entries are written out too. A failure here
// cannot undo the rename and is not reported.
void syncFolder(const QString& folder);

// Which file an open descriptor holds.
struct Identity {
    quint64 device = 0, inode = 0;
};
Identity identity(int fd);
// True when the name `path` itself (a link there is not followed) is the plain file `id`.
bool holds(const QString& path, const Identity& id);
// The error number of a rename refused because the name no longer holds the file that was made
// under it: another process removed or replaced it meanwhile.
constexpr int Displaced = -2;
// Renames `from` over `to` only while `from` still holds `id`: 0, Displaced or the system's error
// number. Whatever else stands at `from` is never moved into the place of `to`.
int renameOwn(const QString& from, const QString& to, const Identity& id);

// Replaces the file at `path` (or makes it) with one holding `bytes`: the new file is made beside
// it under a name of its own that no other process can foresee (the file's name, six random letters
// and digits, and the suffix above), written out to the disk and closed, and renamed over it only
// while that name still holds it, so that a reader sees the old file or the new one, never a part,
// and nothing another process put in its place is renamed. Returns 0, or the error number of the
// first call that failed (Displaced when the name no longer held the new file); then the file at
// `path` is as it was and the name the write made is removed. The new file keeps the permissions of
// the one it replaces. When `path` is a symbolic link, the link stays and the file it leads to is
// replaced.
int replaceFile(const QString& path, const QByteArray& bytes);

// Removes what writes of the file at `path` (of the file it leads to, when it is a link) that were
// killed before they completed left beside it: the plain files under its unfinished names, of this
// kind of write or of the one name earlier ones used. A link or a folder of such a name stays.
// Returns the names removed.
QStringList removeUnfinished(const QString& path);

} // namespace FileWrites
