/*
 * Turns stored marks into the counters 1 to 6 and adds them up per disease. By treatments each row
 * is counted at once; by patients the rows pass through a batch into a table of each case's latest
 * mark per disease, which rows() counts after flushing the batch.
 */
#include "admin/mark_statistics.h"

#include "shared/common.h"
#include "stores/case_history.h"

#include <cmath>

int MarkValue(const QString& pmark) {
    bool ok = false;
    const double v = pmark.trimmed().toDouble(&ok);
    // The bound keeps the cast to qint64 below within range.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e15) return 0;
    // Rounded as the runtime converts to a whole number: a half to the even neighbour.
    const qint64 whole = qint64(std::nearbyint(v));
    // Tested after rounding, so 0.5 becomes 0 and counts nowhere; 7 leaves rest 1, and 12 leaves
    // 0, which is mark 6.
    if (whole <= 0) return 0;
    const int rest = int(whole % 6);
    return rest == 0 ? 6 : rest;
}

int MarkCount::markOf(std::string_view pmark) {
    bool isNew = false;
    const int text = m_markTexts.add(pmark, &isNew);
    // One mark is appended per new text, so a text's number is also its index in m_marks.
    if (isNew) m_marks.push_back(MarkValue(QString::fromUtf8(pmark.data(), qsizetype(pmark.size()))));
    return m_marks[size_t(text)];
}

void MarkCount::add(const TreatmentRow& row) {
    const int mark = markOf(row.pmark);
    // Returns before the disease is numbered, so a disease without marked treatments gets no row.
    if (mark == 0) return;
    const int disease = m_diseases.add(row.diseaseName);
    if (m_method == MarkMethod::ByTreatments) {
        // A new disease's number equals the current size, so one appended slot fits it.
        if (size_t(disease) == m_counts.size()) m_counts.emplace_back();
        ++m_counts[size_t(disease)][size_t(mark - 1)];
        return;
    }
    CaseBatch::Row r;
    r.disease = disease;
    r.date = m_dates.add(row.diagDate);
    r.latest = row.latest;
    r.value = mark;
    m_batch.add(row.caseId, r, [this](const CaseBatch::Row& b) { keepLatest(b); });
}

void MarkCount::keepLatest(const CaseBatch::Row& row) {
    CaseDiseaseTable::Entry& e = m_latest.at(row.caseNumber, row.disease);
    // A negative date means the entry is still unused.
    if (e.date < 0 || Supersedes(m_dates, row.latest, row.date, e)) {
        e.latest = row.latest;
        e.date = row.date;
        e.value = row.value;
    }
}

std::vector<MarkRow> MarkCount::rows() {
    // Rows still waiting in the batch would otherwise be missing from the counts.
    m_batch.flush([this](const CaseBatch::Row& b) { keepLatest(b); });
    std::vector<std::array<qint64, 6>> counts = m_counts;
    if (m_method == MarkMethod::ByPatients) {
        counts.assign(size_t(m_diseases.count()), {});
        m_latest.forEach(
            [&](int, const CaseDiseaseTable::Entry& e) { ++counts[size_t(e.disease)][size_t(e.value - 1)]; });
    }
    std::vector<MarkRow> rows;
    for (const int d : m_diseases.byLastOccurrence()) {
        MarkRow r{m_diseases.name(d), 0, counts[size_t(d)]};
        for (const qint64 c : r.counts)
            r.total += c;
        rows.push_back(r);
    }
    return rows;
}

// Doubling both sides adds the half in whole numbers: 1 of 8 gives (200 + 8) / 16 = 13.
QString SharePercent(qint64 count, qint64 total) {
    if (total <= 0) return {};
    // count / total * 100, rounded half up, in whole numbers.
    const qint64 percent = (200 * count + total) / (2 * total);
    return QString::number(percent) + QLatin1Char('%');
}

QStringList MarkRowTexts(const MarkRow& row) {
    QStringList texts{NumberText(row.total), row.disease};
    // Each share is rounded by itself, so three of 33% may stand for a whole.
    for (qint64 c : row.counts)
        texts << SharePercent(c, row.total);
    return texts;
}
