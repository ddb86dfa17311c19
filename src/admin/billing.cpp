/*
 * Converts money between stored values, typed text and whole cents, and holds the small text rules
 * of invoices. Amounts come in through Cents, directly or by way of CentsOf and ParseMoney, and go
 * out through Amount or MoneyText. MoneyOf joins this with ReadYesNo to split a fee into paid and
 * due.
 */
#include "admin/billing.h"

#include "shared/text_entry.h"
#include "shared/typed_number.h"

#include <QSet>
#include <cmath>

namespace {
// A thousand billion: more than any practice bills, and far inside what cents can count exactly.
constexpr double kLargestAmount = 1e12;
} // namespace

qint64 Cents(double amount) {
    // NaN and infinity have no whole number to round to, so they count as 0.
    if (!std::isfinite(amount)) return 0;
    return qint64(std::llround(amount * 100.0));
}

qint64 CentsOf(const db::Value& amount) {
    return amount.isNull() ? 0 : Cents(amount.toDouble());
}

double Amount(qint64 cents) {
    return double(cents) / 100.0;
}

// The sign is set aside first, because -5 / 100 is 0 and would lose it: -5 cents gives whole 0 and
// rest 5, hence "-0.05".
QString MoneyText(qint64 cents) {
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    const qint64 rest = (cents < 0 ? -cents : cents) % 100;
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char('.') +
           QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> ParseMoney(const QString& text) {
    if (!IsNumber(text)) return std::nullopt;
    const double v = text.trimmed().toDouble();
    if (!std::isfinite(v) || std::fabs(v) > kLargestAmount) return std::nullopt;
    return Cents(v);
}

std::optional<qint64> ParseTypedMoney(const QString& text, Sign sign) {
    const std::optional<QString> amount = TypedDecimal(text, sign);
    return amount ? ParseMoney(*amount) : std::nullopt;
}

YesNo ReadYesNo(const db::Value& cell) {
    if (cell.isNull()) return YesNo::Neither;
    if (cell.isInteger() || cell.isReal()) return cell.toDouble() != 0 ? YesNo::Yes : YesNo::No;
    const QString t = cell.toString().trimmed().toLower();
    if (t == QLatin1String("-1") || t == QLatin1String("ja") || t == QLatin1String("yes")) return YesNo::Yes;
    if (t == QLatin1String("0") || t == QLatin1String("nein") || t == QLatin1String("nei") ||
        t == QLatin1String("no"))
        return YesNo::No;
    return YesNo::Neither;
}

db::Value YesNoValue(bool yes) {
    return db::Value(yes ? 1 : 0);
}

// Neither is handled like No, so the part payment counts: fee 80, an empty flag and 30 paid give
// 3000 paid and 5000 due. A part payment above the fee makes due negative.
VisitMoney MoneyOf(const db::Value& fee, const db::Value& fullPaid, const db::Value& partPay) {
    VisitMoney m;
    m.fee = CentsOf(fee);
    m.paid = ReadYesNo(fullPaid) == YesNo::Yes ? m.fee : CentsOf(partPay);
    m.due = m.fee - m.paid;
    return m;
}

// Read from the end, the staging order A, B, A gives "A,B".
QString InvoiceDiseases(const QStringList& diseasesInStagingOrder) {
    QStringList kept;
    QSet<QString> seen;
    for (auto it = diseasesInStagingOrder.crbegin(); it != diseasesInStagingOrder.crend(); ++it)
        if (!seen.contains(*it)) {
            seen.insert(*it);
            kept << *it;
        }
    return kept.join(QLatin1Char(','));
}

QString InvoicePatientItem(const QString& firstName, const QString& lastName, const QString& caseId) {
    return firstName + QLatin1Char('.') + lastName + QLatin1Char(' ') + caseId;
}

QString CaseIdOfInvoiceItem(const QString& item) {
    return item.right(6);
}

// Drops the blank and a CaseID of six characters: "Ann.Lee 000123" leaves "Ann.Lee". The lower
// bound of 0 matters because left() returns the whole text for a negative length.
QString NameOfInvoiceItem(const QString& item) {
    return item.left(qMax(qsizetype(0), item.size() - 7));
}

bool PrintsLetterhead(const QString& printfalg) {
    return printfalg.isEmpty() || printfalg == QLatin1String("0");
}
