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
    QHash<QString, qsizetype> last; // key -> index of its last occurrence
    for (qsizetype i = 0; i < qsizetype(visits.size()); ++i)
        last.insert(DiseaseKey(visits[size_t(i)].diseaseName), i);
    std::vector<qsizetype> positions(last.cbegin(), last.cend());
    std::sort(positions.begin(), positions.end());
    QStringList names;
    names.reserve(qsizetype(positions.size()));
    for (qsizetype i : positions)
        names << visits[size_t(i)].diseaseName;
    return names;
}

QStringList SortedDiseaseNames(QStringList names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return names;
}
