#pragma once
// The patient's own data of the current case (names, sex, birth date, contact and insurance data,
// remark) moved between the shared state and a stored Patients row.
#include "shared/program_state.h"
#include "stores/case_history.h"

// Every patient member of `c` from the stored row; a Null birth date gives an empty text.
void TakePatientData(CurrentCaseRec& c, const PatientBasicsRow& row);
// Every patient member of `c` from another copy of the case.
void TakePatientData(CurrentCaseRec& c, const CurrentCaseRec& from);
// The row that stores the patient members of `c`; an empty birth date is stored as Null.
PatientBasicsRow PatientDataOf(const CurrentCaseRec& c);
