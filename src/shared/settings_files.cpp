#include "shared/settings_files.h"

#include "platform/app_error.h"
#include "platform/system/paths.h"
#include "shared/program_state.h"

#include <QFile>
#include <QSaveFile>

namespace SettingsFiles {

QString path(const QString& fileName) {
    return fileInDir(AppSettings.AppDir, fileName);
}

QStringList parseFields(const QString& text, int count, const QString& pathForErrors) {
    QStringList fields;
    int i = 0;
    const int n = int(text.size());
    auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    auto isEol = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    while (fields.size() < count) {
        while (i < n && (isBlank(text[i]) || isEol(text[i])))
            ++i;
        if (i >= n) throw FileErrors::inputPastEnd(pathForErrors);
        QString field;
        if (text[i] == QLatin1Char('"')) {
            int close = text.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) close = n;
            field = text.mid(i + 1, close - i - 1);
            i = close + 1;
            while (i < n && text[i] != QLatin1Char(',') && !isEol(text[i]))
                ++i;
        } else {
            int start = i;
            while (i < n && text[i] != QLatin1Char(',') && !isEol(text[i]))
                ++i;
            field = text.mid(start, i - start);
            while (!field.isEmpty() && isBlank(field.back()))
                field.chop(1);
        }
        if (i < n && text[i] == QLatin1Char(',')) ++i;
        fields << field;
    }
    return fields;
}

QStringList readFields(const QString& p, int count) {
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) throw FileErrors::fileNotFound(p);
    return parseFields(QString::fromUtf8(f.readAll()), count, p);
}

void writeLine(const QString& p, const QString& line) {
    QSaveFile f(p);
    if (!f.open(QIODevice::WriteOnly)) throw FileErrors::accessError(p);
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    if (f.write(bytes) != bytes.size() || !f.commit()) throw FileErrors::accessError(p);
}

QString passwordRecord(const QString& password) {
    return QStringLiteral("It's Important:") + password + QStringLiteral("@Don't delete it");
}

QString storedPassword(const QString& record) {
    const int at = record.indexOf(QLatin1Char('@'));
    if (at < 0)
        throw AppError(
            5, kErrorSource,
            QStringLiteral("Invalid procedure call or argument: %1 holds no password record").arg(Password));
    const QString before = record.left(at);
    const int colon = before.indexOf(QLatin1Char(':'));
    return colon < 0 ? before : before.mid(colon + 1);
}

QString readStoredPassword() {
    return storedPassword(readFields(path(Password), 1).at(0));
}

bool passwordStorable(const QString& password) {
    return !password.contains(QLatin1Char('"')) && !password.contains(QLatin1Char('@'));
}

void writePassword(const QString& password) {
    writeLine(path(Password), QLatin1Char('"') + passwordRecord(password) + QLatin1Char('"'));
}

DemoSettings readDemo() {
    const QStringList f = readFields(path(Demo), 3);
    return {f[0], f[1], f[2]};
}

void writeDemo(const DemoSettings& s) {
    writeLine(path(Demo), s.showSplash + QLatin1Char(',') + s.noPassword + QLatin1Char(',') + s.currencyUnit);
}

} // namespace SettingsFiles
