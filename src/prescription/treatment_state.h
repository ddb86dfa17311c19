#pragma once
// Steps of the shared prescription state that the prescription windows take alike.
#include <QString>

// Drops an accepted herbal prescription: the herbal prescription window is unloaded, the herbs
// and the syndrome are emptied and HerbPrescriptionAccepted is 0, so the user accepts herbs again.
void DropHerbalPrescription();

// Back from the disease prescription to the disease choice: the prescription is emptied while
// the case, its disease and the visit kind stay. Unlike ClearCaseState, CurDosages becomes empty
// text and HerbPrescriptionAccepted is reset; the counts of the last collection, the earlier-visit
// herbs and the ear-point lists of the disease stay.
void ResetPrescriptionOnCancel();

// The patient as the prescription prints name them: "Mr. " (Sex "Male") or "Ms. ", first name,
// ".", last name; without arguments, the current case.
QString PrintedPatientName(const QString& sex, const QString& firstName, const QString& lastName);
QString PrintedPatientName();
