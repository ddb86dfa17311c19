#include "admin/mark_statistics.h"

#include "admin/statistics_visits.h"
#include "shared/common.h"
#include "stores/case_history.h"

#include <QHash>
#include <cmath>

int MarkValue(const QString& pmark) {
    bool ok = false;
    const double v = pmark.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e15) return 0;
    // Rounded as the runtime converts to a whole number: a half to the even neighbour.
    const qint64 whole = qint64(std::nearbyint(v));
    if (whole <= 0) return 0;
    const int rest = int(whole % 6);
    return rest == 0 ? 6 : rest;
}

std::vector<MarkRow> MarkStatistics(const std::vector<StatisticsVisit>& visits, MarkMethod method) {
    std::vector<StatisticsVisit> marked;
    for (const StatisticsVisit& v : visits)
        if (MarkValue(v.pmark) != 0) marked.push_back(v);
    const QStringList diseases = DiseasesByLastOccurrence(marked);
    QHash<QString, size_t> rowOf;
    std::vector<MarkRow> rows;
    for (const QString& d : diseases) {
        rowOf.insert(DiseaseKey(d), rows.size());
        rows.push_back(MarkRow{d, 0, {}});
    }
    if (method == MarkMethod::ByTreatments) {
        for (const StatisticsVisit& v : marked) {
            MarkRow& r = rows[rowOf.value(DiseaseKey(v.diseaseName))];
            ++r.total;
            ++r.counts[size_t(MarkValue(v.pmark) - 1)];
        }
        return rows;
    }
    // By patients: the latest marked treatment of each case and disease.
    struct Latest {
        const StatisticsVisit* visit;
        size_t row;
    };
    QHash<QString, size_t> latestOf; // disease key + case -> index in `latest`
    std::vector<Latest> latest;
    for (const StatisticsVisit& v : marked) {
        const QString key = DiseaseKey(v.diseaseName);
        const QString caseKey = key + QChar(0) + v.caseId;
        const auto it = latestOf.constFind(caseKey);
        if (it == latestOf.cend()) {
            latestOf.insert(caseKey, latest.size());
            latest.push_back({&v, rowOf.value(key)});
        } else if (Supersedes(v, *latest[*it].visit)) {
            latest[*it].visit = &v;
        }
    }
    for (const Latest& l : latest) {
        MarkRow& r = rows[l.row];
        ++r.total;
        ++r.counts[size_t(MarkValue(l.visit->pmark) - 1)];
    }
    return rows;
}

QString SharePercent(qint64 count, qint64 total) {
    if (total <= 0) return {};
    // count / total * 100, rounded half up, in whole numbers.
    const qint64 percent = (200 * count + total) / (2 * total);
    return QString::number(percent) + QLatin1Char('%');
}

QStringList MarkRowTexts(const MarkRow& row) {
    QStringList texts{NumberText(row.total), row.disease};
    for (qint64 c : row.counts)
        texts << SharePercent(c, row.total);
    return texts;
}
