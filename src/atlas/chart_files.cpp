/*
 * Reads comma-separated chart files into lists of items or into coordinates. All reading goes
 * through parseInto, which works line by line and throws a SyntaxFault that its callers turn into
 * an AppError. parseItems, readItems and readItemsUpToFault check the item syntax alone.
 * readPointList and readCoordinates go through readTextItems, which also refuses characters that
 * are not text and files without items, and then check each value; their refusals add the advice
 * to install again.
 */
#include "atlas/chart_files.h"

#include "atlas/chart_geometry.h"
#include "atlas/meridians.h"
#include "platform/system/paths.h"
#include "platform/system/sequential_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

namespace ChartFiles {

namespace {
QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

AppError damaged(long number, const QString& path, const QString& what) {
    // Both texts go in with one arg call, so a "%2" that happens to stand in the path is not taken
    // for a place to fill.
    return chartFileRefusal(number, QStringLiteral("The file %1 is damaged: %2.").arg(shownPath(path), what));
}

// An item quoted for a message, cut short when it is long.
QString quoted(const QString& item) {
    // An item of 40 characters is shown whole; one of 41 is cut to its first 40 and followed by
    // three dots.
    constexpr qsizetype kShown = 40;
    const QString shown = item.size() > kShown ? item.left(kShown) + QStringLiteral("...") : item;
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The line number is kept beside the text so that a value refused after parsing can still be
// located in the file.
struct Item {
    QString text;
    int line;
};

// A line that breaks the item syntax: its number and what is wrong with it.
struct SyntaxFault {
    int line;
    QString what;
};

AppError syntaxError(const QString& path, const SyntaxFault& fault) {
    return AppError(BadFileFormat, kErrorSource,
                    QStringLiteral("%1, line %2: %3").arg(path).arg(fault.line).arg(fault.what));
}

// Appends the items of `text` to `items` line by line: a line that breaks the syntax throws a
// SyntaxFault, and none of its items is appended. Beyond the syntax, a quoted item is closed on
// its line and only blanks follow its closing quote.
void parseInto(QStringView text, std::vector<Item>& items) {
    // A byte-order mark in front of the first item is not part of it.
    if (text.startsWith(QChar(0xFEFF))) text = text.mid(1);
    SequentialInput::ItemReader in(text, SequentialInput::Quotes::OnItsLine);
    for (;;) {
        // A line that holds nothing but blanks holds no item.
        in.skipBlankLines();
        if (in.atEnd()) return;
        // Taken before the first item is read, so the items of a line and a fault in it carry the
        // number of the line they begin on.
        const int line = in.line();
        std::vector<Item> lineItems;
        SequentialInput::Item item;
        do {
            item = in.next();
            if (!item.closed) throw SyntaxFault{line, QStringLiteral("a quoted item is not closed")};
            if (item.textAfterQuote) throw SyntaxFault{line, QStringLiteral("text after a closing quote")};
            lineItems.push_back({item.text, line});
        } while (item.end == SequentialInput::End::Comma);
        items.insert(items.end(), lineItems.begin(), lineItems.end());
    }
}

QStringList texts(const std::vector<Item>& items) {
    QStringList out;
    out.reserve(qsizetype(items.size()));
    for (const Item& item : items)
        out << item.text;
    return out;
}

// Any failure to open is thrown as a file not found, even if the file exists; readTextItems tells
// the two cases apart.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw FileErrors::fileNotFound(path);
    return f.readAll();
}

// A character that has no place in a chart file's text: a control character other than the tab
// and the line ends, or one that stands for bytes that are not UTF-8.
bool isJunk(QChar c) {
    // Decoding with fromUtf8 puts U+FFFD in place of invalid bytes, which is why that character
    // counts as junk here.
    const char16_t u = c.unicode();
    if (u == u'\t' || u == u'\r' || u == u'\n') return false;
    return u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xFFFD;
}

// The items of a chart file that must be text through and through.
std::vector<Item> readTextItems(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // A file that exists but can not be opened gets number 75, and one that is not there gets
        // 53, each with its own message.
        if (QFileInfo::exists(path))
            throw chartFileRefusal(75, QStringLiteral("The file %1 can not be read.").arg(shownPath(path)));
        throw chartFileRefusal(53, QStringLiteral("The file %1 is missing.").arg(shownPath(path)));
    }
    const QString text = QString::fromUtf8(f.readAll());
    int line = 1;
    // The whole text is checked before any parsing, so a file of binary data is refused as such
    // and not for some chance syntax fault.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isJunk(text[i]))
            throw damaged(BadFileFormat, path,
                          QStringLiteral("line %1 holds characters that are not text").arg(line));
        // CR LF counts as one line end, at the LF; a CR without an LF after it counts by itself.
        // The number reported is then right for either kind of line end.
        if (text[i] == QLatin1Char('\n') ||
            (text[i] == QLatin1Char('\r') && (i + 1 == text.size() || text[i + 1] != QLatin1Char('\n'))))
            ++line;
    }
    std::vector<Item> items;
    try {
        parseInto(text, items);
    } catch (const SyntaxFault& fault) {
        throw damaged(BadFileFormat, path, QStringLiteral("on line %1, %2").arg(fault.line).arg(fault.what));
    }
    // Also reached by a file that holds only blank lines, since those give no items.
    if (items.empty())
        throw chartFileRefusal(BadFileFormat, QStringLiteral("The file %1 is empty.").arg(shownPath(path)));
    return items;
}

