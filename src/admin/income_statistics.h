#pragma once
// The income of the practice per calendar month, for up to five consecutive years: plain
// functions over the fees of the treatments (the latest visits and the earlier ones alike).
// Amounts are counted in cents, so sums are exact.
#include "platform/sqlite/database.h"

#include <QStringList>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

constexpr int kIncomeYearColumns = 5;
constexpr int kIncomeGridRows = 14; // the years, January to December, the total

// The items of the year list from the first to the last year with treatments: each a sign blank
// and the digits (" 2003") when there are several years, the digits alone when there is one.
QStringList IncomeYearItems(int firstYear, int lastYear);

struct IncomeYear {
    int year = 0;
    std::array<qint64, 12> months{}; // cents, January first
    qint64 total = 0;
};

// The years from `startYear`, at most five, never beyond `lastYear`, counted as the fees are read
// (CaseHistory::eachFee). A fee counts in the month of its treatment's date (ISO text), rounded to
// the cent; a treatment without a fee, or without a valid date, adds nothing.
class IncomeTally {
  public:
    IncomeTally(int startYear, int lastYear);
    void add(std::string_view diagDate, std::optional<double> fee);
    const std::vector<IncomeYear>& years() const { return m_years; }

  private:
    int m_startYear;
    std::vector<IncomeYear> m_years;
};

// An amount as the grid shows it: a blank before zero and positive amounts, a minus before negative
// ones, the cents only when there are some, and no zero before the point of an amount below 1
// (" 0", " 120", " 45.5", " .75", "-3.25"); never an exponent.
QString IncomeAmountText(qint64 cents);

// The grid's texts: row 0 "Month" and the years (" 2003"), rows 1 to 12 the month labels ("  1"
// to "  12") and the month sums, row 13 "Total" and the year totals; columns of years not shown
// stay empty.
using IncomeGridTexts = std::array<std::array<QString, kIncomeYearColumns + 1>, kIncomeGridRows>;
IncomeGridTexts IncomeGrid(const std::vector<IncomeYear>& years);

// The amount a grid text shows, in cents; nothing for a text that is no amount.
std::optional<qint64> IncomeAmountCents(const QString& text);

// The staging table Income: one row per grid row, in grid order. Column k + 1 of a row is staged
// only while columns 2 to k of that row are not empty. For the printed chart each row also names
// its month ("January" to "December"; empty on the header and the total row), the total row says
// so in TotalLine, and Bar1 to Bar5 give the length of each year's bar in that month: a whole
// percent of the largest month of the grid, at least 1 for any income, empty for none.
const QStringList& IncomeStagingColumns();
std::vector<db::Params> IncomeStagingRows(const IncomeGridTexts& grid);
