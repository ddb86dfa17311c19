#pragma once
// The treatment-effect mark statistics: for each disease treated in a date range, how the marks 1
// to 6 are shared out, counted over the treatments or over the patients, as the treatments of the
// range are read (TreatmentRow).
#include "admin/statistics_visits.h"

#include <QStringList>
#include <array>
#include <vector>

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

// Counts the treatments of a range as they are read, and gives one row per disease with a marked
// treatment in the range, in the order of the disease's last occurrence (latest visits before
// earlier ones). By treatments every marked treatment counts; by patients each case counts once,
// with the mark of its latest marked treatment of the disease (by patients the rows need their
// CaseID and DiagDate, by treatments only the disease and the mark).
class MarkCount {
  public:
    explicit MarkCount(MarkMethod method) : m_method(method) {}
    void add(const TreatmentRow& row);
    std::vector<MarkRow> rows();

  private:
    int markOf(std::string_view pmark);
    void keepLatest(const CaseBatch::Row& row);

    MarkMethod m_method;
    DiseaseNumbering m_diseases;
    std::vector<std::array<qint64, 6>> m_counts; // by treatments: per disease, marks 1 to 6
    CaseDiseaseTable
        m_latest; // by patients: each case's latest marked treatment of each disease, and its mark
    CaseNumbering m_cases;
    CaseBatch m_batch{m_cases, m_latest};
    DateTexts m_dates;
    TextNumbers m_markTexts;  // each stored mark text is converted once
    std::vector<int> m_marks; // by mark text
};

// A share as a whole percent, rounded half up: 1 of 3 is "33%", 1 of 8 "13%".
QString SharePercent(qint64 count, qint64 total);

// The grid texts of a row: the total as the runtime writes a number (" 3"), the disease and the six
// shares.
QStringList MarkRowTexts(const MarkRow& row);
