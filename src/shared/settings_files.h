#pragma once
// The three settings files of the program folder, each one line:
//   acudemo.ini   show the about box at start-up ("1"), start without password (not "0"), currency
//   acup.ini      "It's Important:" & password & "@Don't delete it", written in double quotes
//   herbname.ini  "0" Latin herb names, "1" Pin Yin names
// Fields are the items of sequential input (platform/system/sequential_input.h) with doubled
// quotes: two double quotes inside a quoted field stand for one, and a quoted field may run over
// line ends; lines that hold no field are passed over. Every value is written so that it reads
// back exactly: plain where it can be, in double quotes where it has a comma, a quote, a line
// break, leading or trailing blanks, or is empty. Files are rewritten atomically with CRLF line
// ends; a failed write leaves the old file.
//
// A file that cannot be read (missing, not text, too short, malformed) never stops the program:
// the start-up tells once what it uses instead, the values a first start writes, and the next
// change of that setting writes a sound file.
#include "platform/app_error.h"

#include <QString>
#include <QStringList>

namespace SettingsFiles {
inline const QString Demo = QStringLiteral("acudemo.ini");
inline const QString Password = QStringLiteral("acup.ini");
inline const QString HerbName = QStringLiteral("herbname.ini");

// The path of a settings file in the program folder.
QString path(const QString& fileName);

// A settings file that cannot be read. The description names the file and says why; reason()
// is the why alone ("it is empty").
class Unreadable : public AppError {
  public:
    Unreadable(long number, const QString& fileName, const QString& reason);
    const QString& fileName() const { return m_fileName; }
    const QString& reason() const { return m_reason; }

  private:
    QString m_fileName;
    QString m_reason;
};

// Splits text into input fields; throws Unreadable when fewer than `count` exist or a quoted
// field is not closed. `fileName` names the file in the failure.
QStringList parseFields(const QString& text, int count, const QString& fileName);
// Reads `count` fields of the file at `path`; throws Unreadable.
QStringList readFields(const QString& path, int count);
// A value as a field of a line: plain when it reads back so, else quoted.
QString fieldText(const QString& value);
// False for a value that holds a control character other than a tab or a line break: with one of
// the others a file would not read as text, and DEL and the C1 controls, though read back, are never
// meant in a setting (they come along with pasted text).
bool valueStorable(const QString& value);
// A value in double quotes, each double quote in it doubled.
QString quotedField(const QString& value);
// Replaces the file with one line (CRLF added), or leaves it as it was. A failure throws
// "Path/File access error" (75) naming the file, what kept it from being written (it is read-only,
// the disk is full, its folder cannot be written, another program put something in the place of
// the new file, else the system's reason) and the `setting` that was therefore not saved.
void writeLine(const QString& path, const QString& line, const QString& setting);
// Removes what writes of the three files that were killed before they completed left beside them.
void removeUnfinishedWrites();

// The password record.
QString passwordRecord(const QString& password);
// The stored password within a record: the text before the first "@", then after its first ":".
// A record without "@" is malformed and throws Unreadable.
QString storedPassword(const QString& record);
// The stored password of acup.ini; throws Unreadable.
QString readStoredPassword();
// The password in force: the stored one, or none when acup.ini cannot be read.
QString passwordInForce();
// False for a password its record could not carry back (it holds '"' or '@').
bool passwordStorable(const QString& password);
void writePassword(const QString& password);

struct DemoSettings {
    QString showSplash;   // field 1
    QString noPassword;   // field 2
    QString currencyUnit; // field 3, never empty
};
// The settings a first start has: the about box shown, the password asked for, the unit EUR.
DemoSettings firstStartDemo();
// The three fields of acudemo.ini; throws Unreadable (also for an empty currency unit).
DemoSettings readDemo();
// The settings that a change of one field rewrites: the file's, or when it cannot be read, a
// first start's with the currency unit in force.
DemoSettings demoToRewrite();
// Rewrites acudemo.ini; `setting` names the changed one for a failed write.
void writeDemo(const DemoSettings& s, const QString& setting);

// The value of herbname.ini; throws Unreadable.
QString readHerbName();
// What a first start uses: Latin herb names.
inline const QString FirstStartHerbName = QStringLiteral("0");
void writeHerbName(const QString& mode);

// What the start-up says of a settings file it cannot read, and what it uses instead.
QString unreadableNotice(const Unreadable& e);
// What the start-up says of a No Password setting (field 2 of acudemo.ini) that is neither of the
// values written, "0" and "1"; it then asks for the password as for "0".
QString passwordFlagNotice(const QString& flag);
} // namespace SettingsFiles
