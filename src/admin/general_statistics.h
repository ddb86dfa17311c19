#pragma once
// The general statistics of a date range: how many patients and treatments the practice had, and,
// for each disease, how its patients divide by sex, how old they were and how many treatments each
// needed. Counted as the cases and the treatments of the range are read (CaseRow, TreatmentRow).
//
// A patient is a case, counted once however many of its treatments fall in the range. Disease
// names are compared without regard to case, as the case history compares them.
#include "admin/statistics_visits.h"

#include <QStringList>
#include <optional>
#include <vector>

struct CaseRow;

struct RangeTotals {
    qint64 patients = 0;   // distinct cases with a treatment in the range
    qint64 treatments = 0; // treatments in the range, latest and earlier
    QStringList diseases;  // each disease treated in the range once, in alphabetical order
};

// The figures of one disease. A patient's age is the year of its latest treatment of the disease in
// the range less its year of birth; patients without a birth date have no age, and the ages are
// empty when no patient has one. The mean age is rounded down, the mean times of treatment to the
// nearest whole number (a half to the even one).
struct DiseaseFigures {
    qint64 patients = 0, male = 0, female = 0; // a case of neither sex counts among the patients only
    std::optional<qint64> meanAge, maxAge, minAge;
    qint64 meanTimes = 0, maxTimes = 0, minTimes = 0;
};

// The figures of a range, worked out once from its rows.
class GeneralFigures {
  public:
    RangeTotals totals;
    // The figures of the disease `name` is one of; all zero for a disease not treated in the range.
    DiseaseFigures disease(const QString& name) const;

  private:
    friend class GeneralCount;
    DiseaseNumbering m_diseases;
    std::vector<DiseaseFigures> m_figures; // by disease number
};

// Counts the cases and the treatments of a range as they are read (CaseHistory::eachCaseAndTreatment:
// every case before the earlier visits, each latest visit after its own case).
class GeneralCount {
  public:
    void addCase(const CaseRow& row);
    void addTreatment(const TreatmentRow& row);
    // Ends the count: the figures of the range.
    GeneralFigures figures();

  private:
    enum class Sex : quint8 { Neither, Male, Female };
    struct Person {
        Sex sex = Sex::Neither;
        int bornYear = 0; // 0 without a valid birth date
    };
    void count(const CaseBatch::Row& row);

    CaseNumbering m_cases;
    std::vector<Person> m_people;     // by case number; cases met only in SecRec have none
    std::vector<bool> m_treatedCases; // by case number
    DateTexts m_dates;
    DiseaseNumbering m_diseases;
    std::vector<qint64> m_treatments; // by disease number
    CaseDiseaseTable m_each;          // times of treatment and the latest treatment, by case and disease
    CaseBatch m_batch{m_cases, m_each};
    qint64 m_treatmentCount = 0, m_patientCount = 0;
};

// The nine result texts in the order Patients, Male, Female, Mean age, Max age, Min age, Mean
// times, Max times, Min times; numbers as the runtime writes them (" 3"), an unknown age empty.
QStringList DiseaseFigureTexts(const DiseaseFigures& figures);
