#include "atlas/chart_files.h"

#include "atlas/chart_geometry.h"
#include "platform/system/paths.h"

#include <QFile>

namespace ChartFiles {

namespace {
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool isLineEnd(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

AppError refused(long number, const QString& path, int line, const QString& what) {
    return AppError(number, kErrorSource, QStringLiteral("%1, line %2: %3").arg(path).arg(line).arg(what));
}

// The leading number of a text: an optional sign, digits with an optional decimal point, and an
// optional exponent; empty when the text does not begin with one.
QString leadingNumber(const QString& t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    const qsizetype digitsFrom = i;
    while (i < n && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    qsizetype digits = i - digitsFrom;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        const qsizetype fractionFrom = i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
        digits += i - fractionFrom;
    }
    if (digits == 0) return {};
    const qsizetype mantissaEnd = i;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) ++j;
        const qsizetype expFrom = j;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128)
            ++j;
        if (j > expFrom) return t.left(j);
    }
    return t.left(mantissaEnd);
}
} // namespace

namespace {
// Appends the items of `text` to `items` line by line: a line that breaks the syntax throws, and
// none of its items is appended.
void parseInto(const QString& text, const QString& path, QStringList& items) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    // A byte-order mark in front of the first item is not part of it.
    if (n > 0 && text[0] == QChar(0xFEFF)) i = 1;
    int line = 1;
    while (i < n) {
        // Start of a line: one that holds nothing but blanks holds no item.
        qsizetype j = i;
        while (j < n && isBlank(text[j]))
            ++j;
        if (j >= n) break;
        if (isLineEnd(text[j])) {
            i = j + ((text[j] == QLatin1Char('\r') && j + 1 < n && text[j + 1] == QLatin1Char('\n')) ? 2 : 1);
            ++line;
            continue;
        }
        // The items of one line, separated by commas.
        QStringList lineItems;
        for (;;) {
            while (i < n && isBlank(text[i]))
                ++i;
            QString item;
            if (i < n && text[i] == QLatin1Char('"')) {
                qsizetype close = i + 1;
                while (close < n && text[close] != QLatin1Char('"') && !isLineEnd(text[close]))
                    ++close;
                if (close >= n || text[close] != QLatin1Char('"'))
                    throw refused(BadFileFormat, path, line, QStringLiteral("a quoted item is not closed"));
                item = text.mid(i + 1, close - i - 1);
                i = close + 1;
                while (i < n && isBlank(text[i]))
                    ++i;
                if (i < n && text[i] != QLatin1Char(',') && !isLineEnd(text[i]))
                    throw refused(BadFileFormat, path, line, QStringLiteral("text after a closing quote"));
            } else {
                const qsizetype from = i;
                while (i < n && text[i] != QLatin1Char(',') && !isLineEnd(text[i]))
                    ++i;
                qsizetype to = i;
                while (to > from && isBlank(text[to - 1]))
                    --to;
                item = text.mid(from, to - from);
            }
            lineItems << item;
            if (i < n && text[i] == QLatin1Char(',')) {
                ++i;
                continue;
            }
            break;
        }
        items << lineItems;
        // At a line end or the end of the text.
        if (i < n) {
            i += (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            ++line;
        }
    }
}
} // namespace

QStringList parseItems(const QString& text, const QString& path) {
    QStringList items;
    parseInto(text, path, items);
    return items;
}

QStringList readItems(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw FileErrors::fileNotFound(path);
    return parseItems(QString::fromUtf8(f.readAll()), path);
}

ItemsUpToFault readItemsUpToFault(const QString& path) {
    ItemsUpToFault read;
    try {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw FileErrors::fileNotFound(path);
        parseInto(QString::fromUtf8(f.readAll()), path, read.items);
    } catch (const AppError& e) {
        read.fault = e;
    }
    return read;
}

QStringList readPointList(const QString& path, int lastIndex) {
    QStringList items = readItems(path);
    if (items.isEmpty())
        throw AppError(BadFileFormat, kErrorSource, QStringLiteral("%1: the file holds no header").arg(path));
    if (lastIndex >= 0 && items.size() > lastIndex + 1)
        throw AppError(SubscriptOutOfRange, kErrorSource,
                       QStringLiteral("%1: more than %2 entries").arg(path).arg(lastIndex));
    return items;
}

qint16 coordinateTwips(const QString& item, const QString& path) {
    const QString number = leadingNumber(item.trimmed());
    if (number.isEmpty()) return 0;
    const auto twips = PixelsToTwips(number.toDouble());
    if (!twips)
        throw AppError(
            Overflow, kErrorSource,
            QStringLiteral("%1: the coordinate %2 lies beyond the chart").arg(path, item.trimmed()));
    return *twips;
}

ChartCoordinates readCoordinates(const QString& path) {
    const QStringList items = readItems(path);
    if (items.size() % 2 != 0)
        throw AppError(
            BadFileFormat, kErrorSource,
            QStringLiteral("%1: the last point has no y (an odd number of coordinates)").arg(path));
    if (items.size() / 2 > kMaxChartPoints)
        throw AppError(SubscriptOutOfRange, kErrorSource,
                       QStringLiteral("%1: more than %2 points").arg(path).arg(kMaxChartPoints));
    ChartCoordinates c;
    c.count = int(items.size() / 2);
    for (int i = 1; i <= c.count; ++i) {
        c.x[size_t(i)] = coordinateTwips(items[2 * i - 2], path);
        c.y[size_t(i)] = coordinateTwips(items[2 * i - 1], path);
    }
    return c;
}

QString meridianPointListName(int n) {
    return QStringLiteral("M%1.PNT").arg(n);
}

QString meridianCoordinateName(int n) {
    return QStringLiteral("M%1.Dat").arg(n);
}

QString chartFilePath(const QString& folder, const QString& name) {
    return fileInDir(folder, name);
}

QString MeridianDataMissingMessage() {
    return QStringLiteral(" Meridian Data not Found !\r\n\r\n Check Your System Integrity.");
}

} // namespace ChartFiles
