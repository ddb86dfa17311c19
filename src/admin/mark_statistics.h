#pragma once
// The treatment-effect mark statistics: for each disease treated in a date range, how the marks 1
// to 6 are shared out, counted over the treatments or over the patients. Plain functions over the
// treatments of the range (StatisticsVisit).
#include <QStringList>
#include <array>
#include <vector>

struct StatisticsVisit;

// The counter a stored mark counts in: its number rounded to a whole one, whose remainder on
// division by 6 gives marks 1 to 5 and, for 0, mark 6. 0 for a visit that counts nowhere: no mark
// ("0"), an empty or non-numeric mark, or a negative one.
int MarkValue(const QString& pmark);

enum class MarkMethod { ByPatients, ByTreatments };

struct MarkRow {
    QString disease;
    qint64 total = 0;               // marked treatments, or patients
    std::array<qint64, 6> counts{}; // marks 1 to 6
};

// One row per disease with a marked treatment in the range, in the order of the disease's last
// occurrence (latest visits before earlier ones). By treatments every marked treatment counts; by
// patients each case counts once, with the mark of its latest marked treatment of the disease.
std::vector<MarkRow> MarkStatistics(const std::vector<StatisticsVisit>& visits, MarkMethod method);

// A share as a whole percent, rounded half up: 1 of 3 is "33%", 1 of 8 "13%".
QString SharePercent(qint64 count, qint64 total);

// The grid texts of a row: the total as the runtime writes a number (" 3"), the disease and the six
// shares.
QStringList MarkRowTexts(const MarkRow& row);