// The pattern is built once, at the first call. It accepts a known prefix followed by 1 to 999
// without leading zeros: "EX12" matches, while "EX0", "EX012" and "EX1000" do not. The prefixes go
// in unescaped, so the codes in kMeridians must hold no characters with a special meaning in a
// pattern.
const QRegularExpression& bodyCodePattern() {
    static const QRegularExpression pattern = [] {
        QStringList prefixes{QStringLiteral("EX")};
        for (const MeridianName& m : kMeridians)
            prefixes << QString::fromLatin1(m.code);
        return QRegularExpression(QStringLiteral("^(%1)[1-9][0-9]{0,2}$").arg(prefixes.join(u'|')),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    return pattern;
}
} // namespace

// The advice is added after a blank, so the text passed in must be a complete sentence with its
// full stop.
AppError chartFileRefusal(long number, const QString& what) {
    return AppError(number, kErrorSource,
                    what + QStringLiteral(" Installing the program again restores its chart files."));
}

// All or nothing: a fault on any line throws, and the items of the lines before it are lost to the
// caller. readItemsUpToFault keeps them.
QStringList parseItems(const QString& text, const QString& path) {
    std::vector<Item> items;
    try {
        parseInto(text, items);
    } catch (const SyntaxFault& fault) {
        throw syntaxError(path, fault);
    }
    return texts(items);
}

QStringList readItems(const QString& path) {
    return parseItems(QString::fromUtf8(fileBytes(path)), path);
}

// Throws neither syntax faults nor AppErrors but returns them in fault, beside the items of the
// lines before. When the file can not be opened, the items are empty.
ItemsUpToFault readItemsUpToFault(const QString& path) {
    ItemsUpToFault read;
    std::vector<Item> items;
    try {
        parseInto(QString::fromUtf8(fileBytes(path)), items);
    } catch (const SyntaxFault& fault) {
        read.fault = syntaxError(path, fault);
    } catch (const AppError& e) {
        read.fault = e;
    }
    read.items = texts(items);
    return read;
}

// Body codes need a known prefix and a number. Ear codes are looser: letters, digits and hyphens
// with "MA" somewhere among them, in either case, so "MA-X1" passes.
bool isPointCode(const QString& code, PointCodes codes) {
    if (codes == PointCodes::Body) return bodyCodePattern().match(code).hasMatch();
    static const QRegularExpression ear(QStringLiteral("^[A-Za-z0-9-]*MA[A-Za-z0-9-]*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ear.match(code).hasMatch();
}

QStringList readPointList(const QString& path, PointCodes codes, int lastIndex) {
    const std::vector<Item> items = readTextItems(path);
    // Item 0 is not counted as a point: with lastIndex 5, six items pass and a seventh is refused.
    // A negative lastIndex sets no limit.
    if (lastIndex >= 0 && int(items.size()) > lastIndex + 1)
        throw damaged(SubscriptOutOfRange, path,
                      QStringLiteral("it lists more than %1 points").arg(lastIndex));
    // Starts at 1 because item 0 is returned unchecked. Each later item is split at its first
    // blank, so "EX1 Name" gives the code "EX1"; an entry that begins with a blank has an empty
    // code and is refused.
    for (size_t i = 1; i < items.size(); ++i) {
        const QString& entry = items[i].text;
        const qsizetype blank = entry.indexOf(QLatin1Char(' '));
        if (blank < 0 || !isPointCode(entry.left(blank), codes) || entry.mid(blank + 1).trimmed().isEmpty())
            throw damaged(BadFileFormat, path,
                          QStringLiteral("line %1 holds %2 where a point's code and name should stand")
                              .arg(items[i].line)
                              .arg(quoted(entry)));
    }
    return texts(items);
}

// Adds one rule to CoordinateTwips: a negative position counts as no position, while 0 is
// accepted.
std::optional<qint16> coordinateTwips(const QString& item) {
    const auto twips = CoordinateTwips(item);
    if (!twips || *twips < 0) return std::nullopt;
    return twips;
}

ChartCoordinates readCoordinates(const QString& path) {
    const std::vector<Item> items = readTextItems(path);
    if (items.size() % 2 != 0)
        throw damaged(BadFileFormat, path, QStringLiteral("its last point has no y position"));
    // Checked before the loop below, which uses the item count to work out where it writes in the
    // coordinate arrays.
    if (items.size() / 2 > kMaxChartPoints)
        throw damaged(SubscriptOutOfRange, path,
                      QStringLiteral("it places more than %1 points").arg(kMaxChartPoints));
    ChartCoordinates c;
    c.count = int(items.size() / 2);
    // Items alternate x and y, and points are stored from index 1: items 0 and 1 go to x[1] and
    // y[1], items 2 and 3 to x[2] and y[2]. The last index written therefore equals count.
    for (size_t k = 0; k < items.size(); ++k) {
        const auto twips = coordinateTwips(items[k].text);
        if (!twips)
            throw damaged(
                BadFileFormat, path,
                QStringLiteral("line %1 holds %2 where a position in pixels on the chart should stand")
                    .arg(items[k].line)
                    .arg(quoted(items[k].text)));
        (k % 2 == 0 ? c.x : c.y)[k / 2 + 1] = *twips;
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

// Each fault becomes a paragraph of its own after the fixed text; with an empty list the fixed
// text stands alone.
QString MeridianDataMissingMessage(const QStringList& faults) {
    QString message = QStringLiteral(" Meridian Data not Found !\r\n\r\n Check Your System Integrity.");
    for (const QString& fault : faults)
        message += QStringLiteral("\r\n\r\n") + fault;
    return message;
}

} // namespace ChartFiles
