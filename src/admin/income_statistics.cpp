/*
 * Sums fees by month and year, lays them out as a grid of texts and turns that grid into rows for
 * printing. IncomeTally collects cents, IncomeGrid writes a heading row, twelve months and a
 * total, and IncomeStagingRows reads the cents back out of those texts to scale the bars. The
 * printout therefore depends on the shown grid and not on the tally.
 */
#include "admin/income_statistics.h"

#include "admin/billing.h"
#include "admin/statistics_visits.h"
#include "shared/common.h"

#include <algorithm>

// A single year is written bare, several go through NumberText with its leading blank. A last year
// before the first gives an empty list.
QStringList IncomeYearItems(int firstYear, int lastYear) {
    if (firstYear == lastYear) return {QString::number(firstYear)};
    QStringList items;
    for (int y = firstYear; y <= lastYear; ++y)
        items << NumberText(y);
    return items;
}

// The years follow one another without gaps, so add() can find a column by subtraction.
IncomeTally::IncomeTally(int startYear, int lastYear) : m_startYear(startYear) {
    for (int y = startYear; y <= lastYear && y < startYear + kIncomeYearColumns; ++y)
        m_years.push_back(IncomeYear{y, {}, 0});
}

void IncomeTally::add(std::string_view diagDate, std::optional<double> fee) {
    if (!fee) return;
    const QDate day = IsoDate(diagDate);
    if (!day.isValid()) return;
    // With a start year of 2020, a visit in 2022 goes to column 2. Years outside the columns are
    // left out of the months and the totals alike.
    const int column = day.year() - m_startYear;
    if (column < 0 || column >= int(m_years.size())) return;
    // Fees are stored in single precision: 45.1 comes back as 45.0999985, which is 4510 cents.
    const qint64 cents = Cents(*fee);
    m_years[size_t(column)].months[size_t(day.month() - 1)] += cents;
    m_years[size_t(column)].total += cents;
}

QString IncomeAmountText(qint64 cents) {
    const bool negative = cents < 0;
    // Negated as an unsigned number, because the lowest qint64 has no positive counterpart.
    const quint64 a = negative ? quint64(0) - quint64(cents) : quint64(cents);
    const quint64 whole = a / 100, fraction = a % 100;
    // An amount below one is written without its 0, and a closing 0 is cut: 4510 gives " 45.1", 50
    // gives " .5", 5 gives " .05" and 0 gives " 0".
    QString text = whole == 0 && fraction != 0 ? QString() : QString::number(whole);
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        if (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return (negative ? QLatin1Char('-') : QLatin1Char(' ')) + text;
}

IncomeGridTexts IncomeGrid(const std::vector<IncomeYear>& years) {
    IncomeGridTexts grid;
    grid[0][0] = QStringLiteral("Month");
    for (int m = 1; m <= 12; ++m)
        grid[size_t(m)][0] = QLatin1Char(' ') + NumberText(m);
    grid[13][0] = QStringLiteral("Total");
    // Columns without a year keep empty cells, which is how IncomeStagingRows knows where to stop.
    for (size_t k = 0; k < years.size() && k < kIncomeYearColumns; ++k) {
        const IncomeYear& y = years[k];
        grid[0][k + 1] = NumberText(y.year);
        for (size_t m = 0; m < 12; ++m)
            grid[m + 1][k + 1] = IncomeAmountText(y.months[m]);
        grid[13][k + 1] = IncomeAmountText(y.total);
    }
    return grid;
}

std::optional<qint64> IncomeAmountCents(const QString& text) {
    return ParseMoney(text);
}

const QStringList& IncomeStagingColumns() {
    static const QStringList columns{"year1",   "income1",   "income2",   "income3", "income4",
                                     "income5", "MonthName", "TotalLine", "Bar1",    "Bar2",
                                     "Bar3",    "Bar4",      "Bar5"};
    return columns;
}

std::vector<db::Params> IncomeStagingRows(const IncomeGridTexts& grid) {
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    // Only the month rows are searched. The totals would dwarf the months, and one maximum for all
    // years keeps their bars comparable.
    qint64 largest = 0;
    for (int m = 1; m <= 12; ++m)
        for (int c = 1; c <= kIncomeYearColumns; ++c)
            largest = std::max(largest, IncomeAmountCents(grid[size_t(m)][size_t(c)]).value_or(0));
    std::vector<db::Params> rows;
    for (int r = 0; r < kIncomeGridRows; ++r) {
        const auto& cells = grid[size_t(r)];
        db::Params row{cells[0], cells[1]};
        // Columns after the first empty year column stay unset.
        for (size_t c = 2; c < cells.size() && !cells[c].isEmpty(); ++c)
            row.push_back(cells[c]);
        // Null fills the row up, so that the month name and the bars fall under their own columns
        // however few years there are.
        while (row.size() < cells.size())
            row.push_back(db::Value());
        const bool month = r >= 1 && r <= 12;
        row.push_back(month ? QString::fromLatin1(months[r - 1]) : QString());
        row.push_back(r == kIncomeGridRows - 1 ? cells[0] : QString());
        for (size_t c = 1; c < cells.size(); ++c) {
            // Bars run from 1 to 100 against the largest month: with a largest of 20000, 5000
            // cents give 1020000 / 40000, so 25, while 10 cents give 0 and are raised to 1. A
            // positive amount means largest is positive too, so the division never meets 0.
            const qint64 cents = month ? IncomeAmountCents(cells[c]).value_or(0) : 0;
            // Half up, and never so short that a month with income shows no bar.
            const qint64 bar = cents > 0 ? std::max<qint64>(1, (200 * cents + largest) / (2 * largest)) : 0;
            row.push_back(bar > 0 ? QString::number(bar) : QString());
        }
        rows.push_back(row);
    }
    return rows;
}
