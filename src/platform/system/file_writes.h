#pragma once
// Writing files so that no failure goes unnoticed: the result of every system call is checked and
// a failure gives the system's error number (ENOSPC for a full disk), so that the caller can say
// what went wrong. The calls can be made to fail by a test (setFaultHook).
#include <QByteArray>
#include <QString>
#include <functional>

namespace FileWrites {

// A file being written in the place of another stands beside it under the other's name and this
// suffix until it is complete. The suffix is the program's own, so that what an interrupted write
// left behind is told apart from anyone else's files (a browser's unfinished downloads end in
// ".part").
inline const QString UnfinishedSuffix = QStringLiteral(".orvane-part");
QString unfinishedName(const QString& target);

// The system calls of a write, each of which a test can make fail.
enum class Call { Open, Write, Sync, Close, Rename };
// The hook is asked before each call: 0 lets it run; an error number makes it fail as if the
// system had refused it for that reason. An empty hook lets every call run.
void setFaultHook(std::function<int(Call)> hook);

// Makes a new, empty file at `path` and opens it for writing; returns the descriptor, or -1 with
// the error number in `error`. Whatever stands at that name is removed first, never followed,
// opened or written through: a symbolic link (the file it leads to stays as it is), a named pipe
// (opening it would wait for a reader that never comes) or what an earlier write left there. A
// folder of that name stays, and the file is not made (EISDIR).
int createAnew(const QString& path, int& error);

// Writes all of `bytes` to the open descriptor, going on after a short write; 0 or the error number.
int writeAll(int fd, const QByteArray& bytes);
// Writes the descriptor's data out to the disk; 0 or the error number.
int syncData(int fd);
// Makes a rename in `folder` durable: the folder's entries are written out too. A failure here
// cannot undo the rename and is not reported.
void syncFolder(const QString& folder);

// Replaces the file at `path` (or makes it) with one holding `bytes`: the new file is made anew
// beside it under its unfinished name (createAnew), written out to the disk and closed, and only
// then renamed over it, so that a reader sees the old file or the new one, never a part. Returns
// 0, or the error number of the first call that failed; then the file at `path` is as it was and
// the unfinished file is removed. The new file keeps the permissions of the one it replaces. When
// `path` is a symbolic link, the link stays and the file it leads to is replaced.
int replaceFile(const QString& path, const QByteArray& bytes);

} // namespace FileWrites
