#pragma once
// The operating-system services the program calls, behind one seam that a test replaces.
#include <QDateTime>
#include <QString>

// What the single-instance lock found: this copy holds the program folder, another running copy
// holds it, or the lock could not be taken at all (`reason` says why: a folder that cannot be
// written, a full disk, something other than a file at the lock's name).
struct InstanceLock {
    enum Result { Acquired, HeldByOther, Failed } result = Acquired;
    QString reason;
};

class SystemServices {
  public:
    virtual ~SystemServices() = default;
    virtual InstanceLock acquireSingleInstance(const QString& programDir);
    virtual QDateTime now();
    // Called once when the program ends; the caller then unwinds with ProgramExit.
    virtual void exitRequested(int code);
    // 2 removable diskette, 3 fixed disk, 1 no such place.
    virtual int driveType(const QString& path);
    virtual void openAddress(const QString& url);
    virtual void playSound(const QString& wavPath);
};

enum DriveType { DriveNoRootDir = 1, DriveRemovable = 2, DriveFixed = 3 };

// Lets go of the single-instance lock that this copy holds, if any, and removes the lock file: another
// copy may start. Done when the program ends.
void releaseSingleInstance();

SystemServices& sys();
// nullptr restores the real services.
void setSystemServices(SystemServices* services);

// Ends the program: every event loop is told to quit and the current handler unwinds.
[[noreturn]] void EndProgram(int code = 0);
bool programExiting();
// Tests start each case with a program that is not ending.
void resetProgramExit();
