#pragma once
// The three settings files of the program folder, each one line:
//   acudemo.ini   show the about box at start-up ("1"), start without password (not "0"), currency
//   acup.ini      "It's Important:" & password & "@Don't delete it", written in double quotes
//   herbname.ini  "0" Latin herb names, "1" Pin Yin names
// Fields are read the way sequential input reads them: separated by commas or line ends, leading
// blanks skipped, a field in double quotes taken without its quotes. Files are rewritten
// atomically with CRLF line ends; a failed write leaves the old file.
#include <QString>
#include <QStringList>

namespace SettingsFiles {
inline const QString Demo = QStringLiteral("acudemo.ini");
inline const QString Password = QStringLiteral("acup.ini");
inline const QString HerbName = QStringLiteral("herbname.ini");

// The path of a settings file in the program folder.
QString path(const QString& fileName);

// Splits text into input fields; throws "Input past end of file" when fewer than `count` exist.
QStringList parseFields(const QString& text, int count, const QString& pathForErrors);
// Reads `count` fields; a missing or unreadable file throws "File not found".
QStringList readFields(const QString& path, int count);
// Replaces the file with one line (CRLF added); throws "Path/File access error" on failure.
void writeLine(const QString& path, const QString& line);

// The password record.
QString passwordRecord(const QString& password);
// The stored password within a record: the text before the first "@", then after its first ":".
// A record without "@" is malformed and throws.
QString storedPassword(const QString& record);
QString readStoredPassword();
// False for a password its record could not carry back (it holds '"' or '@').
bool passwordStorable(const QString& password);
void writePassword(const QString& password);

struct DemoSettings {
    QString showSplash;   // field 1
    QString noPassword;   // field 2
    QString currencyUnit; // field 3
};
DemoSettings readDemo();
void writeDemo(const DemoSettings& s);
} // namespace SettingsFiles
