#pragma once
// The treatment-times list of the disease prescription window: one entry per earlier treatment
// of the case for the disease (its SecRec rows by date, then its Patients row when that is for
// the disease), and a last entry for the new treatment. No earlier treatment, no entries.
#include "stores/case_history.h"

#include <QStringList>

using EarlierTreatment = CaseHistory::EarlierTreatment;

class TreatmentHistory {
  public:
    TreatmentHistory() = default;
    explicit TreatmentHistory(CaseHistory::DiseaseTreatments treatments);

    // " 1", " 2", ...: each number after a blank where a sign would stand.
    QStringList entries() const;
    // The treatment an entry stands for; nullptr for the new treatment and out-of-range entries.
    const EarlierTreatment* treatmentAt(int entry) const;
    // The body points of the latest earlier treatment: the Patients row when it is for the
    // disease, otherwise the last SecRec row. The list is shown only when they are not empty.
    QString latestPoints() const;

  private:
    CaseHistory::DiseaseTreatments m_treatments;
};

// What the herbal prescription window is handed of the treatment in view.
struct HerbalHandOver {
    QString diagnosis; // CurrentDiagnosis
    QString herbs;     // PrevVisitHerbsA and B
    QString dosages;   // PrevVisitDosagesA and B
};
// The new treatment (nullptr) and a treatment stored without a syndrome hand over nothing.
HerbalHandOver HandOverOf(const EarlierTreatment* treatment);
