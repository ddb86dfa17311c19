#pragma once
// One visit driven through the prescription windows without a display, as the kill trials and the
// treatment benchmark give it: the case and its disease handed on to the disease prescription,
// points ticked, OK, the fee and OK of the final prescription, which saves the visit and ends the
// treatment. What a failure means is left to the caller.
#include "platform/forms/form.h"
#include "prescription/Comp_Form.h"
#include "prescription/F_Pres_form.h"
#include "prescription/point_grid.h"
#include "records/patient_data.h"
#include "shared/program_state.h"
#include "stores/case_history.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <functional>
#include <initializer_list>

namespace treatment_driver {

// The disease chosen for the visit: Headache, whose prescription offers DU20, GB20 and LI4 in
// rows 1 to 3.
inline void ChooseHeadache() {
    CurrentCase.CurDiseaseName = QStringLiteral("Headache");
    CurrentCase.CurDiseaseNo = 1;
    CurrentPrescription.CurBodyPoints = QStringLiteral("DU20,GB20,LI4");
}

// A stored patient's follow-up visit as Treat > Second Diagnosis hands it on: the patient's data
// and case number, Headache, diagnosed on 2026-12-12.
inline void TakeFollowUpCase(const PatientBasicsRow& patient) {
    auto& c = CurrentCase;
    TakePatientData(c, patient);
    c.CurCaseId = patient.caseId;
    ChooseHeadache();
    c.CurDiagDate = QStringLiteral("2026-12-12");
    c.IsFollowUpVisit = 1;
}

enum class VisitSave { Saved, NoFinalPrescription, NotSaved };

// Opens the disease prescription, ticks the points of `rows`, presses OK, types `fee` into the
// final prescription and presses its OK through `pressOk` (by default a plain click; a benchmark
// times that press alone). Saved when the final prescription closed; the windows the treatment
// closed are then deleted.
inline VisitSave SaveVisit(std::initializer_list<int> rows, const QString& fee,
                           const std::function<void(Comp_Form&)>& pressOk = {}) {
    F_Pres_form& prescription = forms::get<F_Pres_form>();
    prescription.Show(0);
    for (int row : rows)
        prescription.grid().click(row, PrescriptionPointGrid::MarkColumn);
    prescription.command_Click(4);
    Comp_Form* final = forms::find<Comp_Form>();
    if (!final) return VisitSave::NoFinalPrescription;
    final->Text7->setText(fee);
    if (pressOk)
        pressOk(*final);
    else
        final->command_Click(1);
    if (forms::isLoaded(QStringLiteral("Comp_Form"))) return VisitSave::NotSaved;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return VisitSave::Saved;
}

} // namespace treatment_driver
