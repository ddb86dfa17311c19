/*
 * Reads a text file whole and works out its encoding from the bytes. A byte order mark decides
 * first, then valid UTF-8, and Windows-1252 comes last because it accepts any bytes and would hide
 * the other two.
 */
#include "reference/text_file.h"

#include "platform/app_error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
// The characters of Windows-1252 at 0x80 to 0x9F; the rest of the code page is Latin-1.
// Unassigned codes keep their Latin-1 control character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Where char is signed, 0x93 would be negative and miss the range test; as unsigned it
        // gives index 0x93 - 0x80 = 19.
        const auto b = static_cast<unsigned char>(c);
        out += b >= 0x80 && b <= 0x9F ? QChar(kWindows1252High[b - 0x80]) : QChar(b);
    }
    return out;
}
} // namespace

QString DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16BE);
        return utf16(bytes.mid(2));
    }
    // Stateless makes a sequence cut off at the end count as an error. "caf" followed by 0xE9
    // therefore fails as UTF-8 and is read as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding happens on conversion to QString, so hasError means something only after this line.
    const QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return fromWindows1252(bytes);
}

QString ReadTextFile(const QString& path) {
    QFile f(path);
    // Asked first, so that a missing file and one that cannot be opened give different errors.
    if (!f.exists()) throw FileErrors::fileNotFound(path);
    if (!f.open(QIODevice::ReadOnly)) throw FileErrors::accessError(path);
    return DecodeText(f.readAll());
}
