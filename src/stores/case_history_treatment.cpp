#include "stores/case_history.h"

namespace {
CaseHistory::EarlierTreatment treatmentOf(const db::Row& r) {
    CaseHistory::EarlierTreatment t;
    t.pointers = r[0].toString();
    t.earpoints = r[1].toString();
    t.herbs = r[2].toString();
    t.dosage = r[3].toString();
    if (!r[4].isNull()) t.herbType = r[4].toString();
    return t;
}
} // namespace

CaseHistory::DiseaseTreatments CaseHistory::diseaseTreatments(const QString& caseId,
                                                              const QString& diseaseName) {
    DiseaseTreatments out;
    // Body and ear points of one visit come from one row; visits of one date keep their order
    // of saving.
    for (const db::Row& r :
         m_db.rows(QStringLiteral("SELECT Pointers, Earpoints, Herbs, Dosage, HerbType FROM SecRec "
                                  "WHERE CaseID = ?1 AND DiseaseName = ?2 ORDER BY DiagDate, rowid"),
                   {caseId, diseaseName}))
        out.earlier.push_back(treatmentOf(r));
    const auto latest =
        m_db.rows(QStringLiteral("SELECT Pointers, Earpoints, Herbs, Dosage, Herbtype FROM Patients "
                                 "WHERE CaseID = ?1 AND DiseaseName = ?2 ORDER BY DiagDate, rowid LIMIT 1"),
                  {caseId, diseaseName});
    if (!latest.empty()) out.latest = treatmentOf(latest.front());
    return out;
}
