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
    // The marked visits with their marks; each stored text is read once.
    QHash<QString, int> markOf;
    std::vector<const StatisticsVisit*> marked;
    std::vector<int> marks;
    for (const StatisticsVisit& v : visits) {
        auto m = markOf.constFind(v.pmark);
        if (m == markOf.cend()) m = markOf.insert(v.pmark, MarkValue(v.pmark));
        if (*m == 0) continue;
        marked.push_back(&v);
        marks.push_back(*m);
    }
    const DiseaseGroups groups = GroupByDisease(marked);
    std::vector<MarkRow> rows;
    for (const QString& d : groups.names)
        rows.push_back(MarkRow{d, 0, {}});
    auto count = [&rows](int group, int mark) {
        MarkRow& r = rows[size_t(group)];
        ++r.total;
        ++r.counts[size_t(mark - 1)];
    };
    if (method == MarkMethod::ByTreatments) {
        for (size_t i = 0; i < marked.size(); ++i)
            count(groups.of[i], marks[i]);
        return rows;
    }
    // By patients: the latest marked treatment of each case, disease by disease.
    std::vector<QHash<QString, size_t>> latestOf(rows.size()); // case -> index in `marked`
    for (size_t i = 0; i < marked.size(); ++i) {
        QHash<QString, size_t>& cases = latestOf[size_t(groups.of[i])];
        const auto it = cases.find(marked[i]->caseId);
        if (it == cases.end())
            cases.insert(marked[i]->caseId, i);
        else if (Supersedes(*marked[i], *marked[*it]))
            *it = i;
    }
    for (size_t g = 0; g < latestOf.size(); ++g)
        for (const size_t i : std::as_const(latestOf[g]))
            count(int(g), marks[i]);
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
