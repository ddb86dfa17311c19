#pragma once
// The general statistics of a date range: how many patients and treatments the practice had, and,
// for one disease, how its patients divide by sex, how old they were and how many treatments each
// needed. Plain functions over the treatments of the range (StatisticsVisit).
//
// A patient is a case, counted once however many of its treatments fall in the range. Disease
// names are compared without regard to case, as the case history compares them.
#include <QStringList>
#include <optional>
#include <vector>

struct StatisticsVisit;

struct RangeTotals {
    qint64 patients = 0;   // distinct cases with a treatment in the range
    qint64 treatments = 0; // treatments in the range, latest and earlier
    QStringList diseases;  // each disease treated in the range once, in alphabetical order
};
RangeTotals GeneralRangeTotals(const std::vector<StatisticsVisit>& visits);

// The figures of one disease. A patient's age is the year of its latest treatment of the disease in
// the range less its year of birth; patients without a birth date have no age, and the ages are
// empty when no patient has one. The mean age is rounded down, the mean times of treatment to the
// nearest whole number (a half to the even one).
struct DiseaseFigures {
    qint64 patients = 0, male = 0, female = 0; // a case of neither sex counts among the patients only
    std::optional<qint64> meanAge, maxAge, minAge;
    qint64 meanTimes = 0, maxTimes = 0, minTimes = 0;
};
DiseaseFigures GeneralDiseaseFigures(const std::vector<StatisticsVisit>& visits, const QString& disease);

// The nine result texts in the order Patients, Male, Female, Mean age, Max age, Min age, Mean
// times, Max times, Min times; numbers as the runtime writes them (" 3"), an unknown age empty.
QStringList DiseaseFigureTexts(const DiseaseFigures& figures);
