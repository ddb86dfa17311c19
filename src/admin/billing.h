#pragma once
// Plain rules of the invoice window: amounts of money, the yes/no cells, what a visit has paid and
// still owes, the disease line of an invoice, the patient items and the letterhead flag.
#include "platform/sqlite/database.h"
#include "shared/typed_number.h"

#include <QString>
#include <QStringList>
#include <optional>

// Amounts are added in whole cents, so that a sum over any number of visits stays exact.
// A stored amount rounds to the nearest cent (halves away from zero).
qint64 Cents(double amount);
qint64 CentsOf(const db::Value& amount); // Null counts as 0
// An amount as it is stored again: the cents as a decimal number.
double Amount(qint64 cents);
// "1234.50", "-0.05": two decimals, never an exponent.
QString MoneyText(qint64 cents);
// An amount written with the point, as the program stores and shows it, in cents; nothing when it
// is no number or beyond what a practice bills (a thousand billion).
std::optional<qint64> ParseMoney(const QString& text);
// An amount as the user types it (TypedDecimal: as the locale lets it be typed, no blanks, a minus
// only where `sign` allows), in cents; nothing when it is no such number or ParseMoney would
// refuse it.
std::optional<qint64> ParseTypedMoney(const QString& text, Sign sign);

// A yes/no cell as the grid may show it: yes for a non-zero number, "-1", "Ja" or "Yes"; no for 0,
// "0", "Nein", "Nei" or "No" (blanks and letter case aside); anything else, an empty cell too, is
// neither.
enum class YesNo { Yes, No, Neither };
YesNo ReadYesNo(const db::Value& cell);
// The value the program stores for yes and no.
db::Value YesNoValue(bool yes);

// What a visit has paid and still owes: a fully paid visit has paid its fee; any other its part
// payment. A Null fee counts as 0.
struct VisitMoney {
    qint64 fee = 0, paid = 0, due = 0;
};
VisitMoney MoneyOf(const db::Value& fee, const db::Value& fullPaid, const db::Value& partPay);

// The disease line of an invoice from the diseases of its visits in staging order: from the last
// visit to the first, each name once at its first place (compared whole and exactly), joined by
// "," without blanks.
QString InvoiceDiseases(const QStringList& diseasesInStagingOrder);
// The longest disease line an invoice can carry.
constexpr int kInvoiceDiseasesLimit = 63000;

// The invoice window's patient item: FirstName "." LastName " " CaseID, not padded.
QString InvoicePatientItem(const QString& firstName, const QString& lastName, const QString& caseId);
// The CaseID of an item (its last six characters) and the name (the item without its last seven).
QString CaseIdOfInvoiceItem(const QString& item);
QString NameOfInvoiceItem(const QString& item);

// Invoices carry the practitioner's letterhead when the flag is "0" or was never set; any other
// flag leaves it out. The Doctor Information window ticks its box by the same rule.
bool PrintsLetterhead(const QString& printfalg);
