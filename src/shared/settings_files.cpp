/*
 * Reads and writes the small settings files in AppSettings.AppDir, which must be set before any of
 * them is touched. A read goes from the path through decoding and a check for plain text to
 * splitting into fields, and what makes a file unusable is thrown as Unreadable. Some callers
 * catch that and fall back on default values, others let it pass to the start-up, which turns it
 * into a notice. A write builds one line from quoted or plain fields and hands it to writeLine,
 * which replaces the whole file or throws an error naming the setting that was lost.
 */
#include "shared/settings_files.h"

#include "platform/system/file_writes.h"
#include "platform/system/paths.h"
#include "platform/system/sequential_input.h"
#include "shared/program_state.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace SettingsFiles {

namespace {
using SequentialInput::isBlank;
using SequentialInput::isLineEnd;

// A character that no text file holds: a control character other than a tab or a line end.
bool isNotText(QChar c) {
    // Line ends and blanks are let through because they separate fields. A zero character, as
    // binary files usually hold, makes the whole file count as not text.
    return c.unicode() < 0x20 && !isBlank(c) && !isLineEnd(c);
}

bool isPlainText(const QString& text) {
    return std::none_of(text.begin(), text.end(), isNotText);
}

AppError notSaved(const QString& p, const QString& why) {
    return AppError(75, kErrorSource, QStringLiteral("Path/File access error: %1\r%2").arg(p, why));
}
} // namespace

QString path(const QString& fileName) {
    return fileInDir(AppSettings.AppDir, fileName);
}

// The reason is set in the middle of a sentence and given a full stop here, so it must be a clause
// without one, such as "it is empty".
Unreadable::Unreadable(long number, const QString& fileName, const QString& reason)
    : AppError(number, kErrorSource, QStringLiteral("%1 can not be read: %2.").arg(fileName, reason)),
      m_fileName(fileName), m_reason(reason) {}

// Stops once `count` fields are read, so whatever follows them in the text is ignored. With a
// count of 3, the text 1,0 gives two fields, then reaches the end and fails with "it holds only 2
// of its 3 settings".
QStringList parseFields(const QString& text, int count, const QString& fileName) {
    // Doubled quotes: the writer below doubles a quote inside a value, so that it reads back.
    SequentialInput::ItemReader in(text, SequentialInput::Quotes::Doubled);
    QStringList fields;
    while (fields.size() < count) {
        // A field may stand on a later line.
        in.skipBlankLines();
        // Tested after blank lines are skipped, so a file of nothing but blank lines is reported
        // as empty.
        if (in.atEnd()) {
            if (fields.isEmpty()) throw Unreadable(62, fileName, QStringLiteral("it is empty"));
            throw Unreadable(
                62, fileName,
                QStringLiteral("it holds only %1 of its %2 settings").arg(fields.size()).arg(count));
        }
        const SequentialInput::Item field = in.next();
        if (!field.closed)
            throw Unreadable(62, fileName,
                             QStringLiteral("a setting in it begins with a double quote that is "
                                            "never closed"));
        fields << field.text;
    }
    return fields;
}

