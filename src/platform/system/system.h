#pragma once
// The operating-system services the program calls, behind one seam that a test replaces.
#include <QDateTime>
#include <QString>

class SystemServices {
  public:
    virtual ~SystemServices() = default;
    // False when another instance already runs from this program folder.
    virtual bool acquireSingleInstance(const QString& programDir);
    virtual QDateTime now();
    // Called once when the program ends; the caller then unwinds with ProgramExit.
    virtual void exitRequested(int code);
    // 2 removable diskette, 3 fixed disk, 1 no such place.
    virtual int driveType(const QString& path);
    virtual void openAddress(const QString& url);
    virtual void playSound(const QString& wavPath);
};

enum DriveType { DriveNoRootDir = 1, DriveRemovable = 2, DriveFixed = 3 };

SystemServices& sys();
// nullptr restores the real services.
void setSystemServices(SystemServices* services);

// Ends the program: every event loop is told to quit and the current handler unwinds.
[[noreturn]] void EndProgram(int code = 0);
bool programExiting();
// Tests start each case with a program that is not ending.
void resetProgramExit();
