#include "admin/general_statistics.h"

#include "admin/statistics_visits.h"
#include "shared/common.h"
#include "shared/text_compare.h"
#include "stores/case_history.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>

RangeTotals GeneralRangeTotals(const std::vector<StatisticsVisit>& visits) {
    RangeTotals t;
    t.treatments = qint64(visits.size());
    QSet<QString> cases;
    std::vector<const StatisticsVisit*> all;
    all.reserve(visits.size());
    for (const StatisticsVisit& v : visits) {
        cases.insert(v.caseId);
        all.push_back(&v);
    }
    t.patients = cases.size();
    t.diseases = SortedTexts(GroupByDisease(all).names);
    return t;
}

DiseaseFigures GeneralDiseaseFigures(const std::vector<StatisticsVisit>& visits, const QString& disease) {
    const QString key = DiseaseKey(disease);
    struct CaseFigures {
        const StatisticsVisit* latest = nullptr;
        qint64 times = 0;
    };
    QHash<QString, CaseFigures> cases;
    std::vector<QString> order; // cases in the order first met, so that results never depend on hashing
    qint64 treatments = 0;
    QHash<QString, bool> isDisease; // by spelling, each folded once
    for (const StatisticsVisit& v : visits) {
        auto match = isDisease.constFind(v.diseaseName);
        if (match == isDisease.cend())
            match = isDisease.insert(v.diseaseName, DiseaseKey(v.diseaseName) == key);
        if (!*match) continue;
        ++treatments;
        auto it = cases.find(v.caseId);
        if (it == cases.end()) {
            it = cases.insert(v.caseId, {});
            order.push_back(v.caseId);
        }
        ++it->times;
        if (!it->latest || Supersedes(v, *it->latest)) it->latest = &v;
    }
    DiseaseFigures f;
    f.patients = qint64(order.size());
    if (f.patients == 0) return f;
    qint64 ageSum = 0, ages = 0;
    f.minTimes = treatments;
    for (const QString& id : order) {
        const CaseFigures& c = cases[id];
        const StatisticsVisit& v = *c.latest;
        if (v.sex == QLatin1String("Male")) ++f.male;
        if (v.sex == QLatin1String("Female")) ++f.female;
        f.maxTimes = std::max(f.maxTimes, c.times);
        f.minTimes = std::min(f.minTimes, c.times);
        const QDate born = QDate::fromString(v.birthDate, Qt::ISODate);
        const QDate seen = QDate::fromString(v.diagDate, Qt::ISODate);
        if (!born.isValid() || !seen.isValid()) continue;
        const qint64 age = seen.year() - born.year();
        f.maxAge = f.maxAge ? std::max(*f.maxAge, age) : age;
        f.minAge = f.minAge ? std::min(*f.minAge, age) : age;
        ageSum += age;
        ++ages;
    }
    if (ages > 0) {
        // Rounded down, also below zero (a birth date after the visit).
        qint64 mean = ageSum / ages;
        if (ageSum % ages != 0 && ageSum < 0) --mean;
        f.meanAge = mean;
    }
    // Rounded to the nearest whole number, a half to the even one: 7 / 2 is 4, 5 / 2 is 2.
    f.meanTimes = treatments / f.patients;
    const qint64 rest = 2 * (treatments % f.patients);
    if (rest > f.patients || (rest == f.patients && f.meanTimes % 2 != 0)) ++f.meanTimes;
    return f;
}

QStringList DiseaseFigureTexts(const DiseaseFigures& f) {
    auto age = [](const std::optional<qint64>& a) { return a ? NumberText(*a) : QString(); };
    return {NumberText(f.patients),  NumberText(f.male),     NumberText(f.female),
            age(f.meanAge),          age(f.maxAge),          age(f.minAge),
            NumberText(f.meanTimes), NumberText(f.maxTimes), NumberText(f.minTimes)};
}
