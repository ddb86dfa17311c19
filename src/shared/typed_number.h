#pragma once
// Numbers as the user types them into the boxes of the fee, the doses, the dosages and the invoice
// amounts, in the program's locale (QLocale's default, as the date boxes use it).
//
// The point is always the decimal separator. Where the locale writes a decimal comma, the comma is
// one too, and a typed "12,50" is the number 12.50. Group separators are refused ("1,234.50",
// "1.234,50", "1 234,50"), and where the locale writes a decimal comma so is a point that may be
// one ("1.500" or "12.500"), since a reader there takes it for fifteen hundred. A refused number
// is answered with the form the box takes (NumberFormHint).
//
// Whatever was typed, a number is kept in one form: digits with the point, never a comma, so that
// lists of dosages stay joined by "," and a stored amount reads the same in every locale.
#include <QLocale>
#include <QString>
#include <optional>

// True where the locale writes a decimal comma.
bool WritesDecimalComma(const QLocale& locale = QLocale());

enum class Sign { Refused, Allowed };

// A typed decimal number, exactly as typed (no blanks): digits, and optionally the decimal
// separator and digits; a minus before it only where `sign` allows. Given in the stored form, the
// digits as typed with the point ("12,50" -> "12.50", "-0,5" -> "-0.5"); nothing when the text is
// no such number or reads two ways in the locale.
std::optional<QString> TypedDecimal(const QString& text, Sign sign = Sign::Refused,
                                    const QLocale& locale = QLocale());

// A stored decimal as the user types it in the locale: "7.5" is "7,5" where the locale writes a
// decimal comma; any other text stays as it is.
QString DecimalForTyping(const QString& stored, const QLocale& locale = QLocale());

// The end of a message that refuses a typed number: " Type a number such as 12.50." (12,50 where
// the locale writes a decimal comma), and for a box of whole numbers " Type a whole number such
// as 2.".
QString NumberFormHint(const QLocale& locale = QLocale());
QString WholeNumberFormHint();