QStringList readFields(const QString& p, int count) {
    const QString name = QFileInfo(p).fileName();
    // Asked apart from opening, so that a missing file and one that exists but can't be opened
    // give different reasons under the same number.
    if (!QFileInfo::exists(p)) throw Unreadable(53, name, QStringLiteral("the file is missing"));
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly))
        throw Unreadable(53, name, QStringLiteral("it can not be opened (%1)").arg(f.errorString()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(f.readAll());
    // The decoder knows of invalid bytes only once the text has been converted, so hasError() has
    // to come after the call above.
    if (utf8.hasError() || !isPlainText(text))
        throw Unreadable(62, name, QStringLiteral("it is not a text file"));
    return parseFields(text, count, name);
}

bool valueStorable(const QString& value) {
    return std::none_of(value.begin(), value.end(),
                        [](QChar c) { return isNotText(c) || (c.unicode() >= 0x7f && c.unicode() <= 0x9f); });
}

// The value is copied first because replace() changes the string it is called on. The three
// characters a"b become the six characters "a""b".
QString quotedField(const QString& value) {
    return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The test for an empty value comes first and keeps front() and back() from being called on an
// empty string. EUR stays as it is, while a,b is put in quotes because the comma would split it
// into two fields.
QString fieldText(const QString& value) {
    bool plain = !value.isEmpty() && !isBlank(value.front()) && !isBlank(value.back());
    for (QChar c : value)
        plain = plain && c != QLatin1Char(',') && c != QLatin1Char('"') && !isLineEnd(c);
    return plain ? value : quotedField(value);
}

void writeLine(const QString& p, const QString& line, const QString& setting) {
    const QString name = QFileInfo(p).fileName();
    // Checked before anything is written, so a read-only file is left alone and the message can
    // say how to put it right.
    if (isReadOnlyFile(p))
        throw notSaved(p, QStringLiteral("%1 is read-only, so %2 could not be saved. Make the file writable "
                                         "and try again.")
                              .arg(name, setting));
    // Written as UTF-8 because readFields decodes it as such. The result is 0 for success,
    // FileWrites::Displaced, or a system error number, and the tests below go from the most
    // specific cause to the general one.
    const int error = FileWrites::replaceFile(p, (line + QStringLiteral("\r\n")).toUtf8());
    if (error == 0) return;
    if (error == FileWrites::Displaced)
        throw notSaved(p,
                       QStringLiteral("Another program put something else in the place of the new %1 before "
                                      "it replaced the old one, so %2 could not be saved. %1 is as it was; "
                                      "try again.")
                           .arg(name, setting));
    if (error == ENOSPC)
        throw notSaved(p, QStringLiteral("The disk holding %1 is full, so %2 could not be saved. Free some "
                                         "space and try again.")
                              .arg(name, setting));
    // The folder is looked at only after a failure, to explain it. If the folder is missing or
    // looks writable, the system's own text is used instead.
    const QFileInfo folder(QFileInfo(p).absolutePath());
    if (folder.exists() && !folder.isWritable())
        throw notSaved(p,
                       QStringLiteral("The folder holding %1 can not be written, so %2 could not be saved.")
                           .arg(name, setting));
    throw notSaved(p, QStringLiteral("%1 could not be written, so %2 could not be saved (%3).")
                          .arg(name, setting, QString::fromLocal8Bit(std::strerror(error))));
}

void removeUnfinishedWrites() {
    for (const QString& name : {Demo, Password, HerbName})
        FileWrites::removeUnfinished(path(name));
}

QString passwordRecord(const QString& password) {
    return QStringLiteral("It's Important:") + password + QStringLiteral("@Don't delete it");
}

// For the record of the password ab, the first "@" is at 17 and the first ":" at 14, so the text
// from 15 up to 17 is returned. Since the first colon is the one of the fixed opening words, a
// password such as a:b comes back whole. A record with no colon before the "@" gives all the text
// before it.
QString storedPassword(const QString& record) {
    const int at = record.indexOf(QLatin1Char('@'));
    if (at < 0) throw Unreadable(5, Password, QStringLiteral("it holds no password record"));
    const QString before = record.left(at);
    const int colon = before.indexOf(QLatin1Char(':'));
    return colon < 0 ? before : before.mid(colon + 1);
}

QString readStoredPassword() {
    return storedPassword(readFields(path(Password), 1).at(0));
}

// Only Unreadable is turned into an empty password; any other exception passes on to the caller.
QString passwordInForce() {
    try {
        return readStoredPassword();
    } catch (const Unreadable&) {
        return {};
    }
}

// An "@" would end the stored password early: a@b would be read back as a. writePassword does not
// ask this itself, so the question has to come before it.
bool passwordStorable(const QString& password) {
    return !password.contains(QLatin1Char('"')) && !password.contains(QLatin1Char('@'));
}

// The record is put in quotes even where fieldText would leave it plain, which keeps the file in
// one form whatever the password.
void writePassword(const QString& password) {
    writeLine(path(Password), quotedField(passwordRecord(password)), QStringLiteral("the new password"));
}

DemoSettings firstStartDemo() {
    return {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("EUR")};
}

DemoSettings readDemo() {
    const QStringList f = readFields(path(Demo), 3);
    // Only the currency unit is checked. The first two fields are returned as they stand, so a No
    // Password value such as 2 gets through and is left to passwordFlagNotice.
    if (f[2].isEmpty()) throw Unreadable(62, Demo, QStringLiteral("it names no currency unit"));
    return {f[0], f[1], f[2]};
}

DemoSettings demoToRewrite() {
    try {
        return readDemo();
    } catch (const Unreadable&) {
        DemoSettings s = firstStartDemo();
        // Keeps the unit in use, so that changing No Password over an unreadable file does not
        // switch the currency to EUR.
        if (!AppSettings.CurrencyUnit.isEmpty()) s.currencyUnit = AppSettings.CurrencyUnit;
        return s;
    }
}

void writeDemo(const DemoSettings& s, const QString& setting) {
    writeLine(path(Demo),
              fieldText(s.showSplash) + QLatin1Char(',') + fieldText(s.noPassword) + QLatin1Char(',') +
                  fieldText(s.currencyUnit),
              setting);
}

QString readHerbName() {
    return readFields(path(HerbName), 1).at(0);
}

void writeHerbName(const QString& mode) {
    writeLine(path(HerbName), fieldText(mode), QStringLiteral("the choice of herb names in reports"));
}

// Any file name other than the two tested here gets the text for acudemo.ini, so a further
// settings file needs a branch of its own.
QString unreadableNotice(const Unreadable& e) {
    const QString& name = e.fileName();
    if (name == Password)
        return QStringLiteral("The password file %1 can not be read: %2.\r\r"
                              "Orvane starts without asking for a password. To set one again, use Set "
                              "Password in the Option menu and leave the old password empty.")
            .arg(name, e.reason());
    if (name == HerbName)
        return QStringLiteral("The settings file %1 can not be read: %2.\r\r"
                              "Orvane shows Latin herb names in reports instead. The file is written anew "
                              "when the herb names are next changed in the Option menu.")
            .arg(name, e.reason());
    const DemoSettings first = firstStartDemo();
    // The three texts are passed in one arg() call, which fills the places in a single pass. A
    // percent sign inside the reason is therefore not taken for another place.
    return QStringLiteral("The settings file %1 can not be read: %2.\r\r"
                          "Orvane uses the settings of a first start instead: the about box is shown at "
                          "start-up, the password is asked for when one is set, and the currency unit is %3. "
                          "The file is written anew when No Password or the currency unit is next changed "
                          "in the Option menu.")
        .arg(name, e.reason(), first.currencyUnit);
}

QString passwordFlagNotice(const QString& flag) {
    return QStringLiteral(
               "The settings file %1 holds \"%2\" for No Password, which is neither 0 (ask for the "
               "password) nor 1 (do not ask).\r\r"
               "Orvane asks for the password when one is set. The setting is written anew when "
               "No Password is next changed in the Option menu.")
        .arg(Demo, flag);
}

} // namespace SettingsFiles
