/*
 * Maps the positions of the treatment-times list to stored treatments: the earlier rows come
 * first, then the optional latest one, then the new treatment, which has no record.
 */
#include "prescription/treatment_history.h"

#include "shared/common.h"

TreatmentHistory::TreatmentHistory(CaseHistory::DiseaseTreatments treatments)
    : m_treatments(std::move(treatments)) {}

QStringList TreatmentHistory::entries() const {
    const int earlier = int(m_treatments.earlier.size()) + (m_treatments.latest ? 1 : 0);
    QStringList out;
    if (earlier == 0) return out;
    // With two earlier rows and a latest one, earlier is 3 and the entries run from 1 to 4;
    // position 3, counted from 0, is the new treatment.
    for (int n = 1; n <= earlier + 1; ++n)
        out << NumberText(n);
    return out;
}

const EarlierTreatment* TreatmentHistory::treatmentAt(int entry) const {
    const int stored = int(m_treatments.earlier.size());
    if (entry < 0) return nullptr;
    if (entry < stored) return &m_treatments.earlier[size_t(entry)];
    if (entry == stored && m_treatments.latest) return &*m_treatments.latest;
    return nullptr;
}

QString TreatmentHistory::latestPoints() const {
    if (m_treatments.latest) return m_treatments.latest->pointers;
    if (!m_treatments.earlier.empty()) return m_treatments.earlier.back().pointers;
    return {};
}

HerbalHandOver HandOverOf(const EarlierTreatment* treatment) {
    if (!treatment || !treatment->herbType) return {};
    return {*treatment->herbType, treatment->herbs, treatment->dosage};
}
