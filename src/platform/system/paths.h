#pragma once
// Data files are found in the program folder with their names matched without regard to case
// (the program spells several names in more than one case).
#include <QString>
#include <sys/types.h>

// The path of `name` inside `dir`: the existing file whose name matches without regard to case,
// else `dir`/`name` as given.
QString fileInDir(const QString& dir, const QString& name);

// True for an existing file that is marked read-only: no one may write it by its permissions, or
// the system refuses this program writing it. An administrator could still write a file whose
// permissions allow no writing; the program treats it as read-only all the same.
bool isReadOnlyFile(const QString& path);

// What an entry of this type (a stat mode) is in plain words when it is not a plain file: "a
// folder", "a link", "a named pipe", "a socket" or "a device"; empty for a plain file.
QString notAFileKind(mode_t mode);
