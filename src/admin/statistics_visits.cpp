#include "admin/statistics_visits.h"

#include "stores/case_history.h"

#include <QHash>
#include <algorithm>
#include <numeric>

QString DiseaseKey(const QString& diseaseName) {
    return diseaseName.toCaseFolded();
}

DiseaseGroups GroupByDisease(const std::vector<const StatisticsVisit*>& visits) {
    // A range holds few diseases and many visits: each spelling is folded once.
    QHash<QString, int> bySpelling, byKey;
    QStringList firstSpelling;
    std::vector<size_t> lastSeen;
    std::vector<int> of;
    of.reserve(visits.size());
    for (size_t i = 0; i < visits.size(); ++i) {
        const QString& name = visits[i]->diseaseName;
        auto it = bySpelling.constFind(name);
        if (it == bySpelling.cend()) {
            const QString key = DiseaseKey(name);
            auto k = byKey.constFind(key);
            if (k == byKey.cend()) {
                k = byKey.insert(key, int(firstSpelling.size()));
                firstSpelling << name;
                lastSeen.push_back(i);
            }
            it = bySpelling.insert(name, *k);
        }
        of.push_back(*it);
        lastSeen[size_t(*it)] = i;
    }
    // Renumber by last occurrence.
    std::vector<int> order(firstSpelling.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return lastSeen[size_t(a)] < lastSeen[size_t(b)]; });
    std::vector<int> rank(order.size());
    DiseaseGroups groups;
    for (size_t r = 0; r < order.size(); ++r) {
        rank[size_t(order[r])] = int(r);
        groups.names << firstSpelling[order[r]];
    }
    for (int& g : of)
        g = rank[size_t(g)];
    groups.of = std::move(of);
    return groups;
}

bool Supersedes(const StatisticsVisit& later, const StatisticsVisit& earlier) {
    if (later.latest != earlier.latest) return later.latest;
    return later.diagDate >= earlier.diagDate;
}
