#include "admin/statistics_visits.h"

#include "stores/case_history.h"

#include <QHash>
#include <algorithm>

QString DiseaseKey(const QString& diseaseName) {
    return diseaseName.toCaseFolded();
}

bool Supersedes(const StatisticsVisit& later, const StatisticsVisit& earlier) {
    if (later.latest != earlier.latest) return later.latest;
    return later.diagDate >= earlier.diagDate;
}

QStringList DiseasesByLastOccurrence(const std::vector<StatisticsVisit>& visits) {
    struct Seen {
        qsizetype first, last;
    };
    QHash<QString, Seen> seen;
    for (qsizetype i = 0; i < qsizetype(visits.size()); ++i) {
        const auto it = seen.find(DiseaseKey(visits[size_t(i)].diseaseName));
        if (it == seen.end())
            seen.insert(DiseaseKey(visits[size_t(i)].diseaseName), {i, i});
        else
            it->last = i;
    }
    std::vector<Seen> order(seen.cbegin(), seen.cend());
    std::sort(order.begin(), order.end(), [](const Seen& a, const Seen& b) { return a.last < b.last; });
    QStringList names;
    names.reserve(qsizetype(order.size()));
    for (const Seen& s : order)
        names << visits[size_t(s.first)].diseaseName;
    return names;
}

QStringList SortedDiseaseNames(QStringList names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return names;
}
