/*
 * Reads and writes decimal numbers by anchored patterns that match the whole text: a typed number
 * becomes digits with a point, and a stored one gets the locale's comma back for editing.
 */
#include "shared/typed_number.h"

#include <QRegularExpression>

bool WritesDecimalComma(const QLocale& locale) {
    return locale.decimalPoint() == QLatin1String(",");
}

// In a comma locale "1.500" gives nothing, while "0.500" and "1500.250" pass, since neither can be
// a number grouped in thousands.
std::optional<QString> TypedDecimal(const QString& text, Sign sign, const QLocale& locale) {
    const bool comma = WritesDecimalComma(locale);
    static const QRegularExpression withPoint(QStringLiteral("^(-?)([0-9]+)(?:(\\.)([0-9]+))?$"));
    static const QRegularExpression withPointOrComma(QStringLiteral("^(-?)([0-9]+)(?:([.,])([0-9]+))?$"));
    const QRegularExpressionMatch m = (comma ? withPointOrComma : withPoint).match(text);
    if (!m.hasMatch()) return std::nullopt;
    // An optional group that took no part is captured as an empty string, so "12" has neither
    // separator nor fraction.
    const QString minus = m.captured(1), whole = m.captured(2), separator = m.captured(3),
                  fraction = m.captured(4);
    if (!minus.isEmpty() && sign == Sign::Refused) return std::nullopt;
    // Where the comma is the decimal separator, one to three digits, a point and three digits are
    // as likely a number in thousands ("1.500") as a number with decimals.
    if (comma && separator == QLatin1String(".") && fraction.size() == 3 && whole.size() <= 3 &&
        !whole.startsWith(QLatin1Char('0')))
        return std::nullopt;
    return fraction.isEmpty() ? minus + whole : minus + whole + QLatin1Char('.') + fraction;
}

QString DecimalForTyping(const QString& stored, const QLocale& locale) {
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    // The pattern admits a single point, so the replacement below changes only the separator;
    // whole numbers and joined lists come back unchanged.
    if (!WritesDecimalComma(locale) || !decimal.match(stored).hasMatch()) return stored;
    return QString(stored).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString NumberFormHint(const QLocale& locale) {
    return QStringLiteral(" Type a number such as %1.")
        .arg(WritesDecimalComma(locale) ? QStringLiteral("12,50") : QStringLiteral("12.50"));
}

QString WholeNumberFormHint() {
    return QStringLiteral(" Type a whole number such as 2.");
}
